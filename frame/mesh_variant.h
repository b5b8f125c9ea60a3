// Meshes that come in two variants live under "QUELT/DX9/" when a graphics
// client runs in the host process and under "QUELT/DX7/" otherwise. The
// class set-up calls gcConnect() first; the names are then asked for.
#pragma once

#include <string>

namespace kit {

// "QUELT/DX9/<name>" or "QUELT/DX7/<name>", by gcClientPresent().
std::string variantMesh(const char* name);

}  // namespace kit
