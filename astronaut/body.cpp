// The body: four joints (upper-body turn and bend, arm lift, forearm roll)
// as seven rotation components in one hierarchy, the points that ride on
// them (the hand group on the forearm, the head group on the upper body),
// the joint drives of the held arrow keys and the head camera that follows
// the upper body.
#include "astronaut.h"

namespace {

// Mesh groups (mesh 0: the body, mesh 1: the holder)
constexpr UINT kBody = 0, kHolder = 1;
constexpr UINT kUpperBody[] = {3, 4};
constexpr UINT kArm[] = {1, 5};
constexpr UINT kForearm[] = {2};
constexpr UINT kHolderGroup[] = {0};

// The animations, their initial states, in the order they are created.
struct AnimationStart {
    UINT astronaut::*anim;
    double state;
};
constexpr AnimationStart kAnimations[] = {
    {&astronaut::anim_twist, 0.5},    {&astronaut::anim_bend, 0.0}, {&astronaut::anim_cam, 0.0},
    {&astronaut::anim_shoulder, 0.0}, {&astronaut::anim_hand, 0.5}, {&astronaut::anim_hand_pts, 0.5},
    {&astronaut::anim_holder, 0.5},
};

// Axes of the joints
constexpr VECTOR3 kTwistRef = {0, -0.111, -0.02}, kTwistAxis = {0, 0.9848, 0.1736};
constexpr VECTOR3 kBendRef = {0, -0.22176, -0.16632}, kBendAxis = {1, 0, 0};
constexpr VECTOR3 kShoulderRef = {0.24156, 0.32076, 0.04752}, kShoulderAxis = {-1, 0, 0};
constexpr VECTOR3 kWristRef = {0.3114, -0.0747, 0.2268}, kWristAxis = {-0.025, -0.64944, 0.76};

// Which vertex list of the vessel a component moves instead of mesh groups.
enum class Points { kNone, kHand, kHead };

struct BodyComponent {
    UINT astronaut::*anim;
    kit::ComponentSpec spec;
    Points points;
    ANIMATIONCOMPONENT_HANDLE astronaut::*parent;
    ANIMATIONCOMPONENT_HANDLE astronaut::*keep;
};

constexpr auto R = kit::Transform::kRotate;
constexpr ANIMATIONCOMPONENT_HANDLE astronaut::*kNoLink = nullptr;

// The turn carries everything; the bend carries the arm and the head points;
// the arm carries the forearm, the hand points and the holder.
// clang-format off
const BodyComponent kComponents[kBodyComponentCount] = {
    {&astronaut::anim_twist, {R, kBody, {}, kTwistRef, kTwistAxis, 60}, Points::kNone, kNoLink, &astronaut::comp_twist},
    {&astronaut::anim_bend, {R, kBody, kUpperBody, kBendRef, kBendAxis, 30}, Points::kNone, &astronaut::comp_twist, &astronaut::comp_bend},
    {&astronaut::anim_shoulder, {R, kBody, kArm, kShoulderRef, kShoulderAxis, 90}, Points::kNone, &astronaut::comp_bend, &astronaut::comp_shoulder},
    {&astronaut::anim_hand, {R, kBody, kForearm, kWristRef, kWristAxis, 180}, Points::kNone, &astronaut::comp_shoulder, kNoLink},
    {&astronaut::anim_hand_pts, {R, LOCALVERTEXLIST, {}, kWristRef, kWristAxis, 180}, Points::kHand, &astronaut::comp_shoulder, kNoLink},
    {&astronaut::anim_cam, {R, LOCALVERTEXLIST, {}, kBendRef, kBendAxis, 30}, Points::kHead, &astronaut::comp_twist, kNoLink},
    {&astronaut::anim_holder, {R, kHolder, kHolderGroup, kWristRef, kWristAxis, 180}, Points::kNone, &astronaut::comp_shoulder, kNoLink},
};
// clang-format on

// The joints as the held keys drive them: the state, the animations it
// sets, and whether the head camera must follow.
struct JointDrive {
    double astronaut::*state;
    UINT astronaut::*anims[3];
    bool moves_head;
};
constexpr JointDrive kJoints[] = {
    {&astronaut::twist_proc, {&astronaut::anim_twist}, true},
    {&astronaut::bend_proc, {&astronaut::anim_bend, &astronaut::anim_cam}, true},
    {&astronaut::shoulder_proc, {&astronaut::anim_shoulder}, false},
    {&astronaut::hand_proc, {&astronaut::anim_hand, &astronaut::anim_hand_pts, &astronaut::anim_holder}, false},
};

constexpr double kJointRate = 3.0;  // x ang_step: 0.15 per second, 6.67 s end to end

}  // namespace

void astronaut::DefineAnimations() {
    for (const AnimationStart& a : kAnimations) this->*a.anim = CreateAnimation(a.state);
    for (int i = 0; i < kBodyComponentCount; ++i) {
        const BodyComponent& c = kComponents[i];
        switch (c.points) {
            case Points::kNone:
                body_components[i] = kit::makeTransform(c.spec);
                break;
            case Points::kHand:
                body_components[i] = kit::makeTransform(c.spec, MAKEGROUPARRAY(hand_group), 4);
                break;
            case Points::kHead:
                body_components[i] = kit::makeTransform(c.spec, MAKEGROUPARRAY(head_group), 3);
                break;
        }
        ANIMATIONCOMPONENT_HANDLE parent = c.parent ? this->*c.parent : nullptr;
        ANIMATIONCOMPONENT_HANDLE handle = AddAnimationComponent(this->*c.anim, 0, 1, body_components[i].get(), parent);
        if (c.keep) this->*c.keep = handle;
    }
}

void astronaut::DriveJoint(Joint joint, int sense) {
    const JointDrive& j = kJoints[static_cast<int>(joint)];
    double& state = this->*j.state;
    state += sense * kJointRate * ang_step;
    if (sense > 0 && state > 1) state = 1;
    if (sense < 0 && state < 0) state = 0;
    for (UINT astronaut::*anim : j.anims)
        if (anim) SetAnimation(this->*anim, state);
    if (j.moves_head) camera_refresh = 1;
}

void astronaut::UpdateHeadCamera() {
    light_pos = light_pt;
    spot_beacon.pos = &light_pos;
    const VECTOR3 d = cam_dir_pt - cam_pt;
    if (spot) {
        spot->SetPosition(light_pos);
        spot->SetDirection(d);
    }
    SetCameraDefaultDirection(d, 0);
    oapiCameraSetCockpitDir(0, 0, false);
    SetCameraOffset(cam_pt);
    // Re-attaching makes the new offset and direction take effect at once.
    if (oapiGetFocusObject() == GetHandle() && oapiCameraMode() == 0) oapiCameraAttach(GetHandle(), 2);
}
