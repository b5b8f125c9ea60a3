// The script of a quelt-sim run: one command a line, "#" starts a comment.
// parseScriptLine turns a line into a Command and knows nothing of the
// simulation; ScriptRunner carries commands out on a Sim.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error.h"
#include "host_types.h"

namespace host {

class Sim;

namespace cmd {
struct Dt {
    double seconds;
};
struct Warp {
    double factor;
};
struct RunFrames {
    long frames;
};
struct RunSeconds {
    double seconds;
};
struct Focus {
    std::string vessel;
};
struct Key {
    int code;
    std::vector<int> modifiers;
};  // a buffered press and release
struct Hold {
    std::vector<int> codes;
    double seconds;
};
struct Type {
    std::string text;
};
struct Cancel {};
struct GrapplePoints {
    bool show;
};
struct Camera {
    bool external;
};
struct Aperture {
    double degrees;
};
struct HudSize {
    int width, height;
};
struct Create {
    std::string vessel, vessel_class;
};
struct Delete {
    std::string vessel;
};
struct Place {
    std::string vessel;
    VECTOR3 pos;
    std::string frame;
};  // frame empty: global
struct Align {
    std::string vessel;
    bool child_side;
    int point;
    std::string other;
    VECTOR3 pos;
};
struct Orient {
    std::string vessel;
    VECTOR3 degrees;
};
struct Velocity {
    std::string vessel;
    VECTOR3 vel;
};
struct Spin {
    std::string vessel;
    VECTOR3 degrees_per_s;
};
struct Attach {
    std::string parent;
    int parent_point;
    std::string child;
    int child_point;
};
struct Detach {
    std::string child;
};
struct Plugin {
    std::string file;
    std::vector<std::string> exports;
};
struct Save {
    std::string file;
};
struct Dump {
    std::string file;
};
struct Hud {
    std::string file;
};  // empty: print the HUD as text
}  // namespace cmd

using Command = std::variant<cmd::Dt, cmd::Warp, cmd::RunFrames, cmd::RunSeconds, cmd::Focus, cmd::Key, cmd::Hold,
                             cmd::Type, cmd::Cancel, cmd::GrapplePoints, cmd::Camera, cmd::Aperture, cmd::HudSize,
                             cmd::Create, cmd::Delete, cmd::Place, cmd::Align, cmd::Orient, cmd::Velocity, cmd::Spin,
                             cmd::Attach, cmd::Detach, cmd::Plugin, cmd::Save, cmd::Dump, cmd::Hud>;

// The command of one line; empty for a blank or comment line. A bad line
// throws Error with the message alone (no file, no line).
std::optional<Command> parseScriptLine(std::string_view line);

// Carries out commands on a Sim. `hud` without a file prints the HUD to
// `out`. With `answer` (a person flying the run by hand) every command is
// answered on `out` with the state that follows it and an empty line.
class ScriptRunner {
public:
    ScriptRunner(Sim& sim, std::ostream& out, bool answer);

    // Every line of `in`, read as it arrives; a bad line throws Error
    // "FILE:LINE: message" and stops the run.
    void run(std::istream& in, const std::string& file);

    // One command; a refused one throws Error with the message alone. Gives
    // the text to show for it: the HUD for `hud`, a line for a file written
    // or a vessel created, else nothing.
    std::string execute(const Command& command);

private:
    void answer(const std::string& headline);

    Sim& sim_;
    std::ostream& out_;
    bool answer_;
    int hud_width_, hud_height_;  // as last set, for a picture of a HUD that reads null
    size_t log_lines_shown_ = 0;  // log lines already answered
};

}  // namespace host
