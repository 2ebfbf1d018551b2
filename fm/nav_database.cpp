/*
 * Runs a fixed set of SQL queries against the navigation database and hands back the rows. The
 * query methods pair one statement with its values and pass through run and executeSql to the
 * connection; forEachRow is the other way in and gives the rows to a callback. Opening the file
 * comes first, since both paths refuse to work without a connection. A failed open is remembered
 * in notFound_, and queries then return an empty Recordset instead of raising an error. Two
 * helpers at the end turn stored numbers into an elevation and a frequency text.
 */
#include "fm/nav_database.h"

#include <cstdint>
#include <optional>
#include <string>

#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/frequency_text.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/win/beep.h"

using platform::crt::traceMessage;
using platform::db::Recordset;
using platform::db::Value;

// Relative to the host's folder; databaseFilePath joins the two and turns the separators round.
const char* const kNavDatabasePath = "Lumavesta\\Nd\\nd.mdb";

namespace {

// Every query of the program. Values go in through '?' marks; where the rows'
// order matters it is the order the database holds them in (rowid).
constexpr const char* kConfigByKey = "SELECT * FROM config WHERE key=?";
constexpr const char* kRunwayById = "SELECT * FROM Runways WHERE ID=?";
constexpr const char* kAirportById = "SELECT * FROM Airports WHERE ID=?";
constexpr const char* kIlsesByRunwayId = "SELECT * FROM ILSes WHERE RunwayID=? ORDER BY rowid";
// The column name is spelled this way in the tables, so correcting it here would break the query.
// The limits are exclusive, and each minimum must lie below its maximum: a box across the 180
// degree meridian, from 179 to -179, matches no row and has to be split by the caller.
constexpr const char* kAirportsInBox =
    "SELECT * FROM Airports WHERE Latitude > ? AND Latitude < ? AND Longtitude > ? and Longtitude < ? ORDER BY rowid";
// Navaids of all kinds share one table. Types 1 to 4 are taken as VORs and 5 to 7 as NDBs, and the
// ident and frequency queries below use the same split, so a change has to be made in all of them.
constexpr const char* kVorsInBox =
    "SELECT * FROM Navaids WHERE Type > 0 AND Type < 5 AND Latitude > ? AND Latitude < ? AND Longtitude > ? and "
    "Longtitude < ? ORDER BY rowid";
constexpr const char* kNdbsInBox =
    "SELECT * FROM Navaids WHERE Type > 4 AND Type < 8 AND Latitude > ? AND Latitude < ? AND Longtitude > ? and "
    "Longtitude < ? ORDER BY rowid";
// Unlike the other box queries this one sorts by ident, last in the alphabet first, with rowid
// settling equal idents. A caller that stops early therefore keeps the late idents.
constexpr const char* kWaypointsInBox =
    "SELECT * FROM Waypoints WHERE Latitude > ? AND Latitude < ? AND Longtitude > ? and Longtitude < ? "
    "ORDER BY Ident DESC, rowid";
// In hexadecimal the limits are 0x1080000 and 0x1180000. As Freq is packed BCD, their digits read
// 108 up to but not including 118, the VHF navigation band in MHz. BCD sorts like the number it
// spells, which is why a plain range test works.
constexpr const char* kAutotuneVorsInBox =
    "SELECT * FROM Navaids WHERE Type > 0 AND Type < 5 AND Freq >= 17301504 AND Freq < 18350080 AND Latitude > ? AND "
    "Latitude < ? AND Longtitude > ? and Longtitude < ? ORDER BY rowid";
constexpr const char* kVorsByIdent = "SELECT * FROM Navaids WHERE Type > 0 AND Type < 5 AND Ident=? ORDER BY rowid";
constexpr const char* kNdbsByIdent = "SELECT * FROM Navaids WHERE Type > 4 AND Type < 8 AND Ident=? ORDER BY rowid";
constexpr const char* kIlsesByIdent = "SELECT * FROM ILSes WHERE Ident=? ORDER BY rowid";
constexpr const char* kAirportsByIcao = "SELECT * FROM Airports WHERE ICAO=? ORDER BY rowid";
constexpr const char* kWaypointsByIdent = "SELECT * FROM Waypoints WHERE Ident=? ORDER BY rowid";
constexpr const char* kVorsByFrequency = "SELECT * FROM Navaids WHERE Type > 0 AND Type < 5 AND Freq=? ORDER BY rowid";
constexpr const char* kNdbsByFrequency = "SELECT * FROM Navaids WHERE Type > 4 AND Type < 8 AND Freq=? ORDER BY rowid";
constexpr const char* kIlsesByFrequency = "SELECT * FROM ILSes WHERE Freq=? ORDER BY rowid";
constexpr const char* kIlsesByIdentAndFrequency = "SELECT * FROM ILSes WHERE Ident=? AND Freq=? ORDER BY rowid";
constexpr const char* kAirwaysByIdent = "SELECT * FROM Airways WHERE Ident=? ORDER BY rowid";
constexpr const char* kAirwayLegs = "SELECT * FROM AirwayLegs WHERE AirwayID=? ORDER BY rowid";
constexpr const char* kWaypointById = "SELECT * FROM Waypoints WHERE ID=?";
constexpr const char* kIlsById = "SELECT * FROM ILSes WHERE ID=?";
// The rows of this and the other short selects hold only the named columns, so a caller that needs
// another field must add it here.
constexpr const char* kRunwayAirportAndIdent = "SELECT AirportID,Ident FROM Runways WHERE ID=?";
constexpr const char* kAirportIcao = "SELECT ICAO FROM Airports WHERE ID=?";
constexpr const char* kNavaidType = "SELECT Type FROM Navaids WHERE ID=?";
constexpr const char* kRunwayByAirportAndIdent = "SELECT * FROM Runways WHERE AirportID=? AND Ident=? ORDER BY rowid";
constexpr const char* kIlsIdentAndCourse = "SELECT Ident,LocCourse FROM ILSes WHERE RunwayID=? ORDER BY rowid";
constexpr const char* kRunwaysByAirportId = "SELECT * FROM Runways WHERE AirportID=? ORDER BY rowid";
constexpr const char* kDepartures = "SELECT * FROM Terminals WHERE AirportID=? AND Proc=2 ORDER BY rowid";
// The parentheses matter: AND binds tighter than OR, so without them the Proc=3 rows of every
// airport would match. Both kinds come back mixed, in rowid order.
constexpr const char* kArrivals = "SELECT * FROM Terminals WHERE AirportID=? AND (Proc=1 OR Proc=3) ORDER BY rowid";
constexpr const char* kTerminalLegs = "SELECT * FROM TerminalLegs WHERE TerminalID=? ORDER BY rowid";
constexpr const char* kNavaidById = "SELECT * FROM Navaids WHERE ID=?";

// Every backslash becomes a forward slash, those of the host folder included: C:\Sim gives a path
// that starts with C:/Sim/.
std::string databaseFilePath() {
    std::string path = platform::gauge::hostFolder();
    path += '\\';
    path += kNavDatabasePath;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

Value boxValue(double v) { return Value(v); }

}  // namespace

NavDatabase::NavDatabase() { openNavDatabase(); }

// Opens a given file without the audible warning of the default constructor. openFile leaves the
// cycle name alone on failure, so it is set here.
NavDatabase::NavDatabase(const std::string& filePath) {
    openFile(filePath);
    if (notFound_) copyNarrowToWideField(cycleName_, "NONE");
}

NavDatabase::~NavDatabase() = default;

// Drops the old connection before trying the new file, so after a failure there is none and
// queries find nothing, not the rows of the earlier database.
void NavDatabase::openFile(const std::string& path) {
    connection_.reset();
    path_ = path;
    // Held locally until the open succeeds, so that a non-null connection_ means an open database.
    auto connection = std::make_unique<platform::db::Connection>();
    if (!connection->open(path_)) {
        notFound_ = 1;
    } else {
        connection_ = std::move(connection);
        // This query runs through executeSql, which needs connection_, so it can only follow the
        // assignment above. A database without the key gets an empty cycle name.
        Recordset rs = queryConfig("CycleName");
        copyNarrowToWideField(cycleName_, rs.isEof() ? std::string() : rs.field("val").asText());
    }
}

void NavDatabase::openNavDatabase() {
    openFile(databaseFilePath());
    if (notFound_) {
        // Two short rising tones tell the user that the database did not open; the program carries
        // on without it.
        platform::win::beep(440, 40);
        platform::win::beep(880, 40);
        copyNarrowToWideField(cycleName_, "NONE");
    }
}

bool NavDatabase::executeSql(Recordset& out, const char* sql) { return executeSql(out, sql, {}); }

bool NavDatabase::executeSql(Recordset& out, const char* sql, std::initializer_list<Value> values) {
    // Cleared before the checks, so that a refused query cannot leave the rows of an earlier one
    // in the caller's hands.
    out = Recordset();
    // A missing database sends nothing at all.
    if (notFound_ || !connection_ || !sql) return false;
    // The trace shows the statement with its '?' marks, not the values. The pointer is cut to 32
    // bits to fit %X, so it serves to tell connections apart and not as a full address.
    traceMessage("EXEC: %s (Connexion = %X)", sql,
                 static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(connection_.get())));
    bool ok = connection_->execute(sql, values, out);
    traceMessage("Rec = %X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&out)));
    return ok;
}

// Gives the rows to a callback instead of a Recordset. False also comes back when there is no
// database, in which case the callback is never called.
bool NavDatabase::forEachRow(const char* sql, std::initializer_list<Value> values,
                             const std::function<bool(const platform::db::RowView&)>& visit) {
    if (notFound_ || !connection_ || !sql) return false;
    traceMessage("EXEC: %s (Connexion = %X)", sql,
                 static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(connection_.get())));
    // The span only views the caller's list, which lasts until the calling expression ends; it
    // must not be kept beyond this call.
    return connection_->forEachRow(sql, std::span<const Value>(values.begin(), values.size()), visit);
}

// Drops the success flag: a failed query and one without matches both reach the caller as a
// Recordset without rows. Where the difference matters, executeSql reports it.
Recordset NavDatabase::run(const char* sql, std::initializer_list<Value> values) {
    Recordset rs;
    executeSql(rs, sql, values);
    return rs;
}

Recordset NavDatabase::queryConfig(std::string_view key) { return run(kConfigByKey, {key}); }

Recordset NavDatabase::queryRunwayById(int runwayId) { return run(kRunwayById, {runwayId}); }
Recordset NavDatabase::queryAirportById(int airportId) { return run(kAirportById, {airportId}); }
Recordset NavDatabase::queryIlsesByRunwayId(int runwayId) { return run(kIlsesByRunwayId, {runwayId}); }

Recordset NavDatabase::queryAirportsInBox(const Box& b) {
    // The values fill the '?' marks by position: latitudes first, then longitudes, each minimum
    // before its maximum. Swapping a pair would still run but match nothing.
    return run(kAirportsInBox, {boxValue(b.minLatitude), boxValue(b.maxLatitude), boxValue(b.minLongitude),
                                boxValue(b.maxLongitude)});
}
Recordset NavDatabase::queryVorsInBox(const Box& b) {
    return run(kVorsInBox, {boxValue(b.minLatitude), boxValue(b.maxLatitude), boxValue(b.minLongitude),
                            boxValue(b.maxLongitude)});
}
Recordset NavDatabase::queryNdbsInBox(const Box& b) {
    return run(kNdbsInBox, {boxValue(b.minLatitude), boxValue(b.maxLatitude), boxValue(b.minLongitude),
                            boxValue(b.maxLongitude)});
}
Recordset NavDatabase::queryWaypointsInBox(const Box& b) {
    return run(kWaypointsInBox, {boxValue(b.minLatitude), boxValue(b.maxLatitude), boxValue(b.minLongitude),
                                 boxValue(b.maxLongitude)});
}
Recordset NavDatabase::queryAutotuneVorsInBox(const Box& b) {
    return run(kAutotuneVorsInBox, {boxValue(b.minLatitude), boxValue(b.maxLatitude), boxValue(b.minLongitude),
                                    boxValue(b.maxLongitude)});
}

Recordset NavDatabase::queryVorsByIdent(std::string_view ident) { return run(kVorsByIdent, {ident}); }
Recordset NavDatabase::queryNdbsByIdent(std::string_view ident) { return run(kNdbsByIdent, {ident}); }
Recordset NavDatabase::queryIlsesByIdent(std::string_view ident) { return run(kIlsesByIdent, {ident}); }
Recordset NavDatabase::queryAirportsByIcao(std::string_view icao) { return run(kAirportsByIcao, {icao}); }
Recordset NavDatabase::queryWaypointsByIdent(std::string_view ident) { return run(kWaypointsByIdent, {ident}); }

// Frequencies are compared exactly and in their stored BCD form, so the caller has to encode the
// tuned value before it asks.
Recordset NavDatabase::queryVorsByFrequency(std::int32_t bcd) { return run(kVorsByFrequency, {bcd}); }
Recordset NavDatabase::queryNdbsByFrequency(std::int32_t bcd) { return run(kNdbsByFrequency, {bcd}); }
Recordset NavDatabase::queryIlsesByFrequency(std::int32_t bcd) { return run(kIlsesByFrequency, {bcd}); }
Recordset NavDatabase::queryIlsesByIdentAndFrequency(std::string_view ident, std::int32_t bcd) {
    return run(kIlsesByIdentAndFrequency, {ident, bcd});
}

Recordset NavDatabase::queryAirwaysByIdent(std::string_view ident) { return run(kAirwaysByIdent, {ident}); }
Recordset NavDatabase::queryAirwayLegs(int airwayId) { return run(kAirwayLegs, {airwayId}); }
Recordset NavDatabase::queryWaypointById(int waypointId) { return run(kWaypointById, {waypointId}); }

Recordset NavDatabase::queryIlsById(int ilsId) { return run(kIlsById, {ilsId}); }
Recordset NavDatabase::queryRunwayAirportAndIdent(int runwayId) { return run(kRunwayAirportAndIdent, {runwayId}); }
Recordset NavDatabase::queryAirportIcao(int airportId) { return run(kAirportIcao, {airportId}); }
Recordset NavDatabase::queryNavaidType(int navaidId) { return run(kNavaidType, {navaidId}); }
Recordset NavDatabase::queryRunwayByAirportAndIdent(int airportId, std::string_view ident) {
    // The order follows the marks in the statement, airport first; the ident alone would not do,
    // as runway idents repeat from airport to airport.
    return run(kRunwayByAirportAndIdent, {airportId, ident});
}
Recordset NavDatabase::queryIlsIdentAndCourse(int runwayId) { return run(kIlsIdentAndCourse, {runwayId}); }

Recordset NavDatabase::queryRunwaysByAirportId(int airportId) { return run(kRunwaysByAirportId, {airportId}); }
Recordset NavDatabase::queryDepartures(int airportId) { return run(kDepartures, {airportId}); }
Recordset NavDatabase::queryArrivals(int airportId) { return run(kArrivals, {airportId}); }
Recordset NavDatabase::queryTerminalLegs(int terminalId) { return run(kTerminalLegs, {terminalId}); }
Recordset NavDatabase::queryNavaidById(int navaidId) { return run(kNavaidById, {navaidId}); }

// Undoes a signed 16-bit elevation that was stored as unsigned: 65524 becomes -12, while 32767 and
// below, including values already negative, pass unchanged.
int NavDatabase::decodeElevation(std::int64_t stored) {
    return static_cast<int>(stored > 32767 ? stored - 65536 : stored);
}

// Tells three cases apart: a row without a frequency goes on with an empty bcd, a value that is
// not valid BCD gives dashes at once, and a valid one is formatted together with the channel.
std::string NavDatabase::frequencyTextOfRow(const Recordset& row) {
    std::optional<std::uint32_t> bcd;
    if (row.actualSize("Freq") >= 1) {
        const platform::db::Value& field = row.field("Freq");
        // The type is tested first, so asInt64 is only called on an integer field, and the BCD
        // test runs on the full 64 bits before the value is narrowed to 32.
        if (!field.isInteger() || !isBcdFrequency(field.asInt64())) return "---.---";
        const std::int64_t value = field.asInt64();
        bcd = static_cast<std::uint32_t>(value);
    }
    // The channel goes along even when bcd is empty, which leaves the choice of text for such a
    // station to stationFrequencyText.
    return toNarrowDisplayText(stationFrequencyText(bcd, toWideDisplayText(row.field("Channel").asText())));
}
