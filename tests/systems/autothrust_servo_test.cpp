// The autothrust's N1 servo, the speed-mode N1 target and the speed-on-pitch
// vertical-speed command, alone and in closed loop with a small flight model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gauge/host_tokens.h"
#include "systems/autothrust_servo.h"
#include "systems/reference_speeds.h"
#include "systems/thrust_ratings.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;
using AF = AutoflightLogic;

int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

class AutothrustServoTest : public AutoflightTest {
protected:
    // In flight, the speed trend settled on a steady `ias`.
    void startSteady(double altitude, double ias, double vs = 0.0) {
        startRunning(true, altitude);
        setIas(ias);
        setVerticalSpeed(vs);
        settle();
    }
    // The speed trend forgets the jump from the parked aircraft's 0 kt.
    void settle() { sim->runFrames(18 * 15); }
    // The values of one event the module sent since the mark, in order.
    std::vector<int> values(std::uint32_t id) {
        std::vector<int> out;
        for (const auto& e : sent()) {
            if (e.first == id) out.push_back(e.second);
        }
        return out;
    }
};

TEST_F(AutothrustServoTest, TheSpeedTargetKeepsWithinVlsAndVmaxWithVmaxWinning) {
    startSteady(10000, 250);
    setGearUp(true);   // clean with the gear up, VMAX is the parked host's VMO of 350 kt
    setTrailingEdgeFlaps(0.0);
    // VLS in the clean configuration: 1.1 x the clean stall speed of the weight's row.
    auto cleanVls = [](double kg) { return static_cast<int>(1.1f * getStallSpeedsForWeight(kg)[0]); };
    const double fullVfe = getVfeTable()[5];
    struct Case {
        const char* name;
        int apSpeed;
        double weightKg;
        int flapHandle;
        double target;
    };
    const Case cases[] = {
        {"between VLS and VMAX", 250, 60000.0, 0, 250.0},
        {"below VLS", 120, 60000.0, 0, static_cast<double>(cleanVls(60000.0))},
        {"above VMAX", 400, 60000.0, 0, 350.0},
        // Handle at FULL while the flaps are still clean: VMAX is the FULL VFE, below the heavy clean VLS.
        {"VLS above VMAX", 300, 80000.0, 5, fullVfe},
    };
    ASSERT_GT(cleanVls(80000.0), fullVfe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim->tokens().setDouble(token::kAutopilotSpeed, c.apSpeed);
        setGrossWeightKg(c.weightKg);
        setFlapHandle(c.flapHandle);
        refresh();
        EXPECT_DOUBLE_EQ(getAutothrustSpeedTarget(), c.target);
    }
    setFlapHandle(0);
    setGrossWeightKg(60000.0);
    sim->tokens().setDouble(token::kAutopilotMach, 0.9);
    refresh();
    EXPECT_DOUBLE_EQ(getAutothrustMachTarget(), 0.82);
}

TEST_F(AutothrustServoTest, TheSpeedModeTargetAddsTheSpeedErrorToTheHighestN1) {
    startSteady(10000, 240);
    setN1(0, 60);
    setN1(1, 58);
    sim->tokens().setDouble(token::kAutopilotSpeed, 250);
    refresh();
    af().setSpeedModeValue(AF::kSpeed);
    thrust().computeSpeedModeN1Target();
    EXPECT_NEAR(thrust().getTargetN1(), 70.0, 0.2);
    EXPECT_EQ(thrust().isVariableGainSet(), 1);

    sim->tokens().setDouble(token::kAutopilotSpeed, 100);
    setIas(400);
    settle();
    thrust().computeSpeedModeN1Target();
    EXPECT_DOUBLE_EQ(thrust().getTargetN1(), 0.0) << "never below 0";
}

TEST_F(AutothrustServoTest, TheLeastClimbRateFallsAboveTwentyEightThousandFeet) {
    // Construction values: VSUpMin 1000, so the altitude floor decides.
    struct Case {
        double altitude;
        int command;
    };
    for (Case c : {Case{29000, 400}, Case{31000, 300}, Case{25000, 800}, Case{10000, 1000}}) {
        startSteady(c.altitude, 250);
        sim->tokens().setDouble(token::kAutopilotAltitude, 39000);
        af().setSelectedAltitude(39000);   // the FCU target the update keeps the host on
        sim->tokens().setDouble(token::kAutopilotSpeed, 300);   // far too slow: a large negative correction
        af().setVerticalMode(AF::kOpenClimb);
        refresh();
        thrust().setVerticalSpeedSeed(0);
        mark();
        thrust().runVerticalSpeedCommand();
        EXPECT_EQ(lastValue(66036), c.command) << c.altitude;
        sim.reset();
    }
}

TEST_F(AutothrustServoTest, TheTunedLeastClimbRateApplies) {
    startSteady(10000, 250);
    auto tuning = thrust().autothrustTuning();
    tuning.vsUpMin = 500;
    thrust().setAutothrustTuning(tuning);
    sim->tokens().setDouble(token::kAutopilotAltitude, 39000);
    af().setSelectedAltitude(39000);
    sim->tokens().setDouble(token::kAutopilotSpeed, 300);
    af().setVerticalMode(AF::kOpenClimb);
    refresh();
    thrust().setVerticalSpeedSeed(0);
    mark();
    thrust().runVerticalSpeedCommand();
    EXPECT_EQ(lastValue(66036), 500);
}

TEST_F(AutothrustServoTest, OpenDescentNearTheFcuAltitudeDescendsAtTheLeastRate) {
    struct Case {
        int vsDownMin;
        int selected;
        int command;
    };
    // 10000 ft toward 9000 is within 1200 ft: exactly -VSDownMin; toward 5000 the speed decides.
    for (Case c : {Case{1000, 9000, -1000}, Case{500, 9000, -500}, Case{500, 5000, -4000}}) {
        startSteady(10000, 250);
        auto tuning = thrust().autothrustTuning();
        tuning.vsDownMin = c.vsDownMin;
        thrust().setAutothrustTuning(tuning);
        sim->tokens().setDouble(token::kAutopilotSpeed, 300);   // too slow: asks for more descent
        af().setSelectedAltitude(c.selected);
        af().activateAutothrust();
        af().pullAltitudeKnob();
        refresh();
        thrust().setVerticalSpeedSeed(-4000);
        mark();
        thrust().runVerticalSpeedCommand();
        EXPECT_EQ(lastValue(66036), c.command) << c.vsDownMin << " " << c.selected;
        sim.reset();
    }
}

// Down at VLS the short open descent no longer holds its least rate at the
// cost of the speed: the pitch holds the speed, descending more.
TEST_F(AutothrustServoTest, AtVlsTheShortOpenDescentHoldsTheSpeedNotItsRate) {
    startSteady(10000, 250);
    setGearUp(true);
    setTrailingEdgeFlaps(0.0);
    setGrossWeightKg(60000.0);
    const int vls = static_cast<int>(1.1f * getStallSpeedsForWeight(60000.0)[0]);
    sim->tokens().setDouble(token::kAutopilotSpeed, 300);   // far above: the pitch asks for more descent
    af().setSelectedAltitude(9000);                          // within 1200 ft: the short descent
    af().activateAutothrust();
    af().pullAltitudeKnob();
    ASSERT_EQ(af().isNearLevelOff(), 1);
    for (int ias : {vls + 1, vls}) {
        SCOPED_TRACE(ias);
        setIas(ias);
        refresh();
        ASSERT_EQ(fmgc().getLowestSelectableSpeed(-1, 0.0), vls);
        thrust().setVerticalSpeedSeed(-4000);
        mark();
        thrust().runVerticalSpeedCommand();
        EXPECT_EQ(lastValue(66036), ias > vls ? -1000 : -4000);
    }
}

TEST_F(AutothrustServoTest, AnEngineWithItsLeverAtIdleKeepsReceivingZero) {
    startSteady(10000, 250);
    thrust().onEngineThrottleAxis(0, axisFor(0));
    thrust().onEngineThrottleAxis(1, axisFor(85));   // CL: the other engine's target is the thrust limit
    ASSERT_GT(fmgc().getCurrentThrustLimit(), thrust().getIdleN1());
    for (int i = 0; i < 2; ++i) sim->tokens().setDouble(token::engine(token::kEngineThrottle, i), 8000);
    refresh();
    thrust().seedServoFromThrottles();
    mark();
    sim->runFrames(18);
    auto idle = values(65820);
    auto other = values(65821);
    ASSERT_FALSE(idle.empty());
    ASSERT_FALSE(other.empty());
    for (int v : idle) EXPECT_EQ(v, 0);
    EXPECT_GT(other.back(), 0) << "the other lever's servo works";
}

TEST_F(AutothrustServoTest, TheVariationMaximumLimitsTheStepOfTheOutput) {
    startSteady(10000, 250);
    auto fixed = thrust().fixedGains();
    fixed.variationMax = 500;
    thrust().setFadecPidTuning(fixed, thrust().variableGains());
    mark();
    thrust().onThrottleAxis(axisFor(75));   // far above the idle N1: a large error
    sim->runFrames(10);
    auto out = values(65820);
    ASSERT_GE(out.size(), 5u);
    int previous = 0;
    for (int v : out) {
        EXPECT_LE(std::abs(v - previous), 500);
        previous = v;
    }
    EXPECT_GE(out.back(), 2500) << "it does move, at the limited rate";
}

TEST_F(AutothrustServoTest, ThrustIdleAndTogaTakeTheThrottlesToTheirEnds) {
    startSteady(10000, 250);
    thrust().onThrottleAxis(axisFor(100));
    mark();
    refresh();
    ASSERT_GT(fmgc().getCurrentThrustLimit(), thrust().getIdleN1()) << "the TOGA rating";
    EXPECT_EQ(lastValue(65820), 16384) << "TOGA outside SRS";

    af().activateAutothrust();
    af().setSpeedModeValue(AF::kThrustIdle);
    af().setVerticalMode(AF::kOpenDescent);
    thrust().onThrottleAxis(axisFor(85));
    mark();
    refresh();
    EXPECT_EQ(lastValue(65820), 0);
    EXPECT_EQ(lastValue(65821), 0);
    EXPECT_EQ(thrust().isThrustIdle(), 1);
}

TEST_F(AutothrustServoTest, WithinOneSecondOfTheGateNoContinuousOutputReachesTheHost) {
    startSteady(10000, 250);
    routeAutoflightEvents();
    thrust().onThrottleAxis(axisFor(60));
    af().setVerticalMode(AF::kOpenClimb);
    sim->tokens().setDouble(token::kAutopilotAltitude, 20000);
    for (std::uint32_t trigger : {65554u, 66389u}) {
        refresh();
        sim->sendPilotEvent(trigger, 0);
        deliver();
        mark();
        sim->runFrames(17);   // 0.94 s
        EXPECT_EQ(sentCount(65820) + sentCount(65821) + sentCount(66036), 0) << trigger;
        sim->runFrames(3);    // past 1 s the first call reopens the gate, the next ones send
        EXPECT_GT(sentCount(65820), 0) << trigger;
        EXPECT_GT(sentCount(66036), 0) << trigger;
    }
}

TEST_F(AutothrustServoTest, AClockSetBackDoesNotHoldTheGateShut) {
    startSteady(10000, 250);
    startKeyEventSuppression();
    sim->clock().set(sim->clock().now() - 100.0);
    thrust().onThrottleAxis(axisFor(60));
    mark();
    sim->runFrames(3);
    EXPECT_GT(sentCount(65820), 0);
}

// Closed loops on the small flight model.

class AutothrustLoopTest : public AutothrustServoTest {
protected:
    // `tunedThrust`: the climb thrust the loop was tuned on (see below).
    void startFlying(double altitude, double ias, double tunedThrust = 92.0) {
        startRunning(true, altitude);
        setOutsideAirTemperature(kOutsideAir);
        addFlightModel(ias, altitude);
        // The loops below were tuned on a given N1 limit in the climb detent:
        // the model's engines run that much below it at the climb rating the
        // FMGC gives here, so that they give the thrust the loops were tuned on.
        model_.n1Offset = tunedThrust - climbRating(altitude);
        model_.n1[0] = model_.n1[1] = 85.0 - model_.n1Offset;   // the level-flight balance
        auto& t = sim->tokens();
        t.setDouble(token::kAutopilotMaster, 1.0);   // host autopilot on
        t.setDouble(token::kAltitudeHold, 1.0);   // altitude hold
        t.setDouble(token::kAutopilotAltitude, altitude);
        t.setDouble(token::kAutopilotSpeed, ias);
        for (int i = 0; i < 2; ++i) t.setDouble(token::engine(token::kEngineThrottle, i), 11500);
        model_.frozen = true;
        thrust().onThrottleAxis(axisFor(0));
        thrust().onThrottleAxis(axisFor(85));   // CL
        settle();
        model_.frozen = false;
    }
    static constexpr double kOutsideAir = 15.0;
    static double climbRating(double altitude) { return getClimbN1Limit(kOutsideAir, static_cast<int>(altitude)); }
    // Runs `seconds` and returns the largest speed error against `target` seen.
    double fly(double seconds, double target) {
        double worst = 0.0;
        for (int i = 0; i < static_cast<int>(seconds * 18); ++i) {
            sim->runFrame();
            worst = std::max(worst, std::fabs(model_.ias - target));
        }
        return worst;
    }
};

TEST_F(AutothrustLoopTest, SpeedModeHoldsTheSelectedSpeedThroughAClimbAndALevelOff) {
    startFlying(10000, 250, 96.0);   // room above the climb's need
    af().activateAutothrust();
    ASSERT_EQ(af().getSpeedMode(), AF::kSpeed);
    af().setSelectedAltitude(10000);
    af().setVerticalMode(AF::kAltitude);
    fly(20, 250);   // the servo takes the thrust over
    EXPECT_LT(fly(40, 250), 5.0) << "level";

    // A V/S climb of 1000 ft/min to 12000 ft, then the level-off.
    af().setSelectedAltitude(12000);
    af().setSelectedVerticalSpeed(1000);
    af().setVerticalMode(AF::kVerticalSpeed);
    sim->tokens().setDouble(token::kAutopilotAltitude, 12000);
    sim->tokens().setDouble(token::kAutopilotVerticalSpeed, 1000);
    EXPECT_LT(fly(100, 250), 5.0) << "climb";
    EXPECT_GT(model_.altitude, 11000);
    EXPECT_LT(fly(120, 250), 5.0) << "level-off";
    EXPECT_NEAR(model_.altitude, 12000, 30);
}

TEST_F(AutothrustLoopTest, OpenClimbAtClimbThrustHoldsTheSpeedWithThePitch) {
    startFlying(10000, 250);
    af().activateAutothrust();
    af().setSelectedAltitude(20000);
    af().pullAltitudeKnob();
    deliver();   // the host has the new altitude before the next frame, as after a click
    ASSERT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    ASSERT_EQ(af().getSpeedMode(), AF::kThrustClimb);
    fly(60, 250);   // the pitch takes over the speed
    double start = model_.altitude;
    EXPECT_LT(fly(120, 250), 5.0);
    EXPECT_GT(model_.altitude - start, 1000) << "and the aircraft climbs";
    EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 0)), climbRating(model_.altitude), 1.5) << "at climb thrust";
}

}  // namespace
