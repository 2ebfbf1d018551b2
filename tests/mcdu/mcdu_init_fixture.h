#pragma once
// The MCDU on a parked aircraft whose host folder is a fresh temporary one,
// with a small navigation database of a few airports the test can extend,
// for the flight set-up pages: entries typed and pressed as the pilot does,
// and the scratchpad and message line read back.
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "fm/nav_database.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "tests/mcdu/mcdu_fixture.h"
#include "tests/platform/temp_folder.h"
#include "tools/navdata/nd_schema.h"

class McduInitTest : public McduTest {
protected:
    static constexpr const char* kAirports =
        "INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);\n"
        "INSERT INTO Airports VALUES (2, 'EHAM', 'SCHIPHOL', 52.3086, 4.7639, 65525);\n"
        "INSERT INTO Airports VALUES (3, 'EDDM', 'MUENCHEN', 48.3538, 11.7861, 1487);\n"
        "INSERT INTO config VALUES ('CycleName', 'AIRAC 2601');\n";

    void SetUp() override {
        McduTest::SetUp();
        std::filesystem::create_directories(root() + "/Lumavesta/Nd");
        std::filesystem::create_directories(fmgcFolder());
        openDatabase(kAirports);
        warnings->updateEngineRunFlags();
        mcdu->setCurrentPage(kPageInitA);
    }
    void TearDown() override {
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
        database.reset();
        McduTest::TearDown();
    }

    // Routes and winds are files: the host's folder is the test's own.
    host::HostOptions hostOptions() const override {
        host::HostOptions options;
        options.hostFolder = root();
        return options;
    }
    std::string root() const { return folder.path().string(); }
    std::string fmgcFolder() const { return root() + "/Lumavesta/Veltra/FMGC/T610"; }

    // The database with these rows; an empty text leaves no database file (a missing database).
    void openDatabase(const std::string& rows) {
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
        database.reset();
        const std::string path = root() + "/Lumavesta/Nd/nd.mdb";
        std::filesystem::remove(path);
        if (!rows.empty()) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr), SQLITE_OK);
            char* error = nullptr;
            ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
            sqlite3_close(db);
        }
        database = std::make_unique<NavDatabase>(path);
        sharedData().setPointer(kSlotNavDatabase, database.get());
    }

    // Puts the aircraft at this position, as the host reports it.
    void placeAircraft(double latitude, double longitude) {
        namespace token = platform::gauge::token;
        tokens().setDouble(token::kLatitude, host::units::latitudeFromDegrees(latitude));
        tokens().setDouble(token::kLongitude, host::units::longitudeFromDegrees(longitude));
        refresh();
    }

    // Types the text into the scratchpad and presses the line-select key (L1 = 0 ... R6 = 11).
    void enter(std::u16string_view text, int field) {
        mcdu->clearScratchpad();
        mcdu->showMessage(u"");
        type(text);
        mcdu->dispatchLineSelectKey(field);
    }
    std::u16string message() const { return std::u16string(mcdu->message()); }
    McduPage& page(int id) { return mcdu->page(id); }

    veltra_test::TempFolder folder{"veltra-mcdu-init-"};
    std::unique_ptr<NavDatabase> database;
};

// A wide text of a narrow one, for the failure lines.
inline std::string narrowText(std::u16string_view text) { return std::string(text.begin(), text.end()); }
