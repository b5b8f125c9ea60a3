/*
 * Reads words and numbers out of configuration and scenario lines, where a blank is a space, tab,
 * carriage return or line feed and a word is any run of other characters. parseNumbers and
 * leadingVector both split the text into words first and then parse each word, so a number glued
 * to other text fails instead of being half-read.
 */
#include "parse_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks of any length separate words, so "  1\t2  " gives two words, and an empty or
// all-blank text gives none.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::optional<double> parseNumber(std::string_view word) {
    const std::string w(trim(word));
    if (w.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(w.c_str(), &end);
    // strtod stops at the first character it cannot read, so "1.5x" leaves end short of the
    // string's end and is rejected; isfinite also rejects infinities and NaN.
    if (end != w.c_str() + w.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::vector<double>> parseNumbers(std::string_view text, size_t count) {
    const std::vector<std::string> words = splitWords(text);
    if (words.size() != count) return std::nullopt;
    std::vector<double> out;
    for (const std::string& w : words) {
        const auto d = parseNumber(w);
        if (!d) return std::nullopt;
        out.push_back(*d);
    }
    return out;
}

std::optional<VECTOR3> leadingVector(std::string_view text) {
    const std::vector<std::string> words = splitWords(text);
    if (words.size() < 3) return std::nullopt;
    VECTOR3 v{};
    for (int i = 0; i < 3; ++i) {
        const auto d = parseNumber(words[i]);
        if (!d) return std::nullopt;
        v[i] = *d;
    }
    return v;
}

std::string lowerCase(std::string_view text) {
    std::string s(text);
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace host
