// Attachment points through the vessel interface: lists and parameters,
// refusals, re-hanging, where a child is placed (fixed and loose points),
// children following at any depth, and letting go.
#include <functional>

#include "host_fixture.h"
#include "rotation.h"

namespace hosttest {
namespace {

using host::column;
using host::pointFrame;
using host::operator*;

// Probe points (configuration first, then the module's own):
//   parents  0 PPA (0,-1,0) dir (0,-1,0) rot (0,0,1)
//   children 0 PCA (0,1,0) dir (0,1,0) rot (1,0,0); 1 PCL (1,0,0) loose; 2 PRC (0,0,2)
constexpr int kPPA = 0, kPCA = 0, kPCL = 1, kPRC = 2;

// A sits at a non-zero position and orientation, so local and global frames differ in every check
// below.
class HostAttachments : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        load(ship("A", kProbe) + ship("B", kProbe) + ship("C", kProbe) + ship("D", kPlain));
        sim->place("A", {10, 20, 30});
        sim->orient("A", {30, 10, -20});
    }
    // child() gives a point for children (toparent false) and parent() gives a point to a parent;
    // hang() puts c's point j on p's point i and returns AttachChild's answer.
    ATTACHMENTHANDLE child(const std::string& name, int i) { return v(name)->GetAttachmentHandle(false, i); }
    ATTACHMENTHANDLE parent(const std::string& name, int i) { return v(name)->GetAttachmentHandle(true, i); }
    bool hang(const std::string& p, int i, const std::string& c, int j) {
        return v(p)->AttachChild(v(c)->GetHandle(), child(p, i), parent(c, j));
    }
    // Asks whose child name is, through its first point to a parent; the plain vessel D has such a
    // point at index 0 as well.
    OBJHANDLE on(const std::string& name) { return v(name)->GetAttachmentStatus(parent(name, kPPA)); }
    OBJHANDLE h(const std::string& name) { return sim->handle(name); }

    struct Pose {
        VECTOR3 pos;
        MATRIX3 R;
    };
    Pose pose(const std::string& name) {
        Pose p;
        v(name)->GetGlobalPos(p.pos);
        v(name)->GetRotationMatrix(p.R);
        return p;
    }

    // Point i's origin and frame [d, r, d x r] in global coordinates.
    struct PointPose {
        VECTOR3 origin;
        MATRIX3 frame;
    };
    PointPose point(const std::string& name, bool toparent, int i) {
        VECTOR3 pos, dir, rot;
        v(name)->GetAttachmentParams(v(name)->GetAttachmentHandle(toparent, i), pos, dir, rot);
        const Pose p = pose(name);
        // Origin: the vessel's position plus its rotation applied to the local point. Frame: the
        // vessel's rotation times the point's local frame.
        return {p.pos + mul(p.R, pos), p.R * pointFrame(dir, rot)};
    }

    // A fixed hang: the points meet, face each other, and share their rotation references.
    void expectHungFixed(const std::string& p, int i, const std::string& c, int j) {
        // The child's direction must be opposite the parent's and the references equal; the third
        // column, d × r, then follows from these two.
        const PointPose pp = point(p, false, i), cp = point(c, true, j);
        expectNear(cp.origin, pp.origin);
        expectNear(column(cp.frame, 0), -column(pp.frame, 0));
        expectNear(column(cp.frame, 1), column(pp.frame, 1));
    }
};

// The children list PCA, PCL, PRC in that order, so index 3 is past the end and gives a null
// handle.
TEST_F(HostAttachments, PointsOfTheConfigurationComeBeforeTheModulesOwn) {
    const nlohmann::json a = vessel("A");
    std::vector<std::string> ids;
    for (const auto& p : a["children"]) ids.push_back(p["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"PCA", "PCL", "PRC"}));
    EXPECT_EQ(a["parents"][0]["id"], "PPA");
    EXPECT_EQ(a["children"][1]["loose"], true);
    EXPECT_EQ(a["docks"].size(), 1u);
    EXPECT_EQ(v("A")->AttachmentCount(false), 3u);
    EXPECT_EQ(v("A")->GetAttachmentHandle(false, 3), nullptr);
    EXPECT_EQ(v("A")->GetAttachmentIndex(child("A", kPRC)), 2u);
    EXPECT_STREQ(v("A")->GetAttachmentId(child("A", kPCL)), "PCL");
}

TEST_F(HostAttachments, ParametersAreKeptExactlyAsGiven) {
    const VECTOR3 pos{0.1, 0.2, 0.3}, dir{0, 0, 5}, rot{1, 0, 1};
    // A direction of (0,0,5) and a reference not perpendicular to it are stored unchanged, and
    // read back with zero tolerance.
    EXPECT_TRUE(v("A")->SetAttachmentParams(child("A", kPCA), pos, dir, rot));
    VECTOR3 p, d, r;
    EXPECT_TRUE(v("A")->GetAttachmentParams(child("A", kPCA), p, d, r));
    expectNear(p, pos, 0);
    expectNear(d, dir, 0);
    expectNear(r, rot, 0);
    // Another vessel's point is not this vessel's.
    EXPECT_FALSE(v("B")->GetAttachmentParams(child("A", kPCA), p, d, r));
}

TEST_F(HostAttachments, RefusalsChangeNothing) {
    // B hangs on A first, so the cases "an occupied point" and "an ancestor as the child" have
    // something to collide with.
    ASSERT_TRUE(hang("A", kPCA, "B", kPPA));
    struct Case {
        const char* what;
        std::string parent;
        OBJHANDLE child;
        ATTACHMENTHANDLE on_parent, on_child;
    };
    const Case cases[] = {
        {"no child", "C", nullptr, child("C", kPCA), parent("D", 0)},
        {"the parent itself", "C", h("C"), child("C", kPCA), parent("C", kPPA)},
        {"a point to a parent as the first", "C", h("D"), parent("C", kPPA), parent("D", 0)},
        {"a point of another vessel as the first", "C", h("D"), child("A", kPCL), parent("D", 0)},
        {"an occupied point", "A", h("C"), child("A", kPCA), parent("C", kPPA)},
        {"a point for children as the second", "C", h("D"), child("C", kPCA), child("D", 0)},
        {"a point of another vessel as the second", "C", h("D"), child("C", kPCA), parent("C", kPPA)},
        {"an ancestor as the child", "B", h("A"), child("B", kPCA), parent("A", kPPA)},
    };
    // The saved scenario text is compared after each refused attempt, so any partial change would
    // show.
    const std::string before = sim->saveText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(v(c.parent)->AttachChild(c.child, c.on_parent, c.on_child));
        EXPECT_EQ(sim->saveText(), before);
    }
    // A deleted vessel's handle is refused too, harmlessly.
    const OBJHANDLE gone = h("D");
    const ATTACHMENTHANDLE gone_point = parent("D", 0);
    sim->deleteVessel("D");
    EXPECT_FALSE(v("C")->AttachChild(gone, child("C", kPCA), gone_point));
    EXPECT_EQ(v("C")->GetAttachmentStatus(child("C", kPCA)), nullptr);
    // The harness's own attach reports the same ancestor refusal by throwing.
    EXPECT_THROW(sim->attach("B", kPCA, "A", kPPA), host::Error);
}

// Hanging C on B first releases A's point. Moving C to another point of B then frees B's first
// point, and C is placed at the new one.
TEST_F(HostAttachments, HangingElsewhereLetsGoFirst) {
    ASSERT_TRUE(hang("A", kPCA, "C", kPPA));
    ASSERT_TRUE(hang("B", kPRC, "C", kPPA));
    EXPECT_EQ(on("C"), h("B"));
    EXPECT_EQ(v("A")->GetAttachmentStatus(child("A", kPCA)), nullptr);
    EXPECT_EQ(v("B")->GetAttachmentStatus(child("B", kPRC)), h("C"));
    // And on another point of the same parent.
    ASSERT_TRUE(hang("B", kPCA, "C", kPPA));
    EXPECT_EQ(v("B")->GetAttachmentStatus(child("B", kPRC)), nullptr);
    EXPECT_EQ(v("B")->GetAttachmentStatus(child("B", kPCA)), h("C"));
    expectHungFixed("B", kPCA, "C", kPPA);
}

TEST_F(HostAttachments, FixedChildMeetsItsPointFacingIt) {
    // Directions and references as given, neither unit nor perpendicular.
    v("A")->SetAttachmentParams(child("A", kPCA), {0.5, 1, -0.25}, {0, 3, 1}, {2, 1, 0.5});
    v("B")->SetAttachmentParams(parent("B", kPPA), {0.1, -1, 0.2}, {0.2, -4, 0}, {0, 2, 3});
    ASSERT_TRUE(hang("A", kPCA, "B", kPPA));
    expectHungFixed("A", kPCA, "B", kPPA);
    // R_c = R_p [-d_p, r_p, -d_p x r_p] [d_c, r_c, d_c x r_c]^T, written out once.
    const MATRIX3 fp = pointFrame({0, 3, 1}, {2, 1, 0.5}), fc = pointFrame({0.2, -4, 0}, {0, 2, 3});
    // Negating d and d × r while keeping r is a half turn about the reference, which turns the
    // parent's frame to face the child.
    const MATRIX3 facing = host::fromColumns(-column(fp, 0), column(fp, 1), -column(fp, 2));
    // B's rotation is A's rotation times the facing frame times the inverse (transpose) of B's own
    // point frame.
    const MATRIX3 want = pose("A").R * facing * host::transpose(fc);
    const MATRIX3 got = pose("B").R;
    for (int i = 0; i < 3; ++i) expectNear(column(got, i), column(want, i));
}

TEST_F(HostAttachments, LooseChildKeepsItsPoseRelativeToThePoint) {
    // C is given a pose unrelated to A's point, so a loose hang has to keep it rather than snap it
    // to the point.
    sim->place("C", {12, 19, 33});
    sim->orient("C", {5, 50, 70});
    const Pose before = pose("C");
    ASSERT_TRUE(hang("A", kPCL, "C", kPPA));
    // Hung where it was.
    expectNear(pose("C").pos, before.pos);
    for (int i = 0; i < 3; ++i) expectNear(column(pose("C").R, i), column(before.R, i));
    // The parent turns and moves; the child keeps its pose relative to it.
    const Pose a0 = pose("A");
    // rel0 and rot0 are C's position and orientation in A's frame at the moment of hanging.
    const VECTOR3 rel0 = tmul(a0.R, before.pos - a0.pos);
    const MATRIX3 rot0 = host::transpose(a0.R) * before.R;
    sim->spin("A", {10, -20, 5});
    sim->velocity("A", {1, 0, 0});
    sim->runFrames(10);
    const Pose a1 = pose("A"), c1 = pose("C");
    expectNear(tmul(a1.R, c1.pos - a1.pos), rel0);
    const MATRIX3 rot1 = host::transpose(a1.R) * c1.R;
    for (int i = 0; i < 3; ++i) expectNear(column(rot1, i), column(rot0, i));
    // Moving the point moves the child with its frame.
    v("A")->SetAttachmentParams(child("A", kPCL), {1, 1, 0}, {1, 0, 0}, {0, 1, 0});
    expectNear(tmul(a1.R, pose("C").pos - a1.pos), rel0 + VECTOR3{0, 1, 0});
}

TEST_F(HostAttachments, ChildrenFollowAtAnyDepthAtOnce) {
    ASSERT_TRUE(hang("A", kPCA, "B", kPPA));
    ASSERT_TRUE(hang("B", kPRC, "C", kPPA));
    // The chain ends in D, the plain vessel, through its point 0, so the three links all use
    // different kinds of points.
    ASSERT_TRUE(hang("C", kPCA, "D", 0));
    auto all = [&] {
        expectHungFixed("A", kPCA, "B", kPPA);
        expectHungFixed("B", kPRC, "C", kPPA);
        expectHungFixed("C", kPCA, "D", 0);
    };
    all();
    sim->place("A", {-5, 7, 1});
    all();
    sim->orient("A", {90, 45, 0});
    all();
    // A point changed anywhere up the chain moves everything below it.
    v("A")->SetAttachmentParams(child("A", kPCA), {0, 2, 0}, {1, 1, 0}, {0, 0, 1});
    all();
    v("C")->SetAttachmentParams(parent("C", kPPA), {0, -3, 0}, {0, -1, 0}, {1, 0, 0});
    all();
    // And every frame while the root turns.
    sim->spin("A", {0, 30, 0});
    sim->runFrames(7);
    all();
}

TEST_F(HostAttachments, LetGoKeepsThePoseAndTheParentsMotionPlusTheReleaseVelocity) {
    // The direction (0,2,0) has length 2; the release speed of 0.5 is taken along its unit vector,
    // giving (0,0.5,0) in A's frame.
    v("A")->SetAttachmentParams(child("A", kPCA), {0, 1, 0}, {0, 2, 0}, {1, 0, 0});
    ASSERT_TRUE(hang("A", kPCA, "B", kPPA));
    sim->velocity("A", {1, 2, 3});
    sim->spin("A", {0, 0, 10});
    sim->runFrames(3);
    const Pose b = pose("B");
    VECTOR3 w_parent, w_child;
    v("A")->GetAngularVel(w_parent);
    v("B")->GetAngularVel(w_child);
    // The child's angular velocity is the parent's, turned into global coordinates by A's rotation
    // and then into B's frame.
    expectNear(w_child, tmul(b.R, mul(pose("A").R, w_parent)));
    VECTOR3 vel;
    v("B")->GetGlobalVel(vel);
    expectNear(vel, {1, 2, 3});

    EXPECT_TRUE(v("A")->DetachChild(child("A", kPCA), 0.5));
    EXPECT_EQ(on("B"), nullptr);
    expectNear(pose("B").pos, b.pos);
    v("B")->GetGlobalVel(vel);
    // After release, B moves with A's velocity plus the release velocity turned into global
    // coordinates by A's rotation.
    expectNear(vel, VECTOR3{1, 2, 3} + mul(pose("A").R, VECTOR3{0, 0.5, 0}));
    VECTOR3 w_free;
    v("B")->GetAngularVel(w_free);
    expectNear(w_free, w_child);
    // The point is already empty, so a second release is refused.
    EXPECT_FALSE(v("A")->DetachChild(child("A", kPCA), 0.5));
}

TEST_F(HostAttachments, HangingVesselIsMovedOnlyByItsParent) {
    ASSERT_TRUE(hang("A", kPCA, "B", kPPA));
    const Pose b = pose("B");
    // Through the vessel interface these calls on a hanging vessel leave its pose untouched,
    // checked exactly; the harness's direct moves throw instead.
    v("B")->SetGlobalOrientation({1, 2, 3});
    v("B")->SetAngularVel({1, 1, 1});
    EXPECT_EQ(pose("B").pos.x, b.pos.x);
    for (int i = 0; i < 3; ++i) expectNear(column(pose("B").R, i), column(b.R, i), 0);
    for (const auto& refused : std::vector<std::function<void()>>{[&] {
                                                                      sim->place("B", {0, 0, 0});
                                                                  },
                                                                  [&] {
                                                                      sim->orient("B", {0, 0, 0});
                                                                  },
                                                                  [&] {
                                                                      sim->velocity("B", {0, 0, 0});
                                                                  },
                                                                  [&] {
                                                                      sim->spin("B", {0, 0, 0});
                                                                  },
                                                                  [&] {
                                                                      sim->align("B", false, 0, "A", {0, 0, 0});
                                                                  }})
        EXPECT_THROW(refused(), host::Error);
    // Once detached, B can be placed again.
    sim->detach("B");
    EXPECT_EQ(on("B"), nullptr);
    EXPECT_NO_THROW(sim->place("B", {0, 0, 0}));
}

TEST_F(HostAttachments, AlignPutsAPointWhereAskedInAnotherFrame) {
    // C's point PRC is put at (1,2,3) in A's local frame; the check reads it back as a point for
    // children.
    sim->align("C", true, kPRC, "A", {1, 2, 3});
    VECTOR3 want;
    v("A")->Local2Global({1, 2, 3}, want);
    expectNear(point("C", false, kPRC).origin, want);
}

TEST_F(HostAttachments, ScenarioRestoresAndSavesAttachments) {
    restart();
    // "2:0,a" hangs B by its point 0 on point 2 (PRC) of the vessel named a; the name resolves to
    // A, and the saved text uses A.
    load(ship("A", kProbe) + ship("B", kProbe, "  ATTACHED 2:0,a\n") + ship("C", kPlain, "  ATTACHED 0:0,B\n"));
    EXPECT_EQ(on("B"), h("A"));
    EXPECT_EQ(v("C")->GetAttachmentStatus(parent("C", 0)), h("B"));
    const std::string saved = sim->saveText();
    EXPECT_NE(saved.find("B:HOSTPROBE/probe\n"), std::string::npos);
    EXPECT_NE(saved.find("  ATTACHED 2:0,A\n"), std::string::npos);
    EXPECT_NE(saved.find("  ATTACHED 0:0,B\n"), std::string::npos);
    expectHungFixed("A", kPRC, "B", kPPA);
}

// A vessel whose deletion is taking effect is refused on either side, from its
// own exit and from the cockpit of the vessel the focus passes to; nothing
// hangs on it or from it once it is gone, and the next frame reads no freed point.
TEST_F(HostAttachments, AVesselBeingRemovedIsRefusedEitherSide) {
    // For each case, the refused field is the exact log line that must appear once. After two more
    // frames, no point of any vessel in the dump may still name a partner.
    struct Case {
        const char* what;
        std::string ships;
        const char* deleted;
        const char* refused;  // the log line of the refused attempt
    };
    const Case cases[] = {
        {"its exit hangs it on another", ship("X", kProbe, "  PRB -3\n") + ship("P", kProbe), "X", "X: hang X on P 0"},
        {"its exit hangs another on it", ship("X", kProbe, "  PRB -4\n") + ship("P", kProbe), "X", "X: hang P on X 0"},
        {"the next focus hangs itself on it", ship("F", kProbe) + ship("G", kProbe, "  PRB -3\n"), "F",
         "G: hang G on F 0"},
        {"the next focus hangs it on itself", ship("F", kProbe) + ship("G", kProbe, "  PRB -4\n"), "F",
         "G: hang F on G 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        load(c.ships);
        sim->deleteVessel(c.deleted);
        EXPECT_EQ(logCount(c.refused), 1u);
        sim->runFrames(2);
        const nlohmann::json dump = sim->dump();
        for (const nlohmann::json& vessel : dump["vessels"])
            for (const char* side : {"children", "parents"})
                for (const nlohmann::json& point : vessel[side])
                    EXPECT_TRUE(point["attached"].is_null()) << vessel["name"];
    }
}

// Placement walks the tree without recursion: a chain of thousands of vessels
// is placed on a small stack.
TEST_F(HostAttachments, ALongChainIsPlacedOnASmallStack) {
    restart();
    // Each L(i) hangs by point 0 on L(i−1)'s point 0; a frame that walked this chain by recursion
    // would need stack depth in proportion to its length.
    constexpr int kChain = 4000;
    std::string ships;
    for (int i = 0; i < kChain; ++i) ships += ship("L" + std::to_string(i), kPlain);
    load(ships);
    for (int i = 1; i < kChain; ++i) sim->attach("L" + std::to_string(i - 1), 0, "L" + std::to_string(i), 0);
    sim->place("L0", {1, 2, 3});
    onSmallStack([&] { sim->runFrames(1); });
    // Each plain vessel hangs 2 m further along z (its points at z -1 and +1).
    VECTOR3 last;
    v("L" + std::to_string(kChain - 1))->GetGlobalPos(last);
    // The chain is 4000 vessels long, so the last one sits at z = 3 + 2·3999 = 8001.
    expectNear(last, {1, 2, 3.0 + 2 * (kChain - 1)}, 1e-6);
}

}  // namespace
}  // namespace hosttest
