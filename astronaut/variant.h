// The two astronauts are one design built twice. Everything that differs
// between them stands here once, as data; each deliverable is built with
// QUELT_ASTRONAUT set to 1 or 2 and picks its row.
#pragma once

#include "host_api.h"

#ifndef QUELT_ASTRONAUT
#define QUELT_ASTRONAUT 1
#endif

struct AstronautVariant {
    const char* body_mesh;  // mesh 0
    // The point by which a parent holds the astronaut
    VECTOR3 parent_pos, parent_dir, parent_rot;
    // The first astronaut walks and turns on its parent (pose keys, PAT line,
    // rot_mode); the second only hangs there.
    bool has_pose;
    // The step_count values at which the post-step places the head camera
    // (two post-steps from this one on).
    int first_camera_step;
    // HUD rows of the lines whose place differs (0: no such line)
    int row_rot_mode, row_holder, row_grapple_points, row_end_eva;
};

constexpr AstronautVariant kAstronautVariants[2] = {
    {"QUELT/zor_astro", {0, 0, 0}, {0, -1, 0}, {0, 0, 1}, true, 1, 200, 216, 232, 248},
    {"QUELT/zor_astro2", {0, -1.3, -0.25}, {0, 0, -1}, {1, 0, 0}, false, 0, 0, 200, 216, 232},
};

inline constexpr const AstronautVariant& kVariant = kAstronautVariants[QUELT_ASTRONAUT - 1];
