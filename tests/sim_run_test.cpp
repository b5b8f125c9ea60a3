// quelt-sim's script runner on the probe test tree: every command carried out
// on the host, observed through the dump, the log lines the probe module
// writes and the files the commands write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "script.h"
#include "sim.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// A double near 1e11 has a spacing of about 1.5e-5 m, so differences of global positions can only
// be compared to about this tolerance.
constexpr double kPosTolerance = 1e-4;  // m, on global positions of order 1e11 m
// Rotation entries are of order 1, so they can be compared far more tightly than positions.
constexpr double kRotTolerance = 1e-12;

// The probe test tree sits beside QUELT_ROOT in the build folder.
fs::path testRoot() { return fs::path(QUELT_ROOT).parent_path() / "sim-root"; }

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

VECTOR3 vec(const nlohmann::json& a) { return {a[0].get<double>(), a[1].get<double>(), a[2].get<double>()}; }

void expectNear(const VECTOR3& a, const VECTOR3& b, double tolerance = kPosTolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The dump's "rot" is a list of rows; entry [i][j] is compared with m.m(i+1)(j+1), and i and j are
// printed on failure.
void expectRot(const nlohmann::json& rot, const MATRIX3& m) {
    const double want[3][3] = {{m.m11, m.m12, m.m13}, {m.m21, m.m22, m.m23}, {m.m31, m.m32, m.m33}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(rot[i][j].get<double>(), want[i][j], kRotTolerance) << i << j;
}

constexpr MATRIX3 kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
// Its rows (1,0,0), (0,0,1), (0,-1,0) map a local offset (0,0,3) to (0,3,0), as the
// oriented-parent test expects.
constexpr MATRIX3 kRx90{1, 0, 0, 0, 0, 1, 0, -1, 0};  // Rx(90°) of SetGlobalOrientation

class SimRun : public ::testing::Test {
protected:
    // Every test starts from a fresh Sim with SimProbe.scn loaded and its log in the test folder.
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("sim_run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        sim_ = std::make_unique<Sim>(testRoot(), dir_ / "run.log");
        sim_->loadScenario(testRoot() / "Scenarios" / "SimProbe.scn");
    }

    // Runs script lines; gives what they printed.
    std::string run(const std::string& script) {
        // Each call builds a new ScriptRunner on the same Sim, so state carries over from call to
        // call; a bad line throws Error out of here.
        std::istringstream in(script);
        std::ostringstream out;
        ScriptRunner(*sim_, out, false).run(in, "test.txt");
        return out.str();
    }

    // The error a script stops with.
    Error runFails(const std::string& script) {
        try {
            run(script);
        } catch (const Error& e) {
            return e;
        }
        ADD_FAILURE() << "the script ran: " << script;
        return Error("none");
    }

    nlohmann::json vessel(const std::string& name) {
        // The dump is taken afresh on each call, so it shows the current state; names must match
        // exactly, and a missing vessel records a failure and gives an empty object.
        const nlohmann::json dump = sim_->dump();
        for (const nlohmann::json& v : dump["vessels"])
            if (v["name"] == name) return v;
        ADD_FAILURE() << "no vessel " << name;
        return nlohmann::json::object();
    }

    VECTOR3 pos(const std::string& name) { return vec(vessel(name)["pos"]); }

    // Log lines after the first `from`.
    std::vector<std::string> logFrom(size_t from) {
        const std::vector<std::string> all = sim_->dump()["log"].get<std::vector<std::string>>();
        // from is clamped to the log size, so a from past the end gives an empty list instead of
        // an out-of-range iterator.
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }

    size_t logSize() { return sim_->dump()["log"].size(); }

    fs::path dir_;
    std::unique_ptr<Sim> sim_;
};

// ----------------------------------------------------------------- dump

TEST_F(SimRun, DumpHasEveryField) {
    const nlohmann::json dump = sim_->dump();
    for (const char* field : {"time", "focus", "camera", "grapple_points", "input_box", "annotations", "log", "plugins",
                              "hud", "bodies", "vessels"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(dump.contains(field));
    }
    for (const char* field : {"simt", "syst", "mjd", "frame", "simdt", "sysdt", "warp"})
        EXPECT_TRUE(dump["time"].contains(field)) << field;
    for (const char* field : {"mode", "target", "aperture", "internal"})
        EXPECT_TRUE(dump["camera"].contains(field)) << field;
    for (const char* field : {"width", "height", "default_hud", "nav_display", "rcs_display", "lines"})
        EXPECT_TRUE(dump["hud"].contains(field)) << field;
    for (const char* field : {"index",
                              "name",
                              "class",
                              "module",
                              "pos",
                              "rot",
                              "vel",
                              "angvel",
                              "size",
                              "mass",
                              "focus_enabled",
                              "meshes",
                              "children",
                              "parents",
                              "docks",
                              "animations",
                              "groups",
                              "beacons",
                              "lights",
                              "cockpit",
                              "touchdown",
                              "pmi",
                              "cross_sections",
                              "cw",
                              "rot_drag",
                              "visibility_limit"})
        EXPECT_TRUE(dump["vessels"][0].contains(field)) << field;
    // The fourth vessel in scenario order must have at least one child point for this index to
    // exist.
    for (const char* field : {"index", "id", "pos", "dir", "rot", "loose", "attached"})
        EXPECT_TRUE(dump["vessels"][3]["children"][0].contains(field)) << field;
    EXPECT_EQ(dump["vessels"][0]["module"], "simprobe");
    EXPECT_EQ(dump["camera"]["target"], "Probe");
}

// ------------------------------------------------------------- geometry

TEST_F(SimRun, ScenarioAttachmentHangsTopOnBase) {
    const nlohmann::json base = vessel("Base"), top = vessel("Top");
    // In the scenario, Top hangs 3 m along Base's +z with the same orientation.
    expectNear(vec(top["pos"]) - vec(base["pos"]), {0, 0, 3});
    expectRot(top["rot"], kIdentity);
    EXPECT_EQ(base["children"][0]["attached"], "Top");
    EXPECT_EQ(top["parents"][0]["attached"], "Base");
    EXPECT_TRUE(base["parents"][0]["attached"].is_null());
}

TEST_F(SimRun, ChildrenFollowAnOrientedParent) {
    // Orient takes degrees; a frame must run before the child follows the parent, after which the
    // offset (0,0,3) becomes (0,3,0).
    run("orient Base 90 0 0\nrun 1 frames");
    const nlohmann::json base = vessel("Base"), top = vessel("Top");
    expectRot(base["rot"], kRx90);
    expectRot(top["rot"], kRx90);
    expectNear(vec(top["pos"]) - vec(base["pos"]), {0, 3, 0});
}

TEST_F(SimRun, CreatedVesselTakesTheFocusVesselsStatus) {
    // A new vessel takes the focus vessel's position and velocity.
    run("create Extra SIMPROBE/plate");
    const nlohmann::json extra = vessel("Extra");
    EXPECT_EQ(extra["class"], "SIMPROBE/plate");
    expectNear(vec(extra["pos"]), pos("Probe"));
    expectNear(vec(extra["vel"]), vec(vessel("Probe")["vel"]));
    EXPECT_EQ(sim_->dump()["focus"], "Probe");  // creation never moves the focus
}

TEST_F(SimRun, PlaceGloballyAndInAnotherVesselsFrame) {
    run("create Extra SIMPROBE/plate\nplace Extra 10 20 30");
    expectNear(pos("Extra"), {10, 20, 30}, 1e-9);
    run("orient Base 90 0 0\nplace Extra 1 2 3 in Base");
    // With Base turned by kRx90, "in Base" coordinates are rotated by Base's orientation before
    // being added to its position.
    expectNear(pos("Extra") - pos("Base"), mul(kRx90, {1, 2, 3}));
}

TEST_F(SimRun, AlignPutsAPointAtAPlaceInAnotherFrame) {
    struct Case {
        const char* line;
        VECTOR3 offset;  // of Extra from Base, both unrotated
    };
    // Extra's origin is the target minus its point's position: BASE (0,0,-1) at (0,0,5) gives
    // (0,0,6), TILT (0.5,0,0) at (1,1,1) gives (0.5,1,1), and SIDE (1,0,0) at the origin gives
    // (-1,0,0).
    const Case cases[] = {
        {"align Extra parent 0 at Base 0 0 5", {0, 0, 6}},    // BASE (0 0 -1) at (0 0 5)
        {"align Extra parent 1 at Base 1 1 1", {0.5, 1, 1}},  // TILT (0.5 0 0)
        {"align Extra child 1 at Base 0 0 0", {-1, 0, 0}},    // SIDE (1 0 0)
    };
    run("create Extra SIMPROBE/plate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run(c.line);
        expectNear(pos("Extra") - pos("Base"), c.offset);
    }
    // With both vessels turned the same way, the result is the unrotated offset turned by kRx90:
    // (0,0,6) becomes (0,6,0).
    run("orient Base 90 0 0\norient Extra 90 0 0\nalign Extra parent 0 at Base 0 0 5");
    expectNear(pos("Extra") - pos("Base"), mul(kRx90, {0, 0, 6}));
}

TEST_F(SimRun, AttachPlacesTheChildOnTheParentsPoint) {
    run("create Holder SIMPROBE/plate\ncreate Extra SIMPROBE/plate\nplace Extra 0 0 40 in Holder\n"
        "attach Holder 0 Extra 1");
    // TILT (0.5 0 0, dir +x, rot +z) on DOCK (0 0 2, dir +z, rot +y).
    const MATRIX3 hung{0, -1, 0, 0, 0, 1, -1, 0, 0};
    const nlohmann::json extra = vessel("Extra");
    expectRot(extra["rot"], hung);
    expectNear(vec(extra["pos"]) - pos("Holder"), {0, 0, 2.5});
    // parents[1] is Extra's point 1, the TILT point used in the attach.
    EXPECT_EQ(extra["parents"][1]["attached"], "Holder");
    EXPECT_EQ(vessel("Holder")["children"][0]["attached"], "Extra");

    run("detach Extra\nrun 1 frames");
    EXPECT_TRUE(vessel("Extra")["parents"][1]["attached"].is_null());
    expectNear(pos("Extra") - pos("Holder"), {0, 0, 2.5});  // let go where it hung, moving with it
}

TEST_F(SimRun, LooseChildKeepsItsPoseOnTheParentsPoint) {
    // A loose attach keeps the child's present pose relative to the parent's point instead of
    // moving it onto the point, so the offset (3,4,5) stays and then turns with Base.
    run("create Extra SIMPROBE/plate\nplace Extra 3 4 5 in Base\nattach Base 1 Extra 0");
    expectNear(pos("Extra") - pos("Base"), {3, 4, 5});
    expectRot(vessel("Extra")["rot"], kIdentity);
    run("orient Base 90 0 0\nrun 1 frames");
    expectNear(pos("Extra") - pos("Base"), mul(kRx90, {3, 4, 5}));
    expectRot(vessel("Extra")["rot"], kRx90);
}

TEST_F(SimRun, VelocityAndSpinMoveAFreeVessel) {
    // 50 frames of 0.02 s make 1 s: velocity (1,2,3) m/s moves the vessel to (1,2,3) m, and 90°/s
    // turns it a quarter turn, stored as radians per second.
    run("create Extra SIMPROBE/plate\nplace Extra 0 0 0\nvelocity Extra 1 2 3\nspin Extra 90 0 0\nrun 50 frames");
    const nlohmann::json extra = vessel("Extra");
    expectNear(vec(extra["pos"]), {1, 2, 3}, 1e-9);  // 50 frames of 0.02 s
    expectNear(vec(extra["vel"]), {1, 2, 3}, 1e-12);
    expectNear(vec(extra["angvel"]), {90 * RAD, 0, 0}, 1e-12);
    // This matrix is the transpose of kRx90: spinning +90° about +x for 1 s does not give the same
    // matrix as orient 90 0 0.
    expectRot(extra["rot"], {1, 0, 0, 0, 0, -1, 0, 1, 0});  // a quarter turn about +x
}

TEST_F(SimRun, DeleteRemovesAVesselByNameWithoutRegardToCase) {
    run("create Extra SIMPROBE/plate");
    EXPECT_EQ(vessel("Extra")["name"], "Extra");
    // "EXTRA" removes "Extra", since names are matched without regard to case.
    run("delete EXTRA");
    const nlohmann::json dump = sim_->dump();
    for (const nlohmann::json& v : dump["vessels"]) EXPECT_NE(v["name"], "Extra");
}

// ----------------------------------------------------------------- keys

TEST_F(SimRun, KeysReachTheFocusVesselInTheFrameTheyArePressed) {
    const size_t before = logSize();
    // Each key gives a down and an up line in the next frame that runs: at t 0.040, 0.060 and
    // 0.100, after one, two and four frames. Shift and Ctrl are logged as LShift LCtrl, and the
    // modifiers are listed in a fixed order whatever order the key names them in.
    run("run 1 frames\nkey G\nrun 1 frames\nkey Shift+Ctrl+G\nrun 2 frames\nkey RAlt+RShift+NumPad5\nrun 1 frames");
    EXPECT_EQ(logFrom(before), (std::vector<std::string>{
                                   "Probe key 0x22 down t 0.040",
                                   "Probe key 0x22 up t 0.040",
                                   "Probe key 0x22 down LShift LCtrl t 0.060",
                                   "Probe key 0x22 up LShift LCtrl t 0.060",
                                   "Probe key 0x4C down RShift RAlt t 0.100",
                                   "Probe key 0x4C up RShift RAlt t 0.100",
                               }));
}

TEST_F(SimRun, FocusChoosesWhoGetsKeys) {
    const size_t before = logSize();
    // "probe2" finds Probe2, since names are matched without regard to case, and the key then goes
    // to the new focus vessel.
    run("focus probe2\nkey K\nrun 1 frames");
    EXPECT_EQ(sim_->dump()["focus"], "Probe2");
    EXPECT_EQ(logFrom(before),
              (std::vector<std::string>{"Probe2 key 0x25 down t 0.020", "Probe2 key 0x25 up t 0.020"}));
}

TEST_F(SimRun, HeldKeysReachTheVesselEveryFrameOfTheHold) {
    const size_t before = logSize();
    // The hold runs its own five frames of 0.02 s, logging each one, and the following run adds
    // frame 6 with no held line, as the hold is over.
    run("hold LShift+Up 0.1s\nrun 1 frames");
    EXPECT_EQ(logFrom(before), (std::vector<std::string>{
                                   "Probe held 0x2A 0xC8 t 0.020",
                                   "Probe held 0x2A 0xC8 t 0.040",
                                   "Probe held 0x2A 0xC8 t 0.060",
                                   "Probe held 0x2A 0xC8 t 0.080",
                                   "Probe held 0x2A 0xC8 t 0.100",
                               }));
    EXPECT_EQ(sim_->dump()["time"]["frame"], 6);
}

TEST_F(SimRun, InputBoxConfirmedRefusedAndCancelled) {
    run("key I\nrun 1 frames");
    nlohmann::json box = sim_->dump()["input_box"];
    EXPECT_EQ(box["title"], "Probe text");
    EXPECT_EQ(box["width"], 20);
    EXPECT_EQ(box["vessel"], "Probe");

    size_t before = logSize();
    // The probe refuses this text, so the box stays open for another try.
    run("type refuse");
    EXPECT_EQ(logFrom(before), (std::vector<std::string>{"Probe refused refuse t 0.020"}));
    EXPECT_FALSE(sim_->dump()["input_box"].is_null());

    before = logSize();
    // Leading and trailing spaces and the # comment are dropped, the inner spaces are kept, and
    // accepting the text closes the box; no frame runs, so the time is still 0.020.
    run("type  12 30 45  # the rest of the line");
    EXPECT_EQ(logFrom(before), (std::vector<std::string>{"Probe typed 12 30 45 t 0.020"}));
    EXPECT_TRUE(sim_->dump()["input_box"].is_null());

    run("key I\nrun 1 frames\ncancel");
    EXPECT_TRUE(sim_->dump()["input_box"].is_null());
}

// ----------------------------------------------------------------- time

TEST_F(SimRun, WarpChangesTheSimulatedStepButNotTheRealOne) {
    // dt sets the real step and warp multiplies it: 0.05 × 10 = 0.5 s simulated per frame.
    run("dt 0.05\nwarp 10\nrun 1 frames");
    nlohmann::json time = sim_->dump()["time"];
    EXPECT_DOUBLE_EQ(time["sysdt"].get<double>(), 0.05);
    EXPECT_DOUBLE_EQ(time["simdt"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(time["warp"].get<double>(), 10);
    EXPECT_NE(run("hud").find("simdt 0.500 s  sysdt 0.050 s"), std::string::npos);

    // This adds 4 frames, for frame 5; simt is 0.5 + 4 × 0.5 = 2.5 and syst is 5 × 0.05 = 0.25.
    run("run 2s");  // round(2 / 0.5) frames
    time = sim_->dump()["time"];
    EXPECT_EQ(time["frame"], 5);
    EXPECT_NEAR(time["simt"].get<double>(), 2.5, 1e-12);
    EXPECT_NEAR(time["syst"].get<double>(), 0.25, 1e-12);

    // 0.1 / 0.5 rounds to 0 frames, but at least one frame runs.
    run("run 0.1s");  // at least one frame
    EXPECT_EQ(sim_->dump()["time"]["frame"], 6);
}

// -------------------------------------------------------------- display

TEST_F(SimRun, DisplayCommandsShowInTheDump) {
    // The aperture is given in degrees and kept in radians.
    run("grapple-points on\naperture 10\nhudsize 800 600");
    nlohmann::json dump = sim_->dump();
    EXPECT_TRUE(dump["grapple_points"].get<bool>());
    EXPECT_NEAR(dump["camera"]["aperture"].get<double>(), 10 * RAD, 1e-15);
    EXPECT_EQ(dump["hud"]["width"], 800);
    EXPECT_EQ(dump["hud"]["height"], 600);

    // An aperture of 95° is out of range and leaves 10°; the external camera is mode 1 and has no
    // HUD, so the dump's hud is null and hud prints "HUD off".
    run("aperture 95\ncamera external");
    dump = sim_->dump();
    EXPECT_NEAR(dump["camera"]["aperture"].get<double>(), 10 * RAD, 1e-15);  // out of range: ignored
    EXPECT_EQ(dump["camera"]["mode"], 1);
    EXPECT_TRUE(dump["hud"].is_null());
    EXPECT_EQ(run("hud"), "HUD off\n");

    run("camera cockpit\ngrapple-points off");
    dump = sim_->dump();
    EXPECT_EQ(dump["camera"]["mode"], 0);
    EXPECT_FALSE(dump["grapple_points"].get<bool>());
}

TEST_F(SimRun, HudPrintsEachLineAtItsPosition) {
    run("key G\nrun 1 frames");
    // The probe's HUD shows the last key it got at (10,10) in green, and the step times in orange
    // at (512,738) on the default 1024 × 768 HUD.
    EXPECT_EQ(run("hud"),
              "HUD 1024 x 768, default HUD drawn, nav display on, RCS display off\n"
              "  (  10,   10) #00FF00 PROBE Probe last key 0x22\n"
              "  ( 512,  738) #FFA500 simdt 0.020 s  sysdt 0.020 s  turn 90°\n");
}

TEST_F(SimRun, HudPictureShowsTheLinesTheDumpLists) {
    // hudsize changes the picture size; the dump must list exactly the two lines the picture
    // shows.
    run("hudsize 800 600\nhud " + (dir_ / "hud.svg").string());
    const std::string svg = readFile(dir_ / "hud.svg");
    const nlohmann::json hud = sim_->dump()["hud"];
    EXPECT_NE(svg.find("width=\"800\" height=\"600\""), std::string::npos);
    EXPECT_NE(svg.find(">default HUD</text>"), std::string::npos);
    ASSERT_EQ(hud["lines"].size(), 2u);
    for (const nlohmann::json& line : hud["lines"]) {
        SCOPED_TRACE(line.dump());
        const size_t at = svg.find(">" + line["text"].get<std::string>() + "</text>");
        ASSERT_NE(at, std::string::npos);
        // Searching back from the text finds the start of the element that holds it, so x and fill
        // are checked on that same element.
        const std::string tag = svg.substr(svg.rfind("<text ", at));
        EXPECT_EQ(tag.rfind("<text x=\"" + std::to_string(line["x"].get<int>()) + "\" y=\"", 0), 0u) << tag;
        // A green line must be drawn green; any other line must be the orange #FFA500.
        EXPECT_NE(tag.find(line["colour"] == 0x00FF00 ? "fill=\"#00FF00\">" : "fill=\"#FFA500\">"), std::string::npos);
    }
}

// ------------------------------------------------------ plugins and files

TEST_F(SimRun, PluginJoinsTheModulesLoadedInTheProcess) {
    // The plugin command lists the file with the exports given after it; no calls are recorded
    // yet.
    run("plugin OrbiterSound.dll GetVesselSoundID3 SoundOption3");
    const nlohmann::json plugins = sim_->dump()["plugins"];
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0]["file"], "OrbiterSound.dll");
    EXPECT_EQ(plugins[0]["exports"], (nlohmann::json{"GetVesselSoundID3", "SoundOption3"}));
    EXPECT_TRUE(plugins[0]["calls"].empty());
}

TEST_F(SimRun, SaveAndDumpWriteWholeFiles) {
    const fs::path saved = dir_ / "saved.scn", dumped = dir_ / "dump.json";
    EXPECT_EQ(run("run 1 frames\nsave " + saved.string() + "\ndump " + dumped.string()),
              "");  // only `hud` prints when nobody flies by hand
    const std::string scenario = readFile(saved);
    EXPECT_NE(scenario.find("Top:SIMPROBE/plate"), std::string::npos);
    EXPECT_NE(scenario.find("ATTACHED 0:0,Base"), std::string::npos);
    const nlohmann::json dump = nlohmann::json::parse(readFile(dumped));
    EXPECT_EQ(dump["time"]["frame"], 1);
    // The five vessels of SimProbe.scn are still there after one frame.
    EXPECT_EQ(dump["vessels"].size(), 5u);

    // A write that fails leaves what was saved before and no stray file.
    fs::create_directory(dir_ / "taken");
    const Error e = runFails("dump " + (dir_ / "taken").string());
    EXPECT_EQ(e.line(), 1);
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    runFails("save " + (dir_ / "taken").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    // The saved path is a regular file, so no folder can be made beneath it and the save fails;
    // the earlier scenario must stay byte for byte.
    runFails("save " + (saved / "under" / "a-file.scn").string());  // no folder can be made there
    EXPECT_EQ(readFile(saved), scenario);
    // No file ending in .part may remain in the folder after the failed writes.
    for (const fs::directory_entry& f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().extension() == ".part", false) << f.path();

    // The saved scenario loads back to the same geometry.
    sim_.reset();
    // The new Sim loads the saved file instead of SimProbe.scn; Top must hang 3 m along +z from
    // Base as before.
    sim_ = std::make_unique<Sim>(testRoot(), dir_ / "again.log");
    sim_->loadScenario(saved);
    expectNear(pos("Top") - pos("Base"), {0, 0, 3});
}

// ------------------------------------------------------------ bad lines

TEST_F(SimRun, EachKindOfBadLineStopsTheScriptAtItsLine) {
    // This leaves the Sim at frame 1 with the box closed, so type and cancel have no box to act
    // on.
    run("key I\nrun 1 frames\ncancel");  // frame 1, no box open
    struct Case {
        const char* line;
        const char* says;  // a part of the message
    };
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"key Bogus", "unknown key"},
        {"run 3 hours", "expected \"frames\""},
        {"orient Base 1 2", "missing angle"},
        {"focus Nobody", "Nobody"},
        {"delete Nobody", "Nobody"},
        {"place Nobody 0 0 0", "Nobody"},
        {"place Base 0 0 0 in Nobody", "Nobody"},
        {"attach Nobody 0 Base 0", "Nobody"},
        {"type hello", ""},              // no input box open
        {"cancel", ""},                  // no input box open
        {"attach Base 0 Probe2 0", ""},  // Probe2 has no point to a parent
        {"attach Base 0 Probe 0", ""},   // no such point
        {"attach Base 9 Top 0", ""},     // no such point
        {"attach Top 0 Base 0", ""},     // Base carries Top
        {"attach Base 0 Base 0", ""},    // itself
        {"place Top 0 0 0", "Top"},      // attached
        {"align Top parent 0 at Base 0 0 1", "Top"},
        {"orient Top 0 0 0", "Top"},
        {"velocity Top 0 0 1", "Top"},
        {"spin Top 0 0 1", "Top"},
        {"align Base parent 7 at Top 0 0 0", ""},  // no such point
        {"focus Quiet", "Quiet"},                  // takes no focus
        // values that would make the state non-finite
        {"spin Base 1e200 0 0", "angular velocity"},
        {"velocity Base 0 0 1e308", "velocity"},
        {"place Base 1e301 0 0", "position"},
        {"warp 1e300", "dt × warp"},
        {"dt 1e200", "dt × warp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Error e = runFails(std::string("# a bad line\n") + c.line + "\nrun 1 frames");
        EXPECT_EQ(e.file(), "test.txt");
        EXPECT_EQ(e.line(), 2);
        EXPECT_FALSE(e.message().empty());
        EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        EXPECT_EQ(std::string(e.what()).rfind("test.txt:2: ", 0), 0u) << e.what();
    }
    // Still frame 1, so the run after each bad line never ran; focus and the Top-on-Base geometry
    // show that the failing lines changed nothing.
    EXPECT_EQ(sim_->dump()["time"]["frame"], 1);  // no line after a bad one ran
    EXPECT_EQ(sim_->dump()["focus"], "Probe");
    expectNear(pos("Top") - pos("Base"), {0, 0, 3});
}

}  // namespace
}  // namespace host
