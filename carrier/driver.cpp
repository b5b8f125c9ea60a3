// The per-step work of the carrier: the dock ring carries its "ZOR" point,
// the handle lights follow the covers, one of the two capture scans runs,
// the covers and the ring move, and the "SECURED" note shows. Keys and the
// scans only set states and requests; this file turns them into motion.
#include <cmath>

#include "carrier.h"
#include "covers.h"

namespace {

// ------------------------------------------------------------ dock ring

// The swing turns the ring a quarter turn about an axis across the bay; the
// "ZOR" point sits on the ring's face, off the swing's axis by these two
// lengths, and looks out of the ring's face.
constexpr VECTOR3 kSwingAxisAt = {0, 2.315, -3.77};
constexpr double kAlongFace = 0.27;          // m
constexpr double kOutOfFace = 0.778;         // m
constexpr VECTOR3 kZorRotation = {1, 0, 0};  // with the ring not turned

// ------------------------------------------------------------ motion rows

constexpr double kSwingRate = 0.2;   // per second: 5 s a swing, covers and ring alike
constexpr double kTurnRate = 0.005;  // per second: 200 s a full turn

// Covers first, then the ring's swing.
// clang-format off
const kit::MotionRow<quelt_sm1> kMotionRows[] = {
    {&quelt_sm1::cover_asi_status, &quelt_sm1::cover_asi_proc, kSwingRate, &quelt_sm1::anim_cover_asi},
    {&quelt_sm1::cover_rsi_status, &quelt_sm1::cover_rsi_proc, kSwingRate, &quelt_sm1::anim_cover_rsi},
    {&quelt_sm1::cover_rsu_status, &quelt_sm1::cover_rsu_proc, kSwingRate, &quelt_sm1::anim_cover_rsu},
    {&quelt_sm1::ring_deploy_status, &quelt_sm1::ring_deploy_proc, kSwingRate, &quelt_sm1::anim_ring_deploy},
};
// clang-format on

}  // namespace

void quelt_sm1::clbkPostCreation() {}

void quelt_sm1::clbkPreStep(double, double simdt, double) {
    update_zor_point();
    set_handle_lights();

    // Two steps over the covers and the instrument place, two over the other
    // places, each pair once for each side of the other vessels' points.
    if (capture_phase < 2) {
        capture_scan_covers();
    } else {
        capture_scan_stowage();
    }
    kit::flipScanSide(scan_toparent);

    SetAnimation(anim_cover_rsu, cover_rsu_proc);
    SetAnimation(anim_ring_rot, ring_rot_proc);
    SetAnimation(anim_ring_deploy, ring_deploy_proc);

    kit::advanceMotions<quelt_sm1>(*this, kMotionRows, simdt);
    if (ring_rot_mode > kRingStill) {
        if (ring_rot_mode == kRingForward) ring_rot_proc += kTurnRate * simdt;
        if (ring_rot_mode == kRingBack) ring_rot_proc -= kTurnRate * simdt;
        kit::wrapTurn(ring_rot_proc);
        SetAnimation(anim_ring_rot, ring_rot_proc);
    }

    kit::showNote(note_secured_state, note_secured_time, note_secured, "SECURED");
}

// Puts "ZOR" where the ring holds it after the previous step's motion: out
// along the swing, turned with the ring about the point's own direction.
void quelt_sm1::update_zor_point() {
    const double a = ring_deploy_proc * PI / 2;
    const double b = ring_rot_proc * 2 * PI;
    const VECTOR3 pos = {0, kSwingAxisAt.y + kAlongFace * std::sin(a) - kOutOfFace * std::cos(a),
                         kSwingAxisAt.z + kAlongFace * std::cos(a) + kOutOfFace * std::sin(a)};
    const VECTOR3 dir = {0, std::sin(a), std::cos(a)};
    SetAttachmentParams(att_zor, pos, dir, kit::rotationAbout(kZorRotation, dir, b));
}

// The handle lights show only while the host shows attachment points; the
// handles work all the same.
void quelt_sm1::set_handle_lights() {
    const bool shown = oapiGetShowGrapplePoints();
    for (const Cover& c : kCovers) {
        const int status = this->*c.status;
        handle_light[c.opens].active = shown && status == kAtZero;
        handle_light[c.closes].active = shown && status == kAtOne;
    }
}

void quelt_sm1::set_bay_light() {
    const bool on = bay_light_on == 1;
    bay_light_beacon.active = on;
    if (bay_light) bay_light->Activate(on);
}
