/*
 * Sets up a database, a look-up cache and the autoflight logic, hands the last two to the gauges
 * through shared data, and gives tests short helpers to build a plan and work the keys. makePlan()
 * writes the active plan; showPage(), press() and enter() then drive the MCDU and store a new
 * frame each time. Drawing also fills the page's record, which lineOf() and onRecord() read, so a
 * test that changes the plan directly has to draw again before it asks for a line or presses one.
 */
#pragma once
// The MCDU on a parked aircraft with a small navigation database of its own
// and the ident look-up cache, and a plan built leg by leg, for the F-PLN page
// and its revisions.
#include <memory>
#include <string>
#include <vector>

#include "fm/nav_map_cache.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "tests/fm/test_nav_database_folder.h"
#include "tests/mcdu/mcdu_fixture.h"

namespace flight_plan_pages {

// Waypoints of one ident once (ONE), three times (TRI), seven times (SEV) and
// thirty times (MANY); an airway A1 of two segments, P1-P2-P3 and P4-P5; the
// airports of the plans.
inline std::string fixtureRows() {
    // TRI is two navaids and one waypoint, so finding all three takes both tables. The last two
    // columns of AirwayLegs mark where a segment starts and ends: P1-P2 has 1, 0 and P2-P3 has 0,
    // 1, while P4-P5 is a segment by itself with 1, 1. No row joins P3 to P4.
    std::string rows = R"sql(
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);
INSERT INTO Airports VALUES (2, 'LFPG', 'PARIS CDG', 49.0097, 2.5478, 392);
INSERT INTO Airports VALUES (3, 'EDDM', 'MUNICH', 48.3538, 11.7861, 1487);
INSERT INTO Waypoints VALUES (1, 'ONE', 'ONE', 50.5, 8.0);
INSERT INTO Waypoints VALUES (11, 'P1', 'P1', 50.0, 7.0);
INSERT INTO Waypoints VALUES (12, 'P2', 'P2', 50.0, 6.5);
INSERT INTO Waypoints VALUES (13, 'P3', 'P3', 50.0, 6.0);
INSERT INTO Waypoints VALUES (14, 'P4', 'P4', 49.5, 5.0);
INSERT INTO Waypoints VALUES (15, 'P5', 'P5', 49.3, 4.0);
INSERT INTO Waypoints VALUES (16, 'ABC', 'ABC', 50.0, 8.0);
INSERT INTO Navaids VALUES (21, 1, 'TRI', 'TRI ONE', 18096128, NULL, 51.0, 8.0, 400);
INSERT INTO Navaids VALUES (22, 1, 'TRI', 'TRI TWO', 18096128, NULL, 52.0, 9.0, 400);
INSERT INTO Waypoints VALUES (23, 'TRI', 'TRI', -33.5, -70.5);
INSERT INTO Airways VALUES (1, 'A1');
INSERT INTO AirwayLegs VALUES (1, 11, 12, 1, 0);
INSERT INTO AirwayLegs VALUES (1, 12, 13, 0, 1);
INSERT INTO AirwayLegs VALUES (1, 14, 15, 1, 1);
)sql";
    // IDs 100 to 106 at latitudes 40 to 46, clear of the fixed rows above and of the IDs from 200
    // on below.
    for (int i = 0; i < 7; ++i) {
        rows += "INSERT INTO Waypoints VALUES (" + std::to_string(100 + i) + ", 'SEV', 'SEV', " +
                std::to_string(40 + i) + ".0, 5.0);\n";
    }
    for (int i = 0; i < 30; ++i) {
        rows += "INSERT INTO Waypoints VALUES (" + std::to_string(200 + i) + ", 'MANY', 'MANY', 45.0, " +
                std::to_string(i) + ".0);\n";
    }
    return rows;
}

// Position in degrees, north and east positive. The name is only pointed to, so it has to outlive
// the list; the tests pass literals.
struct Fix {
    const char16_t* name;
    double latitude, longitude;
};

}  // namespace flight_plan_pages

class FlightPlanPagesTest : public McduTest {
protected:
    // The base comes first because it makes the simulator used here. The cache and the autoflight
    // logic are in shared data before showScreen().
    void SetUp() override {
        McduTest::SetUp();
        database_ = std::make_unique<TestNavDatabaseFolder>();
        database_->open(flight_plan_pages::fixtureRows());
        useServices(&sim->services());
        cache_ = std::make_unique<NavMapCache>();
        sharedData().setPointer(kSlotNavMapCache, cache_.get());
        autoflight_ = std::make_unique<AutoflightLogic>();
        sharedData().setPointer(kSlotAutoflightLogic, autoflight_.get());
        showScreen();
    }
    // Shared data lets go of each pointer before its object is destroyed, so it never holds the
    // address of a freed one. The base goes last, as shared data is still needed here.
    void TearDown() override {
        sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, nullptr);
        sharedData().setPointer<NavMapCache>(kSlotNavMapCache, nullptr);
        autoflight_.reset();
        cache_.reset();
        database_.reset();
        McduTest::TearDown();
    }

    FlightPlan& active() { return *fmgc->getActiveFlightPlan(); }
    FlightPlan& temporary() { return *fmgc->getTemporaryFlightPlan(); }

    // EDDF, the fixes, LFPG, the end marker; active leg 1; computed.
    void makePlan(const std::vector<flight_plan_pages::Fix>& fixes) {
        FlightPlan& plan = active();
        plan.createNew(u"EDDF", 1, GeoPosition{50.0333, 8.5705, 364}, u"LFPG", 2, GeoPosition{49.0097, 2.5478, 392});
        for (const auto& f : fixes) {
            FlightPlanLeg leg;
            initFlightPlanLeg(&leg);
            copyWideField(leg.Name, f.name);
            leg.Lat = f.latitude;
            leg.Lon = f.longitude;
            leg.Type = kLegIntersection;
            leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
            // The arrival's index is asked for again with each fix, since each insertion moves it
            // on: 2 for the first fix, 3 for the second. This keeps the fixes in the order of the
            // list.
            plan.insertLeg(plan.getArrivalIndex() - 1, &leg);
        }
        // The discontinuity after the origin goes, as the pilot clears it.
        for (int i = plan.LegCount - 1; i >= 0; --i) {
            // Running from the end, a deletion moves only legs that have been looked at already.
            if (plan.Legs[i].Type == kLegDiscontinuity) plan.deleteLeg(i);
        }
        plan.computeFlightPlan(1);
        plan.setActiveLegIndex(1);
    }
    // The names of a plan's legs but the intermediate points of long legs, blank-separated.
    static std::string names(const FlightPlan& plan) {
        std::string out;
        for (int i = 0; i < plan.LegCount; ++i) {
            // Intermediate points depend on the leg lengths, so leaving them out keeps the
            // expected texts independent of distance.
            if (plan.Legs[i].Type == kLegVirtual) continue;
            if (!out.empty()) out += ' ';
            for (char16_t c : wideFieldView(plan.Legs[i].Name)) out += static_cast<char>(c < 128 ? c : '?');
        }
        return out;
    }
    // Gives the first exact match, or -1. A hold repeats its fix's name further down, and the
    // first one is the fix itself.
    int indexOf(const FlightPlan& plan, std::u16string_view name) {
        for (int i = 0; i < plan.LegCount; ++i) {
            if (wideFieldView(plan.Legs[i].Name) == name) return i;
        }
        return -1;
    }
    // The name has to be in the plan, as an unknown one would set the index -1.
    void activate(std::u16string_view name) { active().setActiveLegIndex(indexOf(active(), name)); }
    void showPage(int page) {
        mcdu->setCurrentPage(page);
        frame = drawFrame();
    }
    void press(int field) {
        // The key acts on what the last frame left in the page's record; the new frame then shows
        // the result.
        mcdu->dispatchLineSelectKey(field);
        frame = drawFrame();
    }
    void enter(std::u16string_view text, int field) {
        // Text left from an earlier refusal would otherwise run together with the new entry.
        mcdu->clearScratchpad();
        type(text);
        press(field);
    }
    // The F-PLN line of a leg, or -1.
    int lineOf(int legIndex) {
        // Looks at the lines of the last drawn frame only, so a leg scrolled out of the list gives
        // -1 although it is in the plan.
        for (int row = 0; row < kMcduRowCount; ++row) {
            if (mcdu->page(mcdu->currentPage()).lineValues[row] == legIndex) return row;
        }
        return -1;
    }
    // Some texts are checked as drawn strings and others as fields or labels of the page; either
    // place will do.
    bool shows(std::u16string_view text) { return !drawn(frame, text).empty() || onRecord(text); }
    bool onRecord(std::u16string_view text) {
        const McduPage& p = mcdu->page(mcdu->currentPage());
        for (int i = 0; i < kMcduFieldCount; ++i) {
            if (wideFieldView(p.data[i]) == text || wideFieldView(p.labels[i]) == text) return true;
        }
        return false;
    }
    std::u16string message() const { return std::u16string(mcdu->message()); }
    void clearMessage() {
        // Pressed without a message, CLR would go into the scratchpad and turn the next line key
        // into a deletion.
        if (mcdu->hasMessage()) mcdu->pressClr(0);
    }
    void placeAircraft(double latitude, double longitude, double trackDeg, double knots) {
        namespace token = platform::gauge::token;
        // The token holds the angle in the host's unit, so dividing here makes the reader's
        // multiplication give the degrees again.
        sim->tokens().setDouble(token::kLatitude, latitude / token::kLatitudeUnit);
        sim->tokens().setDouble(token::kLongitude, longitude / token::kLongitudeUnit);
        sim->tokens().setDouble(token::kMagneticHeading, trackDeg);
        // Both headings are the same and the sideways speed is zero, so there is neither variation
        // nor drift and the track equals trackDeg.
        sim->tokens().setDouble(token::kTrueHeading, trackDeg);
        sim->tokens().setDouble(token::kBodyVelocityZ, knots / 0.5926355);
        sim->tokens().setDouble(token::kBodyVelocityX, 0.0);
        sim->aircraft().set(24, 0, knots);
        refresh();
        // Set after refresh(), so the position and its valid flag stand exactly as given, whatever
        // the refresh worked out.
        fmgc->position = {latitude, longitude, 10000.0};
        fmgc->positionValid = 1;
    }

    std::unique_ptr<TestNavDatabaseFolder> database_;
    std::unique_ptr<NavMapCache> cache_;
    std::unique_ptr<AutoflightLogic> autoflight_;
    // The last frame drawn by a helper or by the test itself; drawn() searches it, so it is only
    // as recent as that draw.
    platform::gfx::RecordList frame;
};
