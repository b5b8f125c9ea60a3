// The spotlight's keys and its range and spread entries.
//
//   V        input box: parent name and point index     Shift+V  detach
//   B        lamp and flares on/off
//   N, M     input boxes: range (m), spread angle (degrees)
//   J / K    held: intensity down / up, 0.2 a second of simulated time
#include <cmath>
#include <cstdio>

#include "spot_light.h"

namespace {

constexpr double kIntensityRate = 0.2;  // per second of simulated time: 5 s from dark to full

constexpr int kParentBoxWidth = 40;
constexpr int kNumberBoxWidth = 30;

bool cbAttach(void*, char* str, void* usrdata) { return static_cast<spot_light*>(usrdata)->AttachToParent(str); }
bool cbRange(void*, char* str, void* usrdata) { return static_cast<spot_light*>(usrdata)->SetRangeFromText(str); }
bool cbSpread(void*, char* str, void* usrdata) { return static_cast<spot_light*>(usrdata)->SetSpreadFromText(str); }

// The number typed, 0 when the text holds none, clamped to [low, high]; a
// value that is not a number is refused (false).
bool ReadBounded(const char* text, double low, double high, double& x) {
    if (!text) return false;
    x = 0;
    std::sscanf(text, "%lf", &x);
    if (x < low) x = low;
    if (x > high) x = high;
    return !std::isnan(x);
}

}  // namespace

void spot_light::SwitchLight(bool on) {
    for (int i = 0; i < flare_count; ++i) flare_beacon[i].active = on;
    if (spot) spot->Activate(on);
    spot_on = on ? 1 : 0;
}

int spot_light::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down) return 0;
    if (KEYMOD_SHIFT(kstate)) {
        if (key != OAPI_KEY_V) return 0;
        DetachFromParent();
        return 1;
    }
    switch (key) {
        case OAPI_KEY_V:
            oapiOpenInputBox("Enter Parent Name & Att.Point Index", cbAttach, nullptr, kParentBoxWidth, this);
            return 1;
        case OAPI_KEY_B:
            // Any other value read from a scenario is left alone.
            if (spot_on == 0) {
                SwitchLight(true);
            } else if (spot_on == 1) {
                SwitchLight(false);
            }
            return 1;
        case OAPI_KEY_N:
            oapiOpenInputBox("Enter Range(m)", cbRange, nullptr, kNumberBoxWidth, this);
            return 1;
        case OAPI_KEY_M:
            oapiOpenInputBox("Enter Spread Angle(deg)", cbSpread, nullptr, kNumberBoxWidth, this);
            return 1;
        default:
            return 0;
    }
}

int spot_light::clbkConsumeDirectKey(char* kstate) {
    const double step = kIntensityRate * oapiGetSimStep();
    if (KEYDOWN(kstate, OAPI_KEY_J)) {
        intensity -= step;
        if (intensity < 0) intensity = 0;
    } else if (KEYDOWN(kstate, OAPI_KEY_K)) {
        intensity += step;
        if (intensity > 1) intensity = 1;
    } else {
        return 0;
    }
    if (spot) spot->SetIntensity(intensity);
    SetFlareSizes();
    return 0;
}

bool spot_light::SetRangeFromText(char* text) {
    double x;
    if (!ReadBounded(text, kMinRange, kMaxRange, x)) return false;
    range = x;
    ApplyLightSettings();
    return true;
}

bool spot_light::SetSpreadFromText(char* text) {
    double x;
    if (!ReadBounded(text, kMinSpreadDeg, kMaxSpreadDeg, x)) return false;
    spread = x * RAD;
    ApplyLightSettings();
    return true;
}
