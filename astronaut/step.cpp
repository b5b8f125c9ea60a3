// Start-up and per-step work: the lamp and holder as the scenario left them,
// the sound connection, then every step the grapple point placed on the
// hand (or the holder seat), the breathing sound, the life-support clock and
// the head camera after a turn or bend.
#include "astronaut.h"
#include "sound.h"

namespace {

constexpr int kBreathingWave = 1;
constexpr const char* kBreathingFile = "Sound\\_CustomVesselsSounds\\QUELT\\breathing.wav";
constexpr int kPlayExtent = 1;
constexpr int kPlayMode = 1;
constexpr int kVolume = 130;
constexpr int kSoundOptionsOff[] = {13, 14};  // switched off for this vessel

constexpr double kLinearRate = 0.5;    // m per second of slide on the parent
constexpr double kAngularBase = 0.05;  // ang_step per second of step length

}  // namespace

void astronaut::clbkPostCreation() {
    if (spot_on == 1) SwitchLamp(true);
    if (holder_carried == 1) SetMeshVisibilityMode(mesh_holder, kMeshShown);
    sound_id = sound::ConnectToOrbiterSoundDLL(GetHandle());
    sound::LoadWave(sound_id, kBreathingWave, kBreathingFile, kPlayExtent);
    for (int option : kSoundOptionsOff) sound::SetSoundOption(sound_id, option, 0);
}

void astronaut::clbkPreStep(double, double simdt, double) {
    if (kVariant.has_pose) lin_step = kLinearRate * simdt;
    ang_step = kAngularBase * simdt;

    if (kVariant.has_pose && step_count == 0) {
        if (length(saved_dir) > 0 && length(saved_rot) > 0) RestorePose();
        step_count = 1;
    }

    // A held part follows the arm: the point moves every step.
    SetAttachmentParams(att_hand, holder_carried != 0 ? holder_pt : hand_pt, hand_dir_pt - hand_pt,
                        hand_rot_pt - hand_dir_pt);

    if (sound_muted == 0) {
        sound::PlayWave(sound_id, kBreathingWave, kPlayMode, kVolume, 0);
    } else {
        sound::StopWave(sound_id, kBreathingWave);
    }

    life_support -= simdt;
    if (life_support < 0) oapiDeleteVessel(GetHandle(), nullptr);

    if (camera_refresh == 1) {
        UpdateHeadCamera();
        camera_refresh = 0;
    }
}

void astronaut::clbkPostStep(double, double, double) {
    // The camera and lamp are placed on the first two steps of a run.
    const int first = kVariant.first_camera_step;
    if (step_count == first || step_count == first + 1) {
        UpdateHeadCamera();
        ++step_count;
    }
}

bool astronaut::clbkLoadGenericCockpit() {
    UpdateHeadCamera();
    return true;
}

bool astronaut::clbkLoadVC(int) {
    UpdateHeadCamera();
    return true;
}
