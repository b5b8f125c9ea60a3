// Scenario lines: a short upper-case key and values separated by single
// spaces. One table of lines serves both directions, so a field is written
// and read back in the same place of the same line.
//
// On reading, a line is matched against the keys by its first characters
// (the key's length) regardless of case and scanned right after the key;
// any other line goes back to the host. Reading a line stops at the first
// value that is missing or not a number, leaving that field and the rest as
// they were. An integer outside 32 bits, or a number that is not finite
// (nan, inf), leaves its field as it was and reading goes on with the next
// value: no such value ever reaches the vessel's state. Finite values are
// used as they are.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "host_api.h"

namespace kit {

// One value of a scenario line: a field of the vessel and how it is written.
struct LineValue {
    enum Kind { kInteger, kFixed4, kFixed6, kName, kSpacedName };
    Kind kind;
    int* i = nullptr;
    double* d = nullptr;
    char* text = nullptr;
    std::size_t size = 0;  // bytes of a text field with its terminator
};

// "%d"
inline LineValue integer(int& v) { return {LineValue::kInteger, &v}; }
// "%0.4f": positions, states, vector components
inline LineValue fixed4(double& v) { return {LineValue::kFixed4, nullptr, &v}; }
// "%0.6f": angles in radians
inline LineValue fixed6(double& v) { return {LineValue::kFixed6, nullptr, &v}; }
// "%s": one word, cut to the field's width when read
template <std::size_t N>
LineValue name(char (&v)[N]) {
    return {LineValue::kName, nullptr, nullptr, v, N};
}
// A name that may hold a space: values are scanned as words, so its first
// space is written as "+" and turned back when read.
template <std::size_t N>
LineValue spacedName(char (&v)[N]) {
    return {LineValue::kSpacedName, nullptr, nullptr, v, N};
}

struct ScenarioLine {
    const char* key;
    std::vector<LineValue> values;
};

// The text written after the key: the values with one space between them.
std::string lineText(const ScenarioLine& line);

// Writes every line, in table order, after the host's own lines.
void saveLines(FILEHANDLE scn, std::span<const ScenarioLine> lines);

// Reads one line of a scenario into the fields of the first line of the
// table whose key it begins with; false when no key matches.
bool readLine(const char* text, std::span<const ScenarioLine> lines);

// Reads the vessel's block: lines of the table into their fields, every
// other line to the host's own parser.
void loadLines(VESSEL& vessel, FILEHANDLE scn, void* status, std::span<const ScenarioLine> lines);

}  // namespace kit
