/*
 * Draws a progress line on a stream using carriage returns, rate-limited by a wall clock that can
 * be replaced. ClearsProgress wraps another stream's buffer so that every write through it first
 * clears that line. finish blanks the line and sets width_ to 0, so finishing twice writes only
 * once.
 */
#include "progress.h"

#include <chrono>
#include <ostream>
#include <string>

#include "timeline.h"

namespace host {
namespace {

constexpr double kQuietSeconds = 3;       // a run shorter than this shows nothing
constexpr double kRefreshSeconds = 0.25;  // between two lines

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Progress::Progress(std::ostream& out, bool shown, WallClock wall)
    : out_(out), shown_(shown), wall_(wall ? std::move(wall) : WallClock(steadySeconds)), start_(wall_()) {}

Progress::~Progress() { finish(); }

void Progress::frame(double simt, long frames) {
    if (!shown_) return;
    const double now = wall_();
    // With the defaults nothing appears until 3 s of real time have passed, and after that at most
    // one line every 0.25 s.
    if (now - start_ < kQuietSeconds || (last_ >= 0 && now - last_ < kRefreshSeconds)) return;
    last_ = now;
    std::string line = "quelt-sim: t " + clockText(simt) + ", frame " + std::to_string(frames) + ", " +
                       std::to_string(static_cast<long>(now - start_)) + " s";
    const size_t width = line.size();
    // When a 38-character line follows a 40-character one, 2 blanks are added so no tail of the
    // old line is left.
    if (line.size() < width_) line.append(width_ - line.size(), ' ');  // cover a longer line before
    width_ = width;
    out_ << '\r' << line << std::flush;
}

void Progress::finish() {
    if (!shown_ || width_ == 0) return;
    out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

ClearsProgress::ClearsProgress(std::ostream& target, Progress& progress)
    : std::ostream(nullptr), buffer_(target.rdbuf(), progress) {
    rdbuf(&buffer_);
}

int ClearsProgress::Buffer::overflow(int c) {
    progress_.finish();
    // EOF is not a character: it is answered as success and nothing is written.
    return c == traits_type::eof() ? traits_type::not_eof(c) : target_->sputc(static_cast<char>(c));
}

std::streamsize ClearsProgress::Buffer::xsputn(const char* s, std::streamsize n) {
    progress_.finish();
    return target_->sputn(s, n);
}

}  // namespace host
