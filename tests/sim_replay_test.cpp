// The replay recording and page: a spacewalk sampled at a fixed rate, with
// every vessel, what hangs on what at each event, and the HUD; a long run
// kept small; the page made from the runnable tree's template.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay_page.h"
#include "replay_recorder.h"
#include "script.h"
#include "sim.h"
#include "whole_file.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Each test gets its own temporary folder, wiped first and then created.
fs::path testDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::path(::testing::TempDir()) / ("sim_replay_" + std::string(info->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the bundled spacewalk with a recorder fed as quelt-sim feeds it.
Json recordSpacewalk(size_t max_samples, const std::string& more_script = "") {
    // The recorder keeps at most max_samples samples; the Sim's log goes into the test folder.
    Sim sim(QUELT_ROOT, testDir() / "sim.log");
    ReplayRecorder recorder(sim, max_samples);
    // The frame hook is set before anything runs, so every frame that either script steps reaches
    // the recorder.
    sim.onFrame([&] { recorder.frame(); });
    sim.loadScenario(fs::path(QUELT_ROOT) / "Scenarios" / "Spacewalk.scn");
    // A sample taken right after loading records the starting state before any frame.
    recorder.sample();
    std::ifstream script(fs::path(QUELT_ROOT) / "Scenarios" / "Spacewalk.qs");
    std::ostringstream out;
    ScriptRunner(sim, out, false).run(script, "Spacewalk.qs");
    std::istringstream more(more_script);
    // A second runner on the same Sim continues from where the bundled script stopped, so
    // more_script extends the same flight.
    ScriptRunner(sim, out, false).run(more, "more.qs");
    // A final sample captures the state after the last frame, which the regular sampling may have
    // missed.
    recorder.sample();
    return recorder.recording();
}

// A sample's "v" holds one row per vessel with its name at index 0; the result is null when the
// vessel is absent.
const Json* row(const Json& sample, const std::string& name) {
    for (const Json& r : sample["v"])
        if (r[0] == name) return &r;
    return nullptr;
}

TEST(Replay, SpacewalkSampledWithEveryVesselAndWhatHangsOnWhat) {
    const Json rec = recordSpacewalk(ReplayRecorder::kMaxSamples);
    for (const char* name : {"Stand", "EVA1", "EVA2", "ACS", "Holder", "Airlock"}) {
        ASSERT_TRUE(rec["vessels"].contains(name)) << name;
        EXPECT_GT(rec["vessels"][name]["size"].get<double>(), 0) << name;
    }
    EXPECT_EQ(rec["vessels"]["EVA1"]["class"], "QUELT/ev1");
    EXPECT_FALSE(rec["vessels"]["Stand"]["points"].empty());

    // A fixed rate: regular samples a quarter second apart (event samples between).
    const Json& samples = rec["samples"];
    ASSERT_GT(samples.size(), 10u);
    EXPECT_DOUBLE_EQ(rec["interval"].get<double>(), ReplayRecorder::kInterval);
    int quarter_steps = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const double gap = samples[i]["t"].get<double>() - samples[i - 1]["t"].get<double>();
        // Regular samples are at most one interval apart, plus one 0.02 s frame and a little
        // rounding; event samples between them only shorten gaps.
        EXPECT_LE(gap, ReplayRecorder::kInterval + 0.021) << i;
        quarter_steps += std::abs(gap - ReplayRecorder::kInterval) < 0.021;
    }
    // More than half of the gaps must lie within a frame of the interval, so the rate is really
    // fixed.
    EXPECT_GT(quarter_steps, static_cast<int>(samples.size()) / 2);

    // Every hanging on has a sample at its frame showing it, and the
    // sample before does not.
    int attached = 0;
    for (const Json& e : rec["events"]) {
        if (e["event"] != "attached") continue;
        ++attached;
        size_t i = 0;
        while (i < samples.size() && samples[i]["frame"].get<long>() < e["frame"].get<long>()) ++i;
        ASSERT_LT(i, samples.size());
        EXPECT_EQ(samples[i]["frame"], e["frame"]);
        const Json* child = row(samples[i], e["child"].get<std::string>());
        ASSERT_NE(child, nullptr);
        // Column 8 of a vessel row is the name of the vessel it hangs on; it is null for a free
        // vessel, as ACS is in the first sample.
        EXPECT_EQ((*child)[8], e["parent"]) << e.dump();
    }
    EXPECT_GE(attached, 1);
    const Json* acs = row(samples[0], "ACS");
    ASSERT_NE(acs, nullptr);
    EXPECT_TRUE((*acs)[8].is_null());

    // The focus vessel's HUD.
    EXPECT_EQ(samples[1]["focus"], "EVA1");
    // A sample refers to its HUD by an index into rec["huds"] instead of carrying the HUD inline.
    ASSERT_TRUE(samples[1]["hud"].is_number());
    EXPECT_FALSE(rec["huds"][samples[1]["hud"].get<size_t>()]["lines"].empty());
}

TEST(Replay, LongRunThinnedToHalfTheRate) {
    // Sixty more seconds with room for only 40 samples force the recorder to thin the run and
    // widen its interval.
    const Json rec = recordSpacewalk(40, "run 60s\n");
    const Json& samples = rec["samples"];
    EXPECT_LT(samples.size(), 40u);
    const double interval = rec["interval"].get<double>();
    EXPECT_GE(interval, 4 * ReplayRecorder::kInterval);
    // The last gap must be between 0 and twice the widened interval.
    EXPECT_NEAR(samples.back()["t"].get<double>() - samples[samples.size() - 2]["t"].get<double>(), interval, interval);
    // The event samples stay.
    for (const Json& e : rec["events"]) {
        if (e["event"] != "attached" && e["event"] != "detached") continue;
        bool found = false;
        for (const Json& s : samples) found = found || s["frame"] == e["frame"];
        EXPECT_TRUE(found) << e.dump();
    }
}

TEST(Replay, PageIsTheTemplateWithTheRecordingThatCannotCloseItsScript) {
    const fs::path dir = testDir();
    writeWholeFile(dir / "root" / "Replay" / "replay.html", "<script type=x>@RECORDING@</script>end");
    const Json rec = {{"text", "</script><b>"}};
    writeReplayPage(dir / "out" / "page.html", dir / "root", rec);
    const std::optional<std::string> page = readWholeFile(dir / "out" / "page.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, "<script type=x>{\"text\":\"\\u003c/script>\\u003cb>\"}</script>end");
    // 15 is the length of "<script type=x>" and 12 of "</script>end", so the substring is exactly
    // the embedded JSON, which must parse back to the recording.
    EXPECT_EQ(Json::parse(page->substr(15, page->size() - 15 - 12)), rec);

    // A root without the template throws Error and leaves no output file behind.
    EXPECT_THROW(writeReplayPage(dir / "out" / "none.html", dir / "nowhere", rec), Error);
    EXPECT_FALSE(fs::exists(dir / "out" / "none.html"));
}

TEST(Replay, TemplateBuiltIntoTheRunnableTree) {
    const std::optional<std::string> page = readWholeFile(fs::path(QUELT_ROOT) / "Replay" / "replay.html");
    ASSERT_TRUE(page);
    // The built template still holds the recording marker for writeReplayPage, has the player
    // inlined and has no player marker left.
    EXPECT_NE(page->find("@RECORDING@"), std::string::npos);
    EXPECT_NE(page->find("function sampleIndex"), std::string::npos);  // the player inlined
    EXPECT_EQ(page->find("/* @PLAYER@ */"), std::string::npos);
}

}  // namespace
}  // namespace host
