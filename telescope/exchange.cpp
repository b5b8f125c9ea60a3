// Component exchange: a fitted component becomes a part vessel hanging on its
// bay when another vessel touches its handle, its bay counts as free once the
// part has left it, and a matching part let go at a free bay becomes the
// fitted component again. The same scan works the bay doors by their handles.
//
// Two scans share the steps in a cycle of four (instrument bays, then RSU and
// wing bays, each once for either side of the other vessels' points). Both
// walk one proximity skeleton and act on the first point that does something,
// so at most one take-off, release, install or door command happens a step.
#include <cstring>
#include <initializer_list>

#include "door_pairs.h"
#include "telescope.h"

namespace {

using kit::Probe;

constexpr WORD kMeshHidden = 0;
constexpr WORD kMeshShown = 1;

// A port SA1 wing taken off standing exactly at the half-travel stop leaves
// as the half-rolled wing, and the blanket animation jumps to rolled up,
// since the wing is gone from it.
constexpr const char* kHalfRolledPortClass = "QUELT/sa1_port_50";

// ------------------------------------------------------------- components

// The twelve exchangeable components; the first ten share their index with
// part_removed.
enum Component : int {
    kWfc = 0,
    kInst1 = 1,
    kInst4 = 4,
    kFgs1 = 5,
    kFgs2 = 6,
    kRsu1 = 7,
    kRsu3 = 9,
    kWingStbd = 10,
    kWingPort = 11,
    kComponentCount = 12,
};

// A model of a component that its bay takes. Wings have two (SA1, SA2); the
// model fitted decides the mesh hidden and the part class at take-off, and
// the prefix of the part let go decides the model installed.
struct Model {
    const char* prefix;      // id of the part's install point begins with it
    const char* part_class;  // class of the part vessel made at take-off
};

struct ComponentRow {
    const char* part_name;  // null: the bay's instrument name
    int light;              // the status light whose position is the handle
    Model model[2];         // model[1] only for the wings
};

const ComponentRow kComponents[kComponentCount] = {
    {"WFC", 14, {{"WFC", "QUELT/wfc"}}},
    {nullptr, 15, {{"IN1", "QUELT/inst1"}}},
    {nullptr, 16, {{"IN2", "QUELT/inst2"}}},
    {nullptr, 17, {{"IN3", "QUELT/inst3"}}},
    {nullptr, 18, {{"IN4", "QUELT/inst4"}}},
    {"FGS1", 20, {{"FGS", "QUELT/fgs1"}}},
    {"FGS2", 19, {{"FGS", "QUELT/fgs2"}}},
    {"RSU1", 24, {{"RSU", "QUELT/rsu1"}}},
    {"RSU2", 25, {{"RSU", "QUELT/rsu2"}}},
    {"RSU3", 26, {{"RSU", "QUELT/rsu3"}}},
    {"ZORArray_Stbd", 4, {{"S1S", "QUELT/sa1_stbd"}, {"S2S", "QUELT/sa2_stbd"}}},
    {"ZORArray_Port", 5, {{"S1P", "QUELT/sa1_port"}, {"S2P", "QUELT/sa2_port"}}},
};

// A component as one telescope holds it: its fields, bay point and meshes.
struct Bay {
    int* state;              // Exchange
    int* is_sa2;             // wing model fitted (0 SA1, 1 SA2); null for the others
    ATTACHMENTHANDLE point;  // the bay's point for children
    VECTOR3 install;         // where parts are put in, telescope frame
    UINT mesh[2];            // per model
    char* inst_name;         // the instrument bay's name field; null for the others

    int fitted_model() const { return is_sa2 && *is_sa2 != 0 ? 1 : 0; }
    int models() const { return is_sa2 ? 2 : 1; }
};

Bay bay_of(quelt& t, int c) {
    if (c == kWfc) return {&t.part_removed[c], nullptr, t.att_wfc, t.pos_wfc, {t.mesh_wfc}, nullptr};
    if (c <= kInst4) {
        const int i = c - kInst1;
        return {&t.part_removed[c], nullptr, t.att_hi[i], t.pos_hi[i], {t.mesh_inst[i]}, t.inst_name[i]};
    }
    if (c == kFgs1) return {&t.part_removed[c], nullptr, t.att_fgs1, t.pos_fgs1, {t.mesh_fgs[0]}, nullptr};
    if (c == kFgs2) return {&t.part_removed[c], nullptr, t.att_fgs2, t.pos_fgs2, {t.mesh_fgs[1]}, nullptr};
    if (c <= kRsu3) {
        const int i = c - kRsu1;
        return {&t.part_removed[c], nullptr, t.att_rsu[i], t.pos_rsu[i], {t.mesh_rsu[i]}, nullptr};
    }
    if (c == kWingStbd)
        return {&t.sas_removed, &t.sas_is_sa2, t.att_sas, t.pos_sas, {t.mesh_sa1_stbd, t.mesh_sa2_stbd}, nullptr};
    return {&t.sap_removed, &t.sap_is_sa2, t.att_sap, t.pos_sap, {t.mesh_sa1_port, t.mesh_sa2_port}, nullptr};
}

// A wing can be taken off or put in only while its mast rests deployed and,
// for SA1, its blanket rests rolled up, for SA2, its panels rest turned in
// with the wing not turned. The integer state is added to the double angle
// on purpose: the sum is tested. Any other model value shuts the gate.
struct WingGate {
    int quelt::*arm_status;
    int quelt::*is_sa2;
    int quelt::*roll_status;
    double quelt::*rot_proc;
};

constexpr WingGate kStbdGate = {&quelt::sas_arm_status, &quelt::sas_is_sa2, &quelt::sas_roll_status,
                                &quelt::sas_rot_proc};
constexpr WingGate kPortGate = {&quelt::sap_arm_status, &quelt::sap_is_sa2, &quelt::sap_roll_status,
                                &quelt::sap_rot_proc};

bool gate_open(const quelt& t, const WingGate& g) {
    if (t.*g.arm_status != kAtZero) return false;
    if (t.*g.is_sa2 == 0) return t.*g.roll_status == kAtOne;
    if (t.*g.is_sa2 == 1) return t.*g.roll_status + t.*g.rot_proc == 0.0;
    return false;
}

// ------------------------------------------------------------ the skeleton

// The telescope's handles and install points in global coordinates, taken
// with its pose at the start of the scan. Converted only once a scan meets
// its first point, since most steps meet none.
struct Places {
    VECTOR3 handle[kStatusLightCount];
    VECTOR3 install[kComponentCount];
};

void convert_places(quelt& t, Places& p) {
    for (int i = 0; i < kStatusLightCount; ++i) t.Local2Global(t.status_light_pos[i], p.handle[i]);
    for (int c = 0; c < kComponentCount; ++c) t.Local2Global(bay_of(t, c).install, p.install[c]);
}

bool touches(const Probe& p, const VECTOR3& handle) { return kit::within(p.pos, handle, kit::kHandleReach); }

// One step of a scan: the telescope's places are converted only once the
// scan meets its first point, since most steps meet none.
template <typename Test>
void exchange_scan(quelt& t, Test&& test) {
    Places places;
    kit::proximityScan(
        t, t.scan_toparent != 0, [&] { convert_places(t, places); }, [&](const Probe& p) { return test(p, places); });
}

// ------------------------------------------------------------- the tests

bool open_pair(quelt& t, const DoorPair& d, const Probe& p, const Places& places) {
    if (!touches(p, places.handle[d.closed_light])) return false;
    if (t.*d.a_status != kAtZero || t.*d.b_status != kAtZero) return false;
    t.*d.a_status = kOpening;
    t.*d.b_status = kOpening;
    return true;
}

bool close_half(quelt& t, int light, int quelt::*status, const Probe& p, const Places& places) {
    if (!touches(p, places.handle[light]) || t.*status != kAtOne) return false;
    t.*status = kClosing;
    return true;
}

bool close_pair(quelt& t, const DoorPair& d, const Probe& p, const Places& places) {
    return close_half(t, d.a_light, d.a_status, p, places) || close_half(t, d.b_light, d.b_status, p, places);
}

// The first four pairs open, then close; the FG1 pair comes last.
bool door_tests(quelt& t, const Probe& p, const Places& places) {
    constexpr int kFg1 = kDoorPairCount - 1;
    for (int i = 0; i < kFg1; ++i)
        if (open_pair(t, kDoorPairs[i], p, places)) return true;
    for (int i = 0; i < kFg1; ++i)
        if (close_pair(t, kDoorPairs[i], p, places)) return true;
    return open_pair(t, kDoorPairs[kFg1], p, places) || close_pair(t, kDoorPairs[kFg1], p, places);
}

// Copies the name of an installed instrument into its bay's field, cut to
// the field's five characters and always terminated.
void keep_instrument_name(const VESSEL& part, char* field) {
    constexpr int kFieldSize = sizeof(quelt::inst_name[0]);
    oapiGetObjectName(part.GetHandle(), field, kFieldSize);
    field[kFieldSize - 1] = '\0';
}

// Take-off, release and install of one component; true when it acted.
bool component_test(quelt& t, int c, const Probe& p, const Places& places) {
    const ComponentRow& row = kComponents[c];
    Bay bay = bay_of(t, c);
    int& state = *bay.state;

    if (state == kFitted && touches(p, places.handle[row.light])) {
        state = kReleased;
        t.SetMeshVisibilityMode(bay.mesh[bay.fitted_model()], kMeshHidden);
        t.spawn_part(c);
        t.note_released_state = kit::kNoteRequested;
        return true;
    }
    if (state == kReleased && !t.GetAttachmentStatus(bay.point)) {
        state = kBayFree;
        return true;
    }
    if (state == kBayFree && kit::within(p.pos, places.install[c], kit::kPlaceReach)) {
        for (int m = 0; m < bay.models(); ++m) {
            if (!kit::idBegins(p, row.model[m].prefix)) continue;
            if (kit::hangsOnParent(p.vessel)) return false;  // still held: left alone until let go
            if (bay.inst_name) keep_instrument_name(p.vessel, bay.inst_name);
            oapiDeleteVessel(p.vessel.GetHandle(), nullptr);
            t.SetMeshVisibilityMode(bay.mesh[m], kMeshShown);
            if (bay.is_sa2) *bay.is_sa2 = m;
            state = kFitted;
            t.note_secured_state = kit::kNoteRequested;
            return true;
        }
    }
    return false;
}

}  // namespace

void quelt::exchange_scan_instruments() {
    kit::advanceScanPhase(exchange_phase);
    exchange_scan(*this, [this](const Probe& p, const Places& places) {
        if (door_tests(*this, p, places)) return true;
        for (int c = kWfc; c <= kFgs2; ++c)
            if (component_test(*this, c, p, places)) return true;
        return false;
    });
}

void quelt::exchange_scan_rsu_arrays() {
    kit::advanceScanPhase(exchange_phase);
    exchange_scan(*this, [this](const Probe& p, const Places& places) {
        for (int c = kRsu1; c <= kRsu3; ++c)
            if (component_test(*this, c, p, places)) return true;
        if (gate_open(*this, kStbdGate) && component_test(*this, kWingStbd, p, places)) return true;
        if (gate_open(*this, kPortGate) && component_test(*this, kWingPort, p, places)) return true;
        return false;
    });
}

// Creates the part vessel of a component where the telescope is and hangs it
// on the bay by the part's first point to a parent. A part class without such
// a point floats free, and a later scan finds the bay empty.
void quelt::spawn_part(int component) {
    const ComponentRow& row = kComponents[component];
    const Bay bay = bay_of(*this, component);
    const int model = bay.fitted_model();

    VESSELSTATUS status{};
    GetStatus(status);

    // An instrument takes its bay's name, terminated whatever the field holds.
    char name[sizeof inst_name[0]];
    const char* part_name = row.part_name;
    if (!part_name) {
        std::memcpy(name, bay.inst_name, sizeof name);
        name[sizeof name - 1] = '\0';
        part_name = name;
    }

    OBJHANDLE part;
    if (component == kWingPort && model == 0 && sap_roll_proc == kPortRollHalfStop) {
        part = oapiCreateVessel(part_name, kHalfRolledPortClass, status);
        sap_roll_proc = 1.0;
        SetAnimation(anim_sa1p_roll, 1.0);
    } else {
        part = oapiCreateVessel(part_name, row.model[model].part_class, status);
    }
    // The port blanket rolls all the way from now on, whichever wing comes next.
    if (component == kWingPort && model == 0) sap_roll_unlimited = 1;

    if (VESSEL* v = oapiGetVesselInterface(part)) AttachChild(part, bay.point, v->GetAttachmentHandle(true, 0));
}

// After the scenario is read: hide the meshes of components not in their
// bays and of the wing models not fitted. The third FGS is never exchanged.
void quelt::apply_exchange_meshes() {
    for (int c = kWfc; c <= kRsu3; ++c) {
        const Bay bay = bay_of(*this, c);
        if (*bay.state > kFitted) SetMeshVisibilityMode(bay.mesh[0], kMeshHidden);
    }
    for (int c : {kWingStbd, kWingPort}) {
        const Bay bay = bay_of(*this, c);
        if (*bay.state > kFitted) {
            SetMeshVisibilityMode(bay.mesh[0], kMeshHidden);
            SetMeshVisibilityMode(bay.mesh[1], kMeshHidden);
        }
    }
    SetMeshVisibilityMode(sas_is_sa2 != 0 ? mesh_sa1_stbd : mesh_sa2_stbd, kMeshHidden);
    if (sap_is_sa2 != 0) {
        SetMeshVisibilityMode(mesh_sa1_port, kMeshHidden);
        sap_roll_unlimited = 1;
    } else {
        SetMeshVisibilityMode(mesh_sa2_port, kMeshHidden);
    }
}
