// Both astronauts as the host sees them after the class set-up, their saved
// lines, the lamp and holder from a scenario, the end of life support, the
// breathing sound and the sound add-on's log.
#include <algorithm>
#include <cmath>

#include "astronaut_pilot.h"
#include "sound_exports.h"

namespace {

using astro::AstronautPilot;
using astro::expectNear;
using astro::vec;
using nlohmann::json;
using testkit::orbitScenario;

// Adds nothing to AstronautPilot: each test still gets its own working folder and a host restarted
// on the probe tree by SetUp.
class Setup : public AstronautPilot {};

// What differs between the two classes as this test sees them: the body mesh and the pose of the
// one point to a parent. Everything else checked below must be the same for both.
struct Variant {
    const char* cls;
    const char* body_mesh;
    VECTOR3 parent_pos, parent_dir, parent_rot;
};
const Variant kVariants[] = {
    {"QUELT/ev1", "QUELT/zor_astro", {0, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {"QUELT/ev2", "QUELT/zor_astro2", {0, -1.3, -0.25}, {0, 0, -1}, {1, 0, 0}},
};

TEST_F(Setup, EachAstronautIsSetUpWithItsPointsMeshesLampGlowAndAnimations) {
    for (const Variant& c : kVariants) {
        SCOPED_TRACE(c.cls);
        // A fresh host for each class, so the second astronaut is not loaded beside the first
        // one's vessel.
        restart();
        load(orbitScenario("Astro", testkit::orbitShip("Astro", c.cls)));
        const json v = dumped("Astro");
        EXPECT_EQ(v["size"], 2.0);
        EXPECT_EQ(v["mass"], 100.0);
        expectNear(vec(v["cockpit"]["offset"]), {0, 0.6, 0});
        // ASSERT and not EXPECT, because the checks that follow read meshes[0] and meshes[1] and
        // must not index past the end.
        ASSERT_EQ(v["meshes"].size(), 2u);
        EXPECT_EQ(v["meshes"][0]["name"], c.body_mesh);
        EXPECT_EQ(v["meshes"][0]["visibility"], 3);
        EXPECT_EQ(v["meshes"][1]["name"], "QUELT/zor_astro_hldr");
        EXPECT_EQ(v["meshes"][1]["visibility"], 0);

        // The "GS" point to a parent is fixed (not loose), while the child point at the hand is
        // loose.
        ASSERT_EQ(v["parents"].size(), 1u);
        EXPECT_EQ(v["parents"][0]["id"], "GS");
        EXPECT_EQ(v["parents"][0]["loose"], false);
        expectNear(vec(v["parents"][0]["pos"]), c.parent_pos);
        expectNear(vec(v["parents"][0]["dir"]), c.parent_dir);
        expectNear(vec(v["parents"][0]["rot"]), c.parent_rot);
        ASSERT_EQ(v["children"].size(), 1u);
        EXPECT_EQ(v["children"][0]["id"], "GS");
        EXPECT_EQ(v["children"][0]["loose"], true);
        // The hand's child point starts at kHand. It moves to kHolderSeat only once the holder is
        // carried, as the lamp test below shows.
        expectNear(vec(v["children"][0]["pos"]), astro::kHand);
        expectNear(vec(v["children"][0]["dir"]), {0, -0.7071, 0.7071});
        expectNear(vec(v["children"][0]["rot"]), {0, 0.7071, 0.7071});

        ASSERT_EQ(v["beacons"].size(), 1u);
        const json glow = v["beacons"][0];
        EXPECT_EQ(glow["shape"], 2);
        EXPECT_EQ(glow["size"], 0.3);
        EXPECT_EQ(glow["falloff"], 0.3);
        EXPECT_EQ(glow["period"], 0.0);
        EXPECT_EQ(glow["active"], false);
        expectNear(vec(glow["pos"]), {-0.189, 0.6903, 0.1575});
        expectNear(vec(glow["colour"]), {1, 1, 1});
        ASSERT_EQ(v["lights"].size(), 1u);
        const json lamp = v["lights"][0];
        EXPECT_EQ(lamp["range"], 100.0);
        EXPECT_NEAR(lamp["umbra"], 45 * RAD, 1e-12);
        EXPECT_NEAR(lamp["penumbra"], 60 * RAD, 1e-12);
        EXPECT_EQ(lamp["active"], false);
        expectNear(vec(lamp["dir"]), {0, 0, 1});

        // The seven animation states in order, compared exactly with EXPECT_EQ, so these must be
        // the exact stored doubles.
        const double initial[] = {0.5, 0, 0, 0, 0.5, 0.5, 0.5};
        ASSERT_EQ(v["animations"].size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(v["animations"][i]["state"], initial[i]) << "animation " << i;
    }
}

TEST_F(Setup, SavedLinesOfEachAstronaut) {
    // EVA2 hangs on the stand's foot place 1, so both astronauts can be attached to the stand at
    // once.
    load(orbitScenario("EVA1",
                       astro::stand() + astro::eva("EVA1", "QUELT/ev1") + astro::eva("EVA2", "QUELT/ev2", "", 1)));
    const std::string saved = sim->saveText();
    EXPECT_EQ(testkit::savedLine(saved, "EVA1", "PAT"),
              "0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 0.0000 1.0000");
    EXPECT_EQ(testkit::savedLine(saved, "EVA1", "ANM"), "0.5000 0.0000 0.0000 0.5000");
    // EVA1's TCH line has four integer fields before the life-support seconds, EVA2's has three,
    // and EVA2 writes no PAT line at all.
    EXPECT_EQ(testkit::savedLine(saved, "EVA1", "TCH"), "0 0 0 0 28800.0000");
    EXPECT_EQ(testkit::savedLine(saved, "EVA2", "PAT"), std::nullopt);
    EXPECT_EQ(testkit::savedLine(saved, "EVA2", "ANM"), "0.5000 0.0000 0.0000 0.5000");
    EXPECT_EQ(testkit::savedLine(saved, "EVA2", "TCH"), "0 0 0 28800.0000");
    const auto eva1 = block("EVA1");
    ASSERT_GE(eva1.size(), 3u);
    // rfind with position 0 only tests the prefix, so this holds when "PAT " is third from the end
    // of the block: the module's PAT, ANM and TCH lines come after all of the host's lines.
    EXPECT_EQ(eva1[eva1.size() - 3].rfind("PAT ", 0), 0u) << "the module's lines follow the host's";
}

TEST_F(Setup, ScenarioLinesAreReadBackAndValuesNotFiniteKeepTheField) {
    struct Case {
        const char* label;
        const char* cls;
        std::string lines;
        const char* key;
        const char* expected;
    };
    // The lowercase "anm" key is still read. A short ANM line keeps the defaults 0, 0 and 0.5 for
    // the fields it omits. A nan or inf keeps that field's default, so the "not finite" case saves
    // 0.5000 in field 0 and 0.0000 in field 2.
    const Case cases[] = {
        {"ANM", "QUELT/ev1", "anm 0.1 0.2 0.3 0.4\n", "ANM", "0.1000 0.2000 0.3000 0.4000"},
        {"ANM short", "QUELT/ev1", "ANM 0.9\n", "ANM", "0.9000 0.0000 0.0000 0.5000"},
        {"ANM not finite", "QUELT/ev1", "ANM nan 0.2 inf 0.4\n", "ANM", "0.5000 0.2000 0.0000 0.4000"},
        {"TCH", "QUELT/ev1", "TCH 0 1 0 1 99.5\n", "TCH", "0 1 0 1 99.5000"},
        {"TCH second", "QUELT/ev2", "TCH 0 0 1 99.5\n", "TCH", "0 0 1 99.5000"},
        {"TCH life not finite", "QUELT/ev2", "TCH 0 0 1 nan\n", "TCH", "0 0 1 28800.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart();
        load(orbitScenario("Astro", testkit::orbitShip("Astro", c.cls, c.lines)));
        EXPECT_EQ(testkit::savedLine(sim->saveText(), "Astro", c.key), c.expected);
    }
    // A stored pose read from PAT is written back while nothing holds the astronaut.
    restart();
    load(orbitScenario("Astro", testkit::orbitShip("Astro", "QUELT/ev1", "PAT 1 2 3 0 1 0 inf 0 1\n")));
    EXPECT_EQ(testkit::savedLine(sim->saveText(), "Astro", "PAT"),
              "1.0000 2.0000 3.0000 0.0000 1.0000 0.0000 0.0000 0.0000 1.0000");
}

TEST_F(Setup, LampOnHolderCarriedAndFortyFiveSecondsLeft) {
    // A life-support value of 45 s shows as 0hrs 0min 45sec. The other fields are expected to turn
    // on the light and beacon and to make the holder mesh visible.
    loadWith("TCH 1 0 1 0 45\n");
    const json v = dumped("EVA1");
    EXPECT_EQ(v["lights"][0]["active"], true);
    EXPECT_EQ(v["beacons"][0]["active"], true);
    EXPECT_EQ(v["meshes"][1]["visibility"], 3);
    const json hud = sim->hud();
    ASSERT_FALSE(hud.is_null());
    const json last = hud["lines"].back();
    EXPECT_EQ(last["text"], "Life Support: 0hrs 0min 45sec");
    EXPECT_EQ(last["colour"], 0x6666FF);
    // One step is needed before the hand's child point is moved from kHand to kHolderSeat.
    sim->runFrames(1);
    expectNear(vec(dumped("EVA1")["children"][0]["pos"]), astro::kHolderSeat);
}

TEST_F(Setup, TheWalkEndsInTheStepInWhichLifeSupportFallsBelowZero) {
    // Worked: 0.05 s of life support at 0.02 s a frame leaves 0.01 after two frames, saved as
    // 0.0100. The third frame takes it to -0.01, below zero, and the vessel is gone.
    loadWith("TCH 0 0 0 0 0.05\n");  // 0.02 s a frame
    sim->runFrames(2);
    EXPECT_NE(sim->handle("EVA1"), nullptr);
    EXPECT_EQ(testkit::savedLine(sim->saveText(), "EVA1", "TCH"), "0 0 0 0 0.0100");
    sim->runFrames(1);
    EXPECT_EQ(sim->handle("EVA1"), nullptr);
}

// ------------------------------------------------------------------ sound

using testkit::kSoundExports;

// Searching again from at + 1 also counts overlapping matches. The result is 0 when there is none.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

json soundCalls(const json& dump) {
    for (const auto& p : dump["plugins"])
        if (p["file"] == "OrbiterSound.dll") return p["calls"];
    return json::array();
}

// No sound plugin is registered. Over three frames the log gets one header and exactly one ERR01
// entry per astronaut, so the failed connection is not retried or logged again each step.
TEST_F(Setup, WithoutTheSoundAddOnEachAstronautLogsOneEntryUnderOneHeader) {
    load(orbitScenario("EVA1",
                       astro::stand() + astro::eva("EVA1", "QUELT/ev1") + astro::eva("EVA2", "QUELT/ev2", "", 1)));
    sim->runFrames(3);
    const std::string entry =
        "--------------------------------------\n"
        "ERR01= Vessel->ConnectToOrbiterSoundDLL: Unable to connect to OrbiterSound - not installed or activated\n\n";
    EXPECT_EQ(log(), "Orbiter Sound Log Started\n*****************************\n\n" + entry + entry);
}

TEST_F(Setup, BreathingPlaysEveryStepAndStopsWhenMuted) {
    // Registered before load so the plugin is in place when the astronaut connects.
    sim->plugin("OrbiterSound.dll", kSoundExports);
    loadWith("");
    // The connector looks up every export in kSoundExports, in that order.
    EXPECT_EQ(sim->exportLookups("OrbiterSound.dll"), kSoundExports);
    sim->runFrames(2);
    // The calls expected below hold three plays: one per frame of runFrames(2) and one more during
    // the key press. Pressing M mutes the breathing.
    press(OAPI_KEY_M);
    const json calls = soundCalls(sim->dump());
    const json expected = json::parse(R"([
        ["GetVesselSoundID3", "EVA1"],
        ["LoadVesselWaveOBSound3", 0, 1, "Sound\\_CustomVesselsSounds\\QUELT\\breathing.wav", 1],
        ["SoundOption3", 0, 13, 0], ["SoundOption3", 0, 14, 0],
        ["PlayVesselWaveOBSound3", 0, 1, 1, 130, 0], ["PlayVesselWaveOBSound3", 0, 1, 1, 130, 0],
        ["PlayVesselWaveOBSound3", 0, 1, 1, 130, 0]])");
    EXPECT_EQ(calls, expected);
    // The first step after muting ends with a StopVesselWave3 call, and a successful connection
    // writes nothing to the log.
    sim->runFrames(1);
    EXPECT_EQ(soundCalls(sim->dump()).back(), json::parse(R"(["StopVesselWave3", 0, 1])"));
    EXPECT_EQ(log(), "");
}

TEST_F(Setup, AnAddOnWithoutTheThreeDimensionalExportsLogsErr04AndStillPlays) {
    // Drops the last three exports, which by this test's name are the three-dimensional ones.
    // ERR04 is logged once, and the breathing still plays.
    std::vector<std::string> exports(kSoundExports.begin(), kSoundExports.end() - 3);
    sim->plugin("OrbiterSound.dll", exports);
    loadWith("");
    sim->runFrames(1);
    EXPECT_EQ(count(log(),
                    "ERR04= Error finding OrbiterSound 4.0 (3d) function. Reverting to OrbiterSound 3.5 "
                    "function (2d).\n"),
              1u);
    EXPECT_EQ(soundCalls(sim->dump()).back(), json::parse(R"(["PlayVesselWaveOBSound3", 0, 1, 1, 130, 0])"));
}

TEST_F(Setup, AnOutdatedAddOnLogsErr02AndIsNeverCalled) {
    std::vector<std::string> exports = kSoundExports;
    // Without this one export, ERR02 is logged once and the plugin gets no calls at all, not even
    // the sound-id lookup.
    exports.erase(exports.begin() + 7);  // SetFrequency
    sim->plugin("OrbiterSound.dll", exports);
    loadWith("");
    sim->runFrames(2);
    EXPECT_EQ(count(log(),
                    "ERR02= ConnectToOrbiterSoundDLL (4.0 SDK): Unable to find routines. Missing or outdated "
                    "OrbiterSound (<3.0?)\n"),
              1u);
    EXPECT_TRUE(soundCalls(sim->dump()).empty());
}

}  // namespace
