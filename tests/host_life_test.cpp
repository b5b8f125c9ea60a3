// Life of vessels in the host: names, handles that never come back,
// deletion at the end of the frame (once however often it is asked for),
// children let go, focus passing on, creation during a frame.
#include <cstring>

#include "host_fixture.h"

namespace hosttest {
namespace {

class HostLife : public HostTest {
protected:
    // What a vessel said, without the configuration items its set-up reads.
    std::vector<std::string> life(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& l : said(name))
            if (l.rfind("Probe", 0) != 0) out.push_back(l);
        return out;
    }
};

TEST_F(HostLife, DeletedTwiceInOneFrameIsDeletedOnceAtItsEnd) {
    load(ship("A", kProbe) + ship("B", kProbe, "  ATTACHED 0:0,A\n") + ship("C", kProbe, "  ATTACHED 0:0,B\n"), "A");
    sim->velocity("A", {0, 0, 3});
    sim->key(OAPI_KEY_D);
    sim->runFrames(1);
    // Asked for twice, both granted; the vessel lived through its frame.
    EXPECT_EQ(count("A", "delete 1"), 2u);
    EXPECT_EQ(count("A", "poststep"), 1u);
    EXPECT_EQ(count("A", "exit"), 1u);
    EXPECT_EQ(sim->vesselNames(), (std::vector<std::string>{"B", "C"}));
    // Its child flies free with its motion; the grandchild still hangs on it.
    EXPECT_TRUE(vessel("B")["parents"][0]["attached"].is_null());
    EXPECT_EQ(vessel("C")["parents"][0]["attached"], "B");
    expectNear(vec(vessel("B")["vel"]), {0, 0, 3});
    // Focus went to the lowest index that takes it; the camera followed into its cockpit.
    EXPECT_EQ(sim->dump()["focus"], "B");
    EXPECT_EQ(count("B", "cockpit"), 1u);
    sim->runFrames(1);
    EXPECT_EQ(count("A", "exit"), 1u);
}

TEST_F(HostLife, FocusPassesToTheFormerParentElseTheFirstThatTakesIt) {
    load(ship("S", kShy) + ship("P", kProbe) + ship("A", kProbe, "  ATTACHED 0:0,P\n") + ship("Q", kProbe), "A");
    EXPECT_EQ(sim->dump()["focus"], "A");
    EXPECT_THROW(sim->focus("S"), host::Error);
    sim->deleteVessel("A");
    EXPECT_EQ(sim->dump()["focus"], "P");
    sim->deleteVessel("P");
    EXPECT_EQ(sim->dump()["focus"], "Q");  // S takes no focus
    sim->deleteVessel("Q");
    EXPECT_TRUE(sim->dump()["focus"].is_null());
    // No focus: keys are dropped.
    sim->key(OAPI_KEY_D);
    sim->runFrames(1);
    EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"S"});
}

TEST_F(HostLife, TakenNameGetsTheFirstFreeSuffix) {
    load(ship("Alpha", kProbe), "Alpha");
    EXPECT_EQ(sim->create("ALPHA", kPlain), "ALPHA_2");
    EXPECT_EQ(sim->create("alpha", kPlain), "alpha_3");
    EXPECT_EQ(sim->create("earth", kPlain), "earth_2");
    EXPECT_EQ(logCount("Vessel name ALPHA is taken; the vessel is named ALPHA_2"), 1u);
    // A module creating at run time gets the same.
    sim->key(OAPI_KEY_C);
    sim->key(OAPI_KEY_C);
    sim->runFrames(1);
    EXPECT_EQ(count("Alpha", "created Kid"), 1u);
    EXPECT_EQ(count("Alpha", "created Kid_2"), 1u);
    // Once its deletion has taken effect, a name is free again.
    sim->deleteVessel("ALPHA_2");
    EXPECT_EQ(sim->create("ALPHA", kPlain), "ALPHA_2");
}

TEST_F(HostLife, NameOfAVesselAwaitingDeletionIsStillTaken) {
    load(ship("Kid", kProbe), "Kid");
    sim->key(OAPI_KEY_D);  // Kid asks for its own deletion ...
    sim->key(OAPI_KEY_C);  // ... then, in the same frame, creates "Kid"
    sim->runFrames(1);
    EXPECT_EQ(count("Kid", "created Kid_2"), 1u);
    EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"Kid_2"});
}

TEST_F(HostLife, HandlesOfDeletedVesselsAreNeverReusedAndHarmless) {
    load(ship("A", kProbe) + ship("B", kPlain));
    const OBJHANDLE a = sim->handle("A");
    VESSEL* va = sim->vessel("B");
    sim->deleteVessel("A");
    sim->create("A", kPlain);
    EXPECT_NE(sim->handle("A"), a);
    EXPECT_EQ(oapiGetVesselInterface(a), nullptr);
    EXPECT_EQ(oapiGetSize(a), 0.0);
    EXPECT_FALSE(oapiDeleteVessel(a));
    EXPECT_FALSE(oapiDeleteVessel(nullptr));
    VECTOR3 pos{1, 1, 1};
    oapiGetGlobalPos(a, &pos);
    expectNear(pos, {0, 0, 0}, 0);
    char name[8] = "xxxxxxx";
    oapiGetObjectName(a, name, sizeof name);
    EXPECT_STREQ(name, "");
    oapiCameraAttach(a, 0);
    EXPECT_EQ(oapiGetVesselInterface(nullptr), nullptr);
    EXPECT_EQ(va, sim->vessel("B"));
    EXPECT_EQ(oapiGetVesselCount(), 2u);
}

TEST_F(HostLife, ObjectNamesCopyLikeStrncpy) {
    load(ship("Alpha", kPlain));
    const OBJHANDLE h = oapiGetObjectByName("ALPHA");
    ASSERT_NE(h, nullptr);
    struct Case {
        int n;
        const char* want;  // the bytes written, then the untouched sentinel
    };
    const Case cases[] = {{3, "Alp#"}, {5, "Alpha#"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        oapiGetObjectName(h, buf, c.n);
        EXPECT_EQ(std::string(buf, std::strlen(c.want)), c.want);
    }
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    oapiGetObjectName(h, buf, 8);
    EXPECT_EQ(std::string(buf, 9), std::string("Alpha\0\0\0#", 9));
    oapiGetObjectName(oapiGetObjectByName("moon"), buf, 16);
    EXPECT_STREQ(buf, "Moon");
}

TEST_F(HostLife, BodiesAreObjectsButNotVessels) {
    load(ship("A", kPlain));
    const OBJHANDLE earth = oapiGetObjectByName("EARTH");
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(oapiGetVesselInterface(earth), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), 1u);
    EXPECT_EQ(oapiGetVesselByIndex(0), sim->handle("A"));
    EXPECT_EQ(oapiGetVesselByIndex(1), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(-1), nullptr);
    EXPECT_EQ(oapiGetObjectByName("nobody"), nullptr);
    EXPECT_GT(oapiGetSize(earth), 6e6);
    EXPECT_NEAR(oapiGetPlanetObliquity(earth), 23.4392911 * RAD, 1e-12);
}

TEST_F(HostLife, VesselCreatedInAFrameStepsFromTheNextButMovesAtOnce) {
    load(ship("A", kProbe), "A");
    sim->velocity("A", {1, 0, 0});
    sim->key(OAPI_KEY_C);
    sim->runFrames(1);
    // Created during the keys, before the motion: it moved with the frame.
    EXPECT_EQ(life("Kid"), std::vector<std::string>{"postcreation 0"});
    expectNear(vec(vessel("Kid")["pos"]), vec(vessel("A")["pos"]));
    sim->runFrames(1);
    EXPECT_EQ(life("Kid"), (std::vector<std::string>{"postcreation 0", "prestep", "poststep"}));
    // Creation never moves the focus.
    EXPECT_EQ(sim->dump()["focus"], "A");
}

TEST_F(HostLife, DeletionAskedForOnEnteringTheFirstCockpitTakesEffectWhenTheLoadReturns) {
    load(ship("A", kProbe, "  PRB -1\n") + ship("B", kProbe), "A");
    // Before any frame, dump or other call: the load itself settled it.
    EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(count("A", "exit"), 1u);
    EXPECT_EQ(oapiGetFocusObject(), sim->handle("B"));
    EXPECT_EQ(count("B", "cockpit"), 1u);  // the camera followed the focus
}

TEST_F(HostLife, FocusVesselGoneInItsPostCreationLeavesTheFocusToTheFirstThatTakesIt) {
    load(ship("S", kShy) + ship("A", kProbe, "  PRB -2\n") + ship("B", kProbe), "A");
    EXPECT_EQ(sim->vesselNames(), (std::vector<std::string>{"S", "B"}));
    EXPECT_EQ(oapiGetFocusObject(), sim->handle("B"));
    EXPECT_EQ(count("B", "cockpit"), 1u);
    // A focus vessel that never existed is still a bad scenario.
    restart();
    EXPECT_THROW(load(ship("B", kProbe), "Nobody"), host::Error);
}

TEST_F(HostLife, DeletionOutsideAFrameTakesEffectWhenTheCallReturns) {
    load(ship("A", kProbe) + ship("B", kProbe), "A");
    sim->key(OAPI_KEY_O);
    sim->runFrames(1);
    ASSERT_TRUE(sim->inputBoxOpen());
    sim->type("delete");
    EXPECT_EQ(count("A", "exit"), 1u);
    EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"B"});
    EXPECT_THROW(sim->deleteVessel("A"), host::Error);
}

}  // namespace
}  // namespace hosttest
