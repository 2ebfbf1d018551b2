// The stand-in aircraft's simulation step alone: no module, no drawing. A
// one-hour flight at 30 steps a second must run in well under a minute.
#include <benchmark/benchmark.h>

#include "host/flight/flight_simulation.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

// Cruise on the host autopilot: altitude and heading hold, engines running.
void cruise(host::flight::FlightSimulation& flight, host::SimHost& host) {
    flight.attach(host);
    host::flight::Placement p;
    p.altitudeFt = 12000.0;
    p.indicatedKnots = 280.0;
    p.gearDown = false;
    p.enginesRunning = true;
    flight.place(p);
    host.tokens().setDouble(token::kAutopilotAltitude, 12000.0);
    host.tokens().setDouble(token::kAutopilotVerticalSpeed, 1000.0);
    host.tokens().setDouble(token::kAutopilotHeading, 180.0);
    for (int id : {token::kAutopilotMaster, token::kHeadingHold, token::kAltitudeHold}) host.tokens().setDouble(id, 1.0);
}

void BM_FlightSimulationStep(benchmark::State& state) {
    host::flight::FlightSimulation flight;
    host::SimHost host;
    cruise(flight, host);
    for (auto _ : state) flight.step(1.0 / 30.0);
    benchmark::DoNotOptimize(host.tokens().getDouble(token::kBaroAltitude));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightSimulationStep);

// The same with the world's navigation data loaded and both NAV receivers and the ADF tuned.
void BM_FlightSimulationStepWithRadios(benchmark::State& state) {
    host::flight::FlightSimulation flight;
    host::SimHost host;
    cruise(flight, host);
    std::string why;
    if (!flight.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    host.tokens().setInt(token::kNav1Active, 0x1420);
    host.tokens().setInt(token::kNav2Active, 0x1155);
    host.tokens().setInt(token::kAdfFrequency, 0x0382);
    for (auto _ : state) flight.step(1.0 / 30.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightSimulationStepWithRadios);

void BM_OneHourFlightAt30Hz(benchmark::State& state) {
    for (auto _ : state) {
        host::flight::FlightSimulation flight;
        host::SimHost host;
        cruise(flight, host);
        for (int i = 0; i < 30 * 3600; ++i) flight.step(1.0 / 30.0);
        benchmark::DoNotOptimize(host.tokens().getDouble(token::kLatitude));
    }
    state.SetItemsProcessed(state.iterations() * 30 * 3600);
}
BENCHMARK(BM_OneHourFlightAt30Hz)->Unit(benchmark::kMillisecond);

}  // namespace
