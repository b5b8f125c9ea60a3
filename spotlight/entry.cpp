/*
 * Expands the module entry macro for the spot_light vessel class, with the module date.
 */
#include "module_entry.h"
#include "spot_light.h"

QUELT_VESSEL_MODULE(spot_light, QUELT_MODULE_DATE)
