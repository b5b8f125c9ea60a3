#include "plugins.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "error.h"
#include "module_library.h"
#include "platform.h"
#include "standin_image.h"
#include "system_loader.h"
#include "text_encoding.h"
#include "world.h"

namespace host {
namespace {

using nlohmann::json;

// The call signatures a stub can have. The sound add-on's exports take the
// arguments the astronaut's connector passes; every other export takes none.
enum Signature { kNoArgs, kSoundId, kLoadWave, kPlayWave, kStopWave, kOption, kSignatureCount };

struct SignatureName {
    const char* export_name;
    Signature signature;
};
// An export named here gets a typed stub; any other name gets the no-argument stub, whatever its
// real signature is.
constexpr SignatureName kTypedExports[] = {
    {"GetVesselSoundID3", kSoundId},
    {"LoadVesselWaveOBSound3", kLoadWave},
    {"PlayVesselWaveOBSound3", kPlayWave},
    {"StopVesselWave3", kStopWave},
    {"SoundOption3", kOption},
};
constexpr int kSoundResult = 1;  // what the sound add-on's stubs answer

Signature signatureOf(const std::string& name) {
    for (const auto& t : kTypedExports)
        if (name == t.export_name) return t.signature;
    return kNoArgs;
}

// Stub slots: each (stand-in, export) takes one slot index; the stubs are
// instances of one template per signature, so a slot is a set of functions
// that know their index. Slots are released with their stand-in.
constexpr size_t kSlots = 128;
struct Slot {
    StandIn* owner = nullptr;
    std::string name;
};
// The pool is at namespace level, so every Plugins object in the process draws on the same 128
// slots.
Slot slots[kSlots];

// A slot released by its owner's destructor has no owner, so a stub called after that records
// nothing and answers 0. Each record is [export name, args...].
int record(size_t i, json args) {
    const Slot& s = slots[i];
    if (!s.owner) return 0;
    json call = json::array({s.name});
    for (auto& a : args) call.push_back(std::move(a));
    s.owner->calls.push_back(std::move(call));
    return 0;
}

json text(const char* s) { return s ? json(utf8FromWindows1252(s)) : json(nullptr); }

template <size_t I>
int noArgs() {
    return record(I, json::array());
}
template <size_t I>
int soundId(OBJHANDLE h) {
    record(I, json::array({vesselName(h)}));
    StandIn* s = slots[I].owner;
    if (!s) return 0;
    const auto id = reinterpret_cast<std::uintptr_t>(h);
    for (size_t k = 0; k < s->sound_vessels.size(); ++k)
        if (s->sound_vessels[k] == id) return static_cast<int>(k);
    s->sound_vessels.push_back(id);
    return static_cast<int>(s->sound_vessels.size() - 1);
}
template <size_t I>
int loadWave(int id, int wave, char* file, int extent) {
    // text turns a Windows-1252 file name into UTF-8 and turns a null pointer into JSON null.
    record(I, json::array({id, wave, text(file), extent}));
    return kSoundResult;
}
template <size_t I>
int playWave(int id, int wave, int mode, int volume, int frequency) {
    record(I, json::array({id, wave, mode, volume, frequency}));
    return kSoundResult;
}
template <size_t I>
int stopWave(int id, int wave) {
    record(I, json::array({id, wave}));
    return kSoundResult;
}
template <size_t I>
int option(int id, int option, int value) {
    record(I, json::array({id, option, value}));
    return kSoundResult;
}

template <typename F>
void* address(F* f) {
    return reinterpret_cast<void*>(f);
}

using StubRow = std::array<void*, kSignatureCount>;
// The pack expansion builds one row for each index 0..127, holding that index's stubs in Signature
// order, so stubs[i][signature] picks the function for slot i.
template <size_t... I>
std::array<StubRow, kSlots> makeStubs(std::index_sequence<I...>) {
    return {StubRow{address(&noArgs<I>), address(&soundId<I>), address(&loadWave<I>), address(&playWave<I>),
                    address(&stopWave<I>), address(&option<I>)}...};
}
const std::array<StubRow, kSlots> stubs = makeStubs(std::make_index_sequence<kSlots>{});

// The first free slot is taken. The result is null when all 128 are in use, which add prevents by
// counting the free slots beforehand.
void* takeSlot(StandIn& owner, const std::string& name) {
    for (size_t i = 0; i < kSlots; ++i) {
        if (slots[i].owner) continue;
        slots[i] = {&owner, name};
        return stubs[i][signatureOf(name)];
    }
    return nullptr;
}

size_t freeSlots() {
    size_t n = 0;
    for (const Slot& s : slots) n += s.owner ? 0 : 1;
    return n;
}

}  // namespace

json vesselName(OBJHANDLE h) {
    const HostVessel* v = World::current ? World::current->vessel(h) : nullptr;
    return v ? json(utf8FromWindows1252(v->name)) : json(nullptr);
}

Plugins::~Plugins() {
    // Only this object's slots are released; slots held by another Plugins object stay bound.
    for (Slot& s : slots)
        for (const auto& own : standins_)
            if (s.owner == own.get()) s = Slot{};
#if defined(_WIN32)
    for (const auto& s : standins_)
        if (s->handle) loader::close(s->handle);
    std::error_code ignored;
    // Errors are ignored, so a folder that cannot be removed does not make the destructor fail.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
#endif
}

void Plugins::loadDll([[maybe_unused]] size_t k) {
#if defined(_WIN32)
    namespace fs = std::filesystem;
    StandIn& s = *standins_[k];
    // The folder is made once per Plugins object, and its random number is drawn again until no
    // such path exists.
    if (folder_.empty()) {
        fs::path folder;
        std::random_device random;
        do folder = fs::temp_directory_path() / ("quelt-standins-" + std::to_string(random()));
        while (fs::exists(folder));
        folder_ = folder.string();
    }
    // A file named again gets a fresh copy in a folder of its own: the old
    // one may still be mapped.
    if (s.handle) loader::close(s.handle);
    const fs::path dir = fs::path(folder_) / std::to_string(k) / std::to_string(s.exports.size());
    fs::create_directories(dir);
    s.dll = (dir / s.file).string();
    std::vector<ImageExport> exports;
    for (const Bound& b : bound_[k])
        if (b.stub) exports.push_back({b.name, b.stub});
    const std::vector<std::uint8_t> image = standInImage(s.file, exports);
    std::ofstream(s.dll, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    std::string why;
    s.handle = loader::open(s.dll, why);
    if (!s.handle) throw Error("cannot load the stand-in " + s.file + ": " + why);
#endif
}

void Plugins::add(const std::string& file, const std::vector<std::string>& exports) {
    size_t k = 0;
    while (k < standins_.size() && !equalNoCase(standins_[k]->file, file)) ++k;
    // The new names, each once; all of them get a slot or nothing is added.
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& known = k < standins_.size() ? standins_[k]->exports : kNone;
    std::vector<std::string> added;
    for (const std::string& name : exports)
        if (std::find(known.begin(), known.end(), name) == known.end() &&
            std::find(added.begin(), added.end(), name) == added.end())
            added.push_back(name);
    if (added.size() > freeSlots())
        throw Error("no room for the exports of " + file + ": stand-in modules have at most " + std::to_string(kSlots) +
                    " exports in all");
    if (k == standins_.size()) {
        standins_.push_back(std::make_unique<StandIn>());
        standins_.back()->file = file;
        // Off Windows the record's own address serves as its module handle; on Windows, loadDll
        // replaces it with the loaded DLL's handle.
        standins_.back()->handle = standins_.back().get();
        bound_.emplace_back();
    }
    StandIn& s = *standins_[k];
    for (const std::string& name : added) {
        s.exports.push_back(name);
        bound_[k].push_back({name, takeSlot(s, name)});
    }
    // This is called even when no name is new.
    loadDll(k);
}

HMODULE Plugins::find(const char* file) const {
    if (!file) return nullptr;
    for (const auto& s : standins_)
        if (equalNoCase(s->file, file)) return s->handle;
    return nullptr;
}

StandIn* Plugins::standIn(HMODULE h) const {
    for (const auto& s : standins_)
        if (h && s->handle == h) return s.get();
    return nullptr;
}

void* Plugins::exportOf(StandIn& s, const char* name) {
    if (!name) return nullptr;
    // Every look-up is recorded, whether or not the export is found.
    s.lookups.push_back(name);
    for (size_t k = 0; k < standins_.size(); ++k) {
        if (standins_[k].get() != &s) continue;
        for (const Bound& b : bound_[k])
            if (b.name == name) return b.stub;
    }
    return nullptr;
}

void noteLookup(void* module, const char* name) {
    World* w = World::current;
    if (!w || !name) return;
    if (StandIn* s = w->plugins.standIn(module)) s->lookups.push_back(name);
}

}  // namespace host

// ------------------------------------------------------ platform look-ups

extern "C" HMODULE hostFindLoadedModule(const char* file) {
    return host::World::current ? host::World::current->plugins.find(file) : nullptr;
}

extern "C" void* hostFindExport(HMODULE module, const char* name) {
    host::World* w = host::World::current;
    if (!w || !module || !name) return nullptr;
    if (host::StandIn* s = w->plugins.standIn(module)) return w->plugins.exportOf(*s, name);
    // A real library's own exports (a module looking for its exit routine).
    if (w->isLibraryHandle(module)) return host::findLibraryExport(module, name);
    return nullptr;
}
