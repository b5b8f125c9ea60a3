// The spotlight's head-up display: the host's own display, then its keys
// with the range, spread and intensity.
#include <algorithm>

#include "spot_light.h"

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

// Whole percent, truncated; a value read from a scenario far outside 0..1
// is held within what the text can show.
int Percent(double intensity) { return static_cast<int>(std::clamp(intensity * 100, -1e9, 1e9)); }
}  // namespace

bool spot_light::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    kit::HudWriter hud(skp, kit::beginHud(*this, mode, hps, skp));
    hud.line(168, kit::kHudGreen, "[B] = Spotlight On/Off");
    hud.format(184, kit::kHudGreen, "[N] = Enter Range %0.1fm", range);
    hud.format(200, kit::kHudGreen, "[M] = Enter Spread Angle %0.1f\xB0", spread * kDegreesPerRadian);
    hud.format(216, kit::kHudGreen, "[J]/[K] = -/+ Intensity %d%%", Percent(intensity));
    hud.line(232, kit::kHudGreen, "[V]/[Shift+V] = Easy Attach/Detach");
    return true;
}
