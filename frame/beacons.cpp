/*
 * Fills a beacon record from a position, a colour and a look, then registers it with the host
 * switched off.
 */
#include "beacons.h"

namespace kit {

void addBeacon(VESSEL& vessel, BEACONLIGHTSPEC& spec, VECTOR3* pos, VECTOR3* col, const BeaconLook& look) {
    spec.shape = look.shape;
    spec.pos = pos;
    spec.col = col;
    spec.size = look.size;
    spec.falloff = look.falloff;
    spec.period = look.period;
    spec.duration = look.duration;
    spec.tofs = look.tofs;
    spec.active = false;
    vessel.AddBeacon(&spec);
}

}  // namespace kit
