// A pilot's seat in an astronaut: the real astronaut libraries loaded into
// the host from a runnable tree that also holds the test classes of
// tests/data/astronaut (as "TEST/..."), a work stand to hang on, and the
// geometry a test needs to put things at the astronaut's hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "module_pilot.h"
#include "portable.h"

namespace astro {

namespace fs = std::filesystem;

// Where the hand's grapple point rests, in the astronaut's frame.
constexpr VECTOR3 kHand = {0.2223, -0.2097, 0.36};
constexpr VECTOR3 kHolderSeat = {0.156, -0.352, 0.552};

// The project's runnable tree with the test classes added, copied once per
// test process into a folder of its own and removed when the process ends.
class ProbeTree {
public:
    ProbeTree() {
        root_ = fs::temp_directory_path() / ("quelt_astronaut_test." + std::to_string(std::random_device{}()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(QUELT_ROOT, root_, fs::copy_options::recursive);
        fs::copy(fs::path(QUELT_TEST_DATA) / "astronaut", root_ / "Config" / "TEST", fs::copy_options::recursive);
    }
    ~ProbeTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

inline const fs::path& probeRoot() {
    static const ProbeTree tree;
    return tree.root();
}

// An astronaut hanging on the stand's foot place POINT, with scenario LINES.
inline std::string eva(const std::string& name, const std::string& cls, const std::string& lines = "", int point = 0) {
    return testkit::orbitShip(name, cls, "  ATTACHED " + std::to_string(point) + ":0,Stand\n" + lines);
}

// The stand's foot place 0, where EVA1 hangs: its position, direction and rotation.
struct Params {
    VECTOR3 pos, dir, rot;
};
inline Params standPoint(host::Sim& sim) {
    VESSEL* stand = sim.vessel("Stand");
    Params p;
    stand->GetAttachmentParams(stand->GetAttachmentHandle(false, 0), p.pos, p.dir, p.rot);
    return p;
}
inline void setStandPoint(host::Sim& sim, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) {
    VESSEL* stand = sim.vessel("Stand");
    stand->SetAttachmentParams(stand->GetAttachmentHandle(false, 0), pos, dir, rot);
}

inline std::string stand() { return testkit::orbitShip("Stand", "QUELT/workstand"); }

class AstronautPilot : public testkit::ModulePilot {
protected:
    // Each test runs in a folder of its own: the sound connector writes its
    // log file into the current directory.
    void SetUp() override {
        work_.emplace("quelt_astronaut_work");
        restart();
    }
    void TearDown() override {
        sim.reset();
        work_.reset();
    }

    void restart() { ModulePilot::restart(probeRoot()); }

    // The stand with EVA1 on it (and more ships), the focus on FOCUS.
    void loadWith(const std::string& eva1_lines, const std::string& more = "", const std::string& focus = "EVA1") {
        load(testkit::orbitScenario(focus, stand() + eva("EVA1", "QUELT/ev1", eva1_lines) + more));
    }

    VECTOR3 global(const std::string& name, const VECTOR3& local) {
        VECTOR3 g;
        sim->vessel(name)->Local2Global(local, g);
        return g;
    }
    VECTOR3 rotated(const std::string& name, const VECTOR3& local) {
        VECTOR3 g;
        sim->vessel(name)->GlobalRot(local, g);
        return g;
    }
    // A global position in vessel NAME's frame
    VECTOR3 inFrame(const std::string& name, const VECTOR3& g) {
        VECTOR3 l;
        sim->vessel(name)->Global2Local(g, l);
        return l;
    }
    // The global position of a vessel's point (to a parent when TOPARENT).
    VECTOR3 pointGlobal(const std::string& name, bool toparent, int index) {
        VESSEL* v = sim->vessel(name);
        VECTOR3 pos, dir, rot;
        v->GetAttachmentParams(v->GetAttachmentHandle(toparent, index), pos, dir, rot);
        return global(name, pos);
    }
    // Puts vessel NAME so that its point to a parent J lies at LOCAL in
    // EVA1's frame.
    void atHand(const std::string& name, int j, const VECTOR3& local) { sim->align(name, false, j, "EVA1", local); }

    std::string log() {
        std::ifstream in(work_->path() / "OrbiterSound_Log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::optional<portable::WorkingFolder> work_;
};

// Global positions lie some 1.5e11 m from the origin: a few 1e-5 m apart
// when equal.
constexpr double kGlobalPrecision = 1e-3;

inline void expectNear(const VECTOR3& a, const VECTOR3& b, double tolerance = 1e-6) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline VECTOR3 vec(const nlohmann::json& j) { return {j[0], j[1], j[2]}; }

}  // namespace astro
