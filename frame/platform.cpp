// The platform look-ups where the process is not a Windows process: the
// host answers for the modules "loaded in the process" (Windows:
// platform_windows.cpp).
#include "platform.h"

#if !defined(_WIN32)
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
