#include "ephemeris.h"

#include <cmath>

namespace host {

namespace {

constexpr double kJ2000 = 51544.5;             // MJD of 2000 Jan 1, 12 h
constexpr double kAU = 149597870700.0;         // m, Sun to Earth
constexpr double kMoonDistance = 384400000.0;  // m, Earth to Moon

// Mean elements: degrees at J2000 and degrees per day.
constexpr double kEarthLongitude0 = 100.46, kEarthLongitudeRate = 0.9856474;
constexpr double kMoonLongitude0 = 218.316, kMoonLongitudeRate = 13.176396;
constexpr double kMoonLatitudeArg0 = 93.272, kMoonLatitudeArgRate = 13.229350;
constexpr double kMoonInclination = 5.128;

// Reduced to one turn first so that far dates keep their precision.
double angle(double at_j2000, double per_day, double d) { return std::fmod(at_j2000 + per_day * d, 360.0) * RAD; }

VECTOR3 direction(double longitude, double latitude) {
    return {std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
}

}  // namespace

BodyPositions bodyPositions(double mjd) {
    const double d = mjd - kJ2000;
    BodyPositions b;
    b.sun = {0, 0, 0};
    b.earth = b.sun + direction(angle(kEarthLongitude0, kEarthLongitudeRate, d), 0) * kAU;
    const double latitude = kMoonInclination * RAD * std::sin(angle(kMoonLatitudeArg0, kMoonLatitudeArgRate, d));
    b.moon = b.earth + direction(angle(kMoonLongitude0, kMoonLongitudeRate, d), latitude) * kMoonDistance;
    return b;
}

BodyPositions bodyVelocities(double mjd) {
    // Central difference over two minutes: the orbits are circles of periods
    // of weeks or more, so the error is far below a micrometre per second.
    constexpr double kHalfSpan = 60.0;  // s
    const BodyPositions a = bodyPositions(mjd - kHalfSpan / 86400.0);
    const BodyPositions b = bodyPositions(mjd + kHalfSpan / 86400.0);
    const double f = 1.0 / (2 * kHalfSpan);
    return {(b.sun - a.sun) * f, (b.earth - a.earth) * f, (b.moon - a.moon) * f};
}

}  // namespace host
