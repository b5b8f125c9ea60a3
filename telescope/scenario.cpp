// The telescope's scenario lines. One table of lines serves both directions,
// so a field is written and read back in the same place of the same line.
//
//   SNSH status pos                     aperture door
//   SP1P removed arm roll arm rot roll  port wing (states, then positions)
//   SP1S ...                            starboard wing, the same
//   SAC  roll_unlimited port_sa2 stbd_sa2
//   HGAD status pos                     antenna booms
//   HGAR roll_up tilt_up roll_low tilt_low
//   FG2, FG1, STR, PV2, NV2  a_status a_pos b_status b_pos   bay doors
//   INM  four instrument names
//   TGN  target name, its first space written as "+"
//   AUTP autopilot_mode array_mode
//   MSHS part_removed 0-6, MMSH part_removed 7-9
//   RADC ra dec (radians) ra_h ra_m ra_s dec_d dec_m dec_s
#include <vector>

#include "telescope.h"

namespace {

using kit::fixed4;
using kit::integer;
using kit::name;

// The fields of a telescope line by line, in the order they are written.
// Lines are matched on reading in the same order.
std::vector<kit::ScenarioLine> scenario_lines(quelt& v) {
    return {
        {"SNSH", {integer(v.sunshield_status), fixed4(v.sunshield_proc)}},
        {"SP1P",
         {integer(v.sap_removed), integer(v.sap_arm_status), integer(v.sap_roll_status), fixed4(v.sap_arm_proc),
          fixed4(v.sap_rot_proc), fixed4(v.sap_roll_proc)}},
        {"SP1S",
         {integer(v.sas_removed), integer(v.sas_arm_status), integer(v.sas_roll_status), fixed4(v.sas_arm_proc),
          fixed4(v.sas_rot_proc), fixed4(v.sas_roll_proc)}},
        {"SAC", {integer(v.sap_roll_unlimited), integer(v.sap_is_sa2), integer(v.sas_is_sa2)}},
        {"HGAD", {integer(v.hga_status), fixed4(v.hga_proc)}},
        {"HGAR",
         {fixed4(v.hga_roll_upper_proc), fixed4(v.hga_tilt_upper_proc), fixed4(v.hga_roll_lower_proc),
          fixed4(v.hga_tilt_lower_proc)}},
        {"FG2",
         {integer(v.door_fg2_a_status), fixed4(v.door_fg2_a_proc), integer(v.door_fg2_b_status),
          fixed4(v.door_fg2_b_proc)}},
        {"FG1",
         {integer(v.door_fg1_a_status), fixed4(v.door_fg1_a_proc), integer(v.door_fg1_b_status),
          fixed4(v.door_fg1_b_proc)}},
        {"STR",
         {integer(v.door_str_a_status), fixed4(v.door_str_a_proc), integer(v.door_str_b_status),
          fixed4(v.door_str_b_proc)}},
        {"PV2",
         {integer(v.door_pv2_a_status), fixed4(v.door_pv2_a_proc), integer(v.door_pv2_b_status),
          fixed4(v.door_pv2_b_proc)}},
        {"NV2",
         {integer(v.door_nv2_a_status), fixed4(v.door_nv2_a_proc), integer(v.door_nv2_b_status),
          fixed4(v.door_nv2_b_proc)}},
        {"INM", {name(v.inst_name[0]), name(v.inst_name[1]), name(v.inst_name[2]), name(v.inst_name[3])}},
        {"TGN", {kit::spacedName(v.target_name)}},
        {"AUTP", {integer(v.autopilot_mode), integer(v.array_mode)}},
        {"MSHS",
         {integer(v.part_removed[0]), integer(v.part_removed[1]), integer(v.part_removed[2]),
          integer(v.part_removed[3]), integer(v.part_removed[4]), integer(v.part_removed[5]),
          integer(v.part_removed[6])}},
        {"MMSH", {integer(v.part_removed[7]), integer(v.part_removed[8]), integer(v.part_removed[9])}},
        {"RADC",
         {kit::fixed6(v.target_ra), kit::fixed6(v.target_dec), integer(v.target_ra_h), integer(v.target_ra_m),
          integer(v.target_ra_s), integer(v.target_dec_d), integer(v.target_dec_m), integer(v.target_dec_s)}},
    };
}

// The animations set after loading, in this order, with the field that
// drives each. The SA2 wing animations are left to the per-step driver.
// clang-format off
constexpr kit::AnimationState<quelt> kLoadedAnimations[] = {
    {&quelt::anim_sunshield, &quelt::sunshield_proc},
    {&quelt::anim_hga_deploy, &quelt::hga_proc},
    {&quelt::anim_door_fg2_a, &quelt::door_fg2_a_proc},
    {&quelt::anim_door_fg1_a, &quelt::door_fg1_a_proc},
    {&quelt::anim_door_str_a, &quelt::door_str_a_proc},
    {&quelt::anim_door_pv2_a, &quelt::door_pv2_a_proc},
    {&quelt::anim_door_nv2_a, &quelt::door_nv2_a_proc},
    {&quelt::anim_door_fg2_b, &quelt::door_fg2_b_proc},
    {&quelt::anim_door_fg1_b, &quelt::door_fg1_b_proc},
    {&quelt::anim_door_str_b, &quelt::door_str_b_proc},
    {&quelt::anim_door_pv2_b, &quelt::door_pv2_b_proc},
    {&quelt::anim_door_nv2_b, &quelt::door_nv2_b_proc},
    {&quelt::anim_hga_roll_upper, &quelt::hga_roll_upper_proc},
    {&quelt::anim_hga_tilt_upper, &quelt::hga_tilt_upper_proc},
    {&quelt::anim_hga_roll_lower, &quelt::hga_roll_lower_proc},
    {&quelt::anim_hga_tilt_lower, &quelt::hga_tilt_lower_proc},
    {&quelt::anim_sa1p_roll, &quelt::sap_roll_proc},
    {&quelt::anim_sa1p_arm, &quelt::sap_arm_proc},
    {&quelt::anim_sa1p_rot, &quelt::sap_rot_proc},
    {&quelt::anim_sa1s_roll, &quelt::sas_roll_proc},
    {&quelt::anim_sa1s_arm, &quelt::sas_arm_proc},
    {&quelt::anim_sa1s_rot, &quelt::sas_rot_proc},
};
// clang-format on

}  // namespace

void quelt::clbkSaveState(FILEHANDLE scn) {
    VESSEL3::clbkSaveState(scn);
    kit::saveLines(scn, scenario_lines(*this));
}

void quelt::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    kit::loadLines(*this, scn, status, scenario_lines(*this));
    kit::setAnimations<quelt>(*this, kLoadedAnimations);
    if (target_ra == 0 && target_dec == 0) target_dec = kNoDeclination;
}
