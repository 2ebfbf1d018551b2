// The standby instruments, the DDRMI and the clocks, from the host's variables.
#include "panels/clock_panel.h"
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;

class StandbyInstrumentsTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({"Standby Airspeed", "Standby Altimeter", "DDRMI", "Analog Clock", "Chrono"});
    }
};

TEST_F(StandbyInstrumentsTest, NeedlesCountersAndDistancesFollowTheHost) {
    struct Case {
        double ias, altitude, dme1, dme2;
        double airspeedNeedle;   // degrees from 3 o'clock: 60 kt at -72, 400 kt at 234
        double altimeterNeedle;
        const char* counter;
        const char* left;
        const char* right;
    };
    // The airspeed needle moves 0.9 degrees a knot: 250 kt gives -90 + 210 * 0.9 = 99. The
    // altimeter needle turns once per 1000 ft, so 10250 ft uses 250, while the counter shows the
    // whole altitude in five digits. A negative distance shows dashes; 0 is a valid one.
    const Case cases[] = {
        {0, 10250, 12.34, -1, -72, 0, "10250", " 12.3", " --.-"},      // at rest 60 kt; 250 x 0.36 - 90
        {450, 0, -1, 0, 234, -90, "00000", " --.-", "  0.0"},           // stops at 400 kt
        {250, 999, 150, 3.05, -90 + 210 * 0.9, 999 * 0.36 - 90, "00999", "150.0", "  3.0"},
    };
    for (const Case& c : cases) {
        sim->tokens().setDouble(token::kIndicatedAirspeed, c.ias);
        sim->tokens().setDouble(token::kBaroAltitude, c.altitude);
        sim->tokens().setDouble(token::kNav1Dme, c.dme1);
        sim->tokens().setDouble(token::kNav2Dme, c.dme2);
        refresh();
        EXPECT_NEAR(frame("Standby Airspeed", 5382, 14, 14), c.airspeedNeedle, 1e-9) << c.ias;
        EXPECT_NEAR(frame("Standby Altimeter", 5387, 14, 14), c.altimeterNeedle, 1e-9) << c.altitude;
        EXPECT_EQ(text("Standby Altimeter", 56, 100), c.counter);
        EXPECT_EQ(text("DDRMI", 6, 4), c.left);
        EXPECT_EQ(text("DDRMI", 144, 4), c.right);
    }
    // Day and night copies: the day needle hides at night.
    ElementHeader* day = element("Standby Airspeed", 5382, 14, 14);
    // The night needle lies on the same spot under its own resource number, so one of the two has
    // to be hidden.
    ElementHeader* night = element("Standby Airspeed", 5383, 14, 14);
    sharedData().setInt(kSlotPanelLighting, 1);
    // The returned angle is dropped; the call is needed because the hidden bit follows the
    // lighting when the callback runs.
    day->callback(day);
    night->callback(night);
    EXPECT_NE(day->imageFlags & platform::gauge::kImageHidden, 0u);
    EXPECT_EQ(night->imageFlags & platform::gauge::kImageHidden, 0u);
    sim->tokens().setDouble(token::kMagneticHeading, 90);
    refresh();
    EXPECT_EQ(frame("DDRMI", 5399, 20, 20), -90) << "the card turns against the heading";
}

TEST_F(StandbyInstrumentsTest, TheClockChronometerCountsSecondsThenMinutes) {
    struct Case {
        double after;   // seconds since the start
        const char* shown;
        int hand;
    };
    ASSERT_TRUE(click("Analog Clock", 120, 120));   // start
    EXPECT_EQ(clock_panel::getClockChronoState(), 1);
    EXPECT_TRUE(clicks().empty()) << "the clock's button makes no sound";
    const double start = sim->clock().now();
    // Below a minute the window and the hand both show the seconds; after that the window shows
    // whole minutes and the hand the rest: 150 s is 2 minutes and 30.
    for (Case c : {Case{45, "45 ", 45}, Case{150, "02 ", 30}}) {
        // The times count from the start, so only the remainder is run: after 45 s another 105,
        // not 150.
        seconds(start + c.after - sim->clock().now());
        EXPECT_EQ(text("Analog Clock", 100, 50), c.shown) << c.after;
        EXPECT_EQ(clock_panel::clockChronoHand(), c.hand) << c.after;
    }
    ASSERT_TRUE(click("Analog Clock", 120, 120));   // stop: the time stays
    seconds(10);
    EXPECT_EQ(text("Analog Clock", 100, 50), "02 ");
    ASSERT_TRUE(click("Analog Clock", 120, 120));   // reset
    EXPECT_EQ(text("Analog Clock", 100, 50), "");
    sim->tokens().setDouble(token::kZuluHour, 7);
    sim->tokens().setDouble(token::kZuluMinute, 5);
    refresh();
    EXPECT_EQ(text("Analog Clock", 82, 182), "07 ");
    EXPECT_EQ(text("Analog Clock", 126, 182), "05 ");
}

TEST_F(StandbyInstrumentsTest, TheNavigationChronometerPublishesItsSecondsAndLosesThemWithPower) {
    ASSERT_TRUE(click("Chrono", 50, 30));
    EXPECT_EQ(sharedData().getInt(kSlotChronoState), 1);
    EXPECT_EQ(clicks(), std::vector<std::string>{kButton});
    seconds(12);
    // The slot holds whole seconds, so one either way is allowed.
    EXPECT_NEAR(sharedData().getInt(kSlotChronoSeconds), 12, 1);
    systems.powered = 0;
    // The chronometer takes in the loss of power as frames run, so the slots are read after one.
    refresh();
    EXPECT_EQ(sharedData().getInt(kSlotChronoState), 0);
    EXPECT_EQ(sharedData().getInt(kSlotChronoSeconds), 0);
    systems.powered = 1;
    // Run, stop, reset.
    for (int state : {1, 2, 0}) {
        ASSERT_TRUE(click("Chrono", 50, 30));
        EXPECT_EQ(sharedData().getInt(kSlotChronoState), state);
        // Time passes in each state, so that the final 0 comes from the reset and not from a
        // chronometer that never counted.
        seconds(2);
    }
    EXPECT_EQ(sharedData().getInt(kSlotChronoSeconds), 0);
}

}  // namespace

namespace {

// Builds its own host in place of the fixture, because it needs a panel with a second window that
// starts hidden.
TEST(ClockClickSpotTest, TheClickSpotShowsAndHidesTheClockWindow) {
    std::string error;
    auto panel = host::PanelDescription::parse(
        "window 0 2d visible main\nwindow 11003 2d hidden Clock\ngauge 0 System\ngauge 0 Clock ClickSpot\n"
        "gauge 11003 Analog Clock\n",
        &error);
    // A bad description stops the test here with the parser's message, before the panel is
    // dereferenced below.
    ASSERT_TRUE(panel) << error;
    host::SimHost sim;
    ASSERT_TRUE(sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel));
    sim.runFrames(1);
    const long spot = sim.findInstance("Clock ClickSpot");
    ASSERT_GE(spot, 0);
    // The window starts hidden, so the first click shows it and the second hides it.
    for (bool shown : {true, false}) {
        ASSERT_TRUE(sim.mouse(static_cast<std::size_t>(spot), 5, 5, panels_test::kLeft));
        sim.runFrames(1);
        EXPECT_EQ(sim.windows().find(11003)->visible, shown);
    }
}

}  // namespace
