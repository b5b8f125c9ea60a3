// The telescope's head-up display: the host's own display, then a column of
// key help and status text: target, zoom, attitude modes and the array keys
// that apply in the arrays' present state.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "telescope.h"

namespace {

using kit::kHudGreen;
using kit::kHudYellow;

// A component of an angle in two digits at least: 7 is written 07. The
// declination's components are written without their sign.
struct TwoDigits {
    char text[24];  // a sign, "0" and the 19 digits of any long long
    explicit TwoDigits(long long value) {
        if (value < 10) {
            std::snprintf(text, sizeof text, "0%lld", value);
        } else {
            std::snprintf(text, sizeof text, "%lld", value);
        }
    }
};

TwoDigits Magnitude(int value) { return TwoDigits(std::llabs(static_cast<long long>(value))); }

DWORD ModeColour(int mode, int own) { return mode == own ? kHudYellow : kHudGreen; }

}  // namespace

bool quelt::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    kit::HudWriter hud(skp, kit::beginHud(*this, mode, hps, skp));

    hud.line(152, kHudGreen, "[E] = Enter Target Name:");
    hud.format(152, kHudYellow, "                        %s", target_name);
    hud.line(168, ModeColour(autopilot_mode, kGoToTarget), "[V] = GoTo Target On/Off");
    hud.format(200, kHudGreen, "[G]/[Shift+G] = +/-Zoom FOV %0.2f\xB0", 2 * oapiCameraAperture() * DEG);
    hud.line(232, ModeColour(autopilot_mode, kKillRot), "[NumPad5] = KillRot On/Off");
    hud.line(264, ModeColour(autopilot_mode, kGoToRADec), "[B] = GoTo RA Dec On/Off");
    hud.line(280, kHudGreen, "[Shift+B] = Enter Target RA");
    hud.line(296, kHudGreen, "[Ctrl+B] = Enter Target Dec");
    hud.format(312, kHudGreen, "Target RA :  %sh %sm %ss", TwoDigits(target_ra_h).text, TwoDigits(target_ra_m).text,
               TwoDigits(target_ra_s).text);
    const bool south = target_dec_d < 0 || target_dec_m < 0 || target_dec_s < 0;
    hud.format(328, kHudGreen, south ? "Target Dec: -%s\xB0 %s' %s''" : "Target Dec: +%s\xB0 %s' %s''",
               Magnitude(target_dec_d).text, Magnitude(target_dec_m).text, Magnitude(target_dec_s).text);

    const bool both_sa1 = sas_is_sa2 == 0 && sap_is_sa2 == 0;
    if (sas_arm_status == kAtOne && both_sa1) hud.line(360, kHudGreen, "F5 = Deploy Array Arms");
    if (sas_arm_status == kAtZero && sas_roll_status == kAtOne && sas_removed == kFitted && sas_is_sa2 == 0)
        hud.line(360, kHudGreen, "F6 = Open Stbd Array");
    if (sap_arm_status == kAtZero && sap_roll_status == kAtOne && sap_removed == kFitted && sap_is_sa2 == 0)
        hud.line(376, kHudGreen, "F7 = Open Port Array");
    if (sas_roll_status == kAtZero && sap_roll_status == kAtZero)
        hud.line(360, ModeColour(array_mode, kTrackSun), "N = Arrays Sun Tracking On/Off");
    if (sas_arm_status == kAtZero && sap_arm_status == kAtZero &&
        (sas_roll_status == kAtZero || sap_roll_status == kAtZero))
        hud.line(392, ModeColour(array_mode, kStowArrays), "M = Stow Arrays");
    hud.line(408, kHudGreen, "K = Deploy/Stow HGA+Sunshield");
    return true;
}
