// A pilot's seat in any module: the real module libraries loaded into the
// host from a runnable tree, keys, typed text and frames, and what the host
// shows: saved scenario lines, the dump, animations, HUD texts and notes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "saved_lines.h"
#include "sim.h"
#include "sim_bootstrap.h"

namespace testkit {

// A scenario in Earth orbit with these ship blocks ("Name:Class\n ... END\n"),
// the focus on FOCUS.
inline std::string orbitScenario(const std::string& focus, const std::string& ships) {
    return "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
           "BEGIN_FOCUS\n  Ship " +
           focus + "\nEND_FOCUS\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

// One ship block in orbit, at POS metres from the reference orbit point
// along x (so ships of one scenario can stand metres apart), with LINES.
inline std::string orbitShip(const std::string& name, const std::string& cls, const std::string& lines = "",
                             double x_offset = 0.0) {
    return name + ":" + cls + "\n  STATUS Orbiting Earth\n  RPOS " + std::to_string(6778000.0 + x_offset) +
           " 0 0\n  RVEL 0 0 7668\n  AROT 0 0 0\n  VROT 0 0 0\n" + lines + "END\n";
}

class ModulePilot : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // A fresh host over ROOT (the project's runnable tree by default).
    void restart(const std::filesystem::path& root = QUELT_ROOT) { restartSim(sim, root); }

    void load(const std::string& scenario) { sim->loadScenarioText(scenario); }

    // A key in the next frame, and that frame run.
    void press(int code, const std::vector<int>& modifiers = {}) {
        sim->key(code, modifiers);
        sim->runFrames(1);
    }

    // The saved lines of vessel NAME's block, and the numbers of one of them.
    std::vector<std::string> block(const std::string& name) { return savedBlock(sim->saveText(), name); }
    std::vector<double> values(const std::string& name, const std::string& key) {
        return savedValues(sim->saveText(), name, key);
    }

    // The dump of vessel NAME (null when absent), kept whole while walked.
    nlohmann::json dumped(const std::string& name) {
        const nlohmann::json dump = sim->dump();
        for (const auto& v : dump["vessels"])
            if (v["name"] == name) return v;
        return nullptr;
    }

    // The state of animation ID of vessel NAME; -1 when it has none.
    double animation(const std::string& name, int id) {
        const nlohmann::json v = dumped(name);
        if (v.is_null()) return -1;
        for (const auto& a : v["animations"])
            if (a["id"] == id) return a["state"];
        return -1;
    }

    // The texts of the HUD drawn now, top to bottom as drawn.
    std::vector<std::string> hudTexts() {
        std::vector<std::string> texts;
        const nlohmann::json hud = sim->hud();
        if (hud.is_null()) return texts;
        for (const auto& line : hud["lines"]) texts.push_back(line["text"]);
        return texts;
    }

    // The texts of the notes on screen now.
    std::vector<std::string> noteTexts() {
        std::vector<std::string> texts;
        const nlohmann::json dump = sim->dump();
        for (const auto& a : dump["annotations"]) texts.push_back(a["text"]);
        return texts;
    }

    std::unique_ptr<host::Sim> sim;
};

}  // namespace testkit
