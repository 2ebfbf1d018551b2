// The ident lookup and the map-item reload on a navigation database of the
// whole world, built by build_navdb from the user's own data (see the README)
// and named by the environment variable VELTRA_WORLD_NAVDB; without it these
// benchmarks skip.
//
// The lookup's five queries each read only the columns a result holds, and
// each is answered from one covering index without a sort (EXPLAIN QUERY PLAN
// "SEARCH ... USING COVERING INDEX ... (Ident=?)"): VorsByIdent and NdbsByIdent,
// partial indexes of the two navaid classes, IlsesByIdent, AirportsByIcao and
// WaypointsByIdent. Each holds the ID right after the ident, so equal idents
// come in table order as "ORDER BY rowid" asks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "fm/nav_map_cache.h"
#include "frame/base/shared_data.h"

namespace {

constexpr const char* kWorldDatabaseVariable = "VELTRA_WORLD_NAVDB";

NavDatabase* openWorldDatabase() {
    static std::unique_ptr<NavDatabase> database = []() -> std::unique_ptr<NavDatabase> {
        const char* path = std::getenv(kWorldDatabaseVariable);
        if (!path || !*path || !std::filesystem::exists(path)) return nullptr;
        auto made = std::make_unique<NavDatabase>(std::string(path));
        if (made->isMissing()) return nullptr;
        return made;
    }();
    return database.get();
}

// The world database in its shared slot for one benchmark, as the module places
// its own; the slot is emptied again after, since other benchmarks create and
// delete the module's objects there.
class WorldDatabaseSlot {
public:
    explicit WorldDatabaseSlot(benchmark::State& state) : database_(openWorldDatabase()) {
        if (!database_) {
            state.SkipWithError("no world database: set VELTRA_WORLD_NAVDB to an nd.mdb built by build_navdb (README)");
            return;
        }
        sharedData().setPointer(kSlotNavDatabase, database_);
    }
    ~WorldDatabaseSlot() {
        if (database_) sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    }
    explicit operator bool() const { return database_ != nullptr; }

private:
    NavDatabase* database_;
};

// One ident typed on the MCDU, looked up in all five tables: one that few
// objects carry, and "MA", among those carried by the most (45 navaids, ILSes
// and waypoints worldwide).
void BM_WorldIdentLookup(benchmark::State& state, const char16_t* ident) {
    WorldDatabaseSlot slot(state);
    if (!slot) return;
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

// One map reload in ARC mode over Frankfurt with the VOR.D, NDB and WPT
// filters on, at 40 NM range and at the widest, 320 NM: from the frame that
// starts the load to the frame that publishes its items.
void BM_WorldMapReloadFrankfurt(benchmark::State& state) {
    WorldDatabaseSlot slot(state);
    if (!slot) return;
    fmgcInputs() = FmgcInputs{};
    fmgcInputs().userExperience = [] { return 1; };
    auto fmgc = std::make_unique<Fmgc>();
    fmgc->positionValid = 1;
    fmgc->getPosition()->latitude = 50.0333;
    fmgc->getPosition()->longitude = 8.5705;
    SharedData& block = sharedData();
    block.setPointer(kSlotFmgc, fmgc.get());
    block.setInt(kSlotNdMode, 0);
    block.setFloat(kSlotNdRange, static_cast<float>(state.range(0)));
    block.setInt(kSlotEfisAirport, 0);
    block.setInt(kSlotEfisVord, 1);
    block.setInt(kSlotEfisNdb, 1);
    block.setInt(kSlotEfisWaypoint, 1);

    auto cache = std::make_unique<NavMapCache>();
    // The first load also opens the loader's connection; a reload does not.
    while (cache->update() == 0) std::this_thread::yield();
    for (auto _ : state) {
        cache->requestReload();
        while (cache->update() == 0) std::this_thread::yield();
    }
    state.counters["items"] = cache->getItemCount();

    cache.reset();
    block.setPointer<Fmgc>(kSlotFmgc, nullptr);
    for (int s : {kSlotNdMode, kSlotNdRange, kSlotEfisVord, kSlotEfisNdb, kSlotEfisWaypoint}) block.setInt(s, 0);
    fmgcInputs() = FmgcInputs{};
}
BENCHMARK(BM_WorldMapReloadFrankfurt)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace
