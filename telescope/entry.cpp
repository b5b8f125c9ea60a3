#include "module_entry.h"
#include "telescope.h"

QUELT_VESSEL_MODULE(quelt, "Oct 19 2018")
