// The telescope's scenario lines: what is written after the host's lines,
// how lines are read back (any letter case, short lines, over-long names),
// the declination and target-name rules, and a save/reload round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "telescope_pilot.h"
#include "telescope_state.h"

namespace {

using pilot::kTelescope;
using telescope_state::kDefaultLines;
using telescope_state::ownLines;

class TelescopeScenario : public pilot::TelescopePilot {
protected:
    std::vector<std::string> saved() { return ownLines(sim->saveText(), kTelescope); }

    // The saved line of KEY ("SNSH 0 0.0000").
    std::string savedLine(const std::string& key) {
        for (const auto& line : saved())
            if (line.rfind(key + " ", 0) == 0) return line;
        ADD_FAILURE() << "no line " << key;
        return "";
    }

    std::vector<double> animationStates() {
        std::vector<double> states;
        const nlohmann::json t = telescope();
        for (const auto& a : t["animations"]) states.push_back(a["state"]);
        return states;
    }

    // A new run of the host that loads the scenario text just saved.
    void reload() {
        const std::string text = sim->saveText();
        restart();
        sim->loadScenarioText(text, "saved");
    }
};

// Every line with a value of its own, as read and as written back.
const char* const kEveryLineRead =
    "SNSH 3 0.25\n"
    "SP1P 1 0 3 0.5 0.125 0.75\n"
    "SP1S 2 1 0 0.1 0.2 0.3\n"
    "SAC 1 1 0\n"
    "HGAD 1 0.5\n"
    "HGAR 0.1 0.2 0.3 0.4\n"
    "FG2 1 0.11 2 1\n"
    "FG1 3 0.22 0 0\n"
    "STR 2 1 3 0.33\n"
    "PV2 0 0 1 0.44\n"
    "NV2 1 0.55 3 0.66\n"
    "INM W1 W2 W3 W4\n"
    "TGN Crab+Nebula\n"
    "AUTP 2 1\n"
    "MSHS 0 1 2 0 1 2 0\n"
    "MMSH 2 1 0\n"
    "RADC 1.5 -0.25 5 30 0 -14 -15 -16\n";

const std::vector<std::string> kEveryLineWritten = {
    "SNSH 3 0.2500",
    "SP1P 1 0 3 0.5000 0.1250 0.7500",
    "SP1S 2 1 0 0.1000 0.2000 0.3000",
    "SAC 1 1 0",
    "HGAD 1 0.5000",
    "HGAR 0.1000 0.2000 0.3000 0.4000",
    "FG2 1 0.1100 2 1.0000",
    "FG1 3 0.2200 0 0.0000",
    "STR 2 1.0000 3 0.3300",
    "PV2 0 0.0000 1 0.4400",
    "NV2 1 0.5500 3 0.6600",
    "INM W1 W2 W3 W4",
    "TGN Crab+Nebula",
    "AUTP 2 1",
    "MSHS 0 1 2 0 1 2 0",
    "MMSH 2 1 0",
    "RADC 1.500000 -0.250000 5 30 0 -14 -15 -16",
};

TEST_F(TelescopeScenario, TheSeventeenLinesFollowTheHostLines) {
    load(kEveryLineRead);
    const auto block = telescope_state::savedBlock(sim->saveText(), kTelescope);
    ASSERT_GT(block.size(), kEveryLineWritten.size());
    EXPECT_EQ(block.front().rfind("STATUS ", 0), 0u) << "the host's own lines come first";
    EXPECT_EQ(saved(), kEveryLineWritten);
}

TEST_F(TelescopeScenario, LoadingSetsTheAnimationsButNotTheSa2Ones) {
    load(kEveryLineRead);
    const std::vector<double> want = {
        0.25, 0.5,                         // aperture door, booms
        0.1,  0.3,  0.2,   0.4,            // dish roll upper, lower, tilt upper, lower
        0.11, 1,    0.22,  0,    1, 0.33,  // doors FG2 a, b, FG1 a, b, STR a, b
        0.55, 0.66, 0,     0.44,           // NV2 a, b, PV2 a, b
        0.75, 0.5,  0.125,                 // SA1 port roll, mast, rotation
        0.3,  0.1,  0.2,                   // SA1 starboard roll, mast, rotation
        0,    0,    0,     0,              // SA2 port and starboard: left to the per-step work
    };
    EXPECT_EQ(animationStates(), want);
}

TEST_F(TelescopeScenario, ABlockWithoutTheLinesKeepsTheDefaults) {
    load();
    EXPECT_EQ(saved(), kDefaultLines);
    std::vector<double> want(26, 0.0);
    for (int stowed : {16, 17, 19, 20}) want[stowed] = 1.0;  // SA1 blankets and masts
    EXPECT_EQ(animationStates(), want);
    EXPECT_EQ(telescope_state::fields(*sim, kTelescope).target_dec, 1e-7);
}

TEST_F(TelescopeScenario, KeysAreReadInAnyLetterCase) {
    load("sNsH 2 1.0\nhgad 2 1\nInM a b c d\ntgn Vega\nRaDc 0.5 0.25 1 2 3 4 5 6\n");
    EXPECT_EQ(savedLine("SNSH"), "SNSH 2 1.0000");
    EXPECT_EQ(savedLine("HGAD"), "HGAD 2 1.0000");
    EXPECT_EQ(savedLine("INM"), "INM a b c d");
    EXPECT_EQ(savedLine("TGN"), "TGN Vega");
    EXPECT_EQ(savedLine("RADC"), "RADC 0.500000 0.250000 1 2 3 4 5 6");
    EXPECT_EQ(animation(pilot::kAnimSunshield), 1.0);
}

TEST_F(TelescopeScenario, ATargetNameKeepsItsSpace) {
    load("TGN Crab+Nebula\n");
    EXPECT_EQ(telescope_state::fields(*sim, kTelescope).target_name, "Crab Nebula");
    EXPECT_EQ(savedLine("TGN"), "TGN Crab+Nebula");
    // Saving does not touch the name the vessel holds.
    EXPECT_EQ(telescope_state::fields(*sim, kTelescope).target_name, "Crab Nebula");
    EXPECT_EQ(savedLine("TGN"), "TGN Crab+Nebula");
    reload();
    EXPECT_EQ(telescope_state::fields(*sim, kTelescope).target_name, "Crab Nebula");
}

TEST_F(TelescopeScenario, DeclinationZeroReadsAsTheNoTargetValue) {
    struct Case {
        const char* line;
        double ra, dec;
    };
    const Case cases[] = {
        {"RADC 0.000000 0.000000 0 0 0 0 0 0", 0, 1e-7},
        {"RADC 0 0.5 0 0 0 0 0 0", 0, 0.5},
        {"RADC 1.0 0 0 0 0 0 0 0", 1.0, 0},
        {"RADC 0 -0.0 0 0 0 0 0 0", 0, 1e-7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        restart();
        load(std::string(c.line) + "\n");
        const auto f = telescope_state::fields(*sim, kTelescope);
        EXPECT_EQ(f.target_ra, c.ra);
        EXPECT_EQ(f.target_dec, c.dec);
    }
}

TEST_F(TelescopeScenario, TheNoTargetDeclinationIsWrittenAsZeroAndReadBack) {
    load();
    EXPECT_EQ(savedLine("RADC"), "RADC 0.000000 0.000000 0 0 0 0 0 0");
    reload();
    EXPECT_EQ(telescope_state::fields(*sim, kTelescope).target_dec, 1e-7);
}

TEST_F(TelescopeScenario, ShortLinesLeaveTheRestAlone) {
    struct Case {
        const char* read;
        const char* key;
        const char* written;
    };
    const Case cases[] = {
        {"SNSH 3", "SNSH", "SNSH 3 0.0000"},
        {"FG2 2 0.5 3", "FG2", "FG2 2 0.5000 3 0.0000"},
        {"SP1P", "SP1P", "SP1P 0 2 2 1.0000 0.0000 1.0000"},
        {"HGAD x 1.0", "HGAD", "HGAD 0 0.0000"},
        {"SAC 1 x 1", "SAC", "SAC 1 0 0"},
        {"INM AB", "INM", "INM AB FOS FOC HSP"},
        {"TGN", "TGN", "TGN Moon"},
        {"RADC 0.5", "RADC", "RADC 0.500000 0.000000 0 0 0 0 0 0"},
        {"MSHS 2 2", "MSHS", "MSHS 2 2 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        restart();
        load(std::string(c.read) + "\n");
        EXPECT_EQ(savedLine(c.key), c.written);
    }
}

// Names longer than their field are cut to it; the rest of the word is
// dropped, so the next value is read from the next word.
TEST_F(TelescopeScenario, OverLongNamesAreCutToTheirField) {
    std::string longName;
    for (int i = 0; i < 300; ++i) longName += static_cast<char>('a' + i % 26);
    struct Case {
        std::string read;
        std::string key;
        std::string written;
    };
    const Case cases[] = {
        {"TGN " + longName, "TGN", "TGN " + longName.substr(0, 255)},
        {"TGN Big+" + longName, "TGN", "TGN Big+" + longName.substr(0, 251)},
        {"INM ABCDEFGHIJ FOS2 X Y", "INM", "INM ABCDE FOS2 X Y"},
        {"INM A " + longName + " C D", "INM", "INM A abcde C D"},
        {"INM " + longName + " " + longName + " " + longName + " " + longName, "INM", "INM abcde abcde abcde abcde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read.substr(0, 20));
        restart();
        load(c.read + "\n");
        EXPECT_EQ(savedLine(c.key), c.written);
        EXPECT_EQ(savedLine("AUTP"), "AUTP 0 0") << "neighbouring fields untouched";
    }
    const auto f = telescope_state::fields(*sim, kTelescope);
    EXPECT_EQ(f.target_name, "Moon");
    for (const auto& name : f.inst_name) EXPECT_EQ(name, "abcde");
}

// A number that cannot be the field's value (an integer outside 32 bits, a
// value that is not finite) leaves that field as it was; the values after
// it are still read. Large finite values are kept and written at full length.
TEST_F(TelescopeScenario, ValuesThatDoNotFitLeaveTheirFieldAndTheRestIsRead) {
    struct Case {
        const char* read;
        const char* key;
        const char* written;
    };
    const Case cases[] = {
        {"SNSH 1 nan", "SNSH", "SNSH 1 0.0000"},
        {"SNSH 2 inf", "SNSH", "SNSH 2 0.0000"},
        {"SNSH 1 -infinity", "SNSH", "SNSH 1 0.0000"},
        {"SNSH 4294967297 0.5", "SNSH", "SNSH 0 0.5000"},
        {"SNSH -2147483649 0.5", "SNSH", "SNSH 0 0.5000"},
        {"SNSH 99999999999999999999999 0.25", "SNSH", "SNSH 0 0.2500"},
        {"SNSH -2147483648 0.5", "SNSH", "SNSH -2147483648 0.5000"},
        {"RADC nan NaN 1 2 3 4 5 6", "RADC", "RADC 0.000000 0.000000 1 2 3 4 5 6"},
        {"HGAR 0.1 nan 0.3 0.4", "HGAR", "HGAR 0.1000 0.0000 0.3000 0.4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        restart();
        load(std::string(c.read) + "\n");
        EXPECT_EQ(savedLine(c.key), c.written);
    }

    restart();
    load("SNSH 2 1e300\n");
    const std::string written = savedLine("SNSH");
    EXPECT_EQ(written.size(), std::string("SNSH 2 1").size() + 300 + std::string(".0000").size());
    reload();
    EXPECT_EQ(savedLine("SNSH"), written) << "a long value loads back the same";
}

TEST_F(TelescopeScenario, OtherLinesGoToTheHost) {
    load("AROT 10 20 30\nXYZ 1 2 3\n");
    const auto block = telescope_state::savedBlock(sim->saveText(), kTelescope);
    EXPECT_NE(std::find(block.begin(), block.end(), "AROT 10.000000 20.000000 30.000000"), block.end());
    EXPECT_EQ(saved(), kDefaultLines);
}

TEST_F(TelescopeScenario, ASavedTelescopeReloadsToTheSameState) {
    struct Case {
        const char* name;
        std::string scenario;
    };
    const Case cases[] = {
        {"shipped scenario", ""},
        {"every line", pilot::Scenario(kEveryLineRead)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.scenario.empty())
            sim->loadScenario(std::string(QUELT_ROOT) + "/Scenarios/Telescope.scn");
        else
            sim->loadScenarioText(c.scenario);
        const std::string first = sim->saveText();
        const auto states = animationStates();
        const auto fields = telescope_state::fields(*sim, kTelescope);
        reload();
        EXPECT_EQ(sim->saveText(), first);
        EXPECT_EQ(animationStates(), states);
        const auto again = telescope_state::fields(*sim, kTelescope);
        EXPECT_EQ(again.target_name, fields.target_name);
        EXPECT_EQ(again.inst_name, fields.inst_name);
        EXPECT_EQ(again.target_dec, fields.target_dec);
    }
}

}  // namespace
