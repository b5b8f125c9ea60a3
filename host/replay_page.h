// The replay page: one self-contained HTML file that plays a run back in 3D
// (replay/page.html and replay/player.js). The build makes its template in
// the runnable tree, Replay/replay.html, with three.js and the player
// inlined; the page is that template with the recording put in.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace host {

// Writes the page for `recording` (ReplayRecorder::recording) to `file`,
// whole or not at all, its missing folders made. Throws Error when the
// template is missing from `root` or the file cannot be written.
void writeReplayPage(const std::filesystem::path& file, const std::filesystem::path& root,
                     const nlohmann::ordered_json& recording);

}  // namespace host
