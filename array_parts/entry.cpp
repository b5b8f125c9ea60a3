// One deliverable per row of the wing table, each under its own class name.
#include "array_wing.h"
#include "module_entry.h"

#if ARRAY_WING == 0
using quelt_sa2s = array_wing;
QUELT_VESSEL_MODULE(quelt_sa2s, QUELT_MODULE_DATE)
#elif ARRAY_WING == 1
using quelt_sa2p = array_wing;
QUELT_VESSEL_MODULE(quelt_sa2p, QUELT_MODULE_DATE)
#else
using quelt_sa1p_50 = array_wing;
QUELT_VESSEL_MODULE(quelt_sa1p_50, QUELT_MODULE_DATE)
#endif
