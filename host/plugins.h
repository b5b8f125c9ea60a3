// Stand-in modules "loaded in the process": the graphics client and the
// sound add-on are not on these machines, so the host keeps a table of
// modules by file name whose exports are stubs that record their calls.
// The platform look-ups of the frame (hostFindLoadedModule, hostFindExport)
// answer from this table, and from the real libraries for their own exports.
// On Windows, where the frame asks the system, each stand-in is a real DLL
// of its file name, written to a temporary folder and loaded, whose exports
// jump to the stubs (standin_image.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host_types.h"

namespace host {

struct StandIn {
    std::string file;
    HMODULE handle = nullptr;  // the loaded DLL on Windows; this record elsewhere
    std::string dll;           // Windows: the DLL's file, removed with the stand-in
    std::vector<std::string> exports;
    nlohmann::json calls = nlohmann::json::array();  // [[export, args...], ...]
    std::vector<std::string> lookups;                // export names asked for, in order
    std::vector<std::uintptr_t> sound_vessels;       // GetVesselSoundID3: id = position here
};

// A handle as the calls show it: the vessel's name, null for anything else.
nlohmann::json vesselName(OBJHANDLE h);

class Plugins {
public:
    Plugins() = default;
    ~Plugins();  // releases the stub slots of its stand-ins (and unloads their DLLs)
    Plugins(const Plugins&) = delete;
    Plugins& operator=(const Plugins&) = delete;

    // A stand-in from now on; naming a file again adds the new exports.
    // Stand-ins have at most 128 exports in all: more throw Error, and
    // nothing of the call is added.
    void add(const std::string& file, const std::vector<std::string>& exports);
    HMODULE find(const char* file) const;  // without regard to case; null when absent
    StandIn* standIn(HMODULE h) const;     // null when h is not a stand-in
    // The stub of an export, recording the look-up; null when not exported.
    void* exportOf(StandIn& s, const char* name);
    const std::vector<std::unique_ptr<StandIn>>& all() const { return standins_; }

private:
    void loadDll(size_t k);  // Windows: (re)writes and loads stand-in k's DLL; elsewhere nothing

    struct Bound {
        std::string name;
        void* stub;
    };
    std::vector<std::unique_ptr<StandIn>> standins_;
    std::vector<std::vector<Bound>> bound_;  // per stand-in, per export
    std::string folder_;                     // Windows: where the DLLs are written
};

}  // namespace host
