#pragma once
// What keeps a benchmark from reporting a figure for something it did not
// time: a benchmark that finds the simulator paused, the aircraft on the
// ground when it should fly, or no display redrawn in its timed loop fails
// with the reason, and the benchmark program then ends with a failure (see
// bench_main.cpp) instead of printing a table that looks right.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

namespace bench_guard {

inline std::atomic<int>& failures() {
    static std::atomic<int> count{0};
    return count;
}

// Marks the benchmark failed: no figure is reported for it, the reason goes
// to the error stream at once, and the program's exit status says so.
inline void fail(benchmark::State& state, const std::string& why) {
    failures().fetch_add(1);
    std::fprintf(stderr, "veltra_bench: FAILED: %s\n", why.c_str());
    state.SkipWithError(why.c_str());
}

// Watches one run of a timed loop on the stand-in host: the clock moves, the
// aircraft stays in the air when it should fly, and every glass display shown
// on a visible window redraws. Made just before the loop, checked just after it.
class TimedLoopGuard {
public:
    enum class Flight { airborne, any };
    enum class Redraws { watched, late, notWatched };

    // late: displays on render threads, whose frames the host shows some
    // frames after they were asked for; after the loop (untimed) the host
    // runs frames until they show, for at most two simulated seconds.
    // notWatched: for a loop that itself hands every picture to the screen
    // (the host's panel renderer), which sets the mark watched here.
    TimedLoopGuard(host::SimHost& sim, Flight flight, Redraws redraws = Redraws::watched)
        : sim_(sim), flight_(flight), late_(redraws == Redraws::late), startTime_(sim.clock().now()),
          startFrame_(sim.framesRun()) {
        if (redraws == Redraws::notWatched) return;
        for (std::size_t i = 0; i < sim.instanceCount(); ++i) {
            host::GaugeInstance& gauge = sim.instance(i);
            const host::PanelWindow* window = sim.windows().find(gauge.windowId);
            if (!gauge.picture || !window || !window->visible || !isGlassDisplay(gauge.name)) continue;
            if (platform::gauge::ElementHeader* image = imageElement(gauge)) {
                // The host's "on screen" mark, which a display clears when it has drawn a new picture.
                image->imageFlags |= platform::gauge::kImageOnScreen;
                watched_.push_back({gauge.name, image});
            }
        }
    }

    // True when the loop timed what it says; otherwise the benchmark is failed with the reason.
    bool check(benchmark::State& state) {
        if (late_) {
            for (int i = 0; i < kLateFrames && anyStale(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sim_.runFrame();
            }
        }
        if (sim_.clock().paused()) return failed(state, "the simulator is paused (a message window of the module? "
                                                       "the navigation database not found in the host folder?)");
        if (state.iterations() > 0 && !(sim_.clock().now() > startTime_))
            return failed(state, "the simulation clock stood still in the timed loop");
        if (flight_ == Flight::airborne &&
            sim_.tokens().getDouble(platform::gauge::token::kOnGround) != 0.0)
            return failed(state, "the aircraft is on the ground where the benchmark times it flying");
        // A display draws one of every "IgnoredRedraws" + 1 redraws (the ND one in three): a loop
        // of fewer frames than kRedrawFrames (the run that counts its iterations) proves nothing.
        std::string stale;
        for (const Watched& w : watched_) {
            if (sim_.framesRun() - startFrame_ >= kRedrawFrames && (w.image->imageFlags & platform::gauge::kImageOnScreen))
                stale += (stale.empty() ? "the " : ", the ") + w.name;
        }
        if (!stale.empty()) return failed(state, stale + " did not redraw in the timed loop");
        return true;
    }

private:
    // The screens that draw a new picture every frame; the other gauges draw when what they show changes.
    static bool isGlassDisplay(const std::string& name) {
        for (const char* display : {"Primary Flight Display", "Navigation Display", "Engine/Warning Display",
                                    "System Display", "MCDU"})
            if (name == display) return true;
        return false;
    }
    struct Watched {
        std::string name;
        platform::gauge::ElementHeader* image;
    };
    static platform::gauge::ElementHeader* imageElement(host::GaugeInstance& gauge) {
        platform::gauge::ElementHeader* const* list = gauge.header.elementList;
        if (!list || !list[0]) return nullptr;
        platform::gauge::ElementHeader* image = list[0];
        if (!(image->imageFlags & platform::gauge::kImageHoldsItself)) image = image->children ? image->children[0] : nullptr;
        return image;
    }
    bool failed(benchmark::State& state, const std::string& why) const {
        fail(state, why);
        return false;
    }

    bool anyStale() const {
        for (const Watched& w : watched_)
            if (w.image->imageFlags & platform::gauge::kImageOnScreen) return true;
        return false;
    }

    static constexpr int kRedrawFrames = 8;
    static constexpr int kLateFrames = 36;
    host::SimHost& sim_;
    Flight flight_;
    bool late_;
    double startTime_;
    int startFrame_;
    std::vector<Watched> watched_;
};

}  // namespace bench_guard
