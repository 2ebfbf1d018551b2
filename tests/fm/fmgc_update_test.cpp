// The FMGC's frame step on the module running in the stand-in host: the
// flight and FMS phase machines, the IRS alignment and drift, the managed
// heading, the weights, the wind record, the first-leg shift and the
// first-frame work that waits for the MCDU.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "frame/base/settings_store.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;

// The axis value that reads `percent` on the construction calibration (190..32575).
int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

// Shared by the phase, heading, weight, wind and first-frame tests. The start helpers set the
// clock to one second a frame, so a count of frames in these tests is also a count of seconds.
// Many tests write FMGC members directly and then run a frame or call one step, which lets a case
// begin in a state that would take long to fly to.
class FmgcStepTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        // The inputs are reached through a reference and outlive a single test, so each test
        // begins with default ones and no override carries over from the test before.
        fmgcInputs() = FmgcInputs{};
    }
    void TearDown() override {
        // Some tests install inputs that capture their own locals by reference, such as the
        // weights in GrossWeightAndFuelFollowTheSimulatorWithTheirOffsets. Those locals are gone
        // by now, so the inputs are replaced before the base class takes the module down.
        fmgcInputs() = FmgcInputs{};
        // The first frame enables the cockpit-state save; the unload must not
        // write this test's cockpit into the host folder other tests read.
        SettingsStore::setSaveEnabled(false);
        AutoflightTest::TearDown();
    }

    // A parked aircraft, engines stopped, frames a second apart.
    void startParked(double startTime = 1000.0) {
        start({"System", "Flight Control Unit"}, {}, startTime);
        host::parkAircraft(*sim);
        sim->clock().setStep(1.0);
        sim->runFrame();
    }
    // Both engines running at idle, frames a second apart.
    void startEngines(bool inFlight = false, double altitudeFt = 0.0) {
        startRunning(inFlight, altitudeFt);
        setBattery(true);
        sim->clock().setStep(1.0);
    }
    // The warning engine's engine flags follow the FMGC's step in the frame,
    // so an engine start or stop reaches the FMGC one frame later.
    void runEngineChangeFrames() { sim->runFrames(2); }
    // Combustion and N1 are set together for both engines, so no reader sees an engine that burns
    // without turning. Call runEngineChangeFrames afterwards, because one frame is not enough for
    // the FMGC to notice.
    void setEnginesRunning(bool running) {
        for (int i = 0; i < 2; ++i) {
            sim->tokens().setDouble(token::engine(token::kEngineCombustion, i), running ? 1.0 : 0.0);
            sim->tokens().setDouble(token::engine(token::kEngineN1, i), running ? 22.0 : 0.0);
        }
    }
    void setBattery(bool on) { sim->tokens().setDouble(token::kBatteryMaster, on ? 1.0 : 0.0); }
    // The token holds a body velocity in feet per second, so knots are divided by the knots in one
    // foot per second: 120 kt is written as about 202.5.
    void setGroundSpeed(double knots) { sim->tokens().setDouble(token::kBodyVelocityZ, knots / 0.5926355); }
    // This also puts the aircraft in the air, whatever the height. A touchdown therefore needs
    // setInFlight(false); a radio height of 0 would not do.
    void setRadioHeight(double feet) { setInFlight(true, feet); }
    // Lets the resume settle time of the phase machine pass.
    void settle() { sim->runFrames(3); }
    // The level is captured by value, so the input stays good after this call returns. The tests
    // use level 0 to take the position straight from the simulator, and level 1 to make it depend
    // on the IRS alignment.
    void useUserExperience(int level) {
        fmgcInputs().userExperience = [level] { return level; };
    }

    EcamWarnings& ecam() { return *sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
    // Asks the FMGC for the plan on each call. Tests that start a new host in a loop must fetch
    // the plan again after each start and not keep a reference from the previous one.
    FlightPlan& plan() { return *fmgc().getActiveFlightPlan(); }
    const double* simPosition() { return SimVars::getAircraftPosition(); }
};

// ---------------------------------------------------------------- flight phase

TEST_F(FmgcStepTest, NoPhaseChangesUntilTwoSecondsAfterTheResume) {
    startParked();
    setBattery(true);
    // startParked has already run one frame and this is the second, so the time since the resume
    // has not passed 2 s. The ASSERT_LE below guards that premise: if start-up took longer, the
    // phase 0 check would prove nothing.
    sim->runFrame();
    ASSERT_LE(SimVars::getSecondsSinceResume(), 2.0);
    EXPECT_EQ(fmgc().getFlightPhase(), 0);
    settle();
    EXPECT_EQ(fmgc().getFlightPhase(), 1);
}

TEST_F(FmgcStepTest, AnUnpoweredAircraftStaysInTheInitialPhase) {
    startParked();
    setBattery(false);
    settle();
    ASSERT_EQ(ecam().isPowered(), 0);
    EXPECT_EQ(fmgc().getFlightPhase(), 0);
}

TEST_F(FmgcStepTest, GroundPhasesRunFromPowerToTheTakeoffRoll) {
    startParked();
    setBattery(true);
    settle();
    EXPECT_EQ(fmgc().getFlightPhase(), 1);

    setEnginesRunning(true);
    runEngineChangeFrames();
    EXPECT_EQ(fmgc().getFlightPhase(), 2);

    // Climb detent is not take-off thrust.
    thrust().onThrottleAxis(axisFor(85));
    // The lever reaches the phase machine with the next frame. axisFor(85) gives 190 + 0.85 x
    // 32385 = 27717, less 16384 = 11333; axisFor(90) gives 12952. The two values bracket the point
    // where take-off thrust begins.
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 2);
    thrust().onThrottleAxis(axisFor(90));
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 3);

    setIas(80.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 3) << "80 kt is not above 80 kt";
    setIas(81.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 4);
}

TEST_F(FmgcStepTest, PhasesFromLiftOffToLandingAndShutdown) {
    startEngines();
    settle();
    thrust().onThrottleAxis(axisFor(100));
    setIas(140.0);
    // Two frames leave room for the phase to go through 3 on its way to 4, since take-off thrust
    // and a speed above 80 kt are set at the same time here.
    sim->runFrames(2);
    ASSERT_EQ(fmgc().getFlightPhase(), 4);

    // Lift-off: 5 for 120 s below 1500 ft, then 6.
    setRadioHeight(400.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 5);
    setRadioHeight(1200.0);
    // With the lift-off frame before them, these 118 frames stay within the 120 s. The three that
    // follow pass it, so the change is bracketed without depending on the exact frame. The height
    // must stay below 1500 ft, or phase 6 would come at once.
    sim->runFrames(118);
    EXPECT_EQ(fmgc().getFlightPhase(), 5);
    sim->runFrames(3);
    EXPECT_EQ(fmgc().getFlightPhase(), 6);

    // Below 800 ft and back above it (a go-around).
    setRadioHeight(700.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 7);
    setRadioHeight(900.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 6);

    // Touchdown fast, then slow, then the engines stop.
    setRadioHeight(300.0);
    // Phase 7 has to be reached again before the touchdown, because the go-around above left the
    // phase at 6.
    sim->runFrame();
    ASSERT_EQ(fmgc().getFlightPhase(), 7);
    setInFlight(false);
    // The two ground speeds, 120 and 60 kt, lie on either side of the speed that separates phase 8
    // from phase 9. The test does not pin the limit itself.
    setGroundSpeed(120.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 8);
    setGroundSpeed(60.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 9);
    setEnginesRunning(false);
    // The lever has stood at 100 since the take-off. It must come back before the next frame,
    // because take-off thrust in phase 9 starts the sequence again at 3, as
    // ANewTakeoffThrustAfterLandingStartsAgainAtTakeoff shows.
    thrust().onThrottleAxis(axisFor(0));
    runEngineChangeFrames();
    EXPECT_EQ(fmgc().getFlightPhase(), 10);
}

TEST_F(FmgcStepTest, AboveFifteenHundredFeetTheClimbOutPhaseComesAtOnce) {
    startEngines();
    settle();
    thrust().onThrottleAxis(axisFor(100));
    setIas(140.0);
    sim->runFrames(2);
    ASSERT_EQ(fmgc().getFlightPhase(), 4);
    // One frame takes the phase from 4 to 6. The 120 s wait of phase 5 applies below 1500 ft, and
    // 1600 ft is above it from the first airborne frame.
    setRadioHeight(1600.0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 6);
}

TEST_F(FmgcStepTest, ANewTakeoffThrustAfterLandingStartsAgainAtTakeoff) {
    startEngines();
    settle();
    // The phase is planted instead of flown. The engines run and the settle time has passed, so
    // the take-off lever is the one thing that changes before the next frame.
    fmgc().flightPhase = 9;
    thrust().onThrottleAxis(axisFor(100));
    sim->runFrame();
    EXPECT_EQ(fmgc().getFlightPhase(), 3);
}

TEST_F(FmgcStepTest, AirborneAtTheStartThePhaseWaitsForTheClimbOutTime) {
    struct Case {
        double radioFeet;
        int phaseAfter;
    };
    for (Case c : {Case{1000.0, 6}, Case{500.0, 7}}) {
        SCOPED_TRACE(c.radioFeet);
        // The start time matters: with no lift-off seen, the 120 s are measured against the
        // simulation time itself. From 10 s, 100 frames reach about 110 s and phase 5 holds; 15
        // more reach about 125 s. At startParked's default of 1000 s the wait would already be
        // over.
        start({"System", "Flight Control Unit"}, {}, 10.0);
        host::parkAircraft(*sim);
        setEnginesRunning(true);
        setRadioHeight(c.radioFeet);
        sim->clock().setStep(1.0);
        sim->runFrames(100);
        EXPECT_EQ(fmgc().getFlightPhase(), 5) << "no take-off seen, 120 s not yet passed";
        sim->runFrames(15);
        ASSERT_GT(SimVars::getSimulationTime(), 120.0);
        // Once the time has passed, the height decides: 1000 ft gives the climb-out phase 6, while
        // 500 ft is below the 800 ft limit and gives 7.
        EXPECT_EQ(fmgc().getFlightPhase(), c.phaseAfter);
        // Each case starts its own host at 10 s, so the old one is released before the next start.
        sim.reset();
    }
}

// ------------------------------------------------------------------- FMS phase

TEST_F(FmgcStepTest, OnTheGroundTheFmsPhaseFollowsTheFlightPhase) {
    startEngines();
    struct Case {
        int flightPhase;
        int fmsBefore;
        int fmsAfter;
    };
    // The FMS phase before each case is chosen so that a wrong result shows: flight phase 2 pulls
    // a stale descent phase 5 back to 1, flight phase 8 leaves the approach phase 6 alone, and 9
    // and 10 both lead to 8.
    for (Case c : {Case{0, 0, 1}, Case{2, 5, 1}, Case{3, 1, 2}, Case{4, 1, 2}, Case{8, 6, 6}, Case{9, 6, 8},
                   Case{10, 7, 8}}) {
        SCOPED_TRACE(testing::Message() << "flight phase " << c.flightPhase << " FMS " << c.fmsBefore);
        fmgc().flightPhase = c.flightPhase;
        fmgc().fmsFlightPhase = c.fmsBefore;
        // A speed limit is planted so that its clearing to -1 can be seen, even in the case where
        // the FMS phase stays the same.
        fmgc().speedLimitTarget = 250;
        // The step is called directly, without a frame. In a full frame the flight phase machine
        // would run as well and could replace the planted flight phase.
        fmgc().updateFmsFlightPhase();
        EXPECT_EQ(fmgc().getFmsFlightPhase(), c.fmsAfter);
        EXPECT_EQ(fmgc().getSpeedLimitTarget(), -1);
    }
}

TEST_F(FmgcStepTest, InTheAirTheFmsPhaseFollowsTheProfile) {
    startEngines(true, 20000.0);
    struct Case {
        const char* name;
        int fmsBefore;
        double radioFeet, baroFeet;
        int cruise, previousCruise, fcuAltitude;
        int fmsAfter;
    };
    // The cruise level counts as reached when the aircraft is less than 100 ft from it, on either
    // side: 34901 against 35000 is 99 ft and gives 4, while 34900 is exactly 100 ft and stays 3.
    // The cases at 34850 ft are 150 ft off, so they have left the level. A cruise level of 0 means
    // none is entered, and then neither climb nor cruise changes phase.
    for (Case c : {
             Case{"initial in the air", 0, 3000, 3000, 0, 0, 5000, 3},
             Case{"take-off above 800 ft", 2, 900, 1400, 35000, 0, 5000, 3},
             Case{"take-off below 800 ft", 2, 700, 1200, 35000, 0, 5000, 2},
             Case{"climb within 100 ft of cruise", 3, 5000, 34901, 35000, 0, 35000, 4},
             Case{"climb above cruise by less than 100 ft", 3, 5000, 35099, 35000, 0, 35000, 4},
             Case{"climb exactly 100 ft below cruise", 3, 5000, 34900, 35000, 0, 35000, 3},
             Case{"climb without a cruise level", 3, 5000, 34950, 0, 0, 35000, 3},
             Case{"cruise, FCU below and left the level", 4, 5000, 34850, 35000, 0, 20000, 5},
             Case{"cruise, a higher level entered", 4, 5000, 34850, 35000, 33000, 20000, 3},
             Case{"cruise, previous level above the new", 4, 5000, 34850, 35000, 37000, 20000, 5},
             Case{"cruise, FCU not below", 4, 5000, 34850, 35000, 0, 35000, 4},
             Case{"cruise, still within 100 ft", 4, 5000, 34950, 35000, 0, 20000, 4},
             Case{"cruise without a cruise level", 4, 5000, 20000, 0, 0, 10000, 4},
         }) {
        SCOPED_TRACE(c.name);
        setRadioHeight(c.radioFeet);
        setAltitude(c.baroFeet);
        // The frame comes first so that the new heights are in force. The phase, the plan's levels
        // and the FCU altitude are planted after it, because the frame runs the same phase step
        // and would act on them early.
        sim->runFrame();
        plan().CruisingAltitude = c.cruise;
        plan().PreviousCruiseAltitude = c.previousCruise;
        af().setSelectedAltitude(c.fcuAltitude);
        fmgc().fmsFlightPhase = c.fmsBefore;
        fmgc().speedLimitTarget = 250;
        fmgc().updateFmsFlightPhase();
        EXPECT_EQ(fmgc().getFmsFlightPhase(), c.fmsAfter);
        if (c.fmsBefore == 4 && c.fmsAfter == 5) {
            EXPECT_EQ(fmgc().getSpeedLimitTarget(), -1);
        }
    }
}

TEST_F(FmgcStepTest, InDescentWithNavTheSpeedLimitApplies) {
    startEngines(true, 11000.0);
    struct Case {
        double baroFeet;
        int lateralMode;
        int target;
    };
    // Descent limit 250 kt below 10000 ft: the target comes within 1.2 x that altitude.
    for (Case c : {Case{11000, AutoflightLogic::kNav, 250}, Case{12100, AutoflightLogic::kNav, -1},
                   Case{11000, AutoflightLogic::kHeading, -1}}) {
        SCOPED_TRACE(testing::Message() << c.baroFeet << " mode " << c.lateralMode);
        setAltitude(c.baroFeet);
        sim->runFrame();
        fmgc().fmsFlightPhase = 5;
        fmgc().speedLimitTarget = -1;
        // Mode, phase and target are set after the frame and right before the direct call, so
        // nothing in the frame can change them. With the limit at 10000 ft the target comes below
        // 12000 ft: 11000 ft qualifies and 12100 ft does not, and heading mode prevents it at any
        // of these heights.
        af().setLateralMode(c.lateralMode);
        fmgc().updateFmsFlightPhase();
        EXPECT_EQ(fmgc().getSpeedLimitTarget(), c.target);
        EXPECT_EQ(fmgc().getFmsFlightPhase(), 5);
    }
}

// Adds a small plan around the aircraft and a recorder for the ILS tuning that goes with the
// change to the approach phase.
class FmgcApproachTest : public FmgcStepTest {
protected:
    // Origin, a (DECEL) point `toDecelNm` north of the aircraft, the
    // destination `decelToDestinationNm` beyond it, the end marker.
    void buildPlan(double toDecelNm, double decelToDestinationNm) {
        // The plan is laid out from the aircraft's own position, so a start must have run. A
        // degree of latitude is 60 NM, so a DECEL point 0.5 NM ahead lies 0.0083 degrees to the
        // north.
        const double* p = simPosition();
        FlightPlan& f = plan();
        f.setLeg(0, u"LFBO", 1, p[0] - 1.0, p[1], 0, kLegAirport, 0, u"");
        f.setLeg(1, u"(DECEL)", -1, p[0] + toDecelNm / 60.0, p[1], 0, kLegPseudo, 0, u"");
        f.Legs[1].Category = kPseudoDecel;
        // The distance beyond the DECEL point is written into the leg by hand. It need not agree
        // with the coordinates of LFPG, which stay 3 degrees, or 180 NM, north of the aircraft in
        // every case.
        f.Legs[1].DistanceToNext = static_cast<float>(decelToDestinationNm);
        f.setLeg(2, u"LFPG", 2, p[0] + 3.0, p[1], 0, kLegAirport, 0, u"");
        f.setLeg(3, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
        // The end marker is a leg too and is counted: origin, DECEL, destination and marker make
        // 4, with the arrival at index 2.
        f.LegCount = 4;
        f.ArrivalIndex = 2;
        f.setActiveLegIndex(1);
    }
    // The frame brings the FMGC's position up to date for the plan just built. Only then is the
    // descent phase set, which also undoes the approach phase a previous case may have left
    // behind, and the step is called once.
    void descendInNav() {
        sim->runFrame();
        fmgc().fmsFlightPhase = 5;
        af().setLateralMode(AutoflightLogic::kNav);
        fmgc().updateFmsFlightPhase();
    }
    struct Tune {
        std::u16string ident;
        std::string frequency;
        int course;
    };
    std::vector<Tune> tunes;
    void recordTunes() {
        Fmgc::FrameLinks links;
        // The identifier and the frequency arrive as a view and a pointer that may not outlive the
        // call, so both are copied into strings.
        links.mcduAutotuneIls = [this](std::u16string_view ident, const char* frequency, int course) {
            tunes.push_back({std::u16string(ident), frequency, course});
        };
        fmgc().setFrameLinks(links);
    }
};

TEST_F(FmgcApproachTest, CloseToTheDecelPointNearTheDestinationTheApproachBegins) {
    startEngines(true, 9000.0);
    useUserExperience(0);
    struct Case {
        double toDecel, toDestination;
        int fms;
    };
    // The second and third cases each change one distance from the first. Both conditions must
    // hold: the DECEL limit lies between 0.5 and 1.5 NM, and the limit to the destination between
    // 150 and 250 NM.
    for (Case c : {Case{0.5, 150.0, 6}, Case{0.5, 250.0, 5}, Case{1.5, 150.0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.toDecel << " NM to DECEL, " << c.toDestination << " NM beyond");
        buildPlan(c.toDecel, c.toDestination);
        descendInNav();
        EXPECT_EQ(fmgc().getFmsFlightPhase(), c.fms);
    }
}

TEST_F(FmgcApproachTest, WithoutAKnownPositionTheDistancesDoNotStartTheApproach) {
    startEngines(true, 9000.0);
    useUserExperience(1);   // and the IRS not aligned: no valid position
    buildPlan(0.5, 150.0);
    // The stored position is set to the aircraft's real place, and the distances are those that
    // start the approach in the test above. What differs is that the position is not valid, so
    // that alone holds the phase at 5.
    fmgc().position.latitude = simPosition()[0];
    fmgc().position.longitude = simPosition()[1];
    descendInNav();
    ASSERT_EQ(fmgc().isPositionValid(), 0);
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 5);
}

TEST_F(FmgcApproachTest, TheApproachTunesTheArrivalIlsWhenItHasOne) {
    startEngines(true, 9000.0);
    recordTunes();
    RunwayRecord& runway = plan().ArrivalRunway;
    runway.IlsFrequency = 110.3;
    copyNarrowToWideField(runway.IlsIdent, "ITBS");
    runway.LocCourse = 143;
    fmgc().speedLimitTarget = 250;
    fmgc().enterApproachPhase();
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 6);
    EXPECT_EQ(fmgc().getSpeedLimitTarget(), -1);
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_EQ(tunes[0].ident, u"ITBS");
    EXPECT_EQ(tunes[0].frequency, "110.300");
    EXPECT_EQ(tunes[0].course, 143);

    runway.IlsFrequency = 0.0;
    fmgc().enterApproachPhase();
    EXPECT_EQ(tunes.size(), 1u) << "no ILS, nothing to tune";

    // No MCDU: the phase still changes.
    fmgc().setFrameLinks({});
    // The frequency is restored so that the missing link, and not a missing ILS, is what this part
    // tests. The phase goes back to 5 so that the change to 6 can be seen.
    runway.IlsFrequency = 110.3;
    fmgc().fmsFlightPhase = 5;
    fmgc().enterApproachPhase();
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 6);
}

TEST_F(FmgcStepTest, OnlyTheTogaDetentTurnsTheApproachIntoAGoAround) {
    startEngines(true, 700.0);
    setRadioHeight(700.0);
    struct Case {
        double lever;
        int fms;
    };
    for (Case c : {Case{90.0, 6}, Case{100.0, 7}}) {
        SCOPED_TRACE(c.lever);
        thrust().onThrottleAxis(axisFor(c.lever));
        // The frame takes in the new lever position. The approach phase is planted after it so
        // that the direct call below starts from 6 in both cases.
        sim->runFrame();
        fmgc().fmsFlightPhase = 6;
        fmgc().updateFmsFlightPhase();
        EXPECT_EQ(fmgc().getFmsFlightPhase(), c.fms);
    }
    // These checks read what the last case left behind, so the lever at 100 has to stay last in
    // the list.
    EXPECT_EQ(af().getLateralMode(), AutoflightLogic::kGoAroundTrack) << "the go-around was engaged";
    EXPECT_EQ(af().getVerticalMode(), AutoflightLogic::kSrs);
}

// ------------------------------------------------------------------------- IRS

class FmgcIrsTest : public FmgcStepTest {
protected:
    // The parked aircraft has to exist first, since the shared data and the position come from the
    // running module. The alignment takes 60 s here, and the reference is set 0.01 degrees north
    // and 0.02 degrees west of the aircraft. That makes deltaLat -0.01 and deltaLon +0.02 after
    // the alignment, so a lost or swapped offset shows.
    void SetUp() override {
        FmgcStepTest::SetUp();
        startParked();
        useUserExperience(1);
        sharedData().getPointer<AircraftState>(kSlotAircraftState)->setIrsAlignmentTime(60);
        refLat = simPosition()[0] + 0.01;
        refLon = simPosition()[1] - 0.02;
    }
    // The alignment is complete after 60 s, and the extra frame gives a margin. A failing ASSERT
    // leaves just this helper, so the calling test carries on.
    void align() {
        fmgc().runIrsAlignment(refLat, refLon);
        sim->runFrames(61);
        ASSERT_EQ(fmgc().getIrsAlignmentState(), 2);
    }
    std::string memo() {
        const EcamMessage& m = (*ecam().getMessage(EcamWarnings::kMsgIrsInAlign));
        return std::string(m.text(), m.text() + m.textLength());   // the memo texts are plain ASCII
    }
    double refLat = 0.0, refLon = 0.0;
};

TEST_F(FmgcIrsTest, TheAlignmentCountsDownTheMemoMinutesAndAlignsAfterItsTime) {
    fmgc().runIrsAlignment(refLat, refLon);
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 1);
    EXPECT_EQ(fmgc().isPositionValid(), 0);
    struct Step {
        int elapsed;
        const char* memo;
    };
    int at = 0;
    // The expected minutes fit one memo minute for every 6 s left of the 60, counting a begun or
    // just completed step upward: 41 s left gives 6 + 1 = 7, 30 s gives 5 + 1 = 6, and 5 s gives 0
    // + 1 = 1. With 42 s left the count would be 8, which is shown as more than 7.
    for (Step s : {Step{1, "IRS IN ALIGN > 7 MIN"}, Step{18, "IRS IN ALIGN > 7 MIN"}, Step{19, "IRS IN ALIGN 7 MIN"},
                   Step{30, "IRS IN ALIGN 6 MIN"}, Step{55, "IRS IN ALIGN 1 MIN"}, Step{59, "IRS IN ALIGN 1 MIN"}}) {
        // The elapsed times are totals since the alignment began, so just the difference from the
        // previous step is run.
        sim->runFrames(s.elapsed - at);
        at = s.elapsed;
        SCOPED_TRACE(s.elapsed);
        EXPECT_EQ(fmgc().getIrsAlignmentState(), 1);
        EXPECT_EQ(memo(), s.memo);
        EXPECT_NEAR(fmgc().getIrsAlignmentRemaining(), 60.0 - s.elapsed, 1e-6);
        EXPECT_EQ((*ecam().getMessage(EcamWarnings::kMsgIrsInAlign)).getLevel(), 3) << "engines stopped";
    }
    sim->runFrame();
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 2);
    EXPECT_DOUBLE_EQ(fmgc().getIrsAlignmentRemaining(), 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fmgc().isIrsAligned(i), 1);
    EXPECT_EQ(fmgc().isPositionValid(), 1);
}

TEST_F(FmgcIrsTest, OnTheGroundTheAlignedPositionIsTheReferenceUntilLiftOff) {
    align();
    EXPECT_NEAR(fmgc().deltaLat, simPosition()[0] - refLat, 1e-12);
    EXPECT_NEAR(fmgc().deltaLon, simPosition()[1] - refLon, 1e-12);
    // The offset is the simulator's position less the reference. One more frame subtracts it from
    // the simulator's position, which puts the aircraft exactly on the entered reference.
    sim->runFrame();
    EXPECT_NEAR(fmgc().getPosition()->latitude, refLat, 1e-9);
    EXPECT_NEAR(fmgc().getPosition()->longitude, refLon, 1e-9);

    // A plan to recompute when the drift goes.
    FlightPlan& f = plan();
    f.setLeg(0, u"A", 1, refLat, refLon, 0, kLegIntersection, 0, u"");
    f.setLeg(1, u"B", 2, refLat + 1.0, refLon, 0, kLegIntersection, 0, u"");
    f.setLeg(2, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
    f.LegCount = 3;
    // Cleared by hand so that the recomputation, which sets it to 1, can be detected. The second
    // airborne frame finds no offset left to clear, so the flag then stays 0.
    f.Modified = 0;

    setRadioHeight(500.0);
    sim->runFrame();
    EXPECT_DOUBLE_EQ(fmgc().deltaLat, 0.0);
    EXPECT_DOUBLE_EQ(fmgc().deltaLon, 0.0);
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->latitude, simPosition()[0]);
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->longitude, simPosition()[1]);
    EXPECT_EQ(f.Modified, 1) << "the active plan was recomputed";
    f.Modified = 0;
    sim->runFrame();
    EXPECT_EQ(f.Modified, 0) << "recomputed once";
}

TEST_F(FmgcIrsTest, WithTheLowestUserExperienceThePositionIsTheSimulatorsAndDriftIsCleared) {
    useUserExperience(0);
    fmgc().deltaLat = 0.2;
    fmgc().deltaLon = -0.1;
    sim->runFrame();
    EXPECT_DOUBLE_EQ(fmgc().deltaLat, 0.0);
    EXPECT_DOUBLE_EQ(fmgc().deltaLon, 0.0);
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->latitude, simPosition()[0]);
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->longitude, simPosition()[1]);
}

TEST_F(FmgcIrsTest, WithoutAnAlignmentThePositionIsLeftAsItWas) {
    // Values far from the aircraft are planted. With level 1 and no alignment, the frame has no
    // source for a position and must not overwrite them.
    fmgc().position.latitude = 10.0;
    fmgc().position.longitude = 20.0;
    sim->runFrame();
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->latitude, 10.0);
    EXPECT_DOUBLE_EQ(fmgc().getPosition()->longitude, 20.0);
}

TEST_F(FmgcIrsTest, SelectorsOffClearTheirIrsAndAllThreeOffClearTheAlignment) {
    align();
    // Selector changes act in the next frame. With one selector off, the other two IRSs keep the
    // alignment state at 2 and the position is kept up; the state falls to 0 when the last one
    // goes.
    fmgc().setIrsSwitch(1, 0);
    sim->runFrame();
    EXPECT_EQ(fmgc().isIrsAligned(0), 1);
    EXPECT_EQ(fmgc().isIrsAligned(1), 0);
    EXPECT_EQ(fmgc().isIrsAligned(2), 1);
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 2);

    fmgc().setIrsSwitch(0, 0);
    fmgc().setIrsSwitch(2, 0);
    sim->runFrame();
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 0);
    EXPECT_EQ(fmgc().isPositionValid(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fmgc().isIrsAligned(i), 0);
}

TEST_F(FmgcIrsTest, ANewAlignIrsRestartsOnTheNewReference) {
    align();
    // Restarting from state 2 returns to 1 at once. After the second alignment the latitude offset
    // is measured from the new reference alone: -0.01 + 0.05 = 0.04 degrees, with nothing added
    // from the first one.
    fmgc().runIrsAlignment(refLat - 0.05, refLon);
    EXPECT_EQ(fmgc().getIrsAlignmentState(), 1);
    sim->runFrames(61);
    ASSERT_EQ(fmgc().getIrsAlignmentState(), 2);
    EXPECT_NEAR(fmgc().deltaLat, simPosition()[0] - (refLat - 0.05), 1e-12);
}

TEST_F(FmgcIrsTest, ClearingTheDriftWithoutAnOffsetLeavesThePlanAlone) {
    FlightPlan& f = plan();
    f.setLeg(0, u"A", 1, refLat, refLon, 0, kLegIntersection, 0, u"");
    f.setLeg(1, u"B", 2, refLat + 1.0, refLon, 0, kLegIntersection, 0, u"");
    f.setLeg(2, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
    f.LegCount = 3;
    f.Modified = 0;
    fmgc().clearIrsDrift();
    EXPECT_EQ(f.Modified, 0);
    // An offset in one axis is enough. The latitude offset is still 0 here, yet the plan is
    // recomputed.
    fmgc().deltaLon = 0.001;
    fmgc().clearIrsDrift();
    EXPECT_EQ(f.Modified, 1);
    EXPECT_DOUBLE_EQ(fmgc().deltaLon, 0.0);
}

// ----------------------------------------------- managed heading and weights

TEST_F(FmgcStepTest, TheManagedHeadingIsSentOnlyInTheAirWithATarget) {
    // The guidance makes the target from the plan: a leg north through the
    // aircraft gives one, no plan gives none (-1).
    struct Case {
        bool inFlight;
        bool withPlan;
        bool sent;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << (c.inFlight ? "air" : "ground") << (c.withPlan ? " plan" : " no plan"));
        startEngines(c.inFlight, c.inFlight ? 8000.0 : 0.0);
        useUserExperience(0);   // the FMGC position is the simulator's
        if (c.withPlan) {
            const double* here = simPosition();
            FlightPlan& f = plan();
            // The leg runs from 6 NM south of the aircraft to 12 NM north of it, so the aircraft
            // sits on it. The plan is computed before leg 1 is made active, so the guidance finds
            // finished legs.
            f.setLeg(0, u"A", 1, here[0] - 0.1, here[1], 0, kLegIntersection, 0, u"");
            f.setLeg(1, u"B", 2, here[0] + 0.2, here[1], 0, kLegIntersection, 0, u"");
            f.setLeg(2, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
            f.LegCount = 3;
            f.computeFlightPlan(0);
            f.setActiveLegIndex(1);
        }
        af().engageManagedHeading();
        mark();
        sim->runFrame();
        const int target = fmgc().getManagedHeadingTarget();
        // The target depends on the plan alone and exists on the ground as well. The third case
        // therefore shows that it is the sending, not the target, that waits for flight.
        EXPECT_EQ(target >= 0, c.withPlan);
        bool seen = false;
        for (const auto& e : sent()) seen = seen || (e.first == 66042 && e.second == target);
        EXPECT_EQ(seen, c.sent);
        sim.reset();
    }
}

TEST_F(FmgcStepTest, GrossWeightAndFuelFollowTheSimulatorWithTheirOffsets) {
    startParked();
    double simWeight = 60000.0, simFuel = 8000.0;
    // The inputs capture the locals by reference, so changing simWeight and simFuel below is all
    // it takes to change what the FMGC reads. They are installed before the weights are entered,
    // because each offset is the simulator's value at entry less the entered one.
    fmgcInputs().simGrossWeightKg = [&] { return simWeight; };
    fmgcInputs().simTotalFuelKg = [&] { return simFuel; };
    fmgc().setGrossWeight(58000.0);   // offset 2000
    fmgc().setFuelOnBoard(7500.0);    // offset 500
    simWeight = 59000.0;
    simFuel = 7000.0;
    sim->runFrame();
    // The offsets are taken off the new simulator values: 59000 - 2000 = 57000 kg and 7000 - 500 =
    // 6500 kg.
    EXPECT_DOUBLE_EQ(fmgc().getGrossWeightKg(), 57000.0);
    EXPECT_DOUBLE_EQ(fmgc().getFuelOnBoard(), 6500.0) << "engines stopped: the entered offset stays";

    setEnginesRunning(true);
    runEngineChangeFrames();
    EXPECT_DOUBLE_EQ(fmgc().getFuelOnBoard(), 7000.0) << "a running engine burns from the simulator's fuel";
}

TEST_F(FmgcStepTest, WithoutAnEnteredGrossWeightItStaysUnset) {
    startParked();
    useUserExperience(1);
    // A simulator weight is on offer, so the -1 below shows that the value is withheld until one
    // is entered, and not that no source was there.
    fmgcInputs().simGrossWeightKg = [] { return 60000.0; };
    sim->runFrame();
    EXPECT_DOUBLE_EQ(fmgc().grossWeight, -1.0);
}

// ------------------------------------------------------------------ wind record

TEST_F(FmgcStepTest, WindsAreRecordedInTheirAltitudeSlotsAtMostOnceAMinute) {
    startEngines(true, 5000.0);
    struct Record {
        int slot, direction, speed;
    };
    std::vector<Record> records;
    Fmgc::FrameLinks links;
    links.mcduRecordWind = [&](int slot, int direction, int speed) { records.push_back({slot, direction, speed}); };
    fmgc().setFrameLinks(links);
    sim->tokens().setDouble(token::kWindDirection, 250.7);   // true; the variation of the parked aircraft is 1 east
    sim->tokens().setDouble(token::kWindSpeed, 12.0);

    struct Case {
        double baro;
        int cruise;
        int slot;
    };
    // A slot is met when the aircraft is less than 100 ft from its altitude: 5050 ft records slot
    // 0, while 4900 ft is exactly 100 ft off and records nothing. Slot 3 belongs to the cruise
    // level and goes before the fixed altitudes, so 25000 ft records slot 3 with a cruise level of
    // 25000 and not slot 2.
    for (Case c : {Case{5050, 0, 0}, Case{4900, 0, -1}, Case{14950, 0, 1}, Case{25099, 0, 2}, Case{25000, 25000, 3},
                   Case{33000, 33000, 3}, Case{10000, 0, -1}, Case{15000, 14000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.baro << " ft, cruise " << c.cruise);
        plan().CruisingAltitude = c.cruise;
        setAltitude(c.baro);
        // The jump of 61 s ends the minute's wait of any slot an earlier case has used, so the
        // cases do not block each other.
        sim->clock().set(sim->clock().now() + 61.0);
        records.clear();
        sim->runFrame();
        if (c.slot < 0) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].slot, c.slot);
        // 250.7 degrees true less 1 degree of easterly variation is 249.7, and the fraction is
        // dropped, not rounded.
        EXPECT_EQ(records[0].direction, 249);
        EXPECT_EQ(records[0].speed, 12);
    }

    // Within the minute the same slot waits; another slot does not.
    plan().CruisingAltitude = 0;
    setAltitude(5000);
    sim->clock().set(sim->clock().now() + 61.0);
    records.clear();
    sim->runFrame();
    sim->runFrames(30);
    EXPECT_EQ(records.size(), 1u);
    setAltitude(15000);
    sim->runFrame();
    EXPECT_EQ(records.size(), 2u);
    setAltitude(5000);
    // Slot 0 was recorded 31 frames before this point, so these 31 take it to 62 s. Its minute
    // ends within them and it records once more; that new record starts another minute, so the
    // total stops at 3.
    sim->runFrames(31);
    EXPECT_EQ(records.size(), 3u) << "slot 0 again once its minute is over";
}

// -------------------------------------------------------------- first-leg shift

TEST_F(FmgcStepTest, TheDisplayShiftsToTheLegJustPassedOnceTheAircraftMovesAway) {
    startParked();
    useUserExperience(1);   // not aligned: the position is the test's
    FlightPlan& f = plan();
    f.setLeg(0, u"A", 1, 43.0, 1.0, 0, kLegIntersection, 0, u"");
    f.setLeg(1, u"B", 2, 43.5, 1.0, 0, kLegIntersection, 0, u"");
    f.setLeg(2, u"C", 3, 44.0, 1.0, 0, kLegIntersection, 0, u"");
    f.setLeg(3, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
    f.LegCount = 4;
    // Leg C is being flown, so the leg just passed is B at index 1. That is where the display,
    // which starts at 0, should move.
    f.setActiveLegIndex(2);
    fmgc().setDisplayFirstLegIndex(0);
    fmgc().armDisplayLegShift();

    // Still closing on B, then over it, then moving away.
    for (double lat : {43.40, 43.45, 43.50}) {
        // The position runs north along the 1 degree meridian: 6 NM short of B, 3 NM short, then
        // over it. The distance to B does not grow in these frames, so the shift stays armed. At
        // 43.52, 1.2 NM beyond, it grows for the first time.
        fmgc().position = {lat, 1.0, 0.0};
        sim->runFrame();
        EXPECT_EQ(fmgc().getDisplayFirstLegIndex(), 0) << lat;
    }
    fmgc().position = {43.52, 1.0, 0.0};
    sim->runFrame();
    EXPECT_EQ(fmgc().getDisplayFirstLegIndex(), 1);
    EXPECT_EQ(fmgc().firstLegShiftRequest, 0);
}

// ------------------------------------------------------------------ first frame

TEST_F(FmgcStepTest, TheFirstFrameWorkWaitsForTheMcduAndRunsOnce) {
    startEngines(true, 20000.0);
    int loads = 0, restores = 0, fades = 0;
    // The link reads this by reference, so setting it to true later makes the MCDU appear without
    // installing the links again.
    bool mcdu = false;
    Fmgc::FrameLinks links;
    links.mcduExists = [&] { return mcdu; };
    links.mcduStepPowerFade = [&] { ++fades; };
    links.mcduRestorePageState = [&] { ++restores; };
    // The saved state says preflight while the aircraft flies.
    links.loadState = [&] {
        ++loads;
        fmgc().fmsFlightPhase = 1;
        fmgc().flightPhase = 2;
    };
    fmgc().setFrameLinks(links);
    // These frames also use up the settle time of the phase machine. Otherwise the phases could
    // not change in the same frame that loads the state.
    settle();
    EXPECT_EQ(loads + restores + fades, 0) << "no MCDU yet";

    mcdu = true;
    sim->runFrame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(fades, 1);
    EXPECT_TRUE(SettingsStore::isSaveEnabled());
    // Both phases were reset, and the same frame's steps put them back in flight.
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 3);
    EXPECT_EQ(fmgc().getFlightPhase(), 6);

    // The load and the restore stay at 1, while the fade adds one for each of these frames to the
    // first: 1 + 3 = 4.
    sim->runFrames(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(fades, 4) << "the power fade runs every frame";
}

TEST_F(FmgcStepTest, ASavedPhaseThatFitsTheGroundIsKept) {
    startEngines();
    settle();
    Fmgc::FrameLinks links;
    links.mcduExists = [] { return true; };
    // Flight phase 10 is saved along with FMS phase 8 because the ground step derives one from the
    // other: 10 leads to 8, while 0 or 2 would lead to 1.
    links.loadState = [this] { fmgc().fmsFlightPhase = 8; fmgc().flightPhase = 10; };
    fmgc().setFrameLinks(links);
    sim->runFrame();
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 8);
}

}  // namespace
