// The one layout every head-up display shares. Rows are given for a
// 768-pixel-high display (values in steps of 16) and scaled to the one
// drawn; a wide display moves the column right and up.
#pragma once

#include <cstdio>
#include <cstring>

#include "host_api.h"

namespace kit {

// Text colours, as the sketchpad's 0xBBGGRR values.
constexpr DWORD kHudGreen = 0x66FF66;   // ordinary lines
constexpr DWORD kHudYellow = 0x66FFFF;  // an active mode, an entered value, a warning
constexpr DWORD kHudRed = 0x6666FF;     // an alarm

struct HudLayout {
    int x;         // left edge of every line
    double scale;  // pixels per row unit
    int shift;     // added to every row, negative on a wide display
    int y(int row) const { return static_cast<int>(row * scale) + shift; }
};

// scale = 0.00130208 × height; x = 10, or on a wide display (height / width
// below 0.7284) 10 + 10 × trunc(16 × width / 1024) and rows shifted by
// trunc(-88 × scale).
HudLayout hudLayout(int width, int height);

// The prologue of every display: the host's default display, then its
// navigation-mode and RCS-mode indicators switched off. Returns the layout
// for the paint specification's size.
HudLayout beginHud(VESSEL3& vessel, int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);

// Writes the lines of one display: colour, then text with its length.
class HudWriter {
public:
    static constexpr std::size_t kLineSize = 256;  // a longer text is cut

    HudWriter(oapi::Sketchpad* skp, const HudLayout& layout) : skp_(skp), layout_(layout) {}

    void line(int row, DWORD colour, const char* text);

    template <typename... Args>
    void format(int row, DWORD colour, const char* fmt, Args... args) {
        char buffer[kLineSize];
        if (std::snprintf(buffer, sizeof buffer, fmt, args...) < 0) buffer[0] = '\0';
        line(row, colour, buffer);
    }

private:
    oapi::Sketchpad* skp_;
    HudLayout layout_;
};

}  // namespace kit
