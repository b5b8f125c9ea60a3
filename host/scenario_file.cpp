/*
 * Parses scenario text into a Scenario and moves each vessel's own lines to and from module
 * callbacks. contentLines numbers and left-trims the lines once. Reader then walks them in order,
 * and its block method consumes lines up to a matching end marker. parse sends each BEGIN_ block
 * to readEnvironment, readFocus or readShips and skips unknown blocks whole. The
 * oapiReadScenario_nextline and oapiWriteScenario_ functions take handles opened as a
 * ScenarioBlock or a ScenarioOut. The first hands out a vessel's stored lines one per call, and
 * the others append indented "ITEM VALUE" lines.
 */
#include "scenario_file.h"

#include <sstream>

#include "error.h"
#include "format_text.h"
#include "host_file.h"
#include "parse_text.h"
#include "text_encoding.h"
#include "value_limits.h"

namespace host {
namespace {

// Up to ten significant digits, with no trailing zeros.
constexpr const char* kItemFloatFormat = "%0.10g";

// Lines of the file with their numbers; blank lines dropped, leading blanks
// and line ends removed.
std::vector<std::pair<int, std::string>> contentLines(std::string_view text) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    // Blank lines are counted too, so the numbers carried into errors match the lines of the file.
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        std::string l = raw.substr(start);
        while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
        if (trim(l).empty()) continue;
        out.emplace_back(line, std::move(l));
    }
    return out;
}

class Reader {
public:
    Reader(std::string_view text, const std::string& file) : lines_(contentLines(text)), file_(file) {}
    bool done() const { return next_ >= lines_.size(); }
    // Precondition: done() is false. There is no bounds check.
    const std::pair<int, std::string>& take() { return lines_[next_++]; }
    // Lines up to the END line of a block that began at `begin_line`.
    std::vector<std::pair<int, std::string>> block(const char* end, const std::string& what, int begin_line) {
        std::vector<std::pair<int, std::string>> out;
        while (!done()) {
            const auto& l = take();
            // The end marker matches regardless of case and surrounding blanks. The end line is
            // consumed but not returned.
            if (equalNoCase(trim(l.second), end)) return out;
            out.push_back(l);
        }
        // No end line was found, so the error points at the line that opened the block.
        throw Error(file_, begin_line, what + " without " + end);
    }

private:
    std::vector<std::pair<int, std::string>> lines_;
    size_t next_ = 0;
    // Held by reference, so the string passed to the constructor must outlive the Reader.
    const std::string& file_;
};

void readEnvironment(Scenario& s, const std::vector<std::pair<int, std::string>>& lines) {
    for (const auto& [line, text] : lines) {
        const std::vector<std::string> w = splitWords(text);
        if (equalNoCase(w[0], "Date")) {
            // Exactly three words are required. Any other shape, or a third word that is not a
            // number, leaves mjd empty and raises the error.
            const auto mjd = w.size() == 3 && equalNoCase(w[1], "MJD") ? parseNumber(w[2]) : std::nullopt;
            if (!mjd) throw Error(s.file, line, "expected Date MJD number");
            if (!within(*mjd, kLargestMjd))
                throw Error(s.file, line, "the date must be at most " + limitText(kLargestMjd));
            s.mjd = *mjd;
        } else if (equalNoCase(w[0], "Body")) {
            VECTOR3 p{};
            bool ok = w.size() == 5;
            // Reads words 2 to 4 as x, y and z, and stops at the first word that is not a number.
            for (int i = 0; ok && i < 3; ++i) {
                const auto d = parseNumber(w[2 + i]);
                ok = d.has_value();
                if (ok) p[i] = *d;
            }
            if (!ok) throw Error(s.file, line, "expected Body NAME x y z");
            if (!within(p, kLargestCoordinate))
                throw Error(s.file, line,
                            "a body's position must be at most " + limitText(kLargestCoordinate) + " m each way");
            // The line is kept so that loadScenario can report an unknown body name at its source
            // line.
            s.bodies.push_back({w[1], p, line});
        } else if (!equalNoCase(w[0], "System") && !equalNoCase(w[0], "Context")) {
            throw Error(s.file, line, "unknown environment line: " + text);
        }
    }
}

void readFocus(Scenario& s, const std::vector<std::pair<int, std::string>>& lines) {
    for (const auto& [line, text] : lines) {
        const std::vector<std::string> w = splitWords(text);
        if (w.size() != 2 || !equalNoCase(w[0], "Ship")) throw Error(s.file, line, "expected Ship NAME");
        // Each Ship line overwrites the previous one, so the last one wins.
        s.focus = w[1];
        s.focus_line = line;
    }
}

void readShips(Scenario& s, Reader& in, int begin_line) {
    while (true) {
        // The lines are taken one at a time, not through block, because each vessel ends at its
        // own END line, inside END_SHIPS.
        if (in.done()) throw Error(s.file, begin_line, "BEGIN_SHIPS without END_SHIPS");
        const auto [line, text] = in.take();
        const std::string_view header = trim(text);
        if (equalNoCase(header, "END_SHIPS")) return;
        // The split is at the first colon. A header without a colon leaves both parts empty, and
        // the check below then rejects it.
        const size_t colon = header.find(':');
        ScenarioVessel v;
        v.line = line;
        if (colon != std::string_view::npos) {
            v.name = trim(header.substr(0, colon));
            v.classname = trim(header.substr(colon + 1));
        }
        // The name must be a single word, but the class may contain blanks.
        if (v.name.empty() || v.classname.empty() || splitWords(v.name).size() != 1)
            throw Error(s.file, line, "expected NAME:CLASS");
        // The vessel's lines are stored unchecked and handed to the module when it loads its
        // state.
        v.lines = in.block("END", "vessel " + v.name, line);
        s.vessels.push_back(std::move(v));
    }
}

}  // namespace

Scenario Scenario::parse(std::string_view text, const std::string& file) {
    Scenario s;
    s.file = file;
    Reader in(text, file);
    while (!in.done()) {
        const auto [line, raw] = in.take();
        const std::string l(trim(raw));
        if (equalNoCase(l, "BEGIN_ENVIRONMENT"))
            readEnvironment(s, in.block("END_ENVIRONMENT", l, line));
        else if (equalNoCase(l, "BEGIN_FOCUS"))
            readFocus(s, in.block("END_FOCUS", l, line));
        else if (equalNoCase(l, "BEGIN_SHIPS"))
            readShips(s, in, line);
        else if (l.rfind("BEGIN_", 0) == 0)
            in.block(("END_" + l.substr(6)).c_str(), l, line);  // not ours
        else
            throw Error(file, line, "unexpected line outside a block: " + l);
    }
    return s;
}

}  // namespace host

// --------------------------------------------- reading and writing for modules

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    auto* b = static_cast<host::ScenarioBlock*>(host::openFile(scn, HostFile::kScenarioBlock));
    // Returns false when the handle is not an open scenario block or when the block has no lines
    // left.
    if (!b || b->next >= b->lines.size()) return false;
    b->current_line = b->lines[b->next].first;
    // The line is copied into buffer, so the pointer handed out stays valid, and may be edited,
    // until the next call on this block.
    b->buffer = b->lines[b->next].second;
    ++b->next;
    line = b->buffer.data();
    return true;
}

void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string) {
    auto* out = static_cast<host::ScenarioOut*>(host::openFile(scn, HostFile::kScenarioOut));
    if (!out) return;
    // The two-space indent matches the layout that saveScenario writes inside vessel blocks. A
    // null item or value is written as empty text.
    out->text += "  ";
    out->text += item ? item : "";
    out->text += ' ';
    out->text += string ? string : "";
    out->text += '\n';
}

void oapiWriteScenario_int(FILEHANDLE scn, const char* item, int i) {
    oapiWriteScenario_string(scn, item, std::to_string(i).c_str());
}

void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double d) {
    oapiWriteScenario_string(scn, item, host::formatText(host::kItemFloatFormat, d).c_str());
}

void oapiWriteScenario_vec(FILEHANDLE scn, const char* item, const VECTOR3& vec) {
    std::string text;
    // The three components are written on one line, separated by single spaces.
    for (int i = 0; i < 3; ++i) text += (i ? " " : "") + host::formatText(host::kItemFloatFormat, vec[i]);
    oapiWriteScenario_string(scn, item, text.c_str());
}
