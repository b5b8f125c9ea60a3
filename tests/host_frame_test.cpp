// One frame of the host: the order of the callbacks, buffered keys with
// their modifiers and held keys, direct keys every frame, the clock, free
// motion, and the input box.
#include <cmath>
#include <cstdio>

#include "host_fixture.h"
#include "rotation.h"

namespace hosttest {
namespace {

using host::column;

class HostFrame : public HostTest {
protected:
    // Log lines written since `from`.
    std::vector<std::string> since(size_t from) const {
        const auto all = sim->logLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
    }
};

TEST_F(HostFrame, PreStepsThenKeysOfTheFocusThenPostSteps) {
    load(ship("A", kProbe) + ship("B", kProbe), "B");
    size_t from = sim->logLines().size();
    sim->key(OAPI_KEY_G, {OAPI_KEY_LSHIFT, OAPI_KEY_RCONTROL});
    sim->runFrames(1);
    EXPECT_EQ(since(from),
              (std::vector<std::string>{"A: prestep", "B: prestep", "B: key 22 down held 22 2A 9D",
                                        "B: key 22 up held 22 2A 9D", "B: direct", "A: poststep", "B: poststep"}));
    // Held keys reach the direct-key callback every frame, and the buffered keys' state.
    from = sim->logLines().size();
    sim->key(OAPI_KEY_E);
    sim->holdFrames({OAPI_KEY_NUMPAD5, OAPI_KEY_UP}, 2);
    EXPECT_EQ(since(from),
              (std::vector<std::string>{"A: prestep", "B: prestep", "B: key 12 down held 12 4C C8",
                                        "B: key 12 up held 12 4C C8", "B: direct 4C C8", "A: poststep", "B: poststep",
                                        "A: prestep", "B: prestep", "B: direct 4C C8", "A: poststep", "B: poststep"}));
    // Nothing held afterwards; every frame still asks.
    from = sim->logLines().size();
    sim->runFrames(1);
    EXPECT_EQ(since(from)[2], "B: direct");
}

TEST_F(HostFrame, ClockAdvancesBySystemStepTimesWarp) {
    load(ship("A", kPlain));
    sim->setDt(0.1);
    sim->setWarp(10);
    sim->runFrames(3);
    EXPECT_DOUBLE_EQ(oapiGetSysStep(), 0.1);
    EXPECT_DOUBLE_EQ(oapiGetSimStep(), 1.0);
    EXPECT_NEAR(sim->simt(), 3.0, 1e-12);
    EXPECT_NEAR(sim->mjd(), 51544.5 + 3.0 / 86400, 1e-9);
    const nlohmann::json t = sim->dump()["time"];
    EXPECT_EQ(t["frame"], 3);
    EXPECT_NEAR(t["syst"].get<double>(), 0.3, 1e-12);
    EXPECT_EQ(t["warp"], 10.0);
    EXPECT_EQ(sim->framesFor(2.5), 3);
    EXPECT_EQ(sim->framesFor(0.1), 1);
    sim->setDt(1e-300);
    EXPECT_THROW(sim->framesFor(1), host::Error);  // never a wrapped-around count
    sim->setDt(0.1);
    sim->runSeconds(0.2);
    EXPECT_EQ(sim->frame(), 4);
    EXPECT_THROW(sim->setDt(0), host::Error);
    EXPECT_THROW(sim->setWarp(-1), host::Error);
}

TEST_F(HostFrame, FreeVesselsMoveAndTurnExactly) {
    load(ship("A", kPlain));
    sim->place("A", {1, 2, 3});
    sim->orient("A", {0, 90, 0});
    sim->velocity("A", {0.5, 0, -1});
    sim->spin("A", {0, 0, 90});
    const MATRIX3 start = host::orientationFromAngles({0, PI / 2, 0});
    sim->setDt(0.02);
    sim->runFrames(50);
    expectNear(vec(vessel("A")["pos"]), {1.5, 2, 2}, 1e-9);
    // A quarter turn about the vessel's own z axis: R = R0 Rz(90°) by the right-hand rule.
    const MATRIX3 want = host::operator*(start, host::axisRotation({0, 0, 1}, PI / 2));
    MATRIX3 R;
    v("A")->GetRotationMatrix(R);
    for (int i = 0; i < 3; ++i) expectNear(column(R, i), column(want, i), 1e-9);
    VECTOR3 g;
    v("A")->GlobalRot({1, 0, 0}, g);
    expectNear(g, column(R, 0), 0);
    VECTOR3 l;
    v("A")->Global2Local(vec(vessel("A")["pos"]) + column(R, 1), l);
    expectNear(l, {0, 1, 0}, 1e-9);
}

TEST_F(HostFrame, InputBoxTakesTypedTextUntilItsCallbackClosesIt) {
    load(ship("A", kProbe), "A");
    EXPECT_THROW(sim->type("x"), host::Error);
    EXPECT_THROW(sim->cancel(), host::Error);
    sim->key(OAPI_KEY_O);
    sim->runFrames(1);
    nlohmann::json box = sim->dump()["input_box"];
    EXPECT_EQ(box, nlohmann::json::parse(R"({"title": "Probe box", "width": 12, "vessel": "A"})"));
    sim->type("keep");
    EXPECT_TRUE(sim->inputBoxOpen());
    // A box opened by the callback stays open although the callback closed the first.
    sim->type("again");
    EXPECT_EQ(sim->dump()["input_box"]["title"], "Second box");
    sim->type("done");
    EXPECT_FALSE(sim->inputBoxOpen());
    EXPECT_EQ(said("A").back(), "typed [done]");
    // Keys still reach the vessel while a box is open; cancel closes it without a call.
    sim->key(OAPI_KEY_O);
    sim->key(OAPI_KEY_G);
    sim->runFrames(1);
    EXPECT_EQ(count("A", "key 22 down held 22"), 1u);
    const size_t typed = said("A").size();
    sim->cancel();
    EXPECT_FALSE(sim->inputBoxOpen());
    EXPECT_EQ(said("A").size(), typed);
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// A vessel given its position and velocity relative to Earth moves with
// Earth along its orbit: after a minute its status relative to Earth is the
// straight-line motion, not the Earth's 30 km/s left behind.
TEST_F(HostTest, VesselsMoveAlongWithTheirReferenceBody) {
    load(ship("A", kPlain, "  STATUS Orbiting Earth\n  RPOS 7000000 0 0\n  RVEL 0 0 7500\n"));
    VESSELSTATUS s{};
    v("A")->GetStatus(s);
    expectNear(s.rvel, {0, 0, 7500}, 1e-6);
    VECTOR3 earth_vel{};
    oapiGetGlobalVel(oapiGetObjectByName("Earth"), &earth_vel);
    EXPECT_NEAR(length(earth_vel), 29.8e3, 0.2e3);  // 2π AU a year
    expectNear(vec(vessel("A")["vel"]), earth_vel + VECTOR3{0, 0, 7500}, 1e-6);

    sim->setDt(1);
    sim->runFrames(60);
    v("A")->GetStatus(s);
    // The Earth's path bends by half its acceleration (6 mm/s²) times t²: 11 m.
    expectNear(s.rpos, {7000000, 0, 450000}, 20);
    expectNear(s.rvel, {0, 0, 7500}, 0.5);
    const std::string saved = sim->saveText();
    VECTOR3 rvel{};
    ASSERT_EQ(std::sscanf(saved.c_str() + saved.find("RVEL "), "RVEL %lf %lf %lf", &rvel.x, &rvel.y, &rvel.z), 3);
    expectNear(rvel, {0, 0, 7500}, 0.5);
}

}  // namespace
}  // namespace hosttest
