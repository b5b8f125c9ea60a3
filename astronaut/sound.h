// The connector to the OrbiterSound add-on: finds its library among the
// modules already loaded in the process (it never loads it), looks its
// functions up by name, gets each vessel's sound id and guards every call.
// Problems go to the log file "OrbiterSound_Log.txt" in the current
// directory. Without the add-on every call does nothing and returns 0.
//
// The state is module-wide, shared by every astronaut of one module.
#pragma once

#include "host_api.h"

namespace sound {

// The vessel's sound id, or -1 (and a log entry) when the add-on is absent,
// too old or gives none.
int ConnectToOrbiterSoundDLL(OBJHANDLE vessel);

// The add-on's result, or 0 when it was not called: a missing function, a
// sound id outside 0..59, a wave number outside 1..60, an option outside 1..24.
int LoadWave(int id, int wave, const char* file, int extent);
int PlayWave(int id, int wave, int mode, int volume, int frequency);
int StopWave(int id, int wave);
int SetSoundOption(int id, int option, int value);

// One log entry: a line of hyphens, then each text that is not null on its
// own line. At most 101 entries are written while the module is loaded.
void WriteSoundLog(const char* message, const char* second);

}  // namespace sound
