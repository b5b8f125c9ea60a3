// The carrier's keys as a pilot presses them: which presses are taken, the
// ring's swing and turn, the flood light, the host's display of attachment
// points, and the two astronauts created on their foot platforms.
#include <string>
#include <vector>

#include "carrier.h"
#include "carrier_pilot.h"

namespace {

using carrier::CarrierPilot;
using carrier::kCarrier;

// Whether a key is taken is the callback's answer to the host, which this
// host does not act on, so the answer is asked of the vessel directly. The
// test does not link the module's type information, so this call is left out
// of the sanitizer's dynamic-type check.
__attribute__((no_sanitize("vptr"))) int BufferedKey(host::Sim& sim, int key, bool down,
                                                     const std::vector<int>& modifiers) {
    char kstate[256] = {};
    kstate[key] = static_cast<char>(0x80);
    for (int m : modifiers) kstate[m] = static_cast<char>(0x80);
    return static_cast<quelt_sm1*>(sim.vessel(kCarrier))->clbkConsumeBufferedKey(static_cast<DWORD>(key), down, kstate);
}

TEST_F(CarrierPilot, KeysOfTheTableAreTakenShiftAndCtrlAreLeftToTheHost) {
    struct Case {
        const char* name;
        int key;
        std::vector<int> modifiers;
        int taken;
    };
    const Case cases[] = {
        {"G", OAPI_KEY_G, {}, 1},
        {"N", OAPI_KEY_N, {}, 1},
        {"M", OAPI_KEY_M, {}, 1},
        {"B", OAPI_KEY_B, {}, 1},
        {"J", OAPI_KEY_J, {}, 1},
        {"K", OAPI_KEY_K, {}, 1},
        {"F5", OAPI_KEY_F5, {}, 1},
        {"Alt+G", OAPI_KEY_G, {OAPI_KEY_LALT}, 1},
        {"A, not in the table", OAPI_KEY_A, {}, 0},
        {"F6, not in the table", OAPI_KEY_F6, {}, 0},
        {"Shift+G", OAPI_KEY_G, {OAPI_KEY_LSHIFT}, 0},
        {"RShift+J", OAPI_KEY_J, {OAPI_KEY_RSHIFT}, 0},
        {"Ctrl+B", OAPI_KEY_B, {OAPI_KEY_LCONTROL}, 0},
        {"RCtrl+F5", OAPI_KEY_F5, {OAPI_KEY_RCONTROL}, 0},
        {"Shift+Ctrl+N", OAPI_KEY_N, {OAPI_KEY_LSHIFT, OAPI_KEY_LCONTROL}, 0},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BufferedKey(*sim, c.key, true, c.modifiers), c.taken);
        EXPECT_EQ(BufferedKey(*sim, c.key, false, c.modifiers), 0) << "a release is never taken";
    }
}

TEST_F(CarrierPilot, ShiftAndCtrlKeysChangeNothing) {
    load();
    const std::string before = sim->saveText();
    for (int key : {OAPI_KEY_G, OAPI_KEY_N, OAPI_KEY_M, OAPI_KEY_B, OAPI_KEY_J, OAPI_KEY_K}) {
        press(key, {OAPI_KEY_LSHIFT});
        press(key, {OAPI_KEY_RCONTROL});
    }
    press(OAPI_KEY_F5, {OAPI_KEY_LCONTROL});
    EXPECT_EQ(sim->vesselCount(), 1u);
    EXPECT_FALSE(sim->dump()["grapple_points"]);
    EXPECT_EQ(line("IRN"), (std::vector<double>{0, 0}));
    EXPECT_EQ(line("ORN"), (std::vector<double>{0, 0}));
    EXPECT_EQ(line("LUM"), (std::vector<double>{0}));
}

// G starts a swing from rest only; a swing takes 5 s.
TEST_F(CarrierPilot, GSwingsTheRingOutAndBackOnlyFromRest) {
    load();
    sim->setDt(0.1);
    press(OAPI_KEY_G);
    EXPECT_EQ(line("ORN").at(0), 1);
    press(OAPI_KEY_G);  // under way: nothing changes
    EXPECT_EQ(line("ORN").at(0), 1);
    sim->runSeconds(5.0);
    EXPECT_EQ(line("ORN"), (std::vector<double>{2, 1.0}));
    EXPECT_EQ(animation(carrier::kAnimRingDeploy), 1.0);
    press(OAPI_KEY_G);
    EXPECT_EQ(line("ORN").at(0), 3);
    press(OAPI_KEY_G);
    EXPECT_EQ(line("ORN").at(0), 3);
    sim->runSeconds(5.0);
    EXPECT_EQ(line("ORN"), (std::vector<double>{0, 0.0}));
}

TEST_F(CarrierPilot, NAndMSwitchTheTurn) {
    struct Case {
        const char* label;
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        {"N from still", 0, OAPI_KEY_N, 1},
        {"N again stops", 1, OAPI_KEY_N, 0},
        {"N after M", 2, OAPI_KEY_N, 1},
        {"M from still", 0, OAPI_KEY_M, 2},
        {"M again stops", 2, OAPI_KEY_M, 0},
        {"M after N", 1, OAPI_KEY_M, 2},
        {"N on a mode read as 5", 5, OAPI_KEY_N, 5},
        {"M on a mode read as 5", 5, OAPI_KEY_M, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        load("IRN " + std::to_string(c.from) + " 0.5\n");
        sim->key(c.key);
        sim->runFrames(1);
        EXPECT_EQ(line("IRN").at(0), c.to);
    }
}

TEST_F(CarrierPilot, BSwitchesTheFloodLightAndItsGlow) {
    load();
    press(OAPI_KEY_B);
    EXPECT_EQ(line("LUM").at(0), 1);
    EXPECT_TRUE(carrier()["lights"][0]["active"]);
    EXPECT_TRUE(carrier()["beacons"][6]["active"]);
    press(OAPI_KEY_B);
    EXPECT_EQ(line("LUM").at(0), 0);
    EXPECT_FALSE(carrier()["lights"][0]["active"]);
    EXPECT_FALSE(carrier()["beacons"][6]["active"]);

    // A value read other than 0 or 1 leaves the light off, and B does nothing.
    restart(CARRIER_ROOT);
    load("LUM 3\n");
    press(OAPI_KEY_B);
    EXPECT_EQ(line("LUM").at(0), 3);
    EXPECT_FALSE(carrier()["lights"][0]["active"]);
}

TEST_F(CarrierPilot, F5SwitchesTheHostsDisplayOfAttachmentPoints) {
    load();
    press(OAPI_KEY_F5);
    EXPECT_TRUE(sim->dump()["grapple_points"]);
    press(OAPI_KEY_F5);
    EXPECT_FALSE(sim->dump()["grapple_points"]);
}

// ------------------------------------------------------------ astronauts

struct Astronaut {
    const char* name;
    const char* vessel_class;
    int key;
    int platform;
};

const Astronaut kAstronauts[] = {
    {"EVA1", "QUELT/ev1", OAPI_KEY_J, carrier::kFpd1},
    {"EVA2", "QUELT/ev2", OAPI_KEY_K, carrier::kFpd2},
};

TEST_F(CarrierPilot, EachAstronautIsCreatedOnItsPlatformOnce) {
    for (const Astronaut& a : kAstronauts) {
        SCOPED_TRACE(a.name);
        restart(CARRIER_ROOT);
        load();
        press(a.key);
        ASSERT_NE(sim->handle(a.name), nullptr);
        const auto eva = dumped(a.name);
        EXPECT_EQ(eva["class"], a.vessel_class);
        EXPECT_EQ(heldAt(a.platform), a.name);
        EXPECT_EQ(eva["parents"][0]["attached"], kCarrier);
        EXPECT_EQ(sim->dump()["focus"], kCarrier) << "creation never moves the focus";

        // A second press with the astronaut on its platform creates nothing.
        press(a.key);
        EXPECT_EQ(sim->vesselCount(), 2u);
    }
    // Both at once, each on its own platform.
    restart(CARRIER_ROOT);
    load();
    press(OAPI_KEY_J);
    press(OAPI_KEY_K);
    EXPECT_EQ(heldAt(carrier::kFpd1), "EVA1");
    EXPECT_EQ(heldAt(carrier::kFpd2), "EVA2");
}

TEST_F(CarrierPilot, AnAstronautIsCreatedAgainOnceItHasLeftItsPlatform) {
    load();
    press(OAPI_KEY_J);
    // Gone (its walk ended): the name is free again.
    sim->deleteVessel("EVA1");
    press(OAPI_KEY_J);
    ASSERT_NE(sim->handle("EVA1"), nullptr);
    EXPECT_EQ(heldAt(carrier::kFpd1), "EVA1");

    // Off the platform but still about: the host names the new one.
    sim->detach("EVA1");
    press(OAPI_KEY_J);
    EXPECT_EQ(heldAt(carrier::kFpd1), "EVA1_2");
    EXPECT_EQ(sim->vesselCount(), 3u);
}

}  // namespace
