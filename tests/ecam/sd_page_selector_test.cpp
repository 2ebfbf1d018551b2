// The system display's page selection: the event rules with their windows
// (last rule wins), the default page of the flight situation, and the
// pilot's page with its suspension by events and its return.
#include <gtest/gtest.h>

#include "ecam/sd_page_selector.h"
#include "tests/ecam/sd_fixture.h"

namespace {

using namespace sd_test;

// Stands in for the aircraft: update() and the notes take their readings from the aircraft member,
// so a test sets the clock and the switches there before each call. The display is borrowed from
// the fixture, not owned, and a null pointer plays a display that does not exist yet.
class TestSelector : public SdPageSelector {
public:
    SdSelectorReadings readings() const override { return aircraft; }
    SdDisplay* display() const override { return shown; }

    SdSelectorReadings aircraft;
    SdDisplay* shown = nullptr;
};

class SdSelectorTest : public SdTest {
protected:
    void SetUp() override {
        SdTest::SetUp();
        pages.shown = display.get();
        pages.aircraft.now = 100;   // past the windows that start at load
    }
    // One frame at a time.
    int at(double now) {
        // The clock goes in before update(), which judges the event windows against it. Notes made
        // between two calls are stamped with whatever time was set last, so a test that needs a
        // known start sets the clock itself first.
        pages.aircraft.now = now;
        pages.update();
        return pages.getCurrentPage();
    }

    TestSelector pages;
};

TEST_F(SdSelectorTest, TheDefaultPageFollowsTheFlightSituation) {
    struct Case {
        double now;
        bool onGround, allStopped;
        int altitude;
        int page;
    };
    // One selector runs through all rows, so the times must not go backwards. The rows at 13.9 and
    // 14 pin the end of the opening WHEEL period, which no longer holds at 14 itself; 17999 and
    // 18000 do the same for the altitude, where CRUISE begins at 18000.
    const Case cases[] = {
        {3, true, true, 0, kSdPageFuel},           // the fuel stamp starts at 0: FUEL for 5 s, after the WHEEL rule
        {10, true, true, 0, kSdPageWheel},         // the first 14 s
        {13.9, true, false, 0, kSdPageWheel},
        {14, true, true, 0, kSdPageDoor},          // engines stopped
        {20, true, false, 0, kSdPageWheel},        // an engine runs
        {20, false, false, 17999, kSdPageEngine},  // below the transition altitude
        {20, false, false, 18000, kSdPageCruise},
    };
    for (const Case& c : cases) {
        pages.aircraft.onGround = c.onGround;
        pages.aircraft.allEnginesStopped = c.allStopped;
        pages.aircraft.altitude = c.altitude;
        EXPECT_EQ(at(c.now), c.page) << c.now << " s, " << c.altitude << " ft";
        // A page chosen by the rules must not count as the pilot's.
        EXPECT_EQ(pages.isManualSelection(), 0);
    }
}

TEST_F(SdSelectorTest, EachEventShowsItsPageForItsWindow) {
    struct Case {
        const char* name;
        void (*event)(TestSelector&);
        double window;
        int page;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"engine start", [](TestSelector& s) { s.noteEngineStart(1); }, 10, kSdPageEngine},
        {"fuel switch", [](TestSelector& s) { s.noteFuelEvent(); }, 5, kSdPageFuel},
        {"APU master", [](TestSelector& s) { s.noteApuEvent(); }, 5, kSdPageApu},
        {"flight control", [](TestSelector& s) { s.noteFlightControlInput(); }, 5, kSdPageFlightControls},
    };
    double now = 100;
    for (const Case& c : cases) {
        pages.aircraft.now = now;
        c.event(pages);
        // The window is open at its end: an engine start noted at 100 still shows ENGINE at 109.9,
        // and at 110 the page is DOOR again.
        EXPECT_EQ(at(now + c.window - 0.1), c.page) << c.name;
        EXPECT_EQ(at(now + c.window), kSdPageDoor) << c.name << ": the default page after the window";
        // A gap of 100 s outlasts the longest window of 10 s, so no event leaks into the next row.
        now += 100;
    }
    pages.aircraft.now = now;
    // The argument says whether a start is under way; 0 must leave no stamp, or ENGINE would show
    // a second later.
    pages.noteEngineStart(0);
    EXPECT_EQ(at(now + 1), kSdPageDoor) << "a note of no start";
}

TEST_F(SdSelectorTest, TheLastRuleThatAppliesDecides) {
    pages.aircraft.exitOpen = true;
    EXPECT_EQ(at(100), kSdPageDoor);
    pages.aircraft.apuStarting = true;
    EXPECT_EQ(at(101), kSdPageApu) << "door and APU start in one frame";
    pages.aircraft.apuStarting = false;
    // The start was last seen in the frame at 101, so its window runs to 106: 105.9 lies inside it
    // and 106.1 outside.
    EXPECT_EQ(at(105.9), kSdPageApu) << "5 s after the start was last seen";
    EXPECT_EQ(at(106.1), kSdPageDoor);
    pages.aircraft.engineModeSelector = 2;   // IGN/START
    EXPECT_EQ(at(107), kSdPageEngine);
}

TEST_F(SdSelectorTest, AFlightControlInputCountsOnTheGroundAndInTheApproachOnly) {
    struct Case {
        int phase;
        int page;
    };
    for (const Case c : {Case{1, kSdPageFlightControls}, Case{5, kSdPageDoor}, Case{2, kSdPageFlightControls}}) {
        // A new selector for each phase, because the stamp left by phase 1 would still be running
        // at 101 and hide that phase 5 ignores the input.
        TestSelector fresh;
        fresh.shown = display.get();
        fresh.aircraft.now = 100;
        fresh.aircraft.flightPhase = c.phase;
        fresh.noteFlightControlInput();
        fresh.aircraft.now = 101;
        fresh.update();
        EXPECT_EQ(fresh.getCurrentPage(), c.page) << "phase " << c.phase;
    }
}

TEST_F(SdSelectorTest, ThePilotsPageHoldsIsSuspendedByAnEventAndComesBack) {
    at(100);
    pages.aircraft.now = 100;
    pages.selectManualPage(kSdPageBleed);
    // No update() has run since the selection, so the page must have changed within the call
    // itself.
    EXPECT_EQ(pages.getCurrentPage(), kSdPageBleed) << "at once";
    EXPECT_EQ(at(101), kSdPageBleed);
    EXPECT_EQ(pages.isManualSelection(), 1);
    pages.aircraft.exitOpen = true;
    EXPECT_EQ(at(102), kSdPageBleed) << "no rule while the pilot's page holds";

    // The exit closes so that the fuel event alone competes with the pilot's page. Noted at 110,
    // it holds FUEL until 115.
    pages.aircraft.exitOpen = false;
    pages.aircraft.now = 110;
    pages.noteFuelEvent();
    // The suspension starts with the note itself, before the next frame.
    EXPECT_EQ(pages.isManualSelection(), 0);
    EXPECT_EQ(at(110.1), kSdPageFuel);
    EXPECT_EQ(at(114.9), kSdPageFuel);
    EXPECT_EQ(at(115.1), kSdPageBleed) << "the pilot's page again";
    EXPECT_EQ(pages.isManualSelection(), 1);

    // Its key again: the default page from the next frame.
    pages.clearManualPage();
    EXPECT_EQ(pages.isManualSelection(), 0);
    EXPECT_EQ(at(116), kSdPageDoor);
}

TEST_F(SdSelectorTest, WithoutTheDisplayNothingIsShownAndALaterDisplayGetsThePilotsPage) {
    pages.shown = nullptr;
    pages.selectManualPage(kSdPageHyd);
    pages.update();
    // The selection is remembered although there is nothing to show it on: the current page reads
    // 0 while the manual flag is already 1.
    EXPECT_EQ(pages.getCurrentPage(), 0);
    EXPECT_EQ(pages.isManualSelection(), 1);
    EXPECT_EQ(display->page(), kSdPageNone);
    pages.shown = display.get();
    EXPECT_EQ(at(101), kSdPageHyd) << "the pilot's page once the display exists";
}

}  // namespace
