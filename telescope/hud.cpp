// The telescope's head-up display: the host's own display, then a column of
// key help and status text: target, zoom, attitude modes and the array keys
// that apply in the arrays' present state.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "telescope.h"

namespace {

constexpr DWORD kGreen = 0x66FF66;   // 0xBBGGRR: ordinary lines
constexpr DWORD kYellow = 0x66FFFF;  // the entered name and an active mode

// ------------------------------------------------------------------ layout

// Rows are given for a 768-pixel-high display and scaled to the one drawn;
// a wide display moves the column right and up.
constexpr double kRowScale = 0.00130208;  // per pixel of height, a little below 1/768
constexpr double kWideRatio = 0.7284;     // height / width below this is wide
constexpr int kLeftEdge = 10;
constexpr int kWideRise = -88;            // rows, on a wide display

struct HudLayout {
    int x;
    double scale;
    int shift;
    int y(int row) const { return static_cast<int>(row * scale) + shift; }
};

HudLayout LayoutFor(int width, int height) {
    HudLayout layout{kLeftEdge, kRowScale * height, 0};
    if (width > 0 && static_cast<double>(height) / width < kWideRatio) {
        layout.x = kLeftEdge + 10 * (16 * width / 1024);
        layout.shift = static_cast<int>(kWideRise * layout.scale);
    }
    return layout;
}

// ------------------------------------------------------------------- lines

constexpr size_t kLineSize = 256;

class HudWriter {
public:
    HudWriter(oapi::Sketchpad* skp, const HudLayout& layout) : skp_(skp), layout_(layout) {}

    void line(int row, DWORD colour, const char* text) {
        skp_->SetTextColor(colour);
        skp_->Text(layout_.x, layout_.y(row), text, static_cast<int>(std::strlen(text)));
    }

    // Formats into the line buffer; a text longer than the buffer is cut.
    template <typename... Args>
    void format(int row, DWORD colour, const char* fmt, Args... args) {
        char buffer[kLineSize];
        if (std::snprintf(buffer, sizeof buffer, fmt, args...) < 0) buffer[0] = '\0';
        line(row, colour, buffer);
    }

private:
    oapi::Sketchpad* skp_;
    HudLayout layout_;
};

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

DWORD ModeColour(int mode, int own) { return mode == own ? kYellow : kGreen; }

}  // namespace

bool quelt::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    VESSEL3::clbkDrawHUD(mode, hps, skp);
    oapiSetDefNavDisplay(0);
    oapiSetDefRCSDisplay(0);

    HudWriter hud(skp, LayoutFor(hps->W, hps->H));

    hud.line(152, kGreen, "[E] = Enter Target Name:");
    hud.format(152, kYellow, "                        %s", target_name);
    hud.line(168, ModeColour(autopilot_mode, 2), "[V] = GoTo Target On/Off");
    hud.format(200, kGreen, "[G]/[Shift+G] = +/-Zoom FOV %0.2f\xB0", 2 * oapiCameraAperture() * DEG);
    hud.line(232, ModeColour(autopilot_mode, 1), "[NumPad5] = KillRot On/Off");
    hud.line(264, ModeColour(autopilot_mode, 3), "[B] = GoTo RA Dec On/Off");
    hud.line(280, kGreen, "[Shift+B] = Enter Target RA");
    hud.line(296, kGreen, "[Ctrl+B] = Enter Target Dec");
    hud.format(312, kGreen, "Target RA :  %sh %sm %ss", TwoDigits(target_ra_h).text, TwoDigits(target_ra_m).text,
               TwoDigits(target_ra_s).text);
    const bool south = target_dec_d < 0 || target_dec_m < 0 || target_dec_s < 0;
    hud.format(328, kGreen, south ? "Target Dec: -%s\xB0 %s' %s''" : "Target Dec: +%s\xB0 %s' %s''",
               Magnitude(target_dec_d).text, Magnitude(target_dec_m).text, Magnitude(target_dec_s).text);

    const bool both_sa1 = sas_is_sa2 == 0 && sap_is_sa2 == 0;
    if (sas_arm_status == kAtOne && both_sa1) hud.line(360, kGreen, "F5 = Deploy Array Arms");
    if (sas_arm_status == kAtZero && sas_roll_status == kAtOne && sas_removed == 0 && sas_is_sa2 == 0)
        hud.line(360, kGreen, "F6 = Open Stbd Array");
    if (sap_arm_status == kAtZero && sap_roll_status == kAtOne && sap_removed == 0 && sap_is_sa2 == 0)
        hud.line(376, kGreen, "F7 = Open Port Array");
    if (sas_roll_status == kAtZero && sap_roll_status == kAtZero)
        hud.line(360, ModeColour(array_mode, 1), "N = Arrays Sun Tracking On/Off");
    if (sas_arm_status == kAtZero && sap_arm_status == kAtZero &&
        (sas_roll_status == kAtZero || sap_roll_status == kAtZero))
        hud.line(392, ModeColour(array_mode, 2), "M = Stow Arrays");
    hud.line(408, kGreen, "K = Deploy/Stow HGA+Sunshield");
    return true;
}
