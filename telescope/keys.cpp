// The telescope's keyboard: buffered keys that start motions, switch the
// attitude and array modes, ask for zoom steps and open the three target
// input boxes; direct keys that turn the telescope by hand.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "telescope.h"

namespace {

// -------------------------------------------------------------- toggles

// A mode key switches its own mode on from any other known mode and off
// when it is the active one; an unknown value read from a scenario stays.
void SwitchMode(int& mode, int own, int mode_count) {
    if (mode == own) {
        mode = 0;  // off, idle
    } else if (mode >= 0 && mode < mode_count) {
        mode = own;
    }
}

// ----------------------------------------------------------- input boxes

constexpr int kInputBoxWidth = 30;

bool cbTargetName(void*, char* str, void* usrdata) { return static_cast<quelt*>(usrdata)->SetTargetName(str); }
bool cbTargetRA(void*, char* str, void* usrdata) { return static_cast<quelt*>(usrdata)->SetTargetRA(str); }
bool cbTargetDec(void*, char* str, void* usrdata) { return static_cast<quelt*>(usrdata)->SetTargetDec(str); }

void OpenBox(quelt& v, const char* title, KeyFunc callback) {
    oapiOpenInputBox(title, callback, nullptr, kInputBoxWidth, &v);
}

// ------------------------------------------------------- plain key table

// Key J toggles every bay door on its own.
int quelt::*const kDoorStates[] = {
    &quelt::door_str_a_status, &quelt::door_str_b_status, &quelt::door_fg1_a_status, &quelt::door_fg1_b_status,
    &quelt::door_fg2_a_status, &quelt::door_fg2_b_status, &quelt::door_pv2_a_status, &quelt::door_pv2_b_status,
    &quelt::door_nv2_a_status, &quelt::door_nv2_b_status,
};

struct KeyCommand {
    DWORD key;
    void (*act)(quelt&);
};

const KeyCommand kPlainKeys[] = {
    {OAPI_KEY_E, [](quelt& v) { OpenBox(v, "Enter Target Name", cbTargetName); }},
    {OAPI_KEY_G, [](quelt& v) { v.zoom_in_request = 1; }},
    {OAPI_KEY_V, [](quelt& v) { SwitchMode(v.autopilot_mode, kGoToTarget, kAutopilotModeCount); }},
    {OAPI_KEY_B, [](quelt& v) { SwitchMode(v.autopilot_mode, kGoToRADec, kAutopilotModeCount); }},
    {OAPI_KEY_NUMPAD5, [](quelt& v) { SwitchMode(v.autopilot_mode, kKillRot, kAutopilotModeCount); }},
    {OAPI_KEY_J,
     [](quelt& v) {
         for (int quelt::*door : kDoorStates) kit::startMotion(v.*door);
     }},
    {OAPI_KEY_K,
     [](quelt& v) {
         kit::startMotion(v.sunshield_status);
         kit::startMotion(v.hga_status);
     }},
    // Sun tracking only with both masts out and both wings spread.
    {OAPI_KEY_N,
     [](quelt& v) {
         if (v.sas_roll_status == 0 && v.sas_arm_status == 0 && v.sap_roll_status == 0 && v.sap_arm_status == 0)
             SwitchMode(v.array_mode, kTrackSun, kArrayModeCount);
     }},
    {OAPI_KEY_M,
     [](quelt& v) {
         if (v.sas_arm_status == 0 && v.sap_arm_status == 0) SwitchMode(v.array_mode, kStowArrays, kArrayModeCount);
     }},
    // Position 1 of a mast or wing roll is the stowed pose: F5 deploys both
    // masts, F6 and F7 unroll a wing that stands still and is fitted.
    {OAPI_KEY_F5,
     [](quelt& v) {
         if (v.sap_arm_status == kAtOne) v.sap_arm_status = kClosing;
         if (v.sas_arm_status == kAtOne) v.sas_arm_status = kClosing;
     }},
    {OAPI_KEY_F6,
     [](quelt& v) {
         if (v.array_mode == kArraysIdle && v.sas_arm_status == 0 && v.sas_rot_proc == 0.0 && v.sas_removed == 0 &&
             v.sas_roll_status == kAtOne)
             v.sas_roll_status = kClosing;
     }},
    {OAPI_KEY_F7,
     [](quelt& v) {
         if (v.array_mode == kArraysIdle && v.sap_arm_status == 0 && v.sap_rot_proc == 0.0 && v.sap_removed == 0 &&
             v.sap_roll_status == kAtOne)
             v.sap_roll_status = kClosing;
     }},
};

// ------------------------------------------------------------ typed entries

constexpr size_t kTargetNameMax = sizeof(quelt::target_name) - 1;  // 255 characters

// Reads a decimal number from the start of the text: an optional sign,
// digits, an optional fraction and exponent; what follows is ignored. Only
// finite numbers count, so that no infinity or not-a-number reaches the
// integer conversion.
bool ReadNumber(const char* text, double& value) {
    const char* first = text;
    const char* last = text + std::strlen(text);
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.')) return false;
    double magnitude = 0.0;
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// The integer part of a whole number that fits an int; false for a number
// with a fraction or one too large (which never equals its integer part).
bool WholeNumber(double value, int& whole) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
    whole = static_cast<int>(value);
    return value == whole;
}

// hhmmss or ddmmss, split in double arithmetic truncating at each step; a
// negative entry gives components that are all zero or negative.
struct SixDigits {
    int high, mid, low;
};

SixDigits Split(double value) {
    const double high = std::trunc(value * 0.0001);
    const double mid = std::trunc(value * 0.01 - 100 * high);
    const double low = std::trunc(value - 100 * (100 * high + mid));
    return {static_cast<int>(high), static_cast<int>(mid), static_cast<int>(low)};
}

constexpr size_t kRALength = 6;                         // hhmmss
constexpr size_t kDecMinLength = 6, kDecMaxLength = 7;  // ddmmss, optional sign
constexpr double kDegPerHour = 15.0, kDegPerMinuteOfTime = 0.25, kDegPerSecondOfTime = 0.004166667;
constexpr double kDegPerArcmin = 0.01666667, kDegPerArcsec = 0.0002777778;
// A declination of exactly 0 would read as "not entered" together with a
// right ascension of 0; it is kept just off zero.
constexpr double kDecOffZero = 1e-7;

// --------------------------------------------------------------- direct keys

constexpr double kHandRate = 0.1 * RAD;  // rad/s gained per second held
constexpr double kHandLimit = RAD;       // rad/s: never beyond 1 degree per second by hand

struct HandAxis {
    double VECTOR3::*component;
    int raise_key, lower_key;
};

const HandAxis kHandAxes[] = {
    {&VECTOR3::x, OAPI_KEY_NUMPAD2, OAPI_KEY_NUMPAD8},
    {&VECTOR3::y, OAPI_KEY_NUMPAD1, OAPI_KEY_NUMPAD3},
    {&VECTOR3::z, OAPI_KEY_NUMPAD6, OAPI_KEY_NUMPAD4},
};

}  // namespace

int quelt::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down) return 0;
    if (KEYMOD_SHIFT(kstate)) {  // also with Ctrl
        if (key == OAPI_KEY_G) {
            zoom_out_request = 1;
            return 1;
        }
        if (key == OAPI_KEY_B) {
            OpenBox(*this, "Enter RA hhmmss", cbTargetRA);
            return 1;
        }
        return 0;
    }
    if (KEYMOD_CONTROL(kstate)) {
        if (key == OAPI_KEY_B) {
            OpenBox(*this, "Enter Dec ddmmss", cbTargetDec);
            return 1;
        }
        return 0;
    }
    // Alt is not looked at: Alt+K acts as K.
    for (const KeyCommand& command : kPlainKeys) {
        if (command.key == key) {
            command.act(*this);
            return 1;
        }
    }
    return 0;
}

bool quelt::SetTargetName(char* text) {
    if (!text || std::strlen(text) > kTargetNameMax) return false;
    if (!oapiGetObjectByName(text)) return false;
    std::strcpy(target_name, text);
    return true;
}

bool quelt::SetTargetRA(char* text) {
    if (!text || std::strlen(text) != kRALength) return false;
    if (!ReadNumber(text, ra_input_value)) return false;
    if (!WholeNumber(ra_input_value, ra_input_int)) return false;
    const SixDigits hms = Split(ra_input_value);
    if (hms.high < 0 || hms.high > 23 || hms.mid < 0 || hms.mid > 59 || hms.low < 0 || hms.low > 59) return false;
    target_ra_s = hms.low;
    target_ra_h = hms.high;
    target_ra_m = hms.mid;
    target_ra = ((hms.mid * kDegPerMinuteOfTime + kDegPerHour * hms.high) + hms.low * kDegPerSecondOfTime) * RAD;
    if (target_ra == 0.0 && target_dec == 0.0) target_dec = kDecOffZero;
    return true;
}

bool quelt::SetTargetDec(char* text) {
    if (!text) return false;
    const size_t length = std::strlen(text);
    if (length < kDecMinLength || length > kDecMaxLength) return false;
    if (!ReadNumber(text, dec_input_value)) return false;
    if (!WholeNumber(dec_input_value, dec_input_int)) return false;
    const SixDigits dms = Split(dec_input_value);
    // Each component is checked on its own.
    if (dms.high < -90 || dms.high > 90 || dms.mid < -59 || dms.mid > 59 || dms.low < -59 || dms.low > 59) return false;
    target_dec_s = dms.low;
    target_dec_d = dms.high;
    target_dec_m = dms.mid;
    target_dec = ((dms.mid * kDegPerArcmin + dms.high) + dms.low * kDegPerArcsec) * RAD;
    if (target_dec == 0.0) target_dec = kDecOffZero;
    return true;
}

int quelt::clbkConsumeDirectKey(char* kstate) {
    VECTOR3 omega;
    GetAngularVel(omega);
    const double step = oapiGetSimStep() * kHandRate;
    if (autopilot_mode != 0) return 0;
    for (const HandAxis& axis : kHandAxes) {
        double& w = omega.*axis.component;
        if (KEYDOWN(kstate, axis.raise_key) && w < kHandLimit) {
            w += step;
            if (w > kHandLimit) w = kHandLimit;
        }
        if (KEYDOWN(kstate, axis.lower_key) && w > -kHandLimit) {
            w -= step;
            if (w < -kHandLimit) w = -kHandLimit;
        }
    }
    SetAngularVel(omega);
    return 0;
}
