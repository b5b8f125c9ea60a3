// The astronaut's body: joints held at their ends, the head camera and lamp
// following a turn or bend one step later (and not an arm lift or forearm
// roll), the camera taken along only for the focus vessel in the cockpit,
// and the start-up camera updates of both astronauts.
#include "astronaut_pilot.h"

namespace {

using astro::AstronautPilot;
using astro::expectNear;
using astro::vec;
using nlohmann::json;

class Body : public AstronautPilot {
protected:
    VECTOR3 eye() { return vec(dumped("EVA1")["cockpit"]["offset"]); }
    VECTOR3 lamp() { return vec(dumped("EVA1")["lights"][0]["pos"]); }
    VECTOR3 glow() { return vec(dumped("EVA1")["beacons"][0]["pos"]); }
};

enum { kAnimTwist, kAnimBend, kAnimCam, kAnimShoulder, kAnimHand, kAnimHandPts, kAnimHolder };

TEST_F(Body, AJointHeldPastItsEndStaysThere) {
    loadWith("");
    sim->hold({OAPI_KEY_LEFT}, 4.0);  // forearm roll up from 0.5: at 1 after 3.33 s
    EXPECT_EQ(values("EVA1", "ANM")[0], 1.0);
    for (int id : {kAnimHand, kAnimHandPts, kAnimHolder}) EXPECT_EQ(animation("EVA1", id), 1.0);
    sim->hold({OAPI_KEY_DOWN}, 1.0);  // arm lift down from 0
    EXPECT_EQ(values("EVA1", "ANM")[1], 0.0);

    // A frame longer than 6.67 s crosses the whole range at once.
    sim->setDt(7.0);
    sim->hold({OAPI_KEY_LSHIFT, OAPI_KEY_DOWN}, 7.0);
    EXPECT_EQ(animation("EVA1", kAnimBend), 1.0);
    EXPECT_EQ(animation("EVA1", kAnimCam), 1.0);
}

TEST_F(Body, TheHeadFollowsATurnOrBendOneStepLaterAndNotTheArm) {
    loadWith("");
    sim->runFrames(3);
    const VECTOR3 eye0 = eye(), lamp0 = lamp(), hand0 = vec(dumped("EVA1")["children"][0]["pos"]);
    expectNear(eye0, {0, 0.6, 0});

    sim->holdFrames({OAPI_KEY_UP}, 1);    // arm lift
    sim->holdFrames({OAPI_KEY_LEFT}, 1);  // forearm roll
    sim->runFrames(1);
    expectNear(eye(), eye0, 0);
    expectNear(lamp(), lamp0, 0);
    EXPECT_GT(length(vec(dumped("EVA1")["children"][0]["pos"]) - hand0), 1e-4);

    for (int key : {OAPI_KEY_RIGHT, OAPI_KEY_DOWN}) {  // with Shift: turn, bend
        SCOPED_TRACE(key);
        const VECTOR3 before = eye();
        sim->holdFrames({OAPI_KEY_LSHIFT, key}, 1);
        expectNear(eye(), before, 0);
        sim->runFrames(1);
        EXPECT_GT(length(eye() - before), 1e-5);
        expectNear(lamp(), glow(), 0);
        EXPECT_GT(length(lamp() - lamp0), 1e-5);
    }
}

TEST_F(Body, OnlyTheFocusVesselInTheCockpitTakesTheCameraAlong) {
    loadWith("", astro::eva("EVA2", "QUELT/ev2", "", 1), "EVA2");
    sim->runFrames(3);  // both astronauts place their heads
    EXPECT_EQ(sim->dump()["camera"]["target"], "EVA2");
    sim->setCamera(host::CameraMode::External);
    sim->runFrames(1);
    EXPECT_EQ(sim->dump()["camera"]["mode"], 1);
}

TEST_F(Body, EachAstronautPlacesItsHeadInTheFirstTwoSteps) {
    for (const char* cls : {"QUELT/ev1", "QUELT/ev2"}) {
        SCOPED_TRACE(cls);
        restart();
        // Not the focus: the cockpit is not loaded, which also places the head.
        load(testkit::orbitScenario("Stand", astro::stand() + testkit::orbitShip("EVA1", cls, "ANM 0.5 0 1 0.5\n", 5)));
        expectNear(eye(), {0, 0.6, 0});  // the bent head waits for the first step
        sim->runFrames(1);
        EXPECT_GT(length(eye() - VECTOR3{0, 0.6, 0}), 0.01);
        expectNear(lamp(), glow(), 0);
    }
}

}  // namespace
