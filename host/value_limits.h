// The largest values the host takes in, in one place. Each bounds a value
// where it enters (a scenario line, a script command, a Sim call) so that
// the state of a run stays finite: squared lengths, sums of positions and
// steps times speeds cannot overflow, and every save reads back. A value
// beyond its limit is refused there: FILE:LINE for a file, an Error for a call.
#pragma once

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "host_types.h"

namespace host {

// A position coordinate, m: a body of the scenario, a vessel's RPOS, the
// script's place and align.
constexpr double kLargestCoordinate = 1e300;
// A velocity component, m/s: RVEL, the script's velocity.
constexpr double kLargestSpeed = 1e100;
// An angular velocity component, rad/s: VROT and the script's spin (after
// conversion). Its square stays far from overflowing in the rate's length.
constexpr double kLargestRate = 1e100;
// The length of a frame in simulated seconds, dt × warp.
constexpr double kLargestStep = 1e100;
// The date, MJD.
constexpr double kLargestMjd = 1e300;
// Angles (AROT, orient): any finite value is a rotation.
constexpr double kAnyFinite = std::numeric_limits<double>::max();
// The HUD, pixels each way: beyond it the layout's integer arithmetic
// (centre, rows, scale) would overflow.
constexpr int kLargestHudSize = 65536;

// A finite value no larger in size than the limit.
inline bool within(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }
inline bool within(const VECTOR3& v, double limit) {
    return within(v.x, limit) && within(v.y, limit) && within(v.z, limit);
}

// A limit as messages show it ("1e+300").
inline std::string limitText(double limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", limit);
    return text;
}

}  // namespace host
