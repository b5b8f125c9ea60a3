#include "telescope.h"

void quelt::exchange_scan_instruments() {}
void quelt::exchange_scan_rsu_arrays() {}
void quelt::spawn_part(int) {}
void quelt::apply_exchange_meshes() {}
