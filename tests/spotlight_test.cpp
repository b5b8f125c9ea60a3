// The spotlight seen through the host: its class set-up from the class
// configuration (colour, flares), the SPT line, the keys and the three input
// boxes, hanging it on a typed vessel's point and letting it go, the
// intensity keys over time and the head-up display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "module_pilot.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testkit::orbitScenario;
using testkit::orbitShip;

// Radians per degree.
constexpr double kDeg = std::numbers::pi / 180;
constexpr const char* kLamp = "Lamp";
constexpr const char* kTelescope = "Telescope";
// Valid child point indices on the telescope run from 0 to 11.
constexpr int kTelescopeBays = 12;  // the telescope's points for children

// Converts a JSON array to doubles; a non-array or non-numeric entry makes the conversion throw.
std::vector<double> numbers(const json& j) { return j.get<std::vector<double>>(); }

// Whether a key is taken is the callback's answer to the host, which the
// host does not act on, so the answer is asked of the vessel itself. The
// test does not link the module's type information, hence no vptr check.
__attribute__((no_sanitize("vptr"))) int BufferedKey(host::Sim& sim, int key, const std::vector<int>& modifiers) {
    // Key state is indexed by key code, so the codes passed must be below 256. A set high bit
    // marks a key as down.
    char kstate[256] = {};
    kstate[key] = static_cast<char>(0x80);
    for (int m : modifiers) kstate[m] = static_cast<char>(0x80);
    // The callback is called as a key-down event. Its int return is 1 when the lamp took the key
    // and 0 otherwise.
    return static_cast<VESSEL2*>(sim.vessel(kLamp))->clbkConsumeBufferedKey(static_cast<DWORD>(key), true, kstate);
}

class Spotlight : public testkit::ModulePilot {
protected:
    // The telescope (the vessel the lamp hangs on) and, 5 m beside it, the
    // lamp with LINES; the focus on the lamp.
    void loadLamp(const std::string& lines = "", const std::string& more_ships = "") {
        // LINES go into the lamp's own scenario block. MORE_SHIPS are appended after it.
        load(orbitScenario(kLamp, orbitShip(kTelescope, "QUELT/quelt") +
                                      orbitShip(kLamp, "QUELT/spotlight", lines, 5.0) + more_ships));
    }
    json lamp() { return dumped(kLamp); }
    // Whether every flare is lit (the dump kept whole while walked).
    bool flaresLit(bool lit) {
        // The dump is held in one local so that the loop walks one stable copy.
        const json v = lamp();
        for (const auto& b : v["beacons"])
            if (b["active"].get<bool>() != lit) return false;
        // An empty beacon list counts as false, so a lamp with no flares cannot pass.
        return !v["beacons"].empty();
    }
    // The spotlight is the lamp's only light, at index 0.
    json light() { return lamp()["lights"][0]; }
    std::vector<double> spt() { return values(kLamp, "SPT"); }
    std::string parent() {
        // A null attachment on the lamp's first parent point means it hangs on nothing, given back
        // as "".
        const json p = lamp()["parents"][0]["attached"];
        return p.is_null() ? "" : p.get<std::string>();
    }
    // Opens the box of KEY and types TEXT; true when the box took it.
    bool enter(int key, const std::string& text) {
        // The box checked afterwards is the one this key press is expected to open.
        press(key);
        EXPECT_TRUE(sim->inputBoxOpen());
        sim->type(text);
        const bool taken = !sim->inputBoxOpen();
        // A refused entry leaves the box open, so it is cancelled here to keep later presses from
        // typing into it.
        if (!taken) sim->cancel();
        return taken;
    }
};

// ------------------------------------------------------------ class set-up

TEST_F(Spotlight, ClassSetUpMakesTheFlaresAndTheDarkLampFromTheConfiguration) {
    // The class set-up uses defaults that are tied together. Attenuation is 2/range², so 2/40000
    // for 200 m, and the umbra is 15° against a 20° penumbra, three quarters of it. The SPT line
    // saves the state (0 for off), the range, the spread in radians to four decimals (hence the
    // 1e-4 tolerance) and the intensity.
    loadLamp();
    const json v = lamp();
    EXPECT_EQ(v["module"], "lumbra");
    const std::vector<std::vector<double>> flares = {{0, 0, 0.12}, {0.08, 0, 0.1}, {-0.08, 0, 0.1}};
    ASSERT_EQ(v["beacons"].size(), flares.size());
    for (size_t i = 0; i < flares.size(); ++i) {
        const json& b = v["beacons"][i];
        EXPECT_EQ(numbers(b["pos"]), flares[i]);
        EXPECT_EQ(numbers(b["colour"]), (std::vector<double>{1, 0.95, 0.85}));
        EXPECT_EQ(b["shape"], 2);
        EXPECT_DOUBLE_EQ(b["size"].get<double>(), std::sqrt(200.0) * 0.02);  // 0.28 at set-up, then the settings
        EXPECT_EQ(b["falloff"], 0.3);
        EXPECT_EQ(b["period"], 0.0);
        EXPECT_FALSE(b["active"].get<bool>());
    }
    ASSERT_EQ(v["lights"].size(), 1u);
    const json l = v["lights"][0];
    EXPECT_EQ(l["kind"], "spot");
    EXPECT_EQ(numbers(l["pos"]), (std::vector<double>{0, 0, 0.1}));
    EXPECT_EQ(numbers(l["dir"]), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(l["range"], 200.0);
    EXPECT_EQ(numbers(l["attenuation"]), (std::vector<double>{1, 0, 2.0 / (200.0 * 200.0)}));
    EXPECT_NEAR(l["umbra"].get<double>(), 15 * kDeg, 1e-12);
    EXPECT_NEAR(l["penumbra"].get<double>(), 20 * kDeg, 1e-12);
    EXPECT_EQ(l["intensity"], 1.0);
    EXPECT_FALSE(l["active"].get<bool>());
    const std::vector<double> diffuse = numbers(l["diffuse"]);
    EXPECT_NEAR(diffuse.at(1), 0.95, 1e-6);  // handed over as floats
    EXPECT_EQ(numbers(v["visibility_limit"]), (std::vector<double>{0.0001, -1}));
    const std::vector<double> saved = spt();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0], 0);
    EXPECT_EQ(saved[1], 200);
    EXPECT_NEAR(saved[2], 20 * kDeg, 1e-4);
    EXPECT_EQ(saved[3], 1);
    // rfind from position 0 tests that the block's last line starts with "SPT ".
    EXPECT_EQ(block(kLamp).back().rfind("SPT ", 0), 0u);
}

// A runnable tree of its own: the spotlight module and one class
// configuration of the case's items, "TEST/lamp".
class LampClassTree {
public:
    // Each tree's directory is unique through the test name and a counter, and any leftover from
    // an earlier run is removed first. Only files whose stem is lumbra are copied from the built
    // Modules. lamp.cfg gets the class name, the module and the case's items appended.
    explicit LampClassTree(const std::string& items) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(::testing::TempDir()) /
                ("spotlight_tree_" + std::string(info->name()) + "_" + std::to_string(++count_));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Modules");
        fs::create_directories(root_ / "Config" / "TEST");
        for (const auto& f : fs::directory_iterator(fs::path(QUELT_ROOT) / "Modules"))
            if (f.path().stem() == "lumbra") fs::copy_file(f.path(), root_ / "Modules" / f.path().filename());
        std::ofstream(root_ / "Config" / "TEST" / "lamp.cfg") << "ClassName = TEST/lamp\nModule = lumbra\n" << items;
    }
    ~LampClassTree() {
        std::error_code ignored;
        // The error_code form keeps the destructor from throwing if removal fails.
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

private:
    // Shared by every tree in the process, so two trees in one test never share a path.
    static inline int count_ = 0;
    fs::path root_;
};

// Each colour component is clamped to 0..1, and a colour given with only two numbers is ignored.
// The flare count is the number of FlarePos items present. Positions go by slot number, so with
// slots 1, 2 and 4 present there are three flares and the third is all zeros. Without FlarePos1,
// the first slot keeps its default at 0 0 0.01.
TEST_F(Spotlight, ColourIsClampedAndFlaresCountTheItemsPresent) {
    using Positions = std::vector<std::vector<double>>;
    struct Case {
        const char* label;
        std::string items;
        std::vector<double> colour;
        Positions flares;  // one a beacon, in slot order
    };
    const Case cases[] = {
        {"nothing given", "", {1, 1, 1}, {{0, 0, 0.01}}},
        {"colour clamped", "SpotColour = 2 -1 0.5\n", {1, 0, 0.5}, {{0, 0, 0.01}}},
        {"colour of two numbers is absent", "SpotColour = 0.5 0.5\n", {1, 1, 1}, {{0, 0, 0.01}}},
        {"eight flares",
         "FlarePos1 = 1 0 0\nFlarePos2 = 2 0 0\nFlarePos3 = 3 0 0\nFlarePos4 = 4 0 0\n"
         "FlarePos5 = 5 0 0\nFlarePos6 = 6 0 0\nFlarePos7 = 7 0 0\nFlarePos8 = 8 0 0\n",
         {1, 1, 1},
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}},
        {"a gap: the slot after the present ones is unset",
         "FlarePos1 = 1 0 0\nFlarePos2 = 2 0 0\nFlarePos4 = 4 0 0\n",
         {1, 1, 1},
         {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
        {"no first: the default first", "FlarePos2 = 2 0 0\n", {1, 1, 1}, {{0, 0, 0.01}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const LampClassTree tree(c.items);
        // The host restarts on this case's tree so that "TEST/lamp" resolves to the file written
        // above.
        restart(tree.root());
        load(orbitScenario(kLamp, orbitShip(kLamp, "TEST/lamp")));
        const json v = lamp();
        ASSERT_EQ(v["beacons"].size(), c.flares.size());
        for (size_t i = 0; i < c.flares.size(); ++i) {
            EXPECT_EQ(numbers(v["beacons"][i]["pos"]), c.flares[i]) << i;
            EXPECT_EQ(numbers(v["beacons"][i]["colour"]), c.colour) << i;
        }
        const std::vector<double> diffuse = numbers(v["lights"][0]["diffuse"]);
        // The light's diffuse colour follows the same clamped values, within float precision.
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(diffuse.at(i), c.colour[i], 1e-6) << i;
        sim.reset();  // before the tree goes
    }
}

// ------------------------------------------------------------ the SPT line

TEST_F(Spotlight, SptLineSetsTheLampAtStartUp) {
    // The fields are state, range, spread in radians and intensity. The umbra is always 0.75 of
    // the spread and the attenuation 2/range². Beacon size is sqrt(range)·0.02·intensity; for the
    // first case that is sqrt(500)·0.02·0.7 ≈ 0.313.
    struct Case {
        const char* line;
        bool on;
        double range, spread, intensity;
    };
    const Case cases[] = {
        {"SPT 1 500.0000 0.5000 0.7000", true, 500, 0.5, 0.7},
        {"spt 0 50 0.3", false, 50, 0.3, 1.0},        // any case; a missing value keeps its field
        {"SPT 2 300", false, 300, 20 * kDeg, 1.0},    // neither 0 nor 1: not switched on
        {"SPT 1 0", true, 1, 20 * kDeg, 1.0},         // range 0: held at 1 m
        {"SPT 1 -40 0.4", true, 1, 0.4, 1.0},         // below 1 m: held at 1 m
        {"SPT 1 1e9", true, 100000, 20 * kDeg, 1.0},  // above the entry bound: held there
        {"SPT 1 nan 0.4 0.5", true, 200, 0.4, 0.5},   // not a number: the field kept
        {"SPT 1 inf 0.4 0.5", true, 200, 0.4, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        // The leading spaces match the indentation of lines in a scenario block.
        loadLamp(std::string("  ") + c.line + "\n");
        const json v = lamp();
        const json l = v["lights"][0];
        EXPECT_EQ(l["active"].get<bool>(), c.on);
        EXPECT_DOUBLE_EQ(l["range"].get<double>(), c.range);
        EXPECT_DOUBLE_EQ(numbers(l["attenuation"]).at(2), 2 / (c.range * c.range));
        EXPECT_DOUBLE_EQ(l["penumbra"].get<double>(), c.spread);
        EXPECT_DOUBLE_EQ(l["umbra"].get<double>(), 0.75 * c.spread);
        EXPECT_DOUBLE_EQ(l["intensity"].get<double>(), c.intensity);
        for (const auto& b : v["beacons"]) {
            EXPECT_EQ(b["active"].get<bool>(), c.on);
            EXPECT_DOUBLE_EQ(b["size"].get<double>(), std::sqrt(c.range) * 0.02 * c.intensity);
        }
    }
}

// -------------------------------------------------------------------- keys

TEST_F(Spotlight, BSwitchesLampAndFlaresOnlyBetweenOffAndOn) {
    // Each press flips the light, every flare and the saved state together.
    loadLamp();
    press(OAPI_KEY_B);
    EXPECT_TRUE(light()["active"].get<bool>());
    EXPECT_TRUE(flaresLit(true));
    EXPECT_EQ(spt().at(0), 1);
    press(OAPI_KEY_B);
    EXPECT_FALSE(light()["active"].get<bool>());
    EXPECT_TRUE(flaresLit(false));
    EXPECT_EQ(spt().at(0), 0);

    // A saved state of 3 is neither on nor off: B leaves it at 3 and the light stays dark.
    restart();
    loadLamp("  SPT 3 200 0.3 1\n");
    press(OAPI_KEY_B);
    EXPECT_EQ(spt().at(0), 3);
    EXPECT_FALSE(light()["active"].get<bool>());
}

TEST_F(Spotlight, KeysOfTheTableAreTakenOthersAreLeftToTheHost) {
    // Taken keys return 1 even with Ctrl, and Shift+V is taken even when the lamp hangs on
    // nothing. Shift+B, G and J return 0 through this callback.
    loadLamp();
    struct Case {
        const char* label;
        int key;
        std::vector<int> modifiers;
        int taken;
    };
    const Case cases[] = {
        {"V", OAPI_KEY_V, {}, 1},
        {"B", OAPI_KEY_B, {}, 1},
        {"N", OAPI_KEY_N, {}, 1},
        {"M", OAPI_KEY_M, {}, 1},
        {"Ctrl+N", OAPI_KEY_N, {OAPI_KEY_LCONTROL}, 1},
        {"Shift+V hanging on nothing", OAPI_KEY_V, {OAPI_KEY_LSHIFT}, 1},
        {"RShift+V", OAPI_KEY_V, {OAPI_KEY_RSHIFT}, 1},
        {"Shift+B", OAPI_KEY_B, {OAPI_KEY_LSHIFT}, 0},
        {"G", OAPI_KEY_G, {}, 0},
        {"J (a held key)", OAPI_KEY_J, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(BufferedKey(*sim, c.key, c.modifiers), c.taken);
    }
    // After these calls the lamp is still not attached to anything.
    EXPECT_EQ(parent(), "");
}

TEST_F(Spotlight, InputBoxesHaveTheirTitlesAndWidths) {
    loadLamp();
    struct Case {
        int key;
        const char* title;
        int width;
    };
    // V opens the wider box, the one for a name and a point index. N and M are for single numbers.
    for (const Case& c : {Case{OAPI_KEY_V, "Enter Parent Name & Att.Point Index", 40},
                          Case{OAPI_KEY_N, "Enter Range(m)", 30}, Case{OAPI_KEY_M, "Enter Spread Angle(deg)", 30}}) {
        SCOPED_TRACE(c.title);
        press(c.key);
        const json box = sim->dump()["input_box"];
        ASSERT_FALSE(box.is_null());
        EXPECT_EQ(box["title"], c.title);
        EXPECT_EQ(box["width"], c.width);
        EXPECT_EQ(box["vessel"], kLamp);
        // Each box is closed before the next key so that the dump shows only the box just opened.
        sim->cancel();
    }
}

TEST_F(Spotlight, RangeAndSpreadEntriesAreClampedToTheirBounds) {
    struct Case {
        int key;
        const char* text;
        bool taken;
        double range, spread_deg;
    };
    // Range is held to 1..100000 m and spread to 10..120°. Text that is not a number reads as 0
    // and is then raised to the lower bound. "inf" is held at the range's top. "nan" is refused,
    // so the defaults of 200 m and 20° stay.
    const Case cases[] = {
        {OAPI_KEY_N, "350", true, 350, 20},  {OAPI_KEY_N, "5e6", true, 100000, 20}, {OAPI_KEY_N, "0.2", true, 1, 20},
        {OAPI_KEY_N, "abc", true, 1, 20},  // no number: 0, then the lower bound
        {OAPI_KEY_N, "", true, 1, 20},       {OAPI_KEY_N, "inf", true, 100000, 20}, {OAPI_KEY_N, "nan", false, 200, 20},
        {OAPI_KEY_M, "45", true, 200, 45},   {OAPI_KEY_M, "180", true, 200, 120},   {OAPI_KEY_M, "5", true, 200, 10},
        {OAPI_KEY_M, "wide", true, 200, 10}, {OAPI_KEY_M, "nan", false, 200, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        restart();
        loadLamp();
        EXPECT_EQ(enter(c.key, c.text), c.taken);
        const json l = light();
        EXPECT_DOUBLE_EQ(l["range"].get<double>(), c.range);
        EXPECT_DOUBLE_EQ(numbers(l["attenuation"]).at(2), 2 / (c.range * c.range));
        EXPECT_NEAR(l["penumbra"].get<double>(), c.spread_deg * kDeg, 1e-12);
        EXPECT_NEAR(l["umbra"].get<double>(), 0.75 * c.spread_deg * kDeg, 1e-12);
        // The beacon size follows the new range at intensity 1.
        EXPECT_DOUBLE_EQ(lamp()["beacons"][0]["size"].get<double>(), std::sqrt(c.range) * 0.02);
    }
}

TEST_F(Spotlight, IntensityKeysChangeItAtAFifthASecond) {
    // Starting at 0.5, K held for 1 s gives 0.7, a rate of 0.2 per second.
    loadLamp("  SPT 1 200 0.3491 0.5\n");
    sim->hold({OAPI_KEY_K}, 1.0);
    // The tolerance allows for the intensity being built up step by step over the held second.
    EXPECT_NEAR(light()["intensity"].get<double>(), 0.7, 1e-9);
    sim->hold({OAPI_KEY_K}, 2.0);  // full after 2.5 s, held there
    // 0.7 plus 0.4 would be 1.1; the intensity stops at 1.0.
    EXPECT_EQ(light()["intensity"], 1.0);
    EXPECT_NEAR(lamp()["beacons"][0]["size"].get<double>(), std::sqrt(200.0) * 0.02, 1e-12);
    const std::vector<std::string> texts = hudTexts();
    // The fourth HUD row shows the intensity as a whole percent.
    EXPECT_EQ(texts.at(3), "[J]/[K] = -/+ Intensity 100%");

    sim->hold({OAPI_KEY_J, OAPI_KEY_K}, 6.0);  // J wins over K, down to 0
    // Falling at 0.2 per second from 1.0 reaches 0 after 5 s; the sixth second holds it there.
    // Beacon size and the saved value follow.
    EXPECT_EQ(light()["intensity"], 0.0);
    EXPECT_EQ(lamp()["beacons"][0]["size"], 0.0);
    EXPECT_EQ(spt().at(3), 0);
    EXPECT_EQ(hudTexts().at(3), "[J]/[K] = -/+ Intensity 0%");
}

// --------------------------------------------------- hanging on a vessel

TEST_F(Spotlight, TypedNameAndIndexHangTheLampOnAFreePoint) {
    struct Case {
        const char* text;
        bool taken;
        int point;  // the telescope's point it hangs on
    };
    const std::string too_long(256, 'T');
    // Names match without regard to case and the spaces around words are trimmed. A missing index
    // means point 0. The index must be below 12. Bodies, the lamp itself, empty text and a
    // 256-character name are all refused.
    const Case cases[] = {
        {"Telescope 3", true, 3},
        {"telescope 11", true, 11},  // names without regard to case
        {"Telescope", true, 0},      // no index: 0
        {"  Telescope   4  ", true, 4},
        {"Telescope 12", false, -1},  // the telescope has 12 points for children
        {"Telescope -1", false, -1},
        {"Nobody 0", false, -1},
        {"Earth 0", false, -1},  // a body, not a vessel
        {"Lamp 0", false, -1},   // itself: it has no point for children
        {"", false, -1},
        {too_long.c_str(), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        restart();
        loadLamp();
        EXPECT_EQ(enter(OAPI_KEY_V, c.text), c.taken);
        if (c.taken) {
            EXPECT_EQ(parent(), kTelescope);
            // The telescope's child point at that index now names the lamp.
            EXPECT_EQ(dumped(kTelescope)["children"][c.point]["attached"], kLamp);
        } else {
            EXPECT_EQ(parent(), "");
        }
    }
}

TEST_F(Spotlight, OccupiedPointIsRefused) {
    // A second lamp, 10 m out, competes for the same point.
    loadLamp("", orbitShip("Lamp2", "QUELT/spotlight", "", 10.0));
    ASSERT_TRUE(enter(OAPI_KEY_V, "Telescope 2"));
    sim->focus("Lamp2");
    press(OAPI_KEY_V);
    // A point already in use is refused and the box stays open, so a second entry can go into the
    // same box.
    sim->type("Telescope 2");
    EXPECT_TRUE(sim->inputBoxOpen());
    sim->type("Telescope 5");
    EXPECT_FALSE(sim->inputBoxOpen());
    EXPECT_EQ(dumped(kTelescope)["children"][2]["attached"], kLamp);
    EXPECT_EQ(dumped(kTelescope)["children"][5]["attached"], "Lamp2");
}

// Letting go frees every bay on the telescope. RShift works like LShift, and Shift+V on a lamp
// that hangs on nothing changes nothing.
TEST_F(Spotlight, ShiftVLetsTheLampGoFromItsParent) {
    loadLamp();
    ASSERT_TRUE(enter(OAPI_KEY_V, "Telescope 1"));
    ASSERT_EQ(parent(), kTelescope);
    press(OAPI_KEY_V, {OAPI_KEY_LSHIFT});
    EXPECT_EQ(parent(), "");
    for (int i = 0; i < kTelescopeBays; ++i) EXPECT_TRUE(dumped(kTelescope)["children"][i]["attached"].is_null());
    press(OAPI_KEY_V, {OAPI_KEY_RSHIFT});  // hanging on nothing: nothing happens
    EXPECT_EQ(parent(), "");
}

// ------------------------------------------------------------- the display

TEST_F(Spotlight, HudListsTheKeysWithTheSettings) {
    // The HUD takes its values from this SPT line. Range 350 prints as 350.0m and 0.7854 rad as
    // 45.0°. Intensity 0.456 prints as 45%, so the percent is cut off rather than rounded.
    loadLamp("  SPT 0 350 0.7854 0.456\n");
    struct Case {
        int width, height;
        int x;
        double scale;
        int shift;
    };
    for (const Case& c :
         {Case{1024, 768, 10, 768 * 0.00130208, 0}, Case{1920, 1080, 10 + 10 * (16 * 1920 / 1024), 1080 * 0.00130208,
                                                         static_cast<int>(-88 * 1080 * 0.00130208)}}) {
        SCOPED_TRACE(c.width);
        sim->setHudSize(c.width, c.height);
        const json hud = sim->hud();
        ASSERT_FALSE(hud.is_null());
        EXPECT_TRUE(hud["default_hud"].get<bool>());
        EXPECT_FALSE(hud["nav_display"].get<bool>());
        EXPECT_FALSE(hud["rcs_display"].get<bool>());
        const std::vector<std::pair<int, std::string>> rows = {
            {168, "[B] = Spotlight On/Off"},
            {184, "[N] = Enter Range 350.0m"},
            {200, "[M] = Enter Spread Angle 45.0°"},
            {216, "[J]/[K] = -/+ Intensity 45%"},
            {232, "[V]/[Shift+V] = Easy Attach/Detach"},
        };
        ASSERT_EQ(hud["lines"].size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const json& l = hud["lines"][i];
            EXPECT_EQ(l["text"], rows[i].second);
            EXPECT_EQ(l["x"], c.x);
            // Each row's y is truncated after scaling, and only then is the shift added.
            EXPECT_EQ(l["y"], static_cast<int>(rows[i].first * c.scale) + c.shift);
            EXPECT_EQ(l["colour"], 0x66FF66);
        }
    }
}

// ----------------------------------------------------- the bundled script

TEST_F(Spotlight, BundledScriptHangsTheLampOnTheTelescopeAndTunesIt) {
    // The scenario and the script are read from the source tree. The test checks only the lamp's
    // state once the whole script has run.
    const std::string root = QUELT_ROOT;
    sim->loadScenario(root + "/Scenarios/Spotlight.scn");
    std::ostringstream out;
    host::ScriptRunner runner(*sim, out, false);
    std::ifstream script(root + "/Scenarios/Spotlight.qs");
    ASSERT_TRUE(script);
    runner.run(script, "Spotlight.qs");
    EXPECT_EQ(parent(), kTelescope);
    const json l = light();
    EXPECT_TRUE(l["active"].get<bool>());
    EXPECT_EQ(l["range"], 60.0);
    EXPECT_NEAR(l["penumbra"].get<double>(), 35 * kDeg, 1e-12);
    EXPECT_NEAR(l["intensity"].get<double>(), 0.6, 1e-9);
    EXPECT_TRUE(flaresLit(true));
}

}  // namespace
