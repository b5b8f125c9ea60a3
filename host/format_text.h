// Numbers written into saved files at full length: no fixed buffer, so a
// large finite value (a date of 1e200 printed with ten decimals) is written
// whole and reads back.
#pragma once

#include <string>

namespace host {

// One number printed with a printf format that takes one double ("%0.6f").
std::string formatText(const char* format, double value);

}  // namespace host
