// quelt-sim: runs a scenario in the headless host, drives it with a script
// and writes what a pilot would see as data (see sim_help.cpp).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <CLI/CLI.hpp>

#include "hud_view.h"
#include "progress.h"
#include "replay_page.h"
#include "replay_recorder.h"
#include "script.h"
#include "sim.h"
#include "sim_help.h"
#include "timeline.h"
#include "whole_file.h"

namespace {

// Exit codes that main returns; 0 means a finished run, printed help or a printed timeline. An
// Error thrown while the Sim is being set up counts as bad arguments, not as a bad run.
constexpr int kExitBadRun = 1;        // a bad scenario, configuration or script line
constexpr int kExitBadArguments = 2;  // the command line itself

// CLI11 fills these values for the run subcommand. An empty string means the option was not given,
// and its step is skipped. For script, "-" means standard input. root defaults to the build's
// QUELT_DEFAULT_ROOT.
struct RunOptions {
    std::string scenario;
    std::string script;
    std::string root = QUELT_DEFAULT_ROOT;
    std::string save;
    std::string dump;
    std::string log = "quelt-sim.log";
    std::string events;
    std::string replay;                // a replay page (.html)
    std::vector<std::string> plugins;  // FILE.dll[:EXPORT,...]
};

// The result tells Progress whether its stream is a terminal; the same check is made with the
// Windows or the POSIX names.
bool standardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

struct PluginSpec {
    std::string file;
    std::vector<std::string> exports;
};

// "FILE.dll:EXPORT,EXPORT" (the exports optional).
PluginSpec parsePlugin(const std::string& text) {
    PluginSpec spec;
    // Without a colon, substr(0, npos) keeps the whole text as the file and lists no exports. A
    // leading colon leaves the file empty, which is refused.
    const size_t colon = text.find(':');
    spec.file = text.substr(0, colon);
    if (spec.file.empty()) throw CLI::ValidationError("--plugin", "a module file name is needed: " + text);
    if (colon == std::string::npos) return spec;
    std::string rest = text.substr(colon + 1);
    // The loop runs while start <= size so that a final empty piece is still checked. "a.dll:X,Y"
    // gives X, then Y, and start reaches 4 and stops. "a.dll:X," and "a.dll:" both reach an empty
    // name and throw.
    for (size_t start = 0; start <= rest.size();) {
        const size_t comma = std::min(rest.find(',', start), rest.size());
        const std::string name = rest.substr(start, comma - start);
        if (name.empty()) throw CLI::ValidationError("--plugin", "an empty export name in " + text);
        spec.exports.push_back(name);
        start = comma + 1;
    }
    return spec;
}

// The run with the command line's log and stand-ins; a log that cannot be
// written or stand-ins beyond the export slots are bad arguments.
std::unique_ptr<host::Sim> start(const RunOptions& options, const std::vector<PluginSpec>& plugins) {
    auto sim = std::make_unique<host::Sim>(options.root, options.log);
    for (const PluginSpec& p : plugins) sim->plugin(p.file, p.exports);
    return sim;
}

// The order matters. The frame callback and the recorder exist before the scenario loads. The
// recorder samples once after loading and once after the script and save. The event log is
// finished before the replay page is written from the recording.
int run(host::Sim& sim, const RunOptions& options) {
    // A person waiting at a terminal sees how far a long run has come.
    host::Progress progress(std::cerr, standardErrorIsTerminal());
    // A replay page, when asked for, is recorded from every frame.
    std::optional<host::ReplayRecorder> recorder;
    if (!options.replay.empty()) recorder.emplace(sim);
    // The lambda captures progress and recorder by reference, and both are locals of run, so
    // frames may only be run before run returns.
    sim.onFrame([&] {
        progress.frame(sim.simt(), sim.frame());
        if (recorder) recorder->frame();
    });
    if (!options.events.empty()) sim.writeEventsTo(options.events);
    sim.loadScenario(options.scenario);
    if (recorder) recorder->sample();
    host::ClearsProgress out(std::cout, progress);
    if (options.script == "-") {
        host::ScriptRunner(sim, out, true).run(std::cin, "stdin");
    } else if (!options.script.empty()) {
        if (!host::isRegularFile(options.script)) throw host::Error(options.script, 0, "not a regular file");
        std::ifstream script(options.script);
        host::ScriptRunner(sim, out, false).run(script, options.script);
    }
    if (!options.save.empty()) sim.save(options.save);
    // The dump is serialised with two-space indentation and a closing newline.
    if (!options.dump.empty()) host::writeWholeFile(options.dump, sim.dump().dump(2) + "\n");
    if (recorder) recorder->sample();
    sim.finishEvents();
    if (recorder) host::writeReplayPage(options.replay, options.root, recorder->recording());
    return 0;
}

int printTimeline(const std::string& file) {
    if (file == "-") {
        host::printTimeline(std::cin, "stdin", std::cout);
    } else {
        // A log file is read in binary mode; standard input is read as it is.
        std::ifstream in(file, std::ios::binary);
        host::printTimeline(in, file, std::cout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"quelt-sim: the headless host of the QUELT vessel modules"};
    app.name("quelt-sim");
    // Exactly one of run and timeline must be given; none or two is a parse error.
    app.require_subcommand(1);
    RunOptions options;
    CLI::App* runCommand = app.add_subcommand("run", "Run a scenario, then a script; save and dump");
    runCommand->add_option("SCENARIO", options.scenario, "the scenario file (.scn)")
        ->required()
        ->check(CLI::ExistingFile);
    runCommand->add_option("--script", options.script, "script file, or - for standard input")
        ->type_name("FILE|-")
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
    runCommand->add_option("--root", options.root, "the runnable tree (Modules/, Config/, Scenarios/)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    runCommand->add_option("--save", options.save, "save the scenario here at the end")->type_name("FILE");
    runCommand->add_option("--dump", options.dump, "write a dump (JSON) here at the end")->type_name("FILE");
    runCommand->add_option("--log", options.log, "the log file")->type_name("FILE")->capture_default_str();
    runCommand->add_option("--plugin", options.plugins, "a stand-in module \"loaded in the process\"")
        ->type_name("FILE.dll[:EXPORT,...]");
    runCommand->add_option("--events", options.events, "write the event log here, one JSON object a line")
        ->type_name("FILE");
    runCommand
        ->add_option("--replay", options.replay, "write a page that plays the run back in 3D (self-contained HTML)")
        ->type_name("FILE.html");
    std::string eventsFile;
    CLI::App* timelineCommand =
        app.add_subcommand("timeline", "Print a run's event log (--events) as a timeline, one line an event");
    timelineCommand->add_option("EVENTS", eventsFile, "the event log, or - for standard input")
        ->required()
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));

    std::vector<PluginSpec> plugins;
    try {
        app.parse(argc, argv);
        // Plugin texts are split inside this try, so a malformed --plugin reaches the ParseError
        // handler and exits with kExitBadArguments.
        for (const std::string& p : options.plugins) plugins.push_back(parsePlugin(p));
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All) << host::kSimReference;
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All) << host::kSimReference;
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "quelt-sim: " << e.what() << "\n"
                  << "Run with --help for more information.\n";
        return kExitBadArguments;
    }

    std::unique_ptr<host::Sim> sim;
    try {
        // The Sim is made only for run. For timeline it stays null and is never dereferenced,
        // because the timeline branch returns first.
        if (!timelineCommand->parsed()) sim = start(options, plugins);
    } catch (const host::Error& e) {
        std::cerr << "quelt-sim: " << e.what() << "\n";
        return kExitBadArguments;
    }
    try {
        if (timelineCommand->parsed()) return printTimeline(eventsFile);
        return run(*sim, options);
    } catch (const host::Error& e) {
        // An Error that names a file already leads with that file, so the program name is printed
        // only when it has none.
        std::cerr << (e.file().empty() ? "quelt-sim: " : "") << e.what() << "\n";
        return kExitBadRun;
    } catch (const std::exception& e) {
        std::cerr << "quelt-sim: " << e.what() << "\n";
        return kExitBadRun;
    }
}
