#include "telescope.h"

void quelt::clbkSaveState(FILEHANDLE scn) { VESSEL3::clbkSaveState(scn); }
void quelt::clbkLoadStateEx(FILEHANDLE scn, void* status) { VESSEL3::clbkLoadStateEx(scn, status); }
