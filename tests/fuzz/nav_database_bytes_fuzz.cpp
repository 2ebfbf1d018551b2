// The navigation database file as bytes: whatever the file holds, opening it
// and the module's look-ups give rows or nothing, never a fault.
#include "fm/flight_plan.h"
#include "fm/nav_database.h"
#include "fm/runway_record.h"
#include "frame/base/shared_data.h"
#include "tests/fuzz/fuzz_host_folder.h"

VELTRA_FUZZ_TARGET(nav_database_bytes) {
    static veltra_fuzz::FuzzHostFolder folder;
    if (!veltra_fuzz::writeScratch(folder.databasePath(), veltra_fuzz::text(data, size))) return 0;
    NavDatabase database;
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, &database);
    if (!database.isMissing()) {
        for (int id = 0; id < 4; ++id) {
            RunwayRecord record{};
            FlightPlan::loadRunwayRecord(id, &record);
            for (auto rows = database.queryNavaidById(id); !rows.isEof(); rows.moveNext()) {
                NavDatabase::frequencyTextOfRow(rows);
            }
        }
        for (auto rows = database.queryVorsByIdent("FFM"); !rows.isEof(); rows.moveNext()) {
            NavDatabase::frequencyTextOfRow(rows);
        }
        database.queryAirportsInBox({-90, 90, -180, 180});
    }
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    return 0;
}
