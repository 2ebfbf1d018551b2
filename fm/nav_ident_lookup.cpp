// The ident lookup of the MCDU and the FMGC: every database object that
// carries an ident, in the tables the caller selects.
#include <cstdint>
#include <optional>
#include <string>

#include "fm/nav_map_cache.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/frequency_text.h"
#include "frame/base/shared_data.h"

using platform::db::RowView;

namespace {

int lookupCount = 0;

// The five queries read only what a result holds, in these places, and every
// column of them is in the table's ident index: no table row is visited, and
// equal idents come in table order without a sort.
enum Column : int { kId = 0, kLatitude, kLongitude, kElevation, kFreq, kChannel };

struct TableQuery {
    int flags;
    int kind;
    const char* sql;
};

constexpr TableQuery kTableQueries[] = {
    {NavMapCache::kLookupVors, kNavItemVor,
     "SELECT ID, Latitude, Longtitude, Elevation, Freq, Channel FROM Navaids WHERE Type > 0 AND Type < 5 AND Ident=? "
     "ORDER BY rowid"},
    {NavMapCache::kLookupNdbs, kNavItemNdb,
     "SELECT ID, Latitude, Longtitude, Elevation, Freq FROM Navaids WHERE Type > 4 AND Type < 8 AND Ident=? "
     "ORDER BY rowid"},
    {NavMapCache::kLookupIlses, kNavItemIls,
     "SELECT ID, Latitude, Longtitude, Elevation, Freq, Channel FROM ILSes WHERE Ident=? ORDER BY rowid"},
    {NavMapCache::kLookupAirports, kNavItemAirport,
     "SELECT ID, Latitude, Longtitude, Elevation FROM Airports WHERE ICAO=? ORDER BY rowid"},
    {NavMapCache::kLookupWaypoints, kNavItemWaypoint,
     "SELECT ID, Latitude, Longtitude FROM Waypoints WHERE Ident=? ORDER BY rowid"},
};

std::u16string frequencyText(const RowView& row, int kind) {
    const bool hasFrequency = !row.isEmpty(kFreq);
    if (hasFrequency && (!row.isInteger(kFreq) || !isBcdFrequency(row.asInt64(kFreq)))) return u"---.---";
    if (kind == kNavItemNdb) return bcdFrequencyText(static_cast<std::uint32_t>(row.asInt64(kFreq)));
    std::optional<std::uint32_t> bcd;
    if (hasFrequency) bcd = static_cast<std::uint32_t>(row.asInt64(kFreq));
    return stationFrequencyText(bcd, toWideDisplayText(row.asText(kChannel)));
}

// Where the rows of one lookup go. Visits capture only this, so that they
// stay small enough to need no allocation per query.
struct LookupFill {
    NavItem* results;
    int& count;
    std::u16string_view ident;
    int kind;
};

// One row as the next result; false once the array is full.
bool addResult(LookupFill& fill, const RowView& row) {
    // Cleared first, so nothing of an earlier result stays in the record.
    NavItem& item = fill.results[fill.count++];
    item = NavItem{};
    // The ident as the caller typed it, not the database's text.
    copyWideField(item.ident, fill.ident);
    item.kind = fill.kind;
    item.latitude = row.asDouble(kLatitude);
    item.longitude = row.asDouble(kLongitude);
    if (fill.kind != kNavItemWaypoint) {
        item.ID = static_cast<int>(row.asInt64(kId));
        item.elevation = NavDatabase::decodeElevation(row.asInt64(kElevation));
    }
    if (fill.kind == kNavItemVor || fill.kind == kNavItemNdb || fill.kind == kNavItemIls) {
        copyWideField(item.frequency, frequencyText(row, fill.kind));
    }
    return fill.count < NavMapCache::kMaxLookupResults;
}

}  // namespace

int NavMapCache::lastLookupCount() { return lookupCount; }

NavItem* NavMapCache::lookupNavIdent(std::u16string_view ident, int flags, int& count) {
    count = 0;
    lookupCount = 0;
    NavDatabase* database = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!database || database->isMissing()) return lookup_;

    // A bound value: an apostrophe in the ident is only a character of it.
    const std::string narrow = toNarrowDisplayText(ident);
    LookupFill fill{lookup_, count, ident, 0};
    for (const TableQuery& table : kTableQueries) {
        if (count >= kMaxLookupResults) break;
        if (flags != 0 && (flags & table.flags) == 0) continue;
        fill.kind = table.kind;
        database->forEachRow(table.sql, {narrow}, [&fill](const RowView& row) { return addResult(fill, row); });
    }
    lookupCount = count;
    return lookup_;
}
