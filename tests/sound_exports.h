// The exports the astronauts' sound connector looks up in "OrbiterSound.dll",
// in the order it looks them up: a stand-in add-on offers these.
#pragma once

#include <string>
#include <vector>

namespace testkit {

inline const std::vector<std::string> kSoundExports = {
    "LoadVesselWaveOBSound3",
    "PlayVesselWaveOBSound3",
    "PlayVesselExclusiveWaveOBSound3",
    "StopVesselWave3",
    "IsPlayingVesselWave3",
    "IsPlayingRadioVesselWave",
    "SoundOption3",
    "SetFrequency",
    "GetVesselSoundID3",
    "ReplaceStockOBSound3",
    "GetVersionOBSound3",
    "LoadVesselWave3dOBSound4",
    "Set3dWaveParametersOBSound4",
    "IsOrbiterSound3dOBSound4",
};

}  // namespace testkit
