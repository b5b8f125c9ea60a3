// Files that quelt-sim writes (saves, dumps, HUD pictures) are written whole
// or not at all: a failed write leaves what was there before. Files it reads
// (scenarios, scripts, configurations) must be regular files: a device such
// as /dev/zero would be read forever.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Writes `text` to a temporary file beside `file`, then renames it over
// `file`; the file's missing folders are made first. Throws
// Error("cannot write FILE: reason") on failure.
void writeWholeFile(const std::filesystem::path& file, std::string_view text);

// Whether `file` is a regular file (or a link to one).
bool isRegularFile(const std::filesystem::path& file);

// The whole text of a regular file; none when it does not exist. Throws
// Error(file, 0, "not a regular file") for anything else that exists, and
// Error(file, 0, "cannot read it") when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace host
