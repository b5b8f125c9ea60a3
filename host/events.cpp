/*
 * Builds events as ordered JSON objects, keeps them in memory and streams them to a file, one
 * object a line. add and fill build each event with made, which puts t, frame and event first and
 * then the caller's fields converted to UTF-8. writePending appends everything past written_ to
 * the file, but waits while a place from markPlace is open, so events recorded after a mark stay
 * in memory until fill inserts their cause ahead of them. World::event stamps each event with the
 * clock and the frame in progress.
 */
#include "events.h"

#include <cerrno>
#include <cstring>

#include "error.h"
#include "text_encoding.h"
#include "world.h"

namespace host {
namespace {

// Texts of the modules as the log shows them: UTF-8.
void toUtf8(Event& fields) {
    // Only top-level string values are converted; strings inside nested arrays or objects keep
    // their bytes as given.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it->is_string()) *it = utf8FromWindows1252(it->get<std::string>());
}

}  // namespace

void EventLog::writeTo(const std::filesystem::path& file) {
    // A bare file name has an empty parent, so no folder is made for it.
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
        std::error_code ignored;  // a failure shows when the file will not open
        std::filesystem::create_directories(folder, ignored);
    }
    file_.close();
    // clear drops error flags left by an earlier file, so the check after open judges this file
    // alone.
    file_.clear();
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) throw Error("cannot write " + file.string() + ": " + std::strerror(errno));
    file_name_ = file;
    write_failed_ = false;
    // Resetting written_ makes writePending copy every event held in memory, including those
    // recorded before the file was named.
    written_ = 0;  // the file holds the whole log, from its first event
    writePending();
}

Event EventLog::made(double simt, long frame, std::string_view kind, const Event& fields) const {
    Event e = {{"t", simt}, {"frame", frame}, {"event", kind}};
    Event rest = fields;
    toUtf8(rest);
    // A field named t, frame or event replaces the host's value but keeps its place at the front,
    // since ordered_json keeps a key's first position.
    for (auto it = rest.begin(); it != rest.end(); ++it) e[it.key()] = *it;
    return e;
}

void EventLog::add(double simt, long frame, std::string_view kind, const Event& fields) {
    if (stopped_) return;
    events_.push_back(made(simt, frame, kind, fields));
    writePending();
}

size_t EventLog::markPlace() {
    place_ = events_.size();
    return place_;
}

void EventLog::fill(size_t place, double simt, long frame, std::string_view kind, const Event& fields) {
    // Only the place last marked is filled; filling clears it even when nothing is inserted, so
    // held events are released.
    if (place != place_) return;
    place_ = kNoPlace;
    if (stopped_ || place > events_.size()) return;
    // Inserting at the mark puts the cause before its effects: marked at 5, two events added at 5
    // and 6 move to 6 and 7.
    events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(place), made(simt, frame, kind, fields));
    writePending();
}

void EventLog::writePending() {
    // Nothing is written while a place is open, because the cause still has to go in before those
    // events.
    if (place_ != kNoPlace) return;
    if (!file_.is_open() || write_failed_) {
        // With no file, or after a failed write, events count as written; writeTo starts again
        // from the first.
        written_ = events_.size();
        return;
    }
    for (; written_ < events_.size(); ++written_) file_ << events_[written_].dump() << '\n';
    // A failed stream stays failed, and finish reports it.
    write_failed_ = !file_;
}

void EventLog::stop() {
    // Dropping an open place releases the events held behind it without their cause.
    place_ = kNoPlace;
    writePending();
    stopped_ = true;
}

void EventLog::finish() {
    stop();
    if (!file_.is_open()) return;
    file_.flush();
    if (write_failed_ || !file_) throw Error("cannot write " + file_name_.string());
}

// During runFrame clock.frame is incremented only at the end, so adding one gives the frame in
// progress.
long World::eventFrame() const { return in_frame_ ? clock.frame + 1 : clock.frame; }

void World::event(std::string_view kind, const Event& fields) { events.add(clock.simt, eventFrame(), kind, fields); }

}  // namespace host
