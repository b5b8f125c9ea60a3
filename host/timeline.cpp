#include "timeline.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "error.h"

namespace host {
namespace {

// A note this many frames after a part was hung or let go is told with it.
constexpr long kNoteFrames = 3;
// A part let go and hung elsewhere or gone within this many frames (a scan's
// cycle) is told as one move.
constexpr long kMoveFrames = 4;

std::string field(const Event& e, const char* name) {
    const auto it = e.find(name);
    if (it == e.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// "SM1 ASP": a vessel and one of its points (its index when it has no name).
std::string pointOf(const Event& e, const char* vessel, const char* point, const char* index) {
    std::string id = field(e, point);
    if (id.empty()) id = "point " + field(e, index);
    return field(e, vessel) + " " + id;
}

std::string words(const Event& e) {
    const std::string kind = field(e, "event");
    if (kind == "created") return field(e, "vessel") + " appears (" + field(e, "class") + ")";
    if (kind == "deleted") return field(e, "vessel") + " is gone";
    if (kind == "attached") return field(e, "child") + " hangs on " + pointOf(e, "parent", "point", "point_index");
    if (kind == "detached") return field(e, "parent") + " lets go of " + field(e, "child");
    if (kind == "note") return field(e, "text") + " shows on screen";
    if (kind == "note_gone") return field(e, "text") + " leaves the screen";
    if (kind == "key") {
        const std::string vessel = field(e, "vessel");
        if (vessel.empty()) return "key " + field(e, "key") + ": no vessel has the focus";
        return "key " + field(e, "key") + " on " + vessel + (e.value("consumed", false) ? "" : ": ignored");
    }
    if (kind == "input_box") {
        const std::string vessel = field(e, "vessel");
        return (vessel.empty() ? "an input box asks" : vessel + " asks") + ": " + field(e, "title");
    }
    if (kind == "typed")
        return "typed \"" + field(e, "text") + "\": " + (e.value("accepted", false) ? "accepted" : "refused");
    Event rest = e;  // a kind this printer does not know: as it stands
    for (const char* known : {"t", "frame", "event"}) rest.erase(known);
    return kind + " " + rest.dump();
}

bool movesAPart(const Event& e) {
    const std::string kind = field(e, "event");
    return kind == "attached" || kind == "detached";
}

// Events that may stand between a part let go and where it goes.
bool inBetween(const Event& e) {
    const std::string kind = field(e, "event");
    return kind == "key" || kind == "note_gone";
}

// The vessel whose key was the last thing before event i in its frame.
std::string keyedBy(const std::vector<Event>& events, size_t i) {
    const long frame = events[i].value("frame", 0L);
    for (size_t k = i; k-- > 0 && events[k].value("frame", 0L) == frame;)
        if (field(events[k], "event") == "key") return field(events[k], "vessel");
    return "";
}

}  // namespace

std::string clockText(double seconds) {
    constexpr long kHundredthsPerMinute = 6000;
    const long hundredths = std::isfinite(seconds) && seconds > 0 ? std::lround(seconds * 100) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld.%02ld", hundredths / kHundredthsPerMinute,
                  hundredths % kHundredthsPerMinute / 100, hundredths % 100);
    return text;
}

std::vector<std::string> timeline(const std::vector<Event>& events) {
    std::vector<std::string> lines;
    std::vector<bool> told(events.size(), false);
    for (size_t i = 0; i < events.size(); ++i) {
        if (told[i]) continue;
        const Event& e = events[i];
        std::string text = words(e);
        size_t last = i;
        // Let go, then hung elsewhere or gone: one move. Taken by the vessel
        // whose key did it, the move is told as that vessel's.
        if (field(e, "event") == "detached") {
            const long frame = e.value("frame", 0L);
            const std::string part = field(e, "child");
            for (size_t j = i + 1; j < events.size() && events[j].value("frame", 0L) <= frame + kMoveFrames; ++j) {
                const Event& next = events[j];
                const std::string kind = field(next, "event");
                if (kind == "attached" && field(next, "child") == part) {
                    const std::string taker = field(next, "parent");
                    if (next.value("frame", -1L) == frame && keyedBy(events, i) == taker) {
                        text = taker + " takes " + part + " from " + pointOf(e, "parent", "point", "point_index");
                    } else {
                        text = field(e, "parent") + " lets go of " + part + " at " +
                               pointOf(next, "parent", "point", "point_index");
                    }
                    told[last = j] = true;
                    break;
                }
                if (kind == "deleted" && field(next, "vessel") == part) {
                    text = field(e, "parent") + " lets go of " + part + " and it is gone";
                    told[last = j] = true;
                    break;
                }
                if (!inBetween(next)) break;
            }
        }
        // What the part's move put on screen, if it follows closely.
        if (movesAPart(e)) {
            const long frame = events[last].value("frame", 0L);
            for (size_t j = last + 1; j < events.size() && events[j].value("frame", 0L) <= frame + kNoteFrames; ++j) {
                const std::string kind = field(events[j], "event");
                if (kind == "note") {
                    text += ": " + field(events[j], "text");
                    told[j] = true;
                    break;
                }
                if (!inBetween(events[j])) break;
            }
        }
        lines.push_back(clockText(e.value("t", 0.0)) + "  " + text);
    }
    return lines;
}

void printTimeline(std::istream& log, const std::string& file, std::ostream& out) {
    std::vector<Event> events;
    std::string line;
    for (int number = 1; std::getline(log, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Event e = Event::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object() || !e.contains("event") || !e["event"].is_string() || !e.contains("t") ||
            !e["t"].is_number())
            throw Error(file, number, "not an event: " + line.substr(0, 60));
        events.push_back(std::move(e));
    }
    for (const std::string& l : timeline(events)) out << l << "\n";
}

}  // namespace host
