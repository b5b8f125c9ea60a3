// Scenario and configuration files: read, written back unchanged in
// meaning, configuration items as a module reads them, and every malformed
// line reported with its file and line.
#include <fstream>

#include "host_fixture.h"
#include "portable.h"

namespace hosttest {
namespace {

// Adds loadFails to HostTest. Each test still gets its own Sim and log file.
class HostFiles : public HostTest {
protected:
    // The error loading this scenario text gives.
    host::Error loadFails(const std::string& text) {
        try {
            sim->loadScenarioText(text, "test.scn");
        } catch (const host::Error& e) {
            return e;
        }
        ADD_FAILURE() << "loaded: " << text;
        return host::Error("none");
    }
};

// Alpha uses every host line plus a blank line and one line that no one reads; Beta is attached to
// Alpha. Alpha has the focus.
const std::string kRich =
    scenario(ship("Alpha", kProbe,
                  "  STATUS Orbiting Moon\n  RPOS 1000.5 -2000.25 3000\n  RVEL 1 2 3\n  AROT 10 -20 30\n"
                  "  VROT 0.5 0 -1\n\n  PRB 42\n  UNKNOWN line kept by nobody\n") +
                 ship("Beta", kPlain, "  STATUS Orbiting Earth\n  RPOS 5 6 7\n  ATTACHED 2:0,Alpha\n"),
             "Alpha");

TEST_F(HostFiles, ScenarioIsWrittenBackUnchangedInMeaning) {
    // Keeping kRich only from BEGIN_FOCUS onward drops the default environment that scenario()
    // writes, so this environment with its Moon position takes its place.
    sim->loadScenarioText("BEGIN_ENVIRONMENT\n  Date MJD 51600.25\n  Body Moon 1e9 2e9 -3e9\nEND_ENVIRONMENT\n" +
                              kRich.substr(kRich.find("BEGIN_FOCUS")),
                          "rich.scn");
    const std::string saved = sim->saveText();
    // Numbers are written in fixed notation, with ten decimals for the MJD and six for the
    // vectors.
    EXPECT_NE(saved.find("  Date MJD 51600.2500000000\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  Body Moon 1000000000.000000 2000000000.000000 -3000000000.000000\n"), std::string::npos);
    EXPECT_NE(saved.find("BEGIN_FOCUS\n  Ship Alpha\nEND_FOCUS\n"), std::string::npos);
    EXPECT_NE(saved.find("Alpha:HOSTPROBE/probe\n  STATUS Orbiting Moon\n  RPOS 1000.500000 -2000.250000 3000.000000\n"
                         "  RVEL 1.000000 2.000000 3.000000\n"),
              std::string::npos)
        << saved;
    // VROT is followed directly by PRB 42 and END, so both the blank line and the unread UNKNOWN
    // line are left out of the save.
    EXPECT_NE(saved.find("  VROT 0.500000 0.000000 -1.000000\n  PRB 42\nEND\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  ATTACHED 2:0,Alpha\nEND\n"), std::string::npos);
    const nlohmann::json first = sim->dump();

    // Loading the saved text must save to the very same text. The state only has to agree within
    // what six decimals keep.
    restart();
    sim->loadScenarioText(saved, "saved.scn");
    EXPECT_EQ(sim->saveText(), saved);
    const nlohmann::json again = sim->dump();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectNear(vec(again["vessels"][i]["pos"]), vec(first["vessels"][i]["pos"]), 1e-5);
        expectNear(vec(again["vessels"][i]["vel"]), vec(first["vessels"][i]["vel"]), 1e-6);
        for (int r = 0; r < 3; ++r)
            expectNear(vec(again["vessels"][i]["rot"][r]), vec(first["vessels"][i]["rot"][r]), 1e-6);
    }
}

TEST_F(HostFiles, HostLinesSetTheVesselsStatus) {
    // STATUS comes after RPOS here, yet RPOS still ends up relative to the Moon.
    load(ship("A", kProbe, "  RPOS 1 2 3\n  STATUS Orbiting Moon\n  AROT 90 0 0\n  VROT 0 0 90\n"));
    VECTOR3 moon, pos, arot, w;
    oapiGetGlobalPos(oapiGetObjectByName("moon"), &moon);
    v("A")->GetGlobalPos(pos);
    expectNear(pos - moon, {1, 2, 3}, 1e-3);  // RPOS is taken relative to the STATUS body in any order
    v("A")->GetGlobalOrientation(arot);
    // AROT and VROT are given in degrees and read back in radians, so 90 becomes PI/2.
    expectNear(arot, {PI / 2, 0, 0});
    v("A")->GetAngularVel(w);
    expectNear(w, {0, 0, PI / 2});
    EXPECT_EQ(v("A")->GetGravityRef(), oapiGetObjectByName("Moon"));
    VESSELSTATUS st;
    v("A")->GetStatus(st);
    expectNear(st.rpos, {1, 2, 3}, 1e-3);
}

TEST_F(HostFiles, ConfigurationItemsAsTheModuleReadsThem) {
    load(ship("A", kProbe));
    // The probe logs each item as it read it, in this order. Text keeps its inner spaces, and a
    // short vector, a vector with a word and a missing item each read as "none".
    const std::vector<std::string> want = {
        "ProbeText [hello   world]", "ProbeNum 2.5",      "ProbeInt 7",       "ProbeFlag 1", "ProbeVec 1 2 3",
        "ProbeShortVec none",        "ProbeWordVec none", "ProbeMissing none"};
    const std::vector<std::string> got = said("A");
    ASSERT_GE(got.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + want.size()), want);
    const nlohmann::json a = vessel("A");
    EXPECT_EQ(a["size"], 3.0);
    EXPECT_EQ(a["mass"], 100.0);
    EXPECT_EQ(a["meshes"][0]["name"], "probe_body");
    EXPECT_EQ(a["meshes"][0]["visibility"], 1);
    EXPECT_EQ(a["module"], "hostprobe");
    EXPECT_EQ(a["class"], kProbe);
}

TEST_F(HostFiles, MalformedScenarioLinesNameTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    // Lines count from 1, blank lines included. A block left open is reported at its BEGIN line,
    // which is why the leading blank line moves it to 2. A ship without END is reported at its
    // class line.
    const Case cases[] = {
        {"a date without a number", "BEGIN_ENVIRONMENT\n  Date MJD soon\nEND_ENVIRONMENT\n", 2},
        {"an unknown environment line", "BEGIN_ENVIRONMENT\n  Weather fine\nEND_ENVIRONMENT\n", 2},
        {"a body with two numbers", "BEGIN_ENVIRONMENT\n  Body Moon 1 2\nEND_ENVIRONMENT\n", 2},
        {"an unknown body", "BEGIN_ENVIRONMENT\n  Body Pluto 1 2 3\nEND_ENVIRONMENT\n", 2},
        {"an environment without its end", "\nBEGIN_ENVIRONMENT\n  Date MJD 1\n", 2},
        {"a line outside any block", "hello\n", 1},
        {"a ship line without a class", "BEGIN_SHIPS\nLonely\nEND\nEND_SHIPS\n", 2},
        {"a ship without END", "BEGIN_SHIPS\nA:HOSTPROBE/probe\n  PRB 1\n", 2},
        {"an unknown class", "BEGIN_SHIPS\nA:HOSTPROBE/none\nEND\nEND_SHIPS\n", 2},
        {"RPOS with two numbers", "BEGIN_SHIPS\nA:HOSTPROBE/probe\n  PRB 1\n  RPOS 1 2\nEND\nEND_SHIPS\n", 4},
        {"RVEL with a word", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  RVEL 1 x 2\nEND\nEND_SHIPS\n", 3},
        {"STATUS of no body", "BEGIN_SHIPS\nA:HOSTPROBE/probe\n  STATUS Orbiting Vulcan\nEND\nEND_SHIPS\n", 3},
        {"ATTACHED without indices", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  ATTACHED B\nEND\nEND_SHIPS\n", 3},
        {"ATTACHED to no vessel", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  ATTACHED 0:0,Zed\nEND\nEND_SHIPS\n", 3},
        {"ATTACHED to no point",
         "BEGIN_SHIPS\nP:HOSTPROBE/plain\nEND\nA:HOSTPROBE/plain\n  ATTACHED 5:0,P\nEND\nEND_SHIPS\n", 5},
        {"a focus of no vessel", "BEGIN_FOCUS\n  Ship Nobody\nEND_FOCUS\nBEGIN_SHIPS\nEND_SHIPS\n", 2},
        // values that would make the state non-finite
        {"a date beyond 1e300", "BEGIN_ENVIRONMENT\n  Date MJD 1e301\nEND_ENVIRONMENT\n", 2},
        {"a body beyond 1e300 m", "BEGIN_ENVIRONMENT\n  Body Moon 0 -1e301 0\nEND_ENVIRONMENT\n", 2},
        {"RPOS beyond 1e300 m", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  RPOS 1e301 0 0\nEND\nEND_SHIPS\n", 3},
        {"RVEL of 1e308 m/s", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  RVEL 0 1e308 0\nEND\nEND_SHIPS\n", 3},
        {"VROT of 1e200 degrees/s", "BEGIN_SHIPS\nA:HOSTPROBE/plain\n  VROT 1e200 0 0\nEND\nEND_SHIPS\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The file reported is the name passed to loadScenarioText, not a path on disk.
        const host::Error e = loadFails(c.text);
        EXPECT_EQ(e.file(), "test.scn");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_FALSE(e.message().empty());
    }
}

TEST_F(HostFiles, MalformedConfigurationLinesNameTheirFileAndLine) {
    struct Case {
        const char* what;
        std::string cfg;
        int line;
    };
    const Case cases[] = {
        {"a line without =", "ClassName = BAD/x\nSize 3\n", 2},
        {"a size that is no number", "Size = big\n", 1},
        {"a mass with a unit", "\n\nMass = 10 kg\n", 3},
        {"an attachment with too few numbers", "BEGIN_ATTACHMENT\nP 0 0 0 0 1 0 0 0 GS\nEND_ATTACHMENT\n", 2},
        {"an attachment of a third kind", "BEGIN_ATTACHMENT\nX 0 0 0 0 1 0 0 0 1 GS\nEND_ATTACHMENT\n", 2},
        {"an attachment with a word for a number", "BEGIN_ATTACHMENT\nC 0 0 0 0 one 0 0 0 1 GS\nEND_ATTACHMENT\n", 2},
        {"an attachment with more than LOOSE", "BEGIN_ATTACHMENT\nC 0 0 0 0 1 0 0 0 1 GS TIGHT\nEND_ATTACHMENT\n", 2},
        {"attachments without their end", "Size = 1\nBEGIN_ATTACHMENT\nC 0 0 0 0 1 0 0 0 1 GS\n", 2},
        {"a dock with eight numbers", "BEGIN_DOCKLIST\n0 0 0 0 1 0 0 0\nEND_DOCKLIST\n", 2},
        {"an item without a key", " = 5\n", 1},
    };
    // Class "BAD/x" is read from Config/BAD/x.cfg under this separate root. The probe test tree is
    // left untouched.
    const fs::path root = fs::path(::testing::TempDir()) / "host_files_bad_root";
    fs::create_directories(root / "Config" / "BAD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path cfg = root / "Config" / "BAD" / "x.cfg";
        // Each case rewrites the file and builds a new Sim on this root, after the old one is
        // gone, because only one Sim may exist at a time.
        std::ofstream(cfg, std::ios::trunc) << c.cfg;
        sim.reset();
        sim = std::make_unique<host::Sim>(root, log_file);
        const host::Error e = loadFails(scenario(ship("A", "BAD/x")));
        EXPECT_EQ(e.file(), cfg.string());
        EXPECT_EQ(e.line(), c.line) << e.what();
        // At run time a module's creation makes a plain vessel and a log line instead.
        const OBJHANDLE h = oapiCreateVessel("B", "BAD/x", VESSELSTATUS{});
        ASSERT_NE(h, nullptr);
        // A is never created because its load failed, so B is the only vessel. The last log line
        // must start with the configuration path.
        EXPECT_EQ(sim->vesselNames(), std::vector<std::string>{"B"});
        EXPECT_EQ(sim->logLines().back().rfind(cfg.string(), 0), 0u) << sim->logLines().back();
    }
}

TEST_F(HostFiles, SaveWritesTheWholeFile) {
    load(ship("A", kProbe, "  PRB 5\n"));
    const fs::path file = fs::path(::testing::TempDir()) / "host_files_save.scn";
    // The file on disk must equal saveText exactly. Reloading it runs the probe's post-creation
    // once, with PRB 5.
    sim->save(file);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, sim->saveText());
    restart();
    sim->loadScenario(file);
    EXPECT_EQ(count("A", "postcreation 5"), 1u);
    EXPECT_THROW(sim->loadScenario(fs::path(::testing::TempDir()) / "no_such.scn"), host::Error);
}

// Large finite values are written at full length, however long the line, and
// the save reads back to the same save.
TEST_F(HostFiles, EverySaveLoadsBack) {
    struct Case {
        const char* what;
        std::string text;
        const char* written;  // the start of the line that must be whole
    };
    // Each value is large but inside the accepted bounds, so loading it must succeed.
    const Case cases[] = {
        {"a date of 1e200", "BEGIN_ENVIRONMENT\n  Date MJD 1e200\nEND_ENVIRONMENT\n", "  Date MJD "},
        {"a body at 1e120 m",
         "BEGIN_ENVIRONMENT\n  Body Earth 1e120 0 -1e120\nEND_ENVIRONMENT\n" + std::string("BEGIN_SHIPS\n") +
             ship("A", kPlain, "  RPOS 1 2 3\n") + "END_SHIPS\n",
         "  Body Earth "},
        {"a position of 1e250 m", scenario(ship("A", kProbe, "  RPOS 1e250 0 0\n  PRB 1\n")), "  RPOS "},
        {"a velocity and a spin at their limits",
         scenario(ship("A", kProbe, "  RVEL 1e100 0 -1e100\n  VROT 1e100 0 0\n")), "  RVEL "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        sim->loadScenarioText(c.text, "big.scn");
        // Two frames pass before saving, so the saved values have been through stepping and not
        // only through loading.
        sim->runFrames(2);
        const std::string saved = sim->saveText();
        const size_t at = saved.find(c.written);
        ASSERT_NE(at, std::string::npos) << saved;
        // The line is cut at its own newline. More than 100 characters and no "e+" mean fixed
        // notation with every digit; 1e200 alone is 201 digits.
        const std::string line = saved.substr(at, saved.find('\n', at) - at);
        EXPECT_GT(line.size(), 100u) << line;  // the number in full, not cut
        EXPECT_EQ(line.find("e+"), std::string::npos) << line;
        restart();
        // The save must load without error and save again to the same text.
        ASSERT_NO_THROW(sim->loadScenarioText(saved, "saved.scn")) << saved;
        EXPECT_EQ(sim->saveText(), saved);
    }
}

// Values that would make the state non-finite are refused where they enter;
// a module's own calls are refused or taken as zero, with a log line.
TEST_F(HostFiles, ValuesThatWouldMakeTheStateNonFiniteAreRefused) {
    load(ship("A", kProbe));
    EXPECT_THROW(sim->spin("A", {1e200, 0, 0}), host::Error);
    EXPECT_THROW(sim->velocity("A", {0, 1e308, 0}), host::Error);
    EXPECT_THROW(sim->place("A", {0, 0, 1e301}), host::Error);
    EXPECT_THROW(sim->setWarp(1e300), host::Error);  // dt 0.02 × 1e300
    // A warp of 1e10 is accepted. With that warp, a dt of 1e95 is refused and dt stays at 0.02.
    sim->setWarp(1e10);
    EXPECT_THROW(sim->setDt(1e95), host::Error);
    EXPECT_DOUBLE_EQ(sim->dt(), 0.02);
    // Calls from a module do not throw. B's 1e308 velocity is taken as zero, which is logged
    // exactly once.
    v("A")->SetAngularVel({0, 1e200, 0});
    VESSELSTATUS2 status{};
    status.version = 2;
    status.rvel = {1e308, 0, 0};
    oapiCreateVesselEx("B", kPlain, &status);
    sim->runFrames(3);
    const std::string saved = sim->saveText();
    // Three frames later the save holds neither nan nor inf, and it loads back.
    EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
    EXPECT_EQ(logCount("The velocity of B is beyond 1e+100; zero is taken"), 1u);
    restart();
    EXPECT_NO_THROW(sim->loadScenarioText(saved, "saved.scn"));
}

// A scenario that is a device is refused, not read forever.
TEST_F(HostFiles, ADeviceIsRefused) {
    // portable::kEndlessDevice tells whether this system has a device that reads forever; without
    // one the test is skipped.
    if (!portable::kEndlessDevice) GTEST_SKIP() << "no device that reads forever on this system";
    try {
        sim->loadScenario("/dev/zero");
        ADD_FAILURE() << "loaded /dev/zero";
    } catch (const host::Error& e) {
        EXPECT_EQ(e.file(), "/dev/zero");
        EXPECT_EQ(e.message(), "not a regular file");
    }
}

// A scenario or configuration that is not a regular file is refused; a log
// that cannot be written is refused.
TEST_F(HostFiles, WhatIsNotARegularFileIsRefused) {
    // A folder given as a scenario is refused with host::Error.
    EXPECT_THROW(sim->loadScenario(testRoot()), host::Error);  // a folder

    const fs::path root = fs::path(::testing::TempDir()) / "host_files_device_root";
    fs::remove_all(root);
    fs::create_directories(root / "Config");
    // A folder named Folder.cfg stands where class Folder's configuration would be. The error must
    // say "not a regular file" and name that path.
    fs::create_directory(root / "Config" / "Folder.cfg");
    sim.reset();
    sim = std::make_unique<host::Sim>(root, log_file);
    const host::Error e = loadFails(scenario(ship("A", "Folder")));
    EXPECT_EQ(e.message(), "not a regular file") << e.what();
    EXPECT_NE(e.file().find("Folder.cfg"), std::string::npos);

    sim.reset();
    // The old Sim is reset first. A log in a folder that does not exist, or a log path that is a
    // folder, makes the constructor throw.
    EXPECT_THROW(host::Sim(testRoot(), root / "no-such-folder" / "run.log"), host::Error);
    EXPECT_THROW(host::Sim(testRoot(), root), host::Error);  // a folder
}

}  // namespace
}  // namespace hosttest
