// The FMGC's characteristic speeds and thrust limits on the running module:
// the configuration, gear, weight, wind and air data come from a stand-in host.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "platform/gauge/host_tokens.h"
#include "systems/reference_speeds.h"
#include "systems/thrust_ratings.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

// The lever percentage maps linearly onto 190..32575 and is truncated before the shift by 16384,
// so the result is signed: 0 gives -16194, 85 gives 11333 and 100 gives 16191.
int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

// The built-in flap and slat angles of configurations 0..5.
constexpr double kFlapAngles[] = {0.0, 0.0, 10.0, 15.0, 20.0, 35.0};
// Flap angles alone can't tell 0 from 1, nor slat angles alone 1 from 2 or 3 from 4, so a
// configuration needs both arrays. They share one index.
constexpr double kSlatAngles[] = {0.0, 18.0, 18.0, 22.0, 22.0, 27.0};
// Trailing-edge flap positions of configurations 2..4 on the host's 0..16384 scale (5 is 16384).
constexpr double kFlapPosition2 = 10.0 / 35.0 * 16384.0;
// With full travel at 35 degrees, configuration 2 stands at about 4681 and configuration 3 at
// about 7022. The stall cases step 100 past these values to land in the next band.
constexpr double kFlapPosition3 = 15.0 / 35.0 * 16384.0;

// Stall speeds of the 59 t row (weights from 59 t up to 64 t), configurations 0..5.
constexpr float kStall59[] = {144, 121, 115, 108, 107, 105};

// Starts each test on a running module at 60 t, with the FMGC's replaceable inputs cleared. Tests
// install their own input functions afterwards, since SetUp would wipe earlier ones.
class CharacteristicSpeedsTest : public autoflight_test::AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        fmgcInputs() = FmgcInputs{};
        startRunning();
        setGrossWeightKg(60000.0);
        refresh();
    }
    void TearDown() override {
        // The inputs outlive a single test, and one test installs a function holding a reference
        // to its own local variable. Clearing them here keeps such a function from being called in
        // a later test.
        fmgcInputs() = FmgcInputs{};
        AutoflightTest::TearDown();
    }
    // The host's flaps and slats at a configuration's angles, the handle at its detent.
    void setConfiguration(int c) {
        sim->aircraft().set(100, 0, kFlapAngles[c]);
        sim->aircraft().set(102, 0, kSlatAngles[c]);
        setFlapHandle(c);
        refresh();
    }
    void setWind(double fromDegrees, double knots) {
        // Heading and variation are both zeroed so that the wind's direction is also its angle to
        // the nose: from 90 degrees it is all crosswind, from 0 all headwind.
        sim->tokens().setDouble(token::kMagneticHeading, 0.0);   // heading north
        sim->tokens().setDouble(token::kMagneticVariation, 0.0);   // no magnetic variation
        sim->tokens().setDouble(token::kWindDirection, fromDegrees);
        sim->tokens().setDouble(token::kWindSpeed, knots);
        refresh();
    }
};

// A configuration of -1 asks for the band to be found from flapPosition. With any other value the
// flap position must not matter, which is why two of the out-of-range cases set full flaps and
// still expect the clean speed.
struct StallCase {
    const char* name;
    int configuration;
    double flapPosition;
    float expected;
};

TEST_F(CharacteristicSpeedsTest, StallSpeedFollowsTheConfigurationOrTheFlapPosition) {
    const std::vector<StallCase> cases = {
        {"clean", -1, 0.0, kStall59[0]},
        {"slats out, flaps barely", -1, 2000.0, kStall59[1]},
        {"at a configuration's position the lower band wins", -1, kFlapPosition2, kStall59[1]},
        {"between 2 and 3", -1, kFlapPosition2 + 100.0, kStall59[2]},
        {"between 3 and 4", -1, kFlapPosition3 + 100.0, kStall59[3]},
        {"full flaps read configuration 4", -1, 16384.0, kStall59[4]},
        {"beyond every position: clean", -1, 17000.0, kStall59[0]},
        {"configuration given", 3, 0.0, kStall59[3]},
        {"configuration 5 given", 5, 0.0, kStall59[5]},
        {"configuration past the table: clean", 6, 16384.0, kStall59[0]},
        {"negative configuration other than -1: clean", -2, 16384.0, kStall59[0]},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTrailingEdgeFlaps(c.flapPosition);
        // A weight of 0 falls back on the simulator's 60 t, and the next line gives the same 60 t
        // outright. Both must pick the 59 t row, so the two results agree.
        EXPECT_EQ(getStallSpeed(c.configuration, 0.0), c.expected);
        EXPECT_EQ(getStallSpeed(c.configuration, 60000.0), c.expected);
    }
}

TEST_F(CharacteristicSpeedsTest, StallSpeedTakesTheGivenWeightOverTheSimulator) {
    // The simulator stays at 60 t throughout, so an ignored argument would show up as 144 in this
    // and the next check.
    EXPECT_EQ(getStallSpeed(0, 36000.0), 114.0f);
    EXPECT_EQ(getStallSpeed(0, 80000.0), 179.0f);
    EXPECT_EQ(getStallSpeed(0, -1.0), kStall59[0]) << "not positive: the simulator's 60 t";
}

TEST_F(CharacteristicSpeedsTest, LowestSelectableSpeedIsTheStallSpeedPlusTenPercentTruncated) {
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        // The cut is towards zero, not to the nearest knot: configuration 2 gives 1.1 x 115 =
        // 126.5 and so 126, configuration 3 gives 118.8 and so 118. The factor is a float, as is
        // the table.
        EXPECT_EQ(fmgc().getLowestSelectableSpeed(c, 0.0), static_cast<int>(1.1f * kStall59[c]));
    }
    // With -1 the configuration comes from the flaps, so they are run in first to make the answer
    // the clean one.
    setTrailingEdgeFlaps(0.0);
    EXPECT_EQ(fmgc().getLowestSelectableSpeed(-1, 0.0), 158) << "clean at 60 t: 158.4";
}

struct ApproachCase {
    const char* name;
    double windFrom;
    double windKnots;
    double correction;
};

TEST_F(CharacteristicSpeedsTest, ApproachSpeedAddsAThirdOfTheCrosswindBetween5And15) {
    // The base is 131.61 kt. Adding the correction and then truncating gives 136 when calm, 141
    // for 30 kt across and 146 at the cap, where a third of 60 kt would have been 20.
    const double base = 1.23 * kStall59[4];   // configuration 4 at 60 t
    const std::vector<ApproachCase> cases = {
        {"calm", 0.0, 0.0, 5.0},
        {"30 kt from 90 degrees", 90.0, 30.0, 10.0},
        {"12 kt across: still 5", 90.0, 12.0, 5.0},
        {"60 kt across: at most 15", 90.0, 60.0, 15.0},
        {"from 270 degrees the sine is negative", 270.0, 30.0, 5.0},
        {"from 30 degrees", 30.0, 36.0, 6.0},
        {"headwind", 0.0, 40.0, 5.0},
    };
    for (const ApproachCase& c : cases) {
        SCOPED_TRACE(c.name);
        setWind(c.windFrom, c.windKnots);
        EXPECT_EQ(fmgc().getApproachSpeed(4, 0.0), static_cast<int>(base + c.correction));
    }
}

TEST_F(CharacteristicSpeedsTest, AnEnteredApproachSpeedStands) {
    setWind(90.0, 30.0);
    // Zero is tried as well because it counts as an entry; only -1 takes the entry away and brings
    // back the computed speed, here 131.61 + 10 cut to 141.
    for (int entry : {140, 0}) {
        fmgc().setApproachSpeed(entry);
        EXPECT_EQ(fmgc().getApproachSpeed(4, 0.0), entry);
    }
    fmgc().setApproachSpeed(-1);
    EXPECT_EQ(fmgc().getApproachSpeed(4, 0.0), static_cast<int>(1.23 * kStall59[4] + 10.0));
}

struct MaxSpeedCase {
    const char* name;
    bool gearUp;
    int handle;
    double expected;
};

TEST_F(CharacteristicSpeedsTest, MaxSpeedByHandleAndGear) {
    // The token carries knots times 128, so the 350 kt limit has to be scaled before it is
    // written.
    sim->tokens().setDouble(token::kMaxOperatingSpeed, 350.0 * 128.0);   // VMO
    const std::vector<MaxSpeedCase> cases = {
        {"gear down, flaps up", false, 0, 280.0}, {"gear up, handle 0: VMO", true, 0, 350.0},
        {"gear down, handle 4", false, 4, 185.0}, {"gear up, handle 4", true, 4, 185.0},
        {"gear up, handle 1", true, 1, 230.0},    {"gear down, handle 1", false, 1, 230.0},
        {"gear up, FULL", true, 5, 177.0},
    };
    // The gear makes a difference only with the handle at 0, where 280 replaces VMO. At handles 1
    // and 4 the flap limit is already below 280, so gear up and gear down expect the same speed.
    for (const MaxSpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        setGearUp(c.gearUp);
        setFlapHandle(c.handle);
        refresh();
        EXPECT_DOUBLE_EQ(getMaxSpeed(), c.expected);
    }
    EXPECT_DOUBLE_EQ(getMaxMach(), 0.82);
}

TEST_F(CharacteristicSpeedsTest, AGearNotFullyUpCountsAsDown) {
    setGearUp(true);
    // Written after setGearUp so that this one leg overrides the raised state. The expected 280 is
    // the gear-down limit from the test above.
    sim->tokens().setDouble(token::kLeftGear, 100.0);   // one leg still moving
    refresh();
    EXPECT_DOUBLE_EQ(getMaxSpeed(), 280.0);
}

TEST_F(CharacteristicSpeedsTest, NextConfigurationMaxSpeedSkipsFromOneToThree) {
    // Indexed by the present configuration. Both 1 and 2 expect 200, so 1 doesn't look to 2 for
    // its next limit; 5 has nothing after it and gives 0.
    const double expected[] = {230.0, 200.0, 200.0, 185.0, 177.0, 0.0};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        setConfiguration(c);
        EXPECT_DOUBLE_EQ(getNextConfigMaxSpeed(), expected[c]);
    }
}

TEST_F(CharacteristicSpeedsTest, ManeuveringSpeedNeedsAnEngagedFac) {
    // The weight is supplied so that the disengaged FACs are the only cause left for the -1.
    fmgcInputs().simGrossWeightKg = [] { return 60000.0; };
    fmgcInputs().isAnyFacEngaged = [] { return false; };   // both FAC pushbuttons off
    for (int c : {0, 1, 3}) {
        setConfiguration(c);
        EXPECT_DOUBLE_EQ(fmgc().getManeuveringSpeed(), -1.0) << c;
    }
}

struct ManeuveringCase {
    int configuration;
    double expected;
};

// The handle moves with the surfaces here, so each configuration picks its own speed: green dot
// for 0, S for 1 and 2, F from 3 to 5.
TEST_F(CharacteristicSpeedsTest, ManeuveringSpeedIsGreenDotSOrFByConfiguration) {
    fmgcInputs().simGrossWeightKg = [] { return 60000.0; };
    fmgcInputs().isAnyFacEngaged = [] { return true; };
    setAltitude(0.0);
    refresh();
    // At 60 t: green dot 85 + 120, S 187, F 143.
    const std::vector<ManeuveringCase> cases = {{0, 205.0}, {1, 187.0}, {2, 187.0}, {3, 143.0}, {4, 143.0}, {5, 143.0}};
    for (const ManeuveringCase& c : cases) {
        SCOPED_TRACE(c.configuration);
        setConfiguration(c.configuration);
        EXPECT_DOUBLE_EQ(fmgc().getManeuveringSpeed(), c.expected);
    }
}

TEST_F(CharacteristicSpeedsTest, ManeuveringSpeedWithTheHandleUpIsGreenDotWhateverTheFlaps) {
    fmgcInputs().simGrossWeightKg = [] { return 60000.0; };
    fmgcInputs().isAnyFacEngaged = [] { return true; };
    setAltitude(30000.0);
    setConfiguration(3);
    // setConfiguration put the handle at 3 too, so it must be moved back afterwards. The surfaces
    // stay at 3, where F would be 143; the handle decides instead. At 30000 ft green dot is 10 kt
    // above its sea-level 205.
    setFlapHandle(0);   // the flaps still run in
    refresh();
    EXPECT_DOUBLE_EQ(fmgc().getManeuveringSpeed(), 215.0);
}

// One entry is used for all three speeds, and -1 means none. Without an entry, userExperience 0
// falls back on the table while 1 leaves the speeds at -1.
struct TakeoffCase {
    const char* name;
    int userExperience;
    int entry;
    int configuration;
    int v1, vr, v2;
};

TEST_F(CharacteristicSpeedsTest, TakeoffSpeedsAreTheEntryOrTheTableOfThePresentConfiguration) {
    sim->aircraft().set(175, 0, 150000.0);
    refresh();
    int experience = 0;
    // Captured by reference, so each case changes the experience by assigning the variable,
    // without installing the function again.
    fmgcInputs().userExperience = [&experience] { return experience; };
    const std::vector<TakeoffCase> cases = {
        {"no entry: the table of configuration 2", 0, -1, 2, 136, 142, 144},
        {"no entry: the table of configuration 3", 0, -1, 3, 142, 142, 146},
        {"no entry in configuration 1: no table", 0, -1, 1, 0, 0, 0},
        {"no entry, experienced user: none", 1, -1, 2, -1, -1, -1},
        {"an entry", 0, 130, 2, 130, 130, 130},
        {"an entry of 0", 0, 0, 2, 0, 0, 0},
        {"an entry, experienced user", 1, 128, 3, 128, 128, 128},
    };
    for (const TakeoffCase& c : cases) {
        SCOPED_TRACE(c.name);
        experience = c.userExperience;
        fmgc().setV1(c.entry);
        fmgc().setVr(c.entry);
        fmgc().setV2(c.entry);
        setConfiguration(c.configuration);
        EXPECT_EQ(fmgc().getV1(), c.v1);
        EXPECT_EQ(fmgc().getVr(), c.vr);
        EXPECT_EQ(fmgc().getV2(), c.v2);
    }
}

TEST_F(CharacteristicSpeedsTest, TableTakeoffSpeedsForAGivenOrThePresentConfiguration) {
    sim->aircraft().set(175, 0, 150000.0);
    setConfiguration(2);
    // The argument -1 means the present configuration, 2 here. The next line asks for 3 while the
    // aircraft stays in 2, so an ignored argument would return 144 again.
    EXPECT_EQ(fmgc().getTableV2(-1), 144);
    EXPECT_EQ(fmgc().getTableV2(3), 146);
    EXPECT_EQ(fmgc().getTableV1(4), getTakeoffV1(4));
    // Configuration 5, like the out-of-range 9 below, has no take-off table and reads 0 rather
    // than -1.
    EXPECT_EQ(fmgc().getTableVr(5), 0);
    EXPECT_EQ(fmgc().getTableV1(9), 0);
}

struct ThrustCase {
    const char* name;
    int mode;
    double temperature;
    double altitude;
    double expected;
};

// The expected values come from the rating functions themselves, so this checks which rating a
// mode selects, not the rating's numbers. Above its table TOGA falls back on MCT, and modes
// without a rating give 0.
TEST_F(CharacteristicSpeedsTest, ThrustLimitByLeverMode) {
    const std::vector<ThrustCase> cases = {
        {"manual range: climb", ThrustLevers::kManual, 14.0, 5000.0, getClimbN1Limit(14.0, 5000)},
        {"CL", ThrustLevers::kClimb, 14.0, 5000.0, getClimbN1Limit(14.0, 5000)},
        {"MCT", ThrustLevers::kMct, -20.0, 15000.0, getMctN1Limit(-20.0, 15000)},
        {"TOGA low", ThrustLevers::kToga, 30.0, 2000.0, getTogaN1Limit(30.0, 2000)},
        {"TOGA above its table", ThrustLevers::kToga, 30.0, 12000.0, getMctN1Limit(30.0, 12000)},
        {"idle", ThrustLevers::kIdle, 14.0, 5000.0, 0.0},
        {"reverse", ThrustLevers::kReverse, 14.0, 5000.0, 0.0},
        {"unknown mode", 7, 14.0, 5000.0, 0.0},
        {"negative mode", -1, 14.0, 5000.0, 0.0},
    };
    for (const ThrustCase& c : cases) {
        SCOPED_TRACE(c.name);
        setOutsideAirTemperature(c.temperature);
        setAltitude(c.altitude);
        refresh();
        EXPECT_DOUBLE_EQ(fmgc().getThrustLimit(c.mode), c.expected);
    }
}

TEST_F(CharacteristicSpeedsTest, FlexNeverBelowTheClimbRatingAtTheReductionAltitude) {
    // Experience 1 keeps the default flexible temperature out of play, so an entry of -1 further
    // down really means none.
    fmgcInputs().userExperience = [] { return 1; };
    fmgc().setReductionAltitude(3000);
    setAltitude(0.0);
    setOutsideAirTemperature(30.0);
    refresh();
    // A high flexible temperature asks less than the climb rating at 3000 ft
    // (not at the present altitude): the climb rating there.
    fmgc().setFlexTemp(70);
    // The limit is the larger of the flexible rating and the climb rating. This assertion, and its
    // counterpart below, prove that the chosen temperature puts the intended one on top; otherwise
    // the check after it could pass without testing that side.
    ASSERT_LT(getFlexN1Limit(30.0, 0, 70), getClimbN1Limit(30.0, 3000));
    EXPECT_DOUBLE_EQ(fmgc().getThrustLimit(ThrustLevers::kFlex), getClimbN1Limit(30.0, 3000));
    // A low one asks more: the flexible rating.
    fmgc().setFlexTemp(35);
    ASSERT_GT(getFlexN1Limit(30.0, 0, 35), getClimbN1Limit(30.0, 3000));
    EXPECT_DOUBLE_EQ(fmgc().getThrustLimit(ThrustLevers::kFlex), getFlexN1Limit(30.0, 0, 35));
    // None entered: the MCT rating stands for it.
    fmgc().setFlexTemp(-1);
    EXPECT_DOUBLE_EQ(fmgc().getThrustLimit(ThrustLevers::kFlex),
                     std::max(getMctN1Limit(30.0, 0), getClimbN1Limit(30.0, 3000)));
}

TEST_F(CharacteristicSpeedsTest, FlexUsesTheDefaultFlexibleTemperatureForANewUser) {
    // With experience 0 and no entry made, the default temperature takes the place of the MCT
    // fallback. The climb rating at the reduction altitude remains the floor.
    fmgcInputs().userExperience = [] { return 0; };
    setAltitude(0.0);
    setOutsideAirTemperature(14.0);
    refresh();
    EXPECT_DOUBLE_EQ(fmgc().getThrustLimit(ThrustLevers::kFlex),
                     std::max(getFlexN1Limit(14.0, 0, fmgc().getDefaultFlexTemp()),
                              getClimbN1Limit(14.0, fmgc().getReductionAltitude())));
}

struct LeverCase {
    const char* name;
    double lever;
    int mode;
};

TEST_F(CharacteristicSpeedsTest, CurrentThrustLimitFollowsTheLevers) {
    setOutsideAirTemperature(14.0);
    setAltitude(500.0);
    refresh();
    const std::vector<LeverCase> cases = {
        {"idle", 0.0, ThrustLevers::kIdle},
        {"CL", 85.0, ThrustLevers::kClimb},
        {"FLX on the ground", 90.0, ThrustLevers::kFlex},
        {"TOGA", 100.0, ThrustLevers::kToga},
    };
    for (const LeverCase& c : cases) {
        SCOPED_TRACE(c.name);
        thrust().onThrottleAxis(axisFor(c.lever));
        // Asserted before the limits are compared, so a lever position that lands in the wrong
        // detent fails here and not as a puzzling thrust value.
        ASSERT_EQ(thrust().getFadecMode(), c.mode);
        EXPECT_DOUBLE_EQ(fmgc().getCurrentThrustLimit(), fmgc().getThrustLimit(c.mode));
    }
    // The levers are still at TOGA from the last case. An absolute floor is needed because the
    // loop compares two results of the same object, which would also agree if both were 0.
    EXPECT_GT(fmgc().getCurrentThrustLimit(), 80.0) << "the TOGA rating";
}

}  // namespace
