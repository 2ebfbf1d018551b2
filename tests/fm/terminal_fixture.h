/*
 * Builds one fixed set of SQL rows and opens it as a navigation database in two ways.
 * TerminalDatabaseFile writes the schema and the rows to an SQLite file of its own and keeps the
 * shared-data slot pointing at it for as long as the object lives. TerminalDatabaseTest hands the
 * same rows to a TestNavDatabaseFolder before each test and resets the FMGC inputs on both sides
 * of it. The rows refer to each other by number, procedures to airports and legs to procedures,
 * and tests expect certain IDs, counts and list positions, so a changed or inserted row can alter
 * results far from it.
 */
#pragma once
// A small navigation database for the runway, terminal procedure and
// procedure-leg checks: Frankfurt-like EDDF with five runways, EDDM with one
// ILS runway, an airport of 22 runways, a few fixes and one VOR, and
// procedures with the transitions "", "ALL", "RW25L", "RW07" and a named
// one, and one departure per leg code (all for runway 25L).
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "tests/fm/test_nav_database_folder.h"

namespace terminal_fixture {

// Rows for airport 3 with IDs 100 to 121, clear of the IDs 1 to 7 used by the other runways, and
// idents '1' to '22' without leading zeros. Two more than the 20 runways the table keeps, so a
// load has to stop early; the last one kept is '20'.
inline std::string twentyTwoRunways() {
    std::string rows;
    for (int i = 0; i < 22; ++i) {
        rows += "INSERT INTO Runways VALUES (" + std::to_string(100 + i) + ",3,'" + std::to_string(i + 1) +
                "',8000,150,90,45.0,5.0,100);\n";
    }
    return rows;
}

inline std::string rows() {
    // Several rows are irregular, and tests count on it. Runway 7 has the text 'long' as its
    // length, and runway 5 the elevation 65526, which is -10 in 16 bits (65526 - 65536). Procedure
    // 3 names the transition NAMED twice, procedure 4 has only a leg without a transition, and
    // procedure 5 has a name and a transition too long for their fields. Procedure 21 mixes
    // unusable values, such as 'x' for a fix ID and 'north' for a course, with usable legs. The
    // ILS frequencies are BCD: the digits of 0x1109000 read 110.9000 MHz.
    return R"sql(
INSERT INTO config VALUES ('CycleName', '1310');
INSERT INTO Airports VALUES (1,'EDDF','FRANKFURT',50.03,8.57,364), (2,'EDDM','MUNICH',48.35,11.78,1487),
  (3,'LFXX','MANY',45.0,5.0,100);
INSERT INTO Runways VALUES
  (1,1,'25L',13000,197,250,50.04,8.59,364), (2,1,'07R',13000,197,70,50.02,8.53,364),
  (3,1,'25',10000,150,250,50.05,8.60,364),  (4,1,'07',10000,150,70,50.03,8.55,364),
  (5,1,'16',9000,150,160,50.06,8.52,65526), (6,2,'26R',13000,197,260,48.36,11.80,1487),
  (7,1,'34','long',150,340,50.06,8.52,364);
INSERT INTO ILSes VALUES (1,1,'IFRA',0x1109000,NULL,249,3,50.0,8.5,364), (2,6,'IMNW',0x1085000,NULL,260,1,48.3,11.7,1487);
INSERT INTO Navaids VALUES (1,1,'FFM','FRANKFURT',0x1141000,NULL,50.05,8.64,400);
INSERT INTO Waypoints VALUES (1,'ALPHA','',50.01,8.50), (2,'BRAVO','',49.98,8.35), (3,'CHARL','',49.95,8.25),
  (4,'DELTA','',49.90,8.15), (5,'ECHO','',50.10,8.70), (6,'FOXTR','',48.50,11.50), (7,'GOLF','',48.45,11.60),
  (8,'HOTEL','',49.76,8.448);
INSERT INTO Terminals VALUES
  (1,1,2,'','ABC1A','RW25L ABC1A'), (2,1,2,'','TWO3C','TWO3C'), (3,1,2,'','EVERY1','EVERY1'),
  (4,1,2,'25L','NOTR1','NOTR1'), (5,1,2,'25L','A-VERY-LONG-PROCEDURE-NAME','F'),
  (10,1,2,'25L','FA1','FA1'), (11,1,2,'25L','CA1','CA1'), (12,1,2,'25L','VA1','VA1'), (13,1,2,'25L','CD1','CD1'),
  (14,1,2,'25L','FD1','FD1'), (15,1,2,'25L','VI1','VI1'), (16,1,2,'25L','CF1','CF1'), (17,1,2,'25L','DF1','DF1'),
  (18,1,2,'25L','DF2','DF2'), (19,1,2,'25L','DS1','DS1'), (20,1,2,'25L','HM1','HM1'), (21,1,2,'25L','ODD1','ODD1'),
  (30,2,1,'','STAR1A','STAR1A'), (31,2,3,'26R','I26R','ILS RW26R'), (32,2,2,'','DEP1','DEP1');
INSERT INTO TerminalLegs VALUES
  (1,'RW25L','RWY','TF',1,50.01,8.50,250,'',NULL,NULL,NULL,NULL,''),
  (1,'','','TF',2,49.98,8.35,NULL,'FL070',NULL,NULL,NULL,NULL,''),
  (2,'RW07','RWY','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (2,'RW25','RWY','TF',2,49.98,8.35,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'ALL','','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'RW25L','RWY','TF',2,49.98,8.35,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'RW07','RWY','TF',3,49.95,8.25,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'NAMED','ENR','TF',4,49.90,8.15,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'','','TF',5,50.10,8.70,NULL,'',NULL,NULL,NULL,NULL,''),
  (3,'NAMED','ENR','TF',4,49.90,8.15,NULL,'',NULL,NULL,NULL,NULL,''),
  (4,'','','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (5,'ALL-THE-WAY-AND-A-NAME-TOO-LONG','RWY','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (10,'RW25L','RWY','FA',1,50.01,8.50,250,'FL050',NULL,NULL,NULL,NULL,''),
  (11,'RW25L','RWY','CA',NULL,NULL,NULL,250,'1500A',NULL,NULL,NULL,NULL,''),
  (12,'RW25L','RWY','VA',NULL,NULL,NULL,250,'3000',NULL,NULL,NULL,NULL,''),
  (13,'RW25L','RWY','CD',NULL,NULL,NULL,250,'4000A',1,12.7,50.05,8.64,''),
  (14,'RW25L','RWY','FD',1,50.01,8.50,250,'',1,10,50.05,8.64,''),
  (15,'RW25L','RWY','TF',1,50.01,8.50,250,'',NULL,NULL,NULL,NULL,''),
  (15,'RW25L','RWY','VI',NULL,NULL,NULL,180,'',NULL,NULL,NULL,NULL,'L'),
  (15,'','','TF',8,49.76,8.448,180,'',NULL,NULL,NULL,NULL,''),
  (16,'RW25L','RWY','TF',1,50.01,8.50,250,'',NULL,NULL,NULL,NULL,''),
  (16,'RW25L','RWY','CF',8,49.76,8.448,180,'5000A',NULL,NULL,NULL,NULL,'L'),
  (17,'RW25L','RWY','TF',1,50.01,8.50,250,'',NULL,NULL,NULL,NULL,''),
  (17,'RW25L','RWY','DF',3,49.95,8.25,NULL,'',NULL,NULL,NULL,NULL,'R'),
  (18,'RW25L','RWY','DF',3,49.95,8.25,NULL,'',NULL,NULL,NULL,NULL,'R'),
  (19,'RW25L','RWY','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (19,'','','DS',NULL,NULL,NULL,NULL,'',NULL,NULL,NULL,NULL,''),
  (19,'','','TF',2,49.98,8.35,NULL,'',NULL,NULL,NULL,NULL,''),
  (20,'RW25L','RWY','TF',1,50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (20,'','','HM',1,50.01,8.50,250,'5000',NULL,NULL,NULL,NULL,'R'),
  (21,'RW25L','RWY','TF','x',50.01,8.50,NULL,'',NULL,NULL,NULL,NULL,''),
  (21,'','','TF',99,50.0,8.0,NULL,'',NULL,NULL,NULL,NULL,''),
  (21,'','','CA',NULL,NULL,NULL,'north','1500A',NULL,NULL,NULL,NULL,''),
  (21,'','','FA',NULL,NULL,NULL,250,'',NULL,NULL,NULL,NULL,''),
  (21,'','','CD',NULL,NULL,NULL,250,'4000',42,5,NULL,NULL,''),
  (21,'','','FD',1,50.01,8.50,340,'',1,1,50.05,8.64,''),
  (21,'','','VI',NULL,NULL,NULL,180,'',NULL,NULL,NULL,NULL,'X'),
  (21,'','','TF',2,49.98,8.35,NULL,'',NULL,NULL,NULL,NULL,''),
  (30,'FOXTR','ENR','IF',6,48.50,11.50,NULL,'FL100',NULL,NULL,NULL,NULL,''),
  (30,'','','TF',7,48.45,11.60,NULL,'5000A',NULL,NULL,NULL,NULL,''),
  (31,'GOLF','APP','IF',7,48.45,11.60,NULL,'',NULL,NULL,NULL,NULL,''),
  (32,'RW26R','RWY','TF',7,48.45,11.60,NULL,'',NULL,NULL,NULL,NULL,'');
)sql" + twentyTwoRunways();
}

// The database as a file of its own, open in the database's shared-data slot,
// for tests whose host is another stand-in.
class TerminalDatabaseFile {
public:
    // The checks are EXPECT because the fatal ASSERT macros return from the function, which a
    // constructor does not allow; after a failure the remaining steps still run.
    TerminalDatabaseFile() {
        const std::string path = (temp_.path() / "nd.mdb").string();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The schema goes first, since the inserts need its tables. sqlite3_exec runs all
        // statements of a text in turn and stops at the first error.
        EXPECT_EQ(sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, rows().c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The writing connection is closed before NavDatabase gets the path, so the file is
        // complete and has no other user by then.
        sqlite3_close(db);
        database_ = std::make_unique<NavDatabase>(path);
        // The slot gets a plain pointer; ownership stays with database_, so this object must
        // outlive whatever reads the slot.
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, database_.get());
    }
    // The body runs before the members are destroyed, so the slot is emptied while the database
    // still exists. A pointer that stood in the slot before the constructor is not put back.
    ~TerminalDatabaseFile() { sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr); }
    NavDatabase* database() { return database_.get(); }

private:
    // Declared before database_ and therefore destroyed after it: the database goes first, then
    // the folder that holds its file.
    veltra_test::TempFolder temp_{"veltra-terminals-"};
    std::unique_ptr<NavDatabase> database_;
};

// The database opened in the folder's shared-data slot, no magnetic variation.
class TerminalDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The inputs are global, so they are reset here and in TearDown; a function set by one
        // test would otherwise reach the next.
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
        folder.open(rows());
    }
    void TearDown() override { fmgcInputs() = FmgcInputs{}; }
    NavDatabase* database() { return folder.database(); }

    // EDDF to EDDM: origin, discontinuity, destination, end.
    static void makePlan(FlightPlan& plan) {
        // IDs, positions and elevations repeat the Airports rows 1 and 2, so lookups by these IDs
        // find the matching runways and procedures.
        plan.createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 2, GeoPosition{48.35, 11.78, 1487});
    }

    // GoogleTest makes a new fixture object for each test, so each test opens its own database and
    // changes to it do not carry over.
    TestNavDatabaseFolder folder;
};

}  // namespace terminal_fixture
