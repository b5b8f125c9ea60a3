// Beacon lights. The host reads a beacon through the record it was given,
// every frame: the record (BEACONLIGHTSPEC), its position and its colour must
// stay alive and unmoved for the vessel's life, and changing the active flag
// or the colour pointer in place changes the light.
#pragma once

#include "host_api.h"

namespace kit {

// How a group of beacons looks; shape 0 is compact.
struct BeaconLook {
    DWORD shape = BEACONSHAPE_COMPACT;
    double size = 0.1;
    double falloff = 0.1;
    double period = 1.0;     // s; 0 for a steady light
    double duration = 0.75;  // s lit within a period
    double tofs = 0.0;       // s
};

// Fills `spec` (inactive) and hands it to the host.
void addBeacon(VESSEL& vessel, BEACONLIGHTSPEC& spec, VECTOR3* pos, VECTOR3* col, const BeaconLook& look);

}  // namespace kit
