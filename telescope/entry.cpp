/*
 * Expands the module-entry macro from module_entry.h for the quelt vessel class and its module
 * date.
 */
#include "module_entry.h"
#include "telescope.h"

QUELT_VESSEL_MODULE(quelt, QUELT_MODULE_DATE)
