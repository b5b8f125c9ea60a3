// Files that quelt-sim writes (saves, dumps, HUD pictures) are written whole
// or not at all: a failed write leaves what was there before.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// Writes `text` to a temporary file beside `file`, then renames it over
// `file`; the file's missing folders are made first. Throws
// Error("cannot write FILE: reason") on failure.
void writeWholeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace host
