// The three covers and their handles: a cover resting closed opens when its
// first handle is touched, one resting open closes by its second. The lights
// on the handles show which handle acts now.
#pragma once

#include "carrier.h"

struct Cover {
    int quelt_sm1::*status;
    int opens, closes;  // handles (and their lights)
};

constexpr Cover kCovers[] = {
    {&quelt_sm1::cover_asi_status, 0, 3},  // instrument cover
    {&quelt_sm1::cover_rsi_status, 1, 4},  // WFC cover
    {&quelt_sm1::cover_rsu_status, 2, 5},  // rate sensor cover
};
