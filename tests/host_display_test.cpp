// What the host shows: the HUD drawn on reading in cockpit mode only, the
// camera and its cockpit callback, aperture, annotations, beacons and
// lights read live, the attachment-point display, the sound add-on stand-in
// and the log file.
#include <fstream>

#include "host_fixture.h"

namespace hosttest {
namespace {

// Adds nothing to HostTest, so each test starts from the fresh Sim that HostTest::SetUp builds, in
// cockpit mode on the focus vessel.
class HostDisplay : public HostTest {};

TEST_F(HostDisplay, HudIsDrawnOnReadingInCockpitModeOnly) {
    // The probe is given a PRB line of 4, and that value comes back in the first HUD line together
    // with the HUD size.
    load(ship("A", kProbe, "  PRB 4\n"), "A");
    const nlohmann::json hud = sim->hud();
    EXPECT_EQ(hud["width"], 1024);
    EXPECT_EQ(hud["height"], 768);
    EXPECT_EQ(hud["default_hud"], true);
    EXPECT_EQ(hud["nav_display"], false);  // switched off by the probe, and stays off
    EXPECT_EQ(hud["rcs_display"], true);
    ASSERT_EQ(hud["lines"].size(), 2u);
    // Windows-1252 text shown as UTF-8; the length given bounds the text.
    EXPECT_EQ(hud["lines"][0], nlohmann::json::parse(R"({"x": 10, "y": 20, "colour": 6750054,
                                                          "text": "PRB 4\u00b0 1024x768"})"));
    EXPECT_EQ(hud["lines"][1]["text"], "cut here");
    // The HUD is drawn each time it is read, so a new size shows in the very next read: the same
    // line now ends in 1920x1080 instead of 1024x768.
    sim->setHudSize(1920, 1080);
    EXPECT_EQ(sim->hud()["lines"][0]["text"], "PRB 4\u00b0 1920x1080");
    // Once the camera leaves cockpit mode there is no HUD at all: both the direct read and the
    // dump's "hud" entry are null.
    sim->setCamera(host::CameraMode::External);
    EXPECT_TRUE(sim->hud().is_null());
    EXPECT_TRUE(sim->dump()["hud"].is_null());
}

// The HUD size is checked where it is set, whoever sets it: beyond 65536 the
// layout's integer arithmetic would overflow.
TEST_F(HostDisplay, HudSizeIsOneTo65536PixelsEachWay) {
    load(ship("A", kProbe), "A");
    // Each pair breaks one bound: a zero width, a negative height, one past 65536, and both far
    // beyond it. Every refused size must leave the width at its starting 1024.
    for (const auto& [width, height] : {std::pair{0, 768}, {1024, -1}, {65537, 768}, {1 << 30, 1 << 30}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_THROW(sim->setHudSize(width, height), host::Error);
        EXPECT_EQ(sim->hud()["width"], 1024);
    }
    // The upper bound itself is accepted, even with the smallest height. With no PRB line the
    // probe shows 0.
    sim->setHudSize(65536, 1);
    EXPECT_EQ(sim->hud()["lines"][0]["text"], "PRB 0\u00b0 65536x1");
}

TEST_F(HostDisplay, CameraStartsInTheFocusCockpitAndCallsItOnlyOnEntering) {
    // B has the focus, so only B's cockpit is entered at load. A's cockpit callback has not run at
    // all.
    load(ship("A", kProbe) + ship("B", kProbe), "B");
    EXPECT_EQ(count("B", "cockpit"), 1u);
    EXPECT_EQ(count("A", "cockpit"), 0u);
    nlohmann::json cam = sim->dump()["camera"];
    EXPECT_EQ(cam["mode"], 0);
    EXPECT_EQ(cam["target"], "B");
    EXPECT_EQ(cam["internal"], true);
    EXPECT_NEAR(cam["aperture"].get<double>(), 20 * RAD, 1e-15);
    // Asking for the mode already in force does not enter the cockpit again, so B's count stays at
    // 1.
    sim->setCamera(host::CameraMode::Cockpit);  // already there
    EXPECT_EQ(count("B", "cockpit"), 1u);
    sim->setCamera(host::CameraMode::External);
    EXPECT_FALSE(oapiCameraInternal());
    EXPECT_EQ(oapiCameraMode(), 1);
    // Coming back from External is a new entry, which takes B's count to 2.
    sim->setCamera(host::CameraMode::Cockpit);
    EXPECT_EQ(count("B", "cockpit"), 2u);
    sim->focus("A");  // the camera follows into A's cockpit
    EXPECT_EQ(count("A", "cockpit"), 1u);
    // Attaching to B in mode 2 is counted as one more entry into B's cockpit, which makes 3.
    oapiCameraAttach(sim->handle("B"), 2);
    EXPECT_EQ(count("B", "cockpit"), 3u);
    // A body takes the camera but keeps it in mode 1, with Earth as its target.
    oapiCameraAttach(oapiGetObjectByName("Earth"), 0);  // a body has no cockpit
    EXPECT_EQ(oapiCameraMode(), 1);
    EXPECT_EQ(oapiCameraTarget(), oapiGetObjectByName("Earth"));
}

TEST_F(HostDisplay, CameraOnAVesselThatGoesReturnsToTheFocusVessel) {
    struct Case {
        int mode;                // the camera on B
        size_t cockpit_calls_a;  // A's cockpit entered, counting the start
    };
    // With the camera in mode 0 on B, falling back to A enters A's cockpit a second time. In mode
    // 1 it does not, so A's count stays at the one from the start.
    const Case cases[] = {{0, 2}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case needs its own run so that the vessels and the cockpit counts start fresh.
        restart();
        load(ship("A", kProbe) + ship("B", kProbe), "A");
        oapiCameraAttach(sim->handle("B"), c.mode);
        sim->deleteVessel("B");
        const nlohmann::json cam = sim->dump()["camera"];
        EXPECT_EQ(cam["target"], "A");
        EXPECT_EQ(cam["mode"], c.mode);
        EXPECT_EQ(count("A", "cockpit"), c.cockpit_calls_a);
    }
}

TEST_F(HostDisplay, ApertureTakesOnlyValuesBetweenZeroAndARightAngle) {
    load(ship("A", kPlain));
    // Zero, a negative value, exactly PI/2 and anything above it are all ignored, leaving the 20°
    // default. Both ends of the range are therefore open.
    for (double bad : {0.0, -0.1, PI / 2, 2.0}) {
        oapiCameraSetAperture(bad);
        EXPECT_NEAR(oapiCameraAperture(), 20 * RAD, 1e-15) << bad;
    }
    oapiCameraSetAperture(0.1);
    EXPECT_EQ(oapiCameraAperture(), 0.1);
    // The host's degree setter follows the same range: 30° is taken, while 95° is past a right
    // angle and leaves 30° in place.
    sim->setApertureDeg(30);
    EXPECT_NEAR(oapiCameraAperture(), 30 * RAD, 1e-15);
    sim->setApertureDeg(95);
    EXPECT_NEAR(oapiCameraAperture(), 30 * RAD, 1e-15);
}

TEST_F(HostDisplay, AnnotationsAreCopiedAndHandlesNeverReused) {
    load(ship("A", kPlain));
    const NOTEHANDLE first = oapiCreateAnnotation(true, 1.5, {1, 0.5, 0});
    std::string text = "RELEASED";
    oapiAnnotationSetText(first, text.c_str());
    // Changing the caller's string after SetText must not reach the annotation, which shows that
    // the host keeps its own copy of the text.
    text = "changed";
    oapiAnnotationSetPos(first, 0.1, 0.2, 0.3, 0.4);
    const nlohmann::json notes = sim->dump()["annotations"];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], nlohmann::json::parse(R"({"text": "RELEASED", "pos": [0.1, 0.2, 0.3, 0.4],
                                                  "size": 1.5, "colour": [1.0, 0.5, 0.0]})"));
    // A handle deletes once; a second delete of the same handle reports false.
    EXPECT_TRUE(oapiDelAnnotation(first));
    EXPECT_FALSE(oapiDelAnnotation(first));
    // The new handle differs from the deleted one, so a stale handle cannot reach the new
    // annotation. Writing through it leaves the count at one.
    const NOTEHANDLE second = oapiCreateAnnotation(true, 1, {1, 1, 1});
    EXPECT_NE(second, first);
    oapiAnnotationSetText(first, "gone");  // harmless
    EXPECT_EQ(sim->dump()["annotations"].size(), 1u);
}

TEST_F(HostDisplay, BeaconsAreReadThroughTheirPointersWhenShown) {
    load(ship("A", kPlain));
    // The beacon and its vectors are static because the host keeps the pointers and reads through
    // them at every dump.
    static VECTOR3 pos{1, 2, 3}, colour{1, 0, 0};
    static BEACONLIGHTSPEC beacon{BEACONSHAPE_STAR, &pos, &colour, 0.5, 0.2, 1, 0.25, 0, false};
    v("A")->AddBeacon(&beacon);
    EXPECT_EQ(vessel("A")["beacons"][0]["active"], false);
    // Changes made after AddBeacon appear in the next dump, since nothing is copied at the time
    // the beacon is added.
    beacon.active = true;
    colour = {0, 1, 0};
    const nlohmann::json b = vessel("A")["beacons"][0];
    EXPECT_EQ(b["active"], true);
    EXPECT_EQ(b["colour"], nlohmann::json::parse("[0.0, 1.0, 0.0]"));
    EXPECT_EQ(b["shape"], BEACONSHAPE_STAR);
    EXPECT_TRUE(v("A")->DelBeacon(&beacon));
    EXPECT_TRUE(vessel("A")["beacons"].empty());
}

TEST_F(HostDisplay, NewLightsAreActiveAtIntensityOne) {
    load(ship("A", kPlain));
    // No intensity or active flag is passed here, yet the new light must report itself active at
    // intensity 1.
    LightEmitter* l = v("A")->AddSpotLight({0, 1, 0}, {0, 0, 1}, 50, 1, 0.1, 0.01, 0.2, 0.4, {1, 1, 0.5, 1},
                                           {1, 1, 1, 1}, {0, 0, 0, 0});
    ASSERT_NE(l, nullptr);
    nlohmann::json d = vessel("A")["lights"][0];
    EXPECT_EQ(d["kind"], "spot");
    EXPECT_EQ(d["active"], true);
    EXPECT_EQ(d["intensity"], 1.0);
    EXPECT_EQ(d["range"], 50.0);
    EXPECT_EQ(d["umbra"], 0.2);
    // Changes made through the returned emitter show in the next dump. The cast to SpotLight
    // matches the "spot" kind the dump reported.
    l->Activate(false);
    l->SetIntensity(0.5);
    static_cast<SpotLight*>(l)->SetAperture(0.3, 0.6);
    d = vessel("A")["lights"][0];
    EXPECT_EQ(d["active"], false);
    EXPECT_EQ(d["intensity"], 0.5);
    EXPECT_EQ(d["penumbra"], 0.6);
}

TEST_F(HostDisplay, AttachmentPointDisplayStartsOff) {
    load(ship("A", kPlain));
    // Both the host setter and the API function change the same flag, and the dump reports it.
    EXPECT_FALSE(oapiGetShowGrapplePoints());
    sim->setGrapplePoints(true);
    EXPECT_TRUE(oapiGetShowGrapplePoints());
    EXPECT_EQ(sim->dump()["grapple_points"], true);
    oapiSetShowGrapplePoints(false);
    EXPECT_EQ(sim->dump()["grapple_points"], false);
}

TEST_F(HostDisplay, SoundAddOnStandInRecordsTypedCalls) {
    sim->plugin("OrbiterSound.dll", {"GetVesselSoundID3", "LoadVesselWaveOBSound3", "PlayVesselWaveOBSound3",
                                     "StopVesselWave3", "SoundOption3", "GetVersionOBSound3"});
    load(ship("A", kProbe) + ship("B", kProbe), "A");
    // One S press per frame, first on A, then on B, then on A again. A keeps sound id 0 across
    // both of its presses, and B gets id 1.
    sim->key(OAPI_KEY_S);
    sim->runFrames(1);
    sim->focus("B");
    sim->key(OAPI_KEY_S);
    sim->runFrames(1);
    sim->focus("A");
    sim->key(OAPI_KEY_S);
    sim->runFrames(1);
    EXPECT_EQ(count("A", "sound id 0 results 1 1 1 1 0"), 2u);
    EXPECT_EQ(count("B", "sound id 1 results 1 1 1 1 0"), 1u);
    const nlohmann::json calls = sim->dump()["plugins"][0]["calls"];
    // 18 calls are three presses of six calls each. The first six are A's full sequence, and the
    // seventh begins B's.
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls[0], nlohmann::json::parse(R"(["GetVesselSoundID3", "A"])"));
    EXPECT_EQ(calls[1], nlohmann::json::parse(R"(["LoadVesselWaveOBSound3", 0, 1, "Sound\\probe.wav", 1])"));
    EXPECT_EQ(calls[2], nlohmann::json::parse(R"(["PlayVesselWaveOBSound3", 0, 1, 1, 130, 0])"));
    EXPECT_EQ(calls[3], nlohmann::json::parse(R"(["StopVesselWave3", 0, 1])"));
    EXPECT_EQ(calls[4], nlohmann::json::parse(R"(["SoundOption3", 0, 13, 0])"));
    EXPECT_EQ(calls[5], nlohmann::json::parse(R"(["GetVersionOBSound3"])"));
    EXPECT_EQ(calls[6], nlohmann::json::parse(R"(["GetVesselSoundID3", "B"])"));
}

TEST_F(HostDisplay, LogLinesGoToTheFileAndTheDumpAsPassed) {
    load(ship("A", kPlain));
    // The byte 0xB0 goes to the file as passed but appears in the dump as U+00B0. A null line
    // becomes an empty line.
    oapiWriteLog("line with \xB0 degree");
    oapiWriteLog(nullptr);
    const nlohmann::json log = sim->dump()["log"];
    EXPECT_EQ(log.back(), "");
    EXPECT_EQ(log[log.size() - 2], "line with \u00b0 degree");
    // The Sim is destroyed before the file is read, so the whole run's output is in the file.
    sim.reset();
    std::ifstream in(log_file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is read in binary, so the bytes match as written. The null line shows up as the
    // second newline.
    EXPECT_NE(text.find("line with \xB0 degree\n\n"), std::string::npos);
}

}  // namespace
}  // namespace hosttest
