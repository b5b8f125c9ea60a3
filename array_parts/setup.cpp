// Class set-up of an array wing: the arm animation (SA2), physics, the mesh
// in the variant the graphics client allows, touchdown points and the two
// "GS" grapple points (SA2). Nothing is read from the class configuration.
#include "array_wing.h"
#include "gc_connector.h"

namespace {

// ---------------------------------------------------- physical set-up

constexpr double kCwForward = 0.2, kCwBackward = 0.2, kCwSide = 1.0, kCwVertical = 1.0;
constexpr VECTOR3 kRotDrag = {1, 1, 0.2};
constexpr VECTOR3 kPMI = {0.3, 0.3, 0.15};      // m^2
constexpr VECTOR3 kCrossSections = {1, 1, 10};  // m^2
constexpr double kSize = 2.0;                   // m
constexpr double kEmptyMass = 90.0;             // kg
constexpr WORD kExternalViews = 1;              // mesh visibility mode
constexpr VECTOR3 kTouchdown[3] = {{-1, 0, -0.5}, {1, 1, -0.5}, {1, -1, -0.5}};

// ------------------------------------------------------- mounting arm

// Mesh 0, group 0 turns a quarter turn about z through the arm's hinge.
constexpr UINT kArmGroups[] = {0};
const kit::AnimationRow<array_wing> kArmComponents[] = {
    {&array_wing::anim_arm, {kit::Transform::kRotate, 0, kArmGroups, {0.711, 0, 0}, {0, 0, 1}, 90}},
};

ATTACHMENTHANDLE CreatePoint(const array_wing& v, const WingPoint& p) {
    return v.CreateAttachment(true, p.pos, p.dir, p.rot, p.id, false);
}

}  // namespace

void array_wing::DefineArmAnimation() {
    // One description for every wing of the module: the host keeps pointers
    // to it for as long as the animation lives.
    static const auto descriptions = kit::buildTransforms<array_wing>(kArmComponents);
    kit::defineAnimations<array_wing>(*this, kArmComponents, descriptions);
}

void array_wing::clbkSetClassCaps(FILEHANDLE) {
    att_gs_1 = att_gs_2 = att_install = nullptr;
    anim_arm = 0;
    arm_proc = 0.0;
    arm_moving = arm_attached = 0;
    if (kWing.has_arm) DefineArmAnimation();

    gcConnect();
    SetCW(kCwForward, kCwBackward, kCwSide, kCwVertical);
    SetRotDrag(kRotDrag);
    SetPMI(kPMI);
    SetCrossSections(kCrossSections);
    SetSize(kSize);
    SetEmptyMass(kEmptyMass);
    SetMeshVisibilityMode(AddMesh(oapiLoadMesh(kit::variantMesh(kWing.mesh).c_str())), kExternalViews);
    SetTouchdownPoints(kTouchdown[0], kTouchdown[1], kTouchdown[2]);

    if (!kWing.has_arm) return;
    att_gs_1 = CreatePoint(*this, kWing.grapple[0]);
    att_gs_2 = CreatePoint(*this, kWing.grapple[1]);
}
