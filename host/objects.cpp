// The host's global calls on objects (bodies and vessels), on vessel
// creation and deletion, on time and on the log.
#include <cstring>

#include "ephemeris.h"
#include "host_api.h"
#include "rotation.h"
#include "world.h"

using host::World;

namespace {
HostVessel* vesselOf(OBJHANDLE h) { return World::current ? World::current->vessel(h) : nullptr; }
}  // namespace

DWORD oapiGetVesselCount() { return World::current ? static_cast<DWORD>(World::current->vessels.size()) : 0; }

OBJHANDLE oapiGetVesselByIndex(int index) {
    World* w = World::current;
    if (!w || index < 0 || static_cast<size_t>(index) >= w->vessels.size()) return nullptr;
    return w->vessels[index]->handle();
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    HostVessel* v = vesselOf(hVessel);
    return v ? v->iface : nullptr;
}

OBJHANDLE oapiGetObjectByName(const char* name) {
    return World::current && name ? World::current->objectByName(name) : nullptr;
}

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    World* w = World::current;
    if (!name || n <= 0) return;
    std::string found;
    if (w) {
        if (const HostVessel* v = w->vessel(hObj))
            found = v->name;
        else if (const host::Body* b = w->body(hObj))
            found = b->name;
    }
    // Like strncpy: a name of n characters or more fills the buffer unterminated.
    std::strncpy(name, found.c_str(), static_cast<size_t>(n));
}

OBJHANDLE oapiGetFocusObject() {
    const HostVessel* f = World::current ? World::current->focus() : nullptr;
    return f ? f->handle() : nullptr;
}

double oapiGetSize(OBJHANDLE hObj) {
    World* w = World::current;
    if (!w) return 0;
    if (const HostVessel* v = w->vessel(hObj)) return v->size;
    if (const host::Body* b = w->body(hObj)) return b->radius;
    return 0;
}

void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
    if (pos) *pos = World::current ? World::current->objectPos(hObj) : VECTOR3{0, 0, 0};
}

void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel) {
    if (!vel) return;
    *vel = World::current ? World::current->objectVel(hObj) : VECTOR3{0, 0, 0};
}

double oapiGetPlanetObliquity(OBJHANDLE hPlanet) {
    const host::Body* b = World::current ? World::current->body(hPlanet) : nullptr;
    return b && b->name == "Earth" ? host::kEarthObliquity : 0;
}

// ---------------------------------------------------- creation, deletion

namespace {
OBJHANDLE create(const char* name, const char* classname, OBJHANDLE rbody, const VECTOR3& rpos, const VECTOR3& rvel,
                 const VECTOR3& arot, const VECTOR3& vrot) {
    World* w = World::current;
    if (!w) return nullptr;
    World::Creation c;
    c.name = name ? name : "";
    c.classname = classname ? classname : "";
    c.rbody = w->body(rbody) ? rbody : nullptr;
    c.rpos = rpos, c.rvel = rvel, c.arot = arot, c.vrot = vrot;
    HostVessel& v = w->createAtRunTime(c);
    return v.handle();
}
}  // namespace

OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    return create(name, classname, status.rbody, status.rpos, status.rvel, status.arot, status.vrot);
}

OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status) {
    const auto* s = static_cast<const VESSELSTATUS2*>(status);
    if (!s) return create(name, classname, nullptr, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    return create(name, classname, s->rbody, s->rpos, s->rvel, s->arot, s->vrot);
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE) {
    return World::current && World::current->requestDelete(vesselOf(hVessel));
}

// -------------------------------------------------------------------- time

double oapiGetSimStep() { return World::current ? World::current->clock.step_simdt : 0; }
double oapiGetSysStep() { return World::current ? World::current->clock.step_sysdt : 0; }
double oapiGetSimTime() { return World::current ? World::current->clock.simt : 0; }
double oapiGetSimMJD() { return World::current ? World::current->clock.mjd : 0; }

// --------------------------------------------------------------------- log

void oapiWriteLog(const char* line) {
    if (World::current) World::current->log(line ? line : "");
}
