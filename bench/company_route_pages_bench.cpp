// The company-route pages over a route folder of 500 route files of 30 legs
// each: ROUTE SELECTION's scan when the pilot enters FROM/TO (every file's
// departure and arrival read, the 100 matches listed and the first loaded),
// and one draw of the ROUTE page with a loaded route of 30 legs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "frame/base/shared_data.h"
#include "host/sim_host.h"
#include "mcdu/mcdu_display.h"
#include "platform/gauge/panel_services.h"
#include "tests/display/test_display.h"
#include "tests/platform/temp_folder.h"
#include "tools/navdata/nd_schema.h"

namespace {

namespace gfx = platform::gfx;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kRouteFiles = 500;
// The first and last legs are the airports themselves, so a file holds 28 named waypoints between
// them.
constexpr int kLegs = 30;

// Returns the whole data file, not one section of it. A file that cannot be opened gives an empty
// string and no error.
std::string fmcLayout() {
    std::ifstream file(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A host folder with two airports in its database and the route files; one in five goes from LFPG to EGLL.
class RouteFolder {
public:
    // The folders come first, because SQLite creates a missing database file but not the
    // directories above it. The database is closed again here, before RouteBench opens it through
    // NavDatabase.
    RouteFolder() {
        const auto root = folder_.path();
        std::filesystem::create_directories(root / "Lumavesta/Nd");
        const std::filesystem::path routes = root / "Lumavesta/Veltra/FMGC/T610";
        std::filesystem::create_directories(routes);
        sqlite3* db = nullptr;
        sqlite3_open((root / "Lumavesta/Nd/nd.mdb").string().c_str(), &db);
        sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "INSERT INTO Airports VALUES (10, 'LFPG', 'PARIS CDG', 49.0097, 2.5478, 392);"
                     "INSERT INTO Airports VALUES (11, 'EGLL', 'HEATHROW', 51.4775, -0.4614, 83);"
                     "INSERT INTO Airports VALUES (12, 'EDDF', 'FRANKFURT', 50.0333, 8.5705, 364);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        for (int n = 0; n < kRouteFiles; ++n) {
            // Files 0, 5, 10 and so on up to 495 match, which makes 100. ROUTE0 is therefore a
            // match too, and BM_RoutePageDraw loads it by that name.
            const bool match = n % 5 == 0;
            // Binary mode keeps each written "\r\n" as it stands on every platform.
            std::ofstream out(routes / ("ROUTE" + std::to_string(n) + ".rte"), std::ios::binary);
            out << "[ROUTE]\r\nDepAirport=LFPG\r\nArrAirport=" << (match ? "EGLL" : "EDDF") << "\r\nAIRAC-Cycle=NONE\r\n";
            for (int i = 0; i < kLegs; ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "Waypoint%03d", i);
                // Leg 0 is LFPG, leg 29 is the arrival airport named in the header, and the legs
                // between are WP1 to WP28.
                const std::string name = i == 0 ? "LFPG" : i == kLegs - 1 ? (match ? "EGLL" : "EDDF") : "WP" + std::to_string(i);
                out << key << "-Name=" << name << "\r\n" << key << "-Airway=UN" << i % 7 << "\r\n" << key
                    << "-Latitude=" << 49.0 + 0.1 * i << "\r\n" << key << "-Longitude=" << 2.5 - 0.1 * i << "\r\n"
                    << key << "-Altitude=0.000000\r\n";
            }
            out << "NumberOfWaypoints=" << kLegs << "\r\n";
        }
    }
    std::string path() const { return folder_.path().string(); }

private:
    veltra_test::TempFolder folder_{"veltra-route-bench-"};
};

// The MCDU on the gauge's screen over that folder.
struct RouteBench {
    // Declared first because the host's initialiser below reads its path, and so destroyed last,
    // after the host and the database that use the folder.
    RouteFolder folder;
    host::SimHost host{[this] {
        host::HostOptions options;
        options.hostFolder = folder.path();
        return options;
    }()};
    std::unique_ptr<Fmgc> fmgc = std::make_unique<Fmgc>();
    std::unique_ptr<NavDatabase> database;
    TestGauge gauge{341, 286};
    gfx::Surface picture{341, 286, gfx::PixelFormat::rgb24, "MCDU"};
    std::unique_ptr<McduDisplay> mcdu;
    // Copied before the constructor body puts this host's services in the table, so the destructor
    // can put the old entry back.
    platform::gauge::ImportEntry saved = ImportTable.panels;

    RouteBench() {
        ImportTable.panels = {platform::gauge::kPanelServicesImportId,
                              const_cast<platform::gauge::PanelServices*>(&host.services())};
        host.windows().add({0, false, true, "main"});
        Readings::install();
        database = std::make_unique<NavDatabase>(folder.path() + "/Lumavesta/Nd/nd.mdb");
        sharedData().setPointer(kSlotNavDatabase, database.get());
        sharedData().setPointer(kSlotFmgc, fmgc.get());
        gauge.show(picture);
        mcdu = std::make_unique<McduDisplay>();
        mcdu->loadDisplayConfig(fmcLayout());
        mcdu->onPanelOpen(&gauge.header);
        mcdu->processPanelEvents();
    }
    // The display goes first, while the slots, the readings and the panel services it was built on
    // are still in place. The slots are then cleared and the import entry restored before the
    // members they point to are destroyed, so the next benchmark finds no dangling pointer.
    ~RouteBench() {
        mcdu.reset();
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
        Readings::remove();
        ImportTable.panels = saved;
    }
    // Each draw moves the time on by one eighteenth of a second, so 18 draws make one simulated
    // second.
    void draw() {
        Readings::time() += 1.0 / 18;
        mcdu->redraw(&gauge.header);
    }
    // Types the text as a pilot would, one character at a time, then presses the line select key.
    // Clearing first keeps leftover scratchpad text from running into the new entry.
    void enter(std::u16string_view text, int field) {
        mcdu->clearScratchpad();
        for (char16_t c : text) mcdu->typeCharacter(c);
        mcdu->dispatchLineSelectKey(field);
    }
};

void BM_RouteSelectionScan(benchmark::State& state) {
    RouteBench bench;
    bench.mcdu->setCurrentPage(kPageRoute);
    bench.draw();
    // The city pair is entered once, outside the timing; the loop then repeats only the scan.
    bench.enter(u"LFPG/EGLL", 6);
    for (auto _ : state) bench.mcdu->scanCompanyRoutes();
    // The counters are read after the loop and show what the last scan left behind: a "loaded" of
    // 0 means that no route was loaded.
    state.counters["files"] = kRouteFiles;
    state.counters["listed"] = bench.mcdu->routeNameCount();
    state.counters["loaded"] = bench.mcdu->isRouteLoaded();
}
BENCHMARK(BM_RouteSelectionScan)->Unit(benchmark::kMillisecond);

void BM_RoutePageDraw(benchmark::State& state) {
    RouteBench bench;
    bench.mcdu->setCurrentPage(kPageRoute);
    bench.draw();
    bench.enter(u"ROUTE0", 0);
    // This draw takes the first picture after the route entry out of the timing, so the loop
    // repeats a page already drawn with it.
    bench.draw();
    for (auto _ : state) bench.draw();
    state.counters["loaded"] = bench.mcdu->isRouteLoaded();
    state.counters["draws"] = bench.mcdu->drawCount();
}
BENCHMARK(BM_RoutePageDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
