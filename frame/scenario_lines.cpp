/*
 * Writes and reads a vessel's scenario lines through one table. Saving formats each line's values
 * into one space-separated string under its key. Loading gives each scenario line to the first
 * table entry whose key it begins with and hands unmatched lines to the vessel's own parser, so
 * values come back into the fields they were written from.
 */
#include "scenario_lines.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

constexpr char kSpaceMark = '+';  // stands for the first space of a spaced name

// Compares only the key's characters, ignoring case. A line shorter than the key fails at its
// terminator, because no key character is zero. A line with more letters after the key still
// matches.
bool keyMatches(const char* line, const char* key) {
    for (; *key; ++key, ++line) {
        if (std::toupper(static_cast<unsigned char>(*line)) != std::toupper(static_cast<unsigned char>(*key)))
            return false;
    }
    return true;
}

template <typename... Args>
void append(std::string& out, const char* fmt, Args... args) {
    // Measures first, then grows the string by the length plus one for the terminator that
    // snprintf writes, and shrinks it back. For "%0.4f" with 1.5, n is 6 ("1.5000") and the string
    // ends 6 bytes longer.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return;
    const std::size_t used = out.size();
    out.resize(used + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + used, static_cast<std::size_t>(n) + 1, fmt, args...);
    out.resize(used + static_cast<std::size_t>(n));
}

// Texts are written up to their field width even if a field lost its
// terminator.
void writeValue(std::string& out, const LineValue& v) {
    switch (v.kind) {
        case LineValue::kInteger:
            append(out, "%d", *v.i);
            break;
        case LineValue::kFixed4:
            append(out, "%0.4f", *v.d);
            break;
        case LineValue::kFixed6:
            append(out, "%0.6f", *v.d);
            break;
        case LineValue::kName:
        case LineValue::kSpacedName: {
            const std::size_t start = out.size();
            append(out, "%.*s", static_cast<int>(v.size - 1), v.text);
            if (v.kind == LineValue::kSpacedName) {
                // The search starts at this value, so earlier values are untouched and only this
                // value's first space becomes the mark.
                const std::size_t space = out.find(' ', start);
                if (space != std::string::npos) out[space] = kSpaceMark;
            }
            break;
        }
    }
}

const char* skipSpace(const char* p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// Reads one value at p; false when there is none to read, which ends the
// line. A number that does not fit its field leaves the field as it was.
bool readValue(const char*& p, const LineValue& v) {
    p = skipSpace(p);
    if (!*p) return false;
    char* end = nullptr;
    switch (v.kind) {
        case LineValue::kInteger: {
            errno = 0;
            const long long value = std::strtoll(p, &end, 10);
            if (end == p) return false;
            // For "3000000000" strtoll succeeds, but the value is above INT_MAX. The field keeps
            // its old value while p still moves past the number.
            if (errno != ERANGE && value >= INT_MIN && value <= INT_MAX) *v.i = static_cast<int>(value);
            break;
        }
        case LineValue::kFixed4:
        case LineValue::kFixed6: {
            const double value = std::strtod(p, &end);
            if (end == p) return false;
            if (std::isfinite(value)) *v.d = value;
            break;
        }
        case LineValue::kName:
        case LineValue::kSpacedName: {
            const char* word_end = p;
            while (*word_end && !std::isspace(static_cast<unsigned char>(*word_end))) ++word_end;
            // A name longer than its field is cut to the field's width; the rest
            // of the word never spills into the next value.
            std::size_t n = static_cast<std::size_t>(word_end - p);
            // A field of 8 bytes keeps at most 7 characters of the word.
            if (n > v.size - 1) n = v.size - 1;
            std::memcpy(v.text, p, n);
            v.text[n] = '\0';
            if (v.kind == LineValue::kSpacedName) {
                // Only the first '+' turns back into a space, matching the single space that
                // writeValue marks.
                if (char* mark = std::strchr(v.text, kSpaceMark)) *mark = ' ';
            }
            p = word_end;
            return true;
        }
    }
    p = end;
    return true;
}

}  // namespace

std::string lineText(const ScenarioLine& line) {
    std::string text;
    for (std::size_t i = 0; i < line.values.size(); ++i) {
        if (i > 0) text += ' ';
        writeValue(text, line.values[i]);
    }
    return text;
}

void saveLines(FILEHANDLE scn, std::span<const ScenarioLine> lines) {
    for (const ScenarioLine& line : lines) {
        const std::string text = lineText(line);
        oapiWriteScenario_string(scn, line.key, text.c_str());
    }
}

bool readLine(const char* text, std::span<const ScenarioLine> lines) {
    for (const ScenarioLine& line : lines) {
        if (!keyMatches(text, line.key)) continue;
        const char* p = text + std::strlen(line.key);
        for (const LineValue& v : line.values)
            if (!readValue(p, v)) break;
        return true;
    }
    return false;
}

void loadLines(VESSEL& vessel, FILEHANDLE scn, void* status, std::span<const ScenarioLine> lines) {
    char* text;
    while (oapiReadScenario_nextline(scn, text)) {
        if (!readLine(text, lines)) vessel.ParseScenarioLineEx(text, status);
    }
}

}  // namespace kit
