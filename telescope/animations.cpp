#include "telescope.h"

void quelt::DefineAnimations() {}
