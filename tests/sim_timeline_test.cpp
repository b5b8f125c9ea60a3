// Two views of a run for a person: the timeline printed from an event log,
// and the progress line a long run shows on a terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "error.h"
#include "progress.h"
#include "timeline.h"

namespace host {
namespace {

// Builds an event object from its time, frame and kind, then copies each extra field into it. A
// field with the same name as one of the base keys replaces that key.
Event at(double t, long frame, const char* kind, Event fields = Event::object()) {
    Event e = {{"t", t}, {"frame", frame}, {"event", kind}};
    for (auto it = fields.begin(); it != fields.end(); ++it) e[it.key()] = *it;
    return e;
}

// ----------------------------------------------------------------- timeline

TEST(Timeline, ClockTextIsMinutesSecondsHundredths) {
    // Minutes are not folded into hours, so 4000 s gives 66:40.00. Rounding to hundredths can
    // carry into the minute: 59.999 rounds to 60.00 and prints as 01:00.00.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00.00"}, {0.02, "00:00.02"}, {59.999, "01:00.00"}, {724.2, "12:04.20"}, {4000, "66:40.00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
}

TEST(Timeline, EachKindInWords) {
    // An empty point name falls back to "point N" from its index. A key that was not consumed gets
    // ": ignored", and a null vessel means nothing had the focus. An unknown kind prints its name
    // followed by its other fields as compact JSON, without t, frame and event.
    const std::pair<Event, const char*> cases[] = {
        {at(1, 1, "created", {{"vessel", "EVA1"}, {"class", "QUELT/ev1"}}), "EVA1 appears (QUELT/ev1)"},
        {at(1, 1, "deleted", {{"vessel", "EVA1"}}), "EVA1 is gone"},
        {at(1, 1, "attached",
            {{"parent", "SM1"},
             {"point", "ASP"},
             {"point_index", 3},
             {"child", "FOS"},
             {"child_point", "GS"},
             {"child_point_index", 0}}),
         "FOS hangs on SM1 ASP"},
        {at(1, 1, "attached",
            {{"parent", "SM1"},
             {"point", ""},
             {"point_index", 3},
             {"child", "FOS"},
             {"child_point", ""},
             {"child_point_index", 0}}),
         "FOS hangs on SM1 point 3"},
        {at(1, 1, "detached", {{"parent", "EVA1"}, {"point", "HAND"}, {"point_index", 0}, {"child", "FOS"}}),
         "EVA1 lets go of FOS"},
        {at(1, 1, "note", {{"text", "RELEASED"}}), "RELEASED shows on screen"},
        {at(1, 1, "note_gone", {{"text", "RELEASED"}}), "RELEASED leaves the screen"},
        {at(1, 1, "key", {{"vessel", "Telescope"}, {"key", "Shift+G"}, {"consumed", true}}),
         "key Shift+G on Telescope"},
        {at(1, 1, "key", {{"vessel", "Telescope"}, {"key", "Q"}, {"consumed", false}}), "key Q on Telescope: ignored"},
        {at(1, 1, "key", {{"vessel", nullptr}, {"key", "Q"}, {"consumed", false}}), "key Q: no vessel has the focus"},
        {at(1, 1, "input_box", {{"title", "Enter Target Name"}, {"vessel", "Telescope"}}),
         "Telescope asks: Enter Target Name"},
        {at(1, 1, "typed", {{"text", "Moon"}, {"accepted", true}}), "typed \"Moon\": accepted"},
        {at(1, 1, "typed", {{"text", "x"}, {"accepted", false}}), "typed \"x\": refused"},
        {at(1, 1, "later_kind", {{"what", 1}}), "later_kind {\"what\":1}"},
    };
    // Each event is printed alone. The expected line is the clock text, two spaces and the words.
    for (const auto& [event, words] : cases)
        EXPECT_EQ(timeline({event}), std::vector<std::string>{std::string("00:01.00  ") + words}) << event.dump();
}

TEST(Timeline, PartHandedOverAndItsNoteReadAsOneLine) {
    // A detach and an attach of the same child in the same frame become one "lets go of ... at"
    // line. A note shown two frames later is added to that line after a colon. The note_gone
    // events stay lines of their own.
    const std::vector<Event> events = {
        at(724.2, 100, "detached", {{"parent", "EVA1"}, {"point", "HAND"}, {"point_index", 0}, {"child", "FOS"}}),
        at(724.2, 100, "attached",
           {{"parent", "SM1"},
            {"point", "ASP"},
            {"point_index", 3},
            {"child", "FOS"},
            {"child_point", "GS"},
            {"child_point_index", 0}}),
        at(724.22, 101, "note_gone", {{"text", "RELEASED"}}),
        at(724.24, 102, "note", {{"text", "SECURED"}}),
        at(724.24, 102, "note_gone", {{"text", "SECURED"}}),
        // Too late to belong to a move: a line of its own.
        at(800, 900, "detached", {{"parent", "SM1"}, {"point", "ASP"}, {"point_index", 3}, {"child", "FOS"}}),
        at(810, 1400, "note", {{"text", "RELEASED"}}),
    };
    EXPECT_EQ(timeline(events), (std::vector<std::string>{
                                    "12:04.20  EVA1 lets go of FOS at SM1 ASP: SECURED",
                                    "12:04.22  RELEASED leaves the screen",
                                    "12:04.24  SECURED leaves the screen",
                                    "13:20.00  SM1 lets go of FOS",
                                    "13:30.00  RELEASED shows on screen",
                                }));
}

// A part taken by the vessel whose key did it, and a part let go that is
// then gone (fitted into a bay) within a scan's cycle.
TEST(Timeline, PartTakenByAKeyAndPartLetGoAndGone) {
    // When the detach and attach follow a key in the same frame and the new parent is the vessel
    // that pressed the key, the move reads as "takes ... from". The key keeps its own line before
    // it. A detach followed one frame later by the child's deletion reads "and it is gone", and
    // the later note is appended to it.
    const std::vector<Event> events = {
        at(10, 500, "key", {{"vessel", "EVA1"}, {"key", "G"}, {"consumed", true}}),
        at(10, 500, "detached", {{"parent", "Telescope"}, {"point", "HI2"}, {"point_index", 3}, {"child", "FOS"}}),
        at(10, 500, "attached",
           {{"parent", "EVA1"},
            {"point", "GS"},
            {"point_index", 0},
            {"child", "FOS"},
            {"child_point", "GS"},
            {"child_point_index", 1}}),
        at(20, 1000, "key", {{"vessel", "EVA1"}, {"key", "G"}, {"consumed", true}}),
        at(20, 1000, "detached", {{"parent", "EVA1"}, {"point", "GS"}, {"point_index", 0}, {"child", "ACS"}}),
        at(20.02, 1001, "deleted", {{"vessel", "ACS"}}),
        at(20.04, 1002, "note", {{"text", "SECURED"}}),
    };
    EXPECT_EQ(timeline(events), (std::vector<std::string>{
                                    "00:10.00  key G on EVA1",
                                    "00:10.00  EVA1 takes FOS from Telescope HI2",
                                    "00:20.00  key G on EVA1",
                                    "00:20.00  EVA1 lets go of ACS and it is gone: SECURED",
                                }));
}

// printTimeline skips empty lines and writes one newline-ended line per event. A line that is not
// JSON, is not an object, or lacks t or event makes it throw. The error names the given file and
// the 1-based line, which is 2 here because the first line is good.
TEST(Timeline, ReadsALogAndNamesItsBadLine) {
    std::istringstream good(at(0, 0, "deleted", {{"vessel", "A"}}).dump() + "\n\n" +
                            at(1, 1, "deleted", {{"vessel", "B"}}).dump() + "\n");
    std::ostringstream out;
    printTimeline(good, "run.jsonl", out);
    EXPECT_EQ(out.str(), "00:00.00  A is gone\n00:01.00  B is gone\n");

    // out keeps growing across these tries, but only the errors are checked.
    for (const char* bad : {"not json", "[1, 2]", "{\"t\": 1}", "{\"event\": \"deleted\"}"}) {
        std::istringstream in(at(0, 0, "deleted", {{"vessel", "A"}}).dump() + "\n" + bad + "\n");
        try {
            printTimeline(in, "run.jsonl", out);
            ADD_FAILURE() << "read " << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.file(), "run.jsonl");
            EXPECT_EQ(e.line(), 2) << bad;
        }
    }
}

// ----------------------------------------------------------------- progress

// A wall clock the test moves by hand.
struct FakeWall {
    // The wall clock starts at 100 s.
    double now = 100;
    Progress::WallClock clock() {
        // The lambda holds this, not a copy of now, so each later change to now is seen. The
        // FakeWall must outlive the Progress that holds the clock.
        return [this] { return now; };
    }
};

// Nothing is written while the run is still short: at 2 s after construction the output is empty,
// at 4 s it shows. Elapsed time prints in whole seconds, and each write starts with "\r". A write
// 0.1 s after the last one is skipped.
TEST(Progress, ShowsALongRunOnlyAndClearsItsLineAtTheEnd) {
    FakeWall wall;
    std::ostringstream err;
    {
        Progress progress(err, true, wall.clock());
        progress.frame(1, 50);  // at once: a short run shows nothing
        wall.now += 2;
        progress.frame(40, 2000);
        EXPECT_EQ(err.str(), "");
        wall.now += 2;  // four seconds in
        progress.frame(80.5, 4025);
        // 80.5 s of simulated time prints as 01:20.50.
        EXPECT_EQ(err.str(), "\rquelt-sim: t 01:20.50, frame 4025, 4 s");
        wall.now += 0.1;  // too soon to write again
        progress.frame(81, 4030);
        EXPECT_EQ(err.str(), "\rquelt-sim: t 01:20.50, frame 4025, 4 s");
    }
    const std::string line = "quelt-sim: t 01:20.50, frame 4025, 4 s";
    // On destruction the line is overwritten with as many spaces as it had characters, and the
    // cursor goes back to column 0.
    EXPECT_EQ(err.str(), "\r" + line + "\r" + std::string(line.size(), ' ') + "\r");
}

TEST(Progress, NotShownWritesNothing) {
    FakeWall wall;
    std::ostringstream err;
    {
        // With the show flag false, neither the progress line nor the final clearing is written.
        Progress progress(err, false, wall.clock());
        for (int i = 0; i < 100; ++i) {
            wall.now += 1;
            progress.frame(i, i);
        }
    }
    EXPECT_EQ(err.str(), "");
}

TEST(Progress, OutputOfTheRunClearsTheLineFirst) {
    FakeWall wall;
    // Both streams share one buffer here, so the order of their writes is visible in one string.
    std::ostringstream screen;  // standard output and error on one terminal
    Progress progress(screen, true, wall.clock());
    // ClearsProgress writes through to the same stream but erases the progress line before its own
    // text. The run's output therefore starts at column 0.
    ClearsProgress out(screen, progress);
    wall.now += 5;
    progress.frame(10, 500);
    out << "HUD off\n" << std::flush;
    const std::string line = "quelt-sim: t 00:10.00, frame 500, 5 s";
    // The progress line is not drawn again after the output; only the clearing comes before "HUD
    // off".
    EXPECT_EQ(screen.str(), "\r" + line + "\r" + std::string(line.size(), ' ') + "\rHUD off\n");
}

}  // namespace
}  // namespace host
