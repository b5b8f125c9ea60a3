#include "replay_page.h"

#include <string>

#include "error.h"
#include "whole_file.h"

namespace host {

void writeReplayPage(const std::filesystem::path& file, const std::filesystem::path& root,
                     const nlohmann::ordered_json& recording) {
    const std::filesystem::path page_template = root / "Replay" / "replay.html";
    const std::optional<std::string> page = readWholeFile(page_template);
    const std::string marker = "@RECORDING@";
    const size_t at = page ? page->find(marker) : std::string::npos;
    if (at == std::string::npos)
        throw Error("cannot write " + file.string() + ": no replay page template " + page_template.string());
    // The recording sits in a script element: no "<" may close it early, and
    // "<" appears in JSON only inside strings, where \u003c stands for it.
    std::string data;
    for (char c : recording.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) {
        if (c == '<')
            data += "\\u003c";
        else
            data += c;
    }
    writeWholeFile(file, page->substr(0, at) + data + page->substr(at + marker.size()));
}

}  // namespace host
