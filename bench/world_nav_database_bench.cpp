// The ident lookup and the map-item reload on a database of the whole world,
// built by build_navdb from the user's own navigation data (see the README).
// The file is named by the environment variable VELTRA_WORLD_NAVDB; without it
// the benchmarks skip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "fm/nav_map_cache.h"
#include "frame/shared_data.h"

namespace {

constexpr const char* kWorldDatabaseVariable = "VELTRA_WORLD_NAVDB";

// The world database in its shared slot, as the module places it, or null.
NavDatabase* worldDatabase(benchmark::State& state) {
    static std::unique_ptr<NavDatabase> database = []() -> std::unique_ptr<NavDatabase> {
        const char* path = std::getenv(kWorldDatabaseVariable);
        if (!path || !*path || !std::filesystem::exists(path)) return nullptr;
        auto made = std::make_unique<NavDatabase>(std::string(path));
        if (made->isMissing()) return nullptr;
        return made;
    }();
    if (!database) {
        state.SkipWithError("no world database: set VELTRA_WORLD_NAVDB to an nd.mdb built by build_navdb");
        return nullptr;
    }
    sharedData().setPointer(kSlotNavDatabase, database.get());
    return database.get();
}

// One ident typed on the MCDU, looked up in all five tables: an ident only one
// station carries, and the one carried by most objects worldwide.
void BM_WorldIdentLookup(benchmark::State& state, const char16_t* ident) {
    if (!worldDatabase(state)) return;
    auto cache = std::make_unique<NavMapCache>();
    int count = 0;
    for (auto _ : state) {
        NavItem* results = cache->lookupNavIdent(ident, 0, count);
        benchmark::DoNotOptimize(results);
        benchmark::DoNotOptimize(count);
    }
    state.counters["results"] = count;
}
BENCHMARK_CAPTURE(BM_WorldIdentLookup, rare_FFM, u"FFM")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldIdentLookup, common_MA, u"MA")->Unit(benchmark::kMicrosecond);

// One map reload at 40 NM range in ARC mode over Frankfurt, with the VOR.D,
// NDB and waypoint filters on: from the start of the load on the panel thread
// to the frame that publishes its items.
void BM_WorldMapReloadFrankfurt(benchmark::State& state) {
    if (!worldDatabase(state)) return;
    fmgcInputs() = FmgcInputs{};
    fmgcInputs().userExperience = [] { return 0; };
    auto fmgc = std::make_unique<Fmgc>();
    fmgc->getPosition()->latitude = 50.0333;
    fmgc->getPosition()->longitude = 8.5705;
    SharedData& block = sharedData();
    block.setPointer(kSlotFmgc, fmgc.get());
    block.setInt(kSlotNdMode, 0);
    block.setFloat(kSlotNdRange, 40.0f);
    block.setInt(kSlotEfisAirport, 0);
    block.setInt(kSlotEfisVord, 1);
    block.setInt(kSlotEfisNdb, 1);
    block.setInt(kSlotEfisWaypoint, 1);

    auto cache = std::make_unique<NavMapCache>();
    // The loader opens its own connection on the first load; that is not a reload.
    while (cache->update() == 0) std::this_thread::yield();
    for (auto _ : state) {
        cache->requestReload();
        while (cache->update() == 0) std::this_thread::yield();
    }
    state.counters["items"] = cache->getItemCount();
    cache.reset();
    block.setPointer<Fmgc>(kSlotFmgc, nullptr);
    fmgcInputs() = FmgcInputs{};
}
BENCHMARK(BM_WorldMapReloadFrankfurt)->Unit(benchmark::kMillisecond);

}  // namespace
