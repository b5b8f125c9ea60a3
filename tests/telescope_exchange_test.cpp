// The telescope's component exchange seen through the host: a part taken off
// by touching its handle, its bay freed once the part has left, a matching
// part let go at a free bay fitted again, the order of the tests on one
// point, the wing gates, the reach of the scan and the mesh pass after
// loading. Probes are small vessels of the classes in tests/data/exchange.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "portable.h"
#include "script.h"
#include "telescope_pilot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pilot::kTelescope;

// A runnable tree with the real modules and classes and, as "TEST/...", the
// probe classes. One per test process, removed when it ends.
class ProbeTree {
public:
    ProbeTree() : root_(portable::uniqueTempDir("quelt_exchange_test")) {
        fs::create_directories(root_ / "Config");
        fs::create_directories(root_ / "Scenarios");
        portable::shareDirectory(fs::path(QUELT_ROOT) / "Modules", root_ / "Modules");
        portable::shareDirectory(fs::path(QUELT_ROOT) / "Config" / "QUELT", root_ / "Config" / "QUELT");
        portable::shareDirectory(fs::path(QUELT_TEST_DATA) / "exchange", root_ / "Config" / "TEST");
    }
    ~ProbeTree() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

const fs::path& ProbeRoot() {
    static const ProbeTree tree;
    return tree.root();
}

// The twelve components as a pilot finds them: the status light that is the
// handle, the telescope's point for children that is the bay, the mesh, the
// part vessel made at take-off and the saved line holding the bay state.
struct Part {
    const char* label;
    int light;
    int bay;  // index among the telescope's points for children
    int mesh;
    const char* vessel;
    const char* vessel_class;
    const char* line;
    size_t index;
};

enum : int { kWfc, kInst1, kInst2, kInst3, kInst4, kFgs1, kFgs2, kRsu1, kRsu2, kRsu3, kStbd, kPort };

const Part kParts[] = {
    {"WFC", 14, 0, 1, "WFC", "QUELT/wfc", "MSHS", 0},
    {"INST1", 15, 2, 2, "GHRS", "QUELT/inst1", "MSHS", 1},
    {"INST2", 16, 3, 3, "FOS", "QUELT/inst2", "MSHS", 2},
    {"INST3", 17, 4, 4, "FOC", "QUELT/inst3", "MSHS", 3},
    {"INST4", 18, 5, 5, "HSP", "QUELT/inst4", "MSHS", 4},
    {"FGS1", 20, 6, 6, "FGS1", "QUELT/fgs1", "MSHS", 5},
    {"FGS2", 19, 1, 7, "FGS2", "QUELT/fgs2", "MSHS", 6},
    {"RSU1", 24, 7, 9, "RSU1", "QUELT/rsu1", "MMSH", 0},
    {"RSU2", 25, 8, 10, "RSU2", "QUELT/rsu2", "MMSH", 1},
    {"RSU3", 26, 9, 11, "RSU3", "QUELT/rsu3", "MMSH", 2},
    {"starboard wing", 4, 10, 13, "ZORArray_Stbd", "QUELT/sa1_stbd", "SP1S", 0},
    {"port wing", 5, 11, 12, "ZORArray_Port", "QUELT/sa1_port", "SP1P", 0},
};

constexpr int kMeshSa1Port = 12, kMeshSa1Stbd = 13, kMeshSa2Port = 14, kMeshSa2Stbd = 15;

// Both SA1 wings with their masts deployed and blankets rolled up: the gates
// for taking them off are open.
const std::string kWingsReady = "SP1S 0 0 2 0.0 0.0 1.0\nSP1P 0 0 2 0.0 0.0 1.0\n";

// The scan looks at points to parents on the second and fourth of its four
// steps, so a probe with one such point is seen within four steps and a
// release followed by an install takes at most eight.
constexpr long kCycle = 4;

class Exchange : public pilot::TelescopePilot {
protected:
    void SetUp() override { restart(); }

    // A fresh simulation (the old one goes first: one Sim at a time).
    void restart() {
        sim.reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        sim = std::make_unique<host::Sim>(ProbeRoot(),
                                          ::testing::TempDir() + info->test_suite_name() + "." + info->name() + ".log");
    }

    static VECTOR3 vec(const json& j) { return {j[0], j[1], j[2]}; }
    VECTOR3 handle(int light) { return vec(telescope()["beacons"][light]["pos"]); }
    VECTOR3 bay(int point) { return vec(telescope()["children"][point]["pos"]); }

    // Creates NAME of CLASS if needed and puts its point 0 (of the side
    // named) at a place given in the telescope's frame.
    void put(const std::string& name, const std::string& cls, const VECTOR3& at, bool child_point = false) {
        if (!sim->handle(name)) sim->create(name, cls);
        sim->align(name, child_point, 0, kTelescope, at);
    }
    void touch(int light) { put("Finger", "TEST/finger", handle(light)); }

    bool exists(const std::string& name) { return sim->handle(name) != nullptr; }
    int bayState(const Part& p) { return state(p.line, p.index); }
    int visibility(int mesh) { return telescope()["meshes"][mesh]["visibility"]; }
    std::string holds(int point) {
        const json a = telescope()["children"][point]["attached"];
        return a.is_null() ? "" : a.get<std::string>();
    }
    // (The dump is kept in a variable: a loop over a part of a temporary
    // would outlive it.)
    json vessel(const std::string& name) {
        const json dump = sim->dump();
        for (const auto& v : dump["vessels"])
            if (v["name"] == name) return v;
        return nullptr;
    }
    std::vector<std::string> notes() {
        const json dump = sim->dump();
        std::vector<std::string> texts;
        for (const auto& a : dump["annotations"]) texts.push_back(a["text"]);
        return texts;
    }
    // The words of one of the telescope's saved lines.
    std::vector<std::string> words(const std::string& key) {
        std::istringstream saved(sim->saveText());
        bool in_telescope = false;
        for (std::string text; std::getline(saved, text);) {
            std::istringstream in(text);
            std::string first;
            in >> first;
            if (first.rfind(std::string(kTelescope) + ":", 0) == 0) in_telescope = true;
            if (!in_telescope || first != key) continue;
            std::vector<std::string> values;
            for (std::string w; in >> w;) values.push_back(w);
            return values;
        }
        ADD_FAILURE() << "no line " << key;
        return {};
    }
    // Bay states, door states and vessels: what an exchange action changes.
    std::string exchangeState() {
        std::string text;
        for (const char* key : {"MSHS", "MMSH", "SP1S", "SP1P", "STR", "FG2", "PV2", "NV2", "FG1"})
            for (const std::string& w : words(key)) text += w + " ";
        for (const std::string& name : sim->vesselNames()) text += name + " ";
        return text;
    }
    // Runs frame by frame until `done` holds; the frames that took, or 0
    // when it did not hold after `most` frames.
    long framesUntil(const std::function<bool()>& done, long most) {
        for (long n = 1; n <= most; ++n) {
            sim->runFrames(1);
            if (done()) return n;
        }
        return 0;
    }
};

// ----------------------------------------------------------------- take-off

TEST_F(Exchange, TouchedHandleReleasesItsComponentOntoItsBay) {
    for (const Part& p : kParts) {
        SCOPED_TRACE(p.label);
        restart();
        load(kWingsReady);
        ASSERT_EQ(visibility(p.mesh), 1);
        touch(p.light);
        ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);

        EXPECT_EQ(bayState(p), 1);
        EXPECT_EQ(visibility(p.mesh), 0);
        const json part = vessel(p.vessel);
        EXPECT_EQ(part["class"], p.vessel_class);
        EXPECT_EQ(holds(p.bay), p.vessel);
        EXPECT_EQ(part["parents"][0]["attached"], kTelescope);
        EXPECT_TRUE(notes().empty());
        sim->runFrames(1);
        EXPECT_EQ(notes(), std::vector<std::string>{"RELEASED"});
    }
}

TEST_F(Exchange, EveryPartLetGoWhereItHungIsFittedAgain) {
    // Nothing is lost on the way: the component is fitted or a vessel.
    load(kWingsReady);
    for (const Part& p : kParts) {
        SCOPED_TRACE(p.label);
        touch(p.light);
        ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);
        sim->deleteVessel("Finger");
        sim->detach(p.vessel);
        EXPECT_GT(framesUntil([&] { return !exists(p.vessel); }, 2 * kCycle), 0);
        EXPECT_EQ(bayState(p), 0);
        EXPECT_EQ(visibility(p.mesh), 1);
        sim->runFrames(1);
        const auto shown = notes();  // "RELEASED" may still show beside it
        EXPECT_NE(std::find(shown.begin(), shown.end(), "SECURED"), shown.end());
    }
}

TEST_F(Exchange, TakingThePartOffItsBayFreesTheBay) {
    const Part& p = kParts[kInst2];
    load();
    touch(p.light);
    ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);
    sim->deleteVessel("Finger");
    sim->detach(p.vessel);
    sim->place(p.vessel, {-3, 0, -10}, kTelescope);

    EXPECT_GT(framesUntil([&] { return bayState(p) == 2; }, kCycle), 0);
    EXPECT_EQ(holds(p.bay), "");
    EXPECT_EQ(visibility(p.mesh), 0);
    sim->runFrames(2 * kCycle);
    EXPECT_EQ(bayState(p), 2);
    EXPECT_TRUE(exists(p.vessel));
}

TEST_F(Exchange, HandlesWorkWithTheLightsShownOrNot) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "lights shown" : "lights off");
        restart();
        load();
        sim->setGrapplePoints(shown);
        touch(kParts[kWfc].light);
        EXPECT_GT(framesUntil([&] { return exists("WFC"); }, kCycle), 0);
    }
}

TEST_F(Exchange, DoorHandlesOpenPairsAtRestClosedAndCloseHalvesAtRestOpen) {
    struct Case {
        const char* pair;
        std::string lines;
        int light;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"STR", "", 0, {1, 0, 1, 0}},
        {"FG2", "", 1, {1, 0, 1, 0}},
        {"PV2", "", 2, {1, 0, 1, 0}},
        {"NV2", "", 3, {1, 0, 1, 0}},
        {"FG1", "", 21, {1, 0, 1, 0}},
        {"STR", "STR 2 1.0 2 1.0\n", 6, {3, 1, 2, 1}},
        {"STR", "STR 2 1.0 2 1.0\n", 7, {2, 1, 3, 1}},
        {"FG2", "FG2 2 1.0 2 1.0\n", 9, {2, 1, 3, 1}},
        {"PV2", "PV2 2 1.0 2 1.0\n", 10, {3, 1, 2, 1}},
        {"NV2", "NV2 2 1.0 2 1.0\n", 13, {2, 1, 3, 1}},
        {"FG1", "FG1 2 1.0 2 1.0\n", 22, {3, 1, 2, 1}},
        {"FG1", "FG1 2 1.0 2 1.0\n", 23, {2, 1, 3, 1}},
        // A handle acts only on the state it is for.
        {"STR", "STR 2 1.0 0 0.0\n", 0, {2, 1, 0, 0}},
        {"NV2", "NV2 0 0.0 0 0.0\n", 12, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pair) + " handle " + std::to_string(c.light));
        restart();
        load(c.lines);
        touch(c.light);
        sim->runFrames(kCycle);
        std::vector<double> states = line(c.pair);
        ASSERT_EQ(states.size(), 4u);
        // Which end each half is near.
        states[1] = states[1] > 0.5;
        states[3] = states[3] > 0.5;
        EXPECT_EQ(states, c.after);
    }
}

// -------------------------------------------------------- one point, two tests

TEST_F(Exchange, OnePointActsOnTheTestFirstInOrder) {
    // A released bay whose part vessel is gone is freed by any point at all,
    // so such a bay and a handle meet on one point.
    struct Case {
        const char* label;
        std::string lines;
        int light;
        std::function<bool()> first;   // what the first action did
        std::function<bool()> second;  // and the action after it
    };
    const Case cases[] = {
        {"doors before components", "MSHS 1 0 0 0 0 0 0\n", 0,
         [this] { return state("STR") == 1 && bayState(kParts[kWfc]) == 1; },
         [this] { return bayState(kParts[kWfc]) == 2; }},
        {"WFC before the instruments", "MSHS 0 1 0 0 0 0 0\n", kParts[kWfc].light,
         [this] { return exists("WFC") && bayState(kParts[kInst1]) == 1; },
         [this] { return bayState(kParts[kInst1]) == 2; }},
        {"RSU before the wings", kWingsReady + "MMSH 0 0 1\n", kParts[kStbd].light,
         [this] { return bayState(kParts[kRsu3]) == 2 && !exists("ZORArray_Stbd"); },
         [this] { return exists("ZORArray_Stbd"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart();
        load(c.lines);
        touch(c.light);
        const std::string before = exchangeState();
        ASSERT_GT(framesUntil([&] { return exchangeState() != before; }, kCycle), 0);
        EXPECT_TRUE(c.first());
        EXPECT_GT(framesUntil(c.second, kCycle), 0);
    }
}

// ------------------------------------------------------------------ install

TEST_F(Exchange, PartIsInstalledWithinFourStepsAt015mButNotAt025m) {
    struct Case {
        int part;
        std::string lines;
        double offset;
        bool installed;
    };
    const Case cases[] = {
        {kInst2, "MSHS 0 0 2 0 0 0 0\n", 0.15, true},
        {kInst2, "MSHS 0 0 2 0 0 0 0\n", 0.25, false},
        {kRsu2, "MMSH 0 2 0\n", 0.15, true},
        {kRsu2, "MMSH 0 2 0\n", 0.25, false},
        {kPort, "SP1P 2 0 2 0.0 0.0 1.0\n", 0.15, true},
        {kPort, "SP1P 2 0 2 0.0 0.0 1.0\n", 0.25, false},
    };
    for (const Case& c : cases) {
        const Part& p = kParts[c.part];
        SCOPED_TRACE(std::string(p.label) + " at " + std::to_string(c.offset) + " m");
        restart();
        load(c.lines);
        ASSERT_EQ(visibility(p.mesh), 0);
        put("Spare", p.vessel_class, bay(p.bay) + VECTOR3{0, c.offset * 0.6, c.offset * 0.8});
        const long frames = framesUntil([&] { return !exists("Spare"); }, 2 * kCycle);
        if (c.installed) {
            EXPECT_GT(frames, 0);
            EXPECT_LE(frames, kCycle);
            EXPECT_EQ(bayState(p), 0);
            EXPECT_EQ(visibility(p.mesh), 1);
            sim->runFrames(1);
            EXPECT_EQ(notes(), std::vector<std::string>{"SECURED"});
        } else {
            EXPECT_EQ(frames, 0);
            EXPECT_EQ(bayState(p), 2);
            EXPECT_EQ(visibility(p.mesh), 0);
        }
    }
}

TEST_F(Exchange, PartStillHeldIsLeftAloneUntilLetGo) {
    const Part& p = kParts[kInst2];
    load("MSHS 0 0 2 0 0 0 0\n");
    sim->create("Hand", "TEST/hand");
    sim->create("Spare", p.vessel_class);
    sim->attach("Hand", 0, "Spare", 0);
    sim->align("Hand", true, 0, kTelescope, bay(p.bay));
    sim->runFrames(2 * kCycle);
    EXPECT_TRUE(exists("Spare"));
    EXPECT_EQ(bayState(p), 2);

    sim->detach("Spare");
    EXPECT_GT(framesUntil([&] { return !exists("Spare"); }, kCycle), 0);
    EXPECT_EQ(bayState(p), 0);
}

TEST_F(Exchange, InstallPointPrefixDecidesWhichBayAPartFits) {
    struct Case {
        const char* label;
        std::string lines;
        const char* part_class;
        int bay;  // the part of kParts whose bay it is let go at
        bool installed;
        bool child_point = false;
    };
    const Case cases[] = {
        {"RSU1 part at RSU3 bay", "MMSH 0 0 2\n", "QUELT/rsu1", kRsu3, true},
        {"RSU3 part at RSU1 bay", "MMSH 2 0 0\n", "QUELT/rsu3", kRsu1, true},
        {"FGS2 part at FGS1 bay", "MSHS 0 0 0 0 0 2 0\n", "QUELT/fgs2", kFgs1, true},
        {"FGS1 part at FGS2 bay", "MSHS 0 0 0 0 0 0 2\n", "QUELT/fgs1", kFgs2, true},
        {"IN2 part at bay 2", "MSHS 0 0 2 0 0 0 0\n", "QUELT/inst2", kInst2, true},
        {"IN1 part at bay 2", "MSHS 0 0 2 0 0 0 0\n", "QUELT/inst1", kInst2, false},
        {"IN3 part at bay 2", "MSHS 0 0 2 0 0 0 0\n", "QUELT/inst3", kInst2, false},
        {"IN4 part at bay 1", "MSHS 0 2 0 0 0 0 0\n", "QUELT/inst4", kInst1, false},
        {"WFC part at RSU2 bay", "MMSH 0 2 0\n", "QUELT/wfc", kRsu2, false},
        {"RSU2 part at WFC bay", "MSHS 2 0 0 0 0 0 0\n", "QUELT/rsu2", kWfc, false},
        // Parts hang by points to a parent; a vessel's place of that name is no part.
        {"a point for children beginning RSU", "MMSH 0 2 0\n", "TEST/socket", kRsu2, false, true},
        {"S1S part at the port bay", "SP1P 2 0 2 0.0 0.0 1.0\n", "QUELT/sa1_stbd", kPort, false},
        {"S1P part at the starboard bay", "SP1S 2 0 2 0.0 0.0 1.0\n", "QUELT/sa1_port", kStbd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Part& p = kParts[c.bay];
        restart();
        load(c.lines);
        put("Spare", c.part_class, bay(p.bay), c.child_point);
        const long frames = framesUntil([&] { return !exists("Spare"); }, 2 * kCycle);
        EXPECT_EQ(frames > 0, c.installed);
        EXPECT_EQ(bayState(p), c.installed ? 0 : 2);
        EXPECT_EQ(visibility(p.mesh), c.installed ? 1 : 0);
    }
}

TEST_F(Exchange, EitherWingModelFitsAWingBay) {
    struct Case {
        const char* label;
        std::string lines;
        const char* part_class;
        int bay;
        size_t model_index;  // in SAC: port 1, starboard 2
        int model;
        int shown, hidden;
    };
    const Case cases[] = {
        {"SA2 at the starboard bay an SA1 left", "SP1S 2 0 2 0.0 0.0 1.0\n", "QUELT/sa2_stbd", kStbd, 2, 1,
         kMeshSa2Stbd, kMeshSa1Stbd},
        {"SA2 at the port bay an SA1 left", "SP1P 2 0 2 0.0 0.0 1.0\n", "QUELT/sa2_port", kPort, 1, 1, kMeshSa2Port,
         kMeshSa1Port},
        {"SA1 at the starboard bay an SA2 left", "SAC 0 0 1\nSP1S 2 0 0 0.0 0.0 0.0\n", "QUELT/sa1_stbd", kStbd, 2, 0,
         kMeshSa1Stbd, kMeshSa2Stbd},
        {"SA1 at the port bay an SA2 left", "SAC 1 1 0\nSP1P 2 0 0 0.0 0.0 0.0\n", "QUELT/sa1_port", kPort, 1, 0,
         kMeshSa1Port, kMeshSa2Port},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Part& p = kParts[c.bay];
        restart();
        load(c.lines);
        if (c.model == 1) {
            // An SA2 wing offers its install point (its point to a parent 2)
            // once its first grapple point has been taken: a hand far aft
            // takes it for a step and lets it go.
            sim->create("Hand", "TEST/hand");
            sim->place("Hand", {0, 0, -30}, kTelescope);
            sim->create("Spare", c.part_class);
            sim->attach("Hand", 0, "Spare", 0);
            sim->runFrames(1);
            sim->detach("Spare");
            sim->align("Spare", false, 2, kTelescope, bay(p.bay));
        } else {
            put("Spare", c.part_class, bay(p.bay));
        }
        EXPECT_GT(framesUntil([&] { return !exists("Spare"); }, kCycle), 0);
        EXPECT_EQ(bayState(p), 0);
        EXPECT_EQ(state("SAC", c.model_index), c.model);
        EXPECT_EQ(visibility(c.shown), 1);
        EXPECT_EQ(visibility(c.hidden), 0);
    }
}

TEST_F(Exchange, Sa2WingTakenOffLeavesAsAnSa2Part) {
    // SA2 wings at rest with their panels turned in and the wings not turned.
    struct Case {
        int part;
        const char* vessel_class;
        int mesh;
    };
    for (const Case c : {Case{kStbd, "QUELT/sa2_stbd", kMeshSa2Stbd}, Case{kPort, "QUELT/sa2_port", kMeshSa2Port}}) {
        const Part& p = kParts[c.part];
        SCOPED_TRACE(p.label);
        restart();
        load("SAC 1 1 1\nSP1S 0 0 0 0.0 0.0 0.0\nSP1P 0 0 0 0.0 0.0 0.0\n");
        ASSERT_EQ(visibility(c.mesh), 1);
        touch(p.light);
        ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);
        EXPECT_EQ(vessel(p.vessel)["class"], c.vessel_class);
        EXPECT_EQ(visibility(c.mesh), 0);
        EXPECT_EQ(holds(p.bay), p.vessel);
    }
}

// ----------------------------------------------------------- instrument names

TEST_F(Exchange, InstrumentBayKeepsTheNameOfThePartInstalledForItsNextTakeOff) {
    // The name field holds five characters: a longer name is cut to them.
    struct Case {
        const char* installed;
        const char* kept;
    };
    for (const Case c :
         {Case{"ACS", "ACS"}, Case{"NICMO", "NICMO"}, Case{"NICMOS", "NICMO"}, Case{"STIS-replacement", "STIS-"}}) {
        SCOPED_TRACE(c.installed);
        const Part& p = kParts[kInst2];
        restart();
        load("MSHS 0 0 2 0 0 0 0\n");
        put(c.installed, p.vessel_class, bay(p.bay));
        ASSERT_GT(framesUntil([&] { return !exists(c.installed); }, kCycle), 0);
        EXPECT_EQ(words("INM"), (std::vector<std::string>{"GHRS", c.kept, "FOC", "HSP"}));

        touch(p.light);
        ASSERT_GT(framesUntil([&] { return exists(c.kept); }, kCycle), 0);
        EXPECT_EQ(vessel(c.kept)["class"], p.vessel_class);
        EXPECT_EQ(holds(p.bay), c.kept);
    }
}

// ------------------------------------------------------ bays in states 1 and 2

TEST_F(Exchange, ReleasedBayTakesNoPartAndOnlyAFittedComponentComesOff) {
    const Part& p = kParts[kInst2];
    load();
    touch(p.light);
    ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);
    const size_t vessels = sim->vesselCount();

    // The finger stays on the handle; a second part is let go at the bay.
    put("Spare", p.vessel_class, bay(p.bay));
    sim->runFrames(2 * kCycle);
    EXPECT_EQ(bayState(p), 1);
    EXPECT_TRUE(exists("Spare"));
    EXPECT_EQ(holds(p.bay), p.vessel);
    EXPECT_EQ(sim->vesselCount(), vessels + 1);

    // Free: the handle still does nothing.
    sim->deleteVessel("Spare");
    sim->deleteVessel(p.vessel);
    EXPECT_GT(framesUntil([&] { return bayState(p) == 2; }, kCycle), 0);
    sim->runFrames(2 * kCycle);
    EXPECT_EQ(bayState(p), 2);
    EXPECT_EQ(sim->vesselNames(), (std::vector<std::string>{kTelescope, "Finger"}));
}

TEST_F(Exchange, LoadedReleasedBaysWhosePartsWereNotRestoredGoFree) {
    load("MSHS 1 1 1 1 1 1 1\nMMSH 1 1 1\n");
    put("Finger", "TEST/finger", {0, 0, 10});
    // One bay a scan, seen on one step of every four.
    sim->runFrames(7 * kCycle);
    EXPECT_EQ(line("MSHS"), (std::vector<double>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(line("MMSH"), (std::vector<double>{2, 2, 2}));
    for (int c = kWfc; c <= kRsu3; ++c) EXPECT_EQ(visibility(kParts[c].mesh), 0) << kParts[c].label;
}

TEST_F(Exchange, OnlyVesselsWithin20mAreLookedAt) {
    struct Case {
        const char* label;
        double distance;  // m; none: no other vessel at all
        int after;
    };
    for (const Case c : {Case{"nobody", -1, 1}, Case{"19.9 m", 19.9, 2}, Case{"20.1 m", 20.1, 1}}) {
        SCOPED_TRACE(c.label);
        restart();
        load("MSHS 1 0 0 0 0 0 0\n");
        if (c.distance > 0) {
            sim->create("Finger", "TEST/finger");
            sim->place("Finger", {0, c.distance, 0}, kTelescope);
        }
        sim->runFrames(2 * kCycle);
        EXPECT_EQ(bayState(kParts[kWfc]), c.after);
        EXPECT_EQ(visibility(kParts[kWfc].mesh), 0);
    }
}

// --------------------------------------------------------------------- wings

TEST_F(Exchange, PortSa1WingLeavesHalfRolledOnlyFromItsHalfStop) {
    struct Case {
        double roll;
        const char* vessel_class;
        double roll_after;
    };
    for (const Case c :
         {Case{0.5, "QUELT/sa1_port_50", 1.0}, Case{0.3, "QUELT/sa1_port", 0.3}, Case{1.0, "QUELT/sa1_port", 1.0}}) {
        SCOPED_TRACE(c.roll);
        const Part& p = kParts[kPort];
        restart();
        load("SAC 0 0 0\nSP1P 0 0 2 0.0 0.0 " + std::to_string(c.roll) + "\n");
        touch(p.light);
        ASSERT_GT(framesUntil([&] { return exists(p.vessel); }, kCycle), 0);
        EXPECT_EQ(vessel(p.vessel)["class"], c.vessel_class);
        EXPECT_EQ(holds(p.bay), p.vessel);
        EXPECT_EQ(line("SP1P").at(5), c.roll_after);
        EXPECT_EQ(animation(pilot::kAnimSa1pRoll), c.roll_after);
        EXPECT_EQ(state("SAC", 0), 1);  // the blanket now rolls all the way
        EXPECT_EQ(visibility(kMeshSa1Port), 0);
    }
}

TEST_F(Exchange, ShutWingGateHoldsAReleasedWingUntilItOpens) {
    // The starboard wing released with its mast stowed, its part on the bay.
    const Part& p = kParts[kStbd];
    load("SP1S 1 2 2 1.0 0.0 1.0\n",
         "ZORArray_Stbd:QUELT/sa1_stbd\n  STATUS Orbiting Earth\n  RPOS 6778000 0 0\n  RVEL 0 0 7668\n"
         "  AROT 0 0 0\n  ATTACHED 10:0,Telescope\nEND\n");
    ASSERT_EQ(holds(p.bay), p.vessel);
    sim->detach(p.vessel);
    sim->runFrames(2 * kCycle);
    EXPECT_EQ(bayState(p), 1);      // not marked free
    EXPECT_TRUE(exists(p.vessel));  // nor installed, though it is at its bay

    press(OAPI_KEY_F5);  // the masts deploy: 14.3 s
    EXPECT_GT(framesUntil([&] { return !exists(p.vessel); }, 1000), 0);
    EXPECT_EQ(bayState(p), 0);
    EXPECT_EQ(visibility(kMeshSa1Stbd), 1);
}

TEST_F(Exchange, ShutWingGateIgnoresTheWingHandle) {
    const Part& p = kParts[kStbd];
    for (const std::string& lines : {std::string("SP1S 0 2 2 1.0 0.0 1.0\n"), std::string("SP1S 0 0 0 0.0 0.0 0.0\n"),
                                     std::string("SAC 0 0 1\nSP1S 0 0 2 0.0 0.0 1.0\n")}) {
        SCOPED_TRACE(lines);
        restart();
        load(lines);
        touch(p.light);
        sim->runFrames(2 * kCycle);
        EXPECT_FALSE(exists(p.vessel));
        EXPECT_EQ(bayState(p), 0);
    }
}

// ------------------------------------------------------------ mesh pass

TEST_F(Exchange, MeshesOfPartsNotFittedAreHiddenAfterLoading) {
    struct Case {
        const char* label;
        std::string lines;
        std::vector<int> hidden;
        int roll_unlimited;
    };
    const Case cases[] = {
        {"defaults", "", {kMeshSa2Port, kMeshSa2Stbd}, 0},
        {"bays released or free", "MSHS 1 0 2 0 0 0 1\nMMSH 0 2 0\n", {1, 3, 7, 10, kMeshSa2Port, kMeshSa2Stbd}, 0},
        {"SA2 wings", "SAC 0 1 1\n", {kMeshSa1Port, kMeshSa1Stbd}, 1},
        {"SA2 port wing only", "SAC 0 1 0\n", {kMeshSa1Port, kMeshSa2Stbd}, 1},
        {"every bay free: the third FGS stays",
         "MSHS 2 2 2 2 2 2 2\nMMSH 2 2 2\n",
         {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, kMeshSa2Port, kMeshSa2Stbd},
         0},
        {"wings off",
         "SP1S 2 2 2 1.0 0.0 1.0\nSP1P 1 2 2 1.0 0.0 1.0\n",
         {kMeshSa1Port, kMeshSa1Stbd, kMeshSa2Port, kMeshSa2Stbd},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart();
        load(c.lines);
        const json meshes = telescope()["meshes"];
        ASSERT_EQ(meshes.size(), 16u);
        for (int m = 0; m < 16; ++m) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), m) != c.hidden.end();
            EXPECT_EQ(meshes[m]["visibility"], hidden ? 0 : 1) << "mesh " << m;
        }
        EXPECT_EQ(state("SAC", 0), c.roll_unlimited);
    }
}

// ------------------------------------------------------------ bundled script

TEST(ExchangeScript, TakesAnInstrumentOutAndPutsAnotherInAndASaveKeepsIt) {
    const fs::path scenarios = fs::path(QUELT_ROOT) / "Scenarios";
    std::string saved;
    {
        host::Sim sim(QUELT_ROOT, ::testing::TempDir() + "ExchangeScript.log");
        sim.loadScenario(scenarios / "TelescopeExchange.scn");
        std::ifstream script(scenarios / "TelescopeExchange.qs");
        ASSERT_TRUE(script);
        std::ostringstream out;
        host::ScriptRunner(sim, out, false).run(script, "TelescopeExchange.qs");
        EXPECT_EQ(sim.handle("ACS"), nullptr);  // fitted in bay 2
        EXPECT_NE(sim.handle("FOS"), nullptr);  // floats aft
        saved = sim.saveText();
    }
    host::Sim sim(QUELT_ROOT, ::testing::TempDir() + "ExchangeScript.reload.log");
    sim.loadScenarioText(saved);
    const std::string again = sim.saveText();
    EXPECT_NE(again.find("  INM GHRS ACS FOC HSP\n"), std::string::npos) << again;
    EXPECT_NE(again.find("  MSHS 0 0 0 0 0 0 0\n"), std::string::npos) << again;
    const json dump = sim.dump();
    for (const auto& v : dump["vessels"]) {
        if (v["name"] == kTelescope) {
            EXPECT_EQ(v["meshes"][3]["visibility"], 1);
        }
    }

    // The next take-off of bay 2 makes the ACS vessel again.
    sim.create("Finger", "QUELT/holder");
    sim.align("Finger", false, 0, kTelescope, {-1.03, -0.424, -2.869});
    sim.runFrames(kCycle);
    EXPECT_NE(sim.handle("ACS"), nullptr);
}

}  // namespace
