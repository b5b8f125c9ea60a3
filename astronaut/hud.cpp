// The astronaut's head-up display: key help, the pose mode and the
// life-support clock over the host's default display. The second astronaut
// has no pose mode line and moves the next lines up (variant.h).
#include <algorithm>
#include <climits>
#include <cmath>

#include "astronaut.h"

namespace {

using kit::kHudGreen;

constexpr double kLifeRed = 300.0;     // s: red below
constexpr double kLifeYellow = 600.0;  // s: yellow below

DWORD LifeColour(double left) {
    if (left < kLifeRed) return kit::kHudRed;
    if (left < kLifeYellow) return kit::kHudYellow;
    return kHudGreen;
}

// trunc toward zero, kept inside int so that no scenario value overflows it.
int Whole(double value) {
    const double t = std::trunc(value);
    if (!(t == t)) return 0;
    return static_cast<int>(std::clamp(t, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

bool astronaut::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    kit::HudWriter hud(skp, kit::beginHud(*this, mode, hps, skp));

    hud.line(168, kHudGreen, "[B] = Spotlight On/Off");
    hud.line(184, kHudGreen, GetAttachmentStatus(att_hand) ? "[G] = Release" : "[G] = Grapple");
    if (kVariant.row_rot_mode)
        hud.line(kVariant.row_rot_mode, kHudGreen, rot_mode != 0 ? "Rot/Lin Mode = Rotation" : "Rot/Lin Mode = Linear");
    if (holder_carried == 1) hud.line(kVariant.row_holder, kHudGreen, "[N] = Release Holder");
    hud.line(kVariant.row_grapple_points, kHudGreen, "[F5] = Show/Hide Attachment Points");
    hud.line(kVariant.row_end_eva, kHudGreen, "[V] = End EVA(at Airlock)");
    hud.line(264, kHudGreen, "[M] = Sound On/Off");

    const int h = Whole(life_support / 3600);
    const int m = Whole((life_support - 3600.0 * h) / 60);
    const int s = Whole(life_support - 60.0 * (60.0 * h + m));
    hud.format(280, LifeColour(life_support), "Life Support: %dhrs %dmin %dsec", h, m, s);
    return true;
}
