// The thrust levers on the stand-in host: detents, calibration, keys, the
// FADEC modes and what reaches the host throttles.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/gauge/host_tokens.h"
#include "systems/thrust_ratings.h"
#include "tests/platform/win_host_folder.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;

// The axis value that reads `percent` on the construction calibration (190..32575).
int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

// Adds nothing to the autoflight fixture but the suite's name. Each TEST_F below gets a fresh
// fixture object, so calibration, detents and autothrust arming left by one test do not reach the
// next.
class ThrustLeversTest : public AutoflightTest {};

// Calls the detent function directly, without a host. With truncation -0.99 becomes 0 and is idle,
// while -1 stays -1 and is reverse; 80.9 becomes 80 and is still manual, 81 is climb. From 89 up
// to 96 the answer also depends on onGround: 4 on the ground, 5 in the air.
TEST(ThrustLeverDetents, ALeverPercentFallsInItsDetent) {
    struct Case {
        double percent;
        bool onGround;
        int mode;
    };
    // The percent is truncated first: axis noise just below 0 is idle.
    for (Case c : {Case{-0.5, true, 1}, Case{-0.99, false, 1}, Case{-1, true, 0}, Case{-25, false, 0}, Case{0, true, 1}, Case{3.9, true, 1}, Case{4, true, 2},
                   Case{80.9, true, 2}, Case{81, true, 3}, Case{88.9, false, 3}, Case{89, true, 4}, Case{89, false, 5},
                   Case{95.9, true, 4}, Case{96, false, 6}, Case{100, true, 6}}) {
        EXPECT_EQ(ThrustLevers::detentOf(c.percent, c.onGround), c.mode) << c.percent << (c.onGround ? " ground" : " air");
    }
}

// The same lever range means FLX on the ground and MCT in the air, so a lever already in FLX at
// lift-off needs a rule of its own. The all-engine axis keeps FLX, a single-engine axis does not.
TEST_F(ThrustLeversTest, FlexSetOnTheGroundHoldsForTheAllEngineAxisButNotForOneLever) {
    startRunning();
    // axisFor truncates to a whole axis step, so 90 reads back as about 89.998. Asking for exactly
    // 89 would read about 88.998 and fall into climb, which is why the tests aim inside a detent
    // and not at its lower edge.
    thrust().onThrottleAxis(axisFor(90));
    EXPECT_EQ(thrust().getEngineFadecMode(0), ThrustLevers::kFlex);
    EXPECT_EQ(thrust().getEngineFadecMode(1), ThrustLevers::kFlex);

    // The refresh has to come before the next axis event, so that the levers have seen the change
    // from ground to air.
    setInFlight(true);
    refresh();
    thrust().onThrottleAxis(axisFor(93));
    EXPECT_EQ(thrust().getEngineFadecMode(0), ThrustLevers::kFlex) << "FLX kept across the MCT range";
    thrust().onEngineThrottleAxis(1, axisFor(93));
    EXPECT_EQ(thrust().getEngineFadecMode(1), ThrustLevers::kMct) << "a single lever reads the detent afresh";
    EXPECT_EQ(thrust().getFadecMode(), ThrustLevers::kMct);
}

// Percent is the axis position over the calibrated span, and a position outside the span moves
// that end outwards. The order of the three events matters: the last check holds only once both
// ends have moved.
TEST_F(ThrustLeversTest, AnAxisBeyondTheCalibratedRangeWidensItSoTheEndsReadZeroAndFull) {
    startRunning();
    thrust().onThrottleAxis(-16384);   // 0, below the calibrated 190
    EXPECT_DOUBLE_EQ(thrust().getLeverPercent(0), 0.0);
    thrust().onThrottleAxis(16383);    // 32767, above 32575
    EXPECT_DOUBLE_EQ(thrust().getLeverPercent(0), 100.0);
    // With the span now 0 to 32767, 32575 reads 32575 / 32767, about 99.41 %, hence the two bounds
    // below.
    thrust().onThrottleAxis(32575 - 16384);   // the old top no longer reads full
    EXPECT_LT(thrust().getLeverPercent(0), 99.5);
    EXPECT_GT(thrust().getLeverPercent(0), 99.0);
}

// The wild values would stretch the span far beyond what the axis can deliver if they were taken
// as they are; a normal position would then read much too low or too high.
TEST_F(ThrustLeversTest, AnAxisValueOutsideTheHostsRangeDoesNotSpoilTheCalibration) {
    startRunning();
    // The largest int is included because adding the 16384 offset to it in int arithmetic
    // overflows. The smallest is written as a subtraction since 2147483648 does not fit an int
    // literal.
    for (int wild : {-20000, 2147483647, -2147483647 - 1, 40000}) {
        // Both entry points get each value, so the all-engine and the single-engine path must each
        // hold the limit.
        thrust().onThrottleAxis(wild);
        thrust().onEngineThrottleAxis(0, wild);
    }
    // On the widened span 0 to 32767 this position, 16382, reads about 49.995 %. The expected
    // value is the same position written out: 50 % of the old span of 32385 plus the old offset of
    // 190.
    thrust().onThrottleAxis(axisFor(50));
    EXPECT_NEAR(thrust().getLeverPercent(0), 50.0 * 32385 / 32767 + 190.0 * 100 / 32767, 0.05)
        << "the range only widened to the host's own ends";
    thrust().onThrottleAxis(-16384);
    EXPECT_DOUBLE_EQ(thrust().getLeverPercent(0), 0.0);
    thrust().onThrottleAxis(16383);
    EXPECT_DOUBLE_EQ(thrust().getLeverPercent(0), 100.0);
}

// Keys step a lever value that is kept between events, so each result depends on the whole
// sequence and not on the last key alone.
TEST_F(ThrustLeversTest, AllEngineThrottleKeysStepTheKeptLeverWithinItsLimits) {
    startRunning();
    struct Case {
        // An initializer_list only refers to its array of keys. That array lives as long as the
        // named cases array below, so the cases must not be copied out of it and kept longer.
        std::initializer_list<std::uint32_t> keys;   // after a cut
        double percent;
    };
    // For example, full, -5, +1 gives 100, 95, 96, whereas the same +1 key after a cut gives 5.
    // Six -5 steps from 0 would be -30, but the fifth already reaches the stop at -25.
    const Case cases[] = {
        {{65596}, 100},                       // full
        {{65596, 65598}, 100},                // +5 stops at 100
        {{65596, 65609}, 100},
        {{65596, 65602}, 95},                 // -5
        {{65596, 65617}, 95},
        {{65596, 66634}, 99},                 // -1
        {{65596, 65602, 65600}, 96},          // +1 away from idle
        {{65600}, 5},                         // +1 from idle jumps to 5
        {{65609}, 5},
        {{65602, 65602, 65602, 65602, 65602, 65602}, -25},   // -5 stops at -25
        {{65596, 66225}, 100},                // a key the levers do not know keeps the value
        {{65596, 65604}, 0},                  // cut
    };
    for (const Case& c : cases) {
        // The cut puts both levers at 0, so no case inherits the percent of the one before.
        thrust().onThrottleKey(65604);
        for (std::uint32_t key : c.keys) thrust().onThrottleKey(key);
        EXPECT_DOUBLE_EQ(thrust().getLeverPercent(0), c.percent) << "case ending " << *(c.keys.end() - 1);
        EXPECT_DOUBLE_EQ(thrust().getLeverPercent(1), c.percent);
    }
}

// Each case checks the other lever as well, so a key wired to the wrong engine fails even when its
// step is right.
TEST_F(ThrustLeversTest, PerEngineKeysMoveOnlyTheirLever) {
    startRunning();
    struct Case {
        std::uint32_t key;
        int engine;
        double percent;
    };
    // The step keys start from idle here, so the increase keys give 5 and the decrease keys give
    // -5.
    for (Case c : {Case{65968, 1, 100}, Case{65964, 0, 5}, Case{65965, 0, 5}, Case{65966, 0, -5}, Case{66636, 1, -5},
                   Case{65967, 0, 0}, Case{65972, 1, 0}}) {
        thrust().onEngineThrottleKey(c.engine == 0 ? 65967 : 65972);   // cut first
        thrust().onEngineThrottleKey(c.engine == 0 ? 65972 : 65967);   // and the other lever too
        thrust().onEngineThrottleKey(c.key);
        EXPECT_DOUBLE_EQ(thrust().getLeverPercent(c.engine), c.percent) << c.key;
        EXPECT_DOUBLE_EQ(thrust().getLeverPercent(1 - c.engine), 0.0) << c.key;
    }
    // Full is set first because an ignored key could not be told from a cut on a lever already at
    // 0.
    thrust().onEngineThrottleKey(65968);
    thrust().onEngineThrottleKey(65962);   // not a throttle key
    EXPECT_DOUBLE_EQ(thrust().getLeverPercent(1), 100.0);
}

// Alpha floor works only while armed. The test goes through refused, armed, active, TOGA lock and
// refused again, and each step relies on the state the one before it left.
TEST_F(ThrustLeversTest, AlphaFloorDrivesEveryThrottleToFullWhateverTheLevers) {
    startRunning(true, 5000);
    thrust().onThrottleKey(65604);   // levers at idle, which disconnects and disarms
    thrust().triggerAlphaFloor();
    EXPECT_EQ(thrust().isAlphaFloor(), 0);
    thrust().endAlphaFloor();        // the protection re-arms it while it is not needed
    // Marks the point from which sent events are looked at, so the throttle events of the key
    // press above do not count.
    mark();
    thrust().triggerAlphaFloor();
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrActive);
    // The throttles are driven by the update and not by the trigger, so a frame is needed before
    // the sent values can be checked.
    refresh();
    EXPECT_EQ(lastValue(65820), 16383);
    EXPECT_EQ(lastValue(65821), 16383);
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrActive);

    mark();
    refresh();
    EXPECT_EQ(sentCount(65820), 0) << "a throttle already at full is left alone";

    // Ending an active alpha floor leaves the TOGA lock behind; it has to be cleared separately.
    thrust().endAlphaFloor();
    EXPECT_EQ(thrust().isTogaLock(), 1);
    EXPECT_EQ(thrust().isAlphaFloor(), 0);
    thrust().clearAutothrustProtections();
    thrust().triggerAlphaFloor();
    EXPECT_EQ(thrust().isAlphaFloor(), 0) << "disarmed until the next end of alpha floor";
}

// Five steps of -5 from the cut reach the reverse stop at -25, which goes out as -8192 to both
// engines.
TEST_F(ThrustLeversTest, FullReverseSendsNegativeThrottles) {
    startRunning();
    thrust().onThrottleKey(65604);
    mark();
    for (int i = 0; i < 5; ++i) thrust().onThrottleKey(65602);
    EXPECT_EQ(thrust().getFadecMode(), ThrustLevers::kReverse);
    EXPECT_EQ(lastValue(65820), -8192);
    EXPECT_EQ(lastValue(65821), -8192);
}

// Combustion is switched off on both engines and a frame run before the mark, so the lever logic
// already knows they are stopped when the full-thrust key arrives. The second refresh shows that
// the update sends nothing either.
TEST_F(ThrustLeversTest, NothingReachesTheThrottlesWhileEveryEngineIsStopped) {
    startRunning();
    for (int i = 0; i < 2; ++i) sim->tokens().setDouble(token::engine(token::kEngineCombustion, i), 0.0);
    refresh();
    mark();
    thrust().onThrottleKey(65596);
    refresh();
    EXPECT_EQ(sentCount(65820) + sentCount(65821), 0);
}

// The limit is strict. 89 steps of 1/18 s make 4.94 s and give no alert; two more frames make 91
// steps, 5.06 s, and do.
TEST_F(ThrustLeversTest, TheThrustLockAlertComesOnlyAfterMoreThanFiveSeconds) {
    startRunning(true, 5000);
    thrust().onThrottleAxis(axisFor(85));   // CL, autothrust off
    thrust().setThrustLock(1);
    // No frame has run since the axis moved to climb, so the engines are still at idle and the
    // lock holds that N1.
    EXPECT_DOUBLE_EQ(thrust().getLockedN1(), idleN1(5000));
    sim->runFrames(90);   // 89 steps of 1/18 s after the first locked update
    EXPECT_EQ(thrust().isThrustLocked(), 1);
    EXPECT_EQ(thrust().isThrustLockAlert(), 0);
    sim->runFrames(2);
    EXPECT_EQ(thrust().isThrustLockAlert(), 1);
    thrust().setThrustLock(0);
    refresh();
    EXPECT_EQ(thrust().isThrustLockAlert(), 0);
}

// 50 % lies in the manual range from 4 to below 81. The lock is dropped by the next update, so the
// check needs the refresh.
TEST_F(ThrustLeversTest, TheLockClearsInTheManualRange) {
    startRunning(true, 5000);
    thrust().onThrottleAxis(axisFor(50));
    thrust().setThrustLock(1);
    refresh();
    EXPECT_EQ(thrust().isThrustLocked(), 0);
}

// Detents have fixed animation values, and the ranges beside idle are linear in percent times 100.
// At 50 % that is 20 + 97 * 5000 / 13107, about 57.0; at -25 % it is 20 - 2500 * 100 / 13107,
// about 0.93.
TEST_F(ThrustLeversTest, TheLeverAnimationFollowsTheDetents) {
    startRunning();
    struct Case {
        double percent;
        double value;
    };
    for (Case c : {Case{0, 20}, Case{50, 20 + 97 * 5000.0 / 13107}, Case{85, 80}, Case{90, 88}, Case{100, 100},
                   Case{-25, 20 - 2500 * 100.0 / 13107}}) {
        thrust().onThrottleAxis(axisFor(c.percent));
        // The axis ends at 0 %, so reverse is reached with keys: a cut, then five steps of -5. The
        // axis event just sent for -25 lies outside the host's range, and this case comes last so
        // that no other one depends on the calibration after it.
        if (c.percent < 0) {
            thrust().onThrottleKey(65604);
            for (int i = 0; i < 5; ++i) thrust().onThrottleKey(65602);
        }
        refresh();
        EXPECT_NEAR(sim->named().getByName("LV_LeftThrustLever"), c.value, 0.01) << c.percent;
        EXPECT_NEAR(sim->named().getByName("LV_RightThrustLever"), c.value, 0.01) << c.percent;
    }
    EXPECT_EQ(sim->named().check("LV_ThrustLever1"), 0) << "four-engine names only on a four-engine host";
}

// One continuous run of lever movements: whether the autothrust arms or disconnects depends on
// where the levers came from, so the steps cannot be reordered.
TEST_F(ThrustLeversTest, FlexArmsTheAutothrustAndClimbActivatesIt) {
    startRunning();
    sim->tokens().setDouble(token::kFlightDirector, 0.0);   // flight director off
    refresh();
    thrust().onThrottleAxis(axisFor(90));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrOff) << "no arming without the flight director";

    sim->tokens().setDouble(token::kFlightDirector, 1.0);
    refresh();
    // The levers only move within the FLX detent they are already in, so switching the flight
    // director on afterwards does not arm anything.
    thrust().onThrottleAxis(axisFor(92));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrOff) << "the levers must come through CL first";
    // Going back to idle and up again enters the detent anew, this time with the flight director
    // on.
    thrust().onThrottleAxis(axisFor(0));
    thrust().onThrottleAxis(axisFor(92));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrArmed);

    // Set before the levers reach CL, since the speed mode chosen there depends on the vertical
    // mode.
    af().setVerticalMode(AutoflightLogic::kSrs);
    thrust().onThrottleAxis(axisFor(85));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrActive);
    EXPECT_EQ(af().getSpeedMode(), AutoflightLogic::kThrustClimb) << "CL in SRS flies THR CLB";

    thrust().onThrottleAxis(axisFor(50));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrActive);
    EXPECT_EQ(thrust().isLeverLimitingThrust(), 1) << "a lever below CL limits the autothrust";
    EXPECT_NEAR(thrust().getLeverThrustDemand(), 50.0, 0.01);

    thrust().onThrottleAxis(axisFor(0));
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrOff) << "idle disconnects";
}

TEST_F(ThrustLeversTest, TheFirstUpdateRestoresTheLeversFromTheSnapshot) {
    // This folder is destroyed when the test body ends, but sim belongs to the fixture and lives
    // longer; hence the reset on the last line.
    veltra_test::TempHostFolder folder;
    folder.put("Lumavesta/Veltra/Prefs.cfg", "[T610_DATA]\r\nFADEC_Mode_0=3\r\nFADEC_TLA_0=0.8\r\nFADEC_Mode_1=9\r\n");
    host::HostOptions options;
    options.hostFolder = folder.root();
    start({"System", "Flight Control Unit"}, options);
    // The engine count must be in place before the first frame, because that frame does the
    // restoring.
    sim->tokens().setDouble(token::kEngineCount, 2);
    sim->runFrame();
    EXPECT_EQ(thrust().getEngineFadecMode(0), ThrustLevers::kClimb);
    EXPECT_DOUBLE_EQ(thrust().getEngineTla(0), 0.8);
    EXPECT_EQ(thrust().getEngineFadecMode(1), ThrustLevers::kIdle) << "a mode the levers do not have reads idle";
    // Engine 7 does not exist on this host; an index out of range gives idle and 0 instead of
    // failing.
    EXPECT_EQ(thrust().getEngineFadecMode(7), ThrustLevers::kIdle);
    EXPECT_DOUBLE_EQ(thrust().getEngineTla(7), 0.0);
    sim.reset();   // before the folder goes
}

// The stand-in's engines under the levers, autothrust off.
TEST_F(ThrustLeversTest, LeversAtTogaFlexClimbAndIdleGiveTheirN1) {
    startRunning(true, 5000);
    setOutsideAirTemperature(15.0);
    addFlightModel(250, 5000);
    struct Case {
        double percent;
        double n1;
    };
    // TOGA outside SRS opens the throttles fully (the model's 102 %); in flight
    // the FLX/MCT detent holds the MCT rating and CL the climb rating.
    const double mct = getMctN1Limit(15.0, 5000);
    const double climb = getClimbN1Limit(15.0, 5000);
    // Each N1 below is accepted within 1.0. Only ratings more than 2.0 apart keep those bands from
    // overlapping, so that a lever using the wrong rating cannot pass.
    ASSERT_GT(mct - climb, 2.0) << "the detents are told apart";
    for (Case c : {Case{100, 102}, Case{90, mct}, Case{85, climb}, Case{0, idleN1(5000)}}) {
        thrust().onThrottleAxis(axisFor(c.percent));
        // 18 steps a second for 20 seconds, which gives N1 time to settle before it is read.
        sim->runFrames(18 * 20);
        EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 0)), c.n1, 1.0) << c.percent;
        EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 1)), c.n1, 1.0) << c.percent;
    }
}

}  // namespace
