// A long run's progress, shown on a terminal: after a few seconds of real
// time one line, rewritten in place, tells the simulated time and the frames
// run; it is cleared when the run ends. Shown only when asked for (the
// program asks when standard error is a terminal), so a run whose standard
// error goes to a file or a pipe writes nothing there.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>

namespace host {

class Progress {
public:
    using WallClock = std::function<double()>;  // real seconds, from any start

    // Writes to `out` when `shown`; `wall` tells the real time (a steady
    // clock unless a test gives its own).
    Progress(std::ostream& out, bool shown, WallClock wall = {});
    ~Progress();  // clears the line
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // After each frame: the simulated time and the frames run so far.
    void frame(double simt, long frames);
    // Clears the line, if one was shown.
    void finish();

private:
    std::ostream& out_;
    bool shown_;
    WallClock wall_;
    double start_, last_ = -1;  // real seconds: the run's start, the last line written
    size_t width_ = 0;          // of the line on screen, 0 for none
};

// Output that clears the progress line before anything is written to it, so
// that what a run prints (the HUD, answers) starts on a clean line.
class ClearsProgress : public std::ostream {
public:
    ClearsProgress(std::ostream& target, Progress& progress);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::streambuf* target, Progress& progress) : target_(target), progress_(progress) {}

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override { return target_->pubsync(); }

    private:
        std::streambuf* target_;
        Progress& progress_;
    };
    Buffer buffer_;
};

}  // namespace host
