// The dock ring with the real telescope: the telescope is captured by its
// "SCM" point only with the ring resting swung out, then carried as the ring
// turns and swings back; the turn wraps both ways.
#include <cmath>
#include <string>
#include <vector>

#include "carrier_pilot.h"

namespace {

using carrier::CarrierPilot;
using carrier::json;
using carrier::kCarrier;
using carrier::kTelescope;

VECTOR3 vec(const json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

void expectNear(const VECTOR3& got, const VECTOR3& want, double tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

constexpr int kScm = 1;  // the telescope's points to a parent: XS, SCM, GS, GS

class Ring : public CarrierPilot {
protected:
    // The carrier (not turned, so its frame is the global one shifted) and
    // the telescope out of reach.
    void loadWithTelescope(const std::string& carrier_lines) {
        load(carrier_lines, carrier::farShip(kTelescope, "QUELT/quelt"));
    }

    // The telescope's SCM point let go at the ring's capture place.
    void bringTelescope() { sim->align(kTelescope, false, kScm, kCarrier, carrier::kZorCapture); }

    // Where the telescope's origin and its x and z axes are, carrier frame.
    VECTOR3 telescopeAt() { return vec(dumped(kTelescope)["pos"]) - vec(carrier()["pos"]); }
    VECTOR3 telescopeAxis(int column) {
        const json r = dumped(kTelescope)["rot"];
        return {r[0][column].get<double>(), r[1][column].get<double>(), r[2][column].get<double>()};
    }
};

TEST_F(Ring, TheTelescopeIsCapturedOnlyWithTheRingRestingSwungOut) {
    struct Case {
        const char* label;
        std::string lines;
        bool captured;
    };
    const Case cases[] = {
        {"swung out", "ORN 2 1.0\n", true},
        {"still swinging out", "ORN 1 0.5\n", false},
        {"stowed", "ORN 0 0.0\n", false},
        {"swinging back", "ORN 3 0.9\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        loadWithTelescope(c.lines);
        bringTelescope();
        sim->runFrames(8);  // two full cycles of the scans
        EXPECT_EQ(heldAt(carrier::kZor), c.captured ? kTelescope : "");
        EXPECT_EQ(secured(), c.captured);
    }
}

TEST_F(Ring, ACapturedTelescopeTurnsAndSwingsWithTheRing) {
    loadWithTelescope("ORN 2 1.0\n");
    bringTelescope();
    runCycle();
    ASSERT_EQ(heldAt(carrier::kZor), kTelescope);
    EXPECT_EQ(dumped(kTelescope)["parents"][kScm]["attached"], kCarrier);
    // Standing on the ring: its boresight up, its SCM point on the ring's point.
    expectNear(telescopeAt(), {0, 2.585 + 5.683, -2.992}, 1e-4);  // global positions far from the origin
    expectNear(telescopeAxis(2), {0, 1, 0}, 1e-9);
    expectNear(telescopeAxis(0), {1, 0, 0}, 1e-9);

    // A quarter turn forward: 50 s at 0.005 of a turn a second.
    sim->setDt(0.5);
    press(OAPI_KEY_N);
    sim->runFrames(99);
    press(OAPI_KEY_N);  // the turn stops after the step of this frame
    EXPECT_NEAR(line("IRN").at(1), 0.25, 1e-9);
    sim->runFrames(1);  // the point follows the ring's state of the step before
    expectNear(telescopeAt(), {0, 2.585 + 5.683, -2.992}, 1e-4);  // global positions far from the origin
    expectNear(telescopeAxis(2), {0, 1, 0}, 1e-9);
    expectNear(telescopeAxis(0), {0, 0, -1}, 1e-9);

    // Swung back into the bay, the telescope lies along it.
    press(OAPI_KEY_G);
    sim->runSeconds(6.0);
    EXPECT_EQ(line("ORN"), (std::vector<double>{0, 0}));
    EXPECT_EQ(heldAt(carrier::kZor), kTelescope);
    expectNear(telescopeAt(), {0, 1.537, -3.5 + 5.683}, 1e-4);  // global positions far from the origin
    expectNear(telescopeAxis(2), {0, 0, 1}, 1e-9);
}

TEST_F(Ring, TheTurnWrapsBothWays) {
    struct Case {
        const char* label;
        std::string lines;
        double want;
    };
    const Case cases[] = {
        {"forward from 0.999", "IRN 1 0.999\n", 0.004},
        {"back from 0.001", "IRN 2 0.001\n", 0.996},
        {"still", "IRN 0 0.5\n", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        load(c.lines);
        sim->setDt(1.0);
        sim->runFrames(1);
        EXPECT_NEAR(line("IRN").at(1), c.want, 1e-12);
        EXPECT_NEAR(animation(carrier::kAnimRingRot), c.want, 1e-12);
    }
}

}  // namespace
