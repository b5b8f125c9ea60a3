#include "platform.h"

#if defined(_WIN32)
#include <windows.h>

namespace platform {
HMODULE findLoadedModule(const char* file) { return ::GetModuleHandleA(file); }
void* findExport(HMODULE module, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<::HMODULE>(module), name));
}
HMODULE ownModule() {
    ::HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ownModule), &self);
    return self;
}
}  // namespace platform

#else
#include <dlfcn.h>

namespace platform {
HMODULE findLoadedModule(const char* file) { return hostFindLoadedModule(file); }
void* findExport(HMODULE module, const char* name) { return hostFindExport(module, name); }

HMODULE ownModule() {
    // The library is already mapped, so RTLD_NOLOAD only hands out its handle;
    // the extra reference is dropped at once and the handle stays valid while
    // the library is loaded.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownModule), &info) || !info.dli_fname) return nullptr;
    void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (self) dlclose(self);
    return self;
}
}  // namespace platform
#endif
