// The astronaut's scenario lines. One table of lines serves both directions,
// so a field is written and read back in the same place of the same line.
//
//   PAT pos dir rot           the pose on the parent (first astronaut only)
//   ANM hand shoulder bend twist
//   TCH lamp [rot_mode] holder muted life_support   (rot_mode: first only)
//
// A value that is not a number, or not finite, keeps the field's value.
#include <vector>

#include "astronaut.h"

namespace {

using kit::fixed4;
using kit::integer;

std::vector<kit::ScenarioLine> scenario_lines(astronaut& v) {
    std::vector<kit::ScenarioLine> lines;
    if (kVariant.has_pose)
        lines.push_back({"PAT",
                         {fixed4(v.saved_pos.x), fixed4(v.saved_pos.y), fixed4(v.saved_pos.z), fixed4(v.saved_dir.x),
                          fixed4(v.saved_dir.y), fixed4(v.saved_dir.z), fixed4(v.saved_rot.x), fixed4(v.saved_rot.y),
                          fixed4(v.saved_rot.z)}});
    lines.push_back({"ANM", {fixed4(v.hand_proc), fixed4(v.shoulder_proc), fixed4(v.bend_proc), fixed4(v.twist_proc)}});
    if (kVariant.has_pose) {
        lines.push_back({"TCH",
                         {integer(v.spot_on), integer(v.rot_mode), integer(v.holder_carried), integer(v.sound_muted),
                          fixed4(v.life_support)}});
    } else {
        lines.push_back(
            {"TCH", {integer(v.spot_on), integer(v.holder_carried), integer(v.sound_muted), fixed4(v.life_support)}});
    }
    return lines;
}

// Every animation set to the joint that drives it after loading.
constexpr kit::AnimationState<astronaut> kLoadedAnimations[] = {
    {&astronaut::anim_twist, &astronaut::twist_proc}, {&astronaut::anim_bend, &astronaut::bend_proc},
    {&astronaut::anim_cam, &astronaut::bend_proc},    {&astronaut::anim_shoulder, &astronaut::shoulder_proc},
    {&astronaut::anim_hand, &astronaut::hand_proc},   {&astronaut::anim_hand_pts, &astronaut::hand_proc},
    {&astronaut::anim_holder, &astronaut::hand_proc},
};

}  // namespace

void astronaut::clbkSaveState(FILEHANDLE scn) {
    if (kVariant.has_pose) StorePose();
    VESSEL3::clbkSaveState(scn);
    kit::saveLines(scn, scenario_lines(*this));
}

void astronaut::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    kit::loadLines(*this, scn, status, scenario_lines(*this));
    kit::setAnimations<astronaut>(*this, kLoadedAnimations);
    SwitchLamp(spot_on == 1);
}
