/*
 * Connects a vessel to the OrbiterSound add-on at run time. ConnectToOrbiterSoundDLL finds the
 * already-loaded library, fills a module-wide table of function pointers by export name and
 * returns the vessel's sound id. LoadWave, PlayWave, StopWave and SetSoundOption each read their
 * pointer from that table. They call the add-on only when the pointer is present and the arguments
 * are in range. Until a connection fills the table, every wrapper returns 0. WriteSoundLog appends
 * a limited number of entries to a log file and first writes a header if the file is new.
 */
#include "sound.h"

#include <cstdio>
#include <cstring>

#include "platform.h"

namespace sound {

namespace {

constexpr const char* kAddOnFile = "OrbiterSound.dll";
constexpr const char* kLogFile = "OrbiterSound_Log.txt";
constexpr const char* kLogHeader = "Orbiter Sound Log Started\n*****************************\n\n";
constexpr const char* kEntryRule = "--------------------------------------";
// The count is tested with >, so counts 0 to 100 pass and 101 entries are written.
constexpr int kLastEntry = 100;  // entries 0..100 are written

// Valid ranges of the add-on's arguments
constexpr unsigned kSoundIds = 60;  // 0..59
constexpr unsigned kWaves = 60;     // 1..60
constexpr unsigned kOptions = 24;   // 1..24

// The exports looked up, in this order; the first eleven are looked up
// first, the three of OrbiterSound 4 after.
enum Export {
    kLoadWave,
    kPlayWave,
    kPlayExclusiveWave,
    kStopWave,
    kIsPlaying,
    kIsPlayingRadio,
    kSoundOption,
    kSetFrequency,
    kGetSoundId,
    kReplaceStock,
    kGetVersion,
    kLoadWave3d,
    kSet3dParameters,
    kIs3d,
    kExportCount
};
struct ExportName {
    const char* name;
    bool needed;  // for a connection (the sound-id function is tested apart)
};
constexpr ExportName kExports[kExportCount] = {
    {"LoadVesselWaveOBSound3", true},
    {"PlayVesselWaveOBSound3", true},
    {"PlayVesselExclusiveWaveOBSound3", true},
    {"StopVesselWave3", true},
    {"IsPlayingVesselWave3", true},
    {"IsPlayingRadioVesselWave", true},
    {"SoundOption3", true},
    {"SetFrequency", true},
    {"GetVesselSoundID3", false},
    {"ReplaceStockOBSound3", true},
    {"GetVersionOBSound3", false},
    {"LoadVesselWave3dOBSound4", false},
    {"Set3dWaveParametersOBSound4", false},
    {"IsOrbiterSound3dOBSound4", false},
};
// The connection loops split the table at this index, so reordering the enum moves exports between
// the required and optional groups.
constexpr int kFirstSound4Export = kLoadWave3d;

using GetSoundIdFn = int (*)(OBJHANDLE);
using LoadWaveFn = int (*)(int, int, char*, int);
using PlayWaveFn = int (*)(int, int, int, int, int);
using StopWaveFn = int (*)(int, int);
using SoundOptionFn = int (*)(int, int, int);

HMODULE add_on = nullptr;
// A null entry means the export was not found; each later connection overwrites the table for the
// whole module.
void* functions[kExportCount] = {};
// LoadWave copies the file name here and passes this buffer as the add-on's non-const argument;
// longer names are cut to 511 characters.
char wave_name[512] = "";
int sound_log_count = 0;

template <typename Fn>
Fn function(Export e) {
    return reinterpret_cast<Fn>(functions[e]);
}

// A negative id, such as the −1 from a failed connection, converts to a huge unsigned value and
// fails the test.
bool validId(int id) { return static_cast<unsigned>(id) < kSoundIds; }
// Unsigned subtraction maps 1..60 to 0..59; wave 0 wraps to the largest unsigned value and is
// rejected.
bool validWave(int wave) { return static_cast<unsigned>(wave) - 1u < kWaves; }
bool validOption(int option) { return static_cast<unsigned>(option) - 1u < kOptions; }

}  // namespace

int ConnectToOrbiterSoundDLL(OBJHANDLE vessel) {
    wave_name[0] = '\0';
    if (!vessel) {
        WriteSoundLog("ERR01= Vessel->ConnectToOrbiterSoundDLL: A vessel passed a NULL handle to this function", "");
        return -1;
    }
    add_on = platform::findLoadedModule(kAddOnFile);
    if (!add_on) {
        WriteSoundLog(
            "ERR01= Vessel->ConnectToOrbiterSoundDLL: Unable to connect to OrbiterSound - not installed or "
            "activated",
            "");
        return -1;
    }
    bool complete = true;
    for (int e = 0; e < kFirstSound4Export; ++e) {
        functions[e] = platform::findExport(add_on, kExports[e].name);
        // Only exports marked as needed can fail the connection; the sound-id export is checked on
        // its own below.
        if (kExports[e].needed && !functions[e]) complete = false;
    }
    if (!complete) {
        WriteSoundLog(
            "ERR02= ConnectToOrbiterSoundDLL (4.0 SDK): Unable to find routines. Missing or outdated "
            "OrbiterSound (<3.0?)",
            "");
        return -1;
    }
    bool sound4 = true;
    for (int e = kFirstSound4Export; e < kExportCount; ++e) {
        functions[e] = platform::findExport(add_on, kExports[e].name);
        // The 3d exports are optional. A missing one only logs ERR04, and the connection goes on
        // with null entries.
        if (!functions[e]) sound4 = false;
    }
    if (!sound4)
        WriteSoundLog(
            "ERR04= Error finding OrbiterSound 4.0 (3d) function. Reverting to OrbiterSound 3.5 function (2d).", "");
    const auto get_id = function<GetSoundIdFn>(kGetSoundId);
    if (!get_id) {
        WriteSoundLog("ERR03= unable to connect to GetMyID, Older OrbiterSound.dll ?", "");
        return -1;
    }
    // The add-on's id is returned unchecked; the wrappers reject any id outside 0..59.
    return get_id(vessel);
}

int LoadWave(int id, int wave, const char* file, int extent) {
    // The name is copied before the checks, so wave_name holds the last file even when the call is
    // skipped.
    std::snprintf(wave_name, sizeof wave_name, "%s", file ? file : "");
    const auto call = function<LoadWaveFn>(kLoadWave);
    if (!call || !validId(id) || !validWave(wave)) return 0;
    return call(id, wave, wave_name, extent);
}

int PlayWave(int id, int wave, int mode, int volume, int frequency) {
    const auto call = function<PlayWaveFn>(kPlayWave);
    if (!call || !validId(id) || !validWave(wave)) return 0;
    return call(id, wave, mode, volume, frequency);
}

int StopWave(int id, int wave) {
    const auto call = function<StopWaveFn>(kStopWave);
    if (!call || !validId(id) || !validWave(wave)) return 0;
    return call(id, wave);
}

int SetSoundOption(int id, int option, int value) {
    const auto call = function<SoundOptionFn>(kSoundOption);
    if (!call || !validId(id) || !validOption(option)) return 0;
    return call(id, option, value);
}

void WriteSoundLog(const char* message, const char* second) {
    if (sound_log_count > kLastEntry) return;
    // The file is opened for reading only to test whether it exists; the header goes only into a
    // file created here.
    if (std::FILE* existing = std::fopen(kLogFile, "r")) {
        std::fclose(existing);
    } else if (std::FILE* created = std::fopen(kLogFile, "w")) {
        std::fputs(kLogHeader, created);
        std::fclose(created);
    }
    std::FILE* log = std::fopen(kLogFile, "a");
    if (!log) return;  // the entry is dropped; nothing depends on the log
    std::fprintf(log, "%s\n", kEntryRule);
    if (message) std::fprintf(log, "%s\n", message);
    if (second) std::fprintf(log, "%s\n", second);
    // Only entries that reached the file count toward the limit.
    ++sound_log_count;
    std::fclose(log);
}

}  // namespace sound
