// One telescope step among many other vessels, all beyond the exchange
// scan's 20 m, against a bare loop that reads the same vessels' global
// positions through the host interface. The step must stay within twice the
// bare loop at 10,000 vessels: the scan may cost no more than a look at each
// vessel's position.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "sim.h"

namespace {

constexpr double kSpacing = 3.0;  // m between neighbours on the line of vessels
constexpr double kFirst = 25.0;   // m from the telescope to the nearest one

std::filesystem::path LogFile() { return std::filesystem::temp_directory_path() / "exchange_bench.log"; }

// The telescope in orbit and `others` plain vessels on a line beyond 20 m.
std::string Scenario(long others) {
    std::string text =
        "BEGIN_ENVIRONMENT\n  Date MJD 51544.5\nEND_ENVIRONMENT\n"
        "BEGIN_FOCUS\n  Ship Telescope\nEND_FOCUS\nBEGIN_SHIPS\n"
        "Telescope:QUELT/quelt\n  STATUS Orbiting Earth\n  RPOS 6778000 0 0\n  RVEL 0 0 7668\n"
        "  AROT 0 0 0\n  VROT 0 0 0\nEND\n";
    for (long i = 0; i < others; ++i) {
        text += "Other" + std::to_string(i) + ":Relay\n  STATUS Orbiting Earth\n  RPOS 6778000 " +
                std::to_string(kFirst + kSpacing * static_cast<double>(i)) + " 0\n  RVEL 0 0 7668\nEND\n";
    }
    return text + "END_SHIPS\n";
}

// The telescope's per-step callback, called as the host calls it.
void TelescopeStep(benchmark::State& state) {
    host::Sim sim(QUELT_ROOT, LogFile());
    sim.loadScenarioText(Scenario(state.range(0)));
    sim.runFrames(1);
    auto* telescope = static_cast<VESSEL2*>(sim.vessel("Telescope"));
    const double dt = sim.dt();
    for (auto _ : state) telescope->clbkPreStep(sim.simt(), dt, sim.mjd());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every vessel's global position read through the host interface.
void BarePositionLoop(benchmark::State& state) {
    host::Sim sim(QUELT_ROOT, LogFile());
    sim.loadScenarioText(Scenario(state.range(0)));
    sim.runFrames(1);
    for (auto _ : state) {
        VECTOR3 sum{0, 0, 0};
        const DWORD count = oapiGetVesselCount();
        for (DWORD i = 0; i < count; ++i) {
            VECTOR3 pos;
            oapiGetGlobalPos(oapiGetVesselByIndex(static_cast<int>(i)), &pos);
            sum += pos;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(TelescopeStep)->Arg(10)->Arg(1000)->Arg(10000);
BENCHMARK(BarePositionLoop)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
