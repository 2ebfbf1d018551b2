// Take-off and climb flown by the module on the stand-in host's own aircraft:
// the module's modes and key events are checked, not the exact trajectory
// the stand-in flight model happens to fly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fm/flight_plan.h"
#include "fm/flight_plan_leg.h"
#include "host/flight/flight_simulation.h"
#include "panels/fcu_panel.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using AF = AutoflightLogic;
using fcu_panel::Knob;

// Maps a lever percentage onto the signed throttle axis: 0 gives 190 - 16384 = -16194, 100 gives
// 32575 - 16384 = 16191, and 85 gives 27717 - 16384 = 11333. The cast drops the fraction before
// the offset is taken off, while the number is still positive, so the rounding goes down over the
// whole range.
int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

// Common ground of the airborne and the runway fixtures. The tests act through the FCU panel, the
// throttle axis and pilot key events, let frames run, then compare the module's modes with what
// the host's tokens and the event log show.
class ModuleFlightTest : public autoflight_test::AutoflightTest {
protected:
    // The host has to go before the flight model. `flight` is a member of this class and is
    // destroyed ahead of the base class, so a host left to the base destructor would outlive the
    // aircraft it still sends events to.
    void TearDown() override {
        sim.reset();   // the host's last events still reach the aircraft
        AutoflightTest::TearDown();
    }

    double altitudeFt() { return sim->tokens().getDouble(token::kBaroAltitude); }
    double headingDeg() { return sim->tokens().getDouble(token::kMagneticHeading); }
    double bankDeg() { return sim->tokens().getDouble(token::kBank); }
    // One detent is 3276.8 on the handle token, so detent 2 reads about 6553.6. Rounding to
    // nearest keeps a value slightly below a detent from counting as the one beneath it.
    int flapsHandle() { return static_cast<int>(std::lround(sim->tokens().getDouble(token::kFlapHandle) / 3276.8)); }

    // Runs frames until `done` holds; false when it did not within the time.
    bool runUntil(double seconds, const std::function<bool()>& done) {
        // At 18 frames a simulated second, 120 s is at most 2160 frames. The condition is tested
        // after a frame, never before the first, so one that already holds still costs a frame. It
        // is called once a frame and the loop stops at once, so callers may record the previous
        // frame inside it and read the deciding frame after it.
        for (int i = 0; i < static_cast<int>(seconds * 18); ++i) {
            sim->runFrame();
            if (done()) return true;
        }
        return false;
    }

    // The FCU as the pilot works it: knob turns, one a frame as a hand turns
    // it (the speed, heading and V/S knobs step from the host's values of the
    // frame), then a pull or a push of the centre.
    void turn(Knob knob, int clicks, std::uint32_t flags = fcu_panel::kLeftClick) {
        // The sign of `clicks` gives the direction and zero does nothing. The click is delivered
        // before its frame runs, so the next click, and the caller after the last one, find a host
        // that has already taken it in.
        for (int i = 0; i < std::abs(clicks); ++i) {
            fcu_panel::turnKnob(knob, clicks > 0 ? +1 : -1, flags);
            deliver();
            sim->runFrame();
        }
    }
    // Turns the speed knob until the window shows `knots`: steps of 10, then of 1.
    void dialSpeed(int knots) {
        // The window is read again after each click, so the loop corrects itself. From 163 to 250
        // the gap of 87 takes eight steps of 10 to 243, then seven steps of 1. It gives up
        // silently after 100 clicks, so a caller that depends on the speed has to check it.
        for (int i = 0; i < 100; ++i) {
            const int shown = static_cast<int>(sim->tokens().getDouble(token::kAutopilotSpeed));
            if (shown == knots) return;
            const int gap = knots - shown;
            turn(Knob::Speed, gap > 0 ? +1 : -1, std::abs(gap) >= 10 ? fcu_panel::kRightClick : fcu_panel::kLeftClick);
        }
    }
    void pull(Knob knob) {
        // A pull is the right button pressed and released on the knob centre; a push is the same
        // pair with the left button. No frame runs here, so a test can check the new mode and the
        // events before the aircraft has moved.
        fcu_panel::knobCentre(knob, fcu_panel::kRightClick);
        fcu_panel::knobCentre(knob, fcu_panel::kRightRelease);
        deliver();
    }
    void push(Knob knob) {
        fcu_panel::knobCentre(knob, fcu_panel::kLeftClick);
        fcu_panel::knobCentre(knob, fcu_panel::kLeftRelease);
        deliver();
    }

    host::flight::FlightSimulation flight;
};

// In the air at 5000 ft, level, the autopilot and autothrust engaged from the FCU.
class ClimbFromTheAirTest : public ModuleFlightTest {
protected:
    // The order matters: the panel and host start, the aircraft is attached and placed, the host
    // autopilot gets its targets, and only then do the levers move and the buttons get pressed.
    // The asserts at the end are the starting point that the tests of this fixture rely on.
    void SetUp() override {
        ModuleFlightTest::SetUp();
        start({"System", "Flight Control Unit"});
        flight.attach(*sim);
        host::flight::Placement p;
        p.altitudeFt = 5000;
        p.indicatedKnots = 250;
        p.headingDeg = 270;
        p.gearDown = false;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p));
        // The panel is worked through free functions, so its state does not belong to the fixture.
        // Without this reset, a knob step or a held button could carry over from an earlier test
        // or loop case.
        fcu_panel::resetPanelState();
        auto& t = sim->tokens();
        t.setDouble(token::kFlightDirector, 1.0);    // flight director
        // The targets are written before altitude hold is switched on, so the hold starts with no
        // altitude error. The FCU altitude starts here too: five clicks of 1000 ft bring it to
        // 10000.
        t.setDouble(token::kAutopilotAltitude, 5000);   // the host autopilot holds the present altitude
        t.setDouble(token::kAutopilotSpeed, 250);
        t.setDouble(token::kAltitudeHold, 1.0);
        sim->runFrames(18 * 3);
        // The lever passes through idle first, so the module sees a move up to 85 % from a known
        // position.
        thrust().onThrottleAxis(axisFor(0));
        thrust().onThrottleAxis(axisFor(85));   // CL
        fcu_panel::pressAp1();
        fcu_panel::pressAutothrust();
        deliver();
        sim->runFrames(18 * 5);
        ASSERT_EQ(af().getAutopilotState(), 1);
        ASSERT_TRUE(af().isAutothrustActive());
        ASSERT_EQ(af().getLateralMode(), AF::kHeading) << "an engaged autopilot flies a heading";
        ASSERT_EQ(sim->tokens().getDouble(token::kAutopilotMaster), 1.0);
    }

    // Climbs (or descends) until the vertical mode leaves `from`; the truncated
    // altitude of the frame that changed it and of the frame before.
    struct Change {
        // When the time runs out `happened` stays false, `mode` is still the mode it started in
        // and `at` is the altitude reached by then, which the failure messages help to show.
        bool happened = false;
        int before = 0, at = 0, mode = 0;
    };
    Change flyUntilModeLeaves(int from, double seconds) {
        Change c;
        // Taken before the first frame, so `before` is a real altitude even if the mode changes on
        // that very frame.
        int previous = static_cast<int>(altitudeFt());
        c.happened = runUntil(seconds, [&] {
            // The mode is tested before the altitude is stored. On the changing frame `previous`
            // therefore keeps the value of the frame before, and the two altitudes bracket the
            // change.
            if (af().getVerticalMode() != from) return true;
            previous = static_cast<int>(altitudeFt());
            return false;
        });
        c.before = previous;
        c.at = static_cast<int>(altitudeFt());
        c.mode = af().getVerticalMode();
        return c;
    }
};

TEST_F(ClimbFromTheAirTest, PulledAltitudeClimbsInOpenClimbAndLevelsOffAtTheCaptureDistances) {
    fcu_panel::selectAltitudeStep(1);
    turn(Knob::Altitude, +5);
    ASSERT_EQ(af().getSelectedAltitude(), 10000);
    // Marked after the knob turns, so the events checked below come from the pull and not from
    // dialling the altitude.
    mark();
    pull(Knob::Altitude);
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    EXPECT_EQ(af().getSpeedMode(), AF::kThrustClimb);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude);
    EXPECT_EQ(lastValue(66124), 10000) << "the host autopilot is given the FCU altitude";
    EXPECT_GT(sentCount(66103), 0) << "with its altitude hold on";

    Change capture = flyUntilModeLeaves(AF::kOpenClimb, 300);
    ASSERT_TRUE(capture.happened) << "no capture; at " << altitudeFt() << " ft";
    EXPECT_EQ(capture.mode, AF::kAltitudeCapture);
    // The pair of checks pins the change to the frame that crossed 9700 ft: truncated altitudes of
    // 9698 before and 9702 at the change pass, while a capture one frame early or late fails. The
    // level-off below is bracketed the same way around 9950 ft.
    EXPECT_GT(capture.at, 10000 - 300) << "ALT* within the capture distance";
    EXPECT_LE(capture.before, 10000 - 300) << "and not before";
    EXPECT_EQ(af().getSpeedMode(), AF::kSpeed) << "the speed returns to the thrust";

    Change level = flyUntilModeLeaves(AF::kAltitudeCapture, 120);
    ASSERT_TRUE(level.happened) << "no level-off; at " << altitudeFt() << " ft";
    EXPECT_EQ(level.mode, AF::kAltitude);
    EXPECT_GT(level.at, 10000 - 50) << "ALT within the tolerance";
    EXPECT_LE(level.before, 10000 - 50);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);

    sim->runFrames(18 * 30);
    EXPECT_NEAR(altitudeFt(), 10000, 50) << "and the altitude holds";
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
}

TEST_F(ClimbFromTheAirTest, PulledAltitudeBelowDescendsInOpenDescentAtIdleAndLevelsOff) {
    fcu_panel::selectAltitudeStep(1);
    turn(Knob::Altitude, -2);
    ASSERT_EQ(af().getSelectedAltitude(), 3000);
    pull(Knob::Altitude);
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenDescent);
    EXPECT_EQ(af().getSpeedMode(), AF::kThrustIdle);
    // Twenty seconds let the engines run down and the descent settle before N1, the vertical speed
    // and the airspeed are judged.
    sim->runFrames(18 * 20);
    EXPECT_LT(sim->tokens().getDouble(token::engine(token::kEngineN1, 0)), 30.0) << "the engines at idle";
    EXPECT_LT(sim->tokens().getDouble(token::kVerticalSpeed), 0.0) << "the aircraft descends";
    EXPECT_NEAR(flight.indicatedKnots(), 250, 10) << "the pitch holds the speed";
    Change capture = flyUntilModeLeaves(AF::kOpenDescent, 300);
    ASSERT_TRUE(capture.happened) << "no capture; at " << altitudeFt() << " ft";
    EXPECT_EQ(capture.mode, AF::kAltitudeCapture);
    // The climb's bracket turned over: the changing frame must be below 3300 ft and the one before
    // at or above it. Truncation makes 3300.4 count as 3300, still outside.
    EXPECT_LT(capture.at, 3000 + 300);
    EXPECT_GE(capture.before, 3000 + 300);
    ASSERT_TRUE(runUntil(120, [&] { return af().getVerticalMode() == AF::kAltitude; }));
    sim->runFrames(18 * 30);
    EXPECT_NEAR(altitudeFt(), 3000, 50);
}

TEST_F(ClimbFromTheAirTest, PushingTheVerticalSpeedKnobLevelsOffWhereTheAircraftIs) {
    // With climb thrust, and with the levers at TOGA as in a go-around.
    for (double lever : {85.0, 100.0}) {
        SCOPED_TRACE(lever);
        // The test framework has already run SetUp once, so each case tears that down and builds a
        // new panel and aircraft. The last case is left standing for the framework's own TearDown.
        // The other loops over cases in these tests work the same way.
        TearDown();
        SetUp();
        fcu_panel::selectAltitudeStep(1);
        turn(Knob::Altitude, +5);
        pull(Knob::Altitude);
        ASSERT_EQ(af().getVerticalMode(), AF::kOpenClimb);
        thrust().onThrottleAxis(axisFor(lever));
        // The height is chosen to show the direction of rounding. Just past 6250 ft, say at 6252,
        // rounding down gives 6200 where rounding to the nearest hundred would give 6300.
        ASSERT_TRUE(runUntil(120, [&] { return altitudeFt() > 6250; }));
        mark();
        // Read before the push with no frame between, so it is the altitude the module itself
        // works from when it picks the target.
        const int pushedAt = static_cast<int>(altitudeFt());
        push(Knob::VerticalSpeed);
        EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
        EXPECT_EQ(lastValue(66124), pushedAt / 100 * 100) << "the altitude rounded down to 100 ft";
        EXPECT_TRUE(af().isVsWindowDashed());
        // A second of frames gives the active mode the chance to send another altitude, for
        // example the FCU's 10000 ft, which would replace the last value checked here.
        sim->runFrames(18);
        EXPECT_EQ(lastValue(66124), pushedAt / 100 * 100) << "and no other altitude after it";
        ASSERT_TRUE(runUntil(120, [&] { return af().getVerticalMode() == AF::kAltitude; }))
            << "no level-off; at " << altitudeFt() << " ft";
        sim->runFrames(18 * 30);
        EXPECT_NEAR(altitudeFt(), pushedAt / 100 * 100, 60) << "the aircraft levels off there";
        EXPECT_EQ(af().getSelectedAltitude(), 10000) << "the FCU altitude stays";
    }
}

// TOGA leaves a landing in progress and hands the host the FCU targets once;
// outside a landing it leaves the host's targets to the active mode.
TEST_F(ClimbFromTheAirTest, TogaRestoresTheFcuTargetsOnlyWhenItEndsALanding) {
    struct Case {
        const char* what;
        bool landing;
        int restores;   // altitude-set events with the FCU altitude
    };
    for (Case c : {Case{"flare in progress", true, 1}, Case{"no landing", false, 0}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fcu_panel::selectAltitudeStep(1);
        turn(Knob::Altitude, +2);
        ASSERT_EQ(af().getSelectedAltitude(), 7000);
        if (c.landing) {
            // Puts the module into landing stage 2 directly, without flying an approach. The
            // aircraft is still near 5000 ft, and it is only the stage that TOGA has to react to.
            af().flare();
            ASSERT_EQ(af().getAutolandStage(), 2);
        }
        // Placed after the flare, so that events sent on entering it are not counted as restores
        // by TOGA.
        mark();
        thrust().onThrottleAxis(axisFor(100));
        sim->runFrames(18 * 2);
        EXPECT_EQ(af().getAutolandStage(), 0);
        int restores = 0;
        // Both the id and the value must match. A far altitude sent by the active mode under the
        // same id is not a restore of the FCU's 7000 ft.
        for (const auto& [id, value] : sent()) restores += (id == 66124 && value == 7000) ? 1 : 0;
        EXPECT_EQ(restores, c.restores);
        EXPECT_EQ(lastValue(66036), c.landing ? af().getSelectedVerticalSpeed() : -99999);
    }
}

TEST_F(ClimbFromTheAirTest, TurningAndPullingTheHeadingKnobTurnsTheAircraft) {
    const double start = headingDeg();
    mark();
    turn(Knob::Heading, +3, fcu_panel::kRightClick);   // 10 degrees a click
    pull(Knob::Heading);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    // Three clicks of 10 degrees from the truncated heading, wrapped at 360: 270.4 gives 300, and
    // 345 gives 15.
    const int target = (static_cast<int>(start) + 30) % 360;
    EXPECT_EQ(lastValue(66042), target);
    double steepest = 0.0;
    bool turned = runUntil(120, [&] {
        // The largest bank is kept over the whole turn, because by the time the heading is reached
        // the aircraft may be rolling level again.
        steepest = std::max(steepest, std::fabs(bankDeg()));
        // Gives the shortest signed error, from -180 up to 180. Heading 359 with target 1 gives
        // 898, then 178 after fmod, then -2, where a plain difference would say 358. Adding 540
        // keeps the argument of fmod positive for any two compass headings.
        double error = std::fmod(headingDeg() - target + 540.0, 360.0) - 180.0;
        return std::fabs(error) < 1.0;
    });
    EXPECT_TRUE(turned) << "heading " << headingDeg() << " toward " << target;
    EXPECT_GT(steepest, 5.0) << "the aircraft banks into the turn";
    EXPECT_LE(steepest, 30.5);
    sim->runFrames(18 * 20);
    EXPECT_NEAR(std::fmod(headingDeg() - target + 540.0, 360.0) - 180.0, 0.0, 2.0) << "and rolls out on it";
    EXPECT_NEAR(altitudeFt(), 5000, 150) << "holding the altitude";
}

TEST_F(ClimbFromTheAirTest, PulledVerticalSpeedDescendsAtTheSetRateToTheFcuAltitude) {
    fcu_panel::selectAltitudeStep(1);
    turn(Knob::Altitude, -2);
    ASSERT_EQ(af().getSelectedAltitude(), 3000);
    mark();
    pull(Knob::VerticalSpeed);
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude);
    EXPECT_FALSE(af().isVsWindowDashed());
    // The aircraft is level, so its present rate is near zero and the 500 ft/min minimum decides.
    // The sign is negative because 3000 ft lies below.
    EXPECT_EQ(lastValue(66036), -500) << "the present rate, at least 500 ft/min toward the FCU altitude";
    EXPECT_EQ(lastValue(66124), 3000);

    // The knob counts from the host's rate, so the -500 must have arrived there first. Ten clicks
    // of -100 then make -1500.
    sim->runFrames(18 * 2);
    turn(Knob::VerticalSpeed, -10);   // 100 ft/min a click from the host's rate
    EXPECT_EQ(lastValue(66036), -1500) << "the set rate goes to the host autopilot";
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed);
    char window[16];
    fcu_panel::verticalSpeedWindowText(window, sizeof window);
    // The window draws the last two digits as small letters o, so -1500 reads as -15 followed by
    // two of them.
    EXPECT_STREQ(window, "-15oo");

    sim->runFrames(18 * 20);
    // The token holds 1/256 metres a second. A descent of 1500 ft/min is 7.62 m/s, or about -1951
    // on the token, and this line turns it back into feet a minute.
    const double fpm = sim->tokens().getDouble(token::kVerticalSpeed) / 256.0 * 60.0 / 0.3048;
    EXPECT_NEAR(fpm, -1500, 250) << "the aircraft descends at the set rate";
    Change capture = flyUntilModeLeaves(AF::kVerticalSpeed, 200);
    ASSERT_TRUE(capture.happened) << "no capture; at " << altitudeFt() << " ft";
    EXPECT_EQ(capture.mode, AF::kAltitudeCapture);
    EXPECT_LT(capture.at, 3000 + 300);
    EXPECT_GE(capture.before, 3000 + 300);
    EXPECT_TRUE(af().isVsWindowDashed());
    Change level = flyUntilModeLeaves(AF::kAltitudeCapture, 120);
    ASSERT_TRUE(level.happened);
    EXPECT_EQ(level.mode, AF::kAltitude);
    EXPECT_LT(level.at, 3000 + 50);
}

}  // namespace

namespace {

using AF = AutoflightLogic;
using fcu_panel::Knob;

// On the runway, engines running, flaps at the take-off setting.
class TakeoffTest : public ModuleFlightTest {
protected:
    // Altitude, speed and gear keep their Placement defaults here. The flap detent of 2 is the
    // take-off setting that the departure test later expects to see retracted to 1.
    void SetUp() override {
        ModuleFlightTest::SetUp();
        start({"System", "Flight Control Unit"});
        flight.attach(*sim);
        host::flight::Placement p;
        p.headingDeg = 250;
        p.flapDetent = 2;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p));
        fcu_panel::resetPanelState();
        sim->tokens().setDouble(token::kFlightDirector, 1.0);   // flight director
        sim->runFrames(18 * 3);
        // The event is a toggle: sent with the brake already released it would set it. Hence the
        // test of the token first. The run-up test sends the same event to put the brake back on.
        if (sim->tokens().getDouble(token::kParkingBrake) != 0.0) sim->sendPilotEvent(65752, 0);   // parking brake off
        sim->runFrame();
        // The take-off data the pilot enters: the flexible temperature and V2.
        fmgc().setFlexTemp(50);
        // The same 145 kt is the speed at which rotateAndLiftOff pulls the stick.
        fmgc().setV2(145);
    }

    // Levers from idle to FLX with the throttle keys: full, then one step back into the FLX detent.
    void leversToFlx() {
        // Idle gets a frame of its own, so the take-off modes are triggered by a lever movement
        // from a known position. Full thrust and the step back then share one frame, and the
        // levers end in FLX.
        sim->sendPilotEvent(65604, 0);
        sim->runFrame();
        sim->sendPilotEvent(65596, 0);
        sim->sendPilotEvent(65602, 0);
        sim->runFrame();
    }
    // The pilot's stick: back for the rotation, then toward neutral in the climb.
    void rotateAndLiftOff() {
        // Three stages, with a time limit on the two waits: accelerate past 145 kt, hold the stick
        // well back until the on-ground token clears, then ease it to half. Called before the
        // levers are set, it would fail at the first wait.
        ASSERT_TRUE(runUntil(90, [&] { return flight.indicatedKnots() > 145; })) << "no take-off speed";
        std::string why;
        ASSERT_TRUE(flight.setQuantity("elevator", -0.8, &why)) << why;
        ASSERT_TRUE(runUntil(20, [&] { return sim->tokens().getDouble(token::kOnGround) == 0.0; })) << "no lift-off";
        ASSERT_TRUE(flight.setQuantity("elevator", -0.4, &why)) << why;
    }
};

TEST_F(TakeoffTest, FlexThrustOnTheGroundGivesSrsAndRunwayModes) {
    mark();
    leversToFlx();
    EXPECT_EQ(thrust().getFadecMode(), 4) << "FLX";
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    EXPECT_EQ(af().getLateralMode(), AF::kRunway);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kClimb);
    EXPECT_EQ(af().getArmedLateralMode(), AF::kNav) << "the take-off modes manage the heading";
    EXPECT_TRUE(af().isManagedSpeed());
    EXPECT_EQ(lastValue(66124), 50000) << "SRS climbs the host autopilot toward a far altitude";
    EXPECT_TRUE(af().isAutothrustArmed()) << "take-off thrust arms the autothrust";
    sim->runFrames(18 * 10);
    EXPECT_GT(flight.indicatedKnots(), 40) << "the engines give the FLX thrust";
}

TEST_F(TakeoffTest, TheFlexTemperatureSetsTheTakeoffThrust) {
    sim->sendPilotEvent(65752, 0);   // parking brake on: the engines run up in place
    sim->runFrame();
    // Since the event toggles, this confirms which way it went. With the brake off the aircraft
    // would roll away during the 40 seconds of run-up.
    ASSERT_NE(sim->tokens().getDouble(token::kParkingBrake), 0.0);
    leversToFlx();
    sim->runFrames(18 * 40);
    const double flex = fmgc().getCurrentThrustLimit();
    // Mode 6 is TOGA, as in the detent table of the next test, so the limit in use at FLX is
    // compared with the full take-off limit under the same conditions.
    const double toga = fmgc().getThrustLimit(6);
    // A floor for the limit, so that a limit of zero matched by engines that never ran up cannot
    // pass the N1 checks.
    ASSERT_GT(flex, 50.0);
    ASSERT_LT(flex, toga) << "a flexible temperature above the ambient one takes thrust off";
    EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 0)), flex, 1.5);
    EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 1)), flex, 1.5);
}

TEST_F(TakeoffTest, OnlyTheTakeoffDetentsSetTheTakeoffModes) {
    struct Case {
        const char* detent;
        std::vector<std::uint32_t> keys;   // after the levers at idle
        int mode;
        bool takeoff;
    };
    const Case cases[] = {
        {"TOGA", {65596}, 6, true},
        {"FLX", {65596, 65602}, 4, true},
        {"CL", std::vector<std::uint32_t>(17, 65609), 3, false},   // 5 % a key up to 85 %
        {"manual range", {65609, 65609, 65609}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detent);
        TearDown();
        SetUp();
        sim->sendPilotEvent(65604, 0);
        sim->runFrame();
        // The keys arrive in a burst with no frame between them. Seventeen steps of 5 % end at 85
        // %, the CL detent, without the levers ever passing a take-off detent.
        for (std::uint32_t key : c.keys) sim->sendPilotEvent(key, 0);
        sim->runFrames(2);
        EXPECT_EQ(thrust().getFadecMode(), c.mode);
        // Comparing two truth values tests both directions: TOGA and FLX must set the mode, and CL
        // and the manual range must leave it alone.
        EXPECT_EQ(af().getVerticalMode() == AF::kSrs, c.takeoff);
        EXPECT_EQ(af().getLateralMode() == AF::kRunway, c.takeoff);
        EXPECT_EQ(af().isAutothrustArmed(), c.takeoff);
        EXPECT_FALSE(af().isAutothrustActive());
    }
}

TEST_F(TakeoffTest, AfterLiftOffTheRunwayModeGivesWayToTheArmedLateralMode) {
    enum class Plan { None, OnlyTheGap, WithAWaypoint };
    struct Case {
        const char* what;
        Plan plan;
        bool headingPulled;   // before the take-off, else the take-off modes manage it
        int armed, after, armedAfter;
    };
    const Case cases[] = {
        {"selected heading", Plan::WithAWaypoint, true, AF::kHeading, AF::kHeading, AF::kLateralNone},
        {"managed, plan flies to a waypoint", Plan::WithAWaypoint, false, AF::kNav, AF::kNav, AF::kLateralNone},
        // NAV stays armed over the runway track until the plan has a leg to fly.
        {"managed, the plan's first leg is its gap", Plan::OnlyTheGap, false, AF::kNav, AF::kRunwayTrack, AF::kNav},
        {"managed, no plan", Plan::None, false, AF::kNav, AF::kRunwayTrack, AF::kNav},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Fetched again for each case, because SetUp has just started a new module and a plan from
        // the previous case no longer applies.
        FlightPlan* plan = fmgc().getActiveFlightPlan();
        if (c.plan != Plan::None) {
            // An origin and a destination alone leave the plan's first leg as a gap, with nothing
            // to fly. The waypoint case puts TOBAK at leg 1 and makes it active, which gives NAV a
            // leg to take over with.
            plan->createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
            if (c.plan == Plan::WithAWaypoint) {
                plan->setLeg(1, u"TOBAK", 3, 50.0, 8.2, 0, kLegIntersection, 0, u"");
                plan->setActiveLegIndex(1);
            }
        }
        // Pulled before the levers move, so the heading is already a selected one when the
        // take-off modes choose what to arm.
        if (c.headingPulled) pull(Knob::Heading);
        leversToFlx();
        EXPECT_EQ(af().getLateralMode(), AF::kRunway);
        EXPECT_EQ(af().getArmedLateralMode(), c.armed);
        rotateAndLiftOff();
        int lateral = AF::kRunway;
        double heightFt = 0.0;
        ASSERT_TRUE(runUntil(30, [&] {
            lateral = af().getLateralMode();
            // Three metres come off the token before it is turned into feet, so a reading of
            // 12.144 is 30 ft. Mode and height are taken on the same frame, which lets the height
            // check below refer to the moment of the change.
            heightFt = (sim->tokens().getDouble(token::kHeightAboveGround) - 3.0) * 3.2808399;
            return lateral != AF::kRunway;
        })) << "RWY stays";
        EXPECT_GT(heightFt, 30.0 - 5.0) << "the runway mode holds to 30 ft";
        EXPECT_EQ(lateral, c.after);
        EXPECT_EQ(af().getArmedLateralMode(), c.armedAfter);
        EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    }
}

}  // namespace

namespace {

// In NAV the acceleration altitude hands SRS to the managed climb, which
// levels off at the FCU altitude by itself.
TEST_F(TakeoffTest, InNavTheAccelerationAltitudeEngagesTheManagedClimb) {
    FlightPlan* plan = fmgc().getActiveFlightPlan();
    plan->createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    plan->setLeg(1, u"TOBAK", 3, 50.0, 8.2, 0, kLegIntersection, 0, u"");
    plan->setActiveLegIndex(1);
    fcu_panel::selectAltitudeStep(1);
    // On the runway the FCU altitude starts at 1000 ft, unlike the 5000 ft of the airborne
    // fixture, so three clicks make 4000.
    turn(Knob::Altitude, +3);
    ASSERT_EQ(af().getSelectedAltitude(), 4000);
    leversToFlx();
    rotateAndLiftOff();
    ASSERT_TRUE(runUntil(20, [&] { return af().getLateralMode() == AF::kNav; }));
    sim->sendPilotEvent(66079, 0);   // gear up
    fcu_panel::pressAp1();
    deliver();
    const int acceleration = fmgc().getAccelerationAltitude();
    int before = 0;
    ASSERT_TRUE(runUntil(120, [&] {
        if (af().getVerticalMode() != AF::kSrs) return true;
        // Stored only while SRS is still active, so it ends as the altitude one frame before the
        // change and the acceleration altitude must lie between it and the altitude now.
        before = static_cast<int>(altitudeFt());
        return false;
    })) << "SRS never ends; at " << altitudeFt() << " ft";
    EXPECT_EQ(af().getVerticalMode(), AF::kClimb);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude);
    EXPECT_EQ(af().getSpeedMode(), AF::kThrustClimb);
    EXPECT_LE(before, acceleration);
    EXPECT_GT(static_cast<int>(altitudeFt()), acceleration);
    // Two steps back take the levers from FLX to CL. The departure test sends the same pair and
    // checks the detent.
    sim->sendPilotEvent(65602, 0);   // climb thrust
    sim->sendPilotEvent(65602, 0);
    ASSERT_TRUE(runUntil(300, [&] { return af().getVerticalMode() != AF::kClimb; }))
        << "no capture; at " << altitudeFt() << " ft";
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    EXPECT_GT(static_cast<int>(altitudeFt()), 4000 - 300);
    ASSERT_TRUE(runUntil(120, [&] { return af().getVerticalMode() == AF::kAltitude; }));
    EXPECT_GT(static_cast<int>(altitudeFt()), 4000 - 50);
    EXPECT_EQ(af().getLateralMode(), AF::kNav);
}

// A whole departure: FLX take-off in SRS, the autopilot engaged by its
// button, the acceleration altitude, the climb thrust and a selected speed,
// an open climb to the FCU altitude with the flaps retracting on the way.
TEST_F(TakeoffTest, ClimbsAwayRetractsTheFlapsAtTheirSpeedAndLevelsOffAtTheFcuAltitude) {
    fcu_panel::selectAltitudeStep(1);
    turn(Knob::Altitude, +4);
    ASSERT_EQ(af().getSelectedAltitude(), 5000);
    leversToFlx();
    rotateAndLiftOff();
    ASSERT_TRUE(runUntil(20, [&] { return (sim->tokens().getDouble(token::kHeightAboveGround) - 3.0) * 3.2808399 > 100; }));
    sim->sendPilotEvent(66079, 0);   // gear up
    fcu_panel::pressAp1();
    deliver();
    sim->runFrame();
    EXPECT_EQ(af().getAutopilotState(), 1);
    EXPECT_EQ(sim->tokens().getDouble(token::kAutopilotMaster), 1.0) << "the host autopilot flies";
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);

    // The acceleration altitude ends SRS (no NAV: the climb goes on in V/S).
    const int acceleration = fmgc().getAccelerationAltitude();
    int before = 0;
    ASSERT_TRUE(runUntil(120, [&] {
        if (af().getVerticalMode() != AF::kSrs) return true;
        before = static_cast<int>(altitudeFt());
        return false;
    })) << "SRS never ends; at " << altitudeFt() << " ft";
    // With no flight plan NAV stays armed and cannot engage, so SRS gives way to V/S here and not
    // to the managed climb of the test before.
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude);
    EXPECT_LE(before, acceleration);
    EXPECT_GT(static_cast<int>(altitudeFt()), acceleration);

    // Climb thrust activates the armed autothrust; a selected speed and an open climb.
    sim->sendPilotEvent(65602, 0);
    sim->sendPilotEvent(65602, 0);
    sim->runFrame();
    EXPECT_EQ(thrust().getFadecMode(), 3) << "CL";
    EXPECT_TRUE(af().isAutothrustActive());
    pull(Knob::Speed);
    sim->runFrame();
    EXPECT_FALSE(af().isManagedSpeed());
    // Without a jump in the target, the autothrust starts from the speed being flown, and
    // dialSpeed then works up from there to 250.
    EXPECT_NEAR(sim->tokens().getDouble(token::kAutopilotSpeed), flight.indicatedKnots(), 3) << "the pull selects the present speed";
    dialSpeed(250);
    EXPECT_EQ(sim->tokens().getDouble(token::kAutopilotSpeed), 250.0);
    pull(Knob::Altitude);
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    EXPECT_EQ(af().getSpeedMode(), AF::kThrustClimb);

    // The flaps of the take-off setting retract by themselves past 210 kt.
    mark();
    ASSERT_EQ(flapsHandle(), 2);
    int previousIas = 0, iasAtRetraction = 0;
    bool retracted = runUntil(200, [&] {
        // Rounded to the nearest knot, so 210.4 still counts as 210 and 210.6 as 211. The limit is
        // checked on those whole numbers.
        const int ias = static_cast<int>(std::lround(sim->tokens().getDouble(token::kIndicatedAirspeed)));
        // The flap event itself marks the moment, not the handle position, which is given five
        // seconds to follow. The speed is stored after this test, so `previousIas` belongs to the
        // last frame without the event.
        if (sentCount(65597) > 0) {
            iasAtRetraction = ias;
            return true;
        }
        previousIas = ias;
        return false;
    });
    ASSERT_TRUE(retracted) << "no retraction at " << flight.indicatedKnots() << " kt";
    EXPECT_GT(iasAtRetraction, 210);
    EXPECT_LE(previousIas, 210);
    sim->runFrames(18 * 5);
    EXPECT_EQ(flapsHandle(), 1) << "slats only";
    // The speed stays above 210 kt for these five seconds, so a retraction repeated on each frame
    // would show up as a higher count.
    EXPECT_EQ(sentCount(65597), 1) << "once";
    // The pilot retracts the slats: their VFE no longer limits the speed.
    sim->sendPilotEvent(65595, 0);

    // ALT* and ALT at the capture distances from the FCU altitude.
    int previous = 0;
    ASSERT_TRUE(runUntil(300, [&] {
        if (af().getVerticalMode() != AF::kOpenClimb) return true;
        previous = static_cast<int>(altitudeFt());
        return false;
    })) << "no capture; at " << altitudeFt() << " ft";
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    EXPECT_GT(static_cast<int>(altitudeFt()), 5000 - 300);
    EXPECT_LE(previous, 5000 - 300);
    ASSERT_TRUE(runUntil(120, [&] { return af().getVerticalMode() != AF::kAltitudeCapture; }));
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
    EXPECT_GT(static_cast<int>(altitudeFt()), 5000 - 50);
    sim->runFrames(18 * 30);
    EXPECT_NEAR(altitudeFt(), 5000, 50);
    // Checked after 30 seconds of level flight, when the thrust has taken the speed back from the
    // pitch and any overshoot at the level-off has had time to die away.
    EXPECT_NEAR(flight.indicatedKnots(), 250, 10) << "the autothrust holds the selected speed";
}

}  // namespace
