// The run as data: one JSON object with the clock, focus, camera, display,
// log, stand-in modules, HUD, bodies and every vessel's state. SI units,
// angles in radians, texts as UTF-8.
#pragma once

#include <nlohmann/json.hpp>

namespace host {

class World;

// Draws the HUD (in cockpit mode) to show it.
nlohmann::json dumpWorld(World& w);
// The HUD alone, drawn now: null in external mode or without a focus vessel.
nlohmann::json dumpHud(World& w);

}  // namespace host
