// The host's model of where the Sun, the Earth and the Moon are.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris.h"

namespace {

constexpr double kAU = 149597870700.0;
constexpr double kMoonDistance = 384400e3;
constexpr double kJ2000 = 51544.5;

// Ecliptic longitude in degrees, 0..360, of a global direction: +x is 0°, +z is 90°.
double longitude(const VECTOR3& v) {
    const double deg = std::atan2(v.z, v.x) * DEG;
    return deg < 0 ? deg + 360 : deg;
}

double latitude(const VECTOR3& v) { return std::asin(v.y / length(v)) * DEG; }

// Difference of two longitudes in degrees, -180..180.
double turn(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(HostEphemeris, EarthCirclesTheSunAtOneAU) {
    for (double mjd : {kJ2000, 51000.0, 58360.0, 60000.25}) {
        SCOPED_TRACE(testing::Message() << "MJD " << mjd);
        const auto b = host::bodyPositions(mjd);
        EXPECT_EQ(length(b.sun), 0);
        EXPECT_NEAR(dist(b.earth, b.sun), kAU, 1e-6 * kAU);
        EXPECT_NEAR(b.earth.y, 0, 1e-6 * kAU);
    }
}

// The Sun's longitude seen from the Earth, against the almanac's mean values:
// 280.46° at J2000, at the vernal equinox 0° (along +x), at the June solstice
// 90° (along +z); the mean longitude is within 2° of the true one.
TEST(HostEphemeris, SunLongitudeSeenFromTheEarth) {
    struct Case {
        const char* name;
        double mjd, want_deg, tol_deg;
    };
    const Case cases[] = {
        {"J2000", kJ2000, 280.46, 1e-9},
        {"2000 Mar 20, equinox", 51623.3, 0, 2.0},
        {"2000 Jun 21, solstice", 51716.1, 90, 2.0},
        {"2018 Oct 19", 58410.0, 205.6, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = host::bodyPositions(c.mjd);
        EXPECT_NEAR(turn(longitude(b.sun - b.earth), c.want_deg), 0, c.tol_deg);
    }
}

TEST(HostEphemeris, MoonCirclesTheEarthNearTheEcliptic) {
    for (double mjd : {kJ2000, 51550.0, 58410.0, 60000.25}) {
        SCOPED_TRACE(testing::Message() << "MJD " << mjd);
        const auto b = host::bodyPositions(mjd);
        const VECTOR3 from_earth = b.moon - b.earth;
        EXPECT_NEAR(length(from_earth), kMoonDistance, 1e-3);
        EXPECT_LE(std::fabs(latitude(from_earth)), 5.13);
    }
    const auto j2000 = host::bodyPositions(kJ2000);
    EXPECT_NEAR(longitude(j2000.moon - j2000.earth), 218.316, 0.5);
    // A sidereal month later the Moon is back where it was, a day later 13.2° on.
    const auto month = host::bodyPositions(kJ2000 + 360 / 13.176396);
    EXPECT_NEAR(turn(longitude(month.moon - month.earth), 218.316), 0, 0.5);
    const auto day = host::bodyPositions(kJ2000 + 1);
    EXPECT_NEAR(turn(longitude(day.moon - day.earth), 218.316 + 13.176), 0, 0.5);
}

TEST(HostEphemeris, EarthObliquity) { EXPECT_NEAR(host::kEarthObliquity, 0.409093, 1e-6); }

}  // namespace
