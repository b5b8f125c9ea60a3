/*
 * Carries out parsed script commands on a Sim and reports on an output stream. run reads one line
 * at a time, parseScriptLine turns it into a Command, and execute dispatches on the variant to one
 * Sim call. That call gives back a headline that is empty for all but create, save, dump and hud.
 * In answer mode each command is followed by a report built from one Sim::dump. Between commands
 * the runner keeps only the last HUD size and the count of log lines already reported.
 */
#include <istream>
#include <ostream>

#include "hud_view.h"
#include "script.h"
#include "sim.h"
#include "whole_file.h"

namespace host {
namespace {

// Joins the lambdas below into one visitor, so std::visit picks the one whose parameter matches
// the held alternative. Every lambda returns std::string, as std::visit needs; one that returned a
// bare string literal would deduce const char* and not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The HUD size until a `hudsize` command changes it, for a picture of a HUD
// that reads null.
constexpr int kDefaultHudWidth = 1024;
constexpr int kDefaultHudHeight = 768;

}  // namespace

// The HUD size starts at the defaults and changes only through a hudsize command run here; a size
// set on the Sim directly is not seen by the runner.
ScriptRunner::ScriptRunner(Sim& sim, std::ostream& out, bool answer)
    : sim_(sim), out_(out), answer_(answer), hud_width_(kDefaultHudWidth), hud_height_(kDefaultHudHeight) {}

void ScriptRunner::run(std::istream& in, const std::string& file) {
    std::string line;
    // number counts every line read, blank and comment lines included, so it matches the line in
    // the file. getline waits for each line, so with standard input a command is carried out
    // before the next one is read.
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            const std::optional<Command> command = parseScriptLine(line);
            if (!command) continue;
            const std::string headline = execute(*command);
            // Without answer mode only hud reaches out_, as the HUD text or the "drew FILE" line;
            // the created, saved and dumped lines are dropped.
            if (answer_)
                answer(headline);
            else if (std::holds_alternative<cmd::Hud>(*command) && !headline.empty())
                out_ << headline << std::flush;
        } catch (const Error& e) {
            // Only Error is caught; its message is kept and the file name and this line's number
            // are added. Other exception types pass through without them.
            throw Error(file, number, e.message());
        }
    }
}

std::string ScriptRunner::execute(const Command& command) {
    return std::visit(
        Overloaded{
            [&](const cmd::Dt& c) {
                sim_.setDt(c.seconds);
                return std::string();
            },
            [&](const cmd::Warp& c) {
                sim_.setWarp(c.factor);
                return std::string();
            },
            [&](const cmd::RunFrames& c) {
                sim_.runFrames(c.frames);
                return std::string();
            },
            [&](const cmd::RunSeconds& c) {
                sim_.runSeconds(c.seconds);
                return std::string();
            },
            [&](const cmd::Focus& c) {
                sim_.focus(c.vessel);
                return std::string();
            },
            [&](const cmd::Key& c) {
                sim_.key(c.code, c.modifiers);
                return std::string();
            },
            [&](const cmd::Hold& c) {
                sim_.hold(c.codes, c.seconds);
                return std::string();
            },
            [&](const cmd::Type& c) {
                sim_.type(c.text);
                return std::string();
            },
            [&](const cmd::Cancel&) {
                sim_.cancel();
                return std::string();
            },
            [&](const cmd::GrapplePoints& c) {
                sim_.setGrapplePoints(c.show);
                return std::string();
            },
            [&](const cmd::Camera& c) {
                sim_.setCamera(c.external ? CameraMode::External : CameraMode::Cockpit);
                return std::string();
            },
            [&](const cmd::Aperture& c) {
                sim_.setApertureDeg(c.degrees);
                return std::string();
            },
            [&](const cmd::HudSize& c) {
                sim_.setHudSize(c.width, c.height);
                // Copied only after setHudSize accepted the size, so a refused size leaves the SVG
                // size unchanged too.
                hud_width_ = c.width;
                hud_height_ = c.height;
                return std::string();
            },
            [&](const cmd::Create& c) { return "created " + sim_.create(c.vessel, c.vessel_class) + "\n"; },
            [&](const cmd::Delete& c) {
                sim_.deleteVessel(c.vessel);
                return std::string();
            },
            [&](const cmd::Place& c) {
                sim_.place(c.vessel, c.pos, c.frame);
                return std::string();
            },
            [&](const cmd::Align& c) {
                sim_.align(c.vessel, c.child_side, c.point, c.other, c.pos);
                return std::string();
            },
            [&](const cmd::Orient& c) {
                sim_.orient(c.vessel, c.degrees);
                return std::string();
            },
            [&](const cmd::Velocity& c) {
                sim_.velocity(c.vessel, c.vel);
                return std::string();
            },
            [&](const cmd::Spin& c) {
                sim_.spin(c.vessel, c.degrees_per_s);
                return std::string();
            },
            [&](const cmd::Attach& c) {
                sim_.attach(c.parent, c.parent_point, c.child, c.child_point);
                return std::string();
            },
            [&](const cmd::Detach& c) {
                sim_.detach(c.child);
                return std::string();
            },
            [&](const cmd::Plugin& c) {
                sim_.plugin(c.file, c.exports);
                return std::string();
            },
            [&](const cmd::Save& c) {
                sim_.save(c.file);
                return "saved " + c.file + "\n";
            },
            [&](const cmd::Dump& c) {
                writeWholeFile(c.file, sim_.dump().dump(2) + "\n");
                return "dumped " + c.file + "\n";
            },
            [&](const cmd::Hud& c) {
                // With no file the HUD is turned into text and returned as the headline. With a
                // file the SVG gets the size remembered here, plus the annotations of a full dump.
                if (c.file.empty()) return hudText(sim_.hud());
                writeWholeFile(c.file, hudSvg(sim_.hud(), hud_width_, hud_height_, sim_.dump()["annotations"]));
                return "drew " + c.file + "\n";
            },
        },
        command);
}

// What a person flying the run by hand needs after a command: time, focus,
// camera, an open input box, the notes on screen and new log lines.
void ScriptRunner::answer(const std::string& headline) {
    const nlohmann::json state = sim_.dump();
    const nlohmann::json& time = state["time"];
    // The headline comes first, then for example "t 1 s, frame 50, step 0.02 s, warp 1, focus
    // none, camera cockpit"; a camera mode of 0 reads as cockpit and any other value as external.
    out_ << headline;
    out_ << "t " << time.value("simt", 0.0) << " s, frame " << time.value("frame", 0L) << ", step "
         << time.value("simdt", 0.0) << " s, warp " << time.value("warp", 1.0) << ", focus "
         << (state["focus"].is_string() ? state["focus"].get<std::string>() : "none") << ", camera "
         << (state["camera"].value("mode", 0) == 0 ? "cockpit" : "external") << "\n";
    if (const nlohmann::json& box = state["input_box"]; box.is_object())
        out_ << "input box \"" << box.value("title", std::string()) << "\" open\n";
    for (const nlohmann::json& note : state.value("annotations", nlohmann::json::array()))
        if (const std::string text = note.value("text", std::string()); !text.empty())
            out_ << "note \"" << text << "\"\n";
    const nlohmann::json log = state.value("log", nlohmann::json::array());
    // Only entries past those already reported are printed: with 3 shown and 5 in the log, entries
    // 3 and 4 (counting from 0) go out and the count becomes 5. A shorter log prints nothing and
    // lowers the count.
    for (size_t i = log_lines_shown_; i < log.size(); ++i) out_ << "log " << log[i].get<std::string>() << "\n";
    log_lines_shown_ = log.size();
    // The empty line ends one answer; the flush lets a reader on a pipe see it before the next
    // command is read.
    out_ << "\n" << std::flush;
}

}  // namespace host
