// The per-step work of the telescope: status lights, the "RELEASED" and
// "SECURED" notes, the pointing, attitude and exchange workers, camera zoom
// and the motion of every moving part. Keys, the exchange scan and the array
// stow only set states and requests; this file turns them into motion.
#include "door_pairs.h"
#include "telescope.h"

namespace {

// ------------------------------------------------------------ motion rows

constexpr double kSunshieldRate = 0.015;  // per second: 66.7 s a travel
constexpr double kBoomRate = 0.03;        // 33.3 s
constexpr double kDoorRate = 0.07;        // 14.3 s a swing
constexpr double kRollRate = 0.015;       // 66.7 s to roll a wing or turn its panels
constexpr double kMastRate = 0.07;        // 14.3 s

// The special stops of the wing rolls. An SA2 wing's panels always turn out
// to 0 and stay there, driving the SA2 panel animation instead of the
// blanket roll; the port blanket stops halfway while it rolls up until its
// roll is unlimited, and a position read above that stop, at rest or
// unrolling, stays where it is.
template <int quelt::*is_sa2>
void sa2TurnsOut(quelt& v, int& status) {
    if (v.*is_sa2 == 1 && (status == kOpening || status == kAtOne)) status = kClosing;
}

template <int quelt::*is_sa2, UINT quelt::*sa1_anim, UINT quelt::*sa2_anim>
UINT rollAnimation(const quelt& v) {
    return v.*is_sa2 != 0 ? v.*sa2_anim : v.*sa1_anim;
}

kit::UpperStop portRollStop(const quelt& v, int) {
    return {v.sap_roll_unlimited != 0 ? 1.0 : kPortRollHalfStop, false};
}

// clang-format off
const kit::MotionRow<quelt> kMotionRows[] = {
    {&quelt::sunshield_status, &quelt::sunshield_proc, kSunshieldRate, &quelt::anim_sunshield},
    {&quelt::hga_status, &quelt::hga_proc, kBoomRate, &quelt::anim_hga_deploy},
    {&quelt::door_fg2_a_status, &quelt::door_fg2_a_proc, kDoorRate, &quelt::anim_door_fg2_a},
    {&quelt::door_fg1_a_status, &quelt::door_fg1_a_proc, kDoorRate, &quelt::anim_door_fg1_a},
    {&quelt::door_fg2_b_status, &quelt::door_fg2_b_proc, kDoorRate, &quelt::anim_door_fg2_b},
    {&quelt::door_fg1_b_status, &quelt::door_fg1_b_proc, kDoorRate, &quelt::anim_door_fg1_b},
    {&quelt::door_str_a_status, &quelt::door_str_a_proc, kDoorRate, &quelt::anim_door_str_a},
    {&quelt::door_str_b_status, &quelt::door_str_b_proc, kDoorRate, &quelt::anim_door_str_b},
    {&quelt::door_pv2_a_status, &quelt::door_pv2_a_proc, kDoorRate, &quelt::anim_door_pv2_a},
    {&quelt::door_pv2_b_status, &quelt::door_pv2_b_proc, kDoorRate, &quelt::anim_door_pv2_b},
    {&quelt::door_nv2_a_status, &quelt::door_nv2_a_proc, kDoorRate, &quelt::anim_door_nv2_a},
    {&quelt::door_nv2_b_status, &quelt::door_nv2_b_proc, kDoorRate, &quelt::anim_door_nv2_b},
    {&quelt::sap_roll_status, &quelt::sap_roll_proc, kRollRate, &quelt::anim_sa1p_roll,
     sa2TurnsOut<&quelt::sap_is_sa2>, portRollStop,
     rollAnimation<&quelt::sap_is_sa2, &quelt::anim_sa1p_roll, &quelt::anim_sa2p_panel>},
    {&quelt::sap_arm_status, &quelt::sap_arm_proc, kMastRate, &quelt::anim_sa1p_arm},
    {&quelt::sas_roll_status, &quelt::sas_roll_proc, kRollRate, &quelt::anim_sa1s_roll,
     sa2TurnsOut<&quelt::sas_is_sa2>, nullptr,
     rollAnimation<&quelt::sas_is_sa2, &quelt::anim_sa1s_roll, &quelt::anim_sa2s_panel>},
    {&quelt::sas_arm_status, &quelt::sas_arm_proc, kMastRate, &quelt::anim_sa1s_arm},
};
// clang-format on

// ---------------------------------------------------------- status lights

// The light of each bay, in the order of part_removed: WFC, instruments 1-4,
// FGS1, FGS2, RSU1-3.
constexpr int kBayLights[10] = {14, 15, 16, 17, 18, 20, 19, 24, 25, 26};
constexpr int kStbdWingLight = 4;
constexpr int kPortWingLight = 5;

// A wing stands ready to be taken off: mast deployed, not turned and, for
// SA1, its blanket rolled up; for SA2, its panels turned in. The integer
// states are added to the double angle on purpose: the sum is tested.
bool WingReady(int is_sa2, int arm_status, double rot_proc, int roll_status) {
    if (is_sa2 == 0) return arm_status + rot_proc == 0.0 && roll_status == kAtOne;
    return arm_status + rot_proc + roll_status == 0.0;
}

VECTOR3* PartColour(int removed) { return removed == kFitted ? &light_orange : &light_green; }

// ----------------------------------------------------------------- camera

constexpr double kZoomInFactor = 0.75;
constexpr double kZoomOutFactor = 1.5;
constexpr double kMaxAperture = PI / 4;  // half the field of view: 45 degrees
constexpr int kCockpitView = 0;

}  // namespace

void quelt::clbkPostCreation() { apply_exchange_meshes(); }

void quelt::clbkPreStep(double, double simdt, double) {
    if (oapiGetShowGrapplePoints()) {
        UpdateStatusLights();
        lights_shown = 1;
    } else if (lights_shown == 1) {
        lights_shown = 0;
        for (BEACONLIGHTSPEC& light : status_light) light.active = false;
    }

    kit::showNote(note_released_state, note_released_time, note_released, "RELEASED");
    kit::showNote(note_secured_state, note_secured_time, note_secured, "SECURED");

    last_simdt = simdt;

    if (hga_status == kAtOne) PointAntennas();
    if (hga_status == kClosing) StowAntennas();

    switch (autopilot_mode) {
        case kKillRot:
            KillRotation();
            break;
        case kGoToTarget:
            GoToTarget();
            break;
        case kGoToRADec:
            GoToRADec();
            break;
        default:
            break;
    }

    if (zoom_in_request == 1) {
        ZoomIn();
        zoom_in_request = 0;
    }
    if (zoom_out_request == 1) {
        ZoomOut();
        zoom_out_request = 0;
    }

    // Two steps over the instrument bays, two over the RSU and wing bays,
    // each pair once for each side of the other vessels' points.
    if (exchange_phase < 2) {
        exchange_scan_instruments();
    } else {
        exchange_scan_rsu_arrays();
    }
    kit::flipScanSide(scan_toparent);

    if (array_mode == kTrackSun) TrackSun();
    if (array_mode == kStowArrays) StowArrays();

    SetAnimation(sas_is_sa2 == 0 ? anim_sa1s_rot : anim_sa2s_rot, sas_rot_proc);
    SetAnimation(sap_is_sa2 == 0 ? anim_sa1p_rot : anim_sa2p_rot, sap_rot_proc);

    kit::advanceMotions<quelt>(*this, kMotionRows, simdt);
}

void quelt::UpdateStatusLights() {
    for (const DoorPair& pair : kDoorPairs) {
        const int a = this->*pair.a_status;
        const int b = this->*pair.b_status;
        status_light[pair.closed_light].active = a == kAtZero && b == kAtZero;
        status_light[pair.a_light].active = a == kAtOne;
        status_light[pair.b_light].active = b == kAtOne;
    }
    for (int bay = 0; bay < 10; ++bay) {
        BEACONLIGHTSPEC& light = status_light[kBayLights[bay]];
        light.active = true;
        light.col = PartColour(part_removed[bay]);
    }
    BEACONLIGHTSPEC& stbd = status_light[kStbdWingLight];
    stbd.active = WingReady(sas_is_sa2, sas_arm_status, sas_rot_proc, sas_roll_status);
    stbd.col = PartColour(sas_removed);
    BEACONLIGHTSPEC& port = status_light[kPortWingLight];
    port.active = WingReady(sap_is_sa2, sap_arm_status, sap_rot_proc, sap_roll_status);
    port.col = PartColour(sap_removed);
}

void quelt::ZoomIn() {
    if (!oapiCameraInternal()) return;
    oapiCameraSetAperture(oapiCameraAperture() * kZoomInFactor);
    oapiCameraAttach(GetHandle(), kCockpitView);
}

void quelt::ZoomOut() {
    if (!oapiCameraInternal()) return;
    double aperture = oapiCameraAperture() * kZoomOutFactor;
    if (aperture > kMaxAperture) aperture = kMaxAperture;
    oapiCameraSetAperture(aperture);
    oapiCameraAttach(GetHandle(), kCockpitView);
}
