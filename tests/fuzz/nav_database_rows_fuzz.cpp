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
#include "tools/navdata/nd_schema.h"

namespace {

class Values {
public:
    Values(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Binds the next value to a statement's column.
    void bind(sqlite3_stmt* st, int column) {
        std::uint8_t type = next();
        switch (type % 5) {
            case 0: sqlite3_bind_null(st, column); break;
            case 1: sqlite3_bind_int64(st, column, static_cast<sqlite3_int64>(number())); break;
            case 2: {
                std::uint64_t bits = number();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                sqlite3_bind_double(st, column, d);
                break;
            }
            case 3: {
                std::size_t n = next() % 12;
                std::string t;
                for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(next());
                sqlite3_bind_text(st, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_int64(st, column, static_cast<sqlite3_int64>(static_cast<std::int8_t>(next())));
        }
    }

private:
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t number() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | next();
        return v;
    }
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

void insert(sqlite3* db, const char* sql, int columns, Values& values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
    for (int c = 1; c <= columns; ++c) values.bind(st, c);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

}  // namespace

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
    Values values(data, size);
    // Row 1 of each table with the input's values, its key fixed.
    insert(db, "INSERT INTO Airports VALUES (1, ?, ?, ?, ?, ?)", 5, values);
    insert(db, "INSERT INTO Runways VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)", 8, values);
    insert(db, "INSERT INTO ILSes VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)", 8, values);
    insert(db, "INSERT INTO Navaids VALUES (1, ?, 'FFM', ?, ?, ?, ?, ?, ?)", 7, values);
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
