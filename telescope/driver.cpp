#include "telescope.h"

void quelt::clbkPostCreation() {}
void quelt::clbkPreStep(double, double, double) {}
void quelt::UpdateStatusLights() {}
void quelt::ZoomIn() {}
void quelt::ZoomOut() {}
