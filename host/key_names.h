// Key names of the script and the interactive runner ("NumPad5", "Up", "LShift")
// and the host's keyboard codes they stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The code of a key name, without regard to case; empty for an unknown name.
// "Shift", "Ctrl" and "Alt" name the left keys.
std::optional<int> keyCode(std::string_view name);

// The name of a code ("0x..." for a code without one).
std::string keyName(int code);

// True for the six modifier keys (left and right Shift, Ctrl, Alt).
bool isModifierKey(int code);

}  // namespace host
