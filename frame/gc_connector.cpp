#include "gc_connector.h"

#include "platform.h"

namespace {

// Client modules, searched in this order; the first loaded one is taken.
constexpr const char* kClientFiles[] = {"D3D9Client.dll", "D3D9ClientDebug.dll", "D3D11Client.dll"};

// The client's extension entry points, bound in this order. Only the first
// decides anything; the others are kept for parity with the client's API.
enum Entry {
    gcClientID,
    gcGetSurfaceAttribs,
    gcConvertSurface,
    gcGenerateMipMaps,
    gcRegisterRenderProc,
    gcDeleteCustomCamera,
    gcCustomCameraOnOff,
    gcSetupCustomCamera,
    gcSketchpadVersion,
    gcLoadSketchMesh,
    gcDeleteSketchMesh,
    gcCreatePoly,
    gcDeletePoly,
    gcWorldToScreenSpace,
    gcMeshMaterial,
    kEntryCount
};
constexpr const char* kEntryNames[kEntryCount] = {"gcClientID",          "gcGetSurfaceAttribs",  "gcConvertSurface",
                                                  "gcGenerateMipMaps",   "gcRegisterRenderProc", "gcDeleteCustomCamera",
                                                  "gcCustomCameraOnOff", "gcSetupCustomCamera",  "gcSketchpadVersion",
                                                  "gcLoadSketchMesh",    "gcDeleteSketchMesh",   "gcCreatePoly",
                                                  "gcDeletePoly",        "gcWorldToScreenSpace", "gcMeshMaterial"};

HMODULE client = nullptr;  // set once found, never cleared
void* entry[kEntryCount] = {};

}  // namespace

bool gcConnect() {
    if (client) return entry[gcClientID] != nullptr;
    for (const char* file : kClientFiles) {
        client = platform::findLoadedModule(file);
        if (client) break;
    }
    if (!client) {
        oapiWriteLog("gcAPI: [Graphics Client Not Found]");
        return false;
    }
    for (int i = 0; i < kEntryCount; ++i) entry[i] = platform::findExport(client, kEntryNames[i]);
    return entry[gcClientID] != nullptr;
}

bool gcClientPresent() { return client != nullptr && entry[gcClientID] != nullptr; }
