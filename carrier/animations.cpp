// The carrier's animations: the dock ring's swing and, carried by it, the
// ring's turn; the three covers. Each vessel creates its own animations; the
// component descriptions they point to are shared by every carrier of the
// module, because the host keeps the pointers for the animations' life.
#include "carrier.h"

namespace {

constexpr UINT kBody = 0;  // the cargo-bay mesh, the only one

// Mesh group lists. The mesh files are built with these group numbers.
constexpr UINT kRingSwing[] = {12, 13};
constexpr UINT kRing[] = {11};
constexpr UINT kCoverAsi[] = {5, 6, 7, 8};
constexpr UINT kCoverRsi[] = {0, 1, 2};
constexpr UINT kCoverRsu[] = {4, 10};

constexpr auto kSwing = &quelt_sm1::comp_ring_deploy;
constexpr ANIMATIONCOMPONENT_HANDLE quelt_sm1::*kNoLink = nullptr;
constexpr auto R = kit::Transform::kRotate;

// Every component runs over the whole state range 0..1.
// clang-format off
const kit::AnimationRow<quelt_sm1> kComponents[] = {
    {&quelt_sm1::anim_ring_deploy, {R, kBody, kRingSwing, {0, 2.315, -3.77}, {-1, 0, 0}, 90}, kNoLink, kSwing},
    {&quelt_sm1::anim_ring_rot, {R, kBody, kRing, {0, 1.539, 0}, {0, 0, 1}, 360}, kSwing, kNoLink},
    {&quelt_sm1::anim_cover_asi, {R, kBody, kCoverAsi, {0, 2.038, 2.368}, {-1, 0, 0}, 180}, kNoLink, kNoLink},
    {&quelt_sm1::anim_cover_rsi, {R, kBody, kCoverRsi, {0.702, 1.053, 0}, {0, 0, -1}, 90}, kNoLink, kNoLink},
    {&quelt_sm1::anim_cover_rsu, {R, kBody, kCoverRsu, {2.066, 1.473, 0}, {0, 0, -1}, 90}, kNoLink, kNoLink},
};
// clang-format on

}  // namespace

void quelt_sm1::DefineAnimations() {
    static const auto descriptions = kit::buildTransforms<quelt_sm1>(kComponents);
    kit::defineAnimations<quelt_sm1>(*this, kComponents, descriptions);
}
