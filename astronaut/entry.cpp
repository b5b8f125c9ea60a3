// The module entry of both astronauts; QUELT_ASTRONAUT picks the variant.
#include "astronaut.h"
#include "module_entry.h"

QUELT_VESSEL_MODULE(astronaut, QUELT_MODULE_DATE)
