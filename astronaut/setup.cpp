// Class set-up of the astronaut: defaults, physics, the helmet lamp and its
// glow, the two attachment points, the body and holder meshes, then the
// body animations. The order fixes the indices of meshes and points.
#include "astronaut.h"

// Sets the astronaut's class defaults and capabilities. SetDefaults resets every field.
// clbkSetClassCaps then applies the physics, adds the helmet glow and spot light, creates the
// parent and hand points, loads the body and holder meshes and finally defines the animations.
// Because the meshes and points are added in this order, the body is mesh 0 and the holder mesh 1.
// SwitchLamp keeps the glow and the spot light in step.
VECTOR3 spot_origin = {-0.189, 0.6903, 0.1575};
VECTOR3 beacon_white = {1, 1, 1};

namespace {

// Seconds of life support; step.cpp counts it down by simdt each step, so 28800 s allows eight
// simulated hours.
constexpr double kLifeSupport = 8 * 3600.0;  // s: an eight-hour walk

// ---------------------------------------------------- physical set-up

constexpr double kSize = 2.0;         // m
constexpr double kEmptyMass = 100.0;  // kg
constexpr VECTOR3 kTouchdown[3] = {{0, -1.2, 1}, {-1, -1.2, -1}, {1, -1.2, -1}};
constexpr VECTOR3 kPMI = {2, 1, 2};
constexpr VECTOR3 kCrossSections = {0.5, 0.25, 1};
constexpr VECTOR3 kRotDrag = {1, 1, 1};
constexpr VECTOR3 kEye = {0, 0.6, 0};

// --------------------------------------------------------------- lamp

constexpr kit::BeaconLook kGlow = {BEACONSHAPE_STAR, 0.3, 0.3, 0.0, 0.0, 0.0};
constexpr double kLampRange = 100.0;  // m
// Constant, linear and quadratic attenuation: at the full 100 m range the divisor is 1 + 0.00005 ×
// 100² = 1.5.
constexpr double kLampAtt[3] = {1, 0, 0.00005};
constexpr double kUmbra = 45 * RAD, kPenumbra = 60 * RAD;
constexpr COLOUR4 kLampColour = {1, 1, 0.9f, 0};
constexpr COLOUR4 kNoColour = {0, 0, 0, 0};

// -------------------------------------------------------------- meshes

constexpr const char* kHolderMesh = "QUELT/zor_astro_hldr";

}  // namespace

void astronaut::SetDefaults() {
    sound_id = -1;
    spot_on = 0;
    spot = nullptr;
    spot_beacon = {};
    sound_muted = 0;
    att_parent = att_hand = nullptr;
    pose_pos = {0, 0, 0};
    pose_dir = {0, 1, 0};
    pose_rot = {0, 0, 1};
    saved_pos = saved_dir = saved_rot = {0, 0, 0};
    rot_mode = 0;
    lin_step = ang_step = 0;
    bend_proc = shoulder_proc = 0;
    // Hand and twist start halfway through their 0..1 animation range, while bend and shoulder
    // start at 0.
    hand_proc = twist_proc = 0.5;
    anim_twist = anim_bend = anim_cam = anim_shoulder = anim_hand = anim_hand_pts = anim_holder = 0;
    comp_twist = comp_bend = comp_shoulder = nullptr;
    mesh_astro = mesh_holder = 0;
    holder_carried = 0;
    hand_pt = {0.2223, -0.2097, 0.36};
    // The hand direction is hand_dir_pt − hand_pt = (0, −0.7071, 0.7071) and the rotation is
    // hand_rot_pt − hand_dir_pt = (0, 0.7071, 0.7071): two perpendicular unit vectors.
    hand_dir_pt = {0.2223, -0.9168, 1.0671};
    hand_rot_pt = {0.2223, -0.2097, 1.7742};
    holder_pt = {0.156, -0.352, 0.552};
    cam_pt = kEye;
    cam_dir_pt = {0, 0.6, 1};
    light_pt = spot_origin;
    light_pos = spot_origin;
    life_support = kLifeSupport;
    step_count = 0;
    camera_refresh = 0;
}

void astronaut::clbkSetClassCaps(FILEHANDLE) {
    SetDefaults();

    SetSize(kSize);
    SetEmptyMass(kEmptyMass);
    SetEnableFocus(true);
    SetTouchdownPoints(kTouchdown[0], kTouchdown[1], kTouchdown[2]);
    SetPMI(kPMI);
    SetCrossSections(kCrossSections);
    SetCW(1, 1, 1, 1);
    SetRotDrag(kRotDrag);
    SetCameraOffset(kEye);

    kit::addBeacon(*this, spot_beacon, &spot_origin, &beacon_white, kGlow);
    spot = AddSpotLight(spot_origin, _V(0, 0, 1), kLampRange, kLampAtt[0], kLampAtt[1], kLampAtt[2], kUmbra, kPenumbra,
                        kLampColour, kLampColour, kNoColour);
    // The light starts off; SwitchLamp turns it on after a load or at post-creation when spot_on
    // is 1.
    spot->Activate(false);
    SetVisibilityLimit(0.0001, -1);

    att_parent = CreateAttachment(true, kVariant.parent_pos, kVariant.parent_dir, kVariant.parent_rot, "GS", false);
    // This point holds children, unlike the parent point above; its last argument allows a loose
    // attachment.
    att_hand = CreateAttachment(false, hand_pt, hand_dir_pt - hand_pt, hand_rot_pt - hand_dir_pt, "GS", true);

    mesh_astro = AddMesh(oapiLoadMesh(kVariant.body_mesh));
    SetMeshVisibilityMode(mesh_astro, kMeshShown);
    mesh_holder = AddMesh(oapiLoadMesh(kHolderMesh));
    // The holder mesh stays hidden until holder_carried is 1, at post-creation.
    SetMeshVisibilityMode(mesh_holder, kMeshHidden);

    DefineAnimations();
}

void astronaut::SwitchLamp(bool on) {
    spot_beacon.active = on;
    // spot is null until clbkSetClassCaps creates it; the beacon flag is set either way.
    if (spot) spot->Activate(on);
}
