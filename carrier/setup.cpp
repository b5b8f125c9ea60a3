// Class set-up of the carrier: defaults, physics, attachment points, mesh,
// handle lights and the cargo-bay flood light. Nothing is read from the
// class configuration; the whole vessel is fixed here.
#include "carrier.h"
#include "places.h"

// Beacons hold pointers to these, never copies. They live as long as the
// module and are shared by every carrier.
VECTOR3 handle_orange = {1.0, 0.3, 0.0};
VECTOR3 handle_green = {0.1, 1.0, 0.1};
VECTOR3 light_white = {1, 1, 1};
VECTOR3 light_pos = {0.06, 3.4, 12.3};

namespace {

// ---------------------------------------------------- physical set-up

constexpr double kSize = 10.0;                          // m
constexpr double kEmptyMass = 5000.0;                   // kg
constexpr VECTOR3 kPMI = {13.0, 13.0, 3.0};             // m^2
constexpr VECTOR3 kCrossSections = {40.0, 40.0, 20.0};  // m^2
constexpr VECTOR3 kRotDrag = {1.0, 1.0, 1.0};
constexpr VECTOR3 kTouchdown[3] = {{0, -2, 5}, {-2, -2, -5}, {2, -2, -5}};
constexpr VECTOR3 kCameraOffset = {0, 0, 2};

// -------------------------------------------------- attachment points

// Where "ZOR" stands with the ring fully swung out.
constexpr VECTOR3 kZorCapture = {0, 2.585, -2.992};

// ------------------------------------------------------------- lights

constexpr VECTOR3 kHandlePos[kHandleCount] = {
    {-0.057, 1.454, 3.372}, {-0.636, 1.125, 0.925}, {1.403, 1.509, 1.22},
    {-0.057, 2.622, 1.364}, {0.774, 2.391, 0.925},  {2.102, 2.136, 1.22},
};
constexpr int kFirstGreenHandle = 3;  // handles 0-2 open a cover, 3-5 close one
// Compact, 0.1 m with a 0.1 fall-off, lit 0.75 s of every second.
constexpr kit::BeaconLook kHandleLook{};
// A steady star at the flood light.
constexpr kit::BeaconLook kGlowLook{BEACONSHAPE_STAR, 0.75, 0.3, 0.0, 0.0, 0.0};

struct Flood {
    VECTOR3 dir;
    double range;  // m
    double att0, att1, att2;
    double umbra, penumbra;  // rad
    COLOUR4 diffuse, specular, ambient;
};
constexpr Flood kFlood = {
    {0, -0.259, -0.966}, 300.0, 1.0, 0.0, 5e-05, 70 * RAD, 90 * RAD, {1, 1, 0.9f, 0}, {1, 1, 0.9f, 0}, {0, 0, 0, 0},
};

constexpr const char* kMesh = "sm1_cargobay";
constexpr WORD kExternalViews = 1;

}  // namespace

void quelt_sm1::SetDefaults() {
    ring_deploy_proc = ring_rot_proc = 0;
    ring_deploy_status = kAtZero;
    ring_rot_mode = kRingStill;
    cover_asi_proc = cover_rsi_proc = cover_rsu_proc = 0;
    cover_asi_status = cover_rsi_status = cover_rsu_status = kAtZero;
    bay_light_on = 0;
    bay_light = nullptr;
    scan_toparent = 0;
    capture_phase = 0;
    note_secured_state = kit::kNoNote;
    note_secured_time = 0;
    note_secured = nullptr;
}

void quelt_sm1::clbkSetClassCaps(FILEHANDLE) {
    SetDefaults();
    DefineAnimations();
    gcConnect();  // binds the client once; the mesh variant asks below

    SetSize(kSize);
    SetEmptyMass(kEmptyMass);
    SetPMI(kPMI);
    SetCrossSections(kCrossSections);
    SetRotDrag(kRotDrag);
    SetTouchdownPoints(kTouchdown[0], kTouchdown[1], kTouchdown[2]);
    SetCameraOffset(kCameraOffset);

    // Handle and kept position of each point, in the order of kPlaces; the
    // ring's point keeps none, since it moves.
    ATTACHMENTHANDLE* const handle[kPlaceCount] = {&att_asp, &att_rsp, &att_rsu[0], &att_rsu[1], &att_rsu[2], &att_sas,
                                                   &att_sap, &att_sat, &att_zor,    &att_fpd[0], &att_fpd[1], &att_hld};
    VECTOR3* const position[kPlaceCount] = {&pos_asp, &pos_rsp, &pos_rsu[0], &pos_rsu[1], &pos_rsu[2], &pos_sas,
                                            &pos_sap, &pos_sat, nullptr,     &pos_fpd[0], &pos_fpd[1], &pos_hld};
    for (int i = 0; i < kPlaceCount; ++i)
        if (position[i]) *position[i] = kPlaces[i].pos;
    pos_zor_capture = kZorCapture;
    for (int i = 0; i < kPlaceCount; ++i) {
        const Place& p = kPlaces[i];
        *handle[i] = CreateAttachment(false, p.pos, p.dir, p.rot, p.id, false);
    }

    const UINT mesh = AddMesh(kit::variantMesh(kMesh).c_str());  // mesh 0: every animation moves it
    SetMeshVisibilityMode(mesh, kExternalViews);

    for (int i = 0; i < kHandleCount; ++i) handle_pos[i] = kHandlePos[i];
    for (int i = 0; i < kHandleCount; ++i)
        kit::addBeacon(*this, handle_light[i], &handle_pos[i], i < kFirstGreenHandle ? &handle_orange : &handle_green,
                       kHandleLook);
    kit::addBeacon(*this, bay_light_beacon, &light_pos, &light_white, kGlowLook);

    bay_light = AddSpotLight(light_pos, kFlood.dir, kFlood.range, kFlood.att0, kFlood.att1, kFlood.att2, kFlood.umbra,
                             kFlood.penumbra, kFlood.diffuse, kFlood.specular, kFlood.ambient);
    if (bay_light) bay_light->Activate(false);
}
