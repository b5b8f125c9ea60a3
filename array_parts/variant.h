// The table of differences between the three array-wing deliverables. One
// class serves them all; each deliverable names its row with ARRAY_WING
// (0 starboard SA2, 1 port SA2, 2 half-rolled port SA1).
#pragma once

#include "host_api.h"

// An attachment point to a parent: where a parent vessel holds the wing.
struct WingPoint {
    const char* id;
    VECTOR3 pos, dir, rot;
};

struct WingVariant {
    const char* mesh;  // file name in the variant folders
    // SA2 wings only: the arm that swings out once the first grapple point
    // is taken, its scenario line and its per-step work. The wing without
    // it has physics and a mesh alone.
    bool has_arm;
    WingPoint grapple[2];  // "GS": the first one starts the arm
    WingPoint install;     // opened by the first grapple, looked for by the telescope's install check
};

enum : int { kSa2Starboard = 0, kSa2Port = 1, kSa1PortHalfRolled = 2 };

// clang-format off
constexpr WingVariant kWingVariants[] = {
    {"sa2_stbd_ru", true,
     {{"GS", {-0.574, 0.168, 0}, {0, 1, 0}, {0, 0, 1}}, {"GS", {2.22, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
     {"S2S", {-1.967, 0, -0.24}, {-1, 0, 0}, {0, 1, 0}}},
    {"sa2_port_ru", true,
     {{"GS", {0.574, 0.168, 0}, {0, 1, 0}, {0, 0, 1}}, {"GS", {-2.22, 0, 0}, {-1, 0, 0}, {0, 1, 0}}},
     {"S2P", {1.967, 0, -0.24}, {1, 0, 0}, {0, -1, 0}}},
    {"sa1_port_50", false, {}, {}},
};
// clang-format on

#ifndef ARRAY_WING
#error "a deliverable names its row of the wing table with ARRAY_WING"
#endif

// The row of the deliverable being built.
inline constexpr const WingVariant& kWing = kWingVariants[ARRAY_WING];
