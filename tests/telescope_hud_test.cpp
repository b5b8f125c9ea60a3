// The telescope's head-up display as the pilot reads it: every line in its
// place and colour on normal and wide displays, the number fields, the
// lines that depend on the modes and on the arrays' state.
#include <algorithm>
#include <string>

#include "hud_lines.h"
#include "telescope_pilot.h"

namespace {

using pilot::TelescopePilot;

// The two colour values as each HUD line stores them; the tests compare them exactly. kYellow
// marks the typed target name and an active mode line, kGreen the rest.
constexpr unsigned kGreen = 0x66FF66;
constexpr unsigned kYellow = 0x66FFFF;

using Line = testkit::HudLine;

// Each helper calls this again rather than keeping a copy, so every check reads the lines as they
// stand after the keys or typed text before it.
std::vector<Line> lines(host::Sim& sim) { return testkit::hudLines(sim); }

std::vector<std::string> texts(host::Sim& sim) {
    std::vector<std::string> out;
    for (const Line& l : lines(sim)) out.push_back(l.text);
    return out;
}

// Matches a whole line exactly, so shows(sim, "Moon") does not find the padded name field "
// Moon".
bool shows(host::Sim& sim, const std::string& text) {
    const auto all = texts(sim);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Returns the colour of the first line with exactly this text. When none matches, it records a
// non-fatal failure and returns 0, which is neither kGreen nor kYellow, so the caller's colour
// check fails as well.
unsigned colourOf(host::Sim& sim, const std::string& text) {
    for (const Line& l : lines(sim))
        if (l.text == text) return l.colour;
    ADD_FAILURE() << "no line " << text;
    return 0;
}

// The telescope as set up: wings stowed, target "Moon", aperture 20 degrees.
std::vector<Line> DefaultLines(int x, const std::vector<int>& y) {
    // The target name is a second, yellow line on the label's row y[0]. It is padded with 24
    // spaces, the length of "[E] = Enter Target Name:", so it starts where the label ends. The
    // zoom line shows 40.00°, twice the 20 degree aperture. No line sits on rows y[10] and y[11]
    // with the wings stowed, and the order must match hudLines exactly.
    return {
        {x, y[0], kGreen, "[E] = Enter Target Name:"},    {x, y[0], kYellow, "                        Moon"},
        {x, y[1], kGreen, "[V] = GoTo Target On/Off"},    {x, y[2], kGreen, "[G]/[Shift+G] = +/-Zoom FOV 40.00°"},
        {x, y[3], kGreen, "[NumPad5] = KillRot On/Off"},  {x, y[4], kGreen, "[B] = GoTo RA Dec On/Off"},
        {x, y[5], kGreen, "[Shift+B] = Enter Target RA"}, {x, y[6], kGreen, "[Ctrl+B] = Enter Target Dec"},
        {x, y[7], kGreen, "Target RA :  00h 00m 00s"},    {x, y[8], kGreen, "Target Dec: +00° 00' 00''"},
        {x, y[9], kGreen, "F5 = Deploy Array Arms"},      {x, y[12], kGreen, "K = Deploy/Stow HGA+Sunshield"},
    };
}

TEST_F(TelescopePilot, HudLayoutOnNormalAndWideDisplays) {
    struct Case {
        int width, height;
        int x;
        std::vector<int> rows;  // k = 152, 168, 200, ..., 360, 376, 392, 408
    };
    const Case cases[] = {
        // Each row one pixel above its k: the scale is a little below 1.
        {1024, 768, 10, {151, 167, 199, 231, 263, 279, 295, 311, 327, 359, 375, 391, 407}},
        // Wide: 16 * 1920 / 1024 = 30 steps of 10 to the right, 88 rows up.
        {1920, 1080, 310, {90, 113, 158, 203, 248, 270, 293, 315, 338, 383, 405, 428, 450}},
    };
    // Each display size gets a fresh load. The size is set before the frame runs, so that frame
    // lays the HUD out at it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        restart();
        load();
        sim->setHudSize(c.width, c.height);
        sim->runFrames(1);
        const auto hud = sim->hud();
        EXPECT_TRUE(hud["default_hud"]);
        EXPECT_FALSE(hud["nav_display"]);
        EXPECT_FALSE(hud["rcs_display"]);
        EXPECT_EQ(lines(*sim), DefaultLines(c.x, c.rows));
    }
}

TEST_F(TelescopePilot, HudIsOffOutsideTheCockpit) {
    load();
    // Outside the cockpit view, the HUD entry is null rather than an empty list.
    sim->setCamera(host::CameraMode::External);
    EXPECT_TRUE(sim->hud().is_null());
}

TEST_F(TelescopePilot, HudTargetFieldsHaveTwoDigitsAndTheDeclinationItsSign) {
    struct Case {
        const char* radc;
        const char* ra_line;
        const char* dec_line;
    };
    // RADC gives RA and Dec in radians, then h m s and d m s. The last case has both radian fields
    // at 0 yet shows -90°, so the HUD prints the stored components by magnitude with two digits.
    // The sign comes from those components too: -30 minutes alone gives "-00° 30' 00''".
    const Case cases[] = {
        {"RADC 3.3 -0.2 12 34 56 -12 -34 -56", "Target RA :  12h 34m 56s", "Target Dec: -12° 34' 56''"},
        {"RADC 1.8 0.2 7 5 0 1 2 3", "Target RA :  07h 05m 00s", "Target Dec: +01° 02' 03''"},
        {"RADC 0 -0.008 0 0 0 0 -30 0", "Target RA :  00h 00m 00s", "Target Dec: -00° 30' 00''"},
        {"RADC 0 0 0 0 0 0 0 0", "Target RA :  00h 00m 00s", "Target Dec: +00° 00' 00''"},
        {"RADC 0 0 0 0 0 -90 0 -10", "Target RA :  00h 00m 00s", "Target Dec: -90° 00' 10''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radc);
        restart();
        load(std::string(c.radc) + "\n");
        EXPECT_TRUE(shows(*sim, c.ra_line));
        EXPECT_TRUE(shows(*sim, c.dec_line));
    }
}

TEST_F(TelescopePilot, HudShowsTypedTargets) {
    load();
    // Shift+B opens the RA box and Ctrl+B the declination box. The two entries give 07h 05m 09s
    // and -12° 34' 56''.
    press(OAPI_KEY_B, {OAPI_KEY_LSHIFT});
    sim->type("070509");
    press(OAPI_KEY_B, {OAPI_KEY_LCONTROL});
    sim->type("-123456");
    EXPECT_TRUE(shows(*sim, "Target RA :  07h 05m 09s"));
    EXPECT_TRUE(shows(*sim, "Target Dec: -12° 34' 56''"));
}

TEST_F(TelescopePilot, HudZoomLineShowsTheFullFieldOfView) {
    load();
    // 0.25 radian is 14.3239 degrees of aperture, and the line shows twice that, 28.65°, just as
    // the default 20 degrees shows 40.00°.
    sim->setApertureDeg(0.25 * DEG);
    EXPECT_TRUE(shows(*sim, "[G]/[Shift+G] = +/-Zoom FOV 28.65°"));
}

TEST_F(TelescopePilot, HudActiveModeLineTurnsYellow) {
    struct Case {
        const char* autp;
        const char* yellow;  // the one mode line in yellow, "" for none
    };
    // By which line turns yellow, the first AUTP value picks the attitude mode: 1 KillRot, 2 GoTo
    // Target, 3 GoTo RA Dec, 0 none.
    const char* kModeLines[] = {"[V] = GoTo Target On/Off", "[NumPad5] = KillRot On/Off", "[B] = GoTo RA Dec On/Off"};
    const Case cases[] = {
        {"AUTP 0 0", ""},
        {"AUTP 1 0", "[NumPad5] = KillRot On/Off"},
        {"AUTP 2 0", "[V] = GoTo Target On/Off"},
        {"AUTP 3 0", "[B] = GoTo RA Dec On/Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autp);
        restart();
        load(std::string(c.autp) + "\n");
        for (const char* mode_line : kModeLines)
            EXPECT_EQ(colourOf(*sim, mode_line), std::string(mode_line) == c.yellow ? kYellow : kGreen) << mode_line;
    }
}

TEST_F(TelescopePilot, HudArrayKeysFollowTheArraysState) {
    const std::string F5 = "F5 = Deploy Array Arms", F6 = "F6 = Open Stbd Array", F7 = "F7 = Open Port Array",
                      N = "N = Arrays Sun Tracking On/Off", M = "M = Stow Arrays";
    struct Case {
        const char* name;
        std::string lines;
        std::vector<std::string> shown;
    };
    // SP1P and SP1S are the port and starboard wings; a first value of 2 means the wing is taken
    // off. An SAC line with an SA2 wing fitted hides even F5.
    const Case cases[] = {
        {"stowed", "", {F5}},
        {"stowed, an SA2 wing fitted", "SAC 1 1 0\n", {}},
        {"masts out, rolled up", "SP1P 0 0 2 0 0 1\nSP1S 0 0 2 0 0 1\n", {F6, F7}},
        {"masts out, starboard taken off", "SP1P 0 0 2 0 0 1\nSP1S 2 0 2 0 0 1\n", {F7}},
        {"all out", "SP1P 0 0 0 0 0 0\nSP1S 0 0 0 0 0 0\n", {N, M}},
        {"port spread, starboard rolled", "SP1P 0 0 0 0 0 0\nSP1S 0 0 2 0 0 1\n", {F6, M}},
        // F5 and N share a row and can both be drawn there.
        {"starboard mast stowed, both spread", "SP1P 0 0 0 0 0 0\nSP1S 0 2 0 1 0 0\n", {F5, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        load(c.lines);
        std::vector<std::string> shown;
        // Collected in the fixed order F5, F6, F7, N, M, which each expected list follows.
        for (const std::string& t : {F5, F6, F7, N, M})
            if (shows(*sim, t)) shown.push_back(t);
        EXPECT_EQ(shown, c.shown);
    }

    restart();
    // With both arrays out, a second AUTP value of 1 turns sun tracking on, and only its N line
    // turns yellow.
    load("SP1P 0 0 0 0 0 0\nSP1S 0 0 0 0 0 0\nAUTP 0 1\n");
    EXPECT_EQ(colourOf(*sim, N), kYellow);
    EXPECT_EQ(colourOf(*sim, M), kGreen);
}

TEST_F(TelescopePilot, HudTargetNameLineIsCutToItsBuffer) {
    const std::string longest(255, 'R');
    load("", longest + ":Relay\n  STATUS Orbiting Earth\n  RPOS 6778000 0 100\n  RVEL 0 0 7668\nEND\n");
    press(OAPI_KEY_E);
    sim->type(longest);
    const auto all = lines(*sim);
    ASSERT_GE(all.size(), 2u);
    // 24 spaces of padding plus 231 letters make 255 characters, so the name line is cut at 255 in
    // all, not at the name's own length.
    EXPECT_EQ(all[1].text, std::string(24, ' ') + std::string(231, 'R'));
    EXPECT_EQ(all[1].colour, kYellow);
}

}  // namespace
