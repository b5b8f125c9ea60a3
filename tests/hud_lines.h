// The head-up display as drawn: each line's place, colour and text, for
// comparing a whole display with what a pilot should see.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "sim.h"

namespace testkit {

struct HudLine {
    int x, y;
    unsigned colour;  // 0xBBGGRR
    std::string text;
    bool operator==(const HudLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HudLine& l) {
    return os << "(" << l.x << ", " << l.y << ") " << std::hex << l.colour << std::dec << " " << l.text;
}

inline std::vector<HudLine> hudLines(host::Sim& sim) {
    std::vector<HudLine> out;
    const auto hud = sim.hud();  // kept alive while walked
    if (hud.is_null()) return out;
    for (const auto& l : hud["lines"]) out.push_back({l["x"], l["y"], l["colour"], l["text"]});
    return out;
}

}  // namespace testkit
