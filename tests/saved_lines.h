// Reading a saved scenario: the lines of one vessel's block, and the values
// of one of its lines.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testkit {

// The lines of the block of vessel NAME in a saved scenario, without the
// indent, the name line and END: the host's lines, then the module's.
inline std::vector<std::string> savedBlock(const std::string& saved, const std::string& name) {
    std::istringstream in(saved);
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string text; std::getline(in, text);) {
        const auto start = text.find_first_not_of(' ');
        text = start == std::string::npos ? "" : text.substr(start);
        if (!inside && text.rfind(name + ":", 0) == 0) {
            inside = true;
        } else if (inside && text == "END") {
            break;
        } else if (inside) {
            lines.push_back(text);
        }
    }
    return lines;
}

// The text after the key of line KEY in the block of vessel NAME; nothing
// when the block has no such line.
inline std::optional<std::string> savedLine(const std::string& saved, const std::string& name, const std::string& key) {
    for (const std::string& line : savedBlock(saved, name)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != key) continue;
        const auto rest = line.find_first_not_of(' ', first.size());
        return rest == std::string::npos ? std::string() : line.substr(rest);
    }
    return std::nullopt;
}

// The numbers of that line.
inline std::vector<double> savedValues(const std::string& saved, const std::string& name, const std::string& key) {
    std::vector<double> values;
    if (const auto line = savedLine(saved, name, key)) {
        std::istringstream words(*line);
        for (double v; words >> v;) values.push_back(v);
    }
    return values;
}

}  // namespace testkit
