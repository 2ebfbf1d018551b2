// The FMGC's ECON speeds and its managed speed target.
#include <gtest/gtest.h>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/host_tokens.h"
#include "systems/reference_speeds.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

// The six outputs of one computeEconSpeeds call, held together so that a test can compare speeds
// and Machs for climb, cruise and descent against one reference.
struct Econ {
    int climb = 0, cruise = 0, descent = 0;
    double climbMach = 0.0, cruiseMach = 0.0, descentMach = 0.0;
};
// Calls the free function directly, without an Fmgc. The result is the yardstick for the Fmgc
// getters, which must arrive at the same numbers through their own cruise level and cost index.
Econ econFor(int altitude, int costIndex) {
    Econ e;
    computeEconSpeeds(altitude, costIndex, &e.climb, &e.climbMach, &e.cruise, &e.cruiseMach, &e.descent,
                      &e.descentMach);
    return e;
}

// These tests build a bare Fmgc on the stack and need no simulator. fmgcInputs() is shared by the
// tests, so it is put back to a default FmgcInputs both before and after each one; a lambda left
// in it would otherwise carry over into the next test.
class EconSpeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().userExperience = [] { return 1; };
        fmgcInputs().simulationTime = [] { return 1000.0; };
    }
    void TearDown() override { fmgcInputs() = FmgcInputs{}; }
};

TEST_F(EconSpeedsTest, EconSpeedsUseTheCruiseLevelOrTheTypicalOneWithout) {
    struct Case {
        int cruise;
        int costIndex;
        int econAltitude;
    };
    // A cruise level of 0 means none is set, and 33000 ft then stands in for it: {0, 50} must
    // equal econFor(33000, 50). A level that is set passes through as it is, so {25000, 50} must
    // equal econFor(25000, 50).
    for (Case c : {Case{0, 50, 33000}, Case{0, 0, 33000}, Case{25000, 50, 25000}, Case{39000, 99, 39000}}) {
        SCOPED_TRACE(testing::Message() << "cruise " << c.cruise << " CI " << c.costIndex);
        Fmgc f;
        f.getActiveFlightPlan()->CruisingAltitude = c.cruise;
        f.setCostIndex(c.costIndex);
        const Econ e = econFor(c.econAltitude, c.costIndex);
        EXPECT_EQ(f.getEconClimbSpeed(), e.climb);
        EXPECT_EQ(f.getEconCruiseSpeed(), e.cruise);
        EXPECT_EQ(f.getEconDescentSpeed(), e.descent);
        EXPECT_DOUBLE_EQ(f.getEconClimbMach(), e.climbMach);
        EXPECT_DOUBLE_EQ(f.getEconCruiseMach(), e.cruiseMach);
        EXPECT_DOUBLE_EQ(f.getEconDescentMach(), e.descentMach);
    }
}

// Literal numbers are needed here because the comparison with computeEconSpeeds would still hold
// if that function itself changed: both sides would move together.
TEST_F(EconSpeedsTest, CostIndexZeroWithoutACruiseLevelGivesTheFl330Speeds) {
    Fmgc f;
    f.setCostIndex(0);
    EXPECT_EQ(f.getEconClimbSpeed(), 281);
    EXPECT_EQ(f.getEconCruiseSpeed(), 281);
    EXPECT_EQ(f.getEconDescentSpeed(), 241);
    EXPECT_DOUBLE_EQ(f.getEconCruiseMach(), 0.71);
}

TEST_F(EconSpeedsTest, ACostIndexChangeMovesTheEconSpeeds) {
    Fmgc f;
    f.setCostIndex(0);
    // Read before the cost index changes, since the same getter is asked again afterwards. The
    // cruise Mach is compared with econFor(33000, 0) instead, the level that applies while no
    // cruise altitude is set.
    const int slow = f.getEconDescentSpeed();
    f.setCostIndex(80);
    EXPECT_GT(f.getEconDescentSpeed(), slow);
    EXPECT_GT(f.getEconCruiseMach(), econFor(33000, 0).cruiseMach);
}

// ------------------------------------------------------------ managed target

// The module in flight, 60 t, clean, gear up, VMO 350 kt; direct queries of
// the target after the host values reached the module.
class ManagedSpeedTest : public autoflight_test::AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().userExperience = [] { return 0; };   // the simulator's weight and position
        startRunning(true, 30000.0);
        setGrossWeightKg(60000.0);
        setGearUp(true);
        sim->tokens().setDouble(token::kMaxOperatingSpeed, host::units::knotsX128FromKnots(350.0));
        // Comes last because its refresh() runs the frame that carries the weight, gear and VMO
        // set above to the module.
        setAirData(290.0, 0.78, 30000.0);
    }
    // Undoes SetUp in reverse: the inputs go back to their defaults first, then the base fixture
    // is torn down.
    void TearDown() override {
        fmgcInputs() = FmgcInputs{};
        AutoflightTest::TearDown();
    }
    // IAS and Mach belong together: their ratio is what turns a Mach target into knots, so 290 kt
    // at M 0.78 makes M 0.80 worth 0.80 * 290 / 0.78 = 297 kt. The refresh() at the end runs a
    // frame, so a test has to call setModes() again after this.
    void setAirData(double ias, double mach, double altitude) {
        setIas(ias);
        sim->tokens().setDouble(token::kMach, host::units::machFromMach(mach));
        setAltitude(altitude);
        refresh();
    }
    // The modes are set after the frame, so the autoflight's own update does not change them.
    void setModes(int vertical, int lateral) {
        af().setVerticalMode(vertical);
        af().setLateralMode(lateral);
    }
    // A phase of -1 asks for the current flight phase; another value asks about that phase
    // whatever the current one is. The query also writes the speed margins and the Mach flag, so
    // expectations on those must follow a call to this.
    int target(int phase) { return fmgc().getManagedSpeedTarget(phase); }
    EcamWarnings& ecam() { return *sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
};

TEST_F(ManagedSpeedTest, BeforeTheClimbTheTargetIsV2) {
    fmgc().setV2(145);
    EXPECT_EQ(target(2), 145);
    EXPECT_EQ(target(0), 145);

    fmgc().setV2(-1);
    // Flaps 2 set for take-off: that configuration has a table.
    setFlapHandle(2);
    sim->aircraft().set(100, 0, 10.0);
    sim->aircraft().set(102, 0, 18.0);
    setTrailingEdgeFlaps(10.0 / 35.0 * 16384.0);
    refresh();
    // Makes sure the table has a value for this configuration; without it the next expectation
    // could pass with a missing speed on both sides.
    ASSERT_GT(fmgc().getTableV2(-1), 0);
    EXPECT_EQ(target(1), fmgc().getTableV2(-1)) << "no entry: the take-off table";
    fmgcInputs().userExperience = [] { return 1; };
    EXPECT_EQ(target(1), -1) << "an experienced user's missing entry stays missing and is not flown";
}

TEST_F(ManagedSpeedTest, SrsFliesV2PlusTenWithAllEnginesAndV2WithOneOut) {
    fmgc().v2Margin = 5;
    struct Case {
        int v2;
        bool engineOut;
        int target;
    };
    // Clean stall speed at 60 t is 144 kt: 1.1 VS = 158.
    for (Case c : {Case{165, false, 180}, Case{165, true, 170}, Case{140, false, 173}, Case{140, true, 163}}) {
        SCOPED_TRACE(testing::Message() << "V2 " << c.v2 << (c.engineOut ? " engine out" : ""));
        setN1(1, c.engineOut ? 0.0 : idleN1(30000.0));
        sim->runFrames(2);
        ASSERT_EQ(ecam().areAllEnginesRunning(), c.engineOut ? 0 : 1);
        fmgc().setV2(c.v2);
        // Set after runFrames(), which would let the autoflight change the modes. SRS decides the
        // target here even though the phase asked for is 4.
        setModes(AutoflightLogic::kSrs, AutoflightLogic::kLateralNone);
        EXPECT_EQ(target(4), c.target);
    }
}

TEST_F(ManagedSpeedTest, TheActiveLegsConstraintAppliesUnlessItIsAHoldStillFarAhead) {
    setModes(AutoflightLogic::kClimb, AutoflightLogic::kNav);
    fmgc().econCruiseSpeed = 300;
    fmgc().econCruiseMach = 0.80;
    const double* p = SimVars::getAircraftPosition();
    struct Case {
        const char* name;
        int legCount;
        int holdFix;
        double distanceNm;
        int target;
    };
    for (Case c : {Case{"constraint", 4, 0, 10.0, 210}, Case{"hold fix near", 4, 1, 5.0, 210},
                   Case{"hold fix far", 4, 1, 7.0, 297}, Case{"two-leg plan", 2, 0, 10.0, 297}}) {
        SCOPED_TRACE(c.name);
        FlightPlan& f = *fmgc().getActiveFlightPlan();
        f.setLeg(0, u"A", 1, p[0] - 1.0, p[1], 0, kLegIntersection, 0, u"");
        // A sixtieth of a degree of latitude is one nautical mile, so leg B lies c.distanceNm
        // ahead of the aircraft: 5 NM is within the 6 NM hold limit and 7 NM is beyond it.
        f.setLeg(1, u"B", 2, p[0] + c.distanceNm / 60.0, p[1], 0, kLegIntersection, 0, u"");
        f.setLeg(2, u"C", 3, p[0] + 2.0, p[1], 0, kLegIntersection, 0, u"");
        f.setLeg(3, u"END", -1, 0, 0, 0, kLegEnd, 0, u"");
        // The two-leg case differs from the first in this count alone. The constraint on B is
        // still there but is passed over, and the ECON cruise speed is flown.
        f.LegCount = c.legCount;
        f.setActiveLegIndex(1);
        f.Legs[1].HasSpeedConstraint = 1;
        f.Legs[1].SpeedConstraint = 210;
        f.Legs[1].HoldFix = c.holdFix;
        f.Legs[1].HoldDistance = 5.0f;   // far from 6 NM on
        // ECON cruise Mach 0.80 at 290 kt / M 0.78: 297 kt.
        EXPECT_EQ(target(4), c.target);
    }
}

TEST_F(ManagedSpeedTest, ASpeedLimitTargetWinsOverTheEconSpeed) {
    // Heading as the lateral mode keeps the descent speed band out of play, so the limit comes
    // back unchanged.
    setModes(AutoflightLogic::kDescent, AutoflightLogic::kHeading);
    fmgc().speedLimitTarget = 250;
    EXPECT_EQ(target(5), 250);
    EXPECT_EQ(target(-1), 250);
}

TEST_F(ManagedSpeedTest, InApproachTheFlapHandleChoosesTheSpeed) {
    setAirData(180.0, 0.30, 3000.0);
    setModes(AutoflightLogic::kVerticalSpeed, AutoflightLogic::kHeading);
    const double w = 60000.0;
    // The handle at its detent and the trailing-edge flaps between that configuration and the next.
    auto setFlaps = [&](int handle, double flapAngle) {
        setFlapHandle(handle);
        setTrailingEdgeFlaps(flapAngle / 35.0 * 16384.0);
        refresh();
        setModes(AutoflightLogic::kVerticalSpeed, AutoflightLogic::kHeading);
    };
    // At 60 t: S 187, F 143.
    const int greenDot = static_cast<int>(Fmgc::facGreenDotSpeed(w));
    ASSERT_GT(greenDot, 0);
    struct Case {
        int handle;
        double flapAngle;
        int target;
    };
    for (Case c : {Case{0, 0.0, greenDot}, Case{1, 0.0, 187}, Case{2, 12.0, 187}}) {
        SCOPED_TRACE(c.handle);
        setFlaps(c.handle, c.flapAngle);
        EXPECT_EQ(target(6), c.target);
    }
    // Flaps 3 and 4: the larger of F and VAPP.
    for (Case c : {Case{3, 17.0, 0}, Case{4, 25.0, 0}}) {
        SCOPED_TRACE(c.handle);
        setFlaps(c.handle, c.flapAngle);
        const int vapp = fmgc().getApproachSpeed(-1, w);
        // F must be the larger of the two here, or the 143 below would not show that F was chosen.
        ASSERT_LT(vapp, 143);
        EXPECT_EQ(target(6), 143);
        fmgc().setApproachSpeed(150);
        EXPECT_EQ(target(6), 150) << "an entered VAPP above F";
        // Removes the entry again, so that the flaps 4 case also starts without one.
        fmgc().setApproachSpeed(-1);
    }
    // FULL, or flaps 4 without a FAC: VAPP.
    setFlaps(5, 35.0);
    EXPECT_EQ(target(6), fmgc().getApproachSpeed(-1, w));
    setFlaps(4, 25.0);
    fmgcInputs().isAnyFacEngaged = [] { return false; };
    EXPECT_EQ(target(7), fmgc().getApproachSpeed(-1, w)) << "F is -1 without a FAC";
    // An entered VAPP is flown as entered.
    fmgc().setApproachSpeed(131);
    // Flaps 4 and the missing FAC still apply, so F is -1 and does not raise the 131 to 143.
    EXPECT_EQ(target(8), 131);
}

TEST_F(ManagedSpeedTest, BelowTheSpeedLimitAltitudeTheCurrentPhaseFliesTheLimit) {
    setAirData(280.0, 0.50, 8000.0);
    setModes(AutoflightLogic::kClimb, AutoflightLogic::kNav);
    fmgc().econClimbSpeed = 300;
    fmgc().econClimbMach = 0.78;
    fmgc().fmsFlightPhase = 3;
    EXPECT_EQ(target(-1), 250);
    EXPECT_EQ(target(3), 300) << "a prediction asking for the climb ignores the limit";
    // The vertical mode is still climb; it is the flight phase that picks the descent limit over
    // the climb limit.
    fmgc().fmsFlightPhase = 5;
    fmgc().setDescentSpeedLimit(220);
    EXPECT_EQ(target(-1), 220) << "the descent limit in descent";
}

TEST_F(ManagedSpeedTest, EconAndPreselectedSpeedsAndMachs) {
    setModes(AutoflightLogic::kClimb, AutoflightLogic::kNav);
    // At 290 kt and M 0.78 a Mach converts at 290 / 0.78 kt.
    struct Case {
        const char* name;
        int econ;
        int econSpeed;
        double econMach;
        int speed;
        double mach;
        int target;
        int machFlag;   // -1: left as it was
    };
    // With both values present the lower one in knots wins and sets the flag: M 0.78 is worth 290
    // kt, so 300 kt loses to it (flag 1) and 280 kt beats it (flag 0). With one value missing,
    // given as -1, there is nothing to compare and the flag is not written.
    for (Case c : {
             Case{"ECON speed above the ECON Mach", 1, 300, 0.78, -1, -1.0, 290, 1},
             Case{"ECON speed below the ECON Mach", 1, 280, 0.78, -1, -1.0, 280, 0},
             Case{"selected speed only", 0, 300, 0.78, 270, -1.0, 270, -1},
             Case{"selected Mach only", 0, 300, 0.78, -1, 0.80, 297, -1},
             Case{"speed and Mach, the Mach lower", 0, 300, 0.78, 310, 0.78, 290, 1},
             Case{"speed and Mach, the speed lower", 0, 300, 0.78, 280, 0.78, 280, 0},
         }) {
        SCOPED_TRACE(c.name);
        fmgc().setClimbSpeedMode(c.econ ? 0 : 1);
        fmgc().econClimbSpeed = c.econSpeed;
        fmgc().econClimbMach = c.econMach;
        fmgc().setPreselectedClimbSpeedMach(c.speed, c.mach);
        // 7 is neither flag value, so finding it afterwards proves that the call left the flag
        // alone.
        fmgc().managedTargetIsMach = 7;
        EXPECT_EQ(target(3), c.target);
        EXPECT_EQ(fmgc().isManagedTargetMach(), c.machFlag < 0 ? 7 : c.machFlag);
    }
}

TEST_F(ManagedSpeedTest, EachPhaseUsesItsOwnSpeeds) {
    setModes(AutoflightLogic::kClimb, AutoflightLogic::kNav);
    fmgc().econClimbSpeed = 281, fmgc().econCruiseSpeed = 282, fmgc().econDescentSpeed = 283;
    // M 0.85 is worth 316 kt at these air data, above all three speeds, so the speeds decide. They
    // differ by one knot each to show which phase's value was used.
    fmgc().econClimbMach = fmgc().econCruiseMach = fmgc().econDescentMach = 0.85;
    EXPECT_EQ(target(3), 281);
    EXPECT_EQ(target(4), 282);
    EXPECT_EQ(target(5), 283);
    fmgc().setCruiseSpeedMode(1);
    fmgc().setPreselectedCruiseSpeed(265);
    EXPECT_EQ(target(4), 265);
    EXPECT_EQ(target(3), 281);
}

TEST_F(ManagedSpeedTest, TheDescentBandSurroundsTheTargetAndLimitsTheSpeed) {
    fmgc().speedLimitTarget = 320;
    setModes(AutoflightLogic::kDescent, AutoflightLogic::kNav);
    af().setSpeedModeValue(AutoflightLogic::kSpeed);
    EXPECT_EQ(target(5), 320) << "SPEED mode keeps the target";
    EXPECT_EQ(fmgc().getSpeedMarginTarget(), 320);
    EXPECT_EQ(fmgc().getLowerSpeedMargin(), 300);
    EXPECT_EQ(fmgc().getUpperSpeedMargin(), 340);

    // Near VMAX the upper margin is VMAX.
    fmgc().speedLimitTarget = 340;
    EXPECT_EQ(target(5), 340);
    EXPECT_EQ(fmgc().getUpperSpeedMargin(), 350);

    // Without a speed limit the present speed is flown within the band.
    af().setSpeedModeValue(AutoflightLogic::kThrustIdle);
    fmgc().speedLimitTarget = -1;
    fmgc().setDescentSpeedMode(1);
    fmgc().setPreselectedDescentSpeed(280);
    // The cases below hold for an aircraft on the path, so that is checked first.
    ASSERT_EQ(af().getPredictedVerticalDeviation(), 0);
    struct Case {
        double ias;
        int target;
    };
    // The preselected 280 gives a band of 260 to 300. 290 lies inside and is flown as it is, 250
    // is raised to 260, and 320 is cut to 300.
    for (Case c : {Case{290.0, 290}, Case{250.0, 260}, Case{320.0, 300}}) {
        SCOPED_TRACE(c.ias);
        setAirData(c.ias, 0.78, 30000.0);
        setModes(AutoflightLogic::kDescent, AutoflightLogic::kNav);
        af().setSpeedModeValue(AutoflightLogic::kThrustIdle);
        EXPECT_EQ(target(5), c.target);
        EXPECT_EQ(fmgc().getLowerSpeedMargin(), 260);
        EXPECT_EQ(fmgc().getUpperSpeedMargin(), 300);
    }
}

// The band holds in every flight phase DES flies in: in the approach phase it
// lies round the configuration's speed, so at 240 kt on the path the target is
// the band's top, 20 kt above that speed.
TEST_F(ManagedSpeedTest, InTheApproachPhaseTheBandLiesRoundTheConfigurationSpeed) {
    setAirData(240.0, 0.45, 9000.0);
    setModes(AutoflightLogic::kVerticalSpeed, AutoflightLogic::kNav);
    const int clean = target(6);
    ASSERT_GT(clean, 150);
    // Below 220 the band's top stays under the 240 kt being flown, so the present speed has to be
    // cut to that top.
    ASSERT_LT(clean, 220);
    setModes(AutoflightLogic::kDescent, AutoflightLogic::kNav);
    af().setSpeedModeValue(AutoflightLogic::kThrustIdle);
    EXPECT_EQ(target(6), clean + 20);
    EXPECT_EQ(fmgc().getLowerSpeedMargin(), clean - 20);
    EXPECT_EQ(fmgc().getUpperSpeedMargin(), clean + 20);
    af().setSpeedModeValue(AutoflightLogic::kSpeed);
    EXPECT_EQ(target(6), clean) << "in SPEED the target itself";
}

// The same limit as in the band test, but with heading instead of NAV: both margins read -1,
// meaning no band, and the target is the limit, not the present speed.
TEST_F(ManagedSpeedTest, OutsideManagedDescentAlongThePlanThereIsNoBand) {
    fmgc().speedLimitTarget = 320;
    setModes(AutoflightLogic::kDescent, AutoflightLogic::kHeading);
    EXPECT_EQ(target(5), 320);
    EXPECT_EQ(fmgc().getLowerSpeedMargin(), -1);
    EXPECT_EQ(fmgc().getUpperSpeedMargin(), -1);
}

TEST_F(ManagedSpeedTest, TheFrameStepSendsAPositiveManagedTargetThatDiffersFromTheAutopilots) {
    fmgc().fmsFlightPhase = 4;
    fmgc().speedLimitTarget = 265;
    af().engageManagedSpeed();
    sim->tokens().setDouble(token::kAutopilotSpeed, 250);
    mark();
    refresh();
    EXPECT_EQ(lastValue(66037), 265);

    // Already flown: nothing more.
    sim->tokens().setDouble(token::kAutopilotSpeed, 265);
    // This frame takes in the new autopilot speed before mark(), so anything sent during it is not
    // counted.
    refresh();
    mark();
    refresh();
    EXPECT_EQ(sentCount(66037), 0);

    // No target (an experienced user's missing V2): nothing.
    fmgcInputs().userExperience = [] { return 1; };
    // The target becomes -1, which differs from the autopilot's 265. A difference alone must not
    // cause a send; the target has to be positive too.
    fmgc().setV2(-1);
    fmgc().fmsFlightPhase = 2;
    setInFlight(false);
    refresh();
    mark();
    refresh();
    EXPECT_EQ(sentCount(66037), 0);
}

}  // namespace
