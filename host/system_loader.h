// The system's library loader (dlopen or LoadLibrary), in void* terms so
// that no system header meets the host's types.
#pragma once

#include <string>

namespace host::loader {

// File name ending of a module library: ".dll" on Windows, ".so" elsewhere.
#if defined(_WIN32)
inline constexpr const char* kLibrarySuffix = ".dll";
#else
inline constexpr const char* kLibrarySuffix = ".so";
#endif

// Loads a library with all its symbols bound; null with the loader's reason
// in `why` when it cannot.
void* open(const std::string& path, std::string& why);
void* symbol(void* library, const char* name);
void close(void* library);

// Windows: every look-up a loaded library makes with GetProcAddress is shown
// to `observer` (module asked, export name) before the system answers it.
// Used for the module libraries, so that the host sees which exports they
// ask the stand-in modules for. Does nothing elsewhere, where the look-ups
// reach the host anyway.
using LookupObserver = void (*)(void* module, const char* name);
void observeLookups(void* library, LookupObserver observer);

}  // namespace host::loader
