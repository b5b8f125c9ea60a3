// The space telescope: its moving parts, exchangeable components, pointing,
// attitude autopilot and pilot display. Every default is set at the start of
// clbkSetClassCaps; the constructor builds only the base.
#pragma once

#include "kit.h"

// Motion states of the moving parts (the *_status fields).
using kit::kAtOne;
using kit::kAtZero;
using kit::kClosing;
using kit::kOpening;

// Where the port SA1 blanket stops rolling up until its roll is unlimited;
// a wing taken off there leaves as the half-rolled part vessel.
constexpr double kPortRollHalfStop = 0.5;

// Right ascension and declination both 0 would read as "nothing typed", so
// the declination is never left at exactly 0.
constexpr double kNoDeclination = 1e-7;

// The status lights, which double as the exchange's touch handles.
constexpr int kStatusLightCount = 27;

enum AutopilotMode : int { kAutopilotOff = 0, kKillRot = 1, kGoToTarget = 2, kGoToRADec = 3, kAutopilotModeCount };
enum ArrayMode : int { kArraysIdle = 0, kTrackSun = 1, kStowArrays = 2, kArrayModeCount };

// Exchange state of a component (part_removed, sas_removed, sap_removed).
enum ExchangeState : int { kFitted = 0, kReleased = 1, kBayFree = 2 };

class quelt : public VESSEL3 {
public:
    quelt(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}

    // Host callbacks
    void clbkSetClassCaps(FILEHANDLE cfg) override;                                      // setup.cpp
    void clbkSaveState(FILEHANDLE scn) override;                                         // scenario.cpp
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;                         // scenario.cpp
    void clbkPostCreation() override;                                                    // driver.cpp
    void clbkPreStep(double simt, double simdt, double mjd) override;                    // driver.cpp
    int clbkConsumeDirectKey(char* kstate) override;                                     // keys.cpp
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;             // keys.cpp
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;  // hud.cpp

    // Typed entries of the three input boxes; true when accepted (keys.cpp)
    bool SetTargetName(char* text);
    bool SetTargetRA(char* text);
    bool SetTargetDec(char* text);

    // ------------------------------------------------------ moving parts
    // Each is a position (_proc, 0..1, the animation state) and a Motion.
    double sunshield_proc;  // aperture door: 0 closed, 1 open
    int sunshield_status;
    double hga_proc;                                  // both antenna booms: 0 stowed, 1 deployed
    int hga_status;                                   // 2: antennas point; 3: driven home
    double hga_roll_upper_proc, hga_tilt_upper_proc;  // roll: full turn; tilt: quarter turn
    double hga_roll_lower_proc, hga_tilt_lower_proc;

    // Bay doors, two halves a pair: 0 closed, 1 open
    double door_fg1_a_proc, door_fg1_b_proc;
    int door_fg1_a_status, door_fg1_b_status;
    double door_fg2_a_proc, door_fg2_b_proc;
    int door_fg2_a_status, door_fg2_b_status;
    double door_str_a_proc, door_str_b_proc;
    int door_str_a_status, door_str_b_status;
    double door_pv2_a_proc, door_pv2_b_proc;
    int door_pv2_a_status, door_pv2_b_status;
    double door_nv2_a_proc, door_nv2_b_proc;
    int door_nv2_a_status, door_nv2_b_status;

    // Array wings. Mast: 1 stowed, 0 deployed. Roll: SA1 blanket or SA2
    // panel turn, 1 rolled up, 0 spread. Rotation: 0..1 of a full turn.
    double sap_arm_proc, sap_roll_proc, sap_rot_proc;  // port
    int sap_arm_status, sap_roll_status;
    double sas_arm_proc, sas_roll_proc, sas_rot_proc;  // starboard
    int sas_arm_status, sas_roll_status;

    // ------------------------------------------------------- animations
    UINT anim_sunshield, anim_hga_deploy;
    UINT anim_hga_roll_upper, anim_hga_tilt_upper, anim_hga_roll_lower, anim_hga_tilt_lower;
    UINT anim_door_fg1_a, anim_door_fg1_b, anim_door_fg2_a, anim_door_fg2_b;
    UINT anim_door_str_a, anim_door_str_b, anim_door_pv2_a, anim_door_pv2_b;
    UINT anim_door_nv2_a, anim_door_nv2_b;
    UINT anim_sa1p_arm, anim_sa1p_rot, anim_sa1p_roll, anim_sa2p_rot, anim_sa2p_panel;
    UINT anim_sa1s_arm, anim_sa1s_rot, anim_sa1s_roll, anim_sa2s_rot, anim_sa2s_panel;
    // Parents of the antenna chains: boom -> roll -> tilt
    ANIMATIONCOMPONENT_HANDLE comp_hga_boom_upper, comp_hga_boom_lower;
    ANIMATIONCOMPONENT_HANDLE comp_hga_roll_upper, comp_hga_roll_lower;

    // ----------------------------------------------------------- meshes
    UINT mesh_main, mesh_wfc;
    UINT mesh_inst[4];  // instruments 1 to 4
    UINT mesh_fgs[3];   // FGS1, FGS2, FGS3 (the third is never exchanged)
    UINT mesh_rsu[3];
    UINT mesh_sa1_port, mesh_sa1_stbd, mesh_sa2_port, mesh_sa2_stbd;

    // ------------------------------------------------ attachment points
    // Bays (points for children) and where parts are put in
    ATTACHMENTHANDLE att_wfc, att_fgs1, att_fgs2, att_hi[4], att_rsu[3], att_sas, att_sap;
    VECTOR3 pos_wfc, pos_fgs1, pos_fgs2, pos_hi[4], pos_rsu[3], pos_sas, pos_sap;
    // Points by which the telescope hangs on a parent
    ATTACHMENTHANDLE att_xs, att_scm, att_gs_port, att_gs_stbd;
    VECTOR3 pos_xs;

    // -------------------------------------------------- exchange state
    // Per bay (0 WFC, 1-4 instruments, 5 FGS1, 6 FGS2, 7-9 RSU1-3):
    // ExchangeState: fitted, released and still hanging on its bay, bay free.
    int part_removed[10];
    int sas_removed, sap_removed;  // the same scale for the wings
    int sas_is_sa2, sap_is_sa2;    // wing model fitted: 0 SA1, 1 SA2
    int sap_roll_unlimited;        // 0: port blanket rolls up only to 0.5
    char inst_name[4][6];          // names given to instruments 1-4 when taken out
    int exchange_phase;            // four-step cycle of the exchange scan
    int scan_toparent;             // which point list of other vessels is scanned

    // ------------------------------------------- pointing and autopilot
    int autopilot_mode;  // AutopilotMode
    int array_mode;      // ArrayMode
    char target_name[256];
    double target_ra, target_dec;  // radians; declination default 1e-7
    int target_ra_h, target_ra_m, target_ra_s;
    int target_dec_d, target_dec_m, target_dec_s;
    double ra_input_value, dec_input_value;  // input box scratch
    int ra_input_int, dec_input_int;

    // ------------------------------------------- camera, step, display
    int zoom_in_request, zoom_out_request;
    double last_simdt;  // s, step length of the current step
    int lights_shown;   // 1 while the status lights are driven
    BEACONLIGHTSPEC status_light[kStatusLightCount];
    VECTOR3 status_light_pos[kStatusLightCount];  // also the touch handles of the exchange
    // "RELEASED" and "SECURED" notes (kit::NoteState): state 1 requests one
    int note_released_state, note_secured_state;
    double note_released_time, note_secured_time;  // s of real time shown
    NOTEHANDLE note_released, note_secured;

    // --------------------------------------------------------- workers
    void SetDefaults();         // setup.cpp
    void DefineAnimations();    // animations.cpp
    void UpdateStatusLights();  // driver.cpp
    void ZoomIn();              // driver.cpp
    void ZoomOut();
    void PointAntennas();  // pointing.cpp
    void StowAntennas();
    void TrackSun();
    void StowArrays();
    void KillRotation();  // attitude.cpp
    void GoToTarget();
    void GoToRADec();
    void SlewStep(const VECTOR3& u);
    void exchange_scan_instruments();  // exchange.cpp
    void exchange_scan_rsu_arrays();
    void spawn_part(int component);
    void apply_exchange_meshes();
};

// Module-wide colours the status lights point to.
extern VECTOR3 light_orange;
extern VECTOR3 light_green;
