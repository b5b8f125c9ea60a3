// Load and unload of a module library: hand the module's own handle to the
// host, and run the module's exit routine, if it has one, when it unloads.
// The Windows load routine is DllMain (dll_main.cpp).
#include "load_routine.h"
#include "module_entry.h"
#include "platform.h"

namespace {

typedef void (*ExitRoutine)(HINSTANCE);

HINSTANCE self_module = nullptr;
ExitRoutine exit_routine = nullptr;  // "ExitModule", else "opcDLLExit", else none

}  // namespace

void frame::libraryAttached(void* self) {
    self_module = self;
    InitLib(self_module);
    exit_routine = reinterpret_cast<ExitRoutine>(platform::findExport(self_module, "ExitModule"));
    if (!exit_routine) exit_routine = reinterpret_cast<ExitRoutine>(platform::findExport(self_module, "opcDLLExit"));
}

void frame::libraryDetached() {
    if (exit_routine) exit_routine(self_module);
}

int frame::moduleVersion() {
    static const int version = Date2Int("Aug 28 2016");
    return version;
}

#if !defined(_WIN32)
__attribute__((constructor)) static void onLibraryLoad() { frame::libraryAttached(platform::ownModule()); }
__attribute__((destructor)) static void onLibraryUnload() { frame::libraryDetached(); }
#endif
