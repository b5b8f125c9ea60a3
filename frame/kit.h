// The module kit: what every vessel module of the project is built from.
// A module includes this (and host_api.h through it) and nothing of the host.
#pragma once

#ifdef QUELT_HOST_BUILD
#error "module headers are not for host code: the host meets modules only through their entry points"
#endif

#include "animation_table.h"
#include "beacons.h"
#include "gc_connector.h"
#include "host_api.h"
#include "hud_layout.h"
#include "mesh_variant.h"
#include "motion.h"
#include "note.h"
#include "proximity_scan.h"
#include "rotate_about.h"
#include "scenario_lines.h"
