// The event log as a run makes it: what a pilot would notice, in order, with
// its time and frame; the same log written to a file line by line; and the
// timeline that tells it in words. The probe tree shows keys, input boxes
// and vessels coming and going; the telescope's exchange scenario shows
// parts taken off, carried and fitted with their notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "script.h"
#include "sim.h"
#include "timeline.h"

namespace host {
namespace {

namespace fs = std::filesystem;

fs::path probeRoot() { return fs::path(QUELT_ROOT).parent_path() / "sim-root"; }

fs::path testDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("sim_events_" + std::string(info->test_suite_name()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string runScript(Sim& sim, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRunner(sim, out, false).run(in, "test.qs");
    return out.str();
}

// An event without its time: its kind, then its fields' values.
std::string summary(const Event& e) {
    std::string text = e["event"].get<std::string>();
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it.key() == "t" || it.key() == "frame" || it.key() == "event") continue;
        text += " " + (it->is_string() ? it->get<std::string>() : it->dump());
    }
    return text;
}

std::vector<std::string> summaries(const std::vector<Event>& events, size_t from = 0) {
    std::vector<std::string> all;
    for (size_t i = from; i < events.size(); ++i) all.push_back(summary(events[i]));
    return all;
}

// ------------------------------------------------------------ probe tree

class ProbeEvents : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testDir();
        sim_ = std::make_unique<Sim>(probeRoot(), dir_ / "run.log");
        sim_->loadScenario(probeRoot() / "Scenarios" / "SimProbe.scn");
    }

    fs::path dir_;
    std::unique_ptr<Sim> sim_;
};

TEST_F(ProbeEvents, LoadingTellsEachVesselAndEachAttachmentAtTimeZero) {
    EXPECT_EQ(summaries(sim_->events()), (std::vector<std::string>{
                                             "created Probe SIMPROBE/probe",
                                             "created Probe2 SIMPROBE/probe",
                                             "created Quiet SIMPROBE/nofocus",
                                             "created Base SIMPROBE/plate",
                                             "created Top SIMPROBE/plate",
                                             "attached Base DOCK 0 Top BASE 0",
                                         }));
    for (const Event& e : sim_->events()) {
        EXPECT_EQ(e["t"], 0.0);
        EXPECT_EQ(e["frame"], 0);
    }
    // Every object starts with its time, frame and kind, in that order.
    const Event& first = sim_->events().front();
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"t", "frame", "event", "vessel", "class"}));
}

TEST_F(ProbeEvents, KeysBoxesAndTypedTextComeBeforeWhatTheySetOff) {
    const size_t from = sim_->events().size();
    runScript(*sim_, "run 2 frames\nkey Shift+I\nrun 1 frame\ntype refuse\ntype 12 30\n");
    EXPECT_EQ(summaries(sim_->events(), from), (std::vector<std::string>{
                                                   "key Probe Shift+I true",
                                                   "input_box Probe text Probe",
                                                   "typed refuse false",
                                                   "typed 12 30 true",
                                               }));
    // The key came in the third frame; the texts were typed after it.
    for (size_t i = from; i < sim_->events().size(); ++i) {
        EXPECT_EQ(sim_->events()[i]["frame"], 3);
        EXPECT_DOUBLE_EQ(sim_->events()[i]["t"].get<double>(), 0.06);
    }
}

TEST_F(ProbeEvents, VesselsMadeHungLetGoAndDeleted) {
    const size_t from = sim_->events().size();
    runScript(*sim_,
              "create Extra SIMPROBE/plate\n"
              "attach Top 1 Extra 1\n"
              "attach Base 1 Extra 0\n"  // hung elsewhere: let go first
              "detach Extra\n"
              "detach Extra\n"  // hangs on nothing: nothing to tell
              "delete Base\n");
    EXPECT_EQ(summaries(sim_->events(), from), (std::vector<std::string>{
                                                   "created Extra SIMPROBE/plate",
                                                   "attached Top SIDE 1 Extra TILT 1",
                                                   "detached Top SIDE 1 Extra",
                                                   "attached Base SIDE 1 Extra BASE 0",
                                                   "detached Base SIDE 1 Extra",
                                                   "detached Base DOCK 0 Top",
                                                   "deleted Base",
                                               }));
}

TEST_F(ProbeEvents, KeysWithNothingInFocusAreToldAsDropped) {
    const size_t from = sim_->events().size();
    runScript(*sim_, "delete Top\ndelete Base\ndelete Probe2\ndelete Probe\nkey G\nrun 1 frame\n");
    const std::vector<std::string> told = summaries(sim_->events(), from);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "key null G false");
}

TEST_F(ProbeEvents, FileHoldsTheLogOneObjectALineInItsMissingFolders) {
    const fs::path file = dir_ / "new" / "folder" / "events.jsonl";
    sim_->writeEventsTo(file);  // after the load: the file still starts with it
    runScript(*sim_, "key Shift+I\nrun 1 frame\ntype hello\ndelete Probe2\n");
    sim_->finishEvents();
    std::ifstream in(file);
    std::vector<Event> read;
    for (std::string line; std::getline(in, line);) read.push_back(Event::parse(line));
    EXPECT_EQ(read, sim_->events());
    EXPECT_EQ(summary(read.back()), "deleted Probe2");
}

TEST_F(ProbeEvents, NoEventsAfterTheRunIsOver) {
    runScript(*sim_, "run 1 frame\n");
    sim_->finishEvents();
    const size_t told = sim_->events().size();
    runScript(*sim_, "delete Probe2\n");
    EXPECT_EQ(sim_->events().size(), told);
}

// --------------------------------------------------- telescope exchange

TEST(ExchangeEvents, PartTakenOffCarriedAwayAndAnotherFitted) {
    const fs::path scenarios = fs::path(QUELT_ROOT) / "Scenarios";
    const fs::path dir = testDir();
    Sim sim(QUELT_ROOT, dir / "run.log");
    sim.loadScenario(scenarios / "TelescopeExchange.scn");
    std::ifstream script(scenarios / "TelescopeExchange.qs");
    ASSERT_TRUE(script);
    std::ostringstream out;
    ScriptRunner(sim, out, false).run(script, "TelescopeExchange.qs");

    // The holder on the handle takes the FOS off (it hangs on its bay), the
    // script carries it away, the ACS let go at the free bay is fitted (its
    // vessel goes) and each note shows, then clears after 2 s.
    const std::vector<Event>& events = sim.events();
    EXPECT_EQ(summaries(events), (std::vector<std::string>{
                                     "created Telescope QUELT/quelt",
                                     "created Holder QUELT/holder",
                                     "created ACS QUELT/inst2",
                                     "created FOS QUELT/inst2",
                                     "attached Telescope HI2 3 FOS IN2 0",
                                     "note RELEASED",
                                     "detached Telescope HI2 3 FOS",
                                     "deleted ACS",
                                     "note SECURED",
                                     "note_gone RELEASED",
                                     "note_gone SECURED",
                                 }));
    ASSERT_EQ(events.size(), 11u);
    const std::pair<long, double> when[] = {{0, 0},   {0, 0},    {0, 0},     {2, 0.04},   {2, 0.04}, {3, 0.06},
                                            {5, 0.1}, {10, 0.2}, {11, 0.22}, {102, 2.04}, {110, 2.2}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["frame"], when[i].first) << i;
        EXPECT_NEAR(events[i]["t"].get<double>(), when[i].second, 1e-9) << i;
    }
    EXPECT_EQ(timeline(events), (std::vector<std::string>{
                                    "00:00.00  Telescope appears (QUELT/quelt)",
                                    "00:00.00  Holder appears (QUELT/holder)",
                                    "00:00.00  ACS appears (QUELT/inst2)",
                                    "00:00.04  FOS appears (QUELT/inst2)",
                                    "00:00.04  FOS hangs on Telescope HI2: RELEASED",
                                    "00:00.10  Telescope lets go of FOS",
                                    "00:00.20  ACS is gone",
                                    "00:00.22  SECURED shows on screen",
                                    "00:02.04  RELEASED leaves the screen",
                                    "00:02.20  SECURED leaves the screen",
                                }));
}

}  // namespace
}  // namespace host
