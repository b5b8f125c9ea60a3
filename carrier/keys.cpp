// The carrier's keyboard: the ring's swing and turn, the flood light, the
// two astronauts and the host's display of attachment points. Keys with
// Shift or Ctrl held are left to the host.
#include "carrier.h"

namespace {

// N and M each switch their own direction on from still or the other
// direction, and off when it is the one turning; a mode of any other value
// read from a scenario stays.
void SwitchTurn(int& mode, int own) {
    if (mode == own) {
        mode = kRingStill;
    } else if (mode == kRingStill || mode == kRingForward || mode == kRingBack) {
        mode = own;
    }
}

struct KeyCommand {
    DWORD key;
    void (*act)(quelt_sm1&);
};

const KeyCommand kKeys[] = {
    {OAPI_KEY_G, [](quelt_sm1& v) { kit::startMotion(v.ring_deploy_status); }},
    {OAPI_KEY_N, [](quelt_sm1& v) { SwitchTurn(v.ring_rot_mode, kRingForward); }},
    {OAPI_KEY_M, [](quelt_sm1& v) { SwitchTurn(v.ring_rot_mode, kRingBack); }},
    {OAPI_KEY_B,
     [](quelt_sm1& v) {
         kit::toggle(v.bay_light_on);
         v.set_bay_light();
     }},
    {OAPI_KEY_J, [](quelt_sm1& v) { v.spawn_astronaut(1); }},
    {OAPI_KEY_K, [](quelt_sm1& v) { v.spawn_astronaut(2); }},
    {OAPI_KEY_F5, [](quelt_sm1&) { oapiSetShowGrapplePoints(!oapiGetShowGrapplePoints()); }},
};

}  // namespace

int quelt_sm1::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    if (!down || KEYMOD_SHIFT(kstate) || KEYMOD_CONTROL(kstate)) return 0;
    // Alt is not looked at: Alt+G acts as G.
    for (const KeyCommand& command : kKeys) {
        if (command.key == key) {
            command.act(*this);
            return 1;
        }
    }
    return 0;
}
