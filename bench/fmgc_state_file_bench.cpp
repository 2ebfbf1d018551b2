// Saving and loading the FMGC's state with a full active plan, as the
// cockpit's close and the first frame of the next load do: every key of a
// 500-leg plan written in one replacement of the file, and read back from
// one read of it, with the plan computed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "bench/linked_module_host.h"
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "tests/platform/child_process.h"

namespace {

constexpr const char* kFile = "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg";

class StateFileHost {
public:
    explicit StateFileHost(benchmark::State& state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltra-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "Lumavesta/Nd");
        std::filesystem::create_directories(folder_ / "Lumavesta/Veltra/FMGC/T610");
        std::filesystem::copy_file(VELTRA_BINARY_DIR "/fs/Lumavesta/Nd/nd.mdb", folder_ / "Lumavesta/Nd/nd.mdb");
        host::HostOptions options;
        options.hostFolder = folder_.string();
        sim_ = std::make_unique<host::SimHost>(options);
        std::string error;
        auto panel = host::PanelDescription::parse("window 0 2d visible main\ngauge 0 System\ngauge 0 Flight Control Unit\n", &error);
        loaded_ = bench_host::loadLinkedModule(state, *sim_, panel, error);
    }
    ~StateFileHost() {
        sim_.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool loaded() const { return loaded_; }

    // A plan across western Europe with every kind of key a leg can have.
    static Fmgc& fmgcWithPlan(int legs) {
        Fmgc& fmgc = *sharedData().getPointer<Fmgc>(kSlotFmgc);
        FlightPlan& plan = *fmgc.getActiveFlightPlan();
        resetLegSequence();
        for (int i = 0; i < legs - 1; ++i) {
            plan.setLeg(i, u"WPT", i + 1, 43.0 + i * 0.02, -2.0 + i * 0.04, 0.0, kLegIntersection, kUsageEnRoute,
                        u"UL607");
            FlightPlanLeg& leg = plan.Legs[i];
            leg.AltitudeConstraintType = (i % 3 == 0) ? kAltitudeConstraintMin : 0;
            leg.AltitudeConstraint = 10000 + 10 * i;
            leg.HasSpeedConstraint = i % 4 == 0;
            leg.SpeedConstraint = 250;
        }
        plan.setLeg(legs - 1, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
        plan.LegCount = legs;
        plan.ArrivalIndex = legs - 2;
        plan.NextWaypoint = legs / 2;
        fmgc.v1 = 140;
        fmgc.zfw = 60000.0;
        return fmgc;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<host::SimHost> sim_;
    bool loaded_ = false;
};

void BM_SaveFmgcState(benchmark::State& state) {
    StateFileHost host(state);
    if (!host.loaded()) return;
    Fmgc& fmgc = StateFileHost::fmgcWithPlan(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(saveFmgcState(fmgc, kFile));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveFmgcState)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LoadFmgcState(benchmark::State& state) {
    StateFileHost host(state);
    if (!host.loaded()) return;
    Fmgc& fmgc = StateFileHost::fmgcWithPlan(static_cast<int>(state.range(0)));
    if (!saveFmgcState(fmgc, kFile)) {
        state.SkipWithError("the state was not saved");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(loadFmgcState(fmgc, kFile));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFmgcState)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// DATA INDEX's FMGC save as the frame pays for it, the FMGC folder free
// (range 0) or held by another simulator suspended in its own save (range 1):
// held, the save gives up within the frame's short wait.
void BM_CockpitSaveOnTheFrame(benchmark::State& state) {
    StateFileHost host(state);
    if (!host.loaded()) return;
    StateFileHost::fmgcWithPlan(50);
    SettingsStore::setSaveEnabled(true);
    std::unique_ptr<veltra_test::HeldFolderLock> other;
    if (state.range(0) == 1) {
        other = std::make_unique<veltra_test::HeldFolderLock>(kFile);
        if (!other->held()) {
            state.SkipWithError("the folder could not be held");
            return;
        }
    }
    const platform::win::LockWaitScope frameWait(SettingsStore::kFrameLockWait);
    bool saved = false;
    for (auto _ : state) benchmark::DoNotOptimize(saved = SettingsStore::saveCockpitState(1));
    if (saved != (state.range(0) == 0)) state.SkipWithError("the save did not end as the folder asks");
    SettingsStore::setSaveEnabled(false);
}
BENCHMARK(BM_CockpitSaveOnTheFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
