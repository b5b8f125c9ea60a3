// The telescope's per-step work seen by a pilot: motions at their rates and
// their ends, the status lights, the wing-roll rules, camera zoom, the
// on-screen notes and the exchange scan's four-step cycle.
#include <cmath>
#include <fstream>
#include <variant>

#include "script.h"
#include "telescope_pilot.h"

namespace {

using pilot::TelescopePilot;

// At the host's default 0.02 s frames: how many steps of motion bring a part
// from one end past the other (a position landing on an end stops there only
// on the next step).
constexpr long kApertureSteps = 3334;  // 0.015/s: 66.7 s
constexpr long kBoomSteps = 1667;      // 0.03/s: 33.3 s
constexpr long kDoorSteps = 715;       // 0.07/s: 14.3 s

const VECTOR3 kOrange = {1.0, 0.3, 0.0};
const VECTOR3 kGreen = {0.1, 1.0, 0.1};

bool active(const nlohmann::json& telescope, int light) { return telescope["beacons"][light]["active"]; }

TEST_F(TelescopePilot, KeyKOpensApertureDoorIn667sAndDeploysBoomsIn333s) {
    load();
    press(OAPI_KEY_K);  // taken after this frame's step: motion starts next frame
    EXPECT_EQ(state("SNSH"), 1);
    EXPECT_EQ(state("HGAD"), 1);

    sim->runFrames(kBoomSteps - 1);
    EXPECT_EQ(state("HGAD"), 1);
    sim->runFrames(1);
    EXPECT_EQ(line("HGAD"), (std::vector<double>{2, 1.0}));
    EXPECT_DOUBLE_EQ(animation(pilot::kAnimHgaDeploy), 1.0);

    sim->runFrames(kApertureSteps - kBoomSteps - 1);
    EXPECT_EQ(state("SNSH"), 1);
    EXPECT_NEAR(animation(pilot::kAnimSunshield), 0.9999, 1e-9);
    sim->runFrames(1);
    EXPECT_EQ(line("SNSH"), (std::vector<double>{2, 1.0}));
    EXPECT_DOUBLE_EQ(animation(pilot::kAnimSunshield), 1.0);
}

TEST_F(TelescopePilot, DeployedBoomsPointTheAntennasEveryStep) {
    // Earth lies along -x of the unturned telescope: the upper dish rolls
    // toward a quarter turn; no relay is in the sky, so the lower one rests.
    load("HGAD 2 1.0\n");
    sim->runSeconds(1.0);
    const auto first = line("HGAR");
    EXPECT_GT(first.at(0), 0.0);
    sim->runSeconds(1.0);
    const auto second = line("HGAR");
    EXPECT_GT(second.at(0), first.at(0));
    EXPECT_EQ(second.at(2), 0.0);
    EXPECT_EQ(second.at(3), 0.0);
}

TEST_F(TelescopePilot, DoorPairOpensIn143sWithItsLightsFollowing) {
    load();
    sim->setGrapplePoints(true);
    sim->runFrames(1);
    auto t = telescope();
    for (int light : {0, 1, 2, 3, 21}) EXPECT_TRUE(active(t, light)) << light;
    for (int light : {6, 7, 8, 9, 10, 11, 12, 13, 22, 23}) EXPECT_FALSE(active(t, light)) << light;

    press(OAPI_KEY_J);
    EXPECT_TRUE(active(telescope(), 0));  // the lights were set before the key
    sim->runFrames(1);
    t = telescope();
    for (int light : {0, 1, 2, 3, 21}) EXPECT_FALSE(active(t, light)) << light;

    sim->runFrames(kDoorSteps - 2);
    EXPECT_EQ(state("STR"), 1);
    sim->runFrames(1);
    EXPECT_EQ(line("STR"), (std::vector<double>{2, 1.0, 2, 1.0}));
    EXPECT_FALSE(active(telescope(), 6));  // the lights are set before the motion
    sim->runFrames(1);
    t = telescope();
    for (int light : {6, 7, 8, 9, 10, 11, 12, 13, 22, 23}) EXPECT_TRUE(active(t, light)) << light;
    for (int light : {0, 1, 2, 3, 21}) EXPECT_FALSE(active(t, light)) << light;
}

TEST_F(TelescopePilot, BayAndWingLightsShowPartsAndReadyWings) {
    // WFC fitted (orange), instrument 1 free (green); starboard SA1 wing
    // ready to come off: mast out, not turned, blanket rolled up.
    load("MSHS 0 2 0 0 0 0 0\nSP1S 0 0 2 0.0 0.0 1.0\n");
    sim->setGrapplePoints(true);
    sim->runFrames(1);
    const auto t = telescope();
    for (int light : {14, 16, 17, 18, 20, 19, 24, 25, 26}) {
        SCOPED_TRACE(light);
        EXPECT_TRUE(active(t, light));
        EXPECT_EQ(t["beacons"][light]["colour"], (std::vector<double>{kOrange.x, kOrange.y, kOrange.z}));
    }
    EXPECT_TRUE(active(t, 15));
    EXPECT_EQ(t["beacons"][15]["colour"], (std::vector<double>{kGreen.x, kGreen.y, kGreen.z}));
    EXPECT_TRUE(active(t, 4));
    EXPECT_FALSE(active(t, 5));  // port mast still stowed
}

TEST_F(TelescopePilot, SwitchingThePointDisplayOffPutsAllLightsOut) {
    load();
    sim->setGrapplePoints(true);
    sim->runFrames(2);
    sim->setGrapplePoints(false);
    sim->runFrames(1);
    for (int light = 0; light < 27; ++light) EXPECT_FALSE(active(telescope(), light)) << light;
    sim->runFrames(5);
    const auto t = telescope();
    ASSERT_EQ(t["beacons"].size(), 27u);
    for (const auto& beacon : t["beacons"]) EXPECT_FALSE(beacon["active"]) << beacon["index"];

    sim->setGrapplePoints(true);
    sim->runFrames(1);
    EXPECT_TRUE(active(telescope(), 0));
    EXPECT_TRUE(active(telescope(), 14));
}

TEST_F(TelescopePilot, PortBlanketRollsUpToHalfUnlessUnlimited) {
    struct Case {
        int unlimited;
        double port_end;
    };
    for (const Case c : {Case{0, 0.5}, Case{1, 1.0}}) {
        SCOPED_TRACE(c.unlimited);
        restart();
        // Both wings out and spread; M stows them: turned home, then rolled up.
        load("SP1P 0 0 0 0.0 0.0 0.0\nSP1S 0 0 0 0.0 0.0 0.0\nSAC " + std::to_string(c.unlimited) + " 0 0\n");
        press(OAPI_KEY_M);
        sim->runSeconds(70.0);
        const auto port = line("SP1P");
        EXPECT_EQ(port.at(2), 2);
        EXPECT_DOUBLE_EQ(port.at(5), c.port_end);
        EXPECT_DOUBLE_EQ(animation(pilot::kAnimSa1pRoll), c.port_end);
        const auto stbd = line("SP1S");
        EXPECT_EQ(stbd.at(2), 2);
        EXPECT_DOUBLE_EQ(stbd.at(5), 1.0);
    }
}

TEST_F(TelescopePilot, PositionsReadOutOfRangeAreClampedOnlyWhileMoving) {
    struct Case {
        const char* lines;
        const char* key;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"SNSH 2 1.5\n", "SNSH", {2, 1.0}},
        {"SNSH 0 1.5\n", "SNSH", {0, 1.5}},
        {"SNSH 3 -0.2\n", "SNSH", {0, 0.0}},
        // The port roll at rest or unrolling keeps a position above its stop.
        {"SP1P 0 2 2 1.0 0.0 0.8\n", "SP1P", {0, 2, 2, 1.0, 0.0, 0.8}},
        {"SP1P 0 2 2 1.0 0.0 1.5\n", "SP1P", {0, 2, 2, 1.0, 0.0, 1.5}},
        {"SP1P 0 2 1 1.0 0.0 0.8\n", "SP1P", {0, 2, 2, 1.0, 0.0, 0.5}},
        {"SP1S 0 2 2 1.0 0.0 1.5\n", "SP1S", {0, 2, 2, 1.0, 0.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        restart();
        load(c.lines);
        sim->runFrames(1);
        EXPECT_EQ(line(c.key), c.after);
    }
}

TEST_F(TelescopePilot, Sa2WingLoadedRolledTurnsItsPanelsOutIn667s) {
    load("SAC 1 1 0\nSP1P 0 0 2 0.0 0.0 1.0\nSP1S 0 0 0 0.0 0.0 0.0\n");
    sim->runFrames(1);
    EXPECT_EQ(state("SP1P", 2), 3);
    EXPECT_NEAR(animation(pilot::kAnimSa2pPanel), 1.0 - 0.0003, 1e-12);
    EXPECT_DOUBLE_EQ(animation(pilot::kAnimSa1pRoll), 1.0);  // the SA1 blanket stays as loaded
    sim->runFrames(kApertureSteps - 2);
    EXPECT_EQ(state("SP1P", 2), 3);
    sim->runFrames(1);
    EXPECT_EQ(state("SP1P", 2), 0);
    EXPECT_DOUBLE_EQ(animation(pilot::kAnimSa2pPanel), 0.0);

    // An SA2 wing never rolls back up: a request turns straight back out.
    press(OAPI_KEY_M);  // both masts out, so stowing starts at once
    sim->runSeconds(5.0);
    EXPECT_EQ(state("SP1P", 2), 0);
    EXPECT_EQ(state("SP1S", 2), 1);  // the SA1 starboard blanket rolls up
}

TEST_F(TelescopePilot, WingRotationFollowsTheModelFitted) {
    load("SAC 1 1 0\nSP1P 0 0 0 0.0 0.25 0.0\n");
    sim->runFrames(1);
    EXPECT_DOUBLE_EQ(animation(pilot::kAnimSa2pRot), 0.25);
}

TEST_F(TelescopePilot, ZoomStepsInCockpitViewOnly) {
    load();
    sim->runFrames(1);
    const double start = sim->dump()["camera"]["aperture"];
    EXPECT_NEAR(start, 20 * RAD, 1e-12);

    press(OAPI_KEY_G);
    sim->runFrames(1);
    EXPECT_NEAR(sim->dump()["camera"]["aperture"], 15 * RAD, 1e-12);
    press(OAPI_KEY_G, {OAPI_KEY_LSHIFT});
    sim->runFrames(1);
    EXPECT_NEAR(sim->dump()["camera"]["aperture"], 22.5 * RAD, 1e-12);

    // Out from 40 degrees stops at 45, not 60.
    sim->setApertureDeg(40);
    press(OAPI_KEY_G, {OAPI_KEY_RSHIFT});
    sim->runFrames(1);
    EXPECT_NEAR(sim->dump()["camera"]["aperture"], PI / 4, 1e-12);
    EXPECT_EQ(sim->dump()["camera"]["mode"], 0);
    EXPECT_EQ(sim->dump()["camera"]["target"], pilot::kTelescope);

    // From outside the request does nothing and is gone when the pilot is
    // back in the cockpit.
    sim->setApertureDeg(20);
    sim->setCamera(host::CameraMode::External);
    press(OAPI_KEY_G);
    press(OAPI_KEY_G, {OAPI_KEY_LSHIFT});
    sim->runFrames(1);
    EXPECT_EQ(sim->dump()["camera"]["mode"], 1);
    sim->setCamera(host::CameraMode::Cockpit);
    sim->runFrames(3);
    EXPECT_NEAR(sim->dump()["camera"]["aperture"], 20 * RAD, 1e-12);
}

// ------------------------------------------------------------------ notes

// A holder is a vessel with one point (to a parent); set on a handle it
// makes the exchange scan take that part off and ask for "RELEASED".
const char* kProbe =
    "Probe:QUELT/holder\n  STATUS Orbiting Earth\n  RPOS 6778000 0 30\n  RVEL 0 0 7668\n  AROT 0 0 0\nEND\n";
const VECTOR3 kWfcHandle = {0, -2.112, -2.7973};
const VECTOR3 kInst1Handle = {-1.03, 0.424, -2.869};
const VECTOR3 kRsu1Handle = {0.439, -1.406, -2.921};

std::vector<std::string> notes(host::Sim& sim) {
    std::vector<std::string> texts;
    const auto dump = sim.dump();  // kept alive while walked
    for (const auto& a : dump["annotations"]) texts.push_back(a["text"]);
    return texts;
}

TEST_F(TelescopePilot, ReleasedNoteLastsTwoSecondsOfRealTimeAtTenfoldWarp) {
    load("", kProbe);
    sim->setWarp(10);
    sim->align("Probe", false, 0, pilot::kTelescope, kWfcHandle);
    sim->runFrames(2);  // the instrument scan reads points to parents on its second step
    ASSERT_NE(sim->handle("WFC"), nullptr);
    EXPECT_TRUE(notes(*sim).empty());  // shown from the next step
    sim->runFrames(1);
    ASSERT_EQ(notes(*sim), std::vector<std::string>{"RELEASED"});
    const auto dump = sim->dump();
    const auto& note = dump["annotations"][0];
    EXPECT_EQ(note["pos"], (std::vector<double>{0.468, 0.0, 0.66, 0.05}));
    EXPECT_EQ(note["size"], 1.0);

    // 0.02 s of real time a frame, 0.2 s simulated.
    sim->runFrames(98);  // 1.98 s of real time, 19.8 s simulated
    EXPECT_EQ(notes(*sim), std::vector<std::string>{"RELEASED"});
    sim->runFrames(3);
    EXPECT_TRUE(notes(*sim).empty());
}

TEST_F(TelescopePilot, ANewRequestReplacesTheNoteShowingAndStartsItsTimeAgain) {
    load("", kProbe);
    sim->align("Probe", false, 0, pilot::kTelescope, kWfcHandle);
    sim->runFrames(3);
    ASSERT_EQ(notes(*sim).size(), 1u);
    sim->runFrames(50);  // 1 s into the first note

    sim->align("Probe", false, 0, pilot::kTelescope, kInst1Handle);
    for (int i = 0; i < 4 && !sim->handle("GHRS"); ++i) sim->runFrames(1);
    ASSERT_NE(sim->handle("GHRS"), nullptr);
    sim->runFrames(1);
    EXPECT_EQ(notes(*sim), std::vector<std::string>{"RELEASED"});

    sim->runFrames(90);  // 1.8 s after the second request, 2.8 s after the first
    EXPECT_EQ(notes(*sim), std::vector<std::string>{"RELEASED"});
    sim->runFrames(15);
    EXPECT_TRUE(notes(*sim).empty());
}

TEST_F(TelescopePilot, ExchangeScanCyclesThroughBaysAndPointSidesInFourSteps) {
    // A point to a parent is read on the second step of the instrument scan
    // and on the fourth, the second of the RSU and wing scan.
    struct Case {
        VECTOR3 handle;
        const char* part;
        long frames;
    };
    for (const Case c : {Case{kWfcHandle, "WFC", 2}, Case{kRsu1Handle, "RSU1", 4}}) {
        SCOPED_TRACE(c.part);
        restart();
        load("", kProbe);
        sim->align("Probe", false, 0, pilot::kTelescope, c.handle);
        sim->runFrames(c.frames - 1);
        EXPECT_EQ(sim->handle(c.part), nullptr);
        sim->runFrames(1);
        EXPECT_NE(sim->handle(c.part), nullptr);
    }
}

// ------------------------------------------------------------ deployment

bool hudShows(host::Sim& sim, const std::string& text, unsigned colour) {
    const auto hud = sim.hud();  // kept alive while walked
    for (const auto& l : hud["lines"])
        if (l["text"] == text && l["colour"] == colour) return true;
    return false;
}

TEST_F(TelescopePilot, BundledDeploymentScriptReadiesTheTelescope) {
    const std::string root = QUELT_ROOT;
    sim->loadScenario(root + "/Scenarios/TelescopeDeploy.scn");
    std::ostringstream out;
    host::ScriptRunner runner(*sim, out, false);
    std::ifstream script(root + "/Scenarios/TelescopeDeploy.qs");
    ASSERT_TRUE(script);
    constexpr unsigned kHudGreen = 0x66FF66, kHudYellow = 0x66FFFF;
    int huds = 0;
    for (std::string text; std::getline(script, text);) {
        const auto command = host::parseScriptLine(text);
        if (!command) continue;
        runner.execute(*command);
        if (!std::holds_alternative<host::cmd::Hud>(*command)) continue;
        SCOPED_TRACE("hud " + std::to_string(++huds));
        switch (huds) {
            case 1:  // bay doors open, each half's light on
                for (const char* pair : {"FG1", "FG2", "STR", "PV2", "NV2"})
                    EXPECT_EQ(line(pair), (std::vector<double>{2, 1.0, 2, 1.0})) << pair;
                EXPECT_TRUE(active(telescope(), 6));
                EXPECT_FALSE(active(telescope(), 0));
                break;
            case 2:  // aperture door open, antennas out and pointing
                EXPECT_EQ(line("SNSH"), (std::vector<double>{2, 1.0}));
                EXPECT_EQ(line("HGAD"), (std::vector<double>{2, 1.0}));
                EXPECT_NE(line("HGAR"), (std::vector<double>{0, 0, 0, 0}));
                break;
            case 3:  // masts out, wings still rolled
                EXPECT_EQ(line("SP1P"), (std::vector<double>{0, 0, 2, 0.0, 0.0, 1.0}));
                EXPECT_EQ(line("SP1S"), (std::vector<double>{0, 0, 2, 0.0, 0.0, 1.0}));
                EXPECT_TRUE(hudShows(*sim, "F6 = Open Stbd Array", kHudGreen));
                EXPECT_TRUE(hudShows(*sim, "F7 = Open Port Array", kHudGreen));
                break;
            case 4:  // wings spread
                EXPECT_EQ(state("SP1P", 2), 0);
                EXPECT_EQ(state("SP1S", 2), 0);
                EXPECT_TRUE(hudShows(*sim, "N = Arrays Sun Tracking On/Off", kHudGreen));
                EXPECT_TRUE(hudShows(*sim, "M = Stow Arrays", kHudGreen));
                break;
            default:  // following the Sun
                EXPECT_EQ(line("AUTP"), (std::vector<double>{0, 1}));
                EXPECT_TRUE(hudShows(*sim, "N = Arrays Sun Tracking On/Off", kHudYellow));
                EXPECT_NE(line("SP1S").at(4), 0.0);
                EXPECT_EQ(line("SP1S").at(4), line("SP1P").at(4));
        }
    }
    EXPECT_EQ(huds, 5);
}

}  // namespace
