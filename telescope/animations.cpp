// The telescope's animations: aperture door, antenna booms and dishes, the
// ten bay doors and both array wings (SA1 mast, blanket and rotation; SA2
// rotation and panel turn). Each vessel creates its own animations; the
// component descriptions they point to are shared by every telescope of the
// module, because the host keeps the pointers for the animations' life.
#include <array>
#include <memory>
#include <span>

#include "telescope.h"

namespace {

// Mesh indices given by AddMesh in the class set-up.
constexpr UINT kBody = 0;
constexpr UINT kSa1Port = 12, kSa1Stbd = 13, kSa2Port = 14, kSa2Stbd = 15;

// Mesh group lists. The mesh files are built with these group numbers.
constexpr UINT kSunshield[] = {30, 31};
constexpr UINT kBoomUpper[] = {12, 13, 14};
constexpr UINT kBoomLower[] = {17, 18, 19};
constexpr UINT kDishRollUpper[] = {16};
constexpr UINT kDishRollLower[] = {21};
constexpr UINT kDishTiltUpper[] = {15};
constexpr UINT kDishTiltLower[] = {20};
constexpr UINT kDoorFg2A[] = {9, 10, 11};
constexpr UINT kDoorFg2B[] = {6, 7, 8};
constexpr UINT kDoorFg1A[] = {0, 1, 2};
constexpr UINT kDoorFg1B[] = {3, 4, 5};
constexpr UINT kDoorStrA[] = {26, 27, 28, 29};
constexpr UINT kDoorStrB[] = {22, 23, 24, 25};
constexpr UINT kDoorNv2A[] = {32, 33, 34};
constexpr UINT kDoorNv2B[] = {35, 36, 37};
constexpr UINT kDoorPv2A[] = {41, 42, 43};
constexpr UINT kDoorPv2B[] = {38, 39, 40};
constexpr UINT kSa1PortBlanket[] = {5, 6};  // squeezed flat when rolled up
constexpr UINT kSa1PortEdgeUp[] = {3};      // blanket edges drawn in to the drum
constexpr UINT kSa1PortEdgeDown[] = {4};
constexpr UINT kSa1StbdBlanket[] = {3, 6};
constexpr UINT kSa1StbdEdgeUp[] = {5};
constexpr UINT kSa1StbdEdgeDown[] = {4};
constexpr UINT kSa1Wing[] = {0, 1, 2, 3, 4, 5, 6};
constexpr UINT kSa2Wing[] = {0, 1, 2, 3, 4};
constexpr UINT kSa2PortPanels[] = {3, 4};
constexpr UINT kSa2StbdPanels[] = {2, 4};

// The antenna chains hang boom -> dish roll -> dish tilt.
constexpr auto kUpperBoom = &quelt::comp_hga_boom_upper;
constexpr auto kLowerBoom = &quelt::comp_hga_boom_lower;
constexpr auto kUpperRoll = &quelt::comp_hga_roll_upper;
constexpr auto kLowerRoll = &quelt::comp_hga_roll_lower;
constexpr ANIMATIONCOMPONENT_HANDLE quelt::*kNoLink = nullptr;

constexpr auto R = kit::Transform::kRotate;
constexpr auto T = kit::Transform::kTranslate;
constexpr auto S = kit::Transform::kScale;
constexpr VECTOR3 kNone = {0, 0, 0};

// Every component runs over the whole state range 0..1.
// clang-format off
const kit::AnimationRow<quelt> kComponents[] = {
    {&quelt::anim_sunshield, {R, kBody, kSunshield, {0, 1.4366, 7.26}, {1, 0, 0}, -105.25}, kNoLink, kNoLink},
    {&quelt::anim_hga_deploy, {R, kBody, kBoomUpper, {0, 1.7996, 0.363}, {1, 0, 0}, -93}, kNoLink, kUpperBoom},
    {&quelt::anim_hga_deploy, {R, kBody, kBoomLower, {0, -1.7424, 0.363}, {1, 0, 0}, 93}, kNoLink, kLowerBoom},
    {&quelt::anim_hga_roll_upper, {R, kBody, kDishRollUpper, {-0.011, 1.5884, 4.279}, {0, -0.052336, 0.99863}, 360}, kUpperBoom, kUpperRoll},
    {&quelt::anim_hga_roll_lower, {R, kBody, kDishRollLower, {-0.011, -1.5356, 4.279}, {0, -0.052336, -0.99863}, 360}, kLowerBoom, kLowerRoll},
    {&quelt::anim_hga_tilt_upper, {R, kBody, kDishTiltUpper, {-0.011, 1.5884, 4.279}, {1, 0, 0}, 90}, kUpperRoll, kNoLink},
    {&quelt::anim_hga_tilt_lower, {R, kBody, kDishTiltLower, {-0.011, -1.5356, 4.279}, {1, 0, 0}, -90}, kLowerRoll, kNoLink},
    {&quelt::anim_door_fg2_a, {R, kBody, kDoorFg2A, {-0.77, 1.9206, -2.486}, {0, 0, 1}, 110}, kNoLink, kNoLink},
    {&quelt::anim_door_fg2_b, {R, kBody, kDoorFg2B, {0.759, 1.9206, -2.486}, {0, 0, 1}, -110}, kNoLink, kNoLink},
    {&quelt::anim_door_fg1_a, {R, kBody, kDoorFg1A, {1.922, 0.765, -2.486}, {0, 0, 1}, 110}, kNoLink, kNoLink},
    {&quelt::anim_door_fg1_b, {R, kBody, kDoorFg1B, {1.922, -0.773, -2.486}, {0, 0, 1}, -110}, kNoLink, kNoLink},
    {&quelt::anim_door_str_a, {R, kBody, kDoorStrA, {-1.045, -1.7974, -3.993}, {0, 0, 1}, -110}, kNoLink, kNoLink},
    {&quelt::anim_door_str_b, {R, kBody, kDoorStrB, {1.034, -1.7974, -3.993}, {0, 0, 1}, 110}, kNoLink, kNoLink},
    {&quelt::anim_door_nv2_a, {R, kBody, kDoorNv2A, {1.793, 1.0296, -3.993}, {0, 0, 1}, 110}, kNoLink, kNoLink},
    {&quelt::anim_door_nv2_b, {R, kBody, kDoorNv2B, {1.793, -1.0384, -3.993}, {0, 0, 1}, -110}, kNoLink, kNoLink},
    {&quelt::anim_door_pv2_a, {R, kBody, kDoorPv2A, {-1.804, -1.0384, -3.993}, {0, 0, 1}, 110}, kNoLink, kNoLink},
    {&quelt::anim_door_pv2_b, {R, kBody, kDoorPv2B, {-1.804, 1.0296, -3.993}, {0, 0, 1}, -110}, kNoLink, kNoLink},
    // SA1 port wing: at state 1 the blanket is rolled up.
    {&quelt::anim_sa1p_roll, {S, kSa1Port, kSa1PortBlanket, {0, 0, 0}, {1.0, 0.04, 1.0}, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1p_roll, {T, kSa1Port, kSa1PortEdgeUp, {0, 5.88, 0}, kNone, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1p_roll, {T, kSa1Port, kSa1PortEdgeDown, {0, -5.88, 0}, kNone, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1p_arm, {R, kSa1Port, kSa1Wing, {-1.63, 0, 0}, {0, 1, 0}, 90}, kNoLink, kNoLink},
    {&quelt::anim_sa1p_rot, {R, kSa1Port, kSa1Wing, {-1.63, 0, 0}, {1, 0, 0}, 360}, kNoLink, kNoLink},
    // SA1 starboard wing.
    {&quelt::anim_sa1s_roll, {S, kSa1Stbd, kSa1StbdBlanket, {0, 0, 0}, {1.0, 0.04, 1.0}, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1s_roll, {T, kSa1Stbd, kSa1StbdEdgeUp, {0, 5.88, 0}, kNone, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1s_roll, {T, kSa1Stbd, kSa1StbdEdgeDown, {0, -5.88, 0}, kNone, 0}, kNoLink, kNoLink},
    {&quelt::anim_sa1s_arm, {R, kSa1Stbd, kSa1Wing, {1.63, 0, 0}, {0, -1, 0}, 90}, kNoLink, kNoLink},
    {&quelt::anim_sa1s_rot, {R, kSa1Stbd, kSa1Wing, {-1.63, 0, 0}, {1, 0, 0}, 360}, kNoLink, kNoLink},
    // SA2 wings: rotation and the half turn of the panels.
    {&quelt::anim_sa2p_rot, {R, kSa2Port, kSa2Wing, {-1.63, 0, 0}, {1, 0, 0}, 360}, kNoLink, kNoLink},
    {&quelt::anim_sa2p_panel, {R, kSa2Port, kSa2PortPanels, {-1.63, 0, 0.037}, {1, 0, 0}, 180}, kNoLink, kNoLink},
    {&quelt::anim_sa2s_rot, {R, kSa2Stbd, kSa2Wing, {-1.63, 0, 0}, {1, 0, 0}, 360}, kNoLink, kNoLink},
    {&quelt::anim_sa2s_panel, {R, kSa2Stbd, kSa2StbdPanels, {-1.63, 0, 0.037}, {1, 0, 0}, 180}, kNoLink, kNoLink},
};
// clang-format on
}  // namespace

void quelt::DefineAnimations() {
    static const auto descriptions = kit::buildTransforms<quelt>(kComponents);
    kit::defineAnimations<quelt>(*this, kComponents, descriptions);
}
