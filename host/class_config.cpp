/*
 * Parses a class configuration text into generic items, attachment points and docking ports, and
 * serves the items to modules through the oapiReadItem_* calls. ConfigFile::parse runs a
 * three-state machine. Outside a block, each line must be Key = value. BEGIN_ATTACHMENT or
 * BEGIN_DOCKLIST switches to a state where each line is parsed as a point or a dock until the
 * matching END line. A malformed line throws Error with the file name and line number. The
 * oapiReadItem_* functions find the ConfigFile behind a FILEHANDLE, take the last item of the key,
 * convert its text, and leave the output untouched on any failure.
 */
#include "class_config.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "error.h"
#include "parse_text.h"
#include "text_encoding.h"
#include "whole_file.h"

namespace host {
namespace {

// The caller's buffer therefore needs room for 256 bytes: up to 255 copied plus the terminator.
constexpr size_t kItemStringMax = 255;  // oapiReadItem_string: bytes before the terminator

// A block line: "P|C  px py pz  dx dy dz  rx ry rz  ID [LOOSE]".
ConfigPoint parsePoint(const std::vector<std::string>& w, const std::string& file, int line) {
    // Exactly 11 words, or 12 with a trailing LOOSE in any case. For example, "C 0 0 1 0 0 1 0 1 0
    // GS" yields a child point with id GS that is not loose.
    const bool kind_ok = w.size() >= 11 && (equalNoCase(w[0], "P") || equalNoCase(w[0], "C"));
    const bool loose_ok = w.size() == 11 || (w.size() == 12 && equalNoCase(w[11], "LOOSE"));
    if (!kind_ok || !loose_ok)
        throw Error(file, line, "expected an attachment: P|C  x y z  dx dy dz  rx ry rz  ID [LOOSE]");
    double n[9];
    for (int i = 0; i < 9; ++i) {
        const auto d = parseNumber(w[1 + i]);
        if (!d) throw Error(file, line, "not a number in an attachment: " + w[1 + i]);
        n[i] = *d;
    }
    // The kind is P or C, so anything that is not P is a point for children. Word 10 is the id,
    // and a 12th word can only be LOOSE by the check above.
    return {equalNoCase(w[0], "P"), {n[0], n[1], n[2]}, {n[3], n[4], n[5]}, {n[6], n[7], n[8]}, w[10], w.size() == 12};
}

ConfigDock parseDock(std::string_view text, const std::string& file, int line) {
    // The nine numbers of the line are mapped, in order, to pos, dir and rot.
    const auto n = parseNumbers(text, 9);
    if (!n) throw Error(file, line, "expected a docking port: x y z  dx dy dz  rx ry rz");
    const std::vector<double>& v = *n;
    return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}};
}

// Checks a generic item at read time, so a bad Size or Mass fails the whole parse and not a later
// module read.
double genericNumber(const std::string& value, const std::string& key, const std::string& file, int line) {
    const auto d = parseNumber(value);
    if (!d) throw Error(file, line, key + " is not a number: " + value);
    return *d;
}

}  // namespace

ConfigFile ConfigFile::parse(std::string_view text, const std::string& file) {
    ConfigFile cfg;
    cfg.file = file;
    // Which kind of line is expected next. block_line remembers where the open block began, so an
    // unterminated block is reported there and not at the end of the file.
    enum { kItems, kAttachments, kDocks } block = kItems;
    int block_line = 0;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::string_view l = raw;
        // Everything from the first ';' on is a comment, so no value or block line can contain a
        // ';'.
        if (const size_t c = l.find(';'); c != std::string_view::npos) l = l.substr(0, c);
        l = trim(l);
        if (l.empty()) continue;
        // Inside a block no Key = value lines are accepted. A nested BEGIN line is parsed as a
        // point or dock and so throws.
        if (block == kAttachments) {
            if (equalNoCase(l, "END_ATTACHMENT"))
                block = kItems;
            else
                cfg.points.push_back(parsePoint(splitWords(l), file, line));
            continue;
        }
        if (block == kDocks) {
            if (equalNoCase(l, "END_DOCKLIST"))
                block = kItems;
            else
                cfg.docks.push_back(parseDock(l, file, line));
            continue;
        }
        if (equalNoCase(l, "BEGIN_ATTACHMENT") || equalNoCase(l, "BEGIN_DOCKLIST")) {
            // Both BEGIN keywords end at the same step, which only differs in the state entered.
            block = equalNoCase(l, "BEGIN_ATTACHMENT") ? kAttachments : kDocks;
            block_line = line;
            continue;
        }
        const size_t eq = l.find('=');
        if (eq == std::string_view::npos) throw Error(file, line, "expected Key = value: " + std::string(l));
        const std::string key(trim(l.substr(0, eq)));
        const std::string value(trim(l.substr(eq + 1)));
        // An empty value is allowed, for example "Module =" stores an empty string.
        if (key.empty()) throw Error(file, line, "an item without a key");
        const std::string k = lowerCase(key);
        // Keys compare in lower case, so "MASS", "Mass" and "mass" all fill cfg.mass, and a later
        // line overwrites an earlier one.
        if (k == "size")
            cfg.size = genericNumber(value, key, file, line);
        else if (k == "mass")
            cfg.mass = genericNumber(value, key, file, line);
        else if (k == "module")
            cfg.module = value;
        else if (k == "meshname")
            cfg.mesh = value;
        // Generic items are also kept here, so modules can still read them through item().
        cfg.items.emplace_back(key, value);
    }
    if (block != kItems)
        throw Error(
            file, block_line,
            block == kAttachments ? "BEGIN_ATTACHMENT without END_ATTACHMENT" : "BEGIN_DOCKLIST without END_DOCKLIST");
    return cfg;
}

// An absent file gives none. Otherwise the text is parsed, and parse errors propagate as Error.
std::optional<ConfigFile> ConfigFile::load(const std::filesystem::path& path) {
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) return std::nullopt;
    return parse(*text, path.string());
}

// Scans the whole list instead of stopping at the first match, so the last line naming the key
// wins.
const std::string* ConfigFile::item(std::string_view key) const {
    const std::string* found = nullptr;
    for (const auto& [k, v] : items)
        if (equalNoCase(k, key)) found = &v;
    return found;
}

}  // namespace host

// ------------------------------------------------------ oapiReadItem_*

namespace {
const std::string* readItem(FILEHANDLE f, const char* item) {
    // Null unless the handle is open as a configuration file. A null item name also yields null.
    auto* cfg = static_cast<host::ConfigFile*>(host::openFile(f, HostFile::kConfig));
    return cfg && item ? cfg->item(item) : nullptr;
}
}  // namespace

bool oapiReadItem_string(FILEHANDLE f, const char* item, char* string) {
    const std::string* v = readItem(f, item);
    if (!v || !string) return false;
    // Longer values are cut at 255 bytes, and the result is always terminated.
    const size_t n = std::min(v->size(), host::kItemStringMax);
    std::memcpy(string, v->data(), n);
    string[n] = '\0';
    return true;
}

bool oapiReadItem_float(FILEHANDLE f, const char* item, double& d) {
    const std::string* v = readItem(f, item);
    const auto n = v ? host::parseNumber(*v) : std::nullopt;
    if (n) d = *n;
    return n.has_value();
}

bool oapiReadItem_int(FILEHANDLE f, const char* item, int& i) {
    const std::string* v = readItem(f, item);
    if (!v) return false;
    // Surrounding blanks are trimmed. The rest must be a whole base-10 integer in the 32-bit
    // range, so " 7 " gives 7, while "12.5", "7x" or an empty value give false.
    const std::string s(host::trim(*v));
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || n < INT32_MIN || n > INT32_MAX) return false;
    i = static_cast<int>(n);
    return true;
}

bool oapiReadItem_bool(FILEHANDLE f, const char* item, bool& b) {
    const std::string* v = readItem(f, item);
    if (!v) return false;
    // Only TRUE or FALSE in any case are accepted. "1", "yes" and anything else return false and
    // leave b as it was.
    if (host::equalNoCase(*v, "TRUE"))
        b = true;
    else if (host::equalNoCase(*v, "FALSE"))
        b = false;
    else
        return false;
    return true;
}

bool oapiReadItem_vec(FILEHANDLE f, const char* item, VECTOR3& vec) {
    const std::string* v = readItem(f, item);
    // The vector is read through leadingVector, and vec is written only when that succeeds.
    const auto parsed = v ? host::leadingVector(*v) : std::nullopt;
    if (parsed) vec = *parsed;
    return parsed.has_value();
}
