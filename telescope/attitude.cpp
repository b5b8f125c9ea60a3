#include "telescope.h"

void quelt::KillRotation() {}
void quelt::GoToTarget() {}
void quelt::GoToRADec() {}
void quelt::SlewStep(const VECTOR3&) {}
