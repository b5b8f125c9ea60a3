// A pilot's seat in the telescope: the real module loaded into the host with
// one telescope (and whatever else a test adds), keys, typed text, frames,
// and what the host shows: the saved scenario lines, the dump and the HUD.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim.h"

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

class TelescopePilot : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        sim.reset();  // one Sim at a time: a table case starts afresh
        sim = std::make_unique<host::Sim>(QUELT_ROOT, ::testing::TempDir() + info->test_suite_name() + "." +
                                                           info->name() + ".log");
    }

    // Loads the telescope with these scenario lines ("SNSH 2 1.0\n...").
    void load(const std::string& telescope_lines = "", const std::string& more_ships = "") {
        sim->loadScenarioText(Scenario(telescope_lines, more_ships));
    }

    // A key in the next frame, and that frame run.
    void press(int code, const std::vector<int>& modifiers = {}) {
        sim->key(code, modifiers);
        sim->runFrames(1);
    }

    // The values of one of the telescope's saved scenario lines.
    std::vector<double> line(const std::string& key) {
        std::istringstream saved(sim->saveText());
        std::string text;
        bool in_telescope = false;
        while (std::getline(saved, text)) {
            std::istringstream words(text);
            std::string first;
            words >> first;
            if (first.rfind(std::string(kTelescope) + ":", 0) == 0) in_telescope = true;
            if (!in_telescope) continue;
            if (first == "END") break;
            if (first != key) continue;
            std::vector<double> values;
            for (double v; words >> v;) values.push_back(v);
            return values;
        }
        ADD_FAILURE() << "no line " << key;
        return {};
    }

    int state(const std::string& key, size_t i = 0) { return static_cast<int>(line(key).at(i)); }

    nlohmann::json telescope() {
        const nlohmann::json dump = sim->dump();  // kept: the loop must not walk a dead temporary
        for (const auto& v : dump["vessels"])
            if (v["name"] == kTelescope) return v;
        ADD_FAILURE() << "no telescope in the dump";
        return {};
    }

    double animation(int id) {
        const nlohmann::json t = telescope();
        for (const auto& a : t["animations"])
            if (a["id"] == id) return a["state"];
        ADD_FAILURE() << "no animation " << id;
        return -1;
    }

    std::unique_ptr<host::Sim> sim;
};

}  // namespace pilot
