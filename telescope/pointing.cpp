// Pointing servos of the appendages. The two high-gain antennas follow Earth
// and the nearest relay satellite; the two array wings follow the Sun and turn
// home for stowing. The servos only move the positions kept in the vessel;
// the antenna workers apply theirs, the driver applies the wing angles.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "telescope.h"

namespace {

constexpr double kGimbalRate = 0.1;      // of a gimbal's range per second: 36°/s roll, 9°/s tilt
constexpr double kWingRate = 0.017;      // of a turn per second: 6.12°/s
constexpr double kRelayRange = 1e9;      // m; a relay must lie strictly nearer
constexpr char kRelayPrefix[] = "TDRS";  // relay names begin so, compared case-sensitively
constexpr int kRelayPrefixLength = 4;

constexpr double kFullTurn = 2.0 * PI;     // range of a roll gimbal
constexpr double kQuarterTurn = 0.5 * PI;  // range of a tilt gimbal

// Where the named body is, in vessel coordinates; false when the world has no
// such object, in which case the servo that needs it sits the step out.
bool BodyInVesselFrame(const VESSEL& vessel, const char* name, VECTOR3& local) {
    OBJHANDLE body = oapiGetObjectByName(name);
    if (!body) return false;
    VECTOR3 global;
    oapiGetGlobalPos(body, &global);
    vessel.Global2Local(global, local);
    return true;
}

// The gimbal angles that aim a dish at a point v of the vessel frame: the roll
// about the boom (0 at -z, a full turn) and the tilt off the xz plane, taken
// on the dish's own side (0 to a quarter turn).
struct GimbalAim {
    double roll, tilt;
};

GimbalAim AimAt(const VECTOR3& v) {
    double roll = std::atan2(-v.x, -v.z);
    if (roll < 0.0) roll += kFullTurn;
    return {roll, std::atan2(std::fabs(v.y), std::hypot(v.x, v.z))};
}

// One step of one dish toward its aim; s is this step's travel as a fraction
// of either gimbal's range. The roll turns the shorter way round and wraps
// into 0..1; a roll exactly half a turn off has no shorter way and waits.
void DriveGimbals(double& roll, double& tilt, const GimbalAim& aim, double s) {
    double d = aim.roll - kFullTurn * roll;
    if (std::fabs(d) <= kFullTurn * s) {
        roll = aim.roll / kFullTurn;
    } else {
        double dw = d < 0.0 ? d + kFullTurn : d;
        if (dw > 0.0 && dw < PI)
            roll += s;
        else if (dw > PI)
            roll -= s;
        else if (dw > -PI && dw < 0.0)
            roll -= s;
        else if (dw < -PI)
            roll += s;
        if (roll > 1.0) roll -= std::trunc(roll);
        if (roll < 0.0) roll += 1.0 - std::trunc(roll);
    }

    double de = aim.tilt - kQuarterTurn * tilt;
    if (std::fabs(de) <= kQuarterTurn * s) {
        tilt = aim.tilt / kQuarterTurn;
    } else {
        tilt += de > 0.0 ? s : -s;
        if (tilt < 0.0) tilt = 0.0;
        if (tilt > 1.0) tilt = 1.0;
    }
}

// One step of a wing toward the Sun's wing angle a (both 0..1 of a turn),
// the shorter way round; a removed wing is held at 0.
void DriveWing(double& angle, int removed, double a, double r) {
    double d = a - angle;
    double sign = d >= 0.0 ? 1.0 : -1.0;
    if (removed) {
        angle = 0.0;
        return;
    }
    if (std::fabs(d) < r)
        angle = a;
    else if (std::fabs(d) < 0.5)
        angle += sign * r;
    else
        angle -= sign * r;
    if (angle > 1.0)
        angle -= std::trunc(angle);
    else if (angle < 0.0)
        angle = angle - std::trunc(angle) + 1.0;
}

}  // namespace

void quelt::PointAntennas() {
    VECTOR3 earth;
    if (!BodyInVesselFrame(*this, "Earth", earth)) return;
    const double s = last_simdt * kGimbalRate;

    // The dish on Earth's side talks to Earth (the xz plane counts as the
    // upper side); the other one looks for a relay on its own side.
    const bool earth_above = earth.y >= 0.0;
    if (earth_above)
        DriveGimbals(hga_roll_upper_proc, hga_tilt_upper_proc, AimAt(earth), s);
    else
        DriveGimbals(hga_roll_lower_proc, hga_tilt_lower_proc, AimAt(earth), s);

    const OBJHANDLE self = GetHandle();
    double nearest = kRelayRange;
    bool found = false;
    VECTOR3 relay{};
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (!h || h == self) continue;
        char name[kRelayPrefixLength + 1] = {};
        oapiGetObjectName(h, name, kRelayPrefixLength);
        if (std::strncmp(name, kRelayPrefix, kRelayPrefixLength) != 0) continue;
        VECTOR3 global, t;
        oapiGetGlobalPos(h, &global);
        Global2Local(global, t);
        if (earth_above ? t.y > 0.0 : t.y < 0.0) continue;
        const double distance = length(t);
        if (distance < nearest) {
            nearest = distance;
            relay = t;
            found = true;
        }
    }
    if (found) {
        if (earth_above)
            DriveGimbals(hga_roll_lower_proc, hga_tilt_lower_proc, AimAt(relay), s);
        else
            DriveGimbals(hga_roll_upper_proc, hga_tilt_upper_proc, AimAt(relay), s);
    }

    SetAnimation(anim_hga_roll_upper, hga_roll_upper_proc);
    SetAnimation(anim_hga_tilt_upper, hga_tilt_upper_proc);
    SetAnimation(anim_hga_roll_lower, hga_roll_lower_proc);
    SetAnimation(anim_hga_tilt_lower, hga_tilt_lower_proc);
}

void quelt::StowAntennas() {
    const double s = last_simdt * kGimbalRate;
    // Home through decreasing values: the roll does not take the shorter way.
    for (double* p : {&hga_roll_upper_proc, &hga_tilt_upper_proc, &hga_roll_lower_proc, &hga_tilt_lower_proc}) {
        if (*p > 0.0) {
            *p -= s;
            if (*p < 0.0) *p = 0.0;
        }
    }
    SetAnimation(anim_hga_roll_upper, hga_roll_upper_proc);
    SetAnimation(anim_hga_tilt_upper, hga_tilt_upper_proc);
    SetAnimation(anim_hga_roll_lower, hga_roll_lower_proc);
    SetAnimation(anim_hga_tilt_lower, hga_tilt_lower_proc);
}

void quelt::TrackSun() {
    VECTOR3 sun;
    if (!BodyInVesselFrame(*this, "Sun", sun)) return;
    // The wings turn about x; angle 0 faces +z, a quarter turn faces -y.
    double a = std::atan2(-sun.y, sun.z) / kFullTurn;
    if (a < 0.0) a += 1.0;
    const double r = last_simdt * kWingRate;
    DriveWing(sas_rot_proc, sas_removed, a, r);
    DriveWing(sap_rot_proc, sap_removed, a, r);
}

void quelt::StowArrays() {
    // Both wings come home on the starboard angle, the shorter way to 0 (= 1).
    const double r = last_simdt * kWingRate;
    double p = sas_rot_proc;
    if (p > 0.5)
        p += r;
    else
        p -= r;
    if (p > 1.0 || p < 0.0) p = 0.0;
    sas_rot_proc = p;
    if (p == 0.0) {
        // Home: the blankets start rolling up (the driver runs the roll).
        if (sas_roll_status == kAtZero) sas_roll_status = kOpening;
        if (sap_roll_status == kAtZero) sap_roll_status = kOpening;
        array_mode = 0;
    }
    sap_rot_proc = p;
    if (sas_removed > 0) sas_rot_proc = 0.0;
    if (sap_removed > 0) sap_rot_proc = 0.0;
}
