// Reference speeds over their tables, with the simulator's weight and
// altitude from a stand-in host.
#include "systems/reference_speeds.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/gauge/host_tokens.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Supplies the two host values the speed lookups read for themselves, gross weight and altitude.
// Tests of pure tables or of functions given all their inputs use plain TEST and need no host.
class ReferenceSpeedsTest : public SimVarsTest {
protected:
    void SetUp() override {
        SimVarsTest::SetUp();
        refresh();
    }
    // The simulator holds the weight in pounds while most lookups here work in kilograms; tests
    // that think in kilograms divide by 0.4536 before calling this. The frame makes the new weight
    // visible to the getters.
    void setGrossWeightPounds(double pounds) {
        aircraft().set(175, 0, pounds);
        refreshFrames(1);
    }
    void setAltitudeFeet(double feet) {
        tokens().setDouble(token::kBaroAltitude, feet);
        refreshFrames(1);
    }
};

// One climb speed and one Mach number suffice per case, because cruise shares the climb speed and
// all three phases share the Mach number.
struct EconCase {
    const char* name;
    int altitude;
    int costIndex;
    int climb;
    int descent;
    double mach;
};

TEST(EconSpeeds, FollowAltitudeAndCostIndexWithTheirCaps) {
    // Knots change by one per whole thousand feet from 33000 ft, while Mach uses the exact
    // difference over 300000. At 32500 ft the speeds stay 281 and 241 but Mach rises by about
    // 0.0017. Speeds stop at 340 kt and Mach at 0.8: in the last case the sum of about 0.851 is
    // cut to 0.8, and the climb speed of 319 stays below its cap.
    const std::vector<EconCase> cases = {
        {"CI 50 at FL350", 35000, 50, 298, 298, 0.71 + 0.0714 - 2000.0 / 300000.0},
        {"CI 100 at FL100 reaches both caps", 10000, 100, 340, 340, 0.8},
        {"CI 0 at the reference altitude", 33000, 0, 281, 241, 0.71},
        // Dk is a whole-number quotient toward zero: 500 ft below gives 0, 1500 ft above -1.
        {"half a thousand below", 32500, 0, 281, 241, 0.71 + 500.0 / 300000.0},
        {"one and a half thousand above", 34500, 0, 280, 240, 0.71 - 1500.0 / 300000.0},
        {"descent alone capped", 25000, 80, 319, 340, std::min(0.71 + 8000.0 / 300000.0 + 0.1142, 0.8)},
    };
    for (const EconCase& c : cases) {
        SCOPED_TRACE(c.name);
        int climb = 0, cruise = 0, descent = 0;
        double climbMach = 0, cruiseMach = 0, descentMach = 0;
        computeEconSpeeds(c.altitude, c.costIndex, &climb, &climbMach, &cruise, &cruiseMach, &descent, &descentMach);
        EXPECT_EQ(climb, c.climb);
        EXPECT_EQ(cruise, c.climb);
        EXPECT_EQ(descent, c.descent);
        EXPECT_NEAR(climbMach, c.mach, 1e-12);
        EXPECT_DOUBLE_EQ(cruiseMach, climbMach);
        EXPECT_DOUBLE_EQ(descentMach, climbMach);
    }
}

// Extreme cost indices would exceed the int range if multiplied as integers. Only the upper caps
// are asserted, so how low a speed may fall for a negative index is left open.
TEST(EconSpeeds, AnyCostIndexGivesSpeedsWithinTheirCaps) {
    for (int ci : {std::numeric_limits<int>::min(), -1000000, 0, 999, std::numeric_limits<int>::max()}) {
        int climb = 0, cruise = 0, descent = 0;
        double climbMach = 0, cruiseMach = 0, descentMach = 0;
        computeEconSpeeds(35000, ci, &climb, &climbMach, &cruise, &cruiseMach, &descent, &descentMach);
        EXPECT_LE(climb, 340) << ci;
        EXPECT_LE(descent, 340) << ci;
        EXPECT_LE(climbMach, 0.8) << ci;
    }
}

// Each output pointer may be null on its own. The one given still receives the full result, the
// same 298 as in the first case above.
TEST(EconSpeeds, SkipsMissingOutputs) {
    int descent = 0;
    computeEconSpeeds(35000, 50, nullptr, nullptr, nullptr, nullptr, &descent, nullptr);
    EXPECT_EQ(descent, 298);
}

struct TakeoffCase {
    const char* name;
    double pounds;
    int config;
    int v1, vr, v2;
};

TEST_F(ReferenceSpeedsTest, TakeoffSpeedsComeFromTheRowAtOrBelowTheWeight) {
    // No interpolation takes place: 151,900 lb reads the 150 row although the next may be closer.
    // Outside the table the end rows serve, so 99,000 lb is rounded up to the 100 row.
    // Configurations without a table, negative ones included, give 0 for all three speeds.
    const std::vector<TakeoffCase> cases = {
        {"config 2 at 150,000 lb", 150000.0, 2, 136, 142, 144},
        {"config 2 between rows takes the lighter", 151900.0, 2, 136, 142, 144},
        {"201,000 lb uses the 190 row", 201000.0, 2, 156, 163, 163},
        {"99,000 lb uses the 100 row", 99000.0, 2, 105, 110, 116},
        {"config 3: VR is V1", 150000.0, 3, 142, 142, 146},
        {"config 4 at 100,000 lb", 100000.0, 4, 104, 104, 113},
        {"config 4 at 190,000 lb", 190000.0, 4, 156, 156, 157},
        {"config 0 has no table", 150000.0, 0, 0, 0, 0},
        {"config 1 has no table", 150000.0, 1, 0, 0, 0},
        {"config 5 has no table", 150000.0, 5, 0, 0, 0},
        {"config above 5", 150000.0, 9, 0, 0, 0},
        {"negative config", 150000.0, -1, 0, 0, 0},
    };
    for (const TakeoffCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The takeoff lookups take only the configuration, so the weight has to reach them through
        // the simulator.
        setGrossWeightPounds(c.pounds);
        EXPECT_EQ(getTakeoffV1(c.config), c.v1);
        EXPECT_EQ(getTakeoffVr(c.config), c.vr);
        EXPECT_EQ(getTakeoffV2(c.config), c.v2);
    }
}

struct RetractionCase {
    const char* name;
    double kg;
    int f, s;
};

TEST_F(ReferenceSpeedsTest, RetractionSpeedsInterpolateInTheirBand) {
    // Rows lie 2 t apart, from 117 and 153 at 40 t to 120 and 157 at 42 t. At 41.5 t the fraction
    // is 0.75, so F is 119.25, cut to 119, and S is 156. Below the first row the answer is 0, not
    // the first row's speed.
    const std::vector<RetractionCase> cases = {
        {"below 40 t", 39999.0, 0, 0},
        {"at 40 t", 40000.0, 117, 153},
        {"at 41 t: 118.5 truncated", 41000.0, 118, 155},
        {"at 41.5 t", 41500.0, 119, 156},
        {"band boundary 42 t", 42000.0, 120, 157},
        {"63.9 t", 63900.0, 147, 193},
        {"64 t and up hold the last row", 64000.0, 148, 194},
        {"far above", 90000.0, 148, 194},
    };
    for (const RetractionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getFlapRetractionSpeed(c.kg), c.f);
        EXPECT_EQ(getSlatRetractionSpeed(c.kg), c.s);
    }
}

TEST_F(ReferenceSpeedsTest, RetractionSpeedsUseTheSimulatorWeightWhenNoneIsGiven) {
    // A given weight of zero or less means "ask the simulator", so these calls do not return the 0
    // of a weight below 40 t. The fraction is 0.6: 117 + 1.8 and 153 + 2.4, both cut to whole
    // knots.
    setGrossWeightPounds(41200.0 / 0.4536);   // 41.2 t: F 118.8, S 155.4
    EXPECT_EQ(getFlapRetractionSpeed(0.0), 118);
    EXPECT_EQ(getSlatRetractionSpeed(-5.0), 155);
}

struct StallCase {
    const char* name;
    double kg;
    float clean, full;
};

TEST_F(ReferenceSpeedsTest, StallSpeedsComeFromTheRowAtOrBelowTheWeight) {
    // The row changes only when the next weight is reached, so 40.9 t still reads 114 while 41 t
    // reads 119. Weights beyond either end use the end rows.
    const std::vector<StallCase> cases = {
        {"30 t uses the 36 t row", 30000.0, 114.0f, 82.0f},
        {"36 t", 36000.0, 114.0f, 82.0f},
        {"40.9 t still the 36 t row", 40900.0, 114.0f, 82.0f},
        {"41 t", 41000.0, 119.0f, 87.0f},
        {"60 t", 60000.0, 144.0f, 105.0f},
        {"77 t", 77000.0, 179.0f, 121.0f},
        {"80 t uses the 77 t row", 80000.0, 179.0f, 121.0f},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float* s = getStallSpeedsForWeight(c.kg);
        // Stops this test before the indexing below would read through a null pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s[0], c.clean);
        EXPECT_EQ(s[5], c.full);
    }
}

// The result pointer stays the same from call to call. A caller that needs speeds for two weights
// must copy the first six values before asking again: here the pointer obtained for 36 t ends up
// showing the 77 t row.
TEST_F(ReferenceSpeedsTest, StallLookupOverwritesTheOneSharedArray) {
    const float* light = getStallSpeedsForWeight(36000.0);
    const float* heavy = getStallSpeedsForWeight(77000.0);
    EXPECT_EQ(light, heavy);
    const float expected[6] = {179, 140, 134, 125, 124, 121};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(light[i], expected[i]) << i;
}

TEST_F(ReferenceSpeedsTest, StallSpeedsUseTheSimulatorWeightWhenNoneIsGiven) {
    setGrossWeightPounds(60000.0 / 0.4536);
    EXPECT_EQ(getStallSpeedsForWeight(0.0)[1], 121.0f);
}

TEST(ReferenceSpeeds, MaximumSpeedsByConfigurationAndGear) {
    // Index 0 is the highest limit and each further configuration lowers it. The gear limit is
    // separate from the six entries.
    const float expected[6] = {350, 230, 215, 200, 185, 177};
    const float* vfe = getVfeTable();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(vfe[i], expected[i]) << i;
    EXPECT_EQ(getGearDownMaxSpeed(), 280);
}

struct GreenDotCase {
    const char* name;
    double kg;
    double altitude;
    int expected;
};

TEST_F(ReferenceSpeedsTest, GreenDotAddsAKnotPerThousandFeetAbove20000) {
    // The base is 85 plus twice the weight in tonnes, 205 at 60 t. Only complete thousands above
    // 20,000 ft count, so 20,999 ft adds nothing and 30,000 ft adds 10. For 60,499 kg the formula
    // gives 205.998, which is still reported as 205.
    const std::vector<GreenDotCase> cases = {
        {"60 t at 30,000 ft", 60000.0, 30000.0, 215},
        {"60 t at 20,000 ft", 60000.0, 20000.0, 205},
        {"60 t at 20,999 ft", 60000.0, 20999.0, 205},
        {"60 t at 21,000 ft", 60000.0, 21000.0, 206},
        {"60 t on the ground", 60000.0, 0.0, 205},
        {"weight truncated", 60499.0, 0.0, 205},
    };
    for (const GreenDotCase& c : cases) {
        SCOPED_TRACE(c.name);
        setAltitudeFeet(c.altitude);
        EXPECT_EQ(getGreenDotSpeed(c.kg), c.expected);
    }
}

TEST_F(ReferenceSpeedsTest, GreenDotUsesTheSimulatorWeightWhenNoneIsGiven) {
    // At ground level no altitude knots are added, so the result depends on the simulator's weight
    // alone.
    setAltitudeFeet(0.0);
    setGrossWeightPounds(50200.0 / 0.4536);   // 85 + 100.4
    EXPECT_EQ(getGreenDotSpeed(0.0), 185);
}

}  // namespace
