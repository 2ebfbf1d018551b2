// Host frames with the module linked in, flying: the stand-in aircraft
// attached, the world's radio aids loaded, cruising at FL330 on the module's
// autopilot (AP1, the altitude held, the autothrust holding the speed), with
// the tanks full so that the longest run still flies. Each benchmark fails
// when its timed loop found the simulator paused, the aircraft on the ground
// or a shown display not redrawn.
#include <benchmark/benchmark.h>

#include "bench/cockpit_section.h"
#include "bench/linked_module_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;
#include "host/flight/flight_simulation.h"
#include "platform/gauge/service_ids.h"

namespace {

constexpr std::int32_t kMcduWindow = 9995;   // the default panel's MCDU window

// The aircraft in the cruise, the module's AP1 and autothrust engaged from the
// FCU and the V/S knob pushed to hold the altitude. False (the benchmark
// skipped) when the module did not engage.
bool startCruise(benchmark::State& state, host::SimHost& sim, host::flight::FlightSimulation& aircraft) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    aircraft.attach(sim);
    if (!aircraft.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    host::flight::Placement p;
    p.altitudeFt = 33000.0;
    p.indicatedKnots = 280.0;
    p.enginesRunning = true;
    p.gearDown = false;
    p.headingDeg = 250.0;
    p.fuelLb = 40000.0;   // nearly full tanks: some hours of cruise, more than the longest run simulates
    aircraft.place(p);
    auto& t = sim.tokens();
    t.setDouble(token::kAutopilotAltitude, 33000.0);
    t.setDouble(token::kAutopilotSpeed, 280.0);
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return false;
    t.setDouble(token::kFlightDirector, 1.0);
    sim.runFrames(36);
    for (std::uint32_t key : {65604u, 65596u, 65602u, 65602u, 65602u}) {   // TOGA, then back to CL: A/THR active
        sim.sendPilotEvent(key, 0);
        sim.runFrame();
    }
    long fcu = sim.findInstance("Flight Control Unit");
    if (fcu < 0) {
        state.SkipWithError("no FCU on the panel");
        return false;
    }
    using namespace platform::gauge;
    sim.mouse(static_cast<std::size_t>(fcu), 625, 35, kMouseLeftSingle);   // AP1
    sim.runFrames(18);
    sim.mouse(static_cast<std::size_t>(fcu), 1070, 110, kMouseLeftSingle);   // V/S knob pushed: level off
    sim.mouse(static_cast<std::size_t>(fcu), 1070, 110, kMouseLeftRelease);
    sim.runFrames(18 * 10);
    if (t.getDouble(token::kAutopilotMaster) == 0.0 || t.getDouble(token::kOnGround) != 0.0) {
        bench_guard::fail(state, "the autopilot did not engage in the cruise");
        return false;
    }
    return true;
}

// One frame at the 18 Hz gauge tick: every gauge's update, the drawing of
// the visible windows of the default panel (the PFD, ND, E/WD and SD among
// them, every frame), one simulation step.
void BM_FrameStepCruising(benchmark::State& state) {
    host::flight::FlightSimulation aircraft;   // outlives the host, whose unload still reaches it
    host::SimHost sim(bench_host::hostOptions());
    if (!startCruise(state, sim, aircraft)) return;
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne);
    for (auto _ : state) sim.runFrame();
    if (!guard.check(state)) return;
    state.SetItemsProcessed(state.iterations());
    state.counters["altitude_ft"] = sim.tokens().getDouble(token::kBaroAltitude);
}
BENCHMARK(BM_FrameStepCruising);

// The same frame with the MCDU's window open too: all five screens drawn.
void BM_FrameStepCruisingAllFiveDisplays(benchmark::State& state) {
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(bench_host::hostOptions());
    if (!startCruise(state, sim, aircraft)) return;
    sim.openWindow(kMcduWindow);
    sim.runFrame();
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne);
    for (auto _ : state) sim.runFrame();
    if (!guard.check(state)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepCruisingAllFiveDisplays);

// The frame of all five screens with "MultiThreading" on for each (the
// cockpit's data file with that key added to the PFD, ND, EICAS, ECAM and
// FMC sections): each display draws on its render thread into its off-screen
// buffer, and the CPU time is the simulation thread's alone: the copy of the
// rows of the last finished frame that changed, the hand-over and the rest of
// the module's frame.
void BM_FrameStepCruisingAllFiveDisplaysMultiThreading(benchmark::State& state) {
    std::string text = cockpitDataFileText();
    for (const char* section : {"PFD", "ND", "EICAS", "ECAM", "FMC"})
        text = withSectionKeys(text, section, "MultiThreading=YES\r\n");
    const auto folder = bench_host::hostFolderWithDataFile(text);
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(folder->options());
    if (!startCruise(state, sim, aircraft)) return;
    sim.openWindow(kMcduWindow);
    sim.runFrame();
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne,
                                     bench_guard::TimedLoopGuard::Redraws::late);
    for (auto _ : state) sim.runFrame();
    if (!guard.check(state)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepCruisingAllFiveDisplaysMultiThreading);

// One simulated second (18 frames) of the cruise with every window closed:
// the module's updates and the simulation without drawing. The rate counter
// says how many times faster than real time the host flies.
void BM_SimulatedSecondWithoutDrawing(benchmark::State& state) {
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(bench_host::hostOptions());
    if (!startCruise(state, sim, aircraft)) return;
    for (const host::PanelWindow& w : sim.windows().all()) {
        if (w.visible) sim.closeWindow(w.id);
    }
    sim.runFrame();
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne);
    for (auto _ : state) sim.runFrames(18);
    if (!guard.check(state)) return;
    state.counters["times_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["altitude_ft"] = sim.tokens().getDouble(token::kBaroAltitude);
}
BENCHMARK(BM_SimulatedSecondWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
