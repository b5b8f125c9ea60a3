// The event log: what a pilot would notice, in the order it happens. Vessels
// made and gone, parts hung on and let go, notes shown and gone, keys
// pressed, input boxes opened and answered. Each event is one JSON object,
// {"t": simt, "frame": n, "event": KIND, ...fields}, kept in memory for the
// run and, when asked, written to a file one object a line as it happens.
//
// The kinds and their fields (names UTF-8, as the dump gives them):
//   created    vessel, class
//   deleted    vessel
//   attached   parent, point, point_index, child, child_point, child_point_index
//   detached   parent, point, point_index, child
//   note       text                 (an annotation's text set to a new, non-empty text)
//   note_gone  text                 (that text cleared, or its annotation deleted)
//   key        vessel, key, consumed (a buffered key; vessel null when nothing has the focus)
//   input_box  title, vessel
//   typed      text, accepted
// "frame" counts frames run, the one in progress included: an event during
// the first frame has frame 1, one between frames the number run so far.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

using Event = nlohmann::ordered_json;

class EventLog {
public:
    // The log so far and every later event go to `file` too (its missing
    // folders made), one JSON object a line. Throws Error when it cannot be
    // opened.
    void writeTo(const std::filesystem::path& file);

    // Records an event. `fields` is an object whose texts are the modules'
    // Windows-1252 bytes; they are kept as UTF-8.
    void add(double simt, long frame, std::string_view kind, const Event& fields);

    // A cause whose outcome is known only after its effects (a key and
    // whether it was taken, a typed text and whether it was accepted): mark
    // its place before the effects, then `fill` it. Events recorded between
    // the two wait for it before they go to the file. One place at a time.
    size_t markPlace();
    void fill(size_t place, double simt, long frame, std::string_view kind, const Event& fields);

    // The run is over: later events (modules cleaning up) are not recorded.
    // Never throws.
    void stop();
    // Stops, and makes sure the file holds every event: throws Error when a
    // write failed (a full disk, say).
    void finish();

    const std::vector<Event>& all() const { return events_; }

private:
    Event made(double simt, long frame, std::string_view kind, const Event& fields) const;
    void writePending();

    static constexpr size_t kNoPlace = static_cast<size_t>(-1);
    std::vector<Event> events_;
    size_t written_ = 0;       // events already in the file
    size_t place_ = kNoPlace;  // a marked place not yet filled
    std::ofstream file_;
    std::filesystem::path file_name_;
    bool stopped_ = false;
    bool write_failed_ = false;
};

}  // namespace host
