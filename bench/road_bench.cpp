// The servicing road at run time: one frame of the whole mission (telescope,
// carrier, both astronauts, the parts, a spotlight) against the host's bare
// frame with as many plain vessels, and the whole road played headless.
// Goals: the mission frame within 3 times the bare frame; the whole road in
// well under a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "script.h"
#include "sim.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(QUELT_ROOT) / "Scenarios";

// Runs in a folder of its own: the road writes HUD pictures and the sound
// log into the working directory.
fs::path workFolder() {
    const fs::path work = fs::temp_directory_path() / "road_bench";
    fs::create_directories(work);
    fs::current_path(work);
    return work;
}

std::string roadScript(bool whole) {
    std::ifstream in(kScenarios / "Servicing.qs");
    std::string text, line;
    while (std::getline(in, line)) {
        if (!whole && line.rfind("# 4.", 0) == 0) break;  // both astronauts out, nothing moving yet
        text += line + "\n";
    }
    return text;
}

void play(host::Sim& sim, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    host::ScriptRunner(sim, out, false).run(in, "Servicing.qs");
}

// The same number of plain vessels in orbit, a metre apart.
std::string bareScenario(size_t vessels) {
    std::string text =
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\nBEGIN_FOCUS\n  Ship Plain0\nEND_FOCUS\nBEGIN_SHIPS\n";
    for (size_t i = 0; i < vessels; ++i)
        text += "Plain" + std::to_string(i) + ":Relay\n  STATUS Orbiting Earth\n  RPOS 6978000 " + std::to_string(i) +
                " 0\n  RVEL 0 0 7558\nEND\n";
    return text + "END_SHIPS\n";
}

double secondsPerFrame(host::Sim& sim, long frames) {
    const auto start = std::chrono::steady_clock::now();
    sim.runFrames(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

std::unique_ptr<host::Sim> missionUnderWay(const fs::path& work) {
    auto sim = std::make_unique<host::Sim>(QUELT_ROOT, work / "road_bench.log");
    sim->loadScenario(kScenarios / "Servicing.scn");
    play(*sim, roadScript(false) + "create Lamp QUELT/spotlight\nattach SM1 11 Lamp 0\nrun 1 frames\n");
    return sim;
}

size_t missionVessels(const fs::path& work) { return missionUnderWay(work)->vesselCount(); }

// The host's bare frame with as many plain vessels as the mission has.
void BareFrame(benchmark::State& state) {
    const fs::path work = workFolder();
    const size_t vessels = missionVessels(work);
    host::Sim sim(QUELT_ROOT, work / "road_bench.log");
    sim.loadScenarioText(bareScenario(vessels));
    for (auto _ : state) sim.runFrames(1);
    state.counters["vessels"] = static_cast<double>(vessels);
}

// A frame of the mission with both astronauts out and a spotlight on the
// carrier; "vs_bare" is its cost over the bare frame's, timed in the same
// run just before (one host at a time).
void MissionFrame(benchmark::State& state) {
    const fs::path work = workFolder();
    const size_t vessels = missionVessels(work);
    double bare = 0;
    {
        host::Sim sim(QUELT_ROOT, work / "road_bench.log");
        sim.loadScenarioText(bareScenario(vessels));
        bare = secondsPerFrame(sim, 5000);
    }
    const auto sim = missionUnderWay(work);
    for (auto _ : state) sim->runFrames(1);
    const double mission = secondsPerFrame(*sim, 5000);
    state.counters["vessels"] = static_cast<double>(vessels);
    state.counters["vs_bare"] = mission / bare;
}

// The whole road: load, every stage, the end state.
void WholeRoad(benchmark::State& state) {
    const fs::path work = workFolder();
    const std::string script = roadScript(true);
    for (auto _ : state) {
        host::Sim sim(QUELT_ROOT, work / "road_bench.log");
        sim.loadScenario(kScenarios / "Servicing.scn");
        play(sim, script);
        benchmark::DoNotOptimize(sim.vesselCount());
    }
}

}  // namespace

BENCHMARK(BareFrame);
BENCHMARK(MissionFrame);
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond);
