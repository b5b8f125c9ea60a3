// The host's animation engine: component motions, the pose given at the
// initial state, hierarchies across animations, vertex lists and the order in
// which several components move one group.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "animation.h"

namespace {

using host::AnimationSet;

constexpr double kTol = 1e-6;  // angles reach the host as single-precision floats

// Each axis is checked on its own with an absolute tolerance, so a failure names the axis that is
// off; callers pass 0 or 1e-15 where the result must be exact.
void expectNear(const VECTOR3& got, const VECTOR3& want, double tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Where the transform recorded for (mesh, group) takes p; fails when the group
// is not listed.
VECTOR3 moved(const AnimationSet& set, UINT mesh, UINT group, const VECTOR3& p) {
    // Takes the first entry whose mesh and group both match; groups() lists each pair once, so
    // there is no second entry to miss.
    for (const auto& g : set.groups()) {
        if (g.mesh == mesh && g.group == group) return g.transform.apply(p);
    }
    ADD_FAILURE() << "group " << mesh << "/" << group << " not listed";
    // Returning NaN makes the caller's expectNear fail as well, so a missing group can never pass
    // by coinciding with the wanted point.
    return {NAN, NAN, NAN};
}

// Left non-const because the motion descriptions are built on plain UINT arrays; the descriptions
// keep the pointer itself, as the check on turn.grp at the end confirms.
UINT kGroup0[] = {0};
UINT kGroup1[] = {1};
UINT kGroup2[] = {2};
UINT kGroups01[] = {0, 1};

// (a * b).apply(p) is a(b(p)). With p = (1,1,1), doubled * shift gives (2,1,1) and then (4,2,2);
// shift * doubled gives (2,2,2) and then (3,2,2). m[0][3] is the x entry of the translation
// column.
TEST(HostAffine, ComposesThisAfterOther) {
    host::Affine shift = host::Affine::identity();
    shift.m[0][3] = 1;  // x + 1
    host::Affine doubled = host::Affine::identity();
    for (int i = 0; i < 3; ++i) doubled.m[i][i] = 2;
    expectNear((doubled * shift).apply({1, 1, 1}), {4, 2, 2});
    expectNear((shift * doubled).apply({1, 1, 1}), {3, 2, 2});
    expectNear(host::Affine::identity().apply({1, -2, 3}), {1, -2, 3});
}

// Ids count from 0 in each set separately, and each animation keeps the state it was created with
// until set() replaces it.
TEST(HostAnimation, IdsCountAndStatesPerSet) {
    AnimationSet a, b;
    EXPECT_EQ(a.create(0), 0u);
    EXPECT_EQ(a.create(0.5), 1u);
    EXPECT_EQ(a.create(1), 2u);
    EXPECT_EQ(b.create(0.25), 0u);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(b.count(), 1u);
    EXPECT_EQ(a.state(1), 0.5);
    EXPECT_TRUE(a.set(1, 0.75));
    EXPECT_EQ(a.state(1), 0.75);
    EXPECT_EQ(b.state(0), 0.25);
}

// Worked cases: turn_z_off turns (2,0,0) about the point (1,0,0), so the offset (1,0,0) becomes
// (0,1,0) and the result is (1,1,0), the axis length of 2 not mattering. Scale factors are
// interpolated linearly, not geometrically: at 0.5, y gets 1 + 0.5·(0.04 − 1) = 0.52, so (2,2,2)
// goes to (1,1,1) + (1.5, 0.52, 1) = (2.5, 1.52, 2).
TEST(HostAnimation, MotionValues) {
    const MGROUP_ROTATE turn_x(0, kGroup0, 1, {0, 0, 0}, {1, 0, 0}, static_cast<float>(90 * RAD));
    const MGROUP_ROTATE turn_z_off(0, kGroup0, 1, {1, 0, 0}, {0, 0, 2}, static_cast<float>(90 * RAD));
    const MGROUP_TRANSLATE shift(0, kGroup0, 1, {1, 2, 3});
    const MGROUP_SCALE squash(0, kGroup0, 1, {1, 1, 1}, {2, 0.04, 1});
    struct Case {
        const char* name;
        const MGROUP_TRANSFORM* trans;
        double state;
        VECTOR3 p, want;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"turn about x, right-hand rule", &turn_x, 1, {0, 1, 0}, {0, 0, 1}},
        {"half a turn about x", &turn_x, 0.5, {0, 1, 0}, {0, h, h}},
        {"turn about an unnormalised z axis off the origin", &turn_z_off, 1, {2, 0, 0}, {1, 1, 0}},
        {"shift at a quarter", &shift, 0.25, {1, 1, 1}, {1.25, 1.5, 1.75}},
        {"shift at the end", &shift, 1, {0, 0, 0}, {1, 2, 3}},
        {"scale about the reference point", &squash, 1, {2, 2, 2}, {3, 1.04, 2}},
        {"half scale", &squash, 0.5, {2, 2, 2}, {2.5, 1.52, 2}},
        {"at the start nothing moves", &squash, 0, {2, 2, 2}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationSet set;
        // Created at state 0, so the recorded transform is just the motion at the tested state.
        const UINT anim = set.create(0);
        // addComponent takes a non-const pointer, although a later test shows that the description
        // is never written.
        ASSERT_NE(set.addComponent(anim, 0, 1, const_cast<MGROUP_TRANSFORM*>(c.trans), nullptr), nullptr);
        ASSERT_TRUE(set.set(anim, c.state));
        expectNear(moved(set, 0, 0, c.p), c.want);
    }
}

// The component's fraction is f = (state − state0)/(state1 − state0), clamped to [0,1]. For
// example, 0.2..0.6 at 0.4 gives 0.5, and the reversed 0.6..0.2 at 0.5 gives (0.5 − 0.6)/(0.2 −
// 0.6) = 0.25. An empty range jumps from 0 to 1 at state0 itself.
TEST(HostAnimation, StateRangeOfAComponent) {
    MGROUP_TRANSLATE shift(0, kGroup0, 1, {1, 0, 0});
    struct Case {
        double state0, state1, state, want_x;
    };
    const Case cases[] = {
        {0.2, 0.6, 0.1, 0},    {0.2, 0.6, 0.4, 0.5}, {0.2, 0.6, 0.9, 1},  // clamped at both ends
        {0.6, 0.2, 0.5, 0.25},                                            // a reversed range
        {0.5, 0.5, 0.4, 0},    {0.5, 0.5, 0.5, 1},   {0.5, 0.5, 0.7, 1},  // an empty range is a step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.state0 << ".." << c.state1 << " at " << c.state);
        AnimationSet set;
        set.create(-1);  // below every range: the given pose is the pose at f = 0 (f = 1 for the reversed one)
        ASSERT_NE(set.addComponent(0, c.state0, c.state1, &shift, nullptr), nullptr);
        set.set(0, c.state);
        // The transform is the motion at f minus the motion at the initial f. In the reversed case
        // the initial state −1 gives f = 4, which clamps to 1, so at 0.5 the shift is 0.25 − 1 =
        // −0.75.
        const double base = c.state0 > c.state1 ? 1 : 0;
        expectNear(moved(set, 0, 0, {0, 0, 0}), {c.want_x - base, 0, 0});
    }
}

// Created at 0.5 with a 90° turn, so the mesh as given counts as half turned, and the group turns
// by (f − 0.5)·90°: −45° at 0 and +45° at 1.
TEST(HostAnimation, GivenPoseHoldsAtTheInitialState) {
    MGROUP_ROTATE turn(0, kGroup0, 1, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
    AnimationSet set;
    const UINT anim = set.create(0.5);
    set.addComponent(anim, 0, 1, &turn, nullptr);
    expectNear(moved(set, 0, 0, {1, 0, 0}), {1, 0, 0});
    const double h = std::sqrt(0.5);
    set.set(anim, 0);  // back by half the angle
    expectNear(moved(set, 0, 0, {1, 0, 0}), {h, -h, 0}, 1e-6);
    set.set(anim, 1);  // on by half the angle
    expectNear(moved(set, 0, 0, {1, 0, 0}), {h, h, 0}, 1e-6);
    set.set(anim, 0.5);
    expectNear(moved(set, 0, 0, {1, 0, 0}), {1, 0, 0});
}

// A turn of a quarter about z at the origin (animation 0) carrying a shift of
// 1 along x (animation 1): the child moves first, then the parent carries it.
TEST(HostAnimation, ParentsCarryChildrenInOtherAnimations) {
    struct Case {
        const char* name;
        UINT* parent_groups;
        UINT parent_count;
    };
    // A parent without groups still carries its children but adds no entry of its own, hence the
    // count of parent_count + 1.
    const Case cases[] = {{"parent with a group", kGroup0, 1}, {"parent without groups", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MGROUP_ROTATE turn(0, c.parent_groups, c.parent_count, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
        MGROUP_TRANSLATE shift(0, kGroup1, 1, {1, 0, 0});
        AnimationSet set;
        const UINT parent_anim = set.create(0), child_anim = set.create(0);
        auto parent = set.addComponent(parent_anim, 0, 1, &turn, nullptr);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(set.addComponent(child_anim, 0, 1, &shift, parent), nullptr);
        EXPECT_EQ(set.groups().size(), c.parent_count + 1u);

        set.set(child_anim, 1);
        // With the parent still at 0, only the child's own shift applies.
        expectNear(moved(set, 0, 1, {0, 0, 0}), {1, 0, 0});
        set.set(parent_anim, 1);  // recomputes the child at once
        expectNear(moved(set, 0, 1, {0, 0, 0}), {0, 1, 0});
        set.set(child_anim, 0.5);
        // The child's half shift (0.5,0,0) is turned a quarter by the parent to (0,0.5,0).
        expectNear(moved(set, 0, 1, {0, 0, 0}), {0, 0.5, 0});
        set.set(parent_anim, 0);
        expectNear(moved(set, 0, 1, {0, 0, 0}), {0.5, 0, 0});
    }
}

// A chain of three links in three animations, like an antenna: boom, roll,
// tilt. Setting the boom moves the tilt's group through the roll.
TEST(HostAnimation, ChainOfThreeFollowsItsRoot) {
    // The roll turns π about y, so the tilt's (1,0,0) becomes (−1,0,0); the boom then lifts
    // everything by 10 along y. The roll's group at the origin lies on its own axis and only feels
    // the boom.
    MGROUP_TRANSLATE boom(0, kGroup0, 1, {0, 10, 0});
    MGROUP_ROTATE roll(0, kGroup1, 1, {0, 0, 0}, {0, 1, 0}, static_cast<float>(PI));
    MGROUP_TRANSLATE tilt(0, kGroup2, 1, {1, 0, 0});
    AnimationSet set;
    const UINT a_boom = set.create(0), a_roll = set.create(0), a_tilt = set.create(0);
    auto h_boom = set.addComponent(a_boom, 0, 1, &boom, nullptr);
    auto h_roll = set.addComponent(a_roll, 0, 1, &roll, h_boom);
    ASSERT_NE(set.addComponent(a_tilt, 0, 1, &tilt, h_roll), nullptr);
    set.set(a_tilt, 1);
    set.set(a_roll, 1);  // the tilt's shift turned half about y
    expectNear(moved(set, 0, 2, {0, 0, 0}), {-1, 0, 0});
    set.set(a_boom, 1);
    expectNear(moved(set, 0, 2, {0, 0, 0}), {-1, 10, 0});
    expectNear(moved(set, 0, 1, {0, 0, 0}), {0, 10, 0});
}

TEST(HostAnimation, ChildInTheSameAnimationAsItsParent) {
    MGROUP_ROTATE turn(0, nullptr, 0, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
    MGROUP_TRANSLATE shift(0, kGroup1, 1, {1, 0, 0});
    AnimationSet set;
    const UINT anim = set.create(0);
    // The argument is evaluated first, so the turn is added before the shift and its handle
    // becomes the shift's parent; one state drives both.
    set.addComponent(anim, 0, 1, &shift, set.addComponent(anim, 0, 1, &turn, nullptr));
    set.set(anim, 1);
    expectNear(moved(set, 0, 1, {0, 0, 0}), {0, 1, 0});
    set.set(anim, 0.5);
    const double h = std::sqrt(0.5);
    // At 0.5 the shift of 0.5 along x is turned by 45°, giving (0.5h, 0.5h, 0).
    expectNear(moved(set, 0, 1, {0, 0, 0}), {0.5 * h, 0.5 * h, 0});
}

// The group's transform applies the components in the order they were added. Shift then turn sends
// the origin to (1,0,0) and then to (0,1,0); turn then shift leaves the origin fixed by the turn
// and shifts it to (1,0,0).
TEST(HostAnimation, GroupMovedByTwoComponentsTakesThemInTheOrderAdded) {
    MGROUP_TRANSLATE shift(0, kGroup0, 1, {1, 0, 0});
    MGROUP_ROTATE turn(0, kGroup0, 1, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
    struct Case {
        const char* name;
        MGROUP_TRANSFORM* first;
        MGROUP_TRANSFORM* second;
        VECTOR3 want;
    };
    const Case cases[] = {{"shift, then turn", &shift, &turn, {0, 1, 0}},
                          {"turn, then shift", &turn, &shift, {1, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationSet set;
        const UINT a = set.create(0), b = set.create(0);
        set.addComponent(a, 0, 1, c.first, nullptr);
        set.addComponent(b, 0, 1, c.second, nullptr);
        set.set(b, 1);  // the order of the sets does not matter
        set.set(a, 1);
        // Two components on one group still make a single entry, with their transforms composed.
        ASSERT_EQ(set.groups().size(), 1u);
        expectNear(moved(set, 0, 0, {0, 0, 0}), c.want);
    }
}

// a lists (0,0) and (0,1); b adds (3,1) and then (3,0) in its own array order; c's (0,1) is
// already listed. Group (0,1) is moved by a and by c, giving (1,0,1).
TEST(HostAnimation, GroupsListedOnceInTheOrderFirstSeen) {
    UINT later[] = {1, 0};
    MGROUP_TRANSLATE a(0, kGroups01, 2, {1, 0, 0});
    MGROUP_TRANSLATE b(3, later, 2, {0, 1, 0});
    MGROUP_TRANSLATE c(0, kGroup1, 1, {0, 0, 1});
    AnimationSet set;
    const UINT anim = set.create(0);
    set.addComponent(anim, 0, 1, &a, nullptr);
    set.addComponent(anim, 0, 1, &b, nullptr);
    set.addComponent(anim, 0, 1, &c, nullptr);
    set.set(anim, 1);
    const auto groups = set.groups();
    const std::pair<UINT, UINT> want[] = {{0, 0}, {0, 1}, {3, 1}, {3, 0}};
    ASSERT_EQ(groups.size(), std::size(want));
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].mesh, want[i].first);
        EXPECT_EQ(groups[i].group, want[i].second);
    }
    expectNear(moved(set, 0, 1, {0, 0, 0}), {1, 0, 1});
}

// Vectors the vessel holds, moved in place from their values when added.
struct Points {
    // v[1] lies on the z axis, so turns about z leave it in place; it shows which entries a list
    // covers or skips.
    VECTOR3 v[2] = {{1, 0, 0}, {0, 0, 2}};
};

TEST(HostAnimation, VertexListRewrittenInPlaceWithoutDrift) {
    Points pts;
    // LOCALVERTEXLIST makes the description's array point at the vectors themselves, with the
    // count saying how many of them move.
    MGROUP_ROTATE turn(LOCALVERTEXLIST, MAKEGROUPARRAY(pts.v), 2, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
    AnimationSet set;
    const UINT anim = set.create(0);
    ASSERT_NE(set.addComponent(anim, 0, 1, &turn, nullptr), nullptr);
    // Vertex lists are written into the vectors directly and never appear among the recorded
    // groups.
    EXPECT_TRUE(set.groups().empty());
    set.set(anim, 1);
    expectNear(pts.v[0], {0, 1, 0});
    expectNear(pts.v[1], {0, 0, 2});
    const VECTOR3 at_one = pts.v[0];
    // Each write is computed from the values captured when the component was added, not from the
    // previous write, so 3000 updates return to bit-identical values at state 1.
    for (int i = 0; i < 1000; ++i) {
        set.set(anim, (i % 7) / 7.0);
        set.set(anim, 1);
        set.set(anim, 1);
    }
    EXPECT_EQ(pts.v[0].x, at_one.x);
    EXPECT_EQ(pts.v[0].y, at_one.y);
    EXPECT_EQ(pts.v[0].z, at_one.z);
    set.set(anim, 0);
    expectNear(pts.v[0], {1, 0, 0}, 1e-15);
}

TEST(HostAnimation, VertexListFollowsItsParentAndItsInitialState) {
    Points pts;
    MGROUP_TRANSLATE lift(0, kGroup0, 1, {0, 5, 0});
    // The count of 1 moves only v[0]; 180° over the range with an initial state of 0.5 means 90°
    // per half.
    MGROUP_ROTATE turn(LOCALVERTEXLIST, MAKEGROUPARRAY(pts.v), 1, {0, 0, 0}, {0, 0, 1}, static_cast<float>(180 * RAD));
    AnimationSet set;
    const UINT parent_anim = set.create(0), anim = set.create(0.5);
    auto parent = set.addComponent(parent_anim, 0, 1, &lift, nullptr);
    set.addComponent(anim, 0, 1, &turn, parent);
    expectNear(pts.v[0], {1, 0, 0});  // the given pose holds at 0.5
    set.set(parent_anim, 1);
    expectNear(pts.v[0], {1, 5, 0});
    set.set(anim, 1);  // a further quarter turn
    // The further quarter turn takes (1,0,0) to (0,1,0), and the parent's lift adds (0,5,0).
    expectNear(pts.v[0], {0, 6, 0});
    expectNear(pts.v[1], {0, 0, 2});  // not in the list
}

// Vectors named by two components are moved like a group: the first added first.
TEST(HostAnimation, VertexListNamedTwiceTakesBothInTheOrderAdded) {
    Points pts;
    MGROUP_TRANSLATE shift(LOCALVERTEXLIST, MAKEGROUPARRAY(pts.v), 1, {1, 0, 0});
    MGROUP_ROTATE turn(LOCALVERTEXLIST, MAKEGROUPARRAY(pts.v), 2, {0, 0, 0}, {0, 0, 1}, static_cast<float>(90 * RAD));
    AnimationSet set;
    const UINT a = set.create(0), b = set.create(0);
    set.addComponent(a, 0, 1, &shift, nullptr);
    set.addComponent(b, 0, 1, &turn, nullptr);
    // Only the turn is active: v[0] goes to (0,1,0). Once the shift is also set, (1,0,0) becomes
    // (2,0,0) first and is then turned to (0,2,0).
    set.set(b, 1);
    expectNear(pts.v[0], {0, 1, 0});
    set.set(a, 1);
    expectNear(pts.v[0], {0, 2, 0});
    // v[1] is in the turn's list but not the shift's, and the turn about z leaves it where it was.
    expectNear(pts.v[1], {0, 0, 2});
}

// Two sets use the same description at different states; the fields are compared with zero
// tolerance afterwards, and each set keeps its own state.
TEST(HostAnimation, DescriptionsAreSharedAndNeverWritten) {
    MGROUP_ROTATE turn(0, kGroup0, 1, {1, 2, 3}, {0, 0, 5}, 1.5f);
    AnimationSet a, b;
    a.create(0);
    b.create(0.5);
    a.addComponent(0, 0, 1, &turn, nullptr);
    b.addComponent(0, 0, 1, &turn, nullptr);
    a.set(0, 1);
    b.set(0, 0);
    expectNear(turn.ref, {1, 2, 3}, 0);
    expectNear(turn.axis, {0, 0, 5}, 0);
    EXPECT_EQ(turn.angle, 1.5f);
    EXPECT_EQ(turn.grp, kGroup0);
    EXPECT_EQ(kGroup0[0], 0u);
    EXPECT_EQ(a.state(0), 1);
    EXPECT_EQ(b.state(0), 0);
}

// Only animation 0 exists in set, so id 1 is unknown; the parent handle comes from other;
// static_cast<UINT>(-1) is the largest UINT. state() gives 0 for an unknown id.
TEST(HostAnimation, RefusesUnknownIdsAndMissingDescriptions) {
    MGROUP_TRANSLATE shift(0, kGroup0, 1, {1, 0, 0});
    AnimationSet set, other;
    set.create(0);
    other.create(0);
    auto foreign = other.addComponent(0, 0, 1, &shift, nullptr);
    EXPECT_EQ(set.addComponent(1, 0, 1, &shift, nullptr), nullptr);
    EXPECT_EQ(set.addComponent(0, 0, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(set.addComponent(0, 0, 1, &shift, foreign), nullptr);
    EXPECT_FALSE(set.set(1, 1));
    EXPECT_FALSE(set.set(static_cast<UINT>(-1), 1));
    EXPECT_EQ(set.state(7), 0);
    EXPECT_TRUE(set.groups().empty());
}

// A zero axis, a scale with a zero factor, and a description with no motion at all. The entries
// must stay finite at every state, including NaN.
TEST(HostAnimation, DegenerateMotionsStayFinite) {
    MGROUP_ROTATE no_axis(0, kGroup0, 1, {1, 1, 1}, {0, 0, 0}, 1.0f);
    MGROUP_SCALE collapsed(0, kGroup1, 1, {0, 0, 0}, {0, 1, 1});
    MGROUP_TRANSFORM nothing(0, kGroup2, 1);
    AnimationSet set;
    const UINT anim = set.create(1);  // collapsed at the initial state
    set.addComponent(anim, 0, 1, &no_axis, nullptr);
    set.addComponent(anim, 0, 1, &collapsed, nullptr);
    set.addComponent(anim, 0, 1, &nothing, nullptr);
    for (double s : {0.0, 0.5, 1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(testing::Message() << "state " << s);
        set.set(anim, s);
        for (const auto& g : set.groups()) {
            for (const auto& row : g.transform.m) {
                for (double x : row) EXPECT_TRUE(std::isfinite(x));
            }
        }
        // The zero axis and the empty description leave points unchanged; the collapsed group is
        // checked only for finiteness.
        expectNear(moved(set, 0, 0, {2, 3, 4}), {2, 3, 4});
        expectNear(moved(set, 0, 2, {2, 3, 4}), {2, 3, 4});
    }
}

}  // namespace
