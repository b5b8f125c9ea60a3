#include "telescope.h"

VECTOR3 light_orange = {1.0, 0.3, 0.0};
VECTOR3 light_green = {0.1, 1.0, 0.1};

void quelt::SetDefaults() {}
void quelt::clbkSetClassCaps(FILEHANDLE) {}
