// The script line parser of quelt-sim: every command's syntax, and the
// messages of bad lines.
#include <gtest/gtest.h>

#include "key_names.h"
#include "keys.h"
#include "script.h"

namespace host {
namespace {

Command parsed(const std::string& line) {
    std::optional<Command> c = parseScriptLine(line);
    EXPECT_TRUE(c.has_value()) << line;
    return c ? *c : Command{cmd::Cancel{}};
}

// Blank, whitespace-only and comment lines, indented ones included, give an empty optional and do
// not throw. A lone "\r" counts as whitespace, so a line end from a CRLF file holds no command.
TEST(SimScriptParse, BlankAndCommentLinesHoldNoCommand) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseScriptLine(line).has_value());
    }
}

// "run N frames" also takes the singular "frame" and a count of zero. "run Ns" with the s written
// against the number is read as seconds instead. A trailing # comment is dropped, and the spaces
// around the words are ignored.
TEST(SimScriptParse, TimeCommands) {
    EXPECT_DOUBLE_EQ(std::get<cmd::Dt>(parsed("dt 0.05")).seconds, 0.05);
    EXPECT_DOUBLE_EQ(std::get<cmd::Warp>(parsed("warp 10  # faster")).factor, 10);
    EXPECT_EQ(std::get<cmd::RunFrames>(parsed("run 25 frames")).frames, 25);
    EXPECT_EQ(std::get<cmd::RunFrames>(parsed("run 1 frame")).frames, 1);
    EXPECT_EQ(std::get<cmd::RunFrames>(parsed("run 0 frames")).frames, 0);
    EXPECT_DOUBLE_EQ(std::get<cmd::RunSeconds>(parsed("run 2.5s")).seconds, 2.5);
    EXPECT_DOUBLE_EQ(std::get<cmd::RunSeconds>(parsed("  run   0s  ")).seconds, 0);
}

// The last '+'-joined name is the key and the names before it are modifiers, kept in the order
// written. A bare Shift, Ctrl or Alt gives the left-hand code, and letters are read without regard
// to case. A modifier named alone is itself the key, so "key LShift" has no modifiers.
TEST(SimScriptParse, KeysWithModifiers) {
    struct Case {
        const char* line;
        int code;
        std::vector<int> modifiers;
    };
    const Case cases[] = {
        {"key G", OAPI_KEY_G, {}},
        {"key g", OAPI_KEY_G, {}},
        {"key Shift+G", OAPI_KEY_G, {OAPI_KEY_LSHIFT}},
        {"key Ctrl+Alt+K", OAPI_KEY_K, {OAPI_KEY_LCONTROL, OAPI_KEY_LALT}},
        {"key Shift+Ctrl+Alt+NumPad5", OAPI_KEY_NUMPAD5, {OAPI_KEY_LSHIFT, OAPI_KEY_LCONTROL, OAPI_KEY_LALT}},
        {"key RShift+RCtrl+RAlt+Up", OAPI_KEY_UP, {OAPI_KEY_RSHIFT, OAPI_KEY_RCONTROL, OAPI_KEY_RALT}},
        {"key NumPadDivide", OAPI_KEY_DIVIDE, {}},
        {"key Enter", OAPI_KEY_RETURN, {}},
        {"key F5", OAPI_KEY_F5, {}},
        {"key 0", OAPI_KEY_0, {}},
        {"key LShift", OAPI_KEY_LSHIFT, {}},
    };
    // Each case checks the key code and the whole modifier vector, order included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const cmd::Key key = std::get<cmd::Key>(parsed(c.line));
        EXPECT_EQ(key.code, c.code);
        EXPECT_EQ(key.modifiers, c.modifiers);
    }
}

// keyCode and keyName run both ways over these names. keyName therefore gives back exactly the
// spelling listed here, such as "LCtrl".
TEST(SimScriptParse, KeyCodesOfTheTable) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"E", 0x12},      {"G", 0x22},      {"J", 0x24},      {"K", 0x25},     {"V", 0x2F},
                          {"B", 0x30},      {"N", 0x31},      {"M", 0x32},      {"F5", 0x3F},    {"NumPad5", 0x4C},
                          {"Up", 0xC8},     {"Down", 0xD0},   {"Left", 0xCB},   {"Right", 0xCD}, {"NumPadDivide", 0xB5},
                          {"LShift", 0x2A}, {"RShift", 0x36}, {"LCtrl", 0x1D},  {"RCtrl", 0x9D}, {"LAlt", 0x38},
                          {"RAlt", 0xB8},   {"Space", 0x39},  {"Escape", 0x01}, {"F12", 0x58},   {"NumPad0", 0x52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyCode(c.name), c.code);
        EXPECT_EQ(keyName(c.code), c.name);
    }
}

// Unlike key, hold treats every '+'-joined name as a held code with no modifier split. The
// duration needs its s suffix.
TEST(SimScriptParse, HeldKeys) {
    const cmd::Hold hold = std::get<cmd::Hold>(parsed("hold LShift+Up+NumPad8 1.5s"));
    EXPECT_EQ(hold.codes, (std::vector<int>{OAPI_KEY_LSHIFT, OAPI_KEY_UP, OAPI_KEY_NUMPAD8}));
    EXPECT_DOUBLE_EQ(hold.seconds, 1.5);
}

// type takes the rest of the line with its inner spaces kept and its outer spaces trimmed. A #
// still starts a comment here, and a bare "type" gives empty text. cancel takes no words.
TEST(SimScriptParse, InputBoxTakesTheRestOfTheLine) {
    EXPECT_EQ(std::get<cmd::Type>(parsed("type  12 30 45.5  ")).text, "12 30 45.5");
    EXPECT_EQ(std::get<cmd::Type>(parsed("type TDRS-E # the relay")).text, "TDRS-E");
    EXPECT_EQ(std::get<cmd::Type>(parsed("type")).text, "");
    EXPECT_TRUE(std::holds_alternative<cmd::Cancel>(parsed("cancel")));
}

// Each switch word maps to a bool: on and external give true, off and cockpit give false. hudsize
// takes a width and then a height.
TEST(SimScriptParse, DisplayCommands) {
    EXPECT_TRUE(std::get<cmd::GrapplePoints>(parsed("grapple-points on")).show);
    EXPECT_FALSE(std::get<cmd::GrapplePoints>(parsed("grapple-points off")).show);
    EXPECT_TRUE(std::get<cmd::Camera>(parsed("camera external")).external);
    EXPECT_FALSE(std::get<cmd::Camera>(parsed("camera cockpit")).external);
    EXPECT_DOUBLE_EQ(std::get<cmd::Aperture>(parsed("aperture 10")).degrees, 10);
    const cmd::HudSize size = std::get<cmd::HudSize>(parsed("hudsize 1920 1080"));
    EXPECT_EQ(size.width, 1920);
    EXPECT_EQ(size.height, 1080);
}

// Numbers are read in exponent form (3e3 gives 3000) and with a leading '+'. place leaves frame
// empty without an "in" clause. In align, "parent" sets child_side false and "child" sets it true.
TEST(SimScriptParse, VesselCommands) {
    const cmd::Create create = std::get<cmd::Create>(parsed("create EVA1 QUELT/ev1"));
    EXPECT_EQ(create.vessel, "EVA1");
    EXPECT_EQ(create.vessel_class, "QUELT/ev1");
    EXPECT_EQ(std::get<cmd::Delete>(parsed("delete EVA1")).vessel, "EVA1");
    EXPECT_EQ(std::get<cmd::Focus>(parsed("focus HST")).vessel, "HST");

    // Without an "in VESSEL" clause the position is global, shown by the empty frame.
    const cmd::Place global = std::get<cmd::Place>(parsed("place P 1 -2 3e3"));
    EXPECT_EQ(global.vessel, "P");
    EXPECT_EQ(global.pos.z, 3000);
    EXPECT_EQ(global.frame, "");
    EXPECT_EQ(std::get<cmd::Place>(parsed("place P 0 0 1 in Q")).frame, "Q");

    const cmd::Align align = std::get<cmd::Align>(parsed("align P parent 1 at Q 0.5 0 -1"));
    EXPECT_EQ(align.vessel, "P");
    EXPECT_FALSE(align.child_side);
    EXPECT_EQ(align.point, 1);
    EXPECT_EQ(align.other, "Q");
    EXPECT_EQ(align.pos.x, 0.5);
    EXPECT_TRUE(std::get<cmd::Align>(parsed("align P child 0 at Q 0 0 0")).child_side);

    EXPECT_EQ(std::get<cmd::Orient>(parsed("orient P 90 0 -45")).degrees.z, -45);
    EXPECT_EQ(std::get<cmd::Velocity>(parsed("velocity P 0 0 +7.5")).vel.z, 7.5);
    EXPECT_EQ(std::get<cmd::Spin>(parsed("spin P 0 10 0")).degrees_per_s.y, 10);

    const cmd::Attach attach = std::get<cmd::Attach>(parsed("attach HST 8 SM1 1"));
    EXPECT_EQ(attach.parent, "HST");
    EXPECT_EQ(attach.parent_point, 8);
    EXPECT_EQ(attach.child, "SM1");
    EXPECT_EQ(attach.child_point, 1);
    EXPECT_EQ(std::get<cmd::Detach>(parsed("detach SM1")).child, "SM1");
}

// plugin takes a module file followed by zero or more export names. hud takes an optional file,
// empty when none is given, while save and dump each need one.
TEST(SimScriptParse, FilesAndPlugins) {
    const cmd::Plugin plugin = std::get<cmd::Plugin>(parsed("plugin OrbiterSound.dll SoundOption3 GetVesselSoundID3"));
    EXPECT_EQ(plugin.file, "OrbiterSound.dll");
    EXPECT_EQ(plugin.exports, (std::vector<std::string>{"SoundOption3", "GetVesselSoundID3"}));
    EXPECT_TRUE(std::get<cmd::Plugin>(parsed("plugin D3D9Client.dll")).exports.empty());
    EXPECT_EQ(std::get<cmd::Save>(parsed("save out.scn")).file, "out.scn");
    EXPECT_EQ(std::get<cmd::Dump>(parsed("dump out.json")).file, "out.json");
    EXPECT_EQ(std::get<cmd::Hud>(parsed("hud hud.svg")).file, "hud.svg");
    EXPECT_EQ(std::get<cmd::Hud>(parsed("hud")).file, "");
}

// Every message starts with the command word. Command names are case-sensitive, as "Run" shows.
// "run -3 frames" is refused as a count, while "run -1s" is read as seconds and then refused for
// its sign. The time has an upper bound of 1e9 s. "nan" without an s matches neither form. A
// repeated modifier is named by its left-hand spelling, "LShift". Whole numbers are required where
// the field is a count, a size or a point index.
TEST(SimScriptParse, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"fly HST", "unknown command \"fly\""},
        {"Run 2s", "unknown command \"Run\""},
        {"dt", "dt: missing seconds"},
        {"dt 0", "dt: the frame length must be greater than zero"},
        {"dt -1", "dt: the frame length must be greater than zero"},
        {"dt fast", "dt: seconds is not a number: \"fast\""},
        {"warp 0", "warp: the warp must be greater than zero"},
        {"warp 1 2", "warp: unexpected \"2\""},
        {"run", "run: missing N frames or Ns"},
        {"run 2", "run: missing \"frames\""},
        {"run 2 seconds", "run: expected \"frames\", not \"seconds\""},
        {"run -3 frames", "run: expected N frames or Ns, not \"-3\""},
        {"run -1s", "run: the time must not be negative"},
        {"run xs", "run: the time is not a number: \"x\""},
        {"run 1e300s", "run: the time must not be more than 1e9 s"},
        {"run nan", "run: expected N frames or Ns, not \"nan\""},
        {"key", "key: missing key"},
        {"key Foo", "key: unknown key \"Foo\""},
        {"key G+Shift", "key: \"G\" is not Shift, Ctrl or Alt"},
        {"key Shift+Shift+G", "key: \"LShift\" given twice"},
        {"key Shift+", "key: unknown key \"\""},
        {"key G H", "key: unexpected \"H\""},
        {"hold Up", "hold: missing the time"},
        {"hold Up 2", "hold: the time must be written Ns, as in 2s"},
        {"hold Up+Bogus 2s", "hold: unknown key \"Bogus\""},
        {"cancel now", "cancel: unexpected \"now\""},
        {"grapple-points yes", "grapple-points: expected off or on, not \"yes\""},
        {"camera inside", "camera: expected cockpit or external, not \"inside\""},
        {"aperture", "aperture: missing degrees"},
        {"hudsize 1024", "hudsize: missing height"},
        {"hudsize 0 768", "hudsize: the HUD size must be whole pixels, 1 to 65536"},
        {"hudsize 10.5 768", "hudsize: the HUD size must be whole pixels, 1 to 65536"},
        {"create EVA1", "create: missing class"},
        {"delete", "delete: missing vessel"},
        {"place P 1 2", "place: missing position"},
        {"place P 1 2 3 on Q", "place: expected \"in\", not \"on\""},
        {"place P 1 2 3 in", "place: missing vessel"},
        {"align P side 0 at Q 0 0 0", "align: expected parent or child, not \"side\""},
        {"align P parent -1 at Q 0 0 0", "align: the point is not a point index: \"-1\""},
        {"align P parent 0 to Q 0 0 0", "align: expected \"at\", not \"to\""},
        {"orient P 1 2 inf", "orient: angle is not a number: \"inf\""},
        {"velocity P", "velocity: missing velocity"},
        {"spin P 1 2 3 4", "spin: unexpected \"4\""},
        {"attach HST 8 SM1", "attach: missing the child's point"},
        {"attach HST x SM1 1", "attach: the parent's point is not a point index: \"x\""},
        {"detach", "detach: missing vessel"},
        {"plugin", "plugin: missing module file"},
        {"save", "save: missing file"},
        {"dump a b", "dump: unexpected \"b\""},
        {"hud a.svg b", "hud: unexpected \"b\""},
    };
    // The loop checks that each bad line throws and that the exception carries the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parseScriptLine(c.line);
            // Reached only when the line was accepted instead of refused.
            ADD_FAILURE() << "taken";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message);
            // The parser sets no file name on its errors, so the file part stays empty.
            EXPECT_EQ(e.file(), "");
        }
    }
}

}  // namespace
}  // namespace host
