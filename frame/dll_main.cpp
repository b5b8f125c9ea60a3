// The Windows load routine of a module library: process attach hands the
// library's own handle on, process detach runs the exit routine.
#include <windows.h>

#include "load_routine.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        frame::libraryAttached(self);
    else if (reason == DLL_PROCESS_DETACH)
        frame::libraryDetached();
    return TRUE;
}
