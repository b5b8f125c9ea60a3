// The servicing carrier in the cargo bay: stowage places for the parts taken
// off or brought to the telescope, a dock ring that swings out, turns and
// captures the telescope, three covers opened by handles, two foot platforms
// on which it creates the astronauts, a holder place and a flood light. Every
// default is set at the start of clbkSetClassCaps; the constructor builds
// only the base.
#pragma once

#include "kit.h"

// Motion states of the ring and the covers (the *_status fields).
using kit::kAtOne;
using kit::kAtZero;
using kit::kClosing;
using kit::kOpening;

// Ring rotation (ring_rot_mode).
enum RingTurn : int { kRingStill = 0, kRingForward = 1, kRingBack = 2 };

constexpr int kHandleCount = 6;  // cover handles, each with its light
constexpr int kRsuPlaces = 3;
constexpr int kFootPlatforms = 2;  // 0 for EVA1, 1 for EVA2

class quelt_sm1 : public VESSEL3 {
public:
    quelt_sm1(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}

    // Host callbacks
    void clbkSetClassCaps(FILEHANDLE cfg) override;                                      // setup.cpp
    void clbkSaveState(FILEHANDLE scn) override;                                         // scenario.cpp
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;                         // scenario.cpp
    void clbkPostCreation() override;                                                    // driver.cpp
    void clbkPreStep(double simt, double simdt, double mjd) override;                    // driver.cpp
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;             // keys.cpp
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;  // hud.cpp

    // ------------------------------------------------ attachment points
    // All points for children, created in this order (their host indices
    // 0 to 11): stowage places, the dock ring, the foot platforms, the holder.
    ATTACHMENTHANDLE att_asp;                    // an instrument
    ATTACHMENTHANDLE att_rsp;                    // the WFC
    ATTACHMENTHANDLE att_rsu[kRsuPlaces];        // rate sensor units
    ATTACHMENTHANDLE att_sas, att_sap, att_sat;  // SA1 wings
    ATTACHMENTHANDLE att_zor;                    // the telescope, carried by the ring
    ATTACHMENTHANDLE att_fpd[kFootPlatforms];
    ATTACHMENTHANDLE att_hld;  // a holder
    // Where the places stand, carrier frame: the capture places of the scans
    // and the foot platforms' set-up positions.
    VECTOR3 pos_asp, pos_rsp, pos_rsu[kRsuPlaces], pos_sas, pos_sap, pos_sat;
    VECTOR3 pos_fpd[kFootPlatforms], pos_hld;
    VECTOR3 pos_zor_capture;  // where "ZOR" stands with the ring deployed

    // ------------------------------------------------------ moving parts
    // A position (_proc, 0..1, the animation state) and a kit::Motion each.
    double ring_deploy_proc;  // 0 stowed, 1 swung out
    int ring_deploy_status;
    double ring_rot_proc;                                   // 0..1 of a full turn, wraps
    int ring_rot_mode;                                      // RingTurn
    double cover_asi_proc, cover_rsi_proc, cover_rsu_proc;  // 0 closed, 1 open
    int cover_asi_status, cover_rsi_status, cover_rsu_status;

    // ------------------------------------------------------- animations
    UINT anim_ring_deploy, anim_ring_rot;
    UINT anim_cover_asi, anim_cover_rsi, anim_cover_rsu;
    ANIMATIONCOMPONENT_HANDLE comp_ring_deploy;  // the ring turns on its swing

    // ----------------------------------------------- handles and lights
    VECTOR3 handle_pos[kHandleCount];  // cover handles, also where their lights stand
    BEACONLIGHTSPEC handle_light[kHandleCount];
    BEACONLIGHTSPEC bay_light_beacon;  // glow at the flood light
    LightEmitter* bay_light;           // the cargo-bay flood light
    int bay_light_on;                  // 1 on, 0 off

    // ---------------------------------------------------- capture scans
    int capture_phase;  // four-step cycle: covers twice, stowage twice
    int scan_toparent;  // which point list of other vessels is scanned
    // "SECURED" note (kit::NoteState): state 1 requests it
    int note_secured_state;
    double note_secured_time;  // s of real time shown
    NOTEHANDLE note_secured;

    // --------------------------------------------------------- workers
    void SetDefaults();       // setup.cpp
    void DefineAnimations();  // animations.cpp
    void update_zor_point();  // driver.cpp
    void set_handle_lights();
    void set_bay_light();
    void capture_scan_covers();  // capture.cpp
    void capture_scan_stowage();
    void spawn_astronaut(int n);  // crew.cpp
};

// Module-wide colours and the flood light's place, which beacons point to.
extern VECTOR3 handle_orange;
extern VECTOR3 handle_green;
extern VECTOR3 light_white;
extern VECTOR3 light_pos;
