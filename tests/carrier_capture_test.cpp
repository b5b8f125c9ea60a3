// The carrier's capture scans seen through the host: each stowage place
// takes the parts its prefix names and nothing else, a part still held is
// left alone until let go, one capture a step, the covers answer their
// handles only at rest, the handle lights follow the covers and the host's
// display; a capture the host refuses shows no note, and a carrier brought
// with its "RSU1" place onto a free bay of a telescope is not taken for a
// part.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "carrier_pilot.h"
#include "portable.h"
#include "script.h"

namespace {

using carrier::CarrierPilot;
using carrier::json;
using carrier::kCarrier;

// The stowage places, carrier frame.
const VECTOR3 kPlaceAt[12] = {
    {0, 0.6, -0.4},
    {0, -0.4, 2.85},
    {1.7, 1.2, 1.8},
    {1.7, 1.2, 1.3},
    {1.7, 1.2, 0.8},
    {0.883, 1.276, 3.945},
    {-0.403, 1.276, 8.115},
    {2.319, 1.216, 4.0},
    carrier::kZorCapture,
    {},
    {},
    {-1.75, 1.15, 0.95},
};

constexpr int kNowhere = -1;

struct Stowage {
    const char* label;
    const char* vessel_class;
    int point;   // the part's point to a parent let go at the place
    int place;   // where it is let go
    int stowed;  // the place that takes it, or kNowhere
    const char* carrier_lines = "";
};

const Stowage kStowage[] = {
    {"instrument at ASP", "QUELT/inst1", 0, carrier::kAsp, carrier::kAsp},
    {"instrument 4 at ASP", "QUELT/inst4", 0, carrier::kAsp, carrier::kAsp},
    {"WFC at RSP", "QUELT/wfc", 0, carrier::kRsp, carrier::kRsp},
    {"RSU at RSU1", "QUELT/rsu1", 0, carrier::kRsu1, carrier::kRsu1},
    {"RSU at RSU2", "QUELT/rsu2", 0, carrier::kRsu2, carrier::kRsu2},
    {"RSU at RSU3", "QUELT/rsu3", 0, carrier::kRsu3, carrier::kRsu3},
    {"SA1 starboard wing at SAS", "QUELT/sa1_stbd", 0, carrier::kSas, carrier::kSas},
    {"SA1 port wing at SAP", "QUELT/sa1_port", 0, carrier::kSap, carrier::kSap},
    {"SA1 starboard wing at SAT", "QUELT/sa1_stbd", 0, carrier::kSat, carrier::kSat},
    {"telescope at the ring, swung out", "QUELT/quelt", 1, carrier::kZor, carrier::kZor, "ORN 2 1.0\n"},
    {"holder at HLD", "QUELT/holder", 0, carrier::kHld, carrier::kHld},
    // Wrong prefixes, and the parts' grapple points.
    {"instrument at RSP", "QUELT/inst1", 0, carrier::kRsp, kNowhere},
    {"WFC at ASP", "QUELT/wfc", 0, carrier::kAsp, kNowhere},
    {"RSU at SAS", "QUELT/rsu1", 0, carrier::kSas, kNowhere},
    {"SA1 wing at RSU1", "QUELT/sa1_port", 0, carrier::kRsu1, kNowhere},
    {"SA2 wing at SAS", "TEST/sa2_stbd", 0, carrier::kSas, kNowhere},
    {"holder at ASP", "QUELT/holder", 0, carrier::kAsp, kNowhere},
    {"instrument by its grapple point at ASP", "QUELT/inst1", 1, carrier::kAsp, kNowhere},
    {"telescope by XS at the ring", "QUELT/quelt", 0, carrier::kZor, kNowhere, "ORN 2 1.0\n"},
};

TEST_F(CarrierPilot, EachPlaceTakesThePartsOfItsPrefix) {
    for (const Stowage& c : kStowage) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        load(c.carrier_lines, carrier::farShip("Part", c.vessel_class));
        sim->align("Part", false, c.point, kCarrier, kPlaceAt[c.place]);
        sim->runFrames(8);  // two full cycles of the scans
        for (int i = 0; i < 12; ++i) EXPECT_EQ(heldAt(i), i == c.stowed ? "Part" : "") << "point " << i;
        EXPECT_EQ(secured(), c.stowed != kNowhere);
        if (c.stowed != kNowhere) {
            EXPECT_EQ(dumped("Part")["parents"][c.point]["attached"], kCarrier);
        }
    }
}

TEST_F(CarrierPilot, ThePlaceIsReachedWithinTwentyCentimetres) {
    struct Case {
        double offset;  // m from the place
        bool stowed;
    };
    for (const Case c : {Case{0.19, true}, Case{0.21, false}}) {
        SCOPED_TRACE(c.offset);
        restart(CARRIER_ROOT);
        load("", carrier::farShip("Part", "QUELT/rsu1"));
        sim->align("Part", false, 0, kCarrier, kPlaceAt[carrier::kRsu2] + VECTOR3{0, c.offset, 0});
        sim->runFrames(8);
        EXPECT_EQ(heldAt(carrier::kRsu2), c.stowed ? "Part" : "");
    }
}

TEST_F(CarrierPilot, APartStillHeldIsLeftAloneUntilItIsLetGo) {
    load("", carrier::farShip("Hand", "TEST/hand") + carrier::farShip("Part", "QUELT/inst2"));
    sim->attach("Hand", 0, "Part", 0);
    sim->align("Hand", true, 0, kCarrier, kPlaceAt[carrier::kAsp]);  // the part's point comes with the hand
    sim->runFrames(8);
    EXPECT_EQ(heldAt(carrier::kAsp), "");
    EXPECT_EQ(dumped("Part")["parents"][0]["attached"], "Hand");
    EXPECT_FALSE(secured());

    sim->detach("Part");
    sim->runFrames(4);
    EXPECT_EQ(heldAt(carrier::kAsp), "Part");
    EXPECT_TRUE(secured());
}

TEST_F(CarrierPilot, AnOccupiedPlaceTakesNothingMore) {
    load("", carrier::farShip("First", "QUELT/rsu1") + carrier::farShip("Second", "QUELT/rsu2"));
    sim->align("First", false, 0, kCarrier, kPlaceAt[carrier::kRsu1]);
    sim->runFrames(4);
    ASSERT_EQ(heldAt(carrier::kRsu1), "First");
    sim->align("Second", false, 0, kCarrier, kPlaceAt[carrier::kRsu1] + VECTOR3{0, 0.05, 0});
    sim->runFrames(8);
    EXPECT_EQ(heldAt(carrier::kRsu1), "First");
    EXPECT_TRUE(dumped("Second")["parents"][0]["attached"].is_null());
}

// The places lie far enough apart that no point reaches two; what wins is
// the first point met, in vessel order, and one capture ends the step.
TEST_F(CarrierPilot, OneCaptureAStepTheFirstVesselFirst) {
    load("", carrier::farShip("First", "QUELT/rsu1") + carrier::farShip("Second", "QUELT/rsu2"));
    sim->align("Second", false, 0, kCarrier, kPlaceAt[carrier::kRsu2]);
    sim->align("First", false, 0, kCarrier, kPlaceAt[carrier::kRsu1]);
    // Parts are taken by their points to a parent, which one step in four
    // looks at for these places.
    sim->runFrames(4);
    EXPECT_EQ(heldAt(carrier::kRsu1), "First");
    EXPECT_EQ(heldAt(carrier::kRsu2), "");
    sim->runFrames(4);
    EXPECT_EQ(heldAt(carrier::kRsu2), "Second");
}

TEST_F(CarrierPilot, TheNoteShowsForAboutTwoSecondsOfRealTime) {
    load("", carrier::farShip("Part", "QUELT/holder"));
    sim->setWarp(10);  // simulated time runs faster; the note keeps real time
    sim->align("Part", false, 0, kCarrier, kPlaceAt[carrier::kHld]);
    sim->runFrames(4);
    ASSERT_TRUE(secured());
    EXPECT_EQ(noteTexts().size(), 1u);
    const json note = sim->dump()["annotations"][0];
    EXPECT_EQ(note["pos"], json::array({0.468, 0.0, 0.66, 0.05}));
    EXPECT_EQ(note["size"], 1.0);
    sim->runFrames(90);  // 1.82 s of real time at 0.02 s a frame
    EXPECT_TRUE(secured());
    sim->runFrames(20);
    EXPECT_FALSE(secured());
    EXPECT_TRUE(noteTexts().empty());
}

// ------------------------------------------------------------ the mends

// A rack's point for children named like an instrument lies at ASP: the host
// refuses to hang a vessel by such a point, so nothing is stowed and no
// "SECURED" shows.
TEST_F(CarrierPilot, ACaptureTheHostRefusesShowsNoNote) {
    load("", carrier::farShip("Rack", "TEST/rack"));
    sim->align("Rack", true, 0, kCarrier, kPlaceAt[carrier::kAsp]);
    sim->runFrames(8);
    EXPECT_EQ(heldAt(carrier::kAsp), "");
    EXPECT_FALSE(secured());
}

// The carrier's place "RSU1" begins like the telescope's RSU install point.
// Brought onto a free RSU bay, the carrier is not taken for a part: it and
// the part stowed on it stay, the bay stays free, and the telescope's bay
// point, matched at the carrier's place, is refused without a note.
TEST_F(CarrierPilot, ACarrierOnAFreeRsuBayOfTheTelescopeStaysWithItsStowedParts) {
    const std::string spare =
        "Spare:QUELT/rsu2\n  STATUS Orbiting Earth\n  RPOS 6778000 0 0\n  RVEL 0 0 7668\n  AROT 0 0 0\n"
        "  VROT 0 0 0\n  ATTACHED 3:0,SM1\nEND\n";
    load("", carrier::farShip(carrier::kTelescope, "QUELT/quelt", "MMSH 2 0 0\n") + spare);
    ASSERT_EQ(heldAt(carrier::kRsu2), "Spare");
    sim->align(kCarrier, true, carrier::kRsu1, carrier::kTelescope, {0.689, -1.404, -3.022});
    sim->runFrames(12);
    ASSERT_NE(sim->handle(kCarrier), nullptr);
    EXPECT_EQ(heldAt(carrier::kRsu2), "Spare");
    EXPECT_EQ(heldAt(carrier::kRsu1), "");
    EXPECT_EQ(values(carrier::kTelescope, "MMSH"), (std::vector<double>{2, 0, 0}));
    EXPECT_FALSE(secured());
}

// ------------------------------------------------------------ covers

struct CoverCase {
    const char* line;  // the cover's scenario key
    int opens, closes;
    int anim;
};

const CoverCase kCoverCases[] = {
    {"ASI", 0, 3, carrier::kAnimCoverAsi},
    {"RSI", 1, 4, carrier::kAnimCoverRsi},
    {"RSU", 2, 5, carrier::kAnimCoverRsu},
};

// A holder's point held at a handle for one cycle of the scans, with the
// host's display of attachment points off: the handles work all the same.
TEST_F(CarrierPilot, CoversAnswerTheirHandlesOnlyAtRest) {
    struct Case {
        const char* label;
        const char* state;  // status and position read
        bool closing_handle;
        int after;
    };
    const Case cases[] = {
        {"closed, opening handle: opens", "0 0.0", false, 1},    {"closed, closing handle: nothing", "0 0.0", true, 0},
        {"open, closing handle: closes", "2 1.0", true, 3},      {"open, opening handle: nothing", "2 1.0", false, 2},
        {"opening, opening handle: nothing", "1 0.5", false, 1}, {"closing, closing handle: nothing", "3 0.5", true, 3},
        {"closing, opening handle: nothing", "3 0.5", false, 3},
    };
    for (const CoverCase& cover : kCoverCases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cover.line) + ": " + c.label);
            restart(CARRIER_ROOT);
            load(std::string(cover.line) + " " + c.state + "\n", carrier::farShip("Finger", "QUELT/holder"));
            const int handle = c.closing_handle ? cover.closes : cover.opens;
            sim->align("Finger", false, 0, kCarrier, carrier::kHandles[handle]);
            runCycle();
            EXPECT_EQ(line(cover.line).at(0), c.after);
            EXPECT_FALSE(secured());
        }
    }
}

TEST_F(CarrierPilot, ACoverOpensInFiveSecondsAndCloses) {
    load("", carrier::farShip("Finger", "QUELT/holder"));
    sim->setDt(0.1);
    sim->align("Finger", false, 0, kCarrier, carrier::kHandles[0]);
    runCycle();
    sim->place("Finger", {0, -8, 0}, kCarrier);
    sim->runSeconds(5.0);
    EXPECT_EQ(line("ASI"), (std::vector<double>{2, 1.0}));
    EXPECT_EQ(animation(carrier::kAnimCoverAsi), 1.0);
    sim->align("Finger", false, 0, kCarrier, carrier::kHandles[3]);
    runCycle();
    sim->place("Finger", {0, -8, 0}, kCarrier);
    sim->runSeconds(5.0);
    EXPECT_EQ(line("ASI"), (std::vector<double>{0, 0.0}));
}

TEST_F(CarrierPilot, HandleLightsShowTheHandleThatActsOnlyWithTheDisplayOn) {
    struct Case {
        const char* lines;
        std::vector<bool> lit;  // lights 0 to 5
    };
    const Case cases[] = {
        {"", {true, true, true, false, false, false}},
        {"ASI 2 1.0\nRSI 1 0.5\nRSU 3 0.5\n", {false, false, false, true, false, false}},
        {"ASI 0 0.0\nRSI 2 1.0\nRSU 2 1.0\n", {true, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        restart(CARRIER_ROOT);
        load(c.lines);
        sim->setGrapplePoints(true);
        sim->runFrames(1);
        json beacons = carrier()["beacons"];
        for (int i = 0; i < 6; ++i) EXPECT_EQ(beacons[i]["active"], c.lit[i]) << "light " << i;
        sim->setGrapplePoints(false);
        sim->runFrames(1);
        beacons = carrier()["beacons"];
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(beacons[i]["active"]) << "light " << i;
    }
}

// ------------------------------------------------------------ bundled script

// The bundled capture: the ring swings out, the telescope is let go at the
// ring and captured, both astronauts come out, the ring turns with the
// telescope on it.
TEST(CarrierScript, DeploysTheRingCapturesTheTelescopeAndTurnsIt) {
    // The astronauts' sound connector writes its log into the current folder.
    const portable::WorkingFolder folder("quelt_carrier_script");
    const std::filesystem::path scenarios = std::filesystem::path(QUELT_ROOT) / "Scenarios";
    host::Sim sim(QUELT_ROOT, folder.path() / "CarrierScript.log");
    sim.loadScenario(scenarios / "CarrierCapture.scn");
    std::ifstream script(scenarios / "CarrierCapture.qs");
    ASSERT_TRUE(script);
    std::ostringstream out;
    host::ScriptRunner runner(sim, out, false);
    bool secured = false;
    for (std::string text; std::getline(script, text);) {
        const auto command = host::parseScriptLine(text);
        if (!command) continue;
        runner.execute(*command);
        const json dump = sim.dump();  // kept alive while walked
        for (const auto& a : dump["annotations"]) secured = secured || a["text"] == "SECURED";
    }
    EXPECT_TRUE(secured);
    EXPECT_NE(sim.handle("EVA1"), nullptr);
    EXPECT_NE(sim.handle("EVA2"), nullptr);
    const json dump = sim.dump();
    for (const auto& v : dump["vessels"]) {
        if (v["name"] != kCarrier) continue;
        EXPECT_EQ(v["children"][carrier::kZor]["attached"], carrier::kTelescope);
    }
    const std::string saved = sim.saveText();
    const auto ring = testkit::savedValues(saved, kCarrier, "ORN");
    EXPECT_EQ(ring, (std::vector<double>{2, 1.0}));
    const auto turn = testkit::savedValues(saved, kCarrier, "IRN");
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0], 0);
    EXPECT_GT(turn[1], 0.0);
}

}  // namespace
