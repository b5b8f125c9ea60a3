// The vessel interface: class set-up, meshes, lights, docking ports,
// animations, and the vessel's pose and motion. Every call on a vessel that
// no longer exists does nothing and reads zero.
#include <algorithm>

#include "host_api.h"
#include "rotation.h"
#include "value_limits.h"
#include "vessel_record.h"
#include "world.h"

using host::World;

// Keeps only the handle and ignores the int. The record is looked up again on every call, so a
// VESSEL whose vessel was deleted simply finds no record.
VESSEL::VESSEL(OBJHANDLE hVessel, int) : hObj(hVessel) {}
VESSEL::~VESSEL() = default;

// Returns null when no World is current or the handle no longer names a vessel. Every method below
// checks for this and falls back to empty, zero or false.
HostVessel* VESSEL::rec() const { return World::current ? World::current->vessel(hObj) : nullptr; }

// The pointer points into the record's string, so it lasts only as long as the vessel and its name
// do.
const char* VESSEL::GetName() const {
    const HostVessel* r = rec();
    return r ? r->name.c_str() : "";
}

const char* VESSEL::GetClassName() const {
    const HostVessel* r = rec();
    return r ? r->classname.c_str() : "";
}

// ------------------------------------------------------------ class set-up

void VESSEL::SetSize(double size) const {
    if (HostVessel* r = rec()) r->size = size;
}
double VESSEL::GetSize() const {
    const HostVessel* r = rec();
    return r ? r->size : 0;
}
void VESSEL::SetEmptyMass(double m) const {
    if (HostVessel* r = rec()) r->mass = m;
}
double VESSEL::GetMass() const {
    const HostVessel* r = rec();
    return r ? r->mass : 0;
}
void VESSEL::SetPMI(const VECTOR3& pmi) const {
    if (HostVessel* r = rec()) r->pmi = pmi;
}
void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    if (HostVessel* r = rec()) r->cross_sections = cs;
}
void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    if (HostVessel* r = rec()) r->rot_drag = rd;
}
void VESSEL::SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const {
    HostVessel* r = rec();
    if (!r) return;
    // cw keeps the order of the arguments: +z, -z, x, y.
    r->cw[0] = cw_z_pos, r->cw[1] = cw_z_neg, r->cw[2] = cw_x, r->cw[3] = cw_y;
}
void VESSEL::SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const {
    if (HostVessel* r = rec()) r->touchdown = {pt1, pt2, pt3};
}
void VESSEL::SetCameraOffset(const VECTOR3& co) const {
    if (HostVessel* r = rec()) r->cockpit.offset = co;
}
void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd) const { SetCameraDefaultDirection(cd, 0.0); }
void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const {
    HostVessel* r = rec();
    if (!r) return;
    r->cockpit.direction = cd;
    r->cockpit.tilt = tilt;
}
void VESSEL::SetCameraRotationRange(double left, double right, double up, double down) const {
    HostVessel* r = rec();
    if (!r) return;
    double* range = r->cockpit.rotation_range;
    range[0] = left, range[1] = right, range[2] = up, range[3] = down;
}
void VESSEL::SetVisibilityLimit(double vislimit, double spotlimit) const {
    HostVessel* r = rec();
    if (!r) return;
    r->visibility_limit[0] = vislimit;
    r->visibility_limit[1] = spotlimit;
}
void VESSEL::SetEnableFocus(bool enable) const {
    if (HostVessel* r = rec()) r->focus_enabled = enable;
}

// ------------------------------------------------------------------ meshes

namespace {
constexpr int kNewMeshVisibility = 1;  // a mesh starts visible from outside
}

// The handle is matched against the world's loaded meshes to get its name; an unknown handle still
// adds a slot, with an empty name. Returns the new slot's index, so the first mesh is 0, which is
// also what a missing vessel returns.
UINT VESSEL::AddMesh(MESHHANDLE hMesh, const VECTOR3*) const {
    HostVessel* r = rec();
    if (!r) return 0;
    std::string name;
    // There is no break, so if two entries share one handle, the later name wins.
    for (const auto& m : World::current->meshes)
        if (m.get() == hMesh) name = m->name;
    r->meshes.push_back({name, kNewMeshVisibility});
    return static_cast<UINT>(r->meshes.size() - 1);
}
UINT VESSEL::AddMesh(const char* meshname, const VECTOR3*) const {
    HostVessel* r = rec();
    if (!r) return 0;
    r->meshes.push_back({meshname ? meshname : "", kNewMeshVisibility});
    return static_cast<UINT>(r->meshes.size() - 1);
}
bool VESSEL::SetMeshVisibilityMode(UINT idx, WORD mode) const {
    HostVessel* r = rec();
    // An index past the last mesh changes nothing and returns false.
    if (!r || idx >= r->meshes.size()) return false;
    r->meshes[idx].visibility = mode;
    return true;
}
UINT VESSEL::GetMeshCount() const {
    const HostVessel* r = rec();
    return r ? static_cast<UINT>(r->meshes.size()) : 0;
}

// ------------------------------------------------------------------ lights

void VESSEL::AddBeacon(BEACONLIGHTSPEC* bs) {
    HostVessel* r = rec();
    // Only the pointer is kept, so the caller's spec must stay alive while it is registered. Null
    // and an already added spec are ignored.
    if (!r || !bs || std::find(r->beacons.begin(), r->beacons.end(), bs) != r->beacons.end()) return;
    r->beacons.push_back(bs);
}
bool VESSEL::DelBeacon(BEACONLIGHTSPEC* bs) {
    HostVessel* r = rec();
    if (!r) return false;
    auto it = std::find(r->beacons.begin(), r->beacons.end(), bs);
    // A spec that was never added, or was already removed, gives false.
    if (it == r->beacons.end()) return false;
    r->beacons.erase(it);
    return true;
}

namespace {
void setPoint(PointLight& l, const VECTOR3& pos, double range, double att0, double att1, double att2, COLOUR4 diffuse,
              COLOUR4 specular, COLOUR4 ambient) {
    l.pos = pos;
    l.range = range;
    l.att[0] = att0, l.att[1] = att1, l.att[2] = att2;
    l.diffuse = diffuse, l.specular = specular, l.ambient = ambient;
}
}  // namespace

// The record owns each light through a unique_ptr. The returned pointer stays valid as more lights
// are added, because only the unique_ptrs move when the vector grows.
LightEmitter* VESSEL::AddPointLight(const VECTOR3& pos, double range, double att0, double att1, double att2,
                                    COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) const {
    HostVessel* r = rec();
    if (!r) return nullptr;
    auto light = std::make_unique<PointLight>();
    setPoint(*light, pos, range, att0, att1, att2, diffuse, specular, ambient);
    r->lights.push_back(std::move(light));
    return r->lights.back().get();
}
LightEmitter* VESSEL::AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                                   double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                                   COLOUR4 ambient) const {
    HostVessel* r = rec();
    if (!r) return nullptr;
    auto light = std::make_unique<SpotLight>();
    setPoint(*light, pos, range, att0, att1, att2, diffuse, specular, ambient);
    light->dir = dir;
    light->umbra = umbra, light->penumbra = penumbra;
    r->lights.push_back(std::move(light));
    return r->lights.back().get();
}

// ----------------------------------------------------------- docking ports

DOCKHANDLE VESSEL::CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    HostVessel* r = rec();
    if (!r) return nullptr;
    // Each dock lives on the heap, so its handle, which is the HostDock's address, stays the same
    // as more docks are added.
    r->docks.push_back(std::make_unique<HostDock>(HostDock{pos, dir, rot}));
    return r->docks.back().get();
}
UINT VESSEL::DockCount() const {
    const HostVessel* r = rec();
    return r ? static_cast<UINT>(r->docks.size()) : 0;
}
DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    const HostVessel* r = rec();
    // n counts from 0 in creation order; an out-of-range n gives null.
    return r && n < r->docks.size() ? r->docks[n].get() : nullptr;
}
void VESSEL::GetDockParams(DOCKHANDLE dock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
    const HostVessel* r = rec();
    // A dock that ownDock does not return, or a missing vessel, gives three zero vectors.
    const HostDock* d = r ? r->ownDock(dock) : nullptr;
    pos = d ? d->pos : VECTOR3{0, 0, 0};
    dir = d ? d->dir : VECTOR3{0, 0, 0};
    rot = d ? d->rot : VECTOR3{0, 0, 0};
}

// -------------------------------------------------------------- animations

UINT VESSEL::CreateAnimation(double initial_state) const {
    HostVessel* r = rec();
    // Animation calls go to the record's animations; a missing vessel gives 0.
    return r ? r->animations.create(initial_state) : 0;
}
ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
    HostVessel* r = rec();
    return r ? r->animations.addComponent(anim, state0, state1, trans, parent) : nullptr;
}
bool VESSEL::SetAnimation(UINT anim, double state) const {
    HostVessel* r = rec();
    return r ? r->animations.set(anim, state) : false;
}
double VESSEL::GetAnimation(UINT anim) const {
    const HostVessel* r = rec();
    return r ? r->animations.state(anim) : 0;
}

// -------------------------------------------------------- state and frames

namespace {

// The fields both status versions share, relative to the reference body.
template <typename Status>
void fillStatus(const HostVessel& r, Status& s) {
    // Position and velocity are relative to the reference body: a vessel at (7,0,0) over a body at
    // (5,0,0) gets rpos (2,0,0). Velocity and spin come from the World's functions, not from
    // stored fields, and status is set to 0.
    const World& w = *World::current;
    s.rbody = r.rbody;
    s.rpos = r.pos - w.objectPos(r.rbody);
    s.rvel = w.velocityOf(r) - w.objectVel(r.rbody);
    s.arot = host::anglesFromOrientation(r.R);
    s.vrot = w.angularVelocityOf(r);
    s.status = 0;
}
}  // namespace

void VESSEL::GetStatus(VESSELSTATUS& status) const {
    // The structure is cleared first, so a missing vessel reads all zeros.
    status = VESSELSTATUS{};
    if (const HostVessel* r = rec()) fillStatus(*r, status);
}

void VESSEL::GetStatusEx(void* status) const {
    auto* s = static_cast<VESSELSTATUS2*>(status);
    const HostVessel* r = rec();
    // Nothing is cleared here. With a null pointer or a missing vessel, the structure is left as
    // the caller had it.
    if (s && r) fillStatus(*r, *s);
}

void VESSEL::GetGlobalPos(VECTOR3& pos) const {
    const HostVessel* r = rec();
    pos = r ? r->pos : VECTOR3{0, 0, 0};
}
void VESSEL::GetGlobalVel(VECTOR3& vel) const {
    const HostVessel* r = rec();
    vel = r ? World::current->velocityOf(*r) : VECTOR3{0, 0, 0};
}
void VESSEL::GetRotationMatrix(MATRIX3& R) const {
    const HostVessel* r = rec();
    R = r ? r->R : MATRIX3{};
}
void VESSEL::Global2Local(const VECTOR3& glob, VECTOR3& loc) const {
    const HostVessel* r = rec();
    // This is the inverse of Local2Global: the position is subtracted first, then tmul takes the
    // offset back into the vessel's axes.
    loc = r ? tmul(r->R, glob - r->pos) : VECTOR3{0, 0, 0};
}
void VESSEL::Local2Global(const VECTOR3& loc, VECTOR3& glob) const {
    const HostVessel* r = rec();
    glob = r ? r->pos + mul(r->R, loc) : VECTOR3{0, 0, 0};
}
void VESSEL::Local2Rel(const VECTOR3& loc, VECTOR3& rel) const {
    const HostVessel* r = rec();
    // Works like Local2Global, but measures from the reference body's position instead of the
    // origin.
    rel = r ? r->pos + mul(r->R, loc) - World::current->objectPos(r->rbody) : VECTOR3{0, 0, 0};
}
void VESSEL::GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const {
    const HostVessel* r = rec();
    rglob = r ? mul(r->R, rloc) : VECTOR3{0, 0, 0};
}
void VESSEL::GetAngularVel(VECTOR3& avel) const {
    const HostVessel* r = rec();
    avel = r ? World::current->angularVelocityOf(*r) : VECTOR3{0, 0, 0};
}
void VESSEL::SetAngularVel(const VECTOR3& avel) const {
    HostVessel* r = rec();
    // The call is ignored, without notice, for a vessel with a parent and for any component that
    // is not finite or is larger in size than kLargestRate.
    if (r && !r->parent() && host::within(avel, host::kLargestRate)) r->angvel = avel;
}
void VESSEL::GetGlobalOrientation(VECTOR3& arot) const {
    const HostVessel* r = rec();
    arot = r ? host::anglesFromOrientation(r->R) : VECTOR3{0, 0, 0};
}
void VESSEL::SetGlobalOrientation(const VECTOR3& arot) const {
    HostVessel* r = rec();
    // A vessel with a parent keeps its orientation. Otherwise R is replaced and placeChildren is
    // called on the vessel, after R has changed.
    if (!r || r->parent()) return;
    r->R = host::orientationFromAngles(arot);
    World::current->placeChildren(*r);
}
OBJHANDLE VESSEL::GetGravityRef() const {
    const HostVessel* r = rec();
    return r ? r->rbody : nullptr;
}
