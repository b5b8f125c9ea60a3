// The astronaut's keyboard. Buffered keys switch the lamp, the sound and the
// pose mode, grapple and release, put the holder down and end the walk.
// Held keys drive the body joints and, on the first astronaut, the pose on
// the parent. Alt or Ctrl blocks every key; a buffered key with Shift does
// nothing either.
#include <span>

#include "astronaut.h"

namespace {

// A toggle changes only 0 <-> 1; another value read from a scenario stays.
void toggle(int& flag) {
    if (flag == 0) {
        flag = 1;
    } else if (flag == 1) {
        flag = 0;
    }
}

// -------------------------------------------------------- buffered keys

struct KeyCommand {
    DWORD key;
    bool pose_only;  // the first astronaut's key
    void (*act)(astronaut&);
};

const KeyCommand kBufferedKeys[] = {
    {OAPI_KEY_G, false, [](astronaut& v) { v.GrappleOrRelease(); }},
    {OAPI_KEY_V, false, [](astronaut& v) { v.EndEva(); }},
    {OAPI_KEY_B, false,
     [](astronaut& v) {
         if (v.spot_on != 0 && v.spot_on != 1) return;
         toggle(v.spot_on);
         v.SwitchLamp(v.spot_on == 1);
     }},
    {OAPI_KEY_N, false, [](astronaut& v) { v.ReleaseHolder(); }},
    {OAPI_KEY_M, false, [](astronaut& v) { toggle(v.sound_muted); }},
    {OAPI_KEY_F5, false, [](astronaut&) { oapiSetShowGrapplePoints(!oapiGetShowGrapplePoints()); }},
    {OAPI_KEY_DIVIDE, true, [](astronaut& v) { toggle(v.rot_mode); }},
};

// ------------------------------------------------------------ held keys

// A joint pair: the first key drives the joint one way; the second is
// looked at only when the first is not held.
struct JointPair {
    DWORD first, second;
    Joint joint;
    int first_sense;
};

// With Shift: the upper body
constexpr JointPair kShiftJoints[] = {
    {OAPI_KEY_DOWN, OAPI_KEY_UP, Joint::kBend, +1},
    {OAPI_KEY_RIGHT, OAPI_KEY_LEFT, Joint::kTwist, +1},
};
// Without Shift: forearm and arm
constexpr JointPair kPlainJoints[] = {
    {OAPI_KEY_RIGHT, OAPI_KEY_LEFT, Joint::kHand, -1},
    {OAPI_KEY_UP, OAPI_KEY_DOWN, Joint::kShoulder, +1},
};

// A pose key: what it does in the linear mode (a slide along one of the
// astronaut's axes) and in the rotation mode (a turn about one of the
// point's axes). Keys 4 and 9 act in one mode only.
struct PoseKey {
    DWORD key;
    bool slides;
    VECTOR3 axis;
    bool turns;
    TurnAxis turn;
    int sense;
};

constexpr PoseKey kPoseKeys[] = {
    {OAPI_KEY_NUMPAD1, true, {-1, 0, 0}, true, TurnAxis::kDirection, -1},
    {OAPI_KEY_NUMPAD2, true, {0, 1, 0}, true, TurnAxis::kDirectionCrossRotation, -1},
    {OAPI_KEY_NUMPAD3, true, {1, 0, 0}, true, TurnAxis::kDirection, +1},
    {OAPI_KEY_NUMPAD4, false, {0, 0, 0}, true, TurnAxis::kRotation, +1},
    {OAPI_KEY_NUMPAD6, true, {0, 0, 1}, true, TurnAxis::kRotation, -1},
    {OAPI_KEY_NUMPAD8, true, {0, -1, 0}, true, TurnAxis::kDirectionCrossRotation, +1},
    {OAPI_KEY_NUMPAD9, true, {0, 0, -1}, false, TurnAxis::kDirection, 0},
};

void driveJoints(astronaut& v, const char* kstate, std::span<const JointPair> pairs) {
    for (const JointPair& p : pairs) {
        if (KEYDOWN(kstate, p.first)) {
            v.DriveJoint(p.joint, p.first_sense);
        } else if (KEYDOWN(kstate, p.second)) {
            v.DriveJoint(p.joint, -p.first_sense);
        }
    }
}

}  // namespace

int astronaut::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down || KEYMOD_ALT(kstate) || KEYMOD_CONTROL(kstate) || KEYMOD_SHIFT(kstate)) return 0;
    for (const KeyCommand& k : kBufferedKeys) {
        if (k.key != key || (k.pose_only && !kVariant.has_pose)) continue;
        k.act(*this);
        return 1;
    }
    return 0;
}

int astronaut::clbkConsumeDirectKey(char* kstate) {
    if (KEYMOD_ALT(kstate) || KEYMOD_CONTROL(kstate)) return 0;
    if (KEYMOD_SHIFT(kstate)) {
        driveJoints(*this, kstate, kShiftJoints);
        return 0;
    }
    if (kVariant.has_pose) {
        for (const PoseKey& p : kPoseKeys) {
            if (!KEYDOWN(kstate, p.key)) continue;
            if (rot_mode == 0 && p.slides) MoveOnParent(p.axis);
            if (rot_mode == 1 && p.turns) TurnOnParent(p.turn, p.sense);
        }
    }
    driveJoints(*this, kstate, kPlainJoints);
    return 0;
}
