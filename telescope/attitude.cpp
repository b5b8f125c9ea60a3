// Attitude control. The telescope has no thrusters: KillRot brakes the
// rotation through the host, and the two GoTo modes turn the boresight (+z)
// kinematically, setting the orientation a small angle further each step and
// the angular velocity to zero, so the telescope turns at 1°/s and then stays
// locked on its target until the mode is switched off.
#include <algorithm>
#include <cmath>

#include "telescope.h"

namespace {

constexpr double kBrakeRate = 0.1 * RAD;  // rad/s per second of simulated time
constexpr double kSlewRate = 1.0 * RAD;   // rad per second of simulated time
// Obliquity of the ecliptic, fixed: right ascension and declination are
// referred to this equator, whatever the host's planet model says.
constexpr double kObliquity = 23.439291 * RAD;

bool IsFinite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The vessel's axes in the global frame.
struct Axes {
    VECTOR3 x, y, z;
};

Axes VesselAxes(const VESSEL& vessel) {
    Axes axes;
    vessel.GlobalRot(_V(1, 0, 0), axes.x);
    vessel.GlobalRot(_V(0, 1, 0), axes.y);
    vessel.GlobalRot(_V(0, 0, 1), axes.z);
    return axes;
}

// Rotation by phi about the unit axis n (right-hand rule), as rows.
MATRIX3 AxisRotation(const VECTOR3& n, double phi) {
    const double co = std::cos(phi), si = std::sin(phi), t = 1.0 - co;
    return {n.x * n.x + (1.0 - n.x * n.x) * co, t * n.x * n.y - si * n.z,           t * n.x * n.z + si * n.y,
            t * n.x * n.y + si * n.z,           n.y * n.y + (1.0 - n.y * n.y) * co, t * n.y * n.z - si * n.x,
            t * n.x * n.z - si * n.y,           t * n.y * n.z + si * n.x,           n.z * n.z + (1.0 - n.z * n.z) * co};
}

// The angles (a, b, c) with Rx(a)·Ry(b)·Rz(c) = [X Y Z] (the vessel axes as
// columns), the convention SetGlobalOrientation applies. b comes from atan2
// rather than asin so that it stays exact near ±90°; c is taken from the
// matrix with Rx(a) removed rather than from X.x and Y.x, which both vanish
// when the boresight lies along the global x axis (a and c then describe the
// same turn, and any a serves once c is made to match it).
VECTOR3 EulerAngles(const VECTOR3& X, const VECTOR3& Y, const VECTOR3& Z) {
    const double a = std::atan2(Z.y, Z.z);
    const double b = std::atan2(-Z.x, std::hypot(Z.y, Z.z));
    const double ca = std::cos(a), sa = std::sin(a);
    const double c = std::atan2(sa * X.z - ca * X.y, ca * Y.y - sa * Y.z);
    return {a, b, c};
}

}  // namespace

void quelt::KillRotation() {
    VECTOR3 w;
    GetAngularVel(w);
    const double step = oapiGetSimStep() * kBrakeRate;
    for (int i = 0; i < 3; ++i) {
        if (w[i] > 0.0)
            w[i] = std::max(w[i] - step, 0.0);
        else if (w[i] < 0.0)
            w[i] = std::min(w[i] + step, 0.0);
    }
    SetAngularVel(w);
}

void quelt::GoToTarget() {
    // The name was checked when typed, but the object may have gone since,
    // or the name may be the telescope's own: then there is nothing to face.
    OBJHANDLE target = oapiGetObjectByName(target_name);
    if (!target || target == GetHandle()) return;
    VECTOR3 global, l;
    oapiGetGlobalPos(target, &global);
    Global2Local(global, l);
    const double distance = length(l);
    if (!(distance > 0.0) || !std::isfinite(distance)) return;
    SlewStep(l / distance);
}

void quelt::GoToRADec() {
    // The equatorial direction (cos δ cos α, sin δ, cos δ sin α), y toward the
    // celestial pole, turned by the obliquity about x into the ecliptic frame.
    const double ra = target_ra, dec = target_dec;
    const double ce = std::cos(kObliquity), se = std::sin(kObliquity);
    const VECTOR3 d{std::cos(dec) * std::cos(ra), ce * std::sin(dec) - se * std::cos(dec) * std::sin(ra),
                    se * std::sin(dec) + ce * std::cos(dec) * std::sin(ra)};
    // Into the vessel frame by the orientation alone: going through a point a
    // metre away would lose the direction to rounding far from the global
    // origin (a few arc seconds at 1 AU).
    const Axes axes = VesselAxes(*this);
    const VECTOR3 l{dotp(axes.x, d), dotp(axes.y, d), dotp(axes.z, d)};
    const double norm = length(l);
    if (!(norm > 0.0) || !std::isfinite(norm)) return;
    SlewStep(l / norm);
}

void quelt::SlewStep(const VECTOR3& u) {
    if (!IsFinite(u)) return;
    // Angle off the boresight, and the turn axis (u.y, -u.x, 0) normalised in
    // the vessel frame; atan2 keeps both exact near the boresight and needs no
    // clamping of u.z.
    const double off_axis = std::hypot(u.x, u.y);
    const double theta = std::atan2(off_axis, u.z);
    VECTOR3 axis;
    if (off_axis > 0.0) {
        axis = {u.y / off_axis, -u.x / off_axis, 0.0};
    } else if (u.z < 0.0) {
        axis = {0.0, -1.0, 0.0};  // straight behind: any axis across +z serves; turn about y
    } else {
        SetAngularVel(_V(0, 0, 0));  // already on target (or no direction at all)
        return;
    }
    VECTOR3 axis_global;
    GlobalRot(axis, axis_global);
    const VECTOR3 n = -axis_global / length(axis_global);

    const double k = last_simdt * kSlewRate;
    const double phi = theta <= k ? theta : k;  // the last step lands on the target
    const MATRIX3 M = AxisRotation(n, phi);
    const Axes axes = VesselAxes(*this);
    const VECTOR3 angles = EulerAngles(mul(M, axes.x), mul(M, axes.y), mul(M, axes.z));
    if (IsFinite(angles)) SetGlobalOrientation(angles);
    SetAngularVel(_V(0, 0, 0));
}
