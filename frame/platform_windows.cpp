// The platform look-ups on Windows: the system's own, so that a graphics
// client or sound add-on loaded in the process is found by its file name.
//
// The Windows headers and the host's types cannot meet in one file (both
// name HMODULE and DWORD), so this file defines the functions of
// platform.h without including it: every HMODULE there is a void*.
#include <windows.h>

namespace platform {

void* findLoadedModule(const char* file) { return ::GetModuleHandleA(file); }

void* findExport(void* module, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

void* ownModule() {
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ownModule), &self);
    return self;
}

}  // namespace platform
