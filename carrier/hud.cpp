// The carrier's head-up display: the host's own display, then the key list,
// each line shown while its key applies and highlighted while its mode is on.
#include "carrier.h"

namespace {

using kit::kHudGreen;
using kit::kHudYellow;

DWORD Highlight(bool on) { return on ? kHudYellow : kHudGreen; }

}  // namespace

bool quelt_sm1::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    kit::HudWriter hud(skp, kit::beginHud(*this, mode, hps, skp));

    if (ring_deploy_status == kAtZero) hud.line(168, kHudGreen, "[G] = Deploy ZOR Dock Ring");
    if (ring_deploy_status == kAtOne) hud.line(168, kHudGreen, "[G] = Stow ZOR Dock Ring");
    hud.line(184, Highlight(ring_rot_mode == kRingForward), "[N] = ZOR Dock Rot.+ On/Off");
    hud.line(200, Highlight(ring_rot_mode == kRingBack), "[M] = ZOR Dock Rot.- On/Off");
    hud.line(216, Highlight(bay_light_on == 1), "[B] = Cargobay Light On/Off");
    if (!GetAttachmentStatus(att_fpd[0])) hud.line(232, kHudGreen, "[J] = Spawn EVA1 Astronaut");
    if (!GetAttachmentStatus(att_fpd[1])) hud.line(248, kHudGreen, "[K] = Spawn EVA2 Astronaut");
    hud.line(264, kHudGreen, "[F5] = Show/Hide Attachment Points");
    return true;
}
