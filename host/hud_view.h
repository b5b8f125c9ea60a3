// The head-up display as a person looks at it: the dump's "hud" object drawn
// as text lines or as an SVG picture. Colours are the HUD's 0xBBGGRR values.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace host {

// One line a text, "(x, y) #RRGGBB text", under a header line; "HUD off"
// when the HUD reads null.
std::string hudText(const nlohmann::json& hud);

// An SVG picture of the HUD at its size: each text at its pixel position in
// its colour over a dark background, the host's default HUD marked in grey.
// A null HUD gives the empty background of width x height marked "HUD off".
// The on-screen notes (the dump's "annotations") are drawn over it at their
// place, in their colour.
std::string hudSvg(const nlohmann::json& hud, int width, int height,
                   const nlohmann::json& notes = nlohmann::json::array());

// "#RRGGBB" of a 0xBBGGRR colour.
std::string htmlColour(unsigned bbggrr);

}  // namespace host
