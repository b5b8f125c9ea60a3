// The telescope's keyboard seen by a pilot: modifiers, the key table, the
// mode switches, the three input boxes and the hand controls.
#include <cmath>
#include <string>

#include "telescope.h"
#include "telescope_pilot.h"

namespace {

using pilot::TelescopePilot;

// The fields no host display shows in full (the declination kept off zero,
// radians beyond six decimals) are read from the vessel object itself. The
// test does not link the module's type information, so these readers are
// left out of the sanitizer's dynamic-type check.
#define FIELD_READER __attribute__((no_sanitize("vptr")))

// Casts the host's telescope vessel to quelt. The readers below take target_ra, target_dec and
// target_name unrounded, where the saved RADC line holds fewer digits.
FIELD_READER const quelt& Vessel(host::Sim& sim) { return *static_cast<const quelt*>(sim.vessel(pilot::kTelescope)); }
FIELD_READER double TargetRA(host::Sim& sim) { return Vessel(sim).target_ra; }
FIELD_READER double TargetDec(host::Sim& sim) { return Vessel(sim).target_dec; }
FIELD_READER std::string TargetName(host::Sim& sim) { return Vessel(sim).target_name; }

// An empty title means no box is open, which is how the case tables write "none".
std::string boxTitle(host::Sim& sim) {
    const auto box = sim.dump()["input_box"];
    return box.is_null() ? "" : box["title"].get<std::string>();
}

// ------------------------------------------------------------- modifiers

TEST_F(TelescopePilot, ModifiersAreLookedAtShiftFirstThenCtrl) {
    struct Case {
        const char* name;
        int key;
        std::vector<int> modifiers;
        const char* box;  // title of the box opened, "" for none
    };
    // The cases fix the order. Shift wins over Ctrl, so Shift+Ctrl+B opens the RA box. Alt is
    // ignored, so Alt+E acts as E. E with Shift or Ctrl opens nothing.
    const Case cases[] = {
        {"E", OAPI_KEY_E, {}, "Enter Target Name"},
        {"Shift+B", OAPI_KEY_B, {OAPI_KEY_LSHIFT}, "Enter RA hhmmss"},
        {"RShift+B", OAPI_KEY_B, {OAPI_KEY_RSHIFT}, "Enter RA hhmmss"},
        {"Shift+Ctrl+B", OAPI_KEY_B, {OAPI_KEY_LSHIFT, OAPI_KEY_LCONTROL}, "Enter RA hhmmss"},
        {"Ctrl+B", OAPI_KEY_B, {OAPI_KEY_LCONTROL}, "Enter Dec ddmmss"},
        {"RCtrl+B", OAPI_KEY_B, {OAPI_KEY_RCONTROL}, "Enter Dec ddmmss"},
        {"Alt+E", OAPI_KEY_E, {OAPI_KEY_LALT}, "Enter Target Name"},
        {"Shift+E", OAPI_KEY_E, {OAPI_KEY_LSHIFT}, ""},
        {"Ctrl+E", OAPI_KEY_E, {OAPI_KEY_LCONTROL}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        load();
        press(c.key, c.modifiers);
        EXPECT_EQ(boxTitle(*sim), c.box);
        // Only an opened box is checked further: it must be 30 wide and tied to the telescope.
        if (*c.box) {
            const auto box = sim->dump()["input_box"];
            EXPECT_EQ(box["width"], 30);
            EXPECT_EQ(box["vessel"], pilot::kTelescope);
        }
    }
}

// Whether a key is taken is the callback's answer to the host, which this
// host does not act on, so the answer is asked of the vessel directly.
FIELD_READER int BufferedKey(host::Sim& sim, int key, bool down, const std::vector<int>& modifiers) {
    // A 256-entry key state in which the high bit 0x80 marks each pressed key; the key and every
    // modifier are set.
    char kstate[256] = {};
    kstate[key] = static_cast<char>(0x80);
    for (int m : modifiers) kstate[m] = static_cast<char>(0x80);
    // Asked of the vessel directly: the callback returns 1 when it takes the key and 0 when it
    // leaves the key to the host.
    return static_cast<quelt*>(sim.vessel(pilot::kTelescope))
        ->clbkConsumeBufferedKey(static_cast<DWORD>(key), down, kstate);
}

FIELD_READER int DirectKeys(host::Sim& sim, const std::vector<int>& held) {
    char kstate[256] = {};
    for (int k : held) kstate[k] = static_cast<char>(0x80);
    // Same for the direct-key callback, with only the held keys set.
    return static_cast<quelt*>(sim.vessel(pilot::kTelescope))->clbkConsumeDirectKey(kstate);
}

TEST_F(TelescopePilot, KeysOfTheTableAreTakenOthersAreLeftToTheHost) {
    struct Case {
        const char* name;
        int key;
        std::vector<int> modifiers;
        int taken;
    };
    // N, M, F6 and F7 count as taken even when their action is blocked. Shift is taken only with G
    // and B, Ctrl only with B, and Alt+K counts as K. Shift+Ctrl+G is taken as Shift+G, while
    // Shift+Ctrl+K is not taken.
    const Case cases[] = {
        {"E", OAPI_KEY_E, {}, 1},
        {"G", OAPI_KEY_G, {}, 1},
        {"V", OAPI_KEY_V, {}, 1},
        {"B", OAPI_KEY_B, {}, 1},
        {"NumPad5", OAPI_KEY_NUMPAD5, {}, 1},
        {"J", OAPI_KEY_J, {}, 1},
        {"K", OAPI_KEY_K, {}, 1},
        {"N, blocked with the arrays stowed", OAPI_KEY_N, {}, 1},
        {"M, blocked with the arrays stowed", OAPI_KEY_M, {}, 1},
        {"F5", OAPI_KEY_F5, {}, 1},
        {"F6, blocked with the mast stowed", OAPI_KEY_F6, {}, 1},
        {"F7, blocked with the mast stowed", OAPI_KEY_F7, {}, 1},
        {"Alt+K", OAPI_KEY_K, {OAPI_KEY_LALT}, 1},
        {"A, not in the table", OAPI_KEY_A, {}, 0},
        {"NumPad8, a direct key", OAPI_KEY_NUMPAD8, {}, 0},
        {"Shift+G", OAPI_KEY_G, {OAPI_KEY_LSHIFT}, 1},
        {"Shift+B", OAPI_KEY_B, {OAPI_KEY_RSHIFT}, 1},
        {"Shift+Ctrl+G", OAPI_KEY_G, {OAPI_KEY_LSHIFT, OAPI_KEY_LCONTROL}, 1},
        {"Shift+K", OAPI_KEY_K, {OAPI_KEY_LSHIFT}, 0},
        {"Shift+Ctrl+K", OAPI_KEY_K, {OAPI_KEY_LSHIFT, OAPI_KEY_RCONTROL}, 0},
        {"Ctrl+B", OAPI_KEY_B, {OAPI_KEY_LCONTROL}, 1},
        {"Ctrl+G", OAPI_KEY_G, {OAPI_KEY_RCONTROL}, 0},
        {"Ctrl+K", OAPI_KEY_K, {OAPI_KEY_LCONTROL}, 0},
    };
    load();  // the keys act as they are asked; only their answers are looked at
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key is asked twice of the same loaded telescope, once pressed and once released.
        EXPECT_EQ(BufferedKey(*sim, c.key, true, c.modifiers), c.taken);
        EXPECT_EQ(BufferedKey(*sim, c.key, false, c.modifiers), 0) << "a release is never taken";
    }
    // The keyboard state always goes on to the host, with or without a mode.
    EXPECT_EQ(DirectKeys(*sim, {OAPI_KEY_NUMPAD2}), 0);
    EXPECT_EQ(DirectKeys(*sim, {}), 0);
    restart();
    // KillRot is on here, and the NumPad2 state still goes on to the host.
    load("AUTP 1 0\n");
    EXPECT_EQ(DirectKeys(*sim, {OAPI_KEY_NUMPAD2}), 0);
}

TEST_F(TelescopePilot, CtrlGAndCtrlKDoNothingAltKActsAsK) {
    load();
    // Ctrl+G, Ctrl+K and Shift+K have no binding, so the aperture stays at 20 degrees and the
    // sunshield and HGA stay at state 0. Alt is not looked at, so Alt+K moves both to 1 just as K
    // does.
    press(OAPI_KEY_G, {OAPI_KEY_LCONTROL});
    press(OAPI_KEY_K, {OAPI_KEY_RCONTROL});
    press(OAPI_KEY_K, {OAPI_KEY_LSHIFT});
    sim->runFrames(1);
    EXPECT_NEAR(sim->dump()["camera"]["aperture"], 20 * RAD, 1e-12);
    EXPECT_EQ(state("SNSH"), 0);
    EXPECT_EQ(state("HGAD"), 0);

    press(OAPI_KEY_K, {OAPI_KEY_LALT});
    EXPECT_EQ(state("SNSH"), 1);
    EXPECT_EQ(state("HGAD"), 1);
}

// ------------------------------------------------------------ key table

TEST_F(TelescopePilot, AutopilotModeKeysSwitchTheirOwnModeOnAndOff) {
    // Each key turns its own mode on (1 for NumPad5, 2 for V, 3 for B), replacing any other mode.
    // It turns its mode off to 0 when that mode is already on. From an unknown 7, no key changes
    // anything.
    const int keys[3] = {OAPI_KEY_NUMPAD5, OAPI_KEY_V, OAPI_KEY_B};
    // from mode (row) by key (column): NumPad5, V, B
    const int expected[5][3] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}, {7, 7, 7}};
    const int from[5] = {0, 1, 2, 3, 7};  // 7: an unknown mode read from a scenario stays
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE("from " + std::to_string(from[row]) + " key " + std::to_string(keys[col]));
            restart();
            // The first AUTP value is the attitude mode; the second, the array mode, is held at 0.
            load("AUTP " + std::to_string(from[row]) + " 0\n");
            press(keys[col]);
            EXPECT_EQ(state("AUTP", 0), expected[row][col]);
        }
    }
}

// The second AUTP value is the array mode: 0 idle, 1 sun tracking, 2 stowing. N turns tracking on
// from idle or stowing and off from tracking. M starts stowing from idle or tracking and stops it
// when stowing is already under way.
TEST_F(TelescopePilot, ArrayModeKeysNeedTheArraysOut) {
    struct Case {
        const char* name;
        const char* lines;
        int key;
        int mode_after;
    };
    // Both wings out and spread, the starboard one turned: stowing takes a while.
    const char* kOut = "SP1P 0 0 0 0.0 0.3 0.0\nSP1S 0 0 0 0.0 0.3 0.0\n";
    const char* kMastsOutRolled = "SP1P 0 0 2 0.0 0.0 1.0\nSP1S 0 0 2 0.0 0.0 1.0\n";
    const Case cases[] = {
        {"N from idle", "AUTP 0 0\n", OAPI_KEY_N, 1},      {"N while tracking", "AUTP 0 1\n", OAPI_KEY_N, 0},
        {"N while stowing", "AUTP 0 2\n", OAPI_KEY_N, 1},  {"M from idle", "AUTP 0 0\n", OAPI_KEY_M, 2},
        {"M while tracking", "AUTP 0 1\n", OAPI_KEY_M, 2}, {"M while stowing", "AUTP 0 2\n", OAPI_KEY_M, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        load(std::string(kOut) + c.lines);
        sim->key(c.key);  // taken after this frame's step: the workers have not run yet
        sim->runFrames(1);
        EXPECT_EQ(state("AUTP", 1), c.mode_after);
    }
    // Blocked keys: N with blankets rolled, M and N with the masts stowed.
    for (const auto& [lines, key] :
         {std::pair{kMastsOutRolled, OAPI_KEY_N}, std::pair{"", OAPI_KEY_N}, std::pair{"", OAPI_KEY_M}}) {
        SCOPED_TRACE(lines);
        restart();
        load(lines);
        press(key);
        EXPECT_EQ(state("AUTP", 1), 0);
    }
    restart();
    load(kMastsOutRolled);
    // With the masts out and the blankets rolled, M is accepted and the mode reads 2 before any
    // frame runs.
    press(OAPI_KEY_M);
    EXPECT_EQ(state("AUTP", 1), 2);
    sim->runFrames(1);
    EXPECT_EQ(state("AUTP", 1), 0);  // stowing ends at once: the wings stand at angle 0
}

TEST_F(TelescopePilot, MotionKeysNeverReverseAMotionUnderWay) {
    // K toggles the aperture door and the booms each on its own.
    load("SNSH 0 0.0\nHGAD 1 0.5\n");
    sim->key(OAPI_KEY_K);
    sim->runFrames(1);
    // SNSH goes from 0 to 1, while HGAD, already at 1 with position 0.5, stays at 1 instead of
    // turning back.
    EXPECT_EQ(state("SNSH"), 1);
    EXPECT_EQ(state("HGAD"), 1);

    // J toggles every door half on its own: open ones close, moving ones go on.
    restart();
    load("STR 2 1.0 0 0.0\nFG1 1 0.5 3 0.5\nFG2 0 0.0 2 1.0\n");
    sim->key(OAPI_KEY_J);
    sim->runFrames(1);
    // Each line is a state and a position per half. A state of 0 goes to 1 and a state of 2 goes
    // to 3, while 1 and 3 stay. So STR's 2 becomes 3, FG1's halves at 1 and 3 keep going, and
    // FG2's 0 and 2 become 1 and 3.
    EXPECT_EQ(state("STR", 0), 3);
    EXPECT_EQ(state("STR", 2), 1);
    EXPECT_EQ(state("FG1", 0), 1);
    EXPECT_EQ(state("FG1", 2), 3);
    EXPECT_EQ(state("FG2", 0), 1);
    EXPECT_EQ(state("FG2", 2), 3);
    // PV2 and NV2 are not given in the scenario, and both halves end at 1.
    for (const char* pair : {"PV2", "NV2"}) {
        EXPECT_EQ(state(pair, 0), 1) << pair;
        EXPECT_EQ(state(pair, 2), 1) << pair;
    }
}

TEST_F(TelescopePilot, ArrayKeysDeployMastsAndUnrollReadyWings) {
    struct Case {
        const char* name;
        const char* lines;
        int key;
        // Indices 1 and 2 of each wing's saved line, the arm and roll states.
        std::vector<int> port_states, stbd_states;  // arm, roll
    };
    // F5 moves each mast from 2 to 3 unless that mast is already moving, as the port mast at 1
    // shows. F6 works the starboard wing and F7 the port one. Each changes roll from 2 to 3 only
    // with its mast at 0, the wing at turn angle 0, not taken off, and sun tracking off.
    const Case cases[] = {
        {"F5 from stowed", "", OAPI_KEY_F5, {3, 2}, {3, 2}},
        {"F5 with port mast moving", "SP1P 0 1 2 0.5 0.0 1.0\n", OAPI_KEY_F5, {1, 2}, {3, 2}},
        {"F6 unrolls starboard", "SP1S 0 0 2 0.0 0.0 1.0\n", OAPI_KEY_F6, {2, 2}, {0, 3}},
        {"F6 blocked while turned", "SP1S 0 0 2 0.0 0.1 1.0\n", OAPI_KEY_F6, {2, 2}, {0, 2}},
        {"F6 blocked when removed", "SP1S 2 0 2 0.0 0.0 1.0\n", OAPI_KEY_F6, {2, 2}, {0, 2}},
        {"F6 blocked while tracking", "SP1S 0 0 2 0.0 0.0 1.0\nAUTP 0 1\n", OAPI_KEY_F6, {2, 2}, {0, 2}},
        {"F7 unrolls port", "SP1P 0 0 2 0.0 0.0 1.0\n", OAPI_KEY_F7, {0, 3}, {2, 2}},
        {"F7 blocked with mast stowed", "", OAPI_KEY_F7, {2, 2}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        load(c.lines);
        sim->key(c.key);
        sim->runFrames(1);
        const auto port = line("SP1P");
        const auto stbd = line("SP1S");
        EXPECT_EQ((std::vector<int>{int(port.at(1)), int(port.at(2))}), c.port_states);
        EXPECT_EQ((std::vector<int>{int(stbd.at(1)), int(stbd.at(2))}), c.stbd_states);
    }
}

// ------------------------------------------------------------ input boxes

struct Entry {
    const char* text;
    bool accepted;
    int h = 0, m = 0, s = 0;  // components stored when accepted
};

TEST_F(TelescopePilot, RightAscensionEntries) {
    // The leading number is read and split as hhmmss, so "12abcd" stores 00 00 12 and "+12345"
    // stores 01 23 45. Five or seven characters, hours of 24, minutes or seconds of 60, negatives,
    // decimals, exponents, nan and inf are refused.
    const Entry entries[] = {
        {"123456", true, 12, 34, 56},
        {"235959", true, 23, 59, 59},
        {"000000", true, 0, 0, 0},
        {"070500", true, 7, 5, 0},
        {"240000", false},
        {"126000", false},
        {"123460", false},
        {"12345", false},
        {"1234567", false},
        {"1234.5", false},
        {"-00001", false},
        {"abcdef", false},
        {"", false},
        {"1e+300", false},
        {"+12345", true, 1, 23, 45},
        {"12abcd", true, 0, 0, 12},
        {"nan(1)", false},
        {"inf   ", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        restart();
        load("RADC 0.5 0.25 1 2 3 4 5 6\n");
        press(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
        sim->type(e.text);
        EXPECT_EQ(sim->inputBoxOpen(), !e.accepted);  // a refused entry leaves the box open
        const auto radc = line("RADC");
        if (e.accepted) {
            // Degrees at 15 per hour, 0.25 per minute and 0.004166667 per second: 12 34 56 gives
            // 180 + 8.5 + 0.2333 = 188.7333 degrees, which RAD turns into radians.
            const double ra = ((e.m * 0.25 + 15 * e.h) + e.s * 0.004166667) * RAD;
            EXPECT_NEAR(radc.at(0), ra, 5e-7);
            // The vessel holds the value exactly, while the saved line matches only within 5e-7.
            EXPECT_DOUBLE_EQ(TargetRA(*sim), ra);
            // Indices 2 to 4 of RADC are the stored RA components.
            EXPECT_EQ((std::vector<double>(radc.begin() + 2, radc.begin() + 5)),
                      (std::vector<double>{double(e.h), double(e.m), double(e.s)}));
        } else {
            // A refused entry leaves every value of the line as loaded.
            EXPECT_EQ(radc, (std::vector<double>{0.5, 0.25, 1, 2, 3, 4, 5, 6}));
        }
        EXPECT_EQ(radc.at(1), 0.25);  // the declination is untouched
    }
}

TEST_F(TelescopePilot, DeclinationEntries) {
    // The sign goes to every component: "-123456" stores -12 -34 -56, and "-00030" stores 0 0 -30.
    // Degrees of 91, minutes or seconds of 60, five digits alone and a doubled sign are refused.
    const Entry entries[] = {
        {"-123456", true, -12, -34, -56},
        {"+123456", true, 12, 34, 56},
        {"123456", true, 12, 34, 56},
        {"900000", true, 90, 0, 0},
        {"906000", false},
        {"900100", true, 90, 1, 0},
        {"-00030", true, 0, 0, -30},
        {"-900000", true, -90, 0, 0},
        {"-910000", false},
        {"12345", false},
        {"-1234567", false},
        {"-1234.5", false},
        {"123459", true, 12, 34, 59},
        {"120060", false},
        {"+-12345", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        restart();
        load("RADC 0.5 0.25 1 2 3 4 5 6\n");
        press(OAPI_KEY_B, {OAPI_KEY_LCONTROL});
        sim->type(e.text);
        EXPECT_EQ(sim->inputBoxOpen(), !e.accepted);
        const auto radc = line("RADC");
        if (e.accepted) {
            // Degrees plus 0.01666667 per minute and 0.0002777778 per second: 12 34 56 gives 12 +
            // 0.5666668 + 0.0155556, about 12.58222 degrees.
            const double dec = ((e.m * 0.01666667 + e.h) + e.s * 0.0002777778) * RAD;
            EXPECT_NEAR(radc.at(1), dec, 5e-7);
            EXPECT_DOUBLE_EQ(TargetDec(*sim), dec);
            // Indices 5 to 7 of RADC are the stored declination components.
            EXPECT_EQ((std::vector<double>(radc.begin() + 5, radc.end())),
                      (std::vector<double>{double(e.h), double(e.m), double(e.s)}));
        } else {
            EXPECT_EQ(radc, (std::vector<double>{0.5, 0.25, 1, 2, 3, 4, 5, 6}));
        }
        EXPECT_EQ(radc.at(0), 0.5);
    }
}

TEST_F(TelescopePilot, AZeroDeclinationIsKeptJustOffZero) {
    // RA 0 while the declination is 0: the declination becomes 1e-7.
    load("RADC 0.5 0.0 2 0 0 0 0 0\n");
    // The scenario's 0.0 is kept as it stands at load; only a typed entry moves it off zero.
    EXPECT_EQ(TargetDec(*sim), 0.0);
    press(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
    sim->type("000000");
    EXPECT_EQ(TargetRA(*sim), 0.0);
    EXPECT_EQ(TargetDec(*sim), 1e-7);

    // Dec 0 always stores 1e-7, whatever the right ascension.
    restart();
    load("RADC 0.5 0.25 2 0 0 0 0 0\n");
    press(OAPI_KEY_B, {OAPI_KEY_LCONTROL});
    sim->type("000000");
    EXPECT_EQ(TargetDec(*sim), 1e-7);
    EXPECT_EQ(TargetRA(*sim), 0.5);

    // A non-zero RA leaves a zero declination alone.
    restart();
    load("RADC 0.5 0.0 2 0 0 0 0 0\n");
    press(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
    sim->type("010000");
    EXPECT_EQ(TargetDec(*sim), 0.0);
}

TEST_F(TelescopePilot, TargetNameMustNameAnObjectAndFitItsField) {
    const std::string longest(255, 'R');
    const std::string too_long(300, 'S');
    // Builds a named vessel in Earth orbit, so its name refers to an object the target box can
    // look up; the two relays stand at different heights.
    auto relay = [](const std::string& name, int z) {
        return name + ":Relay\n  STATUS Orbiting Earth\n  RPOS 6778000 0 " + std::to_string(z) +
               "\n  RVEL 0 0 7668\nEND\n";
    };
    load("", relay(longest, 100) + relay(too_long, 200));

    press(OAPI_KEY_E);
    // An unknown name is refused: the box stays open and the target is still Moon.
    sim->type("Nowhere");
    EXPECT_TRUE(sim->inputBoxOpen());
    EXPECT_EQ(TargetName(*sim), "Moon");

    sim->type(too_long);  // names an object, but does not fit the field: refused
    EXPECT_TRUE(sim->inputBoxOpen());
    EXPECT_EQ(TargetName(*sim), "Moon");

    sim->type("Earth");
    EXPECT_FALSE(sim->inputBoxOpen());
    EXPECT_EQ(TargetName(*sim), "Earth");

    press(OAPI_KEY_E);
    // 255 characters fit the field and are stored in full, closing the box.
    sim->type(longest);
    EXPECT_FALSE(sim->inputBoxOpen());
    EXPECT_EQ(TargetName(*sim), longest);
}

TEST_F(TelescopePilot, EnteringATargetLeavesTheModeAlone) {
    // GoTo Target is on, and neither typed entry switches it off.
    load("AUTP 2 0\n");
    press(OAPI_KEY_E);
    sim->type("Earth");
    press(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
    sim->type("123456");
    EXPECT_EQ(state("AUTP"), 2);
}

// ------------------------------------------------------------ hand controls

double angvel(host::Sim& sim, int axis) {
    const auto dump = sim.dump();  // kept alive while walked
    for (const auto& v : dump["vessels"])
        if (v["name"] == pilot::kTelescope) return v["angvel"][axis];
    // A missing telescope gives NaN, which fails every comparison made with it.
    return NAN;
}

// The rate grows by 0.1 degree per second each second: 0.5 after 5 s and 1 after 10 s. It then
// holds at 1 degree per second through the next 10 s, and the other axes stay at zero.
TEST_F(TelescopePilot, NumPad2HeldReachesOneDegreePerSecondAfterTenSeconds) {
    load();
    sim->hold({OAPI_KEY_NUMPAD2}, 5.0);
    EXPECT_NEAR(angvel(*sim, 0), 0.5 * RAD, 1e-9);
    sim->hold({OAPI_KEY_NUMPAD2}, 5.0);
    EXPECT_NEAR(angvel(*sim, 0), RAD, 1e-9);
    sim->hold({OAPI_KEY_NUMPAD2}, 10.0);
    EXPECT_DOUBLE_EQ(angvel(*sim, 0), RAD);
    EXPECT_EQ(angvel(*sim, 1), 0.0);
    EXPECT_EQ(angvel(*sim, 2), 0.0);
}

TEST_F(TelescopePilot, EachAxisHasARaisingAndALoweringKey) {
    struct Case {
        int key;
        int axis;
        double sign;
    };
    // NumPad2 and 8 drive axis 0, 1 and 3 drive axis 1, and 6 and 4 drive axis 2; the first key of
    // each pair raises the rate. Holding for 12 s passes the 10 s needed to reach the 1 degree per
    // second limit.
    const Case cases[] = {
        {OAPI_KEY_NUMPAD2, 0, 1},  {OAPI_KEY_NUMPAD8, 0, -1}, {OAPI_KEY_NUMPAD1, 1, 1},
        {OAPI_KEY_NUMPAD3, 1, -1}, {OAPI_KEY_NUMPAD6, 2, 1},  {OAPI_KEY_NUMPAD4, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        restart();
        load();
        sim->hold({c.key}, 12.0);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_DOUBLE_EQ(angvel(*sim, axis), axis == c.axis ? c.sign * RAD : 0.0) << axis;
    }
}

TEST_F(TelescopePilot, HandControlsRestWhileAnAttitudeModeIsOn) {
    // KillRot brakes 0.5 deg/s by 0.1 deg/s each second; NumPad2 would undo it.
    load("AUTP 1 0\n");
    // From 0.5 degree per second, two seconds of braking leave 0.5 - 2 × 0.1 = 0.3, so the held
    // NumPad2 added nothing.
    sim->spin(pilot::kTelescope, {0.5, 0, 0});
    sim->hold({OAPI_KEY_NUMPAD2}, 2.0);
    EXPECT_NEAR(angvel(*sim, 0), 0.3 * RAD, 1e-9);
}

}  // namespace
