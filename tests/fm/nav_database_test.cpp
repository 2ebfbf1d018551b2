// Tests of the navigation database over its SQLite file: opening, bound queries, box searches and the row readers.
#include "fm/nav_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/win/beep.h"
#include "tests/platform/temp_folder.h"
#include "tools/navdata/nd_schema.h"

namespace {

using platform::db::Recordset;

// Runs NavDatabase against small SQLite files written into a temporary host folder. The folder's
// path travels from the fixture through testHostFolder() and a function pointer in the imported
// panel services table to the database object, so a test that needs a file writes it before
// constructing its NavDatabase. Query results are drained into vectors of text and compared as a
// whole, which checks row order along with content. Recorded beeps and trace lines show whether
// the file was accepted and whether SQL was sent.
std::string& testHostFolder() {
    static std::string folder;
    return folder;
}
// The services table takes a plain function pointer, which cannot capture the fixture, hence the
// static string behind it. The returned pointer holds until the next SetUp assigns a new folder.
const char* hostFolderService() { return testHostFolder().c_str(); }

std::u16string wide(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

std::vector<std::string> column(Recordset rs, const char* name) {
    std::vector<std::string> values;
    for (; !rs.isEof(); rs.moveNext()) values.push_back(rs.field(name).asText());
    return values;
}

// A host folder of its own per test, with or without a database in it, and the
// trace lines and beeps the database object gives.
class NavDatabaseTest : public ::testing::Test {
protected:
    // Folder and services must be in place before the test body constructs a NavDatabase. Beeps
    // are recorded outside the fixture, so those of an earlier test are cleared here, and trace
    // level 1 lets through the EXEC lines that anyExecTrace() looks for.
    void SetUp() override {
        folder_ = temp_.path();
        std::filesystem::create_directories(folder_ / "Lumavesta" / "Nd");
        testHostFolder() = folder_.string();
        services_.hostFolder = &hostFolderService;
        ImportTable.panels.pointer = &services_;
        platform::win::clearRecordedBeeps();
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    // The services pointer and the trace sink both refer to this fixture object, so they are
    // withdrawn before it is destroyed.
    void TearDown() override {
        ImportTable.panels.pointer = nullptr;
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }

    std::string databasePath() const { return (folder_ / "Lumavesta" / "Nd" / "nd.mdb").string(); }

    // Creates the tables and indexes, inserts the rows and closes the connection before
    // NavDatabase opens its own. A failed ASSERT leaves only this helper, not the calling test,
    // which then goes on with an incomplete file.
    void writeDatabase(const std::string& rows) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, navdata::kNdIndexSql, nullptr, nullptr, nullptr), SQLITE_OK);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close(db);
    }

    // Frequencies are stored as BCD with the whole number in the upper 16 bits: 17301504 is
    // 0x01080000, read as 108.000, and 52690944 is 0x03240000, read as 324.000. Seven navaids
    // share the ident ABC, so a query by ident has only the type code to tell them apart. The
    // airway runs through waypoints 43, 40, 41 and 42, an order that sorting by ID would not give.
    void writeSampleDatabase() {
        writeDatabase(R"sql(
INSERT INTO config VALUES ('CycleName', '1310'), ('CycleStartDate', '19SEP'), ('CycleEndDate', '16OCT');
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);
INSERT INTO Airports VALUES (2, 'EHAM', 'SCHIPHOL', 52.3086, 4.7639, 65525);
INSERT INTO Runways VALUES (10, 1, '25C', 13123, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (11, 1, '07C', 13123, 148, 69.5, 50.0325, 8.5344, 364);
INSERT INTO ILSes VALUES (20, 10, 'IFC', 17977344, '038X', 249.0, 3, 50.0276, 8.5330, 364);
INSERT INTO Navaids VALUES (30, 1, 'ABC', 'ABC VOR', 17301504, NULL, 50.0, 8.0, 300);
INSERT INTO Navaids VALUES (31, 2, 'ABC', 'ABC VORTAC', 17825792, '070Y', 50.5, 8.5, 300);
INSERT INTO Navaids VALUES (32, 3, 'ABC', 'ABC TACAN', NULL, '017X', 51.0, 9.0, 300);
INSERT INTO Navaids VALUES (33, 4, 'ABC', 'ABC VOR-DME', 18317312, '126X', 51.5, 9.5, 300);
INSERT INTO Navaids VALUES (34, 5, 'ABC', 'ABC NDB', 52690944, NULL, 50.1, 8.1, 300);
INSERT INTO Navaids VALUES (35, 7, 'ABC', 'ABC NDB-DME', 67108864, NULL, 50.2, 8.2, 300);
INSERT INTO Navaids VALUES (36, 9, 'ABC', 'ABC DME', NULL, '', 50.3, 8.3, 300);
INSERT INTO Navaids VALUES (37, 1, 'LOW', 'LOW VOR', 17274112, NULL, 50.4, 8.4, 300);
INSERT INTO Navaids VALUES (38, 1, 'TOP', 'TOP VOR', 18350080, NULL, 50.4, 8.4, 300);
INSERT INTO Navaids VALUES (39, 9, 'YDM', 'Y DME', NULL, '070Y', 52.0, 10.0, 300);
INSERT INTO Waypoints VALUES (40, 'KOPAG', 'KOPAG', 50.5, 8.5);
INSERT INTO Waypoints VALUES (41, 'ALPHA', 'ALPHA', 50.6, 8.6);
INSERT INTO Waypoints VALUES (42, 'O''NEIL', 'O''NEIL', 50.7, 8.7);
INSERT INTO Waypoints VALUES (43, 'ZULU', 'ZULU', 50.8, 8.8);
INSERT INTO Waypoints VALUES (44, 'EDGE', 'EDGE', 51.0, 8.9);
INSERT INTO Airways VALUES (50, 'UL602');
INSERT INTO AirwayLegs VALUES (50, 43, 40, 1, 0), (50, 40, 41, 0, 0), (50, 41, 42, 0, 1);
INSERT INTO Terminals VALUES (60, 1, 2, '25C', 'OBOKA5G', 'RW25C OBOKA5G');
INSERT INTO Terminals VALUES (61, 1, 1, '', 'KOPAG1A', 'KOPAG1A');
INSERT INTO Terminals VALUES (62, 1, 3, '25C', 'I25C', 'ILS RW25C');
INSERT INTO TerminalLegs VALUES (60, '', 'RW', 'CA', NULL, NULL, NULL, 249.0, '1500A', NULL, NULL, NULL, NULL, 'L');
)sql");
    }

    bool anyExecTrace() const {
        for (const auto& t : traces_) {
            if (t.rfind("EXEC:", 0) == 0) return true;
        }
        return false;
    }

    veltra_test::TempFolder temp_{"veltra-nd-"};
    std::filesystem::path folder_;
    platform::gauge::PanelServices services_;
    std::vector<std::string> traces_;
};

TEST_F(NavDatabaseTest, MissingDatabaseBeepsTwiceReadsNoneAndSendsNoQuery) {
    NavDatabase db;
    EXPECT_TRUE(db.isMissing());
    EXPECT_EQ(wide(db.getCycleName()), u"NONE");
    auto beeps = platform::win::recordedBeeps();
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].frequencyHz, 440u);
    EXPECT_EQ(beeps[0].durationMs, 40u);
    EXPECT_EQ(beeps[1].frequencyHz, 880u);
    EXPECT_EQ(beeps[1].durationMs, 40u);

    // Whatever a caller asks of it, nothing reaches a database.
    const NavDatabase::Box box{-90, 90, -180, 180};
    std::vector<Recordset> results = {
        db.queryConfig("CycleName"), db.queryVorsByIdent("ABC"), db.queryAirportsInBox(box),
        db.queryAirwayLegs(50),      db.queryTerminalLegs(60),   db.queryIlsesByIdentAndFrequency("IFC", 17977344)};
    for (const auto& rs : results) EXPECT_TRUE(rs.isEof());
    Recordset rs;
    EXPECT_FALSE(db.executeSql(rs, "SELECT * FROM Airports"));
    EXPECT_FALSE(anyExecTrace());
    EXPECT_FALSE(std::filesystem::exists(databasePath()));  // nor is an empty file left behind
}

TEST_F(NavDatabaseTest, AFileThatIsNoDatabaseCountsAsMissing) {
    // SQLite does not read the file while opening it, so arbitrary bytes are noticed only at the
    // first access, and a zero-length file even counts as a valid database without tables. Both
    // contents must therefore be recognised by more than a successful open.
    for (const char* content : {"some bytes that are not a database, however many of them there are", ""}) {
        SCOPED_TRACE(content);
        // The temporary stream is destroyed at the end of the statement, so the content is flushed
        // and the file closed before the database opens it.
        std::ofstream(databasePath()) << content;
        platform::win::clearRecordedBeeps();
        NavDatabase db;
        EXPECT_TRUE(db.isMissing());
        EXPECT_EQ(wide(db.getCycleName()), u"NONE");
        EXPECT_EQ(platform::win::recordedBeeps().size(), 2u);
    }
}

TEST_F(NavDatabaseTest, OpensQuietlyAndReadsTheCycleName) {
    writeSampleDatabase();
    NavDatabase db;
    EXPECT_FALSE(db.isMissing());
    EXPECT_EQ(wide(db.getCycleName()), u"1310");
    EXPECT_TRUE(platform::win::recordedBeeps().empty());
    // Shows that an open database does leave EXEC lines, which gives their absence in the
    // missing-database test a meaning.
    EXPECT_TRUE(anyExecTrace());
    EXPECT_EQ(column(db.queryConfig("CycleStartDate"), "val"), std::vector<std::string>{"19SEP"});
    EXPECT_EQ(column(db.queryConfig("CycleEndDate"), "val"), std::vector<std::string>{"16OCT"});
}

TEST_F(NavDatabaseTest, CycleNameIsCutToItsField) {
    writeDatabase("INSERT INTO config VALUES ('CycleName', '" + std::string(80, 'C') + "');");
    NavDatabase db;
    EXPECT_EQ(wide(db.getCycleName()), std::u16string(49, u'C'));
}

TEST_F(NavDatabaseTest, IdentsAreBoundSoQuotesAreJustCharacters) {
    writeSampleDatabase();
    NavDatabase db;
    EXPECT_EQ(column(db.queryWaypointsByIdent("O'NEIL"), "ID"), std::vector<std::string>{"42"});
    EXPECT_EQ(column(db.queryWaypointsByIdent("o'neil"), "ID"), std::vector<std::string>{"42"});
    // A quote would end a literal in concatenated SQL, and % and _ are wildcards to LIKE; as bound
    // values they are plain idents that no row has.
    for (const char* hostile : {"' OR '1'='1", "X'; DROP TABLE Waypoints; --", "'", "\"", "%", "_"}) {
        EXPECT_TRUE(db.queryWaypointsByIdent(hostile).isEof()) << hostile;
        EXPECT_TRUE(db.queryAirportsByIcao(hostile).isEof()) << hostile;
        EXPECT_TRUE(db.queryAirwaysByIdent(hostile).isEof()) << hostile;
        EXPECT_TRUE(db.queryRunwayByAirportAndIdent(1, hostile).isEof()) << hostile;
    }
    // All five sample waypoints are still there, so the DROP TABLE text was not executed.
    EXPECT_EQ(db.queryWaypointsInBox({-90, 90, -180, 180}).rowCount(), 5u);
}

TEST_F(NavDatabaseTest, NavaidClassesFollowTheTypeCodes) {
    writeSampleDatabase();
    NavDatabase db;
    // VOR class 1-4 (TACAN included), NDB class 5 and 7, a lone DME in neither; idents without case.
    EXPECT_EQ(column(db.queryVorsByIdent("abc"), "Type"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column(db.queryNdbsByIdent("ABC"), "Type"), (std::vector<std::string>{"5", "7"}));
    EXPECT_EQ(column(db.queryVorsByFrequency(17301504), "ID"), std::vector<std::string>{"30"});
    EXPECT_EQ(column(db.queryNdbsByFrequency(52690944), "ID"), std::vector<std::string>{"34"});
    EXPECT_EQ(column(db.queryNavaidType(36), "Type"), std::vector<std::string>{"9"});
    EXPECT_EQ(column(db.queryNavaidById(35), "Name"), std::vector<std::string>{"ABC NDB-DME"});
}

// The lower limit belongs to the range and the upper does not: 30 at exactly 108.000 is kept,
// while 38 at exactly 118.000 is dropped. NDBs 34 and 35 lie in the box too but are not VOR class.
TEST_F(NavDatabaseTest, AutotuneTakesOnlyVorClassStationsFrom108To118MHz) {
    writeSampleDatabase();
    NavDatabase db;
    // 107.99 and 118.00 fall outside, the TACAN has no VHF frequency at all.
    EXPECT_EQ(column(db.queryAutotuneVorsInBox({49, 52, 7, 10}), "ID"),
              (std::vector<std::string>{"30", "31", "33"}));
}

TEST_F(NavDatabaseTest, BoxQueriesExcludeTheirEdgesAndWaypointsComeByIdentDescending) {
    writeSampleDatabase();
    NavDatabase db;
    EXPECT_EQ(column(db.queryWaypointsInBox({50, 51, 8, 9}), "Ident"),
              (std::vector<std::string>{"ZULU", "O'NEIL", "KOPAG", "ALPHA"}));  // EDGE lies on 51.0
    EXPECT_EQ(column(db.queryAirportsInBox({50, 51, 8, 9}), "ICAO"), std::vector<std::string>{"EDDF"});
    // This smaller box also takes in DME 36 at 50.3, 8.3, yet it appears in neither of the two
    // lists.
    EXPECT_EQ(column(db.queryVorsInBox({49.9, 50.45, 7.9, 8.45}), "ID"), (std::vector<std::string>{"30", "37", "38"}));
    EXPECT_EQ(column(db.queryNdbsInBox({49.9, 50.45, 7.9, 8.45}), "ID"), (std::vector<std::string>{"34", "35"}));
}

TEST_F(NavDatabaseTest, AirwayLegsComeInRouteOrder) {
    writeSampleDatabase();
    NavDatabase db;
    Recordset airway = db.queryAirwaysByIdent("ul602");
    ASSERT_FALSE(airway.isEof());
    int id = airway.field("Id").asInt();
    EXPECT_EQ(id, 50);
    // Sorting by waypoint ID would give 40, 41, 43, but the route begins with the leg from 43 to
    // 40.
    EXPECT_EQ(column(db.queryAirwayLegs(id), "Waypoint1ID"), (std::vector<std::string>{"43", "40", "41"}));
    EXPECT_EQ(column(db.queryAirwayLegs(id), "IsEnd"), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(column(db.queryWaypointById(42), "Ident"), std::vector<std::string>{"O'NEIL"});
}

TEST_F(NavDatabaseTest, RunwayIlsAndProcedureQueriesFindTheirRows) {
    writeSampleDatabase();
    NavDatabase db;
    EXPECT_EQ(column(db.queryRunwaysByAirportId(1), "Ident"), (std::vector<std::string>{"25C", "07C"}));
    EXPECT_EQ(column(db.queryRunwayByAirportAndIdent(1, "25c"), "ID"), std::vector<std::string>{"10"});
    EXPECT_EQ(column(db.queryRunwayById(11), "TrueHeading"), std::vector<std::string>{"69.5"});
    EXPECT_EQ(column(db.queryRunwayAirportAndIdent(10), "AirportID"), std::vector<std::string>{"1"});
    EXPECT_EQ(column(db.queryAirportById(1), "ICAO"), std::vector<std::string>{"EDDF"});
    EXPECT_EQ(column(db.queryAirportIcao(2), "ICAO"), std::vector<std::string>{"EHAM"});
    EXPECT_EQ(column(db.queryIlsesByRunwayId(10), "Ident"), std::vector<std::string>{"IFC"});
    EXPECT_EQ(column(db.queryIlsIdentAndCourse(10), "LocCourse"), std::vector<std::string>{"249"});
    EXPECT_EQ(column(db.queryIlsById(20), "Category"), std::vector<std::string>{"3"});
    EXPECT_EQ(column(db.queryIlsesByIdent("ifc"), "ID"), std::vector<std::string>{"20"});
    EXPECT_EQ(column(db.queryIlsesByFrequency(17977344), "ID"), std::vector<std::string>{"20"});
    EXPECT_EQ(column(db.queryIlsesByIdentAndFrequency("IFC", 17977344), "ID"), std::vector<std::string>{"20"});
    // Ident and frequency must both match: the ident exists here, but 17301504 is the frequency of
    // navaid 30.
    EXPECT_TRUE(db.queryIlsesByIdentAndFrequency("IFC", 17301504).isEof());
    // The third value of the Terminals rows separates the procedures: 2 counts as a departure, 1
    // and 3 as arrivals, so I25C is listed along with KOPAG1A.
    EXPECT_EQ(column(db.queryDepartures(1), "Name"), std::vector<std::string>{"OBOKA5G"});
    EXPECT_EQ(column(db.queryArrivals(1), "Name"), (std::vector<std::string>{"KOPAG1A", "I25C"}));
    EXPECT_EQ(column(db.queryTerminalLegs(60), "Alt"), std::vector<std::string>{"1500A"});
}

TEST_F(NavDatabaseTest, FailedQueryIsAnEmptyResultWithATraceAndTheDatabaseRunsOn) {
    writeSampleDatabase();
    NavDatabase db;
    // Drops the lines from opening the database, so the count below covers only the failed query.
    traces_.clear();
    Recordset rs;
    EXPECT_FALSE(db.executeSql(rs, "SELECT * FROM Nowhere WHERE Ident=?", {"ABC"}));
    EXPECT_TRUE(rs.isEof());
    EXPECT_GE(traces_.size(), 2u);
    EXPECT_FALSE(db.isMissing());
    EXPECT_EQ(db.queryVorsByIdent("ABC").rowCount(), 4u);
}

TEST_F(NavDatabaseTest, FrequencyTextComesFromBcdOrTheDmeChannel) {
    writeSampleDatabase();
    NavDatabase db;
    struct Case {
        int navaidId;
        const char* text;
    };
    // A stored frequency wins over the channel: row 31 also has channel 070Y, which alone gives
    // 112.350 as in row 39, yet its text is 110.000. Row 32 has only channel 017X and takes
    // 108.000 from it, and the empty channel of row 36 gives dashes.
    for (const Case& c : {Case{30, "108.000"}, Case{31, "110.000"}, Case{32, "108.000"}, Case{34, "324.000"}, Case{39, "112.350"},
                          Case{36, "---.---"}}) {
        Recordset rs = db.queryNavaidById(c.navaidId);
        ASSERT_FALSE(rs.isEof());
        EXPECT_EQ(NavDatabase::frequencyTextOfRow(rs), c.text) << c.navaidId;
    }
}

// Elevations are stored as the unsigned 16-bit pattern of a signed number, so from 32768 upwards
// 65536 is subtracted: 65526 becomes -10. The cases stand on both sides of that step.
TEST(NavDatabaseEncoding, ElevationsAboveInt16AreNegative) {
    struct Case {
        std::int64_t stored;
        int feet;
    };
    for (const Case& c : {Case{0, 0}, Case{364, 364}, Case{32767, 32767}, Case{32768, -32768}, Case{65526, -10},
                          Case{65535, -1}}) {
        EXPECT_EQ(NavDatabase::decodeElevation(c.stored), c.feet) << c.stored;
    }
}

TEST_F(NavDatabaseTest, QueriesFromTwoThreadsAtOnce) {
    writeSampleDatabase();
    NavDatabase db;
    // The sink appends to traces_ without a lock, so tracing is turned off before the second
    // thread starts.
    platform::crt::setTraceLevel(0);
    int vors = 0, waypoints = 0;
    std::thread loader([&] {
        for (int i = 0; i < 100; ++i) waypoints += static_cast<int>(db.queryWaypointsInBox({50, 51, 8, 9}).rowCount());
    });
    for (int i = 0; i < 100; ++i) vors += static_cast<int>(db.queryVorsByIdent("ABC").rowCount());
    loader.join();
    // 100 rounds of four rows each: types 1 to 4 for ABC, and the four waypoints strictly inside
    // the box.
    EXPECT_EQ(vors, 400);
    EXPECT_EQ(waypoints, 400);
}

}  // namespace
