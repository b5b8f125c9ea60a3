// The carrier's scenario lines. One table of lines serves both directions,
// so a field is written and read back in the same place of the same line.
//
//   LUM  light_on            the flood light
//   ASI  status pos          instrument cover
//   RSI  status pos          WFC cover
//   RSU  status pos          rate sensor cover
//   IRN  rot_mode pos        ring turn
//   ORN  status pos          ring swing
#include <vector>

#include "carrier.h"

namespace {

using kit::fixed4;
using kit::integer;

// The fields of a carrier line by line, in the order they are written.
// Lines are matched on reading in the same order.
std::vector<kit::ScenarioLine> scenario_lines(quelt_sm1& v) {
    return {
        {"LUM", {integer(v.bay_light_on)}},
        {"ASI", {integer(v.cover_asi_status), fixed4(v.cover_asi_proc)}},
        {"RSI", {integer(v.cover_rsi_status), fixed4(v.cover_rsi_proc)}},
        {"RSU", {integer(v.cover_rsu_status), fixed4(v.cover_rsu_proc)}},
        {"IRN", {integer(v.ring_rot_mode), fixed4(v.ring_rot_proc)}},
        {"ORN", {integer(v.ring_deploy_status), fixed4(v.ring_deploy_proc)}},
    };
}

// The animations set after loading, in this order.
constexpr kit::AnimationState<quelt_sm1> kLoadedAnimations[] = {
    {&quelt_sm1::anim_cover_asi, &quelt_sm1::cover_asi_proc},
    {&quelt_sm1::anim_cover_rsi, &quelt_sm1::cover_rsi_proc},
    {&quelt_sm1::anim_cover_rsu, &quelt_sm1::cover_rsu_proc},
    {&quelt_sm1::anim_ring_rot, &quelt_sm1::ring_rot_proc},
    {&quelt_sm1::anim_ring_deploy, &quelt_sm1::ring_deploy_proc},
};

}  // namespace

void quelt_sm1::clbkSaveState(FILEHANDLE scn) {
    VESSEL3::clbkSaveState(scn);
    kit::saveLines(scn, scenario_lines(*this));
}

void quelt_sm1::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    kit::loadLines(*this, scn, status, scenario_lines(*this));
    kit::setAnimations<quelt_sm1>(*this, kLoadedAnimations);
    set_bay_light();
}
