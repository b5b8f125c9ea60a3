// A pilot's seat in the telescope: the real module loaded into the host with
// one telescope (and whatever else a test adds), keys, typed text, frames,
// and what the host shows: the saved scenario lines, the dump and the HUD.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "module_pilot.h"

namespace pilot {

constexpr const char* kTelescope = "Telescope";

// Animation ids, in the order the telescope creates them.
enum Anim {
    kAnimSunshield = 0,
    kAnimHgaDeploy = 1,
    kAnimSa1pRoll = 16,
    kAnimSa2pRot = 22,
    kAnimSa2pPanel = 23,
};

// A scenario with the telescope alone in orbit (its block takes the given
// lines) and any further ships after it.
inline std::string Scenario(const std::string& telescope_lines, const std::string& more_ships = "") {
    return "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
           "BEGIN_FOCUS\n  Ship Telescope\nEND_FOCUS\n"
           "BEGIN_SHIPS\n"
           "Telescope:QUELT/quelt\n"
           "  STATUS Orbiting Earth\n  RPOS 6778000 0 0\n  RVEL 0 0 7668\n  AROT 0 0 0\n  VROT 0 0 0\n" +
           telescope_lines + "END\n" + more_ships + "END_SHIPS\n";
}

class TelescopePilot : public testkit::ModulePilot {
protected:
    // Loads the telescope with these scenario lines ("SNSH 2 1.0\n...").
    void load(const std::string& telescope_lines = "", const std::string& more_ships = "") {
        ModulePilot::load(Scenario(telescope_lines, more_ships));
    }

    // The values of one of the telescope's saved scenario lines.
    std::vector<double> line(const std::string& key) {
        const auto text = testkit::savedLine(sim->saveText(), kTelescope, key);
        if (!text) {
            ADD_FAILURE() << "no line " << key;
            return {};
        }
        std::istringstream words(*text);
        std::vector<double> values;
        for (double v; words >> v;) values.push_back(v);
        return values;
    }

    int state(const std::string& key, size_t i = 0) { return static_cast<int>(line(key).at(i)); }

    nlohmann::json telescope() {
        nlohmann::json t = dumped(kTelescope);
        if (t.is_null()) ADD_FAILURE() << "no telescope in the dump";
        return t;
    }

    double animation(int id) {
        const double state = ModulePilot::animation(kTelescope, id);
        if (state < 0) ADD_FAILURE() << "no animation " << id;
        return state;
    }
};

}  // namespace pilot
