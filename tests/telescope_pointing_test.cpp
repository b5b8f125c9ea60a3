// The telescope's pointing servos seen from the host: the antenna dishes on
// Earth and on the nearest relay satellite, the array wings on the Sun and
// their way home when stowed. Bodies are fixed in the scenario, the telescope
// sits at the global origin unturned, so its frame is the global frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim.h"

namespace {

// Animation identifiers, in the order the telescope creates them.
constexpr UINT kRollUpper = 2, kRollLower = 3, kTiltUpper = 4, kTiltLower = 5;
constexpr UINT kPortRoll = 16, kPortRot = 18, kStbdRoll = 19, kStbdRot = 21;

constexpr double kWingStep = 0.017 * 0.02;  // of a turn in a step of 0.02 s

std::string Vec(const VECTOR3& v) {
    char text[128];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", v.x, v.y, v.z);
    return text;
}

struct Relay {
    std::string name;
    VECTOR3 pos;  // global, which is also where the telescope sees it
};

// A scenario with the bodies fixed and the telescope at the origin; the
// vessels' RPOS lines are taken relative to Earth.
std::string Scenario(const VECTOR3& earth, const VECTOR3& sun, const std::string& telescope_lines,
                     const std::vector<Relay>& relays = {}) {
    std::ostringstream s;
    s << "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\n"
      << "  Body Earth " << Vec(earth) << "\n  Body Sun " << Vec(sun) << "\n  Body Moon 4e8 4e8 4e8\n"
      << "END_ENVIRONMENT\nBEGIN_FOCUS\n  Ship Telescope\nEND_FOCUS\nBEGIN_SHIPS\n"
      << "Telescope:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS " << Vec(-earth) << "\n  RVEL 0 0 0\n"
      << "  AROT 0 0 0\n  VROT 0 0 0\n"
      << telescope_lines << "END\n";
    for (const Relay& r : relays)
        s << r.name << ":Relay\n  STATUS Orbiting Earth\n  RPOS " << Vec(r.pos - earth) << "\n  RVEL 0 0 0\nEND\n";
    s << "END_SHIPS\n";
    return s.str();
}

class TelescopePointing : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        sim.reset();  // one simulation at a time
        sim = std::make_unique<host::Sim>(QUELT_ROOT, ::testing::TempDir() + "telescope_pointing.log");
        sim->loadScenarioText(text);
    }
    double Anim(UINT id) const { return sim->vessel("Telescope")->GetAnimation(id); }
    // The values of a scenario line of the telescope as saved now.
    std::vector<double> Saved(const std::string& key) const {
        const std::string text = sim->saveText();
        const size_t at = text.find("\n  " + key + " ");
        EXPECT_NE(at, std::string::npos) << key;
        if (at == std::string::npos) return {};
        std::istringstream line(text.substr(at + key.size() + 4, text.find('\n', at + 1) - at - key.size() - 4));
        std::vector<double> values;
        for (double v; line >> v;) values.push_back(v);
        return values;
    }

    std::unique_ptr<host::Sim> sim;
};

const VECTOR3 kSunAhead{0, 0, 1.5e11};
constexpr char kBoomsOut[] = "  HGAD 2 1.0000\n";

// ----------------------------------------------------------------- antennas

// A long step lets every gimbal land on its aim at once.
constexpr double kLandingStep = 10.0;

TEST_F(TelescopePointing, EarthsSideChoosesTheEarthDish) {
    struct Case {
        const char* what;
        VECTOR3 earth;
        double roll_upper, tilt_upper, roll_lower, tilt_lower;
    };
    const Case cases[] = {
        // Earth exactly in the xz plane counts as above.
        {"in the xz plane", {-7e6, 0, -7e6}, 0.125, 0.0, 0.0, 0.0},
        {"above", {-7e6, 7e6, 0}, 0.25, 0.5, 0.0, 0.0},
        {"just below", {-7e6, -1.0, -7e6}, 0.0, 0.0, 0.125, std::atan2(1.0, 7e6 * std::sqrt(2.0)) / (PI / 2)},
        {"below", {7e6, -7e6, 0}, 0.0, 0.0, 0.75, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Scenario(c.earth, kSunAhead, kBoomsOut));
        sim->setDt(kLandingStep);
        sim->runFrames(1);
        EXPECT_NEAR(Anim(kRollUpper), c.roll_upper, 1e-12);
        EXPECT_NEAR(Anim(kTiltUpper), c.tilt_upper, 1e-12);
        EXPECT_NEAR(Anim(kRollLower), c.roll_lower, 1e-12);
        EXPECT_NEAR(Anim(kTiltLower), c.tilt_lower, 1e-12);
    }
}

TEST_F(TelescopePointing, RelayDishTakesTheNearestRelayOnItsSide) {
    // Earth above and ahead: the upper dish takes it, the lower one looks for
    // a relay with y <= 0. Directions give the dish angles: -x roll 0.25,
    // +x roll 0.75; tilt 0.5 at 45° off the xz plane.
    const VECTOR3 earth{0, 7e6, 7e6};
    const VECTOR3 below_port = VECTOR3{-1, -1, 0} / std::sqrt(2.0);  // roll 0.25, tilt 0.5
    const VECTOR3 starboard{1, 0, 0};                                // roll 0.75, tilt 0
    const VECTOR3 above_port = VECTOR3{-1, 1, 0} / std::sqrt(2.0);
    const VECTOR3 limit_dir{-0.6, -0.8, 0};  // roll 0.25
    const double limit_tilt = std::atan2(0.8, 0.6) / (PI / 2);
    struct Case {
        const char* what;
        std::vector<Relay> relays;
        double roll, tilt;  // of the lower dish; 0, 0 when no relay is taken
    };
    const Case cases[] = {
        {"TDRS-7 is a relay", {{"TDRS-7", below_port * 4e7}}, 0.25, 0.5},
        {"TDRSS is a relay", {{"TDRSS", below_port * 4e7}}, 0.25, 0.5},
        {"tdrs-7 is not", {{"tdrs-7", below_port * 4e7}}, 0.0, 0.0},
        {"TDR is not", {{"TDR", below_port * 4e7}}, 0.0, 0.0},
        {"the nearer of two, listed second", {{"TDRS-1", below_port * 8e7}, {"TDRS-2", starboard * 4e7}}, 0.75, 0.0},
        {"the nearer of two, listed first", {{"TDRS-1", starboard * 4e7}, {"TDRS-2", below_port * 8e7}}, 0.75, 0.0},
        {"1e9 m is too far", {{"TDRS-1", limit_dir * 1e9}}, 0.0, 0.0},
        {"just inside 1e9 m", {{"TDRS-1", limit_dir * 0.999e9}}, 0.25, limit_tilt},
        {"the other side is ignored", {{"TDRS-1", above_port * 4e7}}, 0.0, 0.0},
        {"a nearer one on the other side is ignored",
         {{"TDRS-1", above_port * 4e7}, {"TDRS-2", starboard * 8e7}},
         0.75,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Scenario(earth, kSunAhead, kBoomsOut, c.relays));
        sim->setDt(kLandingStep);
        sim->runFrames(1);
        EXPECT_NEAR(Anim(kRollUpper), 0.5, 1e-12);  // on Earth
        EXPECT_NEAR(Anim(kTiltUpper), 0.5, 1e-12);
        EXPECT_NEAR(Anim(kRollLower), c.roll, 1e-12);
        EXPECT_NEAR(Anim(kTiltLower), c.tilt, 1e-12);
    }
}

TEST_F(TelescopePointing, WithEarthBelowTheUpperDishTakesARelayAbove) {
    const VECTOR3 earth{7e6, -7e6, 0};
    const VECTOR3 above_port = VECTOR3{-1, 1, 0} / std::sqrt(2.0);
    const VECTOR3 below_port = VECTOR3{-1, -1, 0} / std::sqrt(2.0);
    Load(Scenario(earth, kSunAhead, kBoomsOut, {{"TDRS-Low", below_port * 2e7}, {"TDRS-High", above_port * 4e7}}));
    sim->setDt(kLandingStep);
    sim->runFrames(1);
    EXPECT_NEAR(Anim(kRollLower), 0.75, 1e-12);  // on Earth
    EXPECT_NEAR(Anim(kTiltLower), 0.5, 1e-12);
    EXPECT_NEAR(Anim(kRollUpper), 0.25, 1e-12);  // on TDRS-High
    EXPECT_NEAR(Anim(kTiltUpper), 0.5, 1e-12);
}

// Where Earth stands, in the xz plane, for a dish roll of `turns`.
VECTOR3 EarthAtRoll(double turns) { return VECTOR3{-std::sin(2 * PI * turns), 0, -std::cos(2 * PI * turns)} * 7e6; }

TEST_F(TelescopePointing, RollTurnsTheShorterWayAndWrapsPastOne) {
    struct Case {
        const char* what;
        double from;
        VECTOR3 earth;
        std::vector<double> path;  // the upper roll after each step of 0.02 s (0.002 of a turn)
    };
    std::vector<double> up_through_one;
    for (int i = 1; i <= 49; ++i) {
        const double r = 0.951 + 0.002 * i;
        up_through_one.push_back(r > 1.0 ? r - 1.0 : r);
    }
    up_through_one.insert(up_through_one.end(), {0.05, 0.05});
    const Case cases[] = {
        {"0.951 to 0.05 goes up through 1", 0.951, EarthAtRoll(0.05), up_through_one},
        {"0.05 to 0.95 goes down through 0", 0.05, EarthAtRoll(0.95), {0.048, 0.046}},
        {"just across the wrap: one step past it, then onto it", 0.999, EarthAtRoll(0.0005), {0.001, 0.0005, 0.0005}},
        {"half a turn away: no shorter way, no move", 0.0, {0, 0, 7e6}, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char hgar[64];
        std::snprintf(hgar, sizeof hgar, "  HGAR %.4f 0.0000 0.0000 0.0000\n", c.from);
        Load(Scenario(c.earth, kSunAhead, std::string(kBoomsOut) + hgar));
        for (size_t i = 0; i < c.path.size(); ++i) {
            sim->runFrames(1);
            EXPECT_NEAR(Anim(kRollUpper), c.path[i], 1e-9) << "step " << i + 1;
        }
        EXPECT_EQ(Anim(kTiltUpper), 0.0);
    }
}

TEST_F(TelescopePointing, TiltClimbsAtNineDegreesASecond) {
    // Earth 45° above the xz plane: tilt 0.5, reached after 250 steps of 0.002.
    Load(Scenario({0, 7e6, -7e6}, kSunAhead, kBoomsOut));
    sim->runFrames(1);
    EXPECT_NEAR(Anim(kTiltUpper), 0.002, 1e-12);
    sim->runFrames(248);
    EXPECT_NEAR(Anim(kTiltUpper), 0.498, 1e-9);
    sim->runFrames(1);
    EXPECT_NEAR(Anim(kTiltUpper), 0.5, 1e-12);
    sim->runFrames(5);
    EXPECT_NEAR(Anim(kTiltUpper), 0.5, 1e-12);
    EXPECT_NEAR(Anim(kRollUpper), 0.0, 1e-12);
}

TEST_F(TelescopePointing, BoomsMovingInDriveEveryGimbalHomeDownward) {
    Load(Scenario({0, 7e6, 7e6}, kSunAhead, "  HGAD 3 1.0000\n  HGAR 0.9500 0.5000 0.3000 0.0010\n"));
    sim->runFrames(1);
    EXPECT_NEAR(Anim(kRollUpper), 0.948, 1e-12);  // down, not the shorter way up
    EXPECT_NEAR(Anim(kTiltUpper), 0.498, 1e-12);
    EXPECT_NEAR(Anim(kRollLower), 0.298, 1e-12);
    EXPECT_EQ(Anim(kTiltLower), 0.0);  // stops at 0
}

// -------------------------------------------------------------------- wings

// Sun tracking on, both wings deployed and spread at the given angles.
std::string Tracking(double stbd, double port, int port_removed = 0) {
    char text[160];
    std::snprintf(text, sizeof text, "  SP1S 0 0 0 0.0000 %.4f 0.0000\n  SP1P %d 0 0 0.0000 %.4f 0.0000\n  AUTP 0 1\n",
                  stbd, port_removed, port);
    return text;
}

TEST_F(TelescopePointing, WingsTurnTowardTheSun) {
    struct Case {
        const char* what;
        VECTOR3 sun;
        double from, after_one_step;
    };
    const Case cases[] = {
        // The wing angle is 0 with the Sun ahead (+z) and a quarter turn with it below (-y).
        {"a step of 0.02 s is 0.00034 of a turn", {0, -1.5e11, 0}, 0.0, kWingStep},
        {"a Sun angle within one step is taken exactly", {0, -1.5e11, 0}, 0.2498, 0.25},
        {"the shorter way runs down through 0", {0, 1.5e11, 0}, 0.0, 1.0 - kWingStep},
        {"and up toward 1", {0, -1e11, 1e11}, 0.95, 0.95 + kWingStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Scenario({7e6, 0, 0}, c.sun, Tracking(c.from, c.from)));
        sim->runFrames(1);
        EXPECT_NEAR(Anim(kStbdRot), c.after_one_step, 1e-12);
        EXPECT_NEAR(Anim(kPortRot), c.after_one_step, 1e-12);
    }
    // Tracking holds the Sun once there.
    Load(Scenario({7e6, 0, 0}, {0, -1.5e11, 0}, Tracking(0.2498, 0.2498)));
    sim->runFrames(20);
    EXPECT_NEAR(Anim(kStbdRot), 0.25, 1e-12);
    EXPECT_EQ(Saved("AUTP").at(1), 1);  // tracking never ends by itself
}

TEST_F(TelescopePointing, RemovedWingIsHeldAtZeroWhileTheOtherTracks) {
    Load(Scenario({7e6, 0, 0}, {0, -1.5e11, 0}, Tracking(0.1, 0.3, 2)));
    sim->runFrames(1);
    EXPECT_EQ(Anim(kPortRot), 0.0);
    EXPECT_NEAR(Anim(kStbdRot), 0.1 + kWingStep, 1e-12);
    sim->runFrames(10);
    EXPECT_EQ(Anim(kPortRot), 0.0);
    EXPECT_NEAR(Anim(kStbdRot), 0.1 + 11 * kWingStep, 1e-12);
}

TEST_F(TelescopePointing, StowingTurnsBothWingsHomeOnTheStarboardAngle) {
    struct Case {
        const char* what;
        double stbd, port;
        double sign;  // direction of travel
    };
    // 0.4 of a turn is 1176.5 steps of 0.00034: the 1177th passes the end.
    const Case cases[] = {
        {"from 0.6 up through 1", 0.6, 0.3, +1},
        {"from 0.4 down to 0", 0.4, 0.9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char text[160];
        std::snprintf(text, sizeof text,
                      "  SP1S 0 0 0 0.0000 %.4f 0.0000\n  SP1P 0 0 0 0.0000 %.4f 0.0000\n  AUTP 0 2\n", c.stbd, c.port);
        Load(Scenario({7e6, 0, 0}, kSunAhead, text));
        sim->runFrames(1);
        EXPECT_NEAR(Anim(kStbdRot), c.stbd + c.sign * kWingStep, 1e-12);
        EXPECT_NEAR(Anim(kPortRot), c.stbd + c.sign * kWingStep, 1e-12);  // the starboard angle
        sim->runFrames(1175);
        EXPECT_NEAR(Anim(kStbdRot), c.stbd + c.sign * 1176 * kWingStep, 1e-9);
        EXPECT_EQ(Saved("AUTP").at(1), 2);
        EXPECT_EQ(Saved("SP1S").at(2), 0);  // blankets still spread
        EXPECT_EQ(Anim(kStbdRoll), 0.0);

        sim->runFrames(1);
        EXPECT_EQ(Anim(kStbdRot), 0.0);
        EXPECT_EQ(Anim(kPortRot), 0.0);
        EXPECT_EQ(Saved("AUTP").at(1), 0);  // stowing ends by itself
        // and the blankets start rolling up in that same step
        EXPECT_EQ(Saved("SP1S").at(2), 1);
        EXPECT_EQ(Saved("SP1P").at(2), 1);
        EXPECT_NEAR(Anim(kStbdRoll), 0.015 * 0.02, 1e-12);
        EXPECT_NEAR(Anim(kPortRoll), 0.015 * 0.02, 1e-12);
    }
}

TEST_F(TelescopePointing, StowingLeavesARemovedWingAtZero) {
    Load(Scenario({7e6, 0, 0}, kSunAhead,
                  "  SP1S 0 0 0 0.0000 0.6000 0.0000\n  SP1P 2 0 0 0.0000 0.3000 0.0000\n  AUTP 0 2\n"));
    sim->runFrames(1);
    EXPECT_NEAR(Anim(kStbdRot), 0.6 + kWingStep, 1e-12);
    EXPECT_EQ(Anim(kPortRot), 0.0);
}

}  // namespace
