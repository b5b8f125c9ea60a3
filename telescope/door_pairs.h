// The five bay-door pairs and their status lights. A pair's first light
// shows while both halves rest closed (touched, it opens both); each half's
// light shows while that half rests open (touched, it closes that half).
#pragma once

#include "telescope.h"

struct DoorPair {
    int closed_light, a_light, b_light;
    int quelt::*a_status;
    int quelt::*b_status;
};

// FG1 stands last: the exchange scan tests its handles after all the others.
constexpr DoorPair kDoorPairs[] = {
    {0, 6, 7, &quelt::door_str_a_status, &quelt::door_str_b_status},
    {1, 8, 9, &quelt::door_fg2_a_status, &quelt::door_fg2_b_status},
    {2, 10, 11, &quelt::door_pv2_a_status, &quelt::door_pv2_b_status},
    {3, 12, 13, &quelt::door_nv2_a_status, &quelt::door_nv2_b_status},
    {21, 22, 23, &quelt::door_fg1_a_status, &quelt::door_fg1_b_status},
};
constexpr int kDoorPairCount = sizeof kDoorPairs / sizeof kDoorPairs[0];
