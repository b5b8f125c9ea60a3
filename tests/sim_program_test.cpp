// The quelt-sim program as a person or a script calls it: options, exit
// codes, messages on standard error, files written, and a run flown by hand
// through standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "portable.h"

namespace {

namespace fs = std::filesystem;

// The build folder is the parent of QUELT_ROOT; the program and the sim-root test tree sit in it.
const fs::path kBuild = fs::path(QUELT_ROOT).parent_path();
const fs::path kProgram = portable::program(kBuild, "quelt-sim");
const fs::path kTestRoot = kBuild / "sim-root";
const fs::path kScenario = kTestRoot / "Scenarios" / "SimProbe.scn";

// A file that cannot be opened reads as an empty string, so checks on a missing output fail as a
// failed find, not as a crash.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening with the default mode truncates, so each call replaces any earlier content.
void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Exit code of the shell run and the captured standard output and error, already passed through
// portable::unixLines for comparison against "\n"-ended text.
struct Outcome {
    int code;
    std::string out, err;
};

// Each test gets its own temporary folder named after the test and wiped first, so files left by
// an earlier run cannot satisfy the existence checks.
class SimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("sim_program_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    // Runs quelt-sim in the test's folder with these arguments (shell words)
    // and, when given, this standard input.
    Outcome program(const std::string& arguments, const std::string& input = "") {
        // Standard input is always redirected from a file, even an empty one, so a run that reads
        // it gets end of file instead of waiting on a terminal.
        writeFile(dir_ / "stdin.txt", input);
        // The shell runs inside dir_, so relative paths in the arguments (script, save, dump, log)
        // resolve under the test folder.
        const int code = portable::runInShell(dir_, kProgram, arguments, "< stdin.txt > stdout.txt 2> stderr.txt");
        return {code, portable::unixLines(readFile(dir_ / "stdout.txt")),
                portable::unixLines(readFile(dir_ / "stderr.txt"))};
    }

    // Scenario and root are single-quoted so that paths with spaces stay one shell word; the
    // options are appended unquoted, so they may hold several words.
    std::string run(const std::string& options) {
        return "run '" + kScenario.string() + "' --root '" + kTestRoot.string() + "' " + options;
    }

    fs::path dir_;
};

TEST_F(SimProgram, HelpPrintsEverythingOnStandardOutput) {
    const Outcome o = program("--help");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, "");
    for (const char* part :
         {"--script", "--root", "--save", "--dump", "--log", "--plugin", "grapple-points",
          "align NAME child|parent J at OTHER x y z", "hud FILE.svg", "NumPadDivide", "Exit codes"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(o.out.find(part), std::string::npos);
    }
}

// Every case here must exit 2 with nothing on standard output and a message starting "quelt-sim:
// ": no or unknown command, missing files, an empty plugin file or export name, an unknown option
// and an unwritable log.
TEST_F(SimProgram, BadArgumentsExitTwo) {
    const char* cases[] = {
        "",
        "run",
        "fly x.scn",
        "run no-such.scn",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --script no-such.txt",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --root no-such-dir",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --plugin :Export",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --plugin Sound.dll:A,,B",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --bogus",
        // a log that cannot be written: a folder, a missing folder
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --log .",
        "run '" QUELT_ROOT "/../sim-root/Scenarios/SimProbe.scn' --log no-such-dir/run.log",
    };
    // The literal cases rely on QUELT_ROOT being a string literal that concatenates with the
    // neighbouring literals.
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        const Outcome o = program(arguments);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("quelt-sim: "), std::string::npos);
    }
}

// The script holds a comment line, a key, three frames, a HUD printed and a HUD drawn; key G shows
// up as code 0x22 in both the HUD and the log, and the key lands in the first frame, at t 0.020.
TEST_F(SimProgram, ScriptRunsThenSavesAndDumps) {
    writeFile(dir_ / "fly.txt", "# a short flight\nkey G\nrun 3 frames\nhud\nhud hud.svg\n");
    const Outcome o = program(run("--script fly.txt --save out.scn --dump out.json --log run.log"));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("(  10,   10) #00FF00 PROBE Probe last key 0x22"), std::string::npos) << o.out;
    EXPECT_NE(readFile(dir_ / "hud.svg").find("PROBE Probe last key 0x22"), std::string::npos);
    // The saved scenario keeps the Top-on-Base attachment from the loaded scenario.
    EXPECT_NE(readFile(dir_ / "out.scn").find("ATTACHED 0:0,Base"), std::string::npos);
    const nlohmann::json dump = nlohmann::json::parse(readFile(dir_ / "out.json"));
    EXPECT_EQ(dump["time"]["frame"], 3);
    EXPECT_NE(readFile(dir_ / "run.log").find("Probe key 0x22 down t 0.020"), std::string::npos);
}

// Every output path, from script commands and from options alike, lies in folders that do not
// exist yet; the run must create them.
TEST_F(SimProgram, FilesGoIntoFoldersMadeForThem) {
    writeFile(dir_ / "fly.txt", "run 1 frames\nhud pics/1/hud.svg\nsave saves/mid.scn\ndump dumps/mid.json\n");
    const Outcome o =
        program(run("--script fly.txt --save end/out.scn --dump end/json/out.json --events ev/run.jsonl"));
    EXPECT_EQ(o.code, 0) << o.err;
    for (const char* file : {"saves/mid.scn", "dumps/mid.json", "end/out.scn", "end/json/out.json", "ev/run.jsonl"})
        EXPECT_TRUE(fs::is_regular_file(dir_ / file)) << file;
    const std::string svg = readFile(dir_ / "pics/1/hud.svg");
    // rfind with position 0 only matches at the start, so this checks that the file begins with
    // "<svg ".
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("PROBE Probe last key"), std::string::npos);
}

// Loading the scenario logs five created vessels and Top's attachment before the script's own key,
// input box, typed text, creation and deletion.
TEST_F(SimProgram, EventLogAndItsTimeline) {
    writeFile(dir_ / "fly.txt", "key I\nrun 1 frames\ntype hello\ncreate Extra SIMPROBE/plate\ndelete Extra\n");
    const Outcome o = program(run("--script fly.txt --events run.jsonl"));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "");  // standard error is no terminal here: no progress line
    std::ifstream in(dir_ / "run.jsonl");
    std::vector<std::string> kinds;
    for (std::string line; std::getline(in, line);) kinds.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"created", "created", "created", "created", "created", "attached", "key",
                                               "input_box", "typed", "created", "deleted"}));

    // The timeline command turns the event log into "mm:ss.cc" lines; the key, the box it opens
    // and the accepted text all fall in the first frame, at 0.02 s.
    const Outcome t = program("timeline run.jsonl");
    EXPECT_EQ(t.code, 0) << t.err;
    EXPECT_NE(t.out.find("00:00.00  Top hangs on Base DOCK\n"), std::string::npos) << t.out;
    EXPECT_NE(t.out.find("00:00.02  key I on Probe\n00:00.02  Probe asks: Probe text\n"
                         "00:00.02  typed \"hello\": accepted\n"),
              std::string::npos)
        << t.out;
    // "-" reads the event log from standard input and must give the same text as reading the file.
    EXPECT_EQ(program("timeline - ", readFile(dir_ / "run.jsonl")).out, t.out);

    writeFile(dir_ / "bad.jsonl", readFile(dir_ / "run.jsonl") + "oops\n");
    const Outcome bad = program("timeline bad.jsonl");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err.rfind("bad.jsonl:12: ", 0), 0u) << bad.err;
}

// Without --log, the log is written as quelt-sim.log in the working directory, here the test
// folder.
TEST_F(SimProgram, LogGoesToTheWorkingDirectoryByDefault) {
    writeFile(dir_ / "fly.txt", "key G\nrun 1 frames\n");
    EXPECT_EQ(program(run("--script fly.txt")).code, 0);
    EXPECT_NE(readFile(dir_ / "quelt-sim.log").find("Probe key 0x22 up t 0.020"), std::string::npos);
}

// Each --plugin gives a file and, after a colon, comma-separated exports; the dump keeps them in
// command-line order, and a file without a colon has no exports.
TEST_F(SimProgram, PluginsStandInBeforeTheScenarioLoads) {
    const Outcome o =
        program(run("--plugin OrbiterSound.dll:GetVesselSoundID3,SoundOption3 "
                    "--plugin D3D9Client.dll --dump out.json"));
    EXPECT_EQ(o.code, 0) << o.err;
    const nlohmann::json plugins = nlohmann::json::parse(readFile(dir_ / "out.json"))["plugins"];
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins[0]["file"], "OrbiterSound.dll");
    EXPECT_EQ(plugins[0]["exports"], (nlohmann::json{"GetVesselSoundID3", "SoundOption3"}));
    EXPECT_EQ(plugins[1]["file"], "D3D9Client.dll");
    EXPECT_TRUE(plugins[1]["exports"].empty());
}

TEST_F(SimProgram, BadScriptLineExitsOneNamingFileAndLine) {
    writeFile(dir_ / "bad.txt", "run 1 frames\nsave early.scn\n\nfocus Quiet\nsave late.scn\n");
    const Outcome o = program(run("--script bad.txt --save end.scn --dump end.json"));
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err.rfind("bad.txt:4: ", 0), 0u) << o.err;
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;  // one line
    EXPECT_TRUE(fs::exists(dir_ / "early.scn"));
    EXPECT_FALSE(fs::exists(dir_ / "late.scn"));
    EXPECT_FALSE(fs::exists(dir_ / "end.scn"));
    EXPECT_FALSE(fs::exists(dir_ / "end.json"));
}

TEST_F(SimProgram, BadScenarioExitsOneNamingFileAndLine) {
    writeFile(dir_ / "bad.scn",
              "BEGIN_SHIPS\nA:SIMPROBE/plate\n  STATUS Orbiting Earth\n  ATTACHED 0:0,Nobody\nEND\nEND_SHIPS\n");
    const Outcome o = program("run bad.scn --root '" + kTestRoot.string() + "'");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err.rfind("bad.scn:4: ", 0), 0u) << o.err;
}

// A scenario or script that is not a regular file is refused, not read forever.
TEST_F(SimProgram, DevicesAreRefusedAsScenarioOrScript) {
    // Platforms without an endless device skip this test instead of passing it vacuously.
    if (!portable::kEndlessDevice) GTEST_SKIP() << "no device that reads forever on this system";
    for (const std::string& arguments :
         {"run /dev/zero --root '" + kTestRoot.string() + "'", run("--script /dev/zero")}) {
        SCOPED_TRACE(arguments);
        const Outcome o = program(arguments);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.err, "/dev/zero:0: not a regular file\n");
    }
}

TEST_F(SimProgram, FlownByHandThroughStandardInput) {
    // "--script -" reads commands from standard input and, unlike a script file, prints the state
    // after each one.
    const Outcome o = program(run("--script -"), "key I\nrun 1 frames\ntype hello\nhud\n");
    EXPECT_EQ(o.code, 0) << o.err;
    // Each command is answered with the state after it and an empty line.
    EXPECT_NE(o.out.find("t 0 s, frame 0, step 0.02 s, warp 1, focus Probe, camera cockpit\n"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("t 0.02 s, frame 1, step 0.02 s, warp 1, focus Probe, camera cockpit\n"
                         "input box \"Probe text\" open\n"
                         "log Probe key 0x17 down t 0.020\n"
                         "log Probe key 0x17 up t 0.020\n\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("log Probe typed hello t 0.020\n\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  (  10,   10) #00FF00 PROBE Probe last key 0x17\n"), std::string::npos) << o.out;

    // A bad line read from standard input is named "stdin" with its line number, and the run exits
    // 1.
    const Outcome bad = program(run("--script -"), "run 1 frames\nwobble\nrun 1 frames\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "stdin:2: unknown command \"wobble\"\n");
}

}  // namespace
