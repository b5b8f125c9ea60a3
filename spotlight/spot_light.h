// An attachable spotlight: a lamp that hangs on any vessel's point for
// children, typed by the vessel's name and the point's index, shining along
// its own +z with up to nine glowing flares. Its colour and flare positions
// come from the class configuration; mass, size, mesh and the point by which
// it hangs come from the configuration alone. Every default is set at the
// start of clbkSetClassCaps; the constructor builds only the base.
#pragma once

#include "kit.h"

constexpr int kMaxFlares = 9;

// Bounds of the typed entries (and of a range read from a scenario).
constexpr double kMinRange = 1.0, kMaxRange = 100000.0;  // m
constexpr double kMinSpreadDeg = 10.0, kMaxSpreadDeg = 120.0;

class spot_light : public VESSEL3 {
public:
    spot_light(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}

    // Host callbacks
    void clbkSetClassCaps(FILEHANDLE cfg) override;                                      // setup.cpp
    void clbkSaveState(FILEHANDLE scn) override;                                         // scenario.cpp
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;                         // scenario.cpp
    void clbkPostCreation() override;                                                    // scenario.cpp
    int clbkConsumeDirectKey(char* kstate) override;                                     // keys.cpp
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;             // keys.cpp
    bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override;  // hud.cpp

    // Typed entries of the three input boxes; true when accepted
    bool AttachToParent(char* text);    // attach.cpp
    bool SetRangeFromText(char* text);  // keys.cpp
    bool SetSpreadFromText(char* text);

    // ------------------------------------------------------ the settings
    // Kept in the scenario's SPT line.
    int spot_on;       // lamp and flares on (1) or off (0)
    double range;      // m, 1 to 100000
    double spread;     // cone angle (the penumbra), radians, 10° to 120°
    double intensity;  // 0 to 1

    // ------------------------------------------------------- the lamp
    LightEmitter* spot;     // a spotlight the host owns
    double spot_colour[3];  // red, green, blue, each 0 to 1

    // ---------------------------------------------------------- flares
    // Host beacons; the host reads them, their positions and their colour
    // through pointers every frame. The first flare_count are in use.
    int flare_count;  // 1 to 9
    BEACONLIGHTSPEC flare_beacon[kMaxFlares];
    VECTOR3 flare_colour;           // a copy of spot_colour
    VECTOR3 flare_pos[kMaxFlares];  // vessel frame; an unused slot is (0, 0, 0)

    // --------------------------------------------------------- workers
    void ApplyLightSettings();  // setup.cpp
    void SetFlareSizes();
    void SwitchLight(bool on);  // keys.cpp
    void DetachFromParent();    // attach.cpp
};
