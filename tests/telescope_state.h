// What a telescope holds: its own lines of a saved scenario, and the few
// fields that nothing the host shows gives back exactly (the target
// declination in radians, the target name as the vessel holds it, the
// instrument names), read straight from the real vessel object.
#pragma once

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "saved_lines.h"
#include "sim.h"
#include "telescope.h"

namespace telescope_state {

using testkit::savedBlock;

// The telescope's own lines: the last seventeen of its block.
inline std::vector<std::string> ownLines(const std::string& saved, const std::string& name) {
    const auto block = savedBlock(saved, name);
    constexpr long kOwnLines = 17;
    if (static_cast<long>(block.size()) < kOwnLines) return block;
    return {block.end() - kOwnLines, block.end()};
}

// A telescope's own lines with every field at its default.
inline const std::vector<std::string> kDefaultLines = {
    "SNSH 0 0.0000",
    "SP1P 0 2 2 1.0000 0.0000 1.0000",
    "SP1S 0 2 2 1.0000 0.0000 1.0000",
    "SAC 0 0 0",
    "HGAD 0 0.0000",
    "HGAR 0.0000 0.0000 0.0000 0.0000",
    "FG2 0 0.0000 0 0.0000",
    "FG1 0 0.0000 0 0.0000",
    "STR 0 0.0000 0 0.0000",
    "PV2 0 0.0000 0 0.0000",
    "NV2 0 0.0000 0 0.0000",
    "INM GHRS FOS FOC HSP",
    "TGN Moon",
    "AUTP 0 0",
    "MSHS 0 0 0 0 0 0 0",
    "MMSH 0 0 0",
    "RADC 0.000000 0.000000 0 0 0 0 0 0",
};

struct Fields {
    std::string target_name;
    std::array<std::string, 4> inst_name;
    double target_ra, target_dec;
};

// The module's class keeps its type information hidden inside the module, so
// the sanitizer's dynamic-type check has nothing to compare with here.
__attribute__((no_sanitize("vptr"))) inline Fields fields(host::Sim& sim, const std::string& name) {
    const auto* t = static_cast<const quelt*>(sim.vessel(name));
    Fields f;
    f.target_name.assign(t->target_name, strnlen(t->target_name, sizeof t->target_name));
    for (int i = 0; i < 4; ++i)
        f.inst_name[i].assign(t->inst_name[i], strnlen(t->inst_name[i], sizeof t->inst_name[i]));
    f.target_ra = t->target_ra;
    f.target_dec = t->target_dec;
    return f;
}

}  // namespace telescope_state
