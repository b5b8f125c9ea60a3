// Reading words and numbers out of configuration and scenario lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_types.h"

namespace host {

std::string_view trim(std::string_view text);  // without surrounding blanks and line ends
std::vector<std::string> splitWords(std::string_view text);
// One number making up the whole word.
std::optional<double> parseNumber(std::string_view word);
// Exactly `count` numbers making up the whole text; none otherwise.
std::optional<std::vector<double>> parseNumbers(std::string_view text, size_t count);
// Three numbers at the start of the text, whatever follows; none otherwise.
std::optional<VECTOR3> leadingVector(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace host
