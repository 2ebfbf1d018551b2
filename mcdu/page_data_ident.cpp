// WAYPOINT, NAVAID and RUNWAY: an ident looked up in the navigation database
// (DUPLICATE NAMES picks one of several), then the item's data. Idents and
// ICAO codes reach the database only as bound values.
#include <cmath>
#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "fm/nav_map_cache.h"
#include "frame/base/display_text.h"
#include "frame/base/position_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "mcdu/mcdu_display.h"

namespace {

// Fields count down the left side from 0 to 5, then down the right side from 6.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8;
constexpr std::size_t kIdentLength = 9;
// A runway entry is the airport's four-letter code followed directly by the runway: "LFPG27L"
// splits into "LFPG" and "27L".
constexpr std::size_t kIcaoLength = 4;
// All three kinds are searched at once, so an ident shared by a VOR and an NDB leads to the
// DUPLICATE NAMES page.
constexpr int kNavaidMask = NavMapCache::kLookupVors | NavMapCache::kLookupNdbs | NavMapCache::kLookupIlses;
constexpr double kMetresPerFoot = 0.30480370641307;

// Turns a missing database into null as well, so callers have one condition to test.
NavDatabase* database() {
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    return db && !db->isMissing() ? db : nullptr;
}

// The format must take exactly one double; text beyond 31 characters is cut.
std::u16string wideNumber(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return toWideDisplayText(text);
}
std::u16string wideInteger(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return toWideDisplayText(text);
}

std::u16string positionText(double latitude, double longitude) {
    return formatLatitudeText(latitude) + u"/" + formatLongitudeText(longitude);
}

// The class a Navaids row's Type names; "VOR" for any other value.
const char16_t* navaidClass(int type) {
    switch (type) {
    case 2: return u"VORTAC";
    case 3: return u"TACAN";
    case 4: return u"VOR-DME";
    case 5: return u"NDB";
    case 7: return u"NDB-DME";
    case 9: return u"DME";
    default: return u"VOR";
    }
}

}  // namespace

void McduDisplay::drawDataIdentPage() {
    McduPage& p = current();
    // Once an item is shown L1 takes no further entry; choosing a page from the data index clears
    // dataShown_ and brings the prompt back.
    if (dataShown_) {
        p.handlers[kL1] = nullptr;
        return;
    }
    copyWideField(p.labels[kL1], u"IDENT");
    copyWideField(p.data[kL1], u"XXXXX");
    p.mandatory[kL1] = 1;
    p.handlers[kL1] = &McduDisplay::enterDataIdent;
}

void McduDisplay::enterDataIdent(int) {
    if (!hasScratchpadText() || dataShown_) return;
    const bool runway = currentPage_ == kPageRunway;
    // The page on display decides what is searched: waypoints, airports for RUNWAY, or the navaid
    // kinds.
    const int mask = currentPage_ == kPageWaypoint ? NavMapCache::kLookupWaypoints
                     : runway                      ? NavMapCache::kLookupAirports
                                                   : kNavaidMask;
    // For RUNWAY just the airport part is looked up here; "LFPG27L" searches "LFPG" and the rest
    // is read in showRunwayData.
    const std::u16string_view ident = scratchpad().substr(0, runway ? kIcaoLength : kIdentLength);
    if (fillIdentCandidates(ident, mask) == 0) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    // Saved before the page can change to DUPLICATE NAMES. showSelectedDataItem reads it in the
    // single-match case too, so it must be set ahead of both paths.
    returnPage_ = currentPage_;
    if (candidateCount_ == 1) {
        showSelectedDataItem(candidates_[0]);
        return;
    }
    // The scratchpad keeps the entry: RUNWAY reads its runway ident after the pick.
    duplicateContinuation_ = &McduDisplay::showSelectedDataItem;
    currentPage_ = kPageDuplicateNames;
    // The list of names starts at its top, not where an earlier one was left.
    pages_[kPageDuplicateNames].subPageIndex = 0;
    pages_[kPageDuplicateNames].scrollOffset = 0;
}

// Reached directly for a single match, or as the continuation after a pick; both ways it first
// returns to the page that asked.
void McduDisplay::showSelectedDataItem(const WaypointCandidate& candidate) {
    currentPage_ = returnPage_;
    // Set before the switch because showRunwayData puts it back to 0 when the runway is not found;
    // setting it afterwards would undo that.
    dataShown_ = 1;
    switch (currentPage_) {
    case kPageWaypoint: showWaypointData(candidate); break;
    case kPageNavaid: showNavaidData(candidate); break;
    case kPageRunway: showRunwayData(candidate); break;
    default: dataShown_ = 0; break;
    }
}

void McduDisplay::showWaypointData(const WaypointCandidate& candidate) {
    McduPage& p = pages_[kPageWaypoint];
    clearScratchpad();
    copyWideField(p.data[kL1], wideFieldView(candidate.ident));
    // The ident now replaces the entry prompt, so the field is no longer marked as mandatory.
    p.mandatory[kL1] = 0;
    copyWideField(p.labels[kL2], u"LAT/LONG");
    copyWideField(p.data[kL2], positionText(candidate.latitude, candidate.longitude));
}

void McduDisplay::showNavaidData(const WaypointCandidate& candidate) {
    McduPage& p = pages_[kPageNavaid];
    clearScratchpad();
    NavDatabase* db = database();
    if (candidate.kind == kNavItemVor) {
        copyWideField(p.labels[kR1], u"STATION DEC");
        copyWideField(p.data[kR1], wideInteger(std::lround(SimVars::getMagneticVariationDegrees())));
        copyWideField(p.labels[kL6], u"FIG OF MERIT");
        copyWideField(p.data[kL6], u"1 (70 NM)");
        // Without a database an empty recordset stands in, so the test for a missing row covers
        // both cases.
        const platform::db::Recordset row = db ? db->queryNavaidType(candidate.ID) : platform::db::Recordset();
        // Type 4 gives "VOR-DME"; with no row, type 1 falls to the default "VOR".
        copyWideField(p.data[kL2], navaidClass(row.isEof() ? 1 : row.field("Type").asInt()));
    } else if (candidate.kind == kNavItemIls) {
        copyWideField(p.data[kL2], u"ILS");
        const platform::db::Recordset ils = db ? db->queryIlsById(candidate.ID) : platform::db::Recordset();
        // A row here also proves that db is not null, which the queries inside rely on.
        if (!ils.isEof()) {
            copyWideField(p.labels[kR2], u"CATEGORY");
            copyWideField(p.data[kR2], wideInteger(ils.field("Category").asInt()));
            copyWideField(p.labels[kR3], u"COURSE");
            copyWideField(p.data[kR3], wideNumber("%.0f", ils.field("LocCourse").asDouble()));
            const platform::db::Recordset runway = db->queryRunwayAirportAndIdent(ils.field("RunwayID").asInt());
            // The chain goes from ILS to runway to airport. A missing runway gives an empty
            // airport set, so the one test below covers both links.
            const platform::db::Recordset airport =
                runway.isEof() ? platform::db::Recordset() : db->queryAirportIcao(runway.field("AirportID").asInt());
            if (!airport.isEof()) {
                copyWideField(p.labels[kR1], u"RWY IDENT");
                // Airport code and runway ident are joined without a space, the same form the
                // RUNWAY page takes as entry.
                copyWideField(p.data[kR1], toWideDisplayText(airport.field("ICAO").asText() + runway.field("Ident").asText()));
            }
        }
    }
    copyWideField(p.data[kL1], wideFieldView(candidate.ident));
    p.mandatory[kL1] = 0;
    copyWideField(p.labels[kL2], u"CLASS");
    copyWideField(p.labels[kL3], u"LAT/LONG");
    copyWideField(p.data[kL3], positionText(candidate.latitude, candidate.longitude));
    copyWideField(p.labels[kL4], u"FREQ");
    copyWideField(p.data[kL4], wideFieldView(candidate.frequency));
    copyWideField(p.labels[kL5], u"ELV");
    copyWideField(p.data[kL5], wideNumber("%.0f", candidate.elevation));
}

void McduDisplay::showRunwayData(const WaypointCandidate& candidate) {
    McduPage& p = pages_[kPageRunway];
    // A copy of the typed text, taken while the scratchpad still holds it; this is why the callers
    // do not clear it first.
    const std::u16string entry(scratchpad());
    // An entry of four characters or fewer has no runway part and ends as not found.
    const std::u16string runwayIdent = entry.size() > kIcaoLength ? entry.substr(kIcaoLength, kIdentLength) : u"";
    NavDatabase* db = database();
    const platform::db::Recordset runway =
        db && !runwayIdent.empty() ? db->queryRunwayByAirportAndIdent(candidate.ID, toNarrowDisplayText(runwayIdent))
                                   : platform::db::Recordset();
    // Empty for any of three reasons: no database, no runway typed or no matching row. Past this
    // point db is known to be non-null.
    if (runway.isEof()) {
        // Lets the IDENT prompt return on the next draw so that another entry can be made.
        dataShown_ = 0;
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    p.mandatory[kL1] = 0;
    copyWideField(p.data[kL1], std::u16string(wideFieldView(candidate.ident)) + runwayIdent);
    copyWideField(p.labels[kL2], u"LAT/LONG");
    copyWideField(p.data[kL2], positionText(runway.field("Latitude").asDouble(), runway.field("Longtitude").asDouble()));
    const long long feet = runway.field("Length").asInt64();
    const Fmgc* f = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const bool metric = f && f->getUnit() == 1;
    copyWideField(p.labels[kL4], u"LENGTH");
    // The stored length is in feet. In metric mode the fraction is dropped, not rounded: 9000 ft
    // is 2743.2 and shows 2743.
    copyWideField(p.data[kL4], wideInteger(metric ? static_cast<long long>(static_cast<double>(feet) * kMetresPerFoot) : feet));
    copyWideField(p.labels[kL5], u"ELV");
    copyWideField(p.data[kL5], wideInteger(NavDatabase::decodeElevation(runway.field("Elevation").asInt64())));
    const platform::db::Recordset ils = db->queryIlsIdentAndCourse(runway.field("ID").asInt());
    // Course and ILS ident are filled just for a runway that has an ILS row; otherwise these
    // fields are not written.
    if (!ils.isEof()) {
        copyWideField(p.labels[kL6], u"CRS");
        copyWideField(p.data[kL6], wideNumber("%.0f", ils.field("LocCourse").asDouble()));
        copyWideField(p.labels[kR1], u"ILS IDENT");
        copyWideField(p.data[kR1], toWideDisplayText(ils.field("Ident").asText()));
    }
    // Cleared on success, after the runway part has been used.
    clearScratchpad();
}
