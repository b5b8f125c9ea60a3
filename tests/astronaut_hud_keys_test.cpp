// The astronaut's head-up display and keys: rows, colours and the wide
// layout of both astronauts, the toggles, the modifier rules of the
// buffered and held keys.
#include <cmath>

#include "astronaut_pilot.h"

namespace {

using astro::AstronautPilot;
using nlohmann::json;

// Helpers for this test set. tch() returns EVA1's TCH line from a fresh save, or an empty string
// when the line is absent, so a missing line fails the comparisons below instead of throwing.
// anm() returns the ANM values.
class HudKeys : public AstronautPilot {
protected:
    std::string tch() { return testkit::savedLine(sim->saveText(), "EVA1", "TCH").value_or(""); }
    std::vector<double> anm(const std::string& name = "EVA1") { return values(name, "ANM"); }
};

struct Row {
    int k;
    const char* text;
};

// Derives every row's expected position from the screen size. scale is height × 0.00130208, and
// the cast truncates. At 1024×768 the scale is 0.99999744, so row 168 lands at y = 167, not 168.
void expectRows(const json& hud, int width, int height, const std::vector<Row>& rows) {
    const double scale = height * 0.00130208;
    int x = 10, shift = 0;
    // Screens flatter than this ratio move the rows. At 1920×1080 (ratio 0.5625), x = 10 +
    // (1920·16/1024)·10 = 310, scale = 1.4062464 and shift = int(−123.75) = −123. 1024×768 (ratio
    // 0.75) and 800×800 keep x = 10 and no shift.
    if (static_cast<double>(height) / width < 0.7284) {
        x = 10 + (width * 16 / 1024) * 10;
        shift = static_cast<int>(-88 * scale);
    }
    ASSERT_EQ(hud["lines"].size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].text);
        const json line = hud["lines"][i];
        EXPECT_EQ(line["text"], rows[i].text);
        EXPECT_EQ(line["x"], x);
        EXPECT_EQ(line["y"], shift + static_cast<int>(rows[i].k * scale));
        // Row 280 is the life-support row, whose colour depends on the time left;
        // LifeSupportColours checks it.
        if (rows[i].k != 280) {
            EXPECT_EQ(line["colour"], 0x66FF66);
        }
    }
    EXPECT_EQ(hud["nav_display"], false);
    EXPECT_EQ(hud["rcs_display"], false);
    EXPECT_EQ(hud["default_hud"], true);
}

TEST_F(HudKeys, RowsOfBothAstronautsAtNormalAndWideSizes) {
    const std::vector<Row> ev1 = {{168, "[B] = Spotlight On/Off"},
                                  {184, "[G] = Grapple"},
                                  {200, "Rot/Lin Mode = Rotation"},
                                  {216, "[N] = Release Holder"},
                                  {232, "[F5] = Show/Hide Attachment Points"},
                                  {248, "[V] = End EVA(at Airlock)"},
                                  {264, "[M] = Sound On/Off"},
                                  {280, "Life Support: 2hrs 1min 5sec"}};
    // EV2 has no mode row, so its later rows move up one slot. Its sound row still sits at 264,
    // which leaves 248 empty.
    const std::vector<Row> ev2 = {{168, "[B] = Spotlight On/Off"},      {184, "[G] = Grapple"},
                                  {200, "[N] = Release Holder"},        {216, "[F5] = Show/Hide Attachment Points"},
                                  {232, "[V] = End EVA(at Airlock)"},   {264, "[M] = Sound On/Off"},
                                  {280, "Life Support: 2hrs 1min 5sec"}};
    const int sizes[][2] = {{1024, 768}, {1920, 1080}, {800, 800}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        restart();
        // The last TCH field is the time left in seconds. 7265.5 s = 7200 + 60 + 5.5, which shows
        // as 2hrs 1min 5sec because the seconds are truncated. EV1's line has five fields and
        // EV2's has four.
        load(testkit::orbitScenario("EVA1", testkit::orbitShip("EVA1", "QUELT/ev1", "TCH 0 1 1 0 7265.5\n") +
                                                testkit::orbitShip("EVA2", "QUELT/ev2", "TCH 0 1 0 7265.5\n", 5)));
        sim->setHudSize(size[0], size[1]);
        expectRows(sim->hud(), size[0], size[1], ev1);
        sim->focus("EVA2");
        expectRows(sim->hud(), size[0], size[1], ev2);
    }
}

// Expected colours by threshold: under 300 s one colour, from 300 s up to just under 600 s
// another, and from 600 s on green. 1e300 drives every field of the text to 2147483647.
TEST_F(HudKeys, LifeSupportColours) {
    const struct {
        const char* left;
        int colour;
        const char* text;
    } cases[] = {
        {"299.99", 0x6666FF, "Life Support: 0hrs 4min 59sec"},
        {"300", 0x66FFFF, "Life Support: 0hrs 5min 0sec"},
        {"599.99", 0x66FFFF, "Life Support: 0hrs 9min 59sec"},
        {"600", 0x66FF66, "Life Support: 0hrs 10min 0sec"},
        {"1e300", 0x66FF66, "Life Support: 2147483647hrs 2147483647min 2147483647sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        restart();
        loadWith(std::string("TCH 0 0 0 0 ") + c.left + "\n");
        const json last = sim->hud()["lines"].back();
        EXPECT_EQ(last["colour"], c.colour);
        EXPECT_EQ(last["text"], c.text);
    }
}

TEST_F(HudKeys, BufferedKeysToggleLampSoundModeAndAttachmentPoints) {
    loadWith("");
    press(OAPI_KEY_B);
    EXPECT_EQ(dumped("EVA1")["lights"][0]["active"], true);
    EXPECT_EQ(dumped("EVA1")["beacons"][0]["active"], true);
    press(OAPI_KEY_M);
    press(OAPI_KEY_DIVIDE);
    // From the default 0 0 0 0, the three keys flip fields 0, 1 and 3, while field 2 stays 0.
    // substr(8) skips the four one-character fields and their spaces, so the time left is compared
    // with itself.
    EXPECT_EQ(tch(), "1 1 0 1 " + tch().substr(8));
    press(OAPI_KEY_F5);
    EXPECT_EQ(sim->dump()["grapple_points"], true);
    press(OAPI_KEY_F5);
    EXPECT_EQ(sim->dump()["grapple_points"], false);
    press(OAPI_KEY_B);
    press(OAPI_KEY_M);
    press(OAPI_KEY_DIVIDE);
    EXPECT_EQ(tch().substr(0, 8), "0 0 0 0 ");
    EXPECT_EQ(dumped("EVA1")["lights"][0]["active"], false);

    // Values other than 0 and 1 are left alone.
    restart();
    // Toggles flip only 0 and 1, so 2, 5 and 7 survive the three presses, and the lamp stays off.
    loadWith("TCH 2 5 0 7 100\n");
    press(OAPI_KEY_B);
    press(OAPI_KEY_M);
    press(OAPI_KEY_DIVIDE);
    EXPECT_EQ(tch(), "2 5 0 7 " + tch().substr(8));
    EXPECT_EQ(dumped("EVA1")["lights"][0]["active"], false);
}

// Any one Alt, Ctrl or Shift key held with B or F5 swallows the press, so the lamp field stays 0
// and no attachment points show.
TEST_F(HudKeys, ModifiersBlockBufferedKeys) {
    for (int modifier : {OAPI_KEY_LALT, OAPI_KEY_RCONTROL, OAPI_KEY_LSHIFT}) {
        SCOPED_TRACE(modifier);
        restart();
        loadWith("");
        press(OAPI_KEY_B, {modifier});
        press(OAPI_KEY_F5, {modifier});
        EXPECT_EQ(tch().substr(0, 2), "0 ");
        EXPECT_EQ(sim->dump()["grapple_points"], false);
    }
}

// Loaded without TCH, no holder is carried. EV2's seven rows lose the holder row, and the divide
// key adds no mode row, which leaves six.
TEST_F(HudKeys, TheSecondAstronautHasNoModeKey) {
    load(testkit::orbitScenario("EVA2", testkit::orbitShip("EVA2", "QUELT/ev2")));
    press(OAPI_KEY_DIVIDE);
    const auto texts = hudTexts();
    EXPECT_EQ(texts.size(), 6u);  // no mode line and no holder line
}

// A held key moves its ANM field at 0.15 per second, so 1 s takes 0.5 to 0.65 and 0 to 0.15. Shift
// routes Down and Right to fields 2 and 3, and without Shift the same keys act on fields 0 and 1.
TEST_F(HudKeys, ShiftSelectsTheUpperBodyAndAltOrCtrlBlocksEveryHeldKey) {
    loadWith("");
    sim->hold({OAPI_KEY_LSHIFT, OAPI_KEY_DOWN}, 1.0);
    EXPECT_EQ(anm(), (std::vector<double>{0.5, 0, 0.15, 0.5}));
    sim->hold({OAPI_KEY_RSHIFT, OAPI_KEY_RIGHT, OAPI_KEY_LEFT}, 1.0);  // Right wins
    EXPECT_EQ(anm(), (std::vector<double>{0.5, 0, 0.15, 0.65}));
    sim->hold({OAPI_KEY_UP, OAPI_KEY_DOWN, OAPI_KEY_LEFT}, 1.0);  // arm up, forearm up
    EXPECT_EQ(anm(), (std::vector<double>{0.65, 0.15, 0.15, 0.65}));

    for (int modifier : {OAPI_KEY_LALT, OAPI_KEY_RALT, OAPI_KEY_LCONTROL, OAPI_KEY_RCONTROL}) {
        SCOPED_TRACE(modifier);
        // The stand point is captured so the check can show that Alt or Ctrl also stops the
        // NUMPAD6 walk, not only the joint keys.
        const VECTOR3 before = astro::standPoint(*sim).pos;
        sim->hold({modifier, OAPI_KEY_UP, OAPI_KEY_NUMPAD6}, 0.5);
        sim->hold({modifier, OAPI_KEY_LSHIFT, OAPI_KEY_DOWN}, 0.5);
        EXPECT_EQ(anm(), (std::vector<double>{0.65, 0.15, 0.15, 0.65}));
        astro::expectNear(astro::standPoint(*sim).pos, before, 0);
    }
}

}  // namespace
