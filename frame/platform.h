// The platform's module look-ups, used by the load routine and by the
// connectors to outside add-ons. None of them loads anything.
#pragma once

#include "host_api.h"

namespace platform {

// A module already loaded in the process, by file name ("D3D9Client.dll"),
// without regard to case; null when none is loaded.
HMODULE findLoadedModule(const char* file);

// An export of a module by name; null when it has none.
void* findExport(HMODULE module, const char* name);

// The handle of the library that contains this code.
HMODULE ownModule();

}  // namespace platform

// Where the process is not a Windows process, the host keeps the table of
// modules "loaded in the process" and the platform look-ups above ask it.
// On Windows the look-ups are the system's own (GetModuleHandleA and
// GetProcAddress) and a module never calls these; the host answers them
// from the same table there too, for its tests.
extern "C" HOSTAPI HMODULE hostFindLoadedModule(const char* file);
extern "C" HOSTAPI void* hostFindExport(HMODULE module, const char* name);
