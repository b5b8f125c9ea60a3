/*
 * Prints one double with the caller's format by measuring the text first, then writing it into a
 * string of exactly that length.
 */
#include "format_text.h"

#include <cstdio>

namespace host {

std::string formatText(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.pop_back();  // the terminator
    return text;
}

}  // namespace host
