// The telescope's attitude modes seen from the host: KillRot brakes the
// rotation, GoTo target and GoTo RA/Dec turn the boresight (+z) at 1°/s and
// then hold it on the target. The boresight is read from the host's rotation
// matrix; bodies are fixed in the scenario.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "script.h"
#include "sim.h"

namespace {

constexpr double kObliquity = 23.439291 * RAD;

std::string Vec(const VECTOR3& v) {
    char text[128];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", v.x, v.y, v.z);
    return text;
}

// Angle between two directions, exact also when small.
double Angle(const VECTOR3& a, const VECTOR3& b) { return std::atan2(length(crossp(a, b)), dotp(a, b)); }

bool Finite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The equatorial direction of right ascension ra and declination dec, in the
// ecliptic frame.
VECTOR3 SkyDirection(double ra, double dec) {
    const VECTOR3 equatorial{std::cos(dec) * std::cos(ra), std::sin(dec), std::cos(dec) * std::sin(ra)};
    const double c = std::cos(kObliquity), s = std::sin(kObliquity);
    return {equatorial.x, c * equatorial.y - s * equatorial.z, s * equatorial.y + c * equatorial.z};
}

// Earth and Sun far off, the Moon where the test wants a target; the
// telescope at `pos` (global), unturned unless `arot` (degrees) says so.
std::string Scenario(const VECTOR3& moon, const std::string& telescope_lines, const VECTOR3& pos = {0, 0, 0},
                     const std::string& extra_ships = "") {
    const VECTOR3 earth{-1.5e11, 0, 0};
    std::ostringstream s;
    s << "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\n  Body Sun 0 0 0\n  Body Earth " << Vec(earth) << "\n  Body Moon "
      << Vec(moon) << "\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship Telescope\nEND_FOCUS\n"
      << "BEGIN_SHIPS\nTelescope:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS " << Vec(pos - earth)
      << "\n  RVEL 0 0 0\n  AROT 0 0 0\n  VROT 0 0 0\n"
      << telescope_lines << "END\n"
      << extra_ships << "END_SHIPS\n";
    return s.str();
}

class TelescopeAttitude : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        sim.reset();  // one simulation at a time
        sim = std::make_unique<host::Sim>(QUELT_ROOT, ::testing::TempDir() + "telescope_attitude.log");
        sim->loadScenarioText(text);
    }
    VESSEL& Telescope() const { return *sim->vessel("Telescope"); }
    MATRIX3 Rotation() const {
        MATRIX3 R;
        Telescope().GetRotationMatrix(R);
        return R;
    }
    VECTOR3 Boresight() const {
        const MATRIX3 R = Rotation();
        return {R.m13, R.m23, R.m33};
    }
    VECTOR3 AngularVel() const {
        VECTOR3 w;
        Telescope().GetAngularVel(w);
        return w;
    }
    VECTOR3 PosOf(const char* name) const {
        VECTOR3 p;
        oapiGetGlobalPos(sim->handle(name), &p);
        return p;
    }
    // Angle from the boresight to the named object.
    double OffTarget(const char* name) const {
        VECTOR3 own;
        Telescope().GetGlobalPos(own);
        return Angle(Boresight(), PosOf(name) - own);
    }

    std::unique_ptr<host::Sim> sim;
};

constexpr char kGoToMoon[] = "  TGN Moon\n  AUTP 2 0\n";

// ------------------------------------------------------------------ GoTo

TEST_F(TelescopeAttitude, TurnsAtOneDegreePerSecondAlongTheGreatCircle) {
    Load(Scenario({4e8, 0, 0}, kGoToMoon));  // 90° off, to starboard
    sim->setDt(0.02);
    sim->runFrames(1);
    EXPECT_NEAR(OffTarget("Moon") / RAD, 89.98, 1e-9);
    EXPECT_EQ(AngularVel().x, 0.0);
    sim->runFrames(2249);
    EXPECT_NEAR(OffTarget("Moon") / RAD, 45.0, 1e-9);
    EXPECT_NEAR(Boresight().y, 0.0, 1e-12);  // stays in the plane of the turn
    sim->runFrames(2249);
    EXPECT_NEAR(OffTarget("Moon") / RAD, 0.02, 1e-9);
    sim->runFrames(1);  // 90 s
    EXPECT_LT(OffTarget("Moon"), 1e-12);
}

TEST_F(TelescopeAttitude, HalfADegreeIsReachedInOneStepOfOneSecond) {
    const double off = 0.5 * RAD;
    const VECTOR3 moon = VECTOR3{std::sin(off) * std::cos(0.5), std::sin(off) * std::sin(0.5), std::cos(off)} * 4e8;
    Load(Scenario(moon, kGoToMoon));
    EXPECT_NEAR(OffTarget("Moon"), off, 1e-12);
    sim->setDt(1.0);
    sim->runFrames(1);
    EXPECT_LT(OffTarget("Moon"), 1e-12);
}

TEST_F(TelescopeAttitude, HoldsTheTargetWithZeroAngularVelocity) {
    // A plain vessel as target, moved a little between steps; the telescope
    // is nudged and spun as well. Each step snaps the boresight back on.
    const std::string probe = "Probe:Relay\n  STATUS Orbiting Earth\n  RPOS 1.5e11 1000 100000\n  RVEL 0 0 0\nEND\n";
    Load(Scenario({4e8, 0, 0}, "  TGN Probe\n  AUTP 2 0\n", {0, 0, 0}, probe));
    sim->setDt(0.02);
    sim->runFrames(40);  // 0.57° off: there after 29 steps
    ASSERT_LT(OffTarget("Probe"), 1e-12);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        sim->place("Probe", {15.0 * i, 1000.0 - 10.0 * i, 100000});  // 0.01° a step
        VECTOR3 angles;
        Telescope().GetGlobalOrientation(angles);
        sim->orient("Telescope", (angles + VECTOR3{0.005, -0.005, 0.3} * RAD) / RAD);
        sim->spin("Telescope", {2, -1, 0.5});
        sim->runFrames(1);
        EXPECT_LT(OffTarget("Probe"), 1e-12);
        const VECTOR3 w = AngularVel();
        EXPECT_EQ(w.x, 0.0);
        EXPECT_EQ(w.y, 0.0);
        EXPECT_EQ(w.z, 0.0);
    }
}

TEST_F(TelescopeAttitude, TargetOnTheBoresightLeavesTheOrientationAlone) {
    Load(Scenario({0, 0, 4e8}, kGoToMoon));
    sim->spin("Telescope", {1, 2, 3});
    const MATRIX3 before = Rotation();
    sim->runFrames(1);
    const MATRIX3 after = Rotation();
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    const VECTOR3 w = AngularVel();
    EXPECT_EQ(w.x, 0.0);
    EXPECT_EQ(w.y, 0.0);
    EXPECT_EQ(w.z, 0.0);
}

TEST_F(TelescopeAttitude, TargetStraightBehindIsReachedInHalfATurn) {
    Load(Scenario({0, 0, -4e8}, kGoToMoon));
    sim->setDt(1.0);
    sim->runFrames(1);
    ASSERT_TRUE(Finite(Boresight()));
    EXPECT_NEAR(OffTarget("Moon") / RAD, 179.0, 1e-9);
    sim->runFrames(178);
    EXPECT_NEAR(OffTarget("Moon") / RAD, 1.0, 1e-9);
    sim->runFrames(1);
    EXPECT_LT(OffTarget("Moon"), 1e-12);
}

TEST_F(TelescopeAttitude, TargetGoneOrOwnNameDoesNothing) {
    const std::string probe = "Probe:Relay\n  STATUS Orbiting Earth\n  RPOS 1.5e11 0 100000\n  RVEL 0 0 0\nEND\n";
    struct Case {
        const char* what;
        const char* target;
        bool delete_probe;
    };
    const Case cases[] = {
        {"no such object", "Ghost", false},
        {"the telescope itself", "Telescope", false},
        {"a vessel deleted after it was entered", "Probe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Scenario({4e8, 0, 0}, std::string("  TGN ") + c.target + "\n  AUTP 2 0\n", {0, 0, 0}, probe));
        if (c.delete_probe) sim->deleteVessel("Probe");
        sim->spin("Telescope", {0, 0, 1});
        const VECTOR3 spun = AngularVel();
        sim->runFrames(50);
        const VECTOR3 w = AngularVel();
        EXPECT_EQ(w.x, spun.x);
        EXPECT_EQ(w.y, spun.y);
        EXPECT_EQ(w.z, spun.z);
        EXPECT_TRUE(Finite(Boresight()));
        EXPECT_NEAR(Boresight().z, 1.0, 1e-12);  // only the spin about +z turned it
    }
}

// ---------------------------------------------------------------- RA/Dec

TEST_F(TelescopeAttitude, RightAscensionAndDeclinationGiveTheSkyDirection) {
    struct Case {
        const char* ra;
        const char* dec;
        VECTOR3 expected;  // global, ecliptic frame
    };
    const Case cases[] = {
        {"000000", "000000", {1, 0, 0}},
        {"060000", "000000", {0, -std::sin(kObliquity), std::cos(kObliquity)}},
        {"000000", "900000", {0, std::cos(kObliquity), std::sin(kObliquity)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ra) + " " + c.dec);
        Load(Scenario({4e8, 0, 0}, ""));
        sim->setDt(1.0);
        sim->key(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
        sim->runFrames(1);
        sim->type(c.ra);
        sim->key(OAPI_KEY_B, {OAPI_KEY_LCONTROL});
        sim->runFrames(1);
        sim->type(c.dec);
        sim->key(OAPI_KEY_B);
        sim->runFrames(100);  // none is more than 90° away
        // Declination 0 is held as 1e-7, hence the tolerance.
        const VECTOR3 z = Boresight();
        EXPECT_NEAR(z.x, c.expected.x, 1e-6);
        EXPECT_NEAR(z.y, c.expected.y, 1e-6);
        EXPECT_NEAR(z.z, c.expected.z, 1e-6);
        const VECTOR3 w = AngularVel();
        EXPECT_EQ(length(w), 0.0);
    }
}

TEST_F(TelescopeAttitude, RADecHoldStaysExactFarFromTheGlobalOrigin) {
    // In low orbit at 1 AU from the Sun, moving: the direction is taken from
    // the orientation alone, so the hold does not jitter with the position.
    const VECTOR3 at_earth{-1.5e11 + 6.8e6, 0, 0};
    Load(Scenario({4e8, 0, 0}, "  RADC 1.234567 0.345678 0 0 0 0 0 0\n  AUTP 3 0\n", at_earth));
    sim->velocity("Telescope", {0, 3000, 7000});
    const VECTOR3 d = SkyDirection(1.234567, 0.345678);
    sim->setDt(1.0);
    sim->runFrames(120);
    for (int i = 0; i < 20; ++i) {
        sim->runFrames(1);
        EXPECT_LT(Angle(Boresight(), d), 1e-12) << "step " << i;
    }
}

TEST_F(TelescopeAttitude, BundledScriptSlewsOntoTheCrabNebulaThenTheMoon) {
    const std::string root = QUELT_ROOT;
    sim = std::make_unique<host::Sim>(root, ::testing::TempDir() + "telescope_attitude.log");
    sim->loadScenario(root + "/Scenarios/TelescopeRelays.scn");
    std::ostringstream out;
    host::ScriptRunner runner(*sim, out, false);
    std::ifstream script(root + "/Scenarios/TelescopeSlew.qs");
    ASSERT_TRUE(script);
    const VECTOR3 crab = SkyDirection((5 + 34 / 60.0 + 32 / 3600.0) * 15 * RAD, (22 + 52 / 3600.0) * RAD);
    int huds = 0;
    for (std::string line; std::getline(script, line);) {
        const auto command = host::parseScriptLine(line);
        if (!command) continue;
        runner.execute(*command);
        if (!std::holds_alternative<host::cmd::Hud>(*command)) continue;
        ++huds;
        if (huds == 1) {
            EXPECT_LT(Angle(Boresight(), crab), 1e-8);
        } else if (huds == 2) {
            // on the Moon, up to the telescope's motion in the last step
            EXPECT_LT(OffTarget("Moon"), 1e-5);
        } else {
            // let go for a second: it keeps still, the Moon drifts by the orbit's parallax
            EXPECT_LT(OffTarget("Moon"), 1e-4);
            EXPECT_EQ(length(AngularVel()), 0.0);
        }
    }
    EXPECT_EQ(huds, 3);
}

// --------------------------------------------------------------- KillRot

TEST_F(TelescopeAttitude, KillRotBrakesEachAxisByATenthDegreePerSecondSquared) {
    Load(Scenario({4e8, 0, 0}, "  AUTP 1 0\n"));
    sim->spin("Telescope", VECTOR3{0.02, -0.01, 0} / RAD);
    const VECTOR3 w0 = AngularVel();
    sim->setDt(1.0);
    sim->runFrames(1);
    VECTOR3 w = AngularVel();
    EXPECT_NEAR(w.x, w0.x - 0.1 * RAD, 1e-15);
    EXPECT_NEAR(w.y, w0.y + 0.1 * RAD, 1e-15);
    EXPECT_EQ(w.z, 0.0);
    // y stops after ceil(0.01 / (0.1 RAD)) = 6 s, x after 12 s, neither overshoots.
    for (int t = 2; t <= 14; ++t) {
        SCOPED_TRACE(t);
        sim->runFrames(1);
        w = AngularVel();
        EXPECT_GE(w.x, 0.0);
        EXPECT_LE(w.y, 0.0);
        EXPECT_EQ(w.z, 0.0);
        EXPECT_EQ(w.y == 0.0, t >= 6);
        EXPECT_EQ(w.x == 0.0, t >= 12);
    }
}

}  // namespace
