// Host frames with the module linked in, flying: the stand-in aircraft
// attached, the world's radio aids loaded, cruising at FL330 on the module's
// autopilot (AP1, the altitude held, the autothrust holding the speed), with
// the tanks full so that the longest run still flies, or on the module's ILS
// approach to Frankfurt's runway 25C. The navigation is ready as in a flight:
// the IRS aligned, a 100-leg plan winding through the range ahead, the map's
// waypoints on, the ND in ARC, so every display draws all it shows in flight.
// Each benchmark fails when its timed loop found the simulator paused, the
// aircraft on the ground, a shown display not redrawn, or the ND or PFD
// showing their flags. Next to the mean, each frame's spread: mean_ms,
// p99_ms, max_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "bench/cockpit_section.h"
#include "bench/frame_times.h"
#include "bench/linked_module_host.h"
#include "bench/winding_route.h"
#include "efis/efis_gauges.h"
#include "efis/nd_display.h"
#include "efis/pfd_display.h"
#include "ecam/ewd_display.h"
#include "ecam/sd_display.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "fm/fmgc.h"
#include "fm/nav_map_cache.h"
#include "frame/base/shared_data.h"
#include "panels/efis_control_panel.h"
#include "host/scenario.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;
#include "host/flight/flight_simulation.h"
#include "platform/gauge/service_ids.h"

namespace {

constexpr int kRouteLegs = 100;

// Whether the ND and the PFD draw what they draw in flight, not their flags.
bool navigationShown(benchmark::State& state) {
    const NdDisplay* nd = ndDisplay();
    const PfdDisplay* pfd = pfdDisplay();
    if (!nd || !pfd) return bench_guard::fail(state, "no ND or no PFD"), false;
    if (!nd->headingAvailable() || !pfd->irsValid())
        return bench_guard::fail(state, "the ND or the PFD shows its heading flag: the IRS is not aligned"), false;
    if (getEfisMode() != NdDisplay::kEfisArc) return bench_guard::fail(state, "the ND is not in ARC"), false;
    const auto* cache = sharedData().getPointer<NavMapCache>(kSlotNavMapCache);
    if (!cache || cache->getItemCount() <= 0) return bench_guard::fail(state, "the ND's map holds no items"), false;
    state.counters["map_items"] = cache->getItemCount();
    state.counters["route_legs"] = sharedData().getPointer<Fmgc>(kSlotFmgc)->getActiveFlightPlan()->getLegCount();
    return true;
}

// The navigation as a flight has it: the IRS aligned (as a finished ALIGN
// IRS leaves them), a plan of kRouteLegs legs winding out ahead along the
// track, the waypoints of the map on (as many as the module's map cache
// loads about the aircraft) and the ND in ARC. False (the benchmark failed)
// when the ND or the PFD still shows its flags.
bool readyNavigation(benchmark::State& state, host::SimHost& sim, double trackDegrees) {
    Fmgc* f = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const long efis = sim.findInstance("EFIS Control Panel");
    if (!f || efis < 0) {
        bench_guard::fail(state, "no FMGC or no EFIS control panel");
        return false;
    }
    f->irsAlignment = 2;
    for (int& aligned : f->irsAligned) aligned = 1;
    f->positionValid = 1;
    sim.runFrame();
    const GeoPosition* at = f->getPosition();
    bench_route::fillWindingRoute(*f->getActiveFlightPlan(), {at->latitude, at->longitude}, trackDegrees, kRouteLegs);
    SharedData& block = sharedData();
    for (int slot : {kSlotEfisConstraint, kSlotEfisVord, kSlotEfisNdb, kSlotEfisAirport}) block.setInt(slot, 0);
    block.setInt(kSlotEfisWaypoint, 1);
    if (auto* cache = block.getPointer<NavMapCache>(kSlotNavMapCache)) cache->requestReload();
    // Four turns of the mode knob down reach ROSE LS from anywhere; three up are ARC.
    using namespace platform::gauge;
    const auto index = static_cast<std::size_t>(efis);
    for (int i = 0; i < 4; ++i) sim.mouse(index, 30, 68, kMouseLeftSingle);
    sim.runFrames(2);
    for (int i = 0; i < 3; ++i) sim.mouse(index, 70, 68, kMouseLeftSingle);
    sim.runFrames(18 * 5);   // the mode change message gone
    // The map cache loads on a thread of its own: up to 20 s more for its first load.
    const auto* cache = block.getPointer<NavMapCache>(kSlotNavMapCache);
    for (int i = 0; i < 18 * 20 && cache && cache->getItemCount() <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sim.runFrame();
    }
    return navigationShown(state);
}

// The time the simulation thread has waited, in all, for the five displays' scene locks.
double sceneLockWaitMilliseconds() {
    const DisplayBase* displays[] = {pfdDisplay(), ndDisplay(), ewdDisplay(), sdDisplay(), mcduDisplay()};
    std::uint64_t nanoseconds = 0;
    for (const DisplayBase* d : displays)
        if (d) nanoseconds += d->sceneLockWaitNanoseconds();
    return static_cast<double>(nanoseconds) / 1e6;
}

// The frames the five displays' render threads have drawn, in all.
std::uint64_t renderFramesDrawn() {
    const DisplayBase* displays[] = {pfdDisplay(), ndDisplay(), ewdDisplay(), sdDisplay(), mcduDisplay()};
    std::uint64_t frames = 0;
    for (const DisplayBase* d : displays)
        if (d) frames += d->renderFramesDrawn();
    return frames;
}

// The timed loop of host frames, each frame's time kept for the spread. With
// the displays on their render threads, the simulation thread's wait for
// their scene locks too: lock_wait_ms (a frame's mean) and lock_wait_max_ms,
// and how many frames a display drew per host frame (render_frames_per_frame,
// the mean of the five: below 1 where the frames come faster than it draws).
void timeFrames(benchmark::State& state, host::SimHost& sim) {
    bench_frames::FrameTimes times;
    double waitedBefore = sceneLockWaitMilliseconds(), waitedAtMost = 0.0;
    const double waitedAtStart = waitedBefore;
    const std::uint64_t framesAtStart = renderFramesDrawn();
    for (auto _ : state) {
        times.time([&] { sim.runFrame(); });
        const double waited = sceneLockWaitMilliseconds();
        waitedAtMost = std::max(waitedAtMost, waited - waitedBefore);
        waitedBefore = waited;
    }
    times.report(state);
    if (state.iterations() > 0) {
        state.counters["lock_wait_ms"] = (waitedBefore - waitedAtStart) / static_cast<double>(state.iterations());
        state.counters["lock_wait_max_ms"] = waitedAtMost;
        if (const std::uint64_t frames = renderFramesDrawn() - framesAtStart; frames > 0)
            state.counters["render_frames_per_frame"] =
                static_cast<double>(frames) / 5.0 / static_cast<double>(state.iterations());
    }
}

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
    return readyNavigation(state, sim, p.headingDeg);
}

// One frame at the 18 Hz gauge tick: every gauge's update, the drawing of
// the visible windows of the default panel (the PFD, ND, E/WD and SD among
// them, every frame), one simulation step.
void BM_FrameStepCruising(benchmark::State& state) {
    host::flight::FlightSimulation aircraft;   // outlives the host, whose unload still reaches it
    host::SimHost sim(bench_host::hostOptions());
    if (!startCruise(state, sim, aircraft)) return;
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne);
    timeFrames(state, sim);
    if (!guard.check(state) || !navigationShown(state)) return;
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
    timeFrames(state, sim);
    if (!guard.check(state) || !navigationShown(state)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepCruisingAllFiveDisplays);

// The frame of all five screens with "MultiThreading" on for each (the
// cockpit's data file with that key added to the PFD, ND, EICAS, ECAM and
// FMC sections): each display draws on its render thread into its off-screen
// buffer, and the CPU time is the simulation thread's alone: the copy of the
// rows of the last finished frame that changed, the hand-over and the rest of
// the module's frame.
// A host folder whose data file puts the five displays on their render threads.
std::unique_ptr<DatabaseHostFolder> multiThreadingHostFolder() {
    std::string text = cockpitDataFileText();
    for (const char* section : {"PFD", "ND", "EICAS", "ECAM", "FMC"})
        text = withSectionKeys(text, section, "MultiThreading=YES\r\n");
    return bench_host::hostFolderWithDataFile(text);
}

void BM_FrameStepCruisingAllFiveDisplaysMultiThreading(benchmark::State& state) {
    const auto folder = multiThreadingHostFolder();
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(folder->options());
    if (!startCruise(state, sim, aircraft)) return;
    sim.openWindow(kMcduWindow);
    sim.runFrame();
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne,
                                     bench_guard::TimedLoopGuard::Redraws::late);
    timeFrames(state, sim);
    if (!guard.check(state) || !navigationShown(state)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepCruisingAllFiveDisplaysMultiThreading);

// The module's ILS approach to Frankfurt's runway 25C (localizer 111.55 MHz,
// course 250), set up as a crew flies it: placed 16 NM out, 2.5 NM right of
// the centre line at 4000 ft in CONF 3 with the gear down, heading toward
// it, AP1 and the autothrust engaged, an open descent to 3000 ft, LS and APPR
// pressed; the timed frames start when the glide slope is captured, the aircraft descending on it with all five
// displays drawn. False (the benchmark failed) when the module did not fly it.
// The module is loaded between the two parts as the other benchmarks load it.
constexpr const char* kApproachPlacement = R"(world ../data/navdata
time 36000
place lat 50.1763509 lon 8.9540476 elevation 364 alt 4030 ias 160 heading 219.6 config 3 gear down engines running
set int nav1_active 4437
set token nav1_course 250
set token autopilot_altitude 4000
set token autopilot_speed 160
)";
constexpr const char* kApproachFlight = R"(set token flight_director 1
run 2
event 65604
frames 1
event 65596
frames 1
event 65602
event 65602
event 65602
frames 1
click 625 35 on Flight Control Unit
run 1
click 1070 110 on Flight Control Unit
click 1070 110 release on Flight Control Unit
run 3
click 755 70 on Flight Control Unit
click 825 110 on Flight Control Unit
frames 1
click 850 110 right on Flight Control Unit
click 850 110 rightrelease on Flight Control Unit
frames 1
draw every 18
until mode vertical ALT within 180
click 125 30 on FD-LS Switch
click 965 115 on Flight Control Unit
frames 1
until mode lateral LOC within 300
until mode vertical G/S within 300
draw every 1
)";

bool startApproach(benchmark::State& state, host::SimHost& sim, host::flight::FlightSimulation& aircraft) {
    aircraft.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                VELTRA_SOURCE_DIR "/scenarios", out);
    runner.setFlight(&aircraft);
    std::string error;
    const auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    if (!runner.run(kApproachPlacement)) {
        bench_guard::fail(state, "the approach was not set up: " + runner.error());
        return false;
    }
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return false;
    if (!runner.run(kApproachFlight) || runner.failedExpectations() > 0) {
        bench_guard::fail(state, "the approach was not flown: " + runner.error() + " " + out.str());
        return false;
    }
    sim.openWindow(kMcduWindow);
    // The route winds along the final approach course.
    return readyNavigation(state, sim, 250.0);
}

// One frame on the glide slope with all five screens drawn: the PFD's
// attitude, tapes and ILS scales, the ND's map, compass and needles, the
// E/WD's engines and the SD page move from frame to frame as they do in
// flight. The spread counters show the frames that carry the ND's draw.
void BM_FrameStepIlsApproachAllFiveDisplays(benchmark::State& state) {
    // A host folder of its own: what an earlier run saved (the FCU's and the
    // EFIS panel's pushbuttons among it) would have its clicks undo them.
    const auto folder = std::make_unique<DatabaseHostFolder>(bench_host::installedHostFolder());
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(folder->options());
    if (!startApproach(state, sim, aircraft)) return;
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne);
    timeFrames(state, sim);
    if (!guard.check(state) || !navigationShown(state)) return;
    state.SetItemsProcessed(state.iterations());
    state.counters["height_ft"] = sim.tokens().getDouble(token::kBaroAltitude);
}
BENCHMARK(BM_FrameStepIlsApproachAllFiveDisplays)->Iterations(900);

// The same approach with "MultiThreading=YES" for the five displays, the
// frames back to back: the simulation thread's CPU time, and how long it
// waited for a display's scene lock while a render thread drew.
void BM_FrameStepIlsApproachAllFiveDisplaysMultiThreading(benchmark::State& state) {
    const auto folder = multiThreadingHostFolder();
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(folder->options());
    if (!startApproach(state, sim, aircraft)) return;
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::airborne,
                                     bench_guard::TimedLoopGuard::Redraws::late);
    timeFrames(state, sim);
    if (!guard.check(state) || !navigationShown(state)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStepIlsApproachAllFiveDisplaysMultiThreading)->Iterations(900);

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
