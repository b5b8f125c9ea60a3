/*
 * Parses one line of a run script into a Command. parseScriptLine strips a # comment, takes the
 * first word as the command name and looks it up in kCommands. The matching parser reads the rest
 * of the line through Words, which consumes words from left to right and throws an Error, prefixed
 * with the command name, on any word that is missing or malformed. Words::end then rejects
 * anything left over. parseKey, parseHeldKeys and twoWay build key chords and two-valued switches
 * on top of Words.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "key_names.h"
#include "value_limits.h"

namespace host {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For example, "  ab \n" becomes "ab", and a line of only blanks becomes empty.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The words of a line after its command, read one by one; each reader names
// what it wanted in the error it throws.
class Words {
public:
    Words(std::string_view command, std::string_view rest) : command_(command), rest_(rest) {}

    bool atEnd() const { return trimmed(rest_).empty(); }

    std::string_view word(const char* what) {
        // find_first_not_of returns npos on an all-blank rest. Clamping it to size empties rest_,
        // so the next check reports the missing word.
        rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kBlanks)));
        if (rest_.empty()) fail(std::string("missing ") + what);
        // A word ends at the next blank or at the end of the line.
        const size_t end = std::min(rest_.size(), rest_.find_first_of(kBlanks));
        // The view points into the line given to parseScriptLine, so the parsers copy each word
        // into a std::string before they keep it.
        const std::string_view w = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return w;
    }

    // The rest of the line, blanks around it removed.
    std::string_view rest() {
        const std::string_view r = trimmed(rest_);
        rest_ = {};
        return r;
    }

    double number(const char* what) { return toNumber(word(what), what); }

    VECTOR3 vector(const char* what) {
        const double x = number(what), y = number(what), z = number(what);
        return {x, y, z};
    }

    int index(const char* what) {
        const std::string_view w = word(what);
        int value = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // from_chars accepts no '+' and no blanks. "-1" parses but is rejected as negative, "3x"
        // fails the end check, and a value out of int range sets ec.
        if (ec != std::errc() || end != w.data() + w.size() || value < 0)
            fail(std::string(what) + " is not a point index: \"" + std::string(w) + "\"");
        return value;
    }

    // A length of time written "Ns" ("2s", "0.5s").
    double seconds(const char* what) {
        std::string_view w = word(what);
        // "2s" gives 2. "s" is too short, and "2" has no unit.
        if (w.size() < 2 || w.back() != 's') fail(std::string(what) + " must be written Ns, as in 2s");
        const double s = toNumber(w.substr(0, w.size() - 1), what);
        constexpr double kLongest = 1e9;  // s, some thirty years: beyond it a run is a typing error
        if (s < 0) fail(std::string(what) + " must not be negative");
        if (s > kLongest) fail(std::string(what) + " must not be more than 1e9 s");
        return s;
    }

    void keyword(std::string_view expected) {
        const std::string_view w = word(std::string(expected).c_str());
        // The comparison is exact and case-sensitive: "IN" does not match "in".
        if (w != expected) fail("expected \"" + std::string(expected) + "\", not \"" + std::string(w) + "\"");
    }

    void end() {
        if (!atEnd()) fail("unexpected \"" + std::string(trimmed(rest_)) + "\"");
    }

    [[noreturn]] void fail(const std::string& message) const { throw Error(std::string(command_) + ": " + message); }

private:
    double toNumber(std::string_view w, const char* what) const {
        double value = 0;
        // from_chars rejects a leading '+', so it is skipped here and "+3" reads as 3.
        const char* first = w.data() + (w.starts_with('+') ? 1 : 0);
        const auto [end, ec] = std::from_chars(first, w.data() + w.size(), value);
        // from_chars accepts "inf" and "nan", and isfinite rejects both.
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
            fail(std::string(what) + " is not a number: \"" + std::string(w) + "\"");
        return value;
    }

    std::string_view command_;
    std::string_view rest_;
};

double positive(Words& w, double value, const char* what) {
    // Zero and negative values are rejected.
    if (!(value > 0)) w.fail(std::string(what) + " must be greater than zero");
    return value;
}

int keyOf(Words& w, std::string_view name) {
    const std::optional<int> code = keyCode(name);
    if (!code) w.fail("unknown key \"" + std::string(name) + "\"");
    return *code;
}

// "Shift+Ctrl+G": every part but the last a modifier, each at most once.
cmd::Key parseKey(Words& w) {
    const std::string_view text = w.word("key");
    cmd::Key key{};
    size_t start = 0;
    for (;;) {
        const size_t plus = text.find('+', start);
        // A substr length of npos takes the rest of the text. For example, "Shift+Ctrl+G" yields
        // Shift, then Ctrl, then G as the key.
        const int code = keyOf(w, text.substr(start, plus == std::string_view::npos ? plus : plus - start));
        if (plus == std::string_view::npos) {
            key.code = code;
            return key;
        }
        // Every part before the last must be a modifier, so "G+Shift" fails on G.
        if (!isModifierKey(code)) w.fail("\"" + keyName(code) + "\" is not Shift, Ctrl or Alt");
        // Each modifier may appear only once: "Shift+Shift+A" fails on the second Shift.
        for (int m : key.modifiers)
            if (m == code) w.fail("\"" + keyName(code) + "\" given twice");
        key.modifiers.push_back(code);
        start = plus + 1;
    }
}

// Unlike parseKey, any keys may be joined with '+', and repeats are not checked. For example,
// "A+B" holds A and B together.
std::vector<int> parseHeldKeys(Words& w) {
    const std::string_view text = w.word("keys");
    std::vector<int> codes;
    size_t start = 0;
    for (;;) {
        const size_t plus = text.find('+', start);
        codes.push_back(keyOf(w, text.substr(start, plus == std::string_view::npos ? plus : plus - start)));
        if (plus == std::string_view::npos) return codes;
        start = plus + 1;
    }
}

template <typename T>
T twoWay(Words& w, std::string_view off, std::string_view on, T value_off, T value_on) {
    const std::string_view v = w.word((std::string(off) + " or " + std::string(on)).c_str());
    if (v == off) return value_off;
    if (v == on) return value_on;
    // fail never returns, so no return statement is needed after it.
    w.fail("expected " + std::string(off) + " or " + std::string(on) + ", not \"" + std::string(v) + "\"");
}

using Parser = std::function<Command(Words&)>;

struct CommandSyntax {
    const char* name;
    Parser parse;  // reads the words after the name; Words::end is checked after it
};

// The table is searched in order, and names must match exactly, including case.
const CommandSyntax kCommands[] = {
    {"dt", [](Words& w) -> Command { return cmd::Dt{positive(w, w.number("seconds"), "the frame length")}; }},
    {"warp", [](Words& w) -> Command { return cmd::Warp{positive(w, w.number("factor"), "the warp")}; }},
    {"run",
     [](Words& w) -> Command {
         const std::string_view amount = w.word("N frames or Ns");
         // A single word ending in 's' means seconds. A fresh Words over that one word lets
         // seconds() check it, so "run 2s" gives RunSeconds(2) while "run 2s frames" fails as a
         // frame count.
         if (amount.ends_with('s') && w.atEnd()) {
             Words again("run", amount);
             return cmd::RunSeconds{again.seconds("the time")};
         }
         long frames = 0;
         const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), frames);
         // A count of zero frames is accepted, and a negative one is rejected.
         if (ec != std::errc() || end != amount.data() + amount.size() || frames < 0)
             w.fail("expected N frames or Ns, not \"" + std::string(amount) + "\"");
         const std::string_view unit = w.word("\"frames\"");
         // "frame" is accepted too, for "run 1 frame".
         if (unit != "frames" && unit != "frame") w.fail("expected \"frames\", not \"" + std::string(unit) + "\"");
         return cmd::RunFrames{frames};
     }},
    {"focus", [](Words& w) -> Command { return cmd::Focus{std::string(w.word("vessel"))}; }},
    {"key", [](Words& w) -> Command { return parseKey(w); }},
    {"hold",
     [](Words& w) -> Command {
         std::vector<int> codes = parseHeldKeys(w);
         // The keys come first, then the time, as in "hold Shift+A 2s".
         return cmd::Hold{std::move(codes), w.seconds("the time")};
     }},
    {"type", [](Words& w) -> Command { return cmd::Type{std::string(w.rest())}; }},
    {"cancel", [](Words&) -> Command { return cmd::Cancel{}; }},
    {"grapple-points", [](Words& w) -> Command { return cmd::GrapplePoints{twoWay(w, "off", "on", false, true)}; }},
    {"camera", [](Words& w) -> Command { return cmd::Camera{twoWay(w, "cockpit", "external", false, true)}; }},
    {"aperture", [](Words& w) -> Command { return cmd::Aperture{w.number("degrees")}; }},
    {"hudsize",
     [](Words& w) -> Command {
         const double width = w.number("width"), height = w.number("height");
         for (double v : {width, height})
             if (v < 1 || v > kLargestHudSize || v != std::floor(v))
                 w.fail("the HUD size must be whole pixels, 1 to " + std::to_string(kLargestHudSize));
         return cmd::HudSize{static_cast<int>(width), static_cast<int>(height)};
     }},
    {"create",
     [](Words& w) -> Command {
         const std::string_view name = w.word("vessel name");
         return cmd::Create{std::string(name), std::string(w.word("class"))};
     }},
    {"delete", [](Words& w) -> Command { return cmd::Delete{std::string(w.word("vessel"))}; }},
    {"place",
     [](Words& w) -> Command {
         // The frame is empty unless the line goes on with "in VESSEL".
         cmd::Place p{std::string(w.word("vessel")), w.vector("position"), ""};
         if (!w.atEnd()) {
             w.keyword("in");
             p.frame = w.word("vessel");
         }
         return p;
     }},
    {"align",
     [](Words& w) -> Command {
         cmd::Align a{};
         a.vessel = w.word("vessel");
         // An example line is "align X child 0 at Y 1 2 3": the side, then the point index, then
         // "at", then the other vessel and a position.
         a.child_side = twoWay(w, "parent", "child", false, true);
         a.point = w.index("the point");
         w.keyword("at");
         a.other = w.word("vessel");
         a.pos = w.vector("position");
         return a;
     }},
    {"orient",
     [](Words& w) -> Command {
         const std::string_view name = w.word("vessel");
         return cmd::Orient{std::string(name), w.vector("angle")};
     }},
    {"velocity",
     [](Words& w) -> Command {
         const std::string_view name = w.word("vessel");
         return cmd::Velocity{std::string(name), w.vector("velocity")};
     }},
    {"spin",
     [](Words& w) -> Command {
         const std::string_view name = w.word("vessel");
         return cmd::Spin{std::string(name), w.vector("angular velocity")};
     }},
    {"attach",
     [](Words& w) -> Command {
         cmd::Attach a{};
         a.parent = w.word("parent");
         a.parent_point = w.index("the parent's point");
         a.child = w.word("child");
         a.child_point = w.index("the child's point");
         return a;
     }},
    {"detach", [](Words& w) -> Command { return cmd::Detach{std::string(w.word("vessel"))}; }},
    {"plugin",
     [](Words& w) -> Command {
         cmd::Plugin p{std::string(w.word("module file")), {}};
         while (!w.atEnd()) p.exports.emplace_back(w.word("export"));
         return p;
     }},
    {"save", [](Words& w) -> Command { return cmd::Save{std::string(w.word("file"))}; }},
    {"dump", [](Words& w) -> Command { return cmd::Dump{std::string(w.word("file"))}; }},
    {"hud",
     [](Words& w) -> Command {
         // Without a file name the HUD command carries no file.
         if (w.atEnd()) return cmd::Hud{};
         return cmd::Hud{std::string(w.word("file"))};
     }},
};

}  // namespace

std::optional<Command> parseScriptLine(std::string_view line) {
    // '#' anywhere in the line starts a comment, even in the middle of a word.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) return std::nullopt;
    const size_t end = std::min(line.size(), line.find_first_of(kBlanks));
    const std::string_view name = line.substr(0, end);
    for (const CommandSyntax& c : kCommands) {
        if (name != c.name) continue;
        Words words(name, line.substr(end));
        Command command = c.parse(words);
        // Words left over once the parser returns make the line an error.
        words.end();
        return command;
    }
    // No table entry matched the first word.
    throw Error("unknown command \"" + std::string(name) + "\"");
}

}  // namespace host
