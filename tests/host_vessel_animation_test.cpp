// Animations through the vessel interface and the dump: parents carrying
// children (also a parent without groups), vertex lists rewritten in place,
// and the pose given at the initial state.
#include <cmath>

#include "host_fixture.h"

namespace hosttest {
namespace {

// Angles of descriptions are single precision.
constexpr double kAngleTolerance = 1e-6;

// Descriptions and vertex lists belong to the "module": alive as long as the process.
UINT kLidGroups[] = {1};
UINT kArmGroups[] = {2};
MGROUP_ROTATE lid(0, kLidGroups, 1, _V(0, 0, 0), _V(0, 0, 1), static_cast<float>(PI / 2));
MGROUP_TRANSLATE arm(0, kArmGroups, 1, _V(1, 0, 0));
MGROUP_ROTATE hinge(0, nullptr, 0, _V(0, 0, 0), _V(0, 0, 1), static_cast<float>(PI / 2));
VECTOR3 tips[2];
MGROUP_TRANSLATE tip_shift(LOCALVERTEXLIST, MAKEGROUPARRAY(tips), 2, _V(0, 0, 1));

class HostVesselAnimation : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        load(ship("A", kProbe));
        a = v("A");
    }

    // Where the dumped transform of (mesh, group) takes point p.
    VECTOR3 moved(UINT mesh, UINT group, const VECTOR3& p) {
        const nlohmann::json groups = vessel("A")["groups"];
        for (const auto& g : groups) {
            if (g["mesh"] != mesh || g["group"] != group) continue;
            const auto& t = g["transform"];
            VECTOR3 out{};
            for (int i = 0; i < 3; ++i)
                out[i] = t[i][0].get<double>() * p.x + t[i][1].get<double>() * p.y + t[i][2].get<double>() * p.z +
                         t[i][3].get<double>();
            return out;
        }
        ADD_FAILURE() << "no group " << mesh << "/" << group;
        return {};
    }

    VESSEL* a = nullptr;
};

TEST_F(HostVesselAnimation, ParentCarriesItsChildrenInOtherAnimations) {
    const UINT swing = a->CreateAnimation(0), slide = a->CreateAnimation(0);
    EXPECT_EQ(swing, 0u);
    EXPECT_EQ(slide, 1u);
    ANIMATIONCOMPONENT_HANDLE parent = a->AddAnimationComponent(swing, 0, 1, &lid);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(a->AddAnimationComponent(slide, 0, 1, &arm, parent), nullptr);
    a->SetAnimation(slide, 1);
    expectNear(moved(0, 2, {0, 0, 0}), {1, 0, 0}, kAngleTolerance);
    // Turning the parent takes the child along at once.
    EXPECT_TRUE(a->SetAnimation(swing, 1));
    expectNear(moved(0, 1, {1, 0, 0}), {0, 1, 0}, kAngleTolerance);
    expectNear(moved(0, 2, {0, 0, 0}), {0, 1, 0}, kAngleTolerance);
    EXPECT_EQ(a->GetAnimation(swing), 1.0);
    const nlohmann::json anims = vessel("A")["animations"];
    EXPECT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0]["state"], 1.0);
    EXPECT_FALSE(a->SetAnimation(7, 1));
}

TEST_F(HostVesselAnimation, ComponentWithoutGroupsStillCarriesItsChildren) {
    const UINT turn = a->CreateAnimation(0);
    ANIMATIONCOMPONENT_HANDLE parent = a->AddAnimationComponent(turn, 0, 1, &hinge);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(a->AddAnimationComponent(turn, 0, 1, &arm, parent), nullptr);
    a->SetAnimation(turn, 0.5);
    // Half the shift, then the parent's half turn of 45°.
    const double c = std::cos(PI / 4), s = std::sin(PI / 4);
    expectNear(moved(0, 2, {0, 0, 0}), {0.5 * c, 0.5 * s, 0}, kAngleTolerance);
}

TEST_F(HostVesselAnimation, VertexListsAreRewrittenInPlace) {
    tips[0] = {1, 2, 3};
    tips[1] = {-1, 0, 0};
    const UINT push = a->CreateAnimation(0);
    ASSERT_NE(a->AddAnimationComponent(push, 0, 1, &tip_shift), nullptr);
    a->SetAnimation(push, 0.25);
    expectNear(tips[0], {1, 2, 3.25});
    expectNear(tips[1], {-1, 0, 0.25});
    a->SetAnimation(push, 0);
    expectNear(tips[0], {1, 2, 3});
    // Not a mesh group: nothing to dump.
    EXPECT_TRUE(vessel("A")["groups"].empty());
}

TEST_F(HostVesselAnimation, GivenPoseHoldsAtTheInitialState) {
    const UINT half = a->CreateAnimation(0.5);
    ASSERT_NE(a->AddAnimationComponent(half, 0, 1, &lid), nullptr);
    EXPECT_EQ(a->GetAnimation(half), 0.5);
    expectNear(moved(0, 1, {1, 0, 0}), {1, 0, 0}, kAngleTolerance);
    // Back to 0 turns by minus half the angle.
    a->SetAnimation(half, 0);
    const double c = std::cos(-PI / 4), s = std::sin(-PI / 4);
    expectNear(moved(0, 1, {1, 0, 0}), {c, s, 0}, kAngleTolerance);
}

TEST_F(HostVesselAnimation, DeletedVesselsAnimationCallsAreHarmless) {
    const OBJHANDLE hA = a->GetHandle();
    const UINT id = a->CreateAnimation(0);
    sim->deleteVessel("A");
    EXPECT_EQ(oapiGetVesselInterface(hA), nullptr);
    EXPECT_EQ(sim->vessel("A"), nullptr);
    EXPECT_EQ(id, 0u);
}

}  // namespace
}  // namespace hosttest
