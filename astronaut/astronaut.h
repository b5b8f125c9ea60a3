// A spacewalking astronaut: hangs on a parent vessel and slides and turns on
// it, grapples and carries parts in its right hand, carries a holder on its
// body, ends the walk at an airlock. One class serves both deliverables
// (quelt_ev1, quelt_ev2); variant.h holds their differences. Every default
// is set at the start of clbkSetClassCaps; the constructor builds only the
// base.
#pragma once

#include <memory>

#include "kit.h"
#include "variant.h"

// Axis kinds a turn on the parent is made about (TurnOnParent).
enum class TurnAxis { kDirection, kRotation, kDirectionCrossRotation };

// The joints of the body (DriveJoint).
enum class Joint { kTwist, kBend, kShoulder, kHand };

// Mesh visibility modes
constexpr WORD kMeshShown = 3, kMeshHidden = 0;

// The seven rotation components of the body, in the order they are added.
constexpr int kBodyComponentCount = 7;

class astronaut : public VESSEL3 {
public:
    astronaut(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}

    // Host callbacks
    void clbkSetClassCaps(FILEHANDLE cfg) override;                                      // setup.cpp
    void clbkSaveState(FILEHANDLE scn) override;                                         // scenario.cpp
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;                         // scenario.cpp
    void clbkPostCreation() override;                                                    // step.cpp
    void clbkPreStep(double simt, double simdt, double mjd) override;                    // step.cpp
    void clbkPostStep(double simt, double simdt, double mjd) override;                   // step.cpp
    int clbkConsumeDirectKey(char* kstate) override;                                     // keys.cpp
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;             // keys.cpp
    bool clbkLoadGenericCockpit() override;                                              // step.cpp
    bool clbkLoadVC(int id) override;                                                    // step.cpp
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;  // hud.cpp

    // ------------------------------------------------------ lamp and sound
    int sound_id;  // from the sound add-on; -1 without it
    int spot_on;   // helmet lamp: 1 on, 0 off (another value blocks the B key)
    LightEmitter* spot;
    BEACONLIGHTSPEC spot_beacon;  // the glow at the lamp, active while the lamp is on
    int sound_muted;              // breathing: 1 off, 0 on

    // -------------------------------------------------- attachment points
    ATTACHMENTHANDLE att_parent;  // "GS": by this point a parent holds the astronaut
    ATTACHMENTHANDLE att_hand;    // "GS", loose: the grapple point in the right hand

    // -------------------------------------------------- pose on the parent
    // The parent's point that holds the astronaut, as read and written by the
    // pose keys, and the pose kept in the scenario (PAT). First astronaut only.
    VECTOR3 pose_pos, pose_dir, pose_rot;
    VECTOR3 saved_pos, saved_dir, saved_rot;
    int rot_mode;     // pose keys: 0 slide ("Linear"), 1 turn ("Rotation")
    double lin_step;  // m of slide this step: 0.5 m per second
    double ang_step;  // 0.05 x step length: base of the joint and turn rates

    // --------------------------------------------------------------- body
    // Joint states 0..1 (animation states)
    double twist_proc, bend_proc, shoulder_proc, hand_proc;
    UINT anim_twist, anim_bend, anim_cam, anim_shoulder, anim_hand, anim_hand_pts, anim_holder;
    ANIMATIONCOMPONENT_HANDLE comp_twist, comp_bend, comp_shoulder;
    std::unique_ptr<MGROUP_TRANSFORM> body_components[kBodyComponentCount];
    UINT mesh_astro, mesh_holder;  // mesh indices 0 and 1
    int holder_carried;            // 1: holder mesh shown, grapple point at holder_pt

    // Points carried by the animations. Each group is one array, because a
    // vertex-list component moves an array of vectors; the names are views.
    VECTOR3 hand_group[4];                 // moves with the forearm
    VECTOR3& hand_pt = hand_group[0];      // grapple position
    VECTOR3& hand_dir_pt = hand_group[1];  // minus hand_pt: grapple direction
    VECTOR3& hand_rot_pt = hand_group[2];  // minus hand_dir_pt: grapple rotation
    VECTOR3& holder_pt = hand_group[3];    // where the carried holder sits
    VECTOR3 head_group[3];                 // moves with the upper body
    VECTOR3& cam_pt = head_group[0];       // eye
    VECTOR3& cam_dir_pt = head_group[1];   // minus cam_pt: view and lamp direction
    VECTOR3& light_pt = head_group[2];     // lamp
    VECTOR3 light_pos;  // the lamp's present position; the glow points here after the first camera update

    // ---------------------------------------------------- life and camera
    double life_support;  // s of simulation time left; the walk ends below 0
    int step_count;       // start-up: first pre-step and two camera post-steps
    int camera_refresh;   // 1: place the head camera and lamp in the next pre-step

    // --------------------------------------------------------- workers
    void SetDefaults();                       // setup.cpp
    void DefineAnimations();                  // body.cpp
    void DriveJoint(Joint joint, int sense);  // body.cpp: sense +1 up, -1 down
    void UpdateHeadCamera();                  // body.cpp
    void SwitchLamp(bool on);                 // setup.cpp
    void GrappleOrRelease();                  // hands.cpp
    void ReleaseHolder();                     // hands.cpp
    void EndEva();                            // hands.cpp
    struct PointOnParent {
        VESSEL* parent;
        ATTACHMENTHANDLE point;
    };
    PointOnParent FindOwnPointOnParent() const;  // pose.cpp
    void MoveOnParent(const VECTOR3& axis);      // pose.cpp
    void TurnOnParent(TurnAxis kind, int sense);
    void StorePose();
    void RestorePose();
};

// Module-wide: the lamp's first position and the glow's colour, pointed to
// by every astronaut's glow.
extern VECTOR3 spot_origin;
extern VECTOR3 beacon_white;
