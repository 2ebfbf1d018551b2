// Terminal procedure rows of a well-formed navigation database holding any
// values, loaded for the DEPARTURE and ARRIVAL pages and walked into a plan:
// two procedures of an airport with one runway, each with leg rows whose every
// column is the input's.
#include <sqlite3.h>

#include <filesystem>

#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "fm/procedure_legs.h"
#include "tests/fuzz/fuzz_host_folder.h"
#include "tests/fuzz/fuzz_row_values.h"
#include "tools/navdata/nd_schema.h"

// Writes a new database on each input, closes it, and reopens it through NavDatabase for the
// procedure tables. Airport, runway, waypoint and navaid rows are fixed, so the loaders find their
// parents and only procedure and leg columns vary. The runway read first then filters both loads,
// departures before arrivals, and each procedure is inserted into a plan. No result is compared:
// the target only has to return.
VELTRA_FUZZ_TARGET(terminal_legs) {
    static veltra_fuzz::FuzzHostFolder folder;
    const std::string path = folder.databasePath();
    std::error_code ec;
    // The folder is static, so the previous input's file is still there; left in place, its tables
    // and fixed keys would clash with the inserts below.
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed on this path too.
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO Airports VALUES (1,'EDDF','',50.03,8.57,364);"
                 "INSERT INTO Runways VALUES (1,1,'25C',13000,150,250,50.04,8.59,364);"
                 "INSERT INTO Waypoints VALUES (1,'ALPHA','',50.0,8.4);"
                 "INSERT INTO Navaids VALUES (1,1,'FFM','',0x1141000,NULL,50.05,8.64,400);",
                 nullptr, nullptr, nullptr);
    // Values are drawn in insertion order: 4 for a procedure, then 13 for each of its four legs,
    // so two procedures take 2 * (4 + 52) = 112.
    veltra_fuzz::Values values(data, size);
    for (int p = 1; p <= 2; ++p) {
        veltra_fuzz::insertRow(db, ("INSERT INTO Terminals VALUES (" + std::to_string(p) + ", 1, ?, ?, ?, ?)").c_str(),
                               4, values);
        for (int leg = 0; leg < 4; ++leg) {
            veltra_fuzz::insertRow(db,
                                   ("INSERT INTO TerminalLegs VALUES (" + std::to_string(p) +
                                    ", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                       .c_str(),
                                   13, values);
        }
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    NavDatabase database(path);
    TerminalProcedureTables tables;
    tables.loadAirportRunways(&database, 1);
    const RunwayRecord* runway = tables.runway(0);
    if (!runway) return 0;
    FlightPlan plan;
    for (int arrivals = 0; arrivals <= 1; ++arrivals) {
        const int usage = arrivals ? kUsageStar : kUsageSid;
        tables.loadTerminalProcedures(&database, 1, *runway, arrivals);
        // The bound is inclusive on purpose: the last turn asks for an index one past the end,
        // which is why the procedure pointer is tested before its transition is read.
        for (int i = 0; i <= tables.procedureCount(usage); ++i) {
            plan.createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 2, GeoPosition{48.35, 11.78, 1487});
            plan.DepartureRunway = plan.ArrivalRunway = *runway;
            const TerminalProcedure* procedure = tables.procedure(usage, i);
            ProcedureLegSource source;
            source.database = &database;
            source.procedure = procedure;
            if (procedure) source.transition = procedure->transitionName(0);
            source.grossWeightKg = 60000.0;
            source.discontinuity = [] {
                FlightPlanLeg gap;
                initFlightPlanLeg(&gap);
                gap.Type = kLegDiscontinuity;
                return gap;
            };
            // A departure goes in at leg 1, an arrival at the index the plan itself reports.
            insertProcedureLegs(plan, source, arrivals ? plan.getArrivalIndex() : 1, usage);
        }
    }
    return 0;
}
