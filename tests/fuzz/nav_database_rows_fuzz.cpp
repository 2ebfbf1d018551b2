// Rows of a well-formed navigation database holding any values: NULLs, texts
// in number columns, numbers beyond what a record can hold. The input gives
// each column's value in turn: a type byte, then 8 bytes of number or a text.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>

#include "fm/flight_plan.h"
#include "fm/nav_database.h"
#include "fm/runway_record.h"
#include "frame/base/shared_data.h"
#include "tests/fuzz/fuzz_host_folder.h"
#include "tests/fuzz/fuzz_row_values.h"
#include "tools/navdata/nd_schema.h"

VELTRA_FUZZ_TARGET(nav_database_rows) {
    static veltra_fuzz::FuzzHostFolder folder;
    const std::string path = folder.databasePath();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO config VALUES ('CycleName', '1310')", nullptr, nullptr, nullptr);
    veltra_fuzz::Values values(data, size);
    // Row 1 of each table with the input's values, its key fixed.
    veltra_fuzz::insertRow(db, "INSERT INTO Airports VALUES (1, ?, ?, ?, ?, ?)", 5, values);
    veltra_fuzz::insertRow(db, "INSERT INTO Runways VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)", 8, values);
    veltra_fuzz::insertRow(db, "INSERT INTO ILSes VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)", 8, values);
    veltra_fuzz::insertRow(db, "INSERT INTO Navaids VALUES (1, ?, 'FFM', ?, ?, ?, ?, ?, ?)", 7, values);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    NavDatabase database;
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, &database);
    RunwayRecord record{};
    FlightPlan::loadRunwayRecord(1, &record);
    for (auto rows = database.queryVorsByIdent("FFM"); !rows.isEof(); rows.moveNext()) NavDatabase::frequencyTextOfRow(rows);
    for (auto rows = database.queryNavaidById(1); !rows.isEof(); rows.moveNext()) NavDatabase::frequencyTextOfRow(rows);
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    return 0;
}
