#pragma once
// The navigation database, read-only: the module's one connection to "nd.mdb",
// its AIRAC cycle name, and every query the program sends. Each query takes
// its idents, ICAO codes and airway names as bound values, so no text from the
// pilot, the host or a saved file ever enters the SQL text.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

class NavDatabase {
public:
    // Box of a map or autotune query, in degrees.
    struct Box {
        double minLatitude;
        double maxLatitude;
        double minLongitude;
        double maxLongitude;
    };

    NavDatabase();
    // A connection of its own to that file, for a reader on another thread (the
    // map-item loader) or a database kept outside the host's folder. It does not
    // beep: a file that cannot be opened reads as missing, cycle "NONE".
    explicit NavDatabase(const std::string& filePath);
    ~NavDatabase();
    NavDatabase(const NavDatabase&) = delete;
    NavDatabase& operator=(const NavDatabase&) = delete;

    // Opens the file under the host's folder and reads the cycle name; when the
    // file cannot be opened, sets the not-found flag, beeps twice and names the
    // cycle "NONE".
    void openNavDatabase();

    // Runs one SQL text; '?' marks stand for the values, bound in order. Always
    // leaves a recordset to read (empty when the database is missing or the
    // query fails) and returns false on either. Safe from several threads.
    bool executeSql(platform::db::Recordset& out, const char* sql);
    bool executeSql(platform::db::Recordset& out, const char* sql, std::initializer_list<platform::db::Value> values);
    // The same, handing each row to `visit` as it is read (columns by their
    // place in the SELECT list) and keeping none; `visit` returns false to stop.
    // It must not query this database.
    bool forEachRow(const char* sql, std::initializer_list<platform::db::Value> values,
                    const std::function<bool(const platform::db::RowView&)>& visit);

    const char16_t* getCycleName() const { return cycleName_; }
    // The file this connection reads.
    const std::string& getFilePath() const { return path_; }
    // Set when the database could not be opened; every database function is then skipped.
    bool isMissing() const { return notFound_ != 0; }

    // The config row of that key ("CycleName", "CycleStartDate", "CycleEndDate").
    platform::db::Recordset queryConfig(std::string_view key);

    // Runway record of a saved plan, and the runway table of the MCDU.
    platform::db::Recordset queryRunwayById(int runwayId);
    platform::db::Recordset queryAirportById(int airportId);
    platform::db::Recordset queryIlsesByRunwayId(int runwayId);

    // Map items around the aircraft.
    platform::db::Recordset queryAirportsInBox(const Box& box);
    platform::db::Recordset queryVorsInBox(const Box& box);
    platform::db::Recordset queryNdbsInBox(const Box& box);
    platform::db::Recordset queryWaypointsInBox(const Box& box);  // idents in descending order

    // VOR-class stations on 108.00 to 117.95 MHz in the box, for the autotune.
    platform::db::Recordset queryAutotuneVorsInBox(const Box& box);

    // Ident look-ups.
    platform::db::Recordset queryVorsByIdent(std::string_view ident);
    platform::db::Recordset queryNdbsByIdent(std::string_view ident);
    platform::db::Recordset queryIlsesByIdent(std::string_view ident);
    platform::db::Recordset queryAirportsByIcao(std::string_view icao);
    platform::db::Recordset queryWaypointsByIdent(std::string_view ident);

    // Stations by BCD frequency, for the RAD NAV page.
    platform::db::Recordset queryVorsByFrequency(std::int32_t bcdFrequency);
    platform::db::Recordset queryNdbsByFrequency(std::int32_t bcdFrequency);
    platform::db::Recordset queryIlsesByFrequency(std::int32_t bcdFrequency);
    platform::db::Recordset queryIlsesByIdentAndFrequency(std::string_view ident, std::int32_t bcdFrequency);

    // Airway insertion; the legs come in route order.
    platform::db::Recordset queryAirwaysByIdent(std::string_view ident);
    platform::db::Recordset queryAirwayLegs(int airwayId);
    platform::db::Recordset queryWaypointById(int waypointId);

    // Data pages.
    platform::db::Recordset queryIlsById(int ilsId);
    platform::db::Recordset queryRunwayAirportAndIdent(int runwayId);  // AirportID, Ident
    platform::db::Recordset queryAirportIcao(int airportId);           // ICAO
    platform::db::Recordset queryNavaidType(int navaidId);             // Type
    platform::db::Recordset queryRunwayByAirportAndIdent(int airportId, std::string_view ident);
    platform::db::Recordset queryIlsIdentAndCourse(int runwayId);      // Ident, LocCourse

    // ARRIVAL and DEPARTURE pages and procedure legs.
    platform::db::Recordset queryRunwaysByAirportId(int airportId);
    platform::db::Recordset queryDepartures(int airportId);
    platform::db::Recordset queryArrivals(int airportId);
    platform::db::Recordset queryTerminalLegs(int terminalId);
    platform::db::Recordset queryNavaidById(int navaidId);

    // Elevations are kept as unsigned 16 bits: above 32767 stands for a negative value.
    static int decodeElevation(std::int64_t stored);
    // The frequency text of a navaid or ILS row: its BCD Freq, else the paired
    // frequency of its DME Channel, else "---.---".
    static std::string frequencyTextOfRow(const platform::db::Recordset& row);

private:
    // Opens the connection on that file and reads the cycle name; sets the not-found flag when it cannot.
    void openFile(const std::string& path);
    platform::db::Recordset run(const char* sql, std::initializer_list<platform::db::Value> values);

    std::unique_ptr<platform::db::Connection> connection_;
    std::string path_;
    int notFound_ = 0;
    char16_t cycleName_[50] = {};
};

// Where the database lies under the host's folder, as the module names it.
extern const char* const kNavDatabasePath;
