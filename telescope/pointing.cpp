#include "telescope.h"

void quelt::PointAntennas() {}
void quelt::StowAntennas() {}
void quelt::TrackSun() {}
void quelt::StowArrays() {}
