/*
 * Opens libraries, looks up their symbols and closes them, through LoadLibraryEx and
 * GetProcAddress on Windows or dlopen and dlsym elsewhere, with handles passed as void*. On
 * Windows, observeLookups also rewrites a loaded library's import slot for GetProcAddress, so each
 * look-up by name goes to the stored observer first.
 */
#include "system_loader.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstring>

namespace host::loader {

void* open(const std::string& path, std::string& why) {
    // LOAD_WITH_ALTERED_SEARCH_PATH makes Windows search the loaded file's own directory for its
    // dependencies. On failure, why gets the numeric GetLastError code.
    HMODULE lib = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!lib) why = path + ": Windows error " + std::to_string(::GetLastError());
    return lib;
}

void* symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) { ::FreeLibrary(static_cast<HMODULE>(library)); }

namespace {

// One observer serves the whole process; each observeLookups call replaces it for every library
// already patched.
LookupObserver observer = nullptr;

// Stands in the import table of an observed library for GetProcAddress.
FARPROC WINAPI observedGetProcAddress(HMODULE module, LPCSTR name) {
    // An ordinal is passed as a small number in place of a name.
    if (observer && reinterpret_cast<ULONG_PTR>(name) > 0xFFFF) observer(module, name);
    return ::GetProcAddress(module, name);
}

}  // namespace

void observeLookups(void* library, LookupObserver o) {
    observer = o;
    auto* base = static_cast<BYTE*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return;
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
        // Names come from OriginalFirstThunk when it is present, otherwise from FirstThunk. slots
        // walks FirstThunk, the table that holds the addresses, in step with names.
        const DWORD names_rva = imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + names_rva);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), "GetProcAddress") != 0) continue;
            // The slot is made writable, pointed at observedGetProcAddress, and then given back
            // its old protection.
            DWORD old = 0;
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(&observedGetProcAddress);
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
        }
    }
}

}  // namespace host::loader

#else
#include <dlfcn.h>

namespace host::loader {

void* open(const std::string& path, std::string& why) {
    // RTLD_NOW resolves every symbol at once, so a missing one fails here. RTLD_LOCAL keeps the
    // library's symbols out of later symbol resolution. why falls back to the path when dlerror
    // gives no text.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* reason = dlerror();
        why = reason ? reason : path;
    }
    return lib;
}

void* symbol(void* library, const char* name) { return dlsym(library, name); }

void close(void* library) { dlclose(library); }

void observeLookups(void*, LookupObserver) {}

}  // namespace host::loader
#endif
