// The carrier's head-up display as the pilot reads it: the key list in its
// rows and colours on normal and wide displays, the lines shown only while
// their key applies, and the highlights of the modes that are on.
#include <string>
#include <vector>

#include "carrier_pilot.h"
#include "hud_lines.h"

namespace {

using carrier::CarrierPilot;

// Colours compared against each line's colour field: the cases below expect kGreen on a plain key
// line and kYellow on the line of a mode that is on, such as a running turn or the lit flood
// light.
constexpr unsigned kGreen = 0x66FF66;
constexpr unsigned kYellow = 0x66FFFF;

using Line = testkit::HudLine;

// Returns the HUD lines the test kit collects from the simulated host, in the order it gives them;
// whole vectors are compared, so that order matters.
std::vector<Line> lines(host::Sim& sim) { return testkit::hudLines(sim); }

TEST_F(CarrierPilot, TheKeyListOnANormalAndAWideDisplay) {
    struct Case {
        int width, height;
        int x;
        std::vector<int> y;  // rows 168 to 264
    };
    // On the normal display each row sits 16 below the last. On the wide one the scale is 1080 /
    // 768 = 1.40625, so row 168 becomes trunc(236.25) = 236 before the shift, and the steps
    // alternate 22 and 23.
    const Case cases[] = {
        // 1024 x 768: scale 0.99999744, each row just under its value.
        {1024, 768, 10, {167, 183, 199, 215, 231, 247, 263}},
        // 1920 x 1080 is wide: x 10 + 10 x 30, rows shifted by trunc(-88 x 1.40625).
        {1920, 1080, 310, {236 - 123, 258 - 123, 281 - 123, 303 - 123, 326 - 123, 348 - 123, 371 - 123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Restarting for each case keeps one case's display size and scenario from carrying into
        // the next.
        restart(CARRIER_ROOT);
        load();
        sim->setHudSize(c.width, c.height);
        const std::vector<Line> want = {
            {c.x, c.y[0], kGreen, "[G] = Deploy ZOR Dock Ring"},
            {c.x, c.y[1], kGreen, "[N] = ZOR Dock Rot.+ On/Off"},
            {c.x, c.y[2], kGreen, "[M] = ZOR Dock Rot.- On/Off"},
            {c.x, c.y[3], kGreen, "[B] = Cargobay Light On/Off"},
            {c.x, c.y[4], kGreen, "[J] = Spawn EVA1 Astronaut"},
            {c.x, c.y[5], kGreen, "[K] = Spawn EVA2 Astronaut"},
            {c.x, c.y[6], kGreen, "[F5] = Show/Hide Attachment Points"},
        };
        // The whole list must match exactly, so a missing, extra or reordered line, or any
        // coordinate one pixel off, fails.
        EXPECT_EQ(lines(*sim), want);
        const auto hud = sim->hud();
        EXPECT_TRUE(hud["default_hud"]);
        EXPECT_FALSE(hud["nav_display"]);
        EXPECT_FALSE(hud["rcs_display"]);
    }
}

// In these cases the G line is gone while the ORN mode is 1 or 3 and reads Stow at 2. The running
// turn's key is yellow, LUM 1 makes B yellow, and pressing J or K removes that astronaut's line.
TEST_F(CarrierPilot, LinesFollowTheRingTheModesAndThePlatforms) {
    struct Case {
        const char* label;
        std::string lines;
        std::vector<int> keys;
        std::vector<std::pair<std::string, unsigned>> want;  // text and colour, top to bottom
    };
    const Case cases[] = {
        {"ring swinging out: no G line, N highlighted",
         "ORN 1 0.5\nIRN 1 0.0\n",
         {},
         {{"[N] = ZOR Dock Rot.+ On/Off", kYellow},
          {"[M] = ZOR Dock Rot.- On/Off", kGreen},
          {"[B] = Cargobay Light On/Off", kGreen},
          {"[J] = Spawn EVA1 Astronaut", kGreen},
          {"[K] = Spawn EVA2 Astronaut", kGreen},
          {"[F5] = Show/Hide Attachment Points", kGreen}}},
        {"ring out, turning back, light on, EVA1 out",
         "ORN 2 1.0\nIRN 2 0.0\nLUM 1\n",
         {OAPI_KEY_J},
         {{"[G] = Stow ZOR Dock Ring", kGreen},
          {"[N] = ZOR Dock Rot.+ On/Off", kGreen},
          {"[M] = ZOR Dock Rot.- On/Off", kYellow},
          {"[B] = Cargobay Light On/Off", kYellow},
          {"[K] = Spawn EVA2 Astronaut", kGreen},
          {"[F5] = Show/Hide Attachment Points", kGreen}}},
        {"ring stowing, both astronauts out",
         "ORN 3 0.5\n",
         {OAPI_KEY_J, OAPI_KEY_K},
         {{"[N] = ZOR Dock Rot.+ On/Off", kGreen},
          {"[M] = ZOR Dock Rot.- On/Off", kGreen},
          {"[B] = Cargobay Light On/Off", kGreen},
          {"[F5] = Show/Hide Attachment Points", kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        restart(CARRIER_ROOT);
        load(c.lines);
        for (int key : c.keys) press(key);
        std::vector<std::pair<std::string, unsigned>> got;
        // Positions are dropped here, so these cases check only which lines show and their
        // colours.
        for (const Line& l : lines(*sim)) got.emplace_back(l.text, l.colour);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(CarrierPilot, NoDisplayInTheExternalView) {
    load();
    sim->setCamera(host::CameraMode::External);
    // With the external camera the host reports no HUD at all, so the HUD dump is null.
    EXPECT_TRUE(sim->hud().is_null());
}

}  // namespace
