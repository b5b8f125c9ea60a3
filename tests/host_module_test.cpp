// A module library as the host loads it: its entry points, its date text and
// version, its load routine, and vessels of one class living side by side.
#include <cstring>
#include <fstream>

#include "host_fixture.h"
#include "module_library.h"

namespace hosttest {
namespace {

// Fixture that reaches the host's loaded module libraries directly, so tests can check what the
// host keeps per library.
class HostModule : public HostTest {
protected:
    // Finds the library named "hostprobe" among those the world has loaded; throwing host::Error
    // makes a test fail cleanly instead of using a library that was never loaded.
    host::ModuleLibrary& probeLibrary() {
        for (const auto& lib : sim->world().libraries)
            if (lib->name == "hostprobe") return *lib;
        throw host::Error("the probe library is not loaded");
    }
};

TEST_F(HostModule, DateTextIsByteForByte) {
    load(ship("A", kProbe));
    const char* date = probeLibrary().ModuleDate();
    // The single-digit day is padded with a second space, as in "Nov  6 2018".
    EXPECT_EQ(std::string(date), "Nov  6 2018");
    // Checks that no bytes follow the 11 characters of the date.
    EXPECT_EQ(std::strlen(date), 11u);
}

TEST_F(HostModule, VersionIsConvertedOnceAndKept) {
    load(ship("A", kProbe));
    host::ModuleLibrary& lib = probeLibrary();
    // The conversion counter is read before both calls, so a difference of 1 shows the second call
    // reused the first result.
    const long before = host::date2IntCalls();
    const int first = lib.GetModuleVersion();
    const int second = lib.GetModuleVersion();
    EXPECT_EQ(first, 20160828);
    EXPECT_EQ(second, first);
    EXPECT_EQ(host::date2IntCalls() - before, 1);
}

TEST_F(HostModule, LibraryIsLoadedOncePerRunAndFreshInTheNext) {
    load(ship("A", kProbe) + ship("B", kProbe));
    ASSERT_EQ(sim->world().libraries.size(), 1u);
    probeLibrary().GetModuleVersion();
    // The next run loads the library again: its cached version is gone.
    restart();
    load(ship("A", kProbe));
    // Read after the new load, so only the fresh library's own conversion is counted.
    const long before = host::date2IntCalls();
    probeLibrary().GetModuleVersion();
    EXPECT_EQ(host::date2IntCalls() - before, 1);
}

TEST_F(HostModule, LoadRoutineHandsTheLibrarysOwnHandleToInitLib) {
    load(ship("A", kProbe));
    host::ModuleLibrary& lib = probeLibrary();
    EXPECT_NE(lib.init_handle, nullptr);
    // The handle given to InitLib must be the same one the library was opened with.
    EXPECT_EQ(lib.init_handle, lib.dl);
}

TEST_F(HostModule, Date2IntReadsMonthDayYear) {
    struct Case {
        const char* text;
        int value;
    };
    // Results are year*10000 + month*100 + day: "Aug 28 214747" gives 2147470000 + 800 + 28 =
    // 2147470828, which still fits an int, while year 2147483647 would overflow and yields 0.
    const Case cases[] = {{"Aug 28 2016", 20160828},
                          {"Nov  6 2018", 20181106},
                          {"Jan  1 2000", 20000101},
                          {"Dec 31 1999", 19991231},
                          {"Foo 12 2000", 0},
                          {"", 0},
                          // malformed: no overflow, no undefined read, just 0
                          {"Aug 28 99999999999", 0},
                          {"Aug 28 2147483647", 0},
                          {"Aug 28 -5", 0},
                          {"Aug 99 2016", 0},
                          {"Aug 28 2016x", 0},
                          {"Aug 28 214747", 2147470828}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date2Int(c.text), c.value);
    }
    // A null text converts to 0, like any malformed one.
    EXPECT_EQ(Date2Int(nullptr), 0);
}

TEST_F(HostModule, TwoVesselsOfOneClassAreIndependent) {
    // Different PRB values let each vessel's saved and announced state be told apart.
    load(ship("A", kProbe, "  PRB 11\n") + ship("B", kProbe, "  PRB 22\n"));
    EXPECT_NE(v("A"), v("B"));
    EXPECT_EQ(said("A")[said("A").size() - 1], "cockpit");
    EXPECT_EQ(count("A", "postcreation 11"), 1u);
    EXPECT_EQ(count("B", "postcreation 22"), 1u);

    sim->deleteVessel("A");
    EXPECT_EQ(count("A", "exit"), 1u);
    EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"B"});
    sim->runFrames(2);
    EXPECT_EQ(count("B", "prestep"), 2u);
    // After A's deletion the saved scenario holds B's block with its own value, and nothing of
    // A's.
    EXPECT_NE(sim->saveText().find("B:HOSTPROBE/probe\n"), std::string::npos);
    EXPECT_NE(sim->saveText().find("  PRB 22\n"), std::string::npos);
    EXPECT_EQ(sim->saveText().find("  PRB 11\n"), std::string::npos);
}

TEST_F(HostModule, EveryVesselExitsInIndexOrderWhenTheRunEnds) {
    load(ship("A", kProbe) + ship("B", kProbe) + ship("C", kPlain));
    // Destroying the host ends the run; the exit lines are then read back from the log file.
    sim.reset();
    std::ifstream in(log_file);
    std::vector<std::string> exits;
    for (std::string line; std::getline(in, line);)
        if (line.size() > 6 && line.substr(line.size() - 6) == ": exit") exits.push_back(line);
    // The plain vessel C writes no exit line, so only A and B appear, in index order.
    EXPECT_EQ(exits, (std::vector<std::string>{"A: exit", "B: exit"}));
}

// The loading, drawing and calling contexts are put back however a module's
// callback ends, a thrown exception included: none is left pointing into a
// call that is over.
TEST_F(HostModule, ContextsAreBackAfterAModuleThrows) {
    EXPECT_ANY_THROW(load(ship("A", kProbe, "  PRB -5\n")));
    EXPECT_EQ(sim->world().loading, nullptr);
    EXPECT_EQ(sim->world().calling, 0u);
    EXPECT_FALSE(sim->world().inFrame());

    restart();
    load(ship("A", kProbe));
    sim->key(OAPI_KEY_T);
    sim->key(OAPI_KEY_O);
    sim->runFrames(1);
    // The keys pressed above make drawing the HUD and typing "throw" end in exceptions, so each
    // context can be checked after a throw.
    EXPECT_ANY_THROW(sim->hud());
    EXPECT_EQ(sim->world().drawing, nullptr);
    EXPECT_ANY_THROW(sim->type("throw"));
    EXPECT_EQ(sim->world().calling, 0u);
    EXPECT_EQ(sim->world().loading, nullptr);
}

}  // namespace
}  // namespace hosttest
