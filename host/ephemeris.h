// Where the Sun, the Earth and the Moon are: a simple model from the date,
// good to about a degree, enough to point arrays at the Sun and antennas at
// the Earth.
//
// Global frame: ecliptic, metres; +x toward the vernal equinox, +y toward the
// ecliptic north pole, +z toward ecliptic longitude 90°. An ecliptic longitude
// λ and latitude β give the direction (cos β cos λ, sin β, cos β sin λ).
//
// With d = mjd − 51544.5 (days from 2000 Jan 1.5, J2000):
// - the Sun stands at the origin;
// - the Earth runs on a circle of 1 AU (149 597 870 700 m) in the ecliptic at
//   the heliocentric longitude L = 100.46° + 0.9856474°·d, so that the Sun
//   seen from the Earth has the mean longitude L + 180° (280.46° at J2000);
// - the Moon runs on a circle of 384 400 km about the Earth at the geocentric
//   mean longitude λ = 218.316° + 13.176396°·d, tilted out of the ecliptic by
//   its 5.128° inclination: latitude β = 5.128°·sin F, with the argument of
//   latitude F = 93.272° + 13.229350°·d (the node regresses once in 18.6 years).
// A scenario's `Body NAME x y z` fixes a body instead (the world applies it).
#pragma once

#include "host_types.h"

namespace host {

struct BodyPositions {
    VECTOR3 sun, earth, moon;  // global frame, metres
};

BodyPositions bodyPositions(double mjd);

// Their global velocities (m/s) in the same model, so that a vessel given a
// velocity relative to a body moves along with it.
BodyPositions bodyVelocities(double mjd);

constexpr double kEarthObliquity = 23.4392911 * RAD;  // rad, for oapiGetPlanetObliquity

}  // namespace host
