// What an astronaut does to other vessels and to its pose on its parent:
// grapple and release, the holder taken up and put down, the end of the walk
// at a docking port, sliding and turning on the parent and the pose kept in
// the scenario.
#include <cmath>

#include "astronaut_pilot.h"
#include "rotate_about.h"

namespace {

using astro::AstronautPilot;
using astro::expectNear;
using astro::kGlobalPrecision;
using astro::kHand;
using astro::vec;
using nlohmann::json;

// held() looks at child point 0, the hand. A null attached entry means the hand is empty.
class Manipulation : public AstronautPilot {
protected:
    // The vessel at the other end of the hand's point, or "".
    std::string held() {
        const json a = dumped("EVA1")["children"][0]["attached"];
        return a.is_null() ? "" : a.get<std::string>();
    }
};

// Adds a vessel of class cls with no extra lines, x metres along the scenario's line (6 m by
// default).
std::string part(const std::string& name, const std::string& cls, double x = 6) {
    return testkit::orbitShip(name, cls, "", x);
}

// ------------------------------------------------------------- grapple

TEST_F(Manipulation, APointBeginningGsIsGrappledOnlyWithin0_3MetresOfTheHand) {
    struct Case {
        double offset;
        bool grappled;
    };
    // These offsets bracket the 0.3 m grapple radius from both sides.
    for (const Case c : {Case{0.29, true}, Case{0.31, false}}) {
        SCOPED_TRACE(c.offset);
        restart();
        loadWith("", part("FOS", "QUELT/inst2"));
        atHand("FOS", 1, kHand + VECTOR3{c.offset, 0, 0});
        press(OAPI_KEY_G);
        EXPECT_EQ(held(), c.grappled ? "FOS" : "");
    }
}

TEST_F(Manipulation, TheFiveMetreFilterTakesTheVesselsPositionNotTheHandles) {
    loadWith("", part("Arm", "TEST/longarm"));
    // The handle is 0.29 m from the hand, but the vessel's origin is 5.5 m away, beyond the 5 m
    // filter, so nothing is grappled.
    atHand("Arm", 0, kHand + VECTOR3{0.29, 0, 0});  // its origin 5.5 m away
    press(OAPI_KEY_G);
    EXPECT_EQ(held(), "");
}

TEST_F(Manipulation, TheFirstHandleInPointOrderAndTheFirstVesselInHostOrderIsTaken) {
    loadWith("", part("Two", "TEST/twohandles"));
    // Both handles are within 0.3 m. Point 1 is taken though point 2 is the nearer, because points
    // are tried in index order.
    atHand("Two", 2, kHand);  // GSB at the hand, GSA 0.1 m beside it
    press(OAPI_KEY_G);
    EXPECT_EQ(held(), "Two");
    EXPECT_EQ(dumped("Two")["parents"][1]["attached"], "EVA1");
    EXPECT_TRUE(dumped("Two")["parents"][2]["attached"].is_null());

    restart();
    // Second's handle sits right at the hand and First's 0.2 m off it. First still wins because it
    // was created earlier in host order.
    loadWith("", part("First", "QUELT/inst1", 6) + part("Second", "QUELT/inst1", 9));
    atHand("Second", 1, kHand);
    atHand("First", 1, kHand + VECTOR3{0, 0.2, 0});
    press(OAPI_KEY_G);
    EXPECT_EQ(held(), "First");
}

TEST_F(Manipulation, GReleasesThePartWhereItIsAndAHeldPartFollowsTheArm) {
    loadWith("", part("FOS", "QUELT/inst2"));
    atHand("FOS", 1, kHand);
    press(OAPI_KEY_G);
    ASSERT_EQ(held(), "FOS");
    // Lifting the arm moves the hand point more than 5 cm. FOS's point 1 must still coincide with
    // it, which shows the held part is carried along.
    sim->hold({OAPI_KEY_UP}, 1.0);  // the arm lifts
    sim->runFrames(1);
    const VECTOR3 hand = vec(dumped("EVA1")["children"][0]["pos"]);
    EXPECT_GT(length(hand - kHand), 0.05);
    expectNear(inFrame("EVA1", pointGlobal("FOS", true, 1)), hand, kGlobalPrecision);
    // Releasing leaves FOS's point where the hand was, with no jump.
    press(OAPI_KEY_G);
    EXPECT_EQ(held(), "");
    EXPECT_TRUE(dumped("FOS")["parents"][1]["attached"].is_null());
    expectNear(inFrame("EVA1", pointGlobal("FOS", true, 1)), hand, kGlobalPrecision);
}

TEST_F(Manipulation, AnotherAstronautsOwnPointIsAHandleLikeAnyOther) {
    load(testkit::orbitScenario(
        "EVA1", astro::stand() + astro::eva("EVA1", "QUELT/ev1") + testkit::orbitShip("EVA2", "QUELT/ev2", "", 4)));
    atHand("EVA2", 0, kHand);
    press(OAPI_KEY_G);
    EXPECT_EQ(held(), "EVA2");
}

// -------------------------------------------------------------- holder

TEST_F(Manipulation, TheHolderIsTakenOntoTheBodyAndPutDownAsTempHolder) {
    // Grappling the holder deletes the Holder vessel and shows EVA1's mesh 1 (visibility 3). From
    // the next frame the hand point sits at the holder seat, and TCH field 2 becomes 1.
    loadWith("", part("Holder", "QUELT/holder"));
    atHand("Holder", 0, kHand);
    press(OAPI_KEY_G);
    EXPECT_EQ(sim->handle("Holder"), nullptr);
    EXPECT_EQ(dumped("EVA1")["meshes"][1]["visibility"], 3);
    sim->runFrames(1);
    expectNear(vec(dumped("EVA1")["children"][0]["pos"]), astro::kHolderSeat);
    EXPECT_EQ(testkit::savedLine(sim->saveText(), "EVA1", "TCH").value().substr(0, 5), "0 0 1");
    auto texts = hudTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[N] = Release Holder"), texts.end());

    // A part is grappled at the hand even now, and held at the holder seat;
    // N does nothing while it is held.
    sim->create("FOS", "QUELT/inst2");
    atHand("FOS", 1, kHand);
    press(OAPI_KEY_G);
    ASSERT_EQ(held(), "FOS");
    press(OAPI_KEY_N);
    EXPECT_EQ(sim->handle("TempHolder"), nullptr);
    press(OAPI_KEY_G);
    sim->deleteVessel("FOS");

    // N makes TempHolder, hides mesh 1 and returns the hand point. The count of 3 is Stand, EVA1
    // and TempHolder, so the second N made nothing.
    press(OAPI_KEY_N);
    ASSERT_NE(sim->handle("TempHolder"), nullptr);
    EXPECT_EQ(dumped("TempHolder")["class"], "QUELT/holder");
    EXPECT_EQ(dumped("EVA1")["meshes"][1]["visibility"], 0);
    expectNear(vec(dumped("EVA1")["children"][0]["pos"]), kHand);
    texts = hudTexts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "[N] = Release Holder"), texts.end());
    press(OAPI_KEY_N);  // nothing carried: nothing more
    EXPECT_EQ(sim->vesselCount(), 3u);
}

TEST_F(Manipulation, TheHolderPutDownTakesTheAstronautsPlaceMotionAndTheHandsOrientation) {
    loadWith("TCH 0 0 1 0 28800\n");
    sim->vessel("Stand")->SetGlobalOrientation({0.3, -0.5, 1.2});
    sim->velocity("Stand", {1, 2, 3});
    sim->runFrames(1);
    VESSEL* eva = sim->vessel("EVA1");
    // The seat and the velocity are read before N so the holder can be compared with the
    // astronaut's state at the moment of creation.
    const VECTOR3 seat = global("EVA1", astro::kHolderSeat);
    VECTOR3 vel;
    eva->GetGlobalVel(vel);
    VECTOR3 pos, dir, rot, d, r, e;
    eva->GetAttachmentParams(eva->GetAttachmentHandle(false, 0), pos, dir, rot);
    eva->GlobalRot(dir, d);
    eva->GlobalRot(rot, r);
    eva->GlobalRot(crossp(rot, dir), e);
    // Expected Euler angles from child point 0's direction d, its rotation r and their cross
    // product e, all in the global frame. With d = (0,0,1), the first two angles are 0.
    const VECTOR3 angles = {std::atan2(d.y, d.z), -std::asin(d.x), PI / 2 - std::atan2(e.x, r.x)};

    press(OAPI_KEY_N);
    VESSEL* holder = sim->vessel("TempHolder");
    ASSERT_NE(holder, nullptr);
    VECTOR3 hpos, hvel;
    holder->GetGlobalPos(hpos);
    holder->GetGlobalVel(hvel);
    // Made before the frame's motion, then moved with the astronaut's velocity.
    expectNear(hpos, seat + vel * sim->dt(), 1e-6);
    expectNear(hvel, vel, 1e-9);
    // Its attitude is the one those angles give any vessel.
    sim->create("Ref", "QUELT/holder");
    sim->vessel("Ref")->SetGlobalOrientation(angles);
    MATRIX3 a, b;
    holder->GetRotationMatrix(a);
    sim->vessel("Ref")->GetRotationMatrix(b);
    // The nine rotation-matrix entries are walked in order from m11.
    const double* pa = &a.m11;
    const double* pb = &b.m11;
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(pa[i], pb[i], 1e-9) << i;
}

TEST_F(Manipulation, AHolderPutDownWhereTempHolderIsTakenGetsTheHostsSuffix) {
    loadWith("TCH 0 0 1 0 28800\n");
    sim->create("TempHolder", "QUELT/holder");
    sim->place("TempHolder", {0, 50, 0}, "Stand");
    // A vessel named TempHolder already exists, so the host appends its suffix and the new holder
    // becomes TempHolder_2.
    press(OAPI_KEY_N);
    EXPECT_NE(sim->handle("TempHolder_2"), nullptr);
}

// ----------------------------------------------------------- end of walk

TEST_F(Manipulation, TheWalkEndsAtADockingPortWithinOneMetre) {
    struct Case {
        const char* label;
        const char* cls;
        VECTOR3 at;  // the vessel's origin in EVA1's frame
        bool ends;
    };
    // Cases: a port 0.5 m away ends the walk, 1.1 m is past the 1 m limit, and a vessel too far
    // for its size is rejected before its ports are checked. With two ports in reach, the walk
    // still ends.
    const Case cases[] = {
        {"airlock port 0.5 m away", "QUELT/airlock", {0, 0, -0.5}, true},
        {"airlock port 1.1 m away", "QUELT/airlock", {0, 0, 0.1}, false},
        {"a vessel too far for its size", "TEST/smalldock", {0, 0, -2.5}, false},
        {"two ports in reach", "TEST/twodocks", {0, 0, -0.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart();
        loadWith("", part("Lock", c.cls));
        sim->place("Lock", global("EVA1", c.at));
        press(OAPI_KEY_V);
        // Ending the walk removes EVA1 and leaves the other vessel in place.
        EXPECT_EQ(sim->handle("EVA1") == nullptr, c.ends);
        EXPECT_NE(sim->handle("Lock"), nullptr);
    }
}

// ------------------------------------------------------ pose on the parent

using astro::Params;
using astro::setStandPoint;
using astro::standPoint;

// The slide rate is 0.5 m/s, so 2 s of NUMPAD3 adds exactly the astronaut's unit x axis to the
// stand point, whatever its attitude. dir and rot must stay untouched.
TEST_F(Manipulation, ASlideOfTwoSecondsMovesOneMetreAlongTheAstronautsAxisAtAnyAttitude) {
    const Params attitudes[] = {
        {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0.5, 1, 0}, {0, 0.6, 0.8}, {1, 0, 0}},
    };
    for (const Params& a : attitudes) {
        restart();
        loadWith("");
        setStandPoint(*sim, a.pos, a.dir, a.rot);
        sim->runFrames(1);
        // The astronaut's x axis in the stand's frame
        VECTOR3 origin, x;
        sim->vessel("Stand")->GetGlobalPos(origin);
        // EVA1's x axis is rotated into the global frame and offset by the stand's origin, so
        // Global2Local gives a pure direction in the stand's frame.
        sim->vessel("Stand")->Global2Local(origin + rotated("EVA1", {1, 0, 0}), x);
        const VECTOR3 before = standPoint(*sim).pos;
        sim->hold({OAPI_KEY_NUMPAD3}, 2.0);
        const Params after = standPoint(*sim);
        expectNear(after.pos - before, x, 1e-9);
        expectNear(after.dir, a.dir, 1e-12);
        expectNear(after.rot, a.rot, 1e-12);
    }
}

TEST_F(Manipulation, ATurnOfOneSecondAboutTheDirectionTurnsTheRotationVector18Degrees) {
    // With TCH field 1 at 1, NUMPAD3 turns rot about dir at 18° per second instead of sliding.
    loadWith("TCH 0 1 0 0 28800\n");
    const Params p0 = standPoint(*sim);
    sim->hold({OAPI_KEY_NUMPAD3}, 1.0);
    const Params p1 = standPoint(*sim);
    expectNear(p1.pos, p0.pos, 1e-12);
    expectNear(p1.dir, p0.dir, 1e-9);
    expectNear(p1.rot, kit::rotationAbout(p0.rot, p0.dir, 18 * RAD), 1e-9);
}

TEST_F(Manipulation, ATurnAboutDirectionCrossRotationWithParallelVectorsDoesNothing) {
    loadWith("TCH 0 1 0 0 28800\n");
    // dir and rot are parallel, so their cross product is zero. The turn about it must leave both
    // vectors exactly as set.
    setStandPoint(*sim, {0, 1, 0}, {0, 1, 0}, {0, 2, 0});
    sim->hold({OAPI_KEY_NUMPAD2}, 0.1);
    const Params p = standPoint(*sim);
    expectNear(p.dir, {0, 1, 0}, 0);
    expectNear(p.rot, {0, 2, 0}, 0);
}

TEST_F(Manipulation, ThePoseIsSavedAndRestoredOnTheFirstStep) {
    loadWith("");
    sim->hold({OAPI_KEY_NUMPAD6}, 1.0);  // 0.5 m forward
    const std::string saved = sim->saveText();
    // PAT holds pos, dir and rot to four decimals. 1 s of NUMPAD6 moves 0.5 m along z.
    EXPECT_EQ(testkit::savedLine(saved, "EVA1", "PAT"),
              "0.0000 1.0000 0.5000 0.0000 1.0000 0.0000 0.0000 0.0000 1.0000");

    restart();
    load(saved);
    // Until the first step, the stand's own point (z = 0) is still in use. PAT is applied only on
    // that step.
    EXPECT_NEAR(standPoint(*sim).pos.z, 0.0, 1e-12) << "the stand's own point until the first step";
    sim->runFrames(1);
    expectNear(standPoint(*sim).pos, {0, 1, 0.5}, 1e-12);

    // Without PAT the first step leaves the parent's point alone.
    restart();
    loadWith("");
    // Without PAT, a point set on the parent before the first step must survive it unchanged.
    setStandPoint(*sim, {0, 1, 0.25}, {0, 1, 0}, {0, 0, 1});
    sim->runFrames(1);
    expectNear(standPoint(*sim).pos, {0, 1, 0.25}, 0);
}

TEST_F(Manipulation, PoseKeysDoNothingOffAParentAndOnTheSecondAstronaut) {
    // On EVA2 the pose keys move nothing. Next, EVA1 with no parent at all must survive them.
    load(testkit::orbitScenario("EVA2", astro::stand() + astro::eva("EVA2", "QUELT/ev2")));
    sim->hold({OAPI_KEY_NUMPAD6}, 1.0);
    expectNear(standPoint(*sim).pos, {0, 1, 0}, 0);
    restart();
    load(testkit::orbitScenario("EVA1", testkit::orbitShip("EVA1", "QUELT/ev1")));
    sim->hold({OAPI_KEY_NUMPAD6, OAPI_KEY_NUMPAD1}, 1.0);  // nothing to slide on: no failure
    EXPECT_NE(sim->handle("EVA1"), nullptr);
}

}  // namespace
