// Module libraries: loaded once per run from <root>/Modules/NAME.so (NAME.dll
// on Windows), their four entry points found by name, unloaded when the run
// ends. The host's own module-level calls (InitLib, Date2Int) are answered
// here too.
#pragma once

#include <memory>
#include <string>

#include "host_api.h"

namespace host {

struct ModuleLibrary {
    std::string name;  // as the configuration gives it ("quelt")
    std::string path;
    void* dl = nullptr;               // the loader's handle
    HINSTANCE init_handle = nullptr;  // what the library handed to InitLib while loading
    VESSEL* (*ovcInit)(OBJHANDLE, int) = nullptr;
    void (*ovcExit)(VESSEL*) = nullptr;
    const char* (*ModuleDate)() = nullptr;
    int (*GetModuleVersion)() = nullptr;
};

// Loads a library; throws Error (no file, no line) when it cannot be loaded
// or lacks ovcInit or ovcExit.
std::unique_ptr<ModuleLibrary> loadLibrary(const std::string& name, const std::string& path);
void unloadLibrary(ModuleLibrary& lib);

// An export of a loaded library by name (the loader's own look-up).
void* findLibraryExport(void* handle, const char* name);

// A module library asked the system for an export of `module` (Windows,
// where the libraries' look-ups go to the system): recorded when `module`
// is a stand-in.
void noteLookup(void* module, const char* name);

}  // namespace host
