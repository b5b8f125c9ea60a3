// The carrier's twelve points for children, in creation order: this order is
// also their index among the carrier's points for children in the host.
// Other modules find them by their identifiers.
#pragma once

#include "host_api.h"

struct Place {
    const char* id;
    VECTOR3 pos, dir, rot;  // as created, carrier frame
};

enum PlaceIndex : int { kAsp, kRsp, kRsu1, kRsu2, kRsu3, kSas, kSap, kSat, kZor, kFpd1, kFpd2, kHld, kPlaceCount };

// clang-format off
constexpr Place kPlaces[kPlaceCount] = {
    {"ASP", {0, 0.6, -0.4}, {0, -1, 0}, {-1, 0, 0}},          // an instrument
    {"RSP", {0, -0.4, 2.85}, {0, 0, -1}, {0, -1, 0}},         // the WFC
    {"RSU1", {1.7, 1.2, 1.8}, {1, 0, 0}, {0, 0, 1}},          // rate sensor units
    {"RSU2", {1.7, 1.2, 1.3}, {1, 0, 0}, {0, 0, 1}},
    {"RSU3", {1.7, 1.2, 0.8}, {1, 0, 0}, {0, 0, 1}},
    {"SAS", {0.883, 1.276, 3.945}, {0, 0, 1}, {0, 1, 0}},     // SA1 wings
    {"SAP", {-0.403, 1.276, 8.115}, {0, 0, -1}, {0, -1, 0}},
    {"SAT", {2.319, 1.216, 4.0}, {0, 0, 1}, {0, 1, 0}},
    {"ZOR", {0, 1.537, -3.4}, {0, -1, 0}, {1, 0, 0}},         // the telescope; moved with the ring from the first step
    {"FPD", {-0.638, 0.7, 8.8}, {0, 1, 0}, {0, 0, -1}},       // EVA1's foot platform
    {"FPD", {0.3, 0.9, 8.9}, {0, -1, 0}, {0, 0, -1}},         // EVA2's
    {"HLD", {-1.75, 1.15, 0.95}, {-1, 0, 0}, {0, 1, 0}},      // a holder
};
// clang-format on
