#pragma once
// A host folder of its own for a test, holding a navigation database built
// from the rows the test gives, and the module's database object over it
// placed in its shared-data slot.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fm/nav_database.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/panel_services.h"
#include "tests/platform/temp_folder.h"
#include "tools/navdata/nd_schema.h"

class TestNavDatabaseFolder {
public:
    TestNavDatabaseFolder() {
        folder_ = temp_.path();
        std::filesystem::create_directories(folder_ / "Lumavesta" / "Nd");
        folderText() = folder_.string();
        services_.hostFolder = &hostFolderService;
        ImportTable.panels.pointer = &services_;
    }
    ~TestNavDatabaseFolder() {
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
        database_.reset();
        ImportTable.panels.pointer = nullptr;
    }

    // Writes the database with these rows and opens the module's object on it.
    void open(const std::string& rows) {
        const std::string path = (folder_ / "Lumavesta" / "Nd" / "nd.mdb").string();
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
        database_.reset();
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, navdata::kNdSchemaSql, nullptr, nullptr, nullptr), SQLITE_OK);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close(db);
        openExisting();
    }
    // Opens the module's object on whatever the folder holds (nothing: a missing database).
    void openExisting() {
        database_ = std::make_unique<NavDatabase>();
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, database_.get());
    }
    NavDatabase* database() { return database_.get(); }

private:
    static std::string& folderText() {
        static std::string text;
        return text;
    }
    static const char* hostFolderService() { return folderText().c_str(); }

    veltra_test::TempFolder temp_{"veltra-fm-"};
    std::filesystem::path folder_;
    platform::gauge::PanelServices services_;
    std::unique_ptr<NavDatabase> database_;
};
