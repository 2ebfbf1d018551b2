#pragma once
// The MCDU with a small navigation database for the DATA INDEX pages: two
// airports with runways and an ILS, an ident found as a VOR and an NDB, a
// waypoint; the ident look-up cache over it; the host folder the test's own
// for the route and plan files.
#include <memory>
#include <string>

#include "fm/nav_map_cache.h"
#include "tests/mcdu/mcdu_init_fixture.h"

class DataPagesTest : public McduInitTest {
protected:
    static constexpr const char* kRows =
        "INSERT INTO Airports VALUES (10, 'LFPG', 'PARIS CDG', 49.0097, 2.5478, 392);\n"
        "INSERT INTO Airports VALUES (11, 'EGLL', 'HEATHROW', 51.4775, -0.4614, 83);\n"
        "INSERT INTO Runways VALUES (100, 10, '09L', 13829, 148, 85.0, 49.0247, 2.5247, 65525);\n"
        "INSERT INTO Runways VALUES (101, 10, '27R', 10000, 148, 265.0, 49.0256, 2.5619, 392);\n"
        "INSERT INTO ILSes VALUES (200, 100, 'GLE', 17895424, '', 85.4, 3, 49.02, 2.60, 392);\n"
        "INSERT INTO Navaids VALUES (300, 1, 'ABC', 'ABC VOR', 18247680, '', 50.0, 8.0, 400);\n"
        "INSERT INTO Navaids VALUES (301, 5, 'ABC', 'ABC NDB', 59179008, '', 51.0, 7.0, 120);\n"
        "INSERT INTO Navaids VALUES (302, 6, 'SIX', 'SIX', 18247680, '', 52.0, 7.0, 10);\n"
        "INSERT INTO Waypoints VALUES (400, 'WPT', 'WPT', 49.5, 3.25);\n"
        "INSERT INTO config VALUES ('CycleName', 'AIRAC 2601');\n";

    void SetUp() override {
        McduInitTest::SetUp();
        openDatabase(kRows);
        cache = std::make_unique<NavMapCache>();
        sharedData().setPointer(kSlotNavMapCache, cache.get());
        showScreen();
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
    }
    void TearDown() override {
        sharedData().setPointer<NavMapCache>(kSlotNavMapCache, nullptr);
        cache.reset();
        McduInitTest::TearDown();
    }
    // A frame drawn, as after every key.
    void draw() { frame = drawFrame(); }
    void press(int field) {
        mcdu->dispatchLineSelectKey(field);
        draw();
    }
    void enterAndDraw(std::u16string_view text, int field) {
        enter(text, field);
        draw();
    }
    // NEW ROUTE as the pilot reaches it: DATA INDEX, ROUTES > (STORED ROUTE), ROUTE >.
    void openNewRoutePage() {
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(9);    // R4
        press(11);   // R6
    }
    std::u16string label(int page, int i) const { return std::u16string(wideFieldView(mcdu->page(page).labels[i])); }
    std::u16string title(int page) const { return std::u16string(wideFieldView(mcdu->page(page).title)); }

    std::unique_ptr<NavMapCache> cache;
    platform::gfx::RecordList frame;
};
