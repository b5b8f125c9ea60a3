/*
 * Loads a vessel module as a shared library and binds its entry points. It also supplies two
 * functions that modules call back into. InitLib records a module's instance handle in the current
 * world. Date2Int turns a date text into a YYYYMMDD number and counts its calls. loadLibrary notes
 * how many handles the world held before opening, so a handle added during the load is taken as
 * the library's own.
 */
#include "module_library.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "error.h"
#include "parse_text.h"
#include "sim.h"
#include "system_loader.h"
#include "world.h"

namespace host {

namespace {
// Counted across every world; nothing in this file resets it, and date2IntCalls reads it.
long date2int_calls = 0;
}

long date2IntCalls() { return date2int_calls; }

std::unique_ptr<ModuleLibrary> loadLibrary(const std::string& name, const std::string& path) {
    auto lib = std::make_unique<ModuleLibrary>();
    lib->name = name;
    lib->path = path;
    World* w = World::current;
    const size_t handed = w ? w->init_handles.size() : 0;
    std::string why;
    lib->dl = loader::open(path, why);
    if (!lib->dl) throw Error("cannot load module " + name + ": " + why);
    loader::observeLookups(lib->dl, &noteLookup);
    // The load routine ran inside dlopen and handed its own handle to InitLib.
    if (w && w->init_handles.size() > handed) lib->init_handle = w->init_handles.back();
    lib->ovcInit = reinterpret_cast<VESSEL* (*)(OBJHANDLE, int)>(loader::symbol(lib->dl, "ovcInit"));
    lib->ovcExit = reinterpret_cast<void (*)(VESSEL*)>(loader::symbol(lib->dl, "ovcExit"));
    // ModuleDate and GetModuleVersion stay null when absent; only ovcInit and ovcExit are
    // required.
    lib->ModuleDate = reinterpret_cast<const char* (*)()>(loader::symbol(lib->dl, "ModuleDate"));
    lib->GetModuleVersion = reinterpret_cast<int (*)()>(loader::symbol(lib->dl, "GetModuleVersion"));
    if (!lib->ovcInit || !lib->ovcExit) {
        // The library is closed before the throw, since lib and its handle are dropped along with
        // the exception.
        loader::close(lib->dl);
        throw Error("module " + name + " lacks ovcInit or ovcExit");
    }
    return lib;
}

void unloadLibrary(ModuleLibrary& lib) {
    if (lib.dl) loader::close(lib.dl);
    // Clearing dl makes a second unload do nothing.
    lib.dl = nullptr;
}

void* findLibraryExport(void* handle, const char* name) { return loader::symbol(handle, name); }

}  // namespace host

void InitLib(HINSTANCE hModule) {
    if (host::World::current) host::World::current->init_handles.push_back(hModule);
}

int Date2Int(const char* date) {
    ++host::date2int_calls;
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Mmm D YYYY": a month name, a day 1 to 31 and a year whose value
    // YYYYMMDD fits an int; anything else is 0 (no overflow, no undefined read).
    constexpr int kLargestYear = (std::numeric_limits<int>::max() - 1231) / 10000;
    if (!date) return 0;
    const std::vector<std::string> words = host::splitWords(date);
    if (words.size() != 3) return 0;
    // from_chars has to consume the whole word: "12x" and "+5" are refused, and a value beyond int
    // reports an error instead of wrapping.
    auto whole = [](const std::string& w, int& value) {
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        return ec == std::errc() && end == w.data() + w.size();
    };
    int day = 0, year = 0;
    // The day is checked only against 1..31, whatever the month, and the year must keep the result
    // within int: (2147483647 − 1231) / 10000 gives a largest year of 214748.
    if (!whole(words[1], day) || !whole(words[2], year) || day < 1 || day > 31 || year < 0 || year > kLargestYear)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (words[0] == kMonths[m]) return year * 10000 + (m + 1) * 100 + day;
    return 0;
}
