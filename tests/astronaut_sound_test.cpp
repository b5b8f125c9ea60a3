// The sound connector on its own, built into this test from the astronaut's
// source: the guards on every call and the limit of the log file. The
// add-on is the host's stand-in "loaded in the process".
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "module_pilot.h"
#include "portable.h"
#include "sound.h"
#include "sound_exports.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testkit::kSoundExports;

class SoundConnector : public ::testing::Test {
protected:
    // Each test runs in a folder of its own, where the log file is written.
    void SetUp() override {
        work_.emplace("quelt_sound_work");
        testkit::restartSim(sim, QUELT_ROOT);
    }
    void TearDown() override {
        sim.reset();
        work_.reset();
    }
    const fs::path& work() const { return work_->path(); }

    json calls() {
        const json dump = sim->dump();
        for (const auto& p : dump["plugins"])
            if (p["file"] == "OrbiterSound.dll") return p["calls"];
        return json::array();
    }

    std::unique_ptr<host::Sim> sim;
    std::optional<portable::WorkingFolder> work_;
};

TEST_F(SoundConnector, CallsOutsideTheirRangesReturnZeroWithoutACall) {
    sim->plugin("OrbiterSound.dll", kSoundExports);
    sim->loadScenarioText(testkit::orbitScenario("Relay", testkit::orbitShip("Relay", "Relay")));
    ASSERT_EQ(sound::ConnectToOrbiterSoundDLL(sim->handle("Relay")), 0);
    EXPECT_EQ(sound::PlayWave(0, 0, 1, 130, 0), 0);
    EXPECT_EQ(sound::PlayWave(0, 61, 1, 130, 0), 0);
    EXPECT_EQ(sound::PlayWave(60, 1, 1, 130, 0), 0);
    EXPECT_EQ(sound::PlayWave(-1, 1, 1, 130, 0), 0);
    EXPECT_EQ(sound::StopWave(0, 0), 0);
    EXPECT_EQ(sound::LoadWave(60, 1, "x.wav", 1), 0);
    EXPECT_EQ(sound::SetSoundOption(0, 25, 0), 0);
    EXPECT_EQ(sound::SetSoundOption(0, 0, 0), 0);
    EXPECT_EQ(calls().size(), 1u);  // the sound id only

    EXPECT_EQ(sound::PlayWave(59, 60, 1, 130, 0), 1);
    EXPECT_EQ(sound::SetSoundOption(0, 24, 0), 1);
    EXPECT_EQ(sound::StopWave(0, 1), 1);
    // The name passed on is the connector's own copy, cut to 511 characters.
    EXPECT_EQ(sound::LoadWave(0, 1, std::string(600, 'w').c_str(), 1), 1);
    EXPECT_EQ(sound::LoadWave(0, 1, nullptr, 1), 1);
    const json expected = {json::array({"PlayVesselWaveOBSound3", 59, 60, 1, 130, 0}),
                           json::array({"SoundOption3", 0, 24, 0}), json::array({"StopVesselWave3", 0, 1}),
                           json::array({"LoadVesselWaveOBSound3", 0, 1, std::string(511, 'w'), 1}),
                           json::array({"LoadVesselWaveOBSound3", 0, 1, "", 1})};
    json all = calls();
    ASSERT_FALSE(all.empty());
    all.erase(all.begin());  // the sound id
    EXPECT_EQ(all, expected);
}

TEST_F(SoundConnector, ANullVesselHandleIsRefusedAndLogged) {
    sim->plugin("OrbiterSound.dll", kSoundExports);
    EXPECT_EQ(sound::ConnectToOrbiterSoundDLL(nullptr), -1);
    std::ifstream in(work() / "OrbiterSound_Log.txt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("ERR01= Vessel->ConnectToOrbiterSoundDLL: A vessel passed a NULL handle to this function\n"),
              std::string::npos);
}

size_t entriesIn(const fs::path& file) {
    std::ifstream in(file);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    size_t entries = 0;
    for (size_t at = text.find("entry\n"); at != std::string::npos; at = text.find("entry\n", at + 1)) ++entries;
    return entries;
}

// The count is the module's: other tests run in this process may have used
// a few entries before.
TEST_F(SoundConnector, AtMostOneHundredAndOneEntriesAreWritten) {
    for (int i = 0; i < 120; ++i) sound::WriteSoundLog("entry", "");
    const size_t written = entriesIn(work() / "OrbiterSound_Log.txt");
    EXPECT_LE(written, 101u);
    EXPECT_GE(written, 98u);
    sound::WriteSoundLog("entry", nullptr);
    EXPECT_EQ(entriesIn(work() / "OrbiterSound_Log.txt"), written);
}

}  // namespace
