// Look-ups in the navigation database the build lays into the host folder
// (build/fs, beside this program).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fm/nav_database.h"
#include "fm/nav_map_cache.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/panel_services.h"

namespace {

// Holds the text whose c_str() hostFolderService hands out, so it must not change while a caller
// still uses that pointer.
std::string& benchHostFolder() {
    static std::string folder;
    return folder;
}
const char* hostFolderService() { return benchHostFolder().c_str(); }

// Opened on the first call and kept for the program's life, so both benchmarks share one database
// and neither times its opening.
NavDatabase* database() {
    static std::unique_ptr<NavDatabase> db = [] {
        std::error_code ec;
        // If the link cannot be read, the path comes back empty instead of throwing, and the
        // folder becomes plain "fs" in the working folder.
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        benchHostFolder() = (exe.parent_path() / "fs").string();
        static platform::gauge::PanelServices services;
        services.hostFolder = &hostFolderService;
        // The services are in place only while the database is constructed; the folder must be set
        // before this.
        ImportTable.panels.pointer = &services;
        auto made = std::make_unique<NavDatabase>();
        ImportTable.panels.pointer = nullptr;
        return made;
    }();
    return db.get();
}

void BM_NavIdentLookup(benchmark::State& state) {
    NavDatabase* db = database();
    if (db->isMissing()) {
        state.SkipWithError("no navigation database in build/fs");
        return;
    }
    // One ident typed on the MCDU, looked up in all five tables.
    sharedData().setPointer(kSlotNavDatabase, db);
    // Made after the database is put in its shared slot and outside the loop, so one cache serves
    // every timed look-up.
    auto cache = std::make_unique<NavMapCache>();
    int count = 0;
    for (auto _ : state) {
        NavItem* results = cache->lookupNavIdent(u"FFM", 0, count);
        benchmark::DoNotOptimize(results);
        benchmark::DoNotOptimize(count);
    }
    // Empties the slot only; the database itself stays open for the next benchmark.
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    state.counters["results"] = count;
}
BENCHMARK(BM_NavIdentLookup);

void BM_NavMapBoxQuery(benchmark::State& state) {
    NavDatabase* db = database();
    if (db->isMissing()) {
        state.SkipWithError("no navigation database in build/fs");
        return;
    }
    // The map items within about 80 NM of Frankfurt.
    const NavDatabase::Box box{48.7, 51.4, 6.5, 10.6};
    std::size_t rows = 0;
    for (auto _ : state) {
        // One timed step is four box queries, one for each kind of item, and the counter reports
        // the sum of the last step's rows.
        rows = db->queryAirportsInBox(box).rowCount() + db->queryVorsInBox(box).rowCount() +
               db->queryNdbsInBox(box).rowCount() + db->queryWaypointsInBox(box).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = static_cast<double>(rows);
}
BENCHMARK(BM_NavMapBoxQuery);

}  // namespace
