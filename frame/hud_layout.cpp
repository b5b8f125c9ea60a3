#include "hud_layout.h"

namespace kit {

namespace {
constexpr double kRowScale = 0.00130208;  // per pixel of height, a little below 1/768
constexpr double kWideRatio = 0.7284;     // height / width below this is wide
constexpr int kLeftEdge = 10;
constexpr int kWideRise = -88;  // rows, on a wide display
}  // namespace

HudLayout hudLayout(int width, int height) {
    HudLayout layout{kLeftEdge, kRowScale * height, 0};
    if (width > 0 && static_cast<double>(height) / width < kWideRatio) {
        layout.x = kLeftEdge + 10 * (16 * width / 1024);
        layout.shift = static_cast<int>(kWideRise * layout.scale);
    }
    return layout;
}

HudLayout beginHud(VESSEL3& vessel, int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    vessel.VESSEL3::clbkDrawHUD(mode, hps, skp);
    oapiSetDefNavDisplay(0);
    oapiSetDefRCSDisplay(0);
    return hudLayout(hps->W, hps->H);
}

void HudWriter::line(int row, DWORD colour, const char* text) {
    skp_->SetTextColor(colour);
    skp_->Text(layout_.x, layout_.y(row), text, static_cast<int>(std::strlen(text)));
}

}  // namespace kit
