/*
 * Maps key names to the host's key codes and back through a single table searched in order.
 * keyCode matches a name without regard to case and returns the code of the first match. keyName
 * returns the first name listed for a code, so LShift, LCtrl and LAlt are shown. Shift, Ctrl and
 * Alt, listed last, only serve when reading names. isModifierKey checks a code against the six
 * modifier keys.
 */
#include "key_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "keys.h"

namespace host {
namespace {

// One name for one code; a code with several accepted names has one entry for each.
struct KeyName {
    const char* name;
    int code;
};

// The standard scan-code table under the names a pilot types. The first name
// of a code is the one shown for it.
constexpr KeyName kKeyNames[] = {
    {"Escape", OAPI_KEY_ESCAPE},
    {"1", OAPI_KEY_1},
    {"2", OAPI_KEY_2},
    {"3", OAPI_KEY_3},
    {"4", OAPI_KEY_4},
    {"5", OAPI_KEY_5},
    {"6", OAPI_KEY_6},
    {"7", OAPI_KEY_7},
    {"8", OAPI_KEY_8},
    {"9", OAPI_KEY_9},
    {"0", OAPI_KEY_0},
    {"Minus", OAPI_KEY_MINUS},
    {"Equals", OAPI_KEY_EQUALS},
    {"Back", OAPI_KEY_BACK},
    {"Tab", OAPI_KEY_TAB},
    {"Q", OAPI_KEY_Q},
    {"W", OAPI_KEY_W},
    {"E", OAPI_KEY_E},
    {"R", OAPI_KEY_R},
    {"T", OAPI_KEY_T},
    {"Y", OAPI_KEY_Y},
    {"U", OAPI_KEY_U},
    {"I", OAPI_KEY_I},
    {"O", OAPI_KEY_O},
    {"P", OAPI_KEY_P},
    {"LBracket", OAPI_KEY_LBRACKET},
    {"RBracket", OAPI_KEY_RBRACKET},
    {"Enter", OAPI_KEY_RETURN},
    {"LCtrl", OAPI_KEY_LCONTROL},
    {"A", OAPI_KEY_A},
    {"S", OAPI_KEY_S},
    {"D", OAPI_KEY_D},
    {"F", OAPI_KEY_F},
    {"G", OAPI_KEY_G},
    {"H", OAPI_KEY_H},
    {"J", OAPI_KEY_J},
    {"K", OAPI_KEY_K},
    {"L", OAPI_KEY_L},
    {"Semicolon", OAPI_KEY_SEMICOLON},
    {"Apostrophe", OAPI_KEY_APOSTROPHE},
    {"Grave", OAPI_KEY_GRAVE},
    {"LShift", OAPI_KEY_LSHIFT},
    {"Backslash", OAPI_KEY_BACKSLASH},
    {"Z", OAPI_KEY_Z},
    {"X", OAPI_KEY_X},
    {"C", OAPI_KEY_C},
    {"V", OAPI_KEY_V},
    {"B", OAPI_KEY_B},
    {"N", OAPI_KEY_N},
    {"M", OAPI_KEY_M},
    {"Comma", OAPI_KEY_COMMA},
    {"Period", OAPI_KEY_PERIOD},
    {"Slash", OAPI_KEY_SLASH},
    {"RShift", OAPI_KEY_RSHIFT},
    {"NumPadMultiply", OAPI_KEY_MULTIPLY},
    {"LAlt", OAPI_KEY_LALT},
    {"Space", OAPI_KEY_SPACE},
    {"CapsLock", OAPI_KEY_CAPITAL},
    {"F1", OAPI_KEY_F1},
    {"F2", OAPI_KEY_F2},
    {"F3", OAPI_KEY_F3},
    {"F4", OAPI_KEY_F4},
    {"F5", OAPI_KEY_F5},
    {"F6", OAPI_KEY_F6},
    {"F7", OAPI_KEY_F7},
    {"F8", OAPI_KEY_F8},
    {"F9", OAPI_KEY_F9},
    {"F10", OAPI_KEY_F10},
    {"NumLock", OAPI_KEY_NUMLOCK},
    {"ScrollLock", OAPI_KEY_SCROLL},
    {"NumPad7", OAPI_KEY_NUMPAD7},
    {"NumPad8", OAPI_KEY_NUMPAD8},
    {"NumPad9", OAPI_KEY_NUMPAD9},
    {"NumPadMinus", OAPI_KEY_SUBTRACT},
    {"NumPad4", OAPI_KEY_NUMPAD4},
    {"NumPad5", OAPI_KEY_NUMPAD5},
    {"NumPad6", OAPI_KEY_NUMPAD6},
    {"NumPadPlus", OAPI_KEY_ADD},
    {"NumPad1", OAPI_KEY_NUMPAD1},
    {"NumPad2", OAPI_KEY_NUMPAD2},
    {"NumPad3", OAPI_KEY_NUMPAD3},
    {"NumPad0", OAPI_KEY_NUMPAD0},
    {"NumPadDecimal", OAPI_KEY_DECIMAL},
    {"F11", OAPI_KEY_F11},
    {"F12", OAPI_KEY_F12},
    {"NumPadEnter", OAPI_KEY_NUMPADENTER},
    {"RCtrl", OAPI_KEY_RCONTROL},
    {"NumPadDivide", OAPI_KEY_DIVIDE},
    {"RAlt", OAPI_KEY_RALT},
    {"Home", OAPI_KEY_HOME},
    {"Up", OAPI_KEY_UP},
    {"PageUp", OAPI_KEY_PRIOR},
    {"Left", OAPI_KEY_LEFT},
    {"Right", OAPI_KEY_RIGHT},
    {"End", OAPI_KEY_END},
    {"Down", OAPI_KEY_DOWN},
    {"PageDown", OAPI_KEY_NEXT},
    {"Insert", OAPI_KEY_INSERT},
    {"Delete", OAPI_KEY_DELETE},
    // Short names of the left modifier keys.
    {"Shift", OAPI_KEY_LSHIFT},
    {"Ctrl", OAPI_KEY_LCONTROL},
    {"Alt", OAPI_KEY_LALT},
};

// Names match only when their lengths are equal and each pair of characters agrees after tolower.
// The cast to unsigned char keeps bytes above 127 within the range tolower accepts.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// A linear search in table order, so "shift", "SHIFT" and "Shift" all give the left Shift code.
std::optional<int> keyCode(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (sameName(name, k.name)) return k.code;
    return std::nullopt;
}

// The first entry with the code wins, which picks the long names over the short aliases placed at
// the end.
std::string keyName(int code) {
    for (const KeyName& k : kKeyNames)
        if (k.code == code) return k.name;
    char hex[8];
    // Only the low byte is printed, so the text always fits the buffer: 300 gives "0x2C".
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(code) & 0xFFu);
    return hex;
}

bool isModifierKey(int code) {
    // Only the six physical keys are listed; the aliases share their codes.
    constexpr int kModifiers[] = {OAPI_KEY_LSHIFT,   OAPI_KEY_RSHIFT, OAPI_KEY_LCONTROL,
                                  OAPI_KEY_RCONTROL, OAPI_KEY_LALT,   OAPI_KEY_RALT};
    return std::find(std::begin(kModifiers), std::end(kModifiers), code) != std::end(kModifiers);
}

}  // namespace host
