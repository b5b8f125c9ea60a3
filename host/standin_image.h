// The file image of a stand-in module for Windows: a DLL with no code of its
// own beyond one jump per export, each to a function of the host, so that
// the system's loader and GetProcAddress find the stand-in as they would
// find the real add-on. Plain bytes, built the same on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ImageExport {
    std::string name;
    const void* target;  // where a call of the export goes, in this process
};

// A 64-bit PE DLL named `file` that exports `exports` (in any order).
std::vector<std::uint8_t> standInImage(const std::string& file, std::vector<ImageExport> exports);

}  // namespace host
