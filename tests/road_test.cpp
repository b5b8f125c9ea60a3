// The servicing road, flown by its bundled script: the end state a pilot
// expects, the story the event log tells, and a run that is the same every
// time, straight through or saved halfway and finished after reloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "saved_lines.h"
#include "script.h"
#include "sim.h"
#include "sim_bootstrap.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(QUELT_ROOT) / "Scenarios";

// The script's lines, split where the mission plan's stage "# 10." begins.
std::pair<std::string, std::string> scriptHalves() {
    std::ifstream in(kScenarios / "Servicing.qs");
    std::string first, second, line;
    bool past = false;
    while (std::getline(in, line)) {
        if (line.rfind("# 10.", 0) == 0) past = true;
        (past ? second : first) += line + "\n";
    }
    return {first, second};
}

// A run of the road in its own working folder (the HUD pictures and the
// sound log go there).
class Road : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = fs::path(::testing::TempDir()) / (std::string("road.") + info->name());
        fs::remove_all(work_);
        fs::create_directories(work_);
        fs::current_path(work_);
    }
    void TearDown() override { fs::current_path(home_); }

    // Plays SCRIPT on the scenario TEXT (the bundled one when empty) and
    // returns the save; the run's events land in `events`.
    std::string play(const std::string& script, const std::string& text = "") {
        host::Sim sim(QUELT_ROOT, testkit::testLogFile());
        if (text.empty()) {
            sim.loadScenario(kScenarios / "Servicing.scn");
        } else {
            sim.loadScenarioText(text, "halfway.scn");
        }
        std::istringstream in(script);
        std::ostringstream out;
        host::ScriptRunner(sim, out, false).run(in, "Servicing.qs");
        events.clear();
        for (const auto& e : sim.events()) events.push_back(e);
        return sim.saveText();
    }

    std::string wholeScript() {
        const auto [first, second] = scriptHalves();
        return first + second;
    }

    std::vector<host::Event> events;
    fs::path home_, work_;
};

bool hasLine(const std::vector<std::string>& block, const std::string& line) {
    return std::find(block.begin(), block.end(), line) != block.end();
}

std::vector<std::string> vesselNames(const std::string& saved) {
    std::vector<std::string> names;
    std::istringstream in(saved);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        // "Name:Class" at the start of a line opens a vessel's block.
        if (!line.empty() && line[0] != ' ' && colon != std::string::npos) names.push_back(line.substr(0, colon));
    }
    return names;
}

TEST_F(Road, EndsWithTheTelescopeServicedOnTheRingAndNoAstronautLeft) {
    const std::string saved = play(wholeScript());

    EXPECT_EQ(vesselNames(saved), (std::vector<std::string>{"SM1", "Telescope", "Airlock", "TDRS-East", "TDRS-West",
                                                            "FOS", "ZORArray_Stbd"}));

    const auto telescope = testkit::savedBlock(saved, "Telescope");
    EXPECT_TRUE(hasLine(telescope, "ATTACHED 8:1,SM1")) << "still on the carrier's ring";
    EXPECT_TRUE(hasLine(telescope, "MSHS 0 0 0 0 0 0 0")) << "every bay fitted";
    EXPECT_TRUE(hasLine(telescope, "MMSH 0 0 0"));
    EXPECT_TRUE(hasLine(telescope, "INM GHRS ACS FOC HSP")) << "the new instrument named in bay 2";
    EXPECT_TRUE(hasLine(telescope, "SAC 0 0 1")) << "an SA2 wing on the starboard bay";
    EXPECT_EQ(testkit::savedValues(saved, "Telescope", "SP1S").at(0), 0) << "the starboard wing fitted";
    EXPECT_TRUE(hasLine(telescope, "PV2 0 0.0000 0 0.0000")) << "the doors closed again";

    EXPECT_TRUE(hasLine(testkit::savedBlock(saved, "FOS"), "ATTACHED 0:0,SM1")) << "the old instrument at ASP";
    EXPECT_TRUE(hasLine(testkit::savedBlock(saved, "ZORArray_Stbd"), "ATTACHED 5:0,SM1")) << "the SA1 wing at SAS";

    for (const char* picture : {"out/road-01-capture.svg", "out/road-05-fos-stowed.svg", "out/road-10-home.svg"})
        EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
}

// The story in the order a pilot sees it: what appears, hangs, is let go and
// goes, and the notes.
TEST_F(Road, TheEventLogTellsTheMissionInOrder) {
    play(wholeScript());
    std::vector<std::string> story;
    for (const auto& e : events) {
        const std::string kind = e["event"];
        if (kind == "note") story.push_back("note " + e["text"].get<std::string>());
        if (kind == "created" && e["vessel"] != "TDRS-East" && e["vessel"] != "TDRS-West")
            story.push_back("created " + e["vessel"].get<std::string>());
        if (kind == "deleted") story.push_back("deleted " + e["vessel"].get<std::string>());
        if (kind == "attached")
            story.push_back("attached " + e["child"].get<std::string>() + " to " + e["parent"].get<std::string>() +
                            " " + e["point"].get<std::string>());
    }
    const std::vector<std::string> expected = {
        "created SM1",
        "created Telescope",
        "created ACS",
        "created SA2-Stbd",
        "created Airlock",
        "attached ACS to SM1 RSP",
        "attached SA2-Stbd to SM1 SAT",
        "attached Telescope to SM1 ZOR",
        "note SECURED",
        "created EVA1",
        "attached EVA1 to SM1 FPD",
        "created EVA2",
        "attached EVA2 to SM1 FPD",
        "created FOS",
        "attached FOS to Telescope HI2",
        "note RELEASED",
        "attached FOS to EVA1 GS",
        "attached FOS to SM1 ASP",
        "note SECURED",
        "attached ACS to EVA1 GS",
        "deleted ACS",
        "note SECURED",
        "created ZORArray_Stbd",
        "attached ZORArray_Stbd to Telescope SAS",
        "note RELEASED",
        "attached ZORArray_Stbd to EVA1 GS",
        "attached ZORArray_Stbd to SM1 SAS",
        "note SECURED",
        "attached SA2-Stbd to EVA1 GS",
        "deleted SA2-Stbd",
        "note SECURED",
        "deleted EVA1",
        "deleted EVA2",
    };
    EXPECT_EQ(story, expected);
}

TEST_F(Road, PlaysTheSameEveryTime) {
    const std::string once = play(wholeScript());
    const std::string twice = play(wholeScript());
    EXPECT_EQ(once, twice);
}

// Saved after the instrument exchange, reloaded by a new run and finished:
// the same vessels, hanging in the same places, with the same module states.
TEST_F(Road, SavedHalfwayAndFinishedEndsAsPlayedStraight) {
    const auto [first, second] = scriptHalves();
    ASSERT_FALSE(second.empty());
    const std::string straight = play(first + second);
    const std::string halfway = play(first);
    const std::string finished = play(second, halfway);

    EXPECT_EQ(vesselNames(finished), vesselNames(straight));
    for (const std::string& name : vesselNames(straight)) {
        SCOPED_TRACE(name);
        std::vector<std::string> a = testkit::savedBlock(straight, name);
        std::vector<std::string> b = testkit::savedBlock(finished, name);
        // Positions come back from a save rounded to micrometres; everything
        // else is the same.
        const auto kept = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& l) {
                return l.rfind("RPOS", 0) == 0 || l.rfind("RVEL", 0) == 0 || l.rfind("AROT", 0) == 0;
            });
            return lines;
        };
        EXPECT_EQ(kept(a), kept(b));
    }
}

}  // namespace
