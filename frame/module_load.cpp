// Load and unload of a module library: hand the module's own handle to the
// host, and run the module's exit routine, if it has one, when it unloads.
#include "module_entry.h"
#include "platform.h"

namespace {

typedef void (*ExitRoutine)(HINSTANCE);

HINSTANCE self_module = nullptr;
ExitRoutine exit_routine = nullptr;  // "ExitModule", else "opcDLLExit", else none

void processAttach() {
    self_module = platform::ownModule();
    InitLib(self_module);
    exit_routine = reinterpret_cast<ExitRoutine>(platform::findExport(self_module, "ExitModule"));
    if (!exit_routine) exit_routine = reinterpret_cast<ExitRoutine>(platform::findExport(self_module, "opcDLLExit"));
}

void processDetach() {
    if (exit_routine) exit_routine(self_module);
}

}  // namespace

int frame::moduleVersion() {
    static const int version = Date2Int("Aug 28 2016");
    return version;
}

#if defined(_WIN32)
#include <windows.h>
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        processAttach();
    else if (reason == DLL_PROCESS_DETACH)
        processDetach();
    return TRUE;
}
#else
__attribute__((constructor)) static void onLibraryLoad() { processAttach(); }
__attribute__((destructor)) static void onLibraryUnload() { processDetach(); }
#endif
