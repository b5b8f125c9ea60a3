/*
 * Hands the carrier class and the module date to the module entry macro.
 */
#include "carrier.h"
#include "module_entry.h"

QUELT_VESSEL_MODULE(quelt_sm1, QUELT_MODULE_DATE)
