// Turning a vector about an axis (Rodrigues' rotation formula).
#pragma once

#include <cmath>

#include "host_api.h"

namespace kit {

// `v` turned by `angle` radians about `axis` (right-hand rule); the axis is
// divided by its length first. An axis of length 0 leaves `v` as it is.
inline VECTOR3 rotationAbout(const VECTOR3& v, const VECTOR3& axis, double angle) {
    const double n = length(axis);
    if (!(n > 0.0)) return v;
    const VECTOR3 k = axis / n;
    const double c = std::cos(angle), s = std::sin(angle);
    return v * c + crossp(k, v) * s + k * (dotp(k, v) * (1.0 - c));
}

}  // namespace kit
