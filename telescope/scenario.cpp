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
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "telescope.h"

namespace {

// One value of a scenario line: a field of the vessel and how it is written.
struct Value {
    enum Kind { kInt, kPosition, kAngle, kName, kSpacedName };
    Kind kind;
    int* i = nullptr;
    double* d = nullptr;
    char* text = nullptr;
    std::size_t size = 0;  // bytes of a text field with its terminator
};

Value integer(int& v) { return {Value::kInt, &v}; }
Value position(double& v) { return {Value::kPosition, nullptr, &v}; }
Value angle(double& v) { return {Value::kAngle, nullptr, &v}; }
template <std::size_t N>
Value name(char (&v)[N]) {
    return {Value::kName, nullptr, nullptr, v, N};
}
// A name that may hold a space: scenario values are scanned as words, so its
// first space is written as "+" and turned back after loading.
template <std::size_t N>
Value spaced_name(char (&v)[N]) {
    return {Value::kSpacedName, nullptr, nullptr, v, N};
}

struct Line {
    const char* key;
    std::vector<Value> values;
};

// The fields of a telescope line by line, in the order they are written.
// Lines are matched on reading in the same order.
std::vector<Line> scenario_lines(quelt& v) {
    return {
        {"SNSH", {integer(v.sunshield_status), position(v.sunshield_proc)}},
        {"SP1P", {integer(v.sap_removed), integer(v.sap_arm_status), integer(v.sap_roll_status),
                  position(v.sap_arm_proc), position(v.sap_rot_proc), position(v.sap_roll_proc)}},
        {"SP1S", {integer(v.sas_removed), integer(v.sas_arm_status), integer(v.sas_roll_status),
                  position(v.sas_arm_proc), position(v.sas_rot_proc), position(v.sas_roll_proc)}},
        {"SAC", {integer(v.sap_roll_unlimited), integer(v.sap_is_sa2), integer(v.sas_is_sa2)}},
        {"HGAD", {integer(v.hga_status), position(v.hga_proc)}},
        {"HGAR", {position(v.hga_roll_upper_proc), position(v.hga_tilt_upper_proc),
                  position(v.hga_roll_lower_proc), position(v.hga_tilt_lower_proc)}},
        {"FG2", {integer(v.door_fg2_a_status), position(v.door_fg2_a_proc), integer(v.door_fg2_b_status),
                 position(v.door_fg2_b_proc)}},
        {"FG1", {integer(v.door_fg1_a_status), position(v.door_fg1_a_proc), integer(v.door_fg1_b_status),
                 position(v.door_fg1_b_proc)}},
        {"STR", {integer(v.door_str_a_status), position(v.door_str_a_proc), integer(v.door_str_b_status),
                 position(v.door_str_b_proc)}},
        {"PV2", {integer(v.door_pv2_a_status), position(v.door_pv2_a_proc), integer(v.door_pv2_b_status),
                 position(v.door_pv2_b_proc)}},
        {"NV2", {integer(v.door_nv2_a_status), position(v.door_nv2_a_proc), integer(v.door_nv2_b_status),
                 position(v.door_nv2_b_proc)}},
        {"INM", {name(v.inst_name[0]), name(v.inst_name[1]), name(v.inst_name[2]), name(v.inst_name[3])}},
        {"TGN", {spaced_name(v.target_name)}},
        {"AUTP", {integer(v.autopilot_mode), integer(v.array_mode)}},
        {"MSHS", {integer(v.part_removed[0]), integer(v.part_removed[1]), integer(v.part_removed[2]),
                  integer(v.part_removed[3]), integer(v.part_removed[4]), integer(v.part_removed[5]),
                  integer(v.part_removed[6])}},
        {"MMSH", {integer(v.part_removed[7]), integer(v.part_removed[8]), integer(v.part_removed[9])}},
        {"RADC", {angle(v.target_ra), angle(v.target_dec), integer(v.target_ra_h), integer(v.target_ra_m),
                  integer(v.target_ra_s), integer(v.target_dec_d), integer(v.target_dec_m),
                  integer(v.target_dec_s)}},
    };
}

// The animations set after loading, in this order, with the field that
// drives each. The SA2 wing animations are left to the per-step driver.
struct AnimatedPart {
    UINT quelt::*anim;
    double quelt::*state;
};
constexpr AnimatedPart kLoadedAnimations[] = {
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

constexpr double kNoDeclination = 1e-7;  // RA and Dec both 0 would read as "nothing typed"

constexpr char kSpaceMark = '+';  // stands for the first space of a spaced name

// The line buffer of one scenario line.
constexpr std::size_t kLineSize = 256;

bool key_matches(const char* line, const char* key) {
    for (; *key; ++key, ++line) {
        if (std::toupper(static_cast<unsigned char>(*line)) != std::toupper(static_cast<unsigned char>(*key)))
            return false;
    }
    return true;
}

// Appends one value to the line text, a space before all but the first.
// Texts are written up to their field width even if a field lost its
// terminator.
void write_value(char* out, std::size_t& used, const Value& v, bool first) {
    if (used >= kLineSize) return;
    char* at = out + used;
    const std::size_t room = kLineSize - used;
    const char* sep = first ? "" : " ";
    int n = 0;
    switch (v.kind) {
    case Value::kInt:
        n = std::snprintf(at, room, "%s%d", sep, *v.i);
        break;
    case Value::kPosition:
        n = std::snprintf(at, room, "%s%0.4f", sep, *v.d);
        break;
    case Value::kAngle:
        n = std::snprintf(at, room, "%s%0.6f", sep, *v.d);
        break;
    case Value::kName:
    case Value::kSpacedName: {
        const int width = static_cast<int>(v.size - 1);
        n = std::snprintf(at, room, "%s%.*s", sep, width, v.text);
        if (v.kind == Value::kSpacedName && n > 0) {
            char* space = std::strchr(at + std::strlen(sep), ' ');
            if (space) *space = kSpaceMark;
        }
        break;
    }
    }
    if (n > 0) used += static_cast<std::size_t>(n);
}

// Reads one value at p; false when none could be read, leaving the field as
// it was. A name longer than its field is cut to the field's width and the
// rest of that word is skipped, so it never spills into the next value.
bool read_value(const char*& p, const Value& v) {
    int n = 0;
    switch (v.kind) {
    case Value::kInt:
        if (std::sscanf(p, "%d%n", v.i, &n) != 1) return false;
        break;
    case Value::kPosition:
    case Value::kAngle:
        if (std::sscanf(p, "%lf%n", v.d, &n) != 1) return false;
        break;
    case Value::kName:
    case Value::kSpacedName: {
        char format[16];
        std::snprintf(format, sizeof format, "%%%zus%%n", v.size - 1);
        if (std::sscanf(p, format, v.text, &n) != 1) return false;
        while (p[n] && !std::isspace(static_cast<unsigned char>(p[n]))) ++n;
        break;
    }
    }
    p += n;
    return true;
}

}  // namespace

void quelt::clbkSaveState(FILEHANDLE scn) {
    VESSEL3::clbkSaveState(scn);
    for (const Line& line : scenario_lines(*this)) {
        char text[kLineSize] = "";
        std::size_t used = 0;
        for (std::size_t i = 0; i < line.values.size(); ++i) write_value(text, used, line.values[i], i == 0);
        oapiWriteScenario_string(scn, line.key, text);
    }
}

void quelt::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    const std::vector<Line> lines = scenario_lines(*this);
    char* text;
    while (oapiReadScenario_nextline(scn, text)) {
        const Line* match = nullptr;
        for (const Line& line : lines) {
            if (key_matches(text, line.key)) {
                match = &line;
                break;
            }
        }
        if (!match) {
            ParseScenarioLineEx(text, status);
            continue;
        }
        const char* p = text + std::strlen(match->key);
        for (const Value& v : match->values) {
            if (!read_value(p, v)) break;
        }
    }

    for (const AnimatedPart& part : kLoadedAnimations) SetAnimation(this->*part.anim, this->*part.state);

    if (target_ra == 0 && target_dec == 0) target_dec = kNoDeclination;
    if (char* mark = std::strchr(target_name, kSpaceMark)) *mark = ' ';
}
