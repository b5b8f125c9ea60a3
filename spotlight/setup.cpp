// Class set-up of the spotlight: its colour and flare positions from the
// class configuration, the flares and the lamp; and how the settings reach
// the lamp.
#include <cmath>
#include <cstdio>

#include "spot_light.h"

namespace {

constexpr double kDefaultRange = 200.0;  // m
constexpr double kDefaultSpreadDeg = 20.0;
constexpr double kUmbraDeg = 15.0;    // the lamp as created, before its settings apply
constexpr double kUmbraShare = 0.75;  // umbra = 0.75 × spread
constexpr VECTOR3 kDefaultFlarePos = {0, 0, 0.01};
constexpr VECTOR3 kLampPos = {0, 0, 0.1};
constexpr VECTOR3 kLampDir = {0, 0, 1};
constexpr double kLampAttenuation[3] = {1, 0, 0.00005};
constexpr double kFlareSizeFactor = 0.02;  // × √range × intensity: 0.28 at 200 m and full intensity
constexpr double kVisibilityLimit = 0.0001;

// A steady glow, dark until the lamp is switched on.
constexpr kit::BeaconLook kFlareLook{2, 0.28, 0.3, 0, 0, 0};

double ClampUnit(double x) { return x > 1 ? 1 : (x >= 0 ? x : 0); }  // not a number → 0

bool Finite(const VECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// An item of three numbers; one with a number that is not finite counts as
// absent, so no such value reaches the host.
bool ReadVector(FILEHANDLE cfg, const char* item, VECTOR3& v) {
    VECTOR3 read = {0, 0, 0};
    if (!oapiReadItem_vec(cfg, item, read) || !Finite(read)) return false;
    v = read;
    return true;
}

}  // namespace

void spot_light::clbkSetClassCaps(FILEHANDLE cfg) {
    intensity = 1;
    range = kDefaultRange;
    spot_on = 0;
    flare_count = 1;
    spread = kDefaultSpreadDeg * RAD;
    spot_colour[0] = spot_colour[1] = spot_colour[2] = 1;
    spot = nullptr;

    VECTOR3 colour = {0, 0, 0};
    if (ReadVector(cfg, "SpotColour", colour))
        for (int i = 0; i < 3; ++i) spot_colour[i] = ClampUnit(colour[i]);

    // The slots are used in order 1 … flare_count, while every item present
    // is counted: a slot left out between present ones stays (0, 0, 0).
    for (VECTOR3& p : flare_pos) p = {0, 0, 0};
    if (!ReadVector(cfg, "FlarePos1", flare_pos[0])) flare_pos[0] = kDefaultFlarePos;
    for (int i = 1; i < kMaxFlares; ++i) {
        char item[16];
        std::snprintf(item, sizeof item, "FlarePos%d", i + 1);
        if (ReadVector(cfg, item, flare_pos[i])) ++flare_count;
    }

    flare_colour = {spot_colour[0], spot_colour[1], spot_colour[2]};
    for (int i = 0; i < flare_count; ++i)
        kit::addBeacon(*this, flare_beacon[i], &flare_pos[i], &flare_colour, kFlareLook);

    const COLOUR4 light = {static_cast<float>(spot_colour[0]), static_cast<float>(spot_colour[1]),
                           static_cast<float>(spot_colour[2]), 0.0f};
    const COLOUR4 none = {0, 0, 0, 0};
    spot = AddSpotLight(kLampPos, kLampDir, kDefaultRange, kLampAttenuation[0], kLampAttenuation[1],
                        kLampAttenuation[2], kUmbraDeg * RAD, kDefaultSpreadDeg * RAD, light, light, none);
    if (spot) spot->Activate(false);

    SetVisibilityLimit(kVisibilityLimit, -1);
}

void spot_light::SetFlareSizes() {
    const double size = std::sqrt(range) * kFlareSizeFactor * intensity;
    for (int i = 0; i < flare_count; ++i) flare_beacon[i].size = size;
}

void spot_light::ApplyLightSettings() {
    if (auto* lamp = static_cast<SpotLight*>(spot)) {
        lamp->SetRange(range);
        lamp->SetAperture(kUmbraShare * spread, spread);
        lamp->SetAttenuation(1, 0, 2 / (range * range));
        lamp->SetIntensity(intensity);
    }
    SetFlareSizes();
}
