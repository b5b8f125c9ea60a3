/*
 * Renders the dump's HUD object for a person. hudText writes a header line, then one line per HUD
 * text. hudSvg scales a font from the screen height, draws the background, the host's grey marks
 * for the default HUD, each HUD text at its pixel position, and then the notes over everything.
 * Texts go through escaped before entering the SVG, and colours go through htmlColour. Missing
 * JSON fields fall back to zero, false or empty.
 */
#include "hud_view.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace host {
namespace {

// The HUD of the reference height: texts 14 px high on rows 16 px apart.
constexpr double kReferenceHeight = 768;
constexpr double kReferenceFontSize = 14;
// SVG places text by its baseline; adding 0.8 font sizes to the given y makes that y the top of
// the text.
constexpr double kBaselineDrop = 0.8;  // of the font size: texts hang from their y
constexpr const char* kBackground = "#101418";
constexpr const char* kMarkColour = "#6a737d";  // the host's own marks, not the vessel's

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // XML takes no control characters; such a byte shows as '?'.
                out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
    }
    return out;
}

std::string onOff(const nlohmann::json& hud, const char* flag) { return hud.value(flag, false) ? "on" : "off"; }

}  // namespace

std::string htmlColour(unsigned bbggrr) {
    char text[8];
    // Red sits in the low byte, so 0x0000FF gives "#FF0000"; masking each part keeps the text at
    // seven characters plus the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bbggrr & 0xFFu, (bbggrr >> 8) & 0xFFu, (bbggrr >> 16) & 0xFFu);
    return text;
}

std::string hudText(const nlohmann::json& hud) {
    if (hud.is_null()) return "HUD off\n";
    std::ostringstream out;
    out << "HUD " << hud.value("width", 0) << " x " << hud.value("height", 0) << ", default HUD "
        << (hud.value("default_hud", false) ? "drawn" : "not drawn") << ", nav display " << onOff(hud, "nav_display")
        << ", RCS display " << onOff(hud, "rcs_display") << "\n";
    for (const nlohmann::json& line : hud.value("lines", nlohmann::json::array())) {
        char position[32];
        // Padding each coordinate to four places lines the texts up in columns.
        std::snprintf(position, sizeof position, "(%4d, %4d)", line.value("x", 0), line.value("y", 0));
        out << "  " << position << " " << htmlColour(line.value("colour", 0u)) << " "
            << line.value("text", std::string()) << "\n";
    }
    return out.str();
}

std::string hudSvg(const nlohmann::json& hud, int width, int height, const nlohmann::json& notes) {
    if (!hud.is_null()) {
        // The HUD's own size overrides the arguments, which serve only for a null HUD or for
        // missing fields.
        width = hud.value("width", width);
        height = hud.value("height", height);
    }
    // At the reference height of 768 the font is 14; at 384 it is 7; below about 329 the floor of
    // 6 applies.
    const double font = std::max(6.0, kReferenceFontSize * height / kReferenceHeight);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << kBackground << "\"/>\n"
        << "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" << font << "\" xml:space=\"preserve\">\n";

    auto mark = [&](double x, double y, const char* anchor, const std::string& text) {
        svg << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\" fill=\"" << kMarkColour
            << "\">" << escaped(text) << "</text>\n";
    };
    if (hud.is_null()) {
        mark(width / 2.0, height / 2.0, "middle", "HUD off");
    } else if (hud.value("default_hud", false)) {
        // The host's default display stands as a frame and its indicators as
        // labels along the bottom edge.
        const double inset = font / 2;
        svg << "<rect x=\"" << inset << "\" y=\"" << inset << "\" width=\"" << width - 2 * inset << "\" height=\""
            << height - 2 * inset << "\" fill=\"none\" stroke=\"" << kMarkColour << "\" stroke-dasharray=\"6 6\"/>\n";
        // The labels sit 1.5 insets above the lower edge, 0.75 font sizes, which is inside the
        // dashed frame drawn one inset from the edge.
        const double bottom = height - 1.5 * inset;
        mark(width / 2.0, bottom, "middle", "default HUD");
        if (hud.value("nav_display", false)) mark(2 * inset, bottom, "start", "[NAV modes]");
        if (hud.value("rcs_display", false)) mark(width - 2 * inset, bottom, "end", "[RCS mode]");
    }
    if (!hud.is_null()) {
        for (const nlohmann::json& line : hud.value("lines", nlohmann::json::array())) {
            svg << "<text x=\"" << line.value("x", 0) << "\" y=\"" << line.value("y", 0) + kBaselineDrop * font
                << "\" fill=\"" << htmlColour(line.value("colour", 0u)) << "\">"
                << escaped(line.value("text", std::string())) << "</text>\n";
        }
    }
    // A note stands at the top left of its box (fractions of the screen),
    // its colour given as red, green and blue from 0 to 1.
    for (const nlohmann::json& note : notes) {
        const nlohmann::json pos = note.value("pos", nlohmann::json::array());
        const nlohmann::json colour = note.value("colour", nlohmann::json::array());
        // A note without a numeric position or without three colour parts is skipped; a
        // non-numeric colour part counts as 0.
        if (pos.size() < 2 || colour.size() < 3 || !pos[0].is_number() || !pos[1].is_number()) continue;
        unsigned bbggrr = 0;
        for (int i = 0; i < 3; ++i) {
            const double c = colour[i].is_number() ? colour[i].get<double>() : 0.0;
            // Each part is clamped to 0..1 and rounded to a byte, red lowest: 0.5 gives 128.
            bbggrr |= static_cast<unsigned>(std::clamp(c, 0.0, 1.0) * 255 + 0.5) << (8 * i);
        }
        // The fractions scale to the picture's size. A note's top stands one font size below its
        // box, and the baseline drop follows. Notes are drawn at 1.5 times the font size.
        svg << "<text x=\"" << pos[0].get<double>() * width << "\" y=\""
            << pos[1].get<double>() * height + (1 + kBaselineDrop) * font << "\" fill=\"" << htmlColour(bbggrr)
            << "\" font-size=\"" << 1.5 * font << "\">" << escaped(note.value("text", std::string())) << "</text>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

}  // namespace host
