// The HUD as quelt-sim shows it to a person: text lines and SVG picture made
// from the dump's "hud" object.
#include <gtest/gtest.h>

#include "hud_view.h"

namespace host {
namespace {

const nlohmann::json kHud = {
    {"width", 1024},
    {"height", 768},
    {"default_hud", true},
    {"nav_display", false},
    {"rcs_display", true},
    {"lines",
     {{{"x", 10}, {"y", 20}, {"colour", 0x00FF00}, {"text", "SUNSHIELD OPEN"}},
      {{"x", 500}, {"y", 300}, {"colour", 0x0000FF}, {"text", "RA 12° <&> \"x\""}}}},
};

// Colour integers hold blue in the high byte and red in the low byte, and htmlColour reverses the
// byte order: 0x123456 is blue 12, green 34, red 56, so it prints as #563412.
TEST(SimHudView, ColoursAreBlueGreenRedIntegers) {
    EXPECT_EQ(htmlColour(0x0000FF), "#FF0000");
    EXPECT_EQ(htmlColour(0x00FF00), "#00FF00");
    EXPECT_EQ(htmlColour(0xFF0000), "#0000FF");
    EXPECT_EQ(htmlColour(0x123456), "#563412");
}

// Each line is written as its x and y right-aligned in four-character fields, its colour as HTML,
// then its text unescaped; a null HUD is the single line "HUD off".
TEST(SimHudView, TextListsEveryLineAtItsPosition) {
    EXPECT_EQ(hudText(kHud),
              "HUD 1024 x 768, default HUD drawn, nav display off, RCS display on\n"
              "  (  10,   20) #00FF00 SUNSHIELD OPEN\n"
              "  ( 500,  300) #FF0000 RA 12° <&> \"x\"\n");
    EXPECT_EQ(hudText(nullptr), "HUD off\n");
}

TEST(SimHudView, PictureHasEveryTextAtItsPositionInItsColour) {
    // Width and height come from the HUD object here; the two numbers passed only set the size
    // when the HUD is null, as the 800 by 600 test below shows.
    const std::string svg = hudSvg(kHud, 1, 1);
    EXPECT_NE(svg.find("width=\"1024\" height=\"768\""), std::string::npos);
    // The picture does not use the HUD's y as given: the line at y 20 is drawn at 31.2, which is
    // 11.2 lower.
    EXPECT_NE(svg.find("<text x=\"10\" y=\"31.2\" fill=\"#00FF00\">SUNSHIELD OPEN</text>"), std::string::npos);
    // In the picture, the text's <, &, > and double quotes become entities, while the degree sign
    // is kept as it is.
    EXPECT_NE(svg.find("fill=\"#FF0000\">RA 12° &lt;&amp;&gt; &quot;x&quot;</text>"), std::string::npos);
    EXPECT_NE(svg.find(">default HUD</text>"), std::string::npos);
    // rcs_display true adds an "[RCS mode]" label, and nav_display false leaves out "[NAV modes]".
    EXPECT_NE(svg.find(">[RCS mode]</text>"), std::string::npos);
    EXPECT_EQ(svg.find("[NAV modes]"), std::string::npos);
}

TEST(SimHudView, PictureWithoutDefaultHudHasNoMark) {
    nlohmann::json hud = kHud;
    hud["default_hud"] = false;
    EXPECT_EQ(hudSvg(hud, 1, 1).find("default HUD"), std::string::npos);
}

TEST(SimHudView, NullHudIsAnEmptyPictureOfTheGivenSize) {
    const std::string svg = hudSvg(nullptr, 800, 600);
    EXPECT_NE(svg.find("width=\"800\" height=\"600\""), std::string::npos);
    EXPECT_NE(svg.find(">HUD off</text>"), std::string::npos);
}

// Control bytes below space become '?' each; the literal is split after \x1f because a hex escape
// would otherwise take the b into the same byte.
TEST(SimHudView, ControlBytesCannotBreakThePicture) {
    nlohmann::json hud = kHud;
    hud["lines"] = {{{"x", 0},
                     {"y", 0},
                     {"colour", 0},
                     {"text", std::string("a\x01\x1f"
                                          "b")}}};
    EXPECT_NE(hudSvg(hud, 1, 1).find(">a??b</text>"), std::string::npos);
}

}  // namespace
// A note's pos is a fraction of the picture, so x 0.5 of 800 gives 400; colour parts from 0 to 1
// are scaled by 255 and rounded, so 0.8, 0.7, 0.1 give 204, 178.5→179, 25.5→26, that is #CCB31A.
TEST(HudView, NotesAreDrawnOverTheHudAtTheirPlaceAndColour) {
    const nlohmann::json notes = nlohmann::json::parse(
        R"([{"text": "SECURED", "pos": [0.5, 0.0, 0.66, 0.05], "size": 1.0, "colour": [0.8, 0.7, 0.1]},
            {"text": "no place"}])");
    const std::string svg = hudSvg(nullptr, 800, 600, notes);
    EXPECT_NE(svg.find("<text x=\"400\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#CCB31A\""), std::string::npos) << svg;
    EXPECT_NE(svg.find(">SECURED</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("no place"), std::string::npos) << "a note without a place is left out";
}

}  // namespace host
