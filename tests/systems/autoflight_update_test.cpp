// The autoflight's per-frame update flown on the stand-in host: captures and
// level-offs, the V/S speed protection, the autoland band and the trim indicator.
#include <gtest/gtest.h>

#include "fm/flight_plan.h"
#include "fm/flight_plan_leg.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "platform/sound/sound_mixer.h"
#include "systems/autoflight_update.h"
#include "systems/reference_speeds.h"
#include "systems/sound_manager.h"
#include "tests/systems/autoflight_fixture.h"
#include "tests/systems/test_cockpit.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;
using AF = AutoflightLogic;

TEST(ElevatorTrimIndicator, MapsTheTrimTravelOntoTheWheelScale) {
    struct Case {
        double trim, shown;
    };
    for (Case c : {Case{-100, 0.0}, Case{0, 22.857142857142856}, Case{100, 100.0}, Case{-50, 11.428571428571428}}) {
        EXPECT_NEAR(elevatorTrimIndicator(c.trim), c.shown, 1e-9) << c.trim;
    }
}

class AutoflightUpdateTest : public AutoflightTest {
protected:
    // Airborne at exactly `feet` of radio height over the module's ground reference.
    void setRadioHeight(double feet) {
        sim->tokens().setDouble(token::kOnGround, 0.0);
        sim->tokens().setDouble(token::kHeightAboveGround, SimVars::getGroundReferenceHeight() + feet / 3.2808399);
    }
    void startClimbing(int target) {
        startRunning(true, 5000);
        setIas(250);
        refresh();
        af().setSelectedAltitude(target);
        af().setVerticalMode(AF::kOpenClimb);
        af().setArmedVerticalMode(AF::kAltitude);
        sim->tokens().setDouble(token::kAutopilotAltitude, target);
        refresh();
    }
};

TEST_F(AutoflightUpdateTest, TheFirstFrameTakesTheHostAltitudeWithinItsLimitsAndASaneSpeed) {
    struct Case {
        double hostAltitude, hostSpeed;
        int selected, speedSent;
    };
    for (Case c : {Case{0, 50, 1000, 100}, Case{1000, 250, 1000, 250}, Case{1100, 400, 1100, 400},
                   Case{41000, 500, 41000, 400}, Case{41100, 250, 10000, 250}}) {
        start({"System", "Flight Control Unit"});
        sim->tokens().setDouble(token::kAutopilotAltitude, c.hostAltitude);
        sim->tokens().setDouble(token::kAutopilotSpeed, c.hostSpeed);
        mark();
        sim->runFrame();
        EXPECT_EQ(af().getSelectedAltitude(), c.selected) << c.hostAltitude;
        EXPECT_EQ(lastValue(66037), c.speedSent) << c.hostSpeed;
        sim.reset();
    }
}

TEST_F(AutoflightUpdateTest, AnOpenClimbCapturesAndLevelsAtTheCaptureDistances) {
    startClimbing(10000);
    ASSERT_EQ(af().altitudeCaptureDelta(), 300);
    struct Case {
        double altitude;
        int mode;
    };
    for (Case c : {Case{9600, AF::kOpenClimb}, Case{9700, AF::kOpenClimb}, Case{9701, AF::kAltitudeCapture},
                   Case{9950, AF::kAltitudeCapture}, Case{9951, AF::kAltitude}}) {
        setAltitude(c.altitude);
        refresh();
        EXPECT_EQ(af().getVerticalMode(), c.mode) << c.altitude;
    }
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);
    EXPECT_EQ(af().isApproachingSelectedAltitude(), 0) << "inside the tolerance the approach flag clears";
}

// Levelled at a constraint of the plan, the managed descent (or climb) stays
// armed and goes on once no constraint holds it (here there is no plan); at
// the FCU altitude the aircraft stays level.
TEST_F(AutoflightUpdateTest, LevellingAtAConstraintResumesTheManagedModeOnceItNoLongerHolds) {
    for (int armed : {AF::kDescent, AF::kClimb, AF::kAltitude}) {
        startRunning(true, 7000);
        setIas(220);
        refresh();
        af().setSelectedAltitude(4000);
        af().setVerticalMode(AF::kAltitudeCapture);
        af().setArmedVerticalMode(armed);
        sim->tokens().setDouble(token::kAutopilotAltitude, 7000);
        setAltitude(7010);
        refresh();
        EXPECT_EQ(af().getVerticalMode(), armed == AF::kAltitude ? AF::kAltitude : armed) << armed;
        EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone) << armed;
    }
}

// A sound manager whose plays the test can count.
class AltitudeAlertTest : public AutoflightUpdateTest {
protected:
    void useCountingSounds() {
        test_cockpit::useRecordingSoundManager(mixer);
    }
    int alerts() const {
        int n = 0;
        for (const auto& e : mixer.events()) {
            n += e.kind == platform::sound::SoundEventKind::Play && e.buffer == "AltAlert";
        }
        return n;
    }
    platform::sound::SoundMixer mixer;
};

TEST_F(AltitudeAlertTest, SoundsOncePerCaptureAndOnlyWithoutAutopilot) {
    struct Case {
        bool autopilot;
        int alerts;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        startClimbing(10000);
        routeAutoflightEvents();
        useCountingSounds();
        if (c.autopilot) {
            af().pressAp1Button();
            refresh();
            ASSERT_NE(af().getAutopilotState(), 0);
        }
        for (double altitude : {9600.0, 9750.0, 9800.0, 9900.0, 9960.0, 10000.0}) {
            setAltitude(altitude);
            refresh();
        }
        EXPECT_EQ(alerts(), c.alerts) << "autopilot " << c.autopilot;
        sim.reset();
    }
}

TEST_F(AutoflightUpdateTest, AFastClimbIntoTheCaptureIsLimitedTo1800FeetPerMinute) {
    startClimbing(10000);
    setVerticalSpeed(3000);
    setAltitude(9800);
    mark();
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    EXPECT_EQ(lastValue(66036), 1800);
}

TEST_F(AutoflightUpdateTest, AVerticalSpeedClimbAtVlsRevertsToOpenClimb) {
    startRunning(true, 5000);
    setIas(200);
    refresh();
    af().setSelectedAltitude(15000);
    sim->tokens().setDouble(token::kAutopilotAltitude, 15000);
    af().setSelectedVerticalSpeed(1500);
    af().setVerticalMode(AF::kVerticalSpeed);
    // Clean at 60 t: VLS is 1.1 x the clean stall speed of the 59 t row.
    setGrossWeightKg(60000.0);
    refresh();
    const int vls = static_cast<int>(1.1f * getStallSpeedsForWeight(60000.0)[0]);
    ASSERT_EQ(fmgc().getLowestSelectableSpeed(-1, 0.0), vls);
    setIas(vls + 1);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed) << "VLS below the speed";
    setIas(vls);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenClimb);
}

TEST_F(AutoflightUpdateTest, AVerticalSpeedDescentAtVmaxPlusTenRevertsToOpenDescent) {
    startRunning(true, 15000);
    refresh();
    const int vmax = static_cast<int>(getMaxSpeed());
    af().setSelectedAltitude(5000);
    sim->tokens().setDouble(token::kAutopilotAltitude, 5000);
    af().setSelectedVerticalSpeed(-2000);
    af().setVerticalMode(AF::kVerticalSpeed);
    setIas(vmax + 9);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed);
    setIas(vmax + 10);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenDescent);
}

TEST_F(AutoflightUpdateTest, TheLocalizerAndGlideSlopeCaptureAtTheirDeviations) {
    startRunning(true, 3000);
    setIas(160);
    auto& t = sim->tokens();
    t.setDouble(token::kCourseValid, 1.0);   // localizer valid
    t.setDouble(token::kGlideslopeValid, 1.0);   // glide slope valid
    t.setDouble(token::kCourseDeviation, 0.5);
    t.setDouble(token::kGlideslopeDeviation, 0.6);
    af().setArmedLateralMode(AF::kLocalizer);
    af().setArmedVerticalMode(AF::kGlideslope);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLateralNone) << "0.5 is outside the localizer capture";
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalNone) << "0.6 is outside the glide-slope capture";

    t.setDouble(token::kCourseDeviation, 0.3);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizerCapture);
    t.setDouble(token::kCourseDeviation, 0.05);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer);

    t.setDouble(token::kAltitudeHold, 1.0);   // the host still holds the altitude
    t.setDouble(token::kGlideslopeDeviation, 0.4);
    mark();
    refresh();
    EXPECT_EQ(sentCount(65806), 1) << "approach hold on";
    EXPECT_EQ(af().getVerticalMode(), AF::kGlideslopeCapture);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);
    t.setDouble(token::kAltitudeHold, 0.0);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kGlideslope);
}

TEST_F(AutoflightUpdateTest, LandNeedsTheRadioHeightStrictlyInsideTheBand) {
    startRunning(true, 2000);
    struct Case {
        double radio;
        int stage;
    };
    for (Case c : {Case{350, 0}, Case{400, 0}, Case{351, 1}, Case{399, 1}}) {
        af().setAutolandStage(0);
        af().setLateralMode(AF::kLocalizer);
        af().setVerticalMode(AF::kGlideslope);
        setRadioHeight(c.radio);
        refresh();
        af().updateAutoland();
        EXPECT_EQ(af().getAutolandStage(), c.stage) << c.radio;
    }
    // Without LOC and G/S engaged the band does nothing.
    af().setAutolandStage(0);
    af().setVerticalMode(AF::kAltitude);
    setRadioHeight(375);
    refresh();
    af().updateAutoland();
    EXPECT_EQ(af().getAutolandStage(), 0);
}

TEST_F(AutoflightUpdateTest, TheAutolandStagesFlareAndRollOutAndStopWithTheDirectorsOff) {
    startRunning(true, 2000);
    af().setLateralMode(AF::kLocalizer);
    af().setVerticalMode(AF::kGlideslope);
    setRadioHeight(375);
    refresh();
    af().updateAutoland();
    ASSERT_EQ(af().getAutolandStage(), 1);
    setRadioHeight(45);
    refresh();
    af().updateAutoland();
    EXPECT_EQ(af().getAutolandStage(), 2);
    setInFlight(false);
    refresh();
    af().updateAutoland();
    EXPECT_EQ(af().getAutolandStage(), 3);
    sim->tokens().setDouble(token::kFlightDirector, 0.0);
    refresh();
    af().updateAutoland();
    EXPECT_EQ(af().getAutolandStage(), 0);
}

TEST_F(AutoflightUpdateTest, ForcingTheControlsDisengagesTheAutopilotWithTheWarning) {
    startRunning(true, 10000);
    routeAutoflightEvents();
    af().pressAp1Button();
    refresh();
    ASSERT_NE(af().getAutopilotState(), 0);
    struct Case {
        double percent;
        bool disengages;
    };
    for (Case c : {Case{75.0, false}, Case{-75.5, true}}) {
        if (af().getAutopilotState() == 0) {
            af().pressAp1Button();
            refresh();
        }
        sim->aircraft().set(72, 0, c.percent);   // pitch input
        refresh();
        EXPECT_EQ(af().getAutopilotState() == 0, c.disengages) << c.percent;
        sim->aircraft().set(72, 0, 0.0);
    }
}

TEST_F(AutoflightUpdateTest, TheTrimIndicatorIsPublishedEveryStep) {
    startRunning(true, 10000);
    sim->aircraft().set(82, 0, -100.0);
    refresh();
    refresh();
    std::int32_t id = platform::gauge::checkNamedVariable("LV_ElevatorTrim");
    ASSERT_GT(id, 0);
    EXPECT_NEAR(platform::gauge::getNamedVariableValue(id), 0.0, 1e-9);
    sim->aircraft().set(82, 0, 100.0);
    refresh();
    refresh();
    EXPECT_NEAR(platform::gauge::getNamedVariableValue(id), 100.0, 1e-9);
}

}  // namespace

// A managed descent along a plan 30 NM from its destination: the deviation
// from the FMGC's descent profile picks the speed mode.
class ManagedDescentPathTest : public AutoflightUpdateTest {
protected:
    void SetUp() override {
        AutoflightUpdateTest::SetUp();
        startRunning(true, 9000);
        setIas(250);
        auto& t = sim->tokens();
        t.setDouble(token::kLatitude, 50.0 / token::kLatitudeUnit);
        t.setDouble(token::kLongitude, 8.0 / token::kLongitudeUnit);
        FlightPlan& plan = *fmgc().getActiveFlightPlan();
        plan.setLeg(0, u"ORIG", 1, 51.0, 8.0, 0.0, kLegAirport, kUsageEnRoute, u"");
        plan.setLeg(1, u"DEST", 2, 49.5, 8.0, 0.0, kLegAirport, kUsageEnRoute, u"");
        plan.setLeg(2, u"END OF F-PLN", -1, 0.0, 0.0, 0.0, kLegEnd, kUsageEnRoute, u"");
        plan.LegCount = 3;
        plan.NextWaypoint = 1;
        plan.DepartureIndex = 0;
        plan.ArrivalIndex = 1;
        plan.setCruiseAltitude(15000);
        plan.computeFlightPlan(0);
        // Aligned IRS: the FMGC knows where the aircraft is.
        for (int i = 0; i < 3; ++i) fmgc().setIrsSwitch(i, 1);
        fmgc().irsAlignment = 2;
        fmgc().positionValid = 1;
        af().setSelectedAltitude(2000);
        t.setDouble(token::kAutopilotAltitude, 2000);
        af().setLateralMode(AF::kNav);
        af().setVerticalMode(AF::kDescent);
        refresh();
    }
    // The aircraft `deviation` feet above (below when negative) the profile, one frame run.
    void flyAt(int deviation) {
        const FlightPlan& plan = *fmgc().getActiveFlightPlan();
        const float profile = fmgc().getDescentProfileAltitude(static_cast<float>(plan.getDistanceToDestination()));
        setAltitude(profile + deviation);
        refresh();
    }
};

TEST_F(ManagedDescentPathTest, TheDeviationFromTheProfileSwitchesTheSpeedMode) {
    ASSERT_GT(fmgc().getActiveFlightPlan()->getDistanceToDestination(), 29.0);
    struct Case {
        int from, deviation, lateral, speedMode, selectedVs;
    };
    const Case cases[] = {
        {AF::kThrustIdle, -605, AF::kNav, AF::kSpeed, -1000},       // below the path: wait for it at -1000 ft/min
        {AF::kThrustIdle, -595, AF::kNav, AF::kThrustIdle, 0},      // within 600 ft: idle on the path
        {AF::kThrustIdle, 800, AF::kNav, AF::kThrustIdle, 0},       // above it: idle, the band's speed steepens it
        {AF::kSpeed, -105, AF::kNav, AF::kSpeed, -1000},            // not yet back within 100 ft
        {AF::kSpeed, -95, AF::kNav, AF::kThrustIdle, -1000},        // back on the path: idle again
        {AF::kSpeed, -95, AF::kLocalizer, AF::kThrustIdle, -1000},  // on the localizer too: the plan's final leg
        {AF::kThrustIdle, -2000, AF::kHeading, AF::kThrustIdle, 0}, // off the plan: no switching
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviation);
        af().setLateralMode(c.lateral);
        af().setVerticalMode(AF::kDescent);
        af().setSpeedModeValue(c.from);
        af().setSelectedVerticalSpeed(c.from == AF::kSpeed ? -1000 : 0);
        flyAt(c.deviation);
        if (c.lateral == AF::kNav) {
            EXPECT_NEAR(af().getVerticalDeviation(), c.deviation, 2);
        }
        EXPECT_EQ(af().getSpeedMode(), c.speedMode);
        EXPECT_EQ(af().getSelectedVerticalSpeed(), c.selectedVs);
    }
}

TEST_F(ManagedDescentPathTest, TheDeviationIsTheAltitudeAboveTheProfileAndItsPrediction) {
    af().setSpeedModeValue(AF::kThrustIdle);
    flyAt(300);
    EXPECT_NEAR(af().getVerticalDeviation(), 300, 2);
    const int previous = af().getVerticalDeviation();
    flyAt(310);
    const int now = af().getVerticalDeviation();
    EXPECT_EQ(af().getPredictedVerticalDeviation(), now * 41 - previous * 40);
}

// The arrival's constraints ahead of a managed descent: a pseudo waypoint is
// no fix, and APPR pressed while levelled at a constraint keeps the descent armed.
class DescentConstraintsTest : public ManagedDescentPathTest {
protected:
    void SetUp() override {
        ManagedDescentPathTest::SetUp();
        FlightPlan& plan = *fmgc().getActiveFlightPlan();
        plan.setLeg(0, u"ORIG", 1, 51.0, 8.0, 0.0, kLegAirport, kUsageEnRoute, u"");
        plan.setLeg(1, u"(DECEL)", -1, 50.0, 8.0, 0.0, kLegPseudo, kUsageEnRoute, u"");
        plan.setLeg(2, u"FLOOR", 3, 49.8, 8.0, 0.0, kLegIntersection, kUsageEnRoute, u"");
        plan.setLeg(3, u"DEST", 2, 49.5, 8.0, 0.0, kLegAirport, kUsageEnRoute, u"");
        plan.setLeg(4, u"END OF F-PLN", -1, 0.0, 0.0, 0.0, kLegEnd, kUsageEnRoute, u"");
        plan.LegCount = 5;
        plan.ArrivalIndex = 3;
        plan.NextWaypoint = 1;
        plan.computeFlightPlan(0);   // may split the long legs with intermediate points
        for (int i = 0; i < plan.LegCount; ++i) {
            if (plan.getLeg(i)->Type == kLegIntersection) floor = i;
        }
        ASSERT_GT(floor, 1);
        plan.getLeg(floor)->AltitudeConstraintType = 1;
        plan.getLeg(floor)->AltitudeConstraint = 7000;
        // The constraints are read once the simulation has run 3 s since its start.
        for (int i = 0; i < 80; ++i) refresh();
    }
    int floor = -1;   // FLOOR's index, "at or above 7000 ft"
};

TEST_F(DescentConstraintsTest, TheFixAfterAPseudoWaypointGivesTheConstraint) {
    ASSERT_EQ(fmgc().getActiveFlightPlan()->getActiveLegIndex(), 1);
    af().setVerticalMode(AF::kDescent);
    refresh();
    EXPECT_EQ(af().getTargetAltitude(), 7000) << "the (DECEL) active, FLOOR's 7000 ft is the level to stop at";
    fmgc().getActiveFlightPlan()->getLeg(floor)->AltitudeConstraintType = 0;
    refresh();
    EXPECT_EQ(af().getTargetAltitude(), 2000) << "without it the FCU altitude";
}

// The localizer takes over the plan's final leg: its constraints still hold the descent.
TEST_F(DescentConstraintsTest, OnTheLocalizerTheConstraintAheadStillHolds) {
    for (int lateral : {AF::kLocalizerCapture, AF::kLocalizer}) {
        SCOPED_TRACE(lateral);
        af().setLateralMode(lateral);
        af().setVerticalMode(AF::kDescent);
        refresh();
        EXPECT_EQ(af().getTargetAltitude(), 7000);
    }
    af().setLateralMode(AF::kHeading);
    refresh();
    EXPECT_EQ(af().getTargetAltitude(), 2000) << "off the plan: the FCU altitude";
}

TEST_F(DescentConstraintsTest, ApprPressedLevelledAtAConstraintKeepsTheDescentArmed) {
    setAltitude(7000);
    af().setVerticalMode(AF::kAltitude);
    af().setArmedVerticalMode(AF::kDescent);
    refresh();
    ASSERT_EQ(af().getVerticalMode(), AF::kAltitude) << "held at FLOOR's constraint";
    af().toggleApproachMode();
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude) << "still before the fix";
    // FLOOR passed: the descent goes on to the FCU altitude, the glide slope still armed.
    fmgc().getActiveFlightPlan()->NextWaypoint = floor + 1;
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kDescent);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    EXPECT_EQ(af().getTargetAltitude(), 2000);
}

// The floor of a fix further on holds the descent too, not only the active fix's: below it the
// aircraft would have to climb back. A floor above the aircraft is no level-off.
TEST_F(DescentConstraintsTest, TheFloorOfAFixFurtherOnHoldsTheDescent) {
    FlightPlan& plan = *fmgc().getActiveFlightPlan();
    plan.getLeg(floor)->AltitudeConstraintType = 2;   // FLOOR now "at or below 9000 ft"
    plan.getLeg(floor)->AltitudeConstraint = 9000;
    plan.getLeg(plan.ArrivalIndex)->AltitudeConstraintType = 1;   // DEST "at or above 5000 ft"
    plan.getLeg(plan.ArrivalIndex)->AltitudeConstraint = 5000;
    af().setVerticalMode(AF::kDescent);
    refresh();
    EXPECT_EQ(af().getTargetAltitude(), 5000) << "DEST's floor, two fixes on";
    setAltitude(4000);
    refresh();
    EXPECT_EQ(af().getTargetAltitude(), 2000) << "already below it: the FCU altitude";
}

// A fly-by fix is sequenced where its turn begins, before the fix: its floor holds the level-off
// until the aircraft is abeam it, moving away from it.
TEST_F(DescentConstraintsTest, TheFloorOfTheFixJustSequencedHoldsUntilItIsPassed) {
    FlightPlan& plan = *fmgc().getActiveFlightPlan();
    const FlightPlanLeg& fix = *plan.getLeg(floor);
    auto& t = sim->tokens();
    const auto placeAt = [&](double latitude) {
        t.setDouble(token::kLatitude, latitude / token::kLatitudeUnit);
        t.setDouble(token::kLongitude, fix.Lon / token::kLongitudeUnit);
        refresh();
        refresh();
    };
    placeAt(fix.Lat + 0.6 / 60.0);   // 0.6 NM before it
    setAltitude(7000);
    af().setVerticalMode(AF::kAltitude);
    af().setArmedVerticalMode(AF::kDescent);
    plan.NextWaypoint = floor + 1;   // sequenced at the start of the turn
    placeAt(fix.Lat + 0.5 / 60.0);
    placeAt(fix.Lat + 0.2 / 60.0);
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude) << "still closing on the fix: level at its floor";
    placeAt(fix.Lat - 0.5 / 60.0);
    EXPECT_EQ(af().getVerticalMode(), AF::kDescent) << "past it: the descent goes on";
    EXPECT_EQ(af().getTargetAltitude(), 2000);
}

// A descent never climbs: below the altitude it descends to it levels where it is.
TEST_F(AutoflightUpdateTest, ADescentBelowItsTargetLevelsInsteadOfClimbing) {
    for (int mode : {AF::kDescent, AF::kOpenDescent}) {
        SCOPED_TRACE(mode);
        startRunning(true, 4230);
        setIas(220);
        refresh();
        af().setSelectedAltitude(6000);   // turned above the aircraft
        sim->tokens().setDouble(token::kAutopilotAltitude, 6000);
        af().setLateralMode(AF::kNav);
        af().setVerticalMode(mode);
        af().setSpeedModeValue(AF::kThrustIdle);
        mark();
        refresh();
        EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
        EXPECT_EQ(lastValue(66124), 4200) << "the host holds the present altitude";
        EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone) << "the FCU altitude is above: nothing to resume";
        refresh();
        EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
        sim.reset();
    }
}

// APPR armed in an open descent: the level-off at the FCU altitude keeps the
// glide slope armed, and it is captured from below.
TEST_F(AutoflightUpdateTest, AnArmedGlideSlopeSurvivesTheLevelOff) {
    startRunning(true, 4000);
    setIas(180);
    refresh();
    af().setSelectedAltitude(3000);
    sim->tokens().setDouble(token::kAutopilotAltitude, 3000);
    af().setVerticalMode(AF::kOpenDescent);
    af().setArmedVerticalMode(AF::kGlideslope);
    af().setSpeedModeValue(AF::kThrustIdle);
    setAltitude(3250);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    setAltitude(3010);
    refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    auto& t = sim->tokens();
    af().setLateralMode(AF::kLocalizer);   // the glide slope is joined on the localizer
    t.setDouble(token::kCourseValid, 1.0);
    t.setDouble(token::kCourseDeviation, 0.0);
    t.setDouble(token::kGlideslopeValid, 1.0);
    t.setDouble(token::kGlideslopeDeviation, -0.4);
    refresh();
    EXPECT_TRUE(af().getVerticalMode() == AF::kGlideslopeCapture || af().getVerticalMode() == AF::kGlideslope)
        << af().getVerticalMode();
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);
}

// A glide-slope beam reaches an aircraft flying beside or away from the runway too: the glide
// slope waits for the localizer, and for it within half its scale, whatever its own deviation.
TEST_F(AutoflightUpdateTest, TheGlideSlopeIsNotJoinedBeforeTheLocalizer) {
    startRunning(true, 3000);
    setIas(180);
    auto& t = sim->tokens();
    t.setDouble(token::kCourseValid, 1.0);
    t.setDouble(token::kGlideslopeValid, 1.0);
    t.setDouble(token::kCourseDeviation, 1.0);   // the localizer off to the side
    t.setDouble(token::kGlideslopeDeviation, 0.0);   // on the glide slope's beam
    af().setLateralMode(AF::kNav);
    af().setVerticalMode(AF::kAltitude);
    af().setArmedLateralMode(AF::kLocalizer);
    af().setArmedVerticalMode(AF::kGlideslope);
    mark();
    for (int i = 0; i < 18; ++i) refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    EXPECT_EQ(sentCount(65806), 0) << "no approach hold";

    // Captured, but overshooting it beyond half its scale: still no glide slope.
    af().setLateralMode(AF::kLocalizer);
    af().setArmedLateralMode(AF::kLateralNone);
    t.setDouble(token::kCourseDeviation, -0.7);
    for (int i = 0; i < 18; ++i) refresh();
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
    EXPECT_EQ(sentCount(65806), 0);

    // The localizer comes in: LOC* and at once G/S*.
    af().setLateralMode(AF::kNav);
    af().setArmedLateralMode(AF::kLocalizer);
    t.setDouble(token::kCourseDeviation, 0.3);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizerCapture);
    EXPECT_TRUE(af().getVerticalMode() == AF::kGlideslopeCapture || af().getVerticalMode() == AF::kGlideslope)
        << af().getVerticalMode();
    EXPECT_EQ(sentCount(65806), 1) << "approach hold on";
}
