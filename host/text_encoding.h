// Texts of the modules are Windows-1252 bytes; everything the host shows as
// data is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Each byte as the Windows-1252 character it stands for ("\xB0" gives "°");
// the five bytes that code page leaves unassigned give U+FFFD.
std::string utf8FromWindows1252(std::string_view text);

// Compares without regard to ASCII case.
bool equalNoCase(std::string_view a, std::string_view b);

}  // namespace host
