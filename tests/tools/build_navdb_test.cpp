// The database the build lays into the host folder, checked against the
// source files it was built from, through the module's own queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fm/nav_database.h"
#include "platform/gauge/panel_services.h"

namespace {

using platform::db::Recordset;

const std::string kHostFolder = std::string(VELTRA_BINARY_DIR) + "/fs";
const std::string kSourceFolder = std::string(VELTRA_SOURCE_DIR) + "/data/navdata";

// The returned pointer stays valid because kHostFolder lives as long as the program.
const char* hostFolderService() { return kHostFolder.c_str(); }

// Splits each line at white space, which also drops the carriage return of a CRLF file. Blank
// lines are left out, so callers may use row[0] and row.back() without a check. A file that cannot
// be opened gives no rows.
std::vector<std::vector<std::string>> sourceRows(const char* file) {
    std::ifstream in(kSourceFolder + "/" + file, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// One NavDatabase is opened for the whole suite and shared by the tests, which only read from it.
class BuiltNavDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(kHostFolder + "/Lumavesta/Nd/nd.mdb")) << "build the whole project first";
        // The service has to be in the import table before NavDatabase is constructed. The table
        // points at services_ only for that moment and is set back to null afterwards, so the
        // queries in the tests run without it.
        services_.hostFolder = &hostFolderService;
        ImportTable.panels.pointer = &services_;
        db_ = new NavDatabase();
        ImportTable.panels.pointer = nullptr;
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static platform::gauge::PanelServices services_;
    static NavDatabase* db_;
};
platform::gauge::PanelServices BuiltNavDatabaseTest::services_;
NavDatabase* BuiltNavDatabaseTest::db_ = nullptr;

// A table name cannot be bound as an SQL parameter, so it is joined into the text; the callers
// pass literals. A failed query is reported here as a test failure.
std::size_t countAll(NavDatabase& db, const char* table) {
    Recordset rs;
    std::string sql = std::string("SELECT count(*) AS n FROM ") + table;
    EXPECT_TRUE(db.executeSql(rs, sql.c_str()));
    return rs.isEof() ? 0 : static_cast<std::size_t>(rs.field("n").asInt64());
}

TEST_F(BuiltNavDatabaseTest, OpensWithTheCycleOfTheSourceData) {
    ASSERT_FALSE(db_->isMissing());
    EXPECT_EQ(std::u16string(db_->getCycleName()), u"1310");
    Recordset start = db_->queryConfig("CycleStartDate"), end = db_->queryConfig("CycleEndDate");
    ASSERT_FALSE(start.isEof());
    ASSERT_FALSE(end.isEof());
    // The two dates are inclusive: 12 days of September and 16 of October make the 28 days of a
    // cycle.
    EXPECT_EQ(start.field("val").asText() + "-" + end.field("val").asText(), "19SEP-16OCT");
}

TEST_F(BuiltNavDatabaseTest, TableCountsMatchTheSourceFiles) {
    // apt.dat: airports, seaplane bases and heliports with at least one land runway (first header of an ICAO wins), two ends per runway.
    std::set<std::string> icaos;
    std::size_t runwayEnds = 0;
    bool counting = false;
    std::size_t pendingRunways = 0;
    std::string pendingIcao;
    // Closes the airport read so far. An airport without land runways never enters the set, and a
    // repeated ICAO makes insert() return false, so its runways are not counted again. Two headers
    // of one ICAO with 2 and 3 runways therefore give one airport and 4 runway ends.
    auto finish = [&] {
        if (counting && pendingRunways > 0 && icaos.insert(pendingIcao).second) runwayEnds += 2 * pendingRunways;
        pendingRunways = 0;
    };
    for (const auto& row : sourceRows("apt.dat")) {
        if ((row[0] == "1" || row[0] == "16" || row[0] == "17") && row.size() >= 5) {
            finish();
            counting = true;
            pendingIcao = row[4];
        } else if (row[0] == "100") {
            ++pendingRunways;
        }
    }
    // The last airport has no header after it to close it, so it is closed here.
    finish();
    EXPECT_EQ(countAll(*db_, "Airports"), icaos.size());
    EXPECT_EQ(countAll(*db_, "Runways"), runwayEnds);

    // nav.dat: every NDB and VOR, the DMEs and TACANs of their own, every localizer.
    std::size_t navaids = 0, localizers = 0;
    for (const auto& row : sourceRows("nav.dat")) {
        const std::string& kind = row.back();
        if (row[0] == "2" || row[0] == "3") ++navaids;
        // A row 13 that ends in one of these three words is the distance part of a beacon already
        // counted from its row 2 or 3. Counting it again would expect one row too many for each
        // such pair.
        if (row[0] == "13" && kind != "NDB-DME" && kind != "VOR-DME" && kind != "VORTAC") ++navaids;
        if (row[0] == "4" || row[0] == "5") ++localizers;
    }
    EXPECT_EQ(countAll(*db_, "Navaids"), navaids);
    EXPECT_EQ(countAll(*db_, "ILSes"), localizers);

    // awy.dat: one Airways row per name, one leg per distinct segment of it in each direction.
    std::map<std::string, std::set<std::pair<std::string, std::string>>> segments;
    for (const auto& row : sourceRows("awy.dat")) {
        // Only rows of ten words are segments; the heading and closing lines of the file fall out
        // here.
        if (row.size() != 10) continue;
        // One segment can belong to several airways: a last field "Y180-UL603" adds it to both
        // names.
        std::stringstream names(row[9]);
        for (std::string name; std::getline(names, name, '-');) {
            std::string a = row[0] + " " + row[1] + " " + row[2], b = row[3] + " " + row[4] + " " + row[5];
            // The two ends are put in a fixed order, so A to B and B to A become the same set
            // entry. The key holds the coordinates as well as the ident, which keeps fixes of the
            // same name in different places apart.
            segments[name].insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
    }
    std::size_t legs = 0;
    for (const auto& [name, s] : segments) legs += s.size();
    EXPECT_EQ(countAll(*db_, "Airways"), segments.size());
    EXPECT_EQ(countAll(*db_, "AirwayLegs"), 2 * legs);
}

TEST_F(BuiltNavDatabaseTest, EveryFixIsAWaypointAtItsPlace) {
    std::size_t fixes = 0, found = 0;
    for (const auto& row : sourceRows("fix.dat")) {
        // Heading and closing lines are dropped before std::stod sees them, since it throws on a
        // word that does not begin with a number.
        if (row.size() != 3 || row[0].find_first_not_of("-.0123456789") != std::string::npos) continue;
        ++fixes;
        double lat = std::stod(row[0]), lon = std::stod(row[1]);
        // An ident can belong to several waypoints, so all its rows are searched for one within
        // 0.002 degrees, about 220 m in latitude. The break counts a fix once at most; otherwise a
        // double match could hide a missing fix in the totals.
        for (Recordset rs = db_->queryWaypointsByIdent(row[2]); !rs.isEof(); rs.moveNext()) {
            if (std::abs(rs.field("Latitude").asDouble() - lat) < 0.002 &&
                std::abs(rs.field("Longtitude").asDouble() - lon) < 0.002) {
                ++found;
                break;
            }
        }
    }
    // Without this, an unreadable fix.dat would pass as 0 found of 0.
    EXPECT_GT(fixes, 10000u);
    EXPECT_EQ(found, fixes);
}

TEST_F(BuiltNavDatabaseTest, KnownVortacFieldByField) {
    // nav.dat: "3 50.05374200 008.63709200 491 11420 130 0.0 FFM FRANKFURT VORTAC"
    Recordset rs = db_->queryVorsByIdent("FFM");
    ASSERT_EQ(rs.rowCount(), 1u);
    EXPECT_EQ(rs.field("Type").asInt(), 2);
    EXPECT_EQ(rs.field("Name").asText(), "FRANKFURT");
    // The digits of the source value 11420 become hexadecimal digits, followed by two zeros:
    // 0x1142000 is 114.200 MHz.
    EXPECT_EQ(rs.field("Freq").asInt64(), 0x1142000);
    EXPECT_EQ(rs.field("Channel").asText(), "089X");
    EXPECT_DOUBLE_EQ(rs.field("Latitude").asDouble(), 50.053742);
    EXPECT_DOUBLE_EQ(rs.field("Longtitude").asDouble(), 8.637092);
    EXPECT_EQ(NavDatabase::decodeElevation(rs.field("Elevation").asInt64()), 491);
    EXPECT_EQ(NavDatabase::frequencyTextOfRow(rs), "114.200");
    // The NDB of the same ident is of the other class: 320 kHz.
    Recordset ndb = db_->queryNdbsByIdent("ffm");
    ASSERT_EQ(ndb.rowCount(), 1u);
    EXPECT_EQ(ndb.field("Type").asInt(), 5);
    EXPECT_EQ(NavDatabase::frequencyTextOfRow(ndb), "320.000");
    // A TACAN has no VHF frequency, only its channel: "13 ... 11640 ... AVI AVIANO TACAN".
    Recordset tacan = db_->queryVorsByIdent("AVI");
    ASSERT_EQ(tacan.rowCount(), 1u);
    EXPECT_EQ(tacan.field("Type").asInt(), 3);
    // A size of 0 means the column holds no value. The text 116.400 below can then come only from
    // the channel.
    EXPECT_EQ(tacan.actualSize("Freq"), 0u);
    EXPECT_EQ(NavDatabase::frequencyTextOfRow(tacan), "116.400");
}

TEST_F(BuiltNavDatabaseTest, KnownIlsWithItsRunwayFieldByField) {
    // nav.dat: "4 50.03170000 008.53079400 329 11155 25 249.568 IFCW EDDF 25C ILS-cat-II", with a DME-ILS.
    Recordset ils = db_->queryIlsesByIdent("IFCW");
    ASSERT_EQ(ils.rowCount(), 1u);
    EXPECT_EQ(NavDatabase::frequencyTextOfRow(ils), "111.550");
    EXPECT_EQ(ils.field("Channel").asText(), "052Y");
    EXPECT_DOUBLE_EQ(ils.field("LocCourse").asDouble(), 249.568);
    EXPECT_EQ(ils.field("Category").asInt(), 2);
    EXPECT_DOUBLE_EQ(ils.field("Latitude").asDouble(), 50.0317);
    // This query takes the frequency in its stored form, with 111.55 MHz as 0x1115500, not as the
    // 11155 of nav.dat.
    EXPECT_EQ(db_->queryIlsesByIdentAndFrequency("IFCW", 0x1115500).rowCount(), 1u);

    // Follows the IDs from the localizer to its runway end and on to the airport, to prove that
    // the links lead to 25C at EDDF.
    Recordset runway = db_->queryRunwayAirportAndIdent(ils.field("RunwayID").asInt());
    ASSERT_FALSE(runway.isEof());
    EXPECT_EQ(runway.field("Ident").asText(), "25C");
    Recordset airport = db_->queryAirportIcao(runway.field("AirportID").asInt());
    ASSERT_FALSE(airport.isEof());
    EXPECT_EQ(airport.field("ICAO").asText(), "EDDF");

    // apt.dat: 07C at 50.032617 8.534631 to 25C at 50.045128 8.586981, 60.05 m wide, field at 355 ft.
    Recordset rwy = db_->queryRunwayById(ils.field("RunwayID").asInt());
    ASSERT_FALSE(rwy.isEof());
    // Each runway end is a row of its own, so the position must be that of the 25C end and not of
    // 07C.
    EXPECT_DOUBLE_EQ(rwy.field("Latitude").asDouble(), 50.045128);
    EXPECT_DOUBLE_EQ(rwy.field("Longtitude").asDouble(), 8.58698099);
    EXPECT_NEAR(rwy.field("TrueHeading").asDouble(), 249.6, 0.1);
    // Lengths are stored in feet: 3987 m / 0.3048 is about 13081. The tolerance of 20 leaves room
    // for another way of computing the distance.
    EXPECT_NEAR(rwy.field("Length").asInt(), 13080, 20);  // 3987 m
    // 60.05 m / 0.3048 is 197.01 ft, stored as a whole number.
    EXPECT_EQ(rwy.field("Width").asInt(), 197);
    EXPECT_EQ(rwy.field("Elevation").asInt(), 355);
    EXPECT_EQ(db_->queryIlsIdentAndCourse(rwy.field("ID").asInt()).field("Ident").asText(), "IFCW");
}

TEST_F(BuiltNavDatabaseTest, NegativeFieldElevationIsStoredIn16Bits) {
    Recordset eham = db_->queryAirportsByIcao("eham");  // "1 -11 1 0 EHAM Schiphol"
    ASSERT_EQ(eham.rowCount(), 1u);
    // -11 is stored as 65536 - 11 = 65525, and decodeElevation() turns it back.
    EXPECT_EQ(eham.field("Elevation").asInt(), 65525);
    EXPECT_EQ(NavDatabase::decodeElevation(eham.field("Elevation").asInt64()), -11);
    // Six runways with two ends each.
    EXPECT_EQ(db_->queryRunwaysByAirportId(eham.field("ID").asInt()).rowCount(), 12u);
}

TEST_F(BuiltNavDatabaseTest, AirwayLegsRunInRouteOrderBothWays) {
    // Y180 in awy.dat, given out of order: DIK-NUDRI-BITBU-RUDOT-ULKIG-SOBRA-DONAB,
    // stored as one chain each way.
    Recordset airway = db_->queryAirwaysByIdent("Y180");
    ASSERT_EQ(airway.rowCount(), 1u);
    std::vector<std::vector<std::string>> chains;
    int ends = 0;
    // The rows are taken in the order the query gives them. A row with IsStart opens a new chain
    // with its first waypoint, and each row must begin where the chain so far ends. Seven fixes
    // make six legs each way, so a leg out of order shows up at once.
    for (Recordset legs = db_->queryAirwayLegs(airway.field("Id").asInt()); !legs.isEof(); legs.moveNext()) {
        const std::string from = db_->queryWaypointById(legs.field("Waypoint1ID").asInt()).field("Ident").asText();
        if (legs.field("IsStart").asInt()) chains.push_back({from});
        // Stops the test if the first row is not marked as a start, because back() on an empty
        // vector is undefined.
        ASSERT_FALSE(chains.empty());
        EXPECT_EQ(from, chains.back().back());
        chains.back().push_back(db_->queryWaypointById(legs.field("Waypoint2ID").asInt()).field("Ident").asText());
        ends += legs.field("IsEnd").asInt();
    }
    const std::vector<std::string> forward = {"DIK", "NUDRI", "BITBU", "RUDOT", "ULKIG", "SOBRA", "DONAB"};
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0], forward);
    EXPECT_EQ(chains[1], std::vector<std::string>(forward.rbegin(), forward.rend()));
    EXPECT_EQ(ends, 2);
}

TEST_F(BuiltNavDatabaseTest, EveryAirwayIsMadeOfConnectedChains) {
    Recordset rs;
    // SQL promises no order without ORDER BY, and the chain check makes sense only when the legs
    // are read in rowid order.
    ASSERT_TRUE(db_->executeSql(rs, "SELECT AirwayID, Waypoint1ID, Waypoint2ID, IsStart, IsEnd FROM AirwayLegs ORDER BY rowid"));
    int airway = -1, at = -1;
    bool open = false;
    std::size_t legs = 0;
    // The variable open is true between a start row and its end row. While it is true, each row
    // must stay on the same airway and begin at the waypoint where the last one ended.
    for (; !rs.isEof(); rs.moveNext(), ++legs) {
        if (rs.field("IsStart").asInt()) {
            EXPECT_FALSE(open) << "chain of airway " << airway << " not closed";
            airway = rs.field("AirwayID").asInt();
            open = true;
        } else {
            ASSERT_TRUE(open);
            ASSERT_EQ(rs.field("AirwayID").asInt(), airway);
            ASSERT_EQ(rs.field("Waypoint1ID").asInt(), at) << "airway " << airway;
        }
        at = rs.field("Waypoint2ID").asInt();
        // Tested apart from IsStart, because a chain of a single leg has both marks on one row and
        // must open and close there.
        if (rs.field("IsEnd").asInt()) open = false;
    }
    EXPECT_FALSE(open);
    EXPECT_GT(legs, 8000u);
}

TEST_F(BuiltNavDatabaseTest, ApostropheInAnIdentIsLookedUpWithoutError) {
    Recordset rs;
    // The ident is bound as a parameter, so its apostrophe cannot end the SQL string.
    EXPECT_TRUE(db_->executeSql(rs, "SELECT * FROM Waypoints WHERE Ident=?", {"O'NEIL"}));
    EXPECT_TRUE(rs.isEof());
    EXPECT_TRUE(db_->queryAirportsByIcao("L'FDA").isEof());
    Recordset lfda = db_->queryAirportsByIcao("LFDA");
    ASSERT_FALSE(lfda.isEof());
    // The apostrophe in the name must also have come through the build unchanged.
    EXPECT_EQ(lfda.field("Name").asText(), "Aire sur l'Adour");
}

TEST_F(BuiltNavDatabaseTest, AuthoredProceduresResolveTheirFixes) {
    Recordset eddf = db_->queryAirportsByIcao("EDDF");
    ASSERT_FALSE(eddf.isEof());
    int airport = eddf.field("ID").asInt();
    std::vector<std::string> sids;
    for (Recordset rs = db_->queryDepartures(airport); !rs.isEof(); rs.moveNext()) sids.push_back(rs.field("Name").asText());
    // The order matters too: the end of this test steps to TOBAK7S by its place as the third
    // departure.
    EXPECT_EQ(sids, (std::vector<std::string>{"OBOKA5G", "ULKIG1F", "TOBAK7S"}));
    std::vector<std::string> arrivals;
    for (Recordset rs = db_->queryArrivals(airport); !rs.isEof(); rs.moveNext()) arrivals.push_back(rs.field("Name").asText());
    EXPECT_EQ(arrivals, (std::vector<std::string>{"KERAX3B", "ROLIS1A", "I25C"}));

    Recordset sid = db_->queryDepartures(airport);
    std::vector<std::string> codes;
    for (Recordset legs = db_->queryTerminalLegs(sid.field("ID").asInt()); !legs.isEof(); legs.moveNext()) {
        // A leg outside any transition has an empty name there, so it shows as ":TF".
        codes.push_back(legs.field("Transition").asText() + ":" + legs.field("TrackCode").asText());
        // Not every leg has a fix. The CA leg, for one, ends at an altitude, so its WptID may be
        // empty.
        if (legs.actualSize("WptID") > 0) {
            Recordset w = db_->queryWaypointById(legs.field("WptID").asInt());
            ASSERT_FALSE(w.isEof());
            // The leg carries its own copy of the position, which must agree with the waypoint it
            // points to.
            EXPECT_DOUBLE_EQ(w.field("Latitude").asDouble(), legs.field("WptLat").asDouble());
            EXPECT_DOUBLE_EQ(w.field("Longtitude").asDouble(), legs.field("WptLon").asDouble());
        }
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"RW25C:CA", "RW25C:DF", ":TF"}));

    // The CD leg of TOBAK7S names the Frankfurt VORTAC, not the NDB of the same ident.
    sid.moveNext();
    sid.moveNext();
    Recordset legs = db_->queryTerminalLegs(sid.field("ID").asInt());
    legs.moveNext();
    ASSERT_EQ(legs.field("TrackCode").asText(), "CD");
    // Type 2 is what the VORTAC row of FFM holds; the NDB of that ident has type 5.
    EXPECT_EQ(db_->queryNavaidType(legs.field("NavID").asInt()).field("Type").asInt(), 2);
    EXPECT_DOUBLE_EQ(legs.field("NavDist").asDouble(), 10.0);
}

TEST_F(BuiltNavDatabaseTest, EveryProcedureHasAUsableTransitionAndWellFormedLegs) {
    Recordset procedures;
    ASSERT_TRUE(db_->executeSql(procedures, "SELECT * FROM Terminals ORDER BY rowid"));
    EXPECT_GE(procedures.rowCount(), 10u);
    // An altitude is empty, or a flight level of 2 or 3 digits, or 3 to 5 plain digits, with an
    // optional A or B behind it. "1500A" and "FL70" pass, "12" does not.
    const std::regex altitude("^$|^(FL[0-9]{2,3}|[0-9]{3,5})[AB]?$");
    for (; !procedures.isEof(); procedures.moveNext()) {
        const std::string name = procedures.field("Name").asText();
        const std::string runway = procedures.field("Rwy").asText();
        SCOPED_TRACE(name);
        // Becomes true once a leg belongs to a transition that is not a runway's, or to the one of
        // the procedure's own runway. For runway 25C, "RW25C" counts and "RW07C" does not.
        bool offered = false;
        std::size_t legs = 0;
        for (Recordset l = db_->queryTerminalLegs(procedures.field("ID").asInt()); !l.isEof(); l.moveNext(), ++legs) {
            const std::string transition = l.field("Transition").asText();
            // The procedure pages drop a procedure whose only transitions are other runways'.
            if (!transition.empty() && (transition.rfind("RW", 0) != 0 || transition == "RW" + runway)) offered = true;
            EXPECT_EQ(l.field("TrackCode").asText().size(), 2u);
            EXPECT_TRUE(std::regex_match(l.field("Alt").asText(), altitude)) << l.field("Alt").asText();
            if (l.actualSize("WptID") > 0) {
                EXPECT_FALSE(db_->queryWaypointById(l.field("WptID").asInt()).isEof());
            }
            if (l.actualSize("NavID") > 0) {
                EXPECT_FALSE(db_->queryNavaidById(l.field("NavID").asInt()).isEof());
            }
        }
        EXPECT_TRUE(offered);
        EXPECT_GT(legs, 1u);
        // A procedure may leave its runway empty; one that is named must exist at the same
        // airport.
        if (!runway.empty()) {
            EXPECT_FALSE(db_->queryRunwayByAirportAndIdent(procedures.field("AirportID").asInt(), runway).isEof());
        }
    }
}

}  // namespace
