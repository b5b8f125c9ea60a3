// A pilot's seat in the servicing carrier: the real module loaded into the
// host with one carrier (and whatever else a test adds), keys, frames, and
// what the host shows: the carrier's points, saved lines, HUD and notes.
//
// Tests run in the carrier's own tree (CARRIER_ROOT): the project's modules
// and classes, with stand-in astronaut classes that have no module and the
// probe classes "TEST/hand", "TEST/sa2_stbd" and "TEST/rack".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_pilot.h"

namespace carrier {

using nlohmann::json;

constexpr const char* kCarrier = "SM1";
constexpr const char* kTelescope = "Telescope";

// The carrier's points for children, by index.
enum Point : int { kAsp, kRsp, kRsu1, kRsu2, kRsu3, kSas, kSap, kSat, kZor, kFpd1, kFpd2, kHld };

// Animation ids, in the order the carrier creates them.
enum Anim : int { kAnimRingDeploy, kAnimRingRot, kAnimCoverAsi, kAnimCoverRsi, kAnimCoverRsu };

// Where "ZOR" stands with the ring swung out, carrier frame.
constexpr VECTOR3 kZorCapture = {0, 2.585, -2.992};

// The cover handles, carrier frame: 0-2 open ASI, RSI, RSU; 3-5 close them.
constexpr VECTOR3 kHandles[6] = {
    {-0.057, 1.454, 3.372}, {-0.636, 1.125, 0.925}, {1.403, 1.509, 1.22},
    {-0.057, 2.622, 1.364}, {0.774, 2.391, 0.925},  {2.102, 2.136, 1.22},
};

// A ship block of the carrier with these lines.
inline std::string carrierShip(const std::string& lines = "") {
    return testkit::orbitShip(kCarrier, "QUELT/sm1", lines);
}

// A ship block 30 m away along x, out of every scan's reach until moved.
inline std::string farShip(const std::string& name, const std::string& cls, const std::string& lines = "") {
    return testkit::orbitShip(name, cls, lines, 30.0);
}

class CarrierPilot : public testkit::ModulePilot {
protected:
    void SetUp() override { restart(CARRIER_ROOT); }

    // The carrier with these lines, the focus on it, and more ships after it.
    void load(const std::string& carrier_lines = "", const std::string& more_ships = "") {
        ModulePilot::load(testkit::orbitScenario(kCarrier, carrierShip(carrier_lines) + more_ships));
    }

    json carrier() {
        json v = dumped(kCarrier);
        if (v.is_null()) ADD_FAILURE() << "no carrier in the dump";
        return v;
    }

    json point(int i) { return carrier()["children"][i]; }

    // The vessel hanging on the carrier's point i, or "" when none.
    std::string heldAt(int i) {
        const json a = point(i)["attached"];
        return a.is_null() ? "" : a.get<std::string>();
    }

    double animation(int id) {
        const double state = ModulePilot::animation(kCarrier, id);
        if (state < 0) ADD_FAILURE() << "no animation " << id;
        return state;
    }

    std::vector<double> line(const std::string& key) { return values(kCarrier, key); }

    bool secured() {
        for (const std::string& t : noteTexts())
            if (t == "SECURED") return true;
        return false;
    }

    // Runs one full cycle of the scans: every place is looked at for both
    // kinds of point.
    void runCycle() { sim->runFrames(4); }
};

}  // namespace carrier
