// The spotlight's scenario line and its start-up.
//
//   SPT on range spread intensity     "%d %0.4f %0.4f %0.4f" (m, radians)
//
// A value that is missing or not a number keeps its field (the kit's rule).
// The range is then held within the entry bounds: a range of 0 or less
// would make the quadratic attenuation 2 / range² infinite or meaningless.
// The other values are taken as read.
#include <algorithm>
#include <vector>

#include "spot_light.h"

namespace {

std::vector<kit::ScenarioLine> scenario_lines(spot_light& v) {
    return {{"SPT", {kit::integer(v.spot_on), kit::fixed4(v.range), kit::fixed4(v.spread), kit::fixed4(v.intensity)}}};
}

}  // namespace

void spot_light::clbkSaveState(FILEHANDLE scn) {
    VESSEL3::clbkSaveState(scn);
    kit::saveLines(scn, scenario_lines(*this));
}

void spot_light::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    kit::loadLines(*this, scn, status, scenario_lines(*this));
    range = std::clamp(range, kMinRange, kMaxRange);
}

void spot_light::clbkPostCreation() {
    ApplyLightSettings();
    if (spot_on == 1) SwitchLight(true);
}
