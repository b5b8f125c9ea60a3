// Class set-up of the telescope: defaults, physics, attachment points,
// meshes and status lights. Nothing is read from the class configuration;
// the whole vessel is fixed here.
#include <cstdio>
#include <string>

#include "telescope.h"

// The status lights hold pointers to these, never copies, so switching a
// light's colour is switching its pointer. They live as long as the module.
VECTOR3 light_orange = {1.0, 0.3, 0.0};
VECTOR3 light_green = {0.1, 1.0, 0.1};

namespace {

// ------------------------------------------------------------ defaults

constexpr double kStowed = 1.0;  // array masts and blankets start stowed
constexpr const char* kDefaultTarget = "Moon";
constexpr const char* kDefaultInstrumentNames[4] = {"GHRS", "FOS", "FOC", "HSP"};

// ---------------------------------------------------- physical set-up

constexpr double kSize = 10.0;                          // m
constexpr double kEmptyMass = 11300.0;                  // kg
constexpr VECTOR3 kPMI = {13.0, 13.0, 3.0};             // m^2
constexpr VECTOR3 kCrossSections = {40.0, 80.0, 20.0};  // m^2
constexpr double kCW = 0.1;                             // every direction
constexpr VECTOR3 kRotDrag = {1.0, 1.0, 1.0};
constexpr VECTOR3 kTouchdown[3] = {{0, -2, 5}, {-2, -2, -5}, {2, -2, -5}};
constexpr VECTOR3 kCameraOffset = {0, 0, 2};  // the boresight view, 2 m ahead of the origin

// -------------------------------------------------- attachment points

enum Kind : bool { kChild = false, kParent = true };

struct AttachmentPoint {
    Kind kind;
    const char* id;
    VECTOR3 pos, dir, rot;
};

// Creation order fixes the host's point indices: the bays are child points
// 0 (WFC) to 11 (SAP); XS, SCM and the two grapple points are parent points
// 0 to 3. Other modules rely on these identifiers.
constexpr int kPointCount = 16;
constexpr AttachmentPoint kPoints[kPointCount] = {
    {kChild, "WFC", {0, -0.0924, -2.453}, {0, 0, 1}, {0, 1, 0}},
    {kChild, "FGS", {-0.625, 1.382, -2.418}, {0, 1, 0}, {0, 0, 1}},  // FGS2
    {kParent, "XS", {0, 2.55, -1.963}, {0, 1, 0}, {0, 0, 1}},
    {kChild, "HI1", {-0.5, 0.472, -5.2}, {1, 0, 0}, {0, 1, 0}},
    {kChild, "HI2", {-0.5, -0.472, -5.2}, {1, 0, 0}, {0, -1, 0}},
    {kChild, "HI3", {0.5, -0.472, -5.2}, {-1, 0, 0}, {0, -1, 0}},
    {kChild, "HI4", {0.5, 0.472, -5.2}, {-1, 0, 0}, {0, 1, 0}},
    {kChild, "FGS", {1.382, 0.625, -2.418}, {1, 0, 0}, {0, 0, 1}},  // FGS1
    {kChild, "RSU", {0.689, -1.404, -3.022}, {-0.7071, 0, 0.7071}, {0.7071, 0, 0.7071}},
    {kChild, "RSU", {0, -1.316, -3.319}, {0, 1, 0}, {-1, 0, 0}},
    {kChild, "RSU", {-0.689, -1.404, -3.022}, {0.7071, 0, 0.7071}, {0.7071, 0, -0.7071}},
    {kChild, "SAS", {1.775, 0, -0.24}, {1, 0, 0}, {0, 1, 0}},
    {kChild, "SAP", {-1.773, 0, -0.24}, {-1, 0, 0}, {0, -1, 0}},
    {kParent, "SCM", {0, 0, -5.683}, {0, 0, -1}, {1, 0, 0}},  // the carrier captures here
    {kParent, "GS", {-1.034, -1.4124, 0.99}, {0, -1, 0}, {0, 0, -1}},
    {kParent, "GS", {1.034, -1.4124, 0.99}, {0, -1, 0}, {0, 0, -1}},
};

// ------------------------------------------------------------- meshes

// Meshes that come in two variants live under "QUELT/DX9/" or "QUELT/DX7/"
// by whether a graphics client is present; the others have one file.
struct MeshFile {
    const char* name;
    bool variant;
};

constexpr int kMeshCount = 16;
constexpr MeshFile kMeshes[kMeshCount] = {
    {"quelt", true},        {"zor_wfc", false},     {"zor_inst1", false},   {"zor_inst2", false},
    {"zor_inst3", false},   {"zor_inst4", false},   {"zor_fgs1", false},    {"zor_fgs2", false},
    {"zor_fgs3", false},    {"zor_rsu1", false},    {"zor_rsu2", false},    {"zor_rsu3", false},
    {"zor_sa1_port", true}, {"zor_sa1_stbd", true}, {"zor_sa2_port", true}, {"zor_sa2_stbd", true},
};

// ------------------------------------------------------- status lights

constexpr VECTOR3 kLightPos[kStatusLightCount] = {
    {0.2728, -2.0603, -4.0656}, {-0.0055, 2.0702, -2.4706}, {-2.079, -0.0044, -4.0656},  {2.0702, -0.0044, -4.0656},
    {1.4872, 0, 0.2343},        {-1.4839, 0, 0.2156},       {-1.7424, -2.9612, -4.0656}, {1.4938, -2.4464, -4.0656},
    {-1.1935, 2.5839, -2.4706}, {1.1825, 2.5839, -2.4706},  {-2.6862, -1.6456, -4.0656}, {-2.6862, 1.6544, -4.0656},
    {2.6774, 1.6544, -4.0656},  {2.6774, -1.6456, -4.0656}, {0, -2.112, -2.7973},        {-1.03, 0.424, -2.869},
    {-1.03, -0.424, -2.869},    {0.95, -0.424, -2.869},     {0.95, 0.424, -2.869},       {0, 1.925, -2.784},
    {1.925, 0, -2.784},         {2.063, -0.004, -2.473},    {2.562, 1.148, -2.473},      {2.562, -1.155, -2.473},
    {0.439, -1.406, -2.921},    {0.203, -1.314, -3.294},    {-0.439, -1.406, -2.921},
};
// Compact, 0.1 m with a 0.1 fall-off, lit 0.75 s of every second.
constexpr kit::BeaconLook kLightLook{};
// The door-open lights: each door half (STR, FG2, PV2, NV2, FG1) shows green.
constexpr int kGreenLights[] = {6, 7, 8, 9, 10, 11, 12, 13, 22, 23};

}  // namespace

void quelt::SetDefaults() {
    sunshield_proc = 0, sunshield_status = kAtZero;
    hga_proc = 0, hga_status = kAtZero;
    hga_roll_upper_proc = hga_tilt_upper_proc = 0;
    hga_roll_lower_proc = hga_tilt_lower_proc = 0;

    door_fg1_a_proc = door_fg1_b_proc = 0, door_fg1_a_status = door_fg1_b_status = kAtZero;
    door_fg2_a_proc = door_fg2_b_proc = 0, door_fg2_a_status = door_fg2_b_status = kAtZero;
    door_str_a_proc = door_str_b_proc = 0, door_str_a_status = door_str_b_status = kAtZero;
    door_pv2_a_proc = door_pv2_b_proc = 0, door_pv2_a_status = door_pv2_b_status = kAtZero;
    door_nv2_a_proc = door_nv2_b_proc = 0, door_nv2_a_status = door_nv2_b_status = kAtZero;

    sap_arm_proc = sap_roll_proc = kStowed, sap_arm_status = sap_roll_status = kAtOne, sap_rot_proc = 0;
    sas_arm_proc = sas_roll_proc = kStowed, sas_arm_status = sas_roll_status = kAtOne, sas_rot_proc = 0;

    for (int& removed : part_removed) removed = kFitted;
    sas_removed = sap_removed = kFitted;
    sas_is_sa2 = sap_is_sa2 = 0;
    sap_roll_unlimited = 0;
    for (int i = 0; i < 4; ++i) std::snprintf(inst_name[i], sizeof inst_name[i], "%s", kDefaultInstrumentNames[i]);
    exchange_phase = 0;
    scan_toparent = 0;

    autopilot_mode = kAutopilotOff;
    array_mode = kArraysIdle;
    std::snprintf(target_name, sizeof target_name, "%s", kDefaultTarget);
    target_ra = 0, target_dec = kNoDeclination;
    target_ra_h = target_ra_m = target_ra_s = 0;
    target_dec_d = target_dec_m = target_dec_s = 0;
    ra_input_value = dec_input_value = 0;
    ra_input_int = dec_input_int = 0;

    zoom_in_request = zoom_out_request = 0;
    last_simdt = 0;
    lights_shown = 0;
    note_released_state = note_secured_state = kit::kNoNote;
    note_released_time = note_secured_time = 0;
    note_released = note_secured = nullptr;
}

void quelt::clbkSetClassCaps(FILEHANDLE) {
    SetDefaults();
    DefineAnimations();
    gcConnect();  // binds the client once; the mesh variant asks below

    SetSize(kSize);
    SetEmptyMass(kEmptyMass);
    SetPMI(kPMI);
    SetCrossSections(kCrossSections);
    SetCW(kCW, kCW, kCW, kCW);
    SetRotDrag(kRotDrag);
    SetTouchdownPoints(kTouchdown[0], kTouchdown[1], kTouchdown[2]);
    SetCameraOffset(kCameraOffset);
    SetCameraRotationRange(0, 0, 0, 0);

    // Handle and kept position of each point, in the order of kPoints; the
    // parent points other than XS keep no position.
    ATTACHMENTHANDLE* const handle[kPointCount] = {
        &att_wfc,    &att_fgs2,   &att_xs,     &att_hi[0], &att_hi[1], &att_hi[2], &att_hi[3],   &att_fgs1,
        &att_rsu[0], &att_rsu[1], &att_rsu[2], &att_sas,   &att_sap,   &att_scm,   &att_gs_port, &att_gs_stbd};
    VECTOR3* const position[kPointCount] = {&pos_wfc,   &pos_fgs2, &pos_xs,     &pos_hi[0],  &pos_hi[1],  &pos_hi[2],
                                            &pos_hi[3], &pos_fgs1, &pos_rsu[0], &pos_rsu[1], &pos_rsu[2], &pos_sas,
                                            &pos_sap,   nullptr,   nullptr,     nullptr};
    for (int i = 0; i < kPointCount; ++i) {
        const AttachmentPoint& p = kPoints[i];
        if (position[i]) *position[i] = p.pos;
        *handle[i] = CreateAttachment(p.kind, p.pos, p.dir, p.rot, p.id, false);
    }

    UINT* const mesh[kMeshCount] = {&mesh_main,     &mesh_wfc,      &mesh_inst[0],  &mesh_inst[1],
                                    &mesh_inst[2],  &mesh_inst[3],  &mesh_fgs[0],   &mesh_fgs[1],
                                    &mesh_fgs[2],   &mesh_rsu[0],   &mesh_rsu[1],   &mesh_rsu[2],
                                    &mesh_sa1_port, &mesh_sa1_stbd, &mesh_sa2_port, &mesh_sa2_stbd};
    for (int i = 0; i < kMeshCount; ++i) {
        const std::string name =
            kMeshes[i].variant ? kit::variantMesh(kMeshes[i].name) : std::string("QUELT/") + kMeshes[i].name;
        *mesh[i] = AddMesh(name.c_str());
    }

    for (int i = 0; i < kStatusLightCount; ++i) {
        status_light_pos[i] = kLightPos[i];
        kit::addBeacon(*this, status_light[i], &status_light_pos[i], &light_orange, kLightLook);
    }
    for (int i : kGreenLights) status_light[i].col = &light_green;
}
