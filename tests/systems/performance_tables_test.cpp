// Performance tables over the simulator's empty weight, engine count and
// altitude from a stand-in host.
#include "systems/performance_tables.h"

#include <cmath>
#include <vector>

#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

class PerformanceTablesTest : public SimVarsTest {
protected:
    // The engine count is written after the first refresh and followed by one more frame, so the
    // variable layer has it before any test asks for it.
    void SetUp() override {
        SimVarsTest::SetUp();
        refresh();
        tokens().setDouble(token::kEngineCount, 2);   // two engines
        refreshFrames(1);
        empty = SimVars::getEmptyWeightKg();
        // The lookups take whole kilograms, so the empty weight is rounded first. The reference
        // can therefore differ from the exact weight by up to half a kilogram.
        climbReference = static_cast<int>(std::lround(empty)) + 8400;
        descentReference = static_cast<int>(std::lround(empty)) + 5610;
    }
    // Runs a frame after writing the token, so that the next lookup sees the new altitude.
    void setAltitudeFeet(double feet) {
        tokens().setDouble(token::kBaroAltitude, feet);
        refreshFrames(1);
    }
    double empty = 0.0;
    int climbReference = 0;
    int descentReference = 0;
};

struct ClimbCase {
    const char* name;
    int altitude;
    int weightAboveReference;
    float time, distance, fuel;
};

TEST_F(PerformanceTablesTest, ClimbInterpolatesTheWeightBlendedRows) {
    // Weight corrections count whole 1000 kg steps, cut toward zero: 1500 gives 1, 999 and -900
    // give 0, 3500 gives 3. Each altitude row has its own amount per step. Above 33000 ft the last
    // segment's slope goes on, so 35000 ft takes 1064 + 2 * 53 = 1170 for time. At or below sea
    // level all three results are 0.
    const std::vector<ClimbCase> cases = {
        {"reference weight to 33000 ft", 33000, 0, 1064.0f, 69.5f, 1319.0f},
        {"35000 ft extrapolates the top segment", 35000, 0, 1064.0f + 2 * 53.0f, 69.5f + 2 * 4.8f, 1319.0f + 2 * 40.0f},
        {"halfway to 1000 ft", 500, 0, 23.0f, 0.65f, 33.0f},
        {"sea level", 0, 0, 0.0f, 0.0f, 0.0f},
        {"below sea level", -500, 0, 0.0f, 0.0f, 0.0f},
        {"999 kg above the reference: no step", 33000, 999, 1064.0f, 69.5f, 1319.0f},
        {"1500 kg above: one step", 33000, 1500, 1064.0f + 9.349f, 69.5f + 1.982f, 1319.0f + 40.06f},
        {"1500 kg below: one step down", 33000, -1500, 1064.0f - 9.349f, 69.5f - 1.982f, 1319.0f - 40.06f},
        {"900 kg below: toward zero, no step", 33000, -900, 1064.0f, 69.5f, 1319.0f},
        {"6000 ft keeps its odd fuel slope", 6000, 3500, 246.0f + 3 * 5.74f, 8.0f + 3 * 0.284f, 368.0f + 3 * 4.02f},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = climbReference + c.weightAboveReference;
        // Adjacent floats near 1319 lie about 0.00012 apart, so time and fuel get a wider
        // tolerance than the distances, which stay below 100.
        EXPECT_NEAR(getClimbTime(c.altitude, w), c.time, 1e-3);
        EXPECT_NEAR(getClimbDistance(c.altitude, w), c.distance, 1e-4);
        EXPECT_NEAR(getClimbFuel(c.altitude, w), c.fuel, 1e-3);
    }
}

// The target caps the answer: once the distance exceeds what the climb to the target needs, the
// target itself comes back.
struct ClimbAltitudeCase {
    const char* name;
    float distance;
    int target;
    int weightAboveReference;
    float expected;
};

TEST_F(PerformanceTablesTest, ClimbAltitudeAtDistanceInvertsTheDistanceRow) {
    // 74.3 NM is 69.5 plus one more top segment of 4.8, hence 34000 ft, still under the 35000 ft
    // target. A negative distance yields -1 rather than an altitude. In the last case the 1000 ft
    // row moves from 1.3 to 1.3295 NM, a shift the forward lookup would drop because 500 kg is not
    // a whole step.
    const std::vector<ClimbAltitudeCase> cases = {
        {"past the climb to the target", 80.0f, 20000, 0, 20000.0f},
        {"halfway to the first grid point", 0.65f, 33000, 0, 500.0f},
        {"on a grid point", 1.3f, 33000, 0, 1000.0f},
        {"at the top of the table", 69.5f, 35000, 0, 33000.0f},
        {"beyond the top of the table", 74.3f, 35000, 0, 34000.0f},
        {"a negative distance", -1.0f, 33000, 0, -1.0f},
        // The inverse blends with the real weight factor: 500 kg above is half a step.
        {"half a step heavier", 1.3f + 0.5f * 0.059f, 33000, 500, 1000.0f},
    };
    for (const ClimbAltitudeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = climbReference + c.weightAboveReference;
        // The real factor uses the exact empty weight; the whole kilograms of the reference shift it slightly.
        EXPECT_NEAR(getClimbAltitudeAtDistance(c.distance, c.target, w), c.expected, 0.5);
    }
}

struct CruiseTimeCase {
    int altitude;
    double trueAirspeed;
};

TEST_F(PerformanceTablesTest, CruiseTimeAtTheInterpolatedTrueAirspeed) {
    // Outside the table the speed is a fixed value, not an extrapolation: 41000 ft and 5000 ft
    // give the same 394 kt.
    const std::vector<CruiseTimeCase> cases = {
        {39000, 447.0}, {38000, 447.0}, {30000, 458.5}, {20000, 400.0}, {21000, 406.0},
        {19000, 394.0},   // outside the table: 394 kt
        {41000, 394.0}, {5000, 394.0},
    };
    for (const CruiseTimeCase& c : cases) {
        SCOPED_TRACE(c.altitude);
        // The result is in minutes for a distance in nautical miles: 300 NM at 447 kt takes about
        // 40.27.
        EXPECT_NEAR(getCruiseTime(c.altitude, 300.0f), 300.0 / c.trueAirspeed * 60.0, 1e-4);
    }
}

// Weights here are absolute kilograms, not offsets from a reference.
struct FuelFlowCase {
    const char* name;
    int altitude;
    int weight;
    double perEngine;   // kg/h before the margin
};

TEST_F(PerformanceTablesTest, CruiseFuelFlowIsBilinearInsideTheTable) {
    // At 30000 ft and 47000 kg both directions are halfway: 1246 on the 44000 kg column and 1272.5
    // on the next average to 1259.25. From 80000 kg up, and also below the lightest column, the
    // weight is not interpolated and the heaviest column answers; at 30000 ft that is one row's
    // 1498, not a mean of two rows.
    const std::vector<FuelFlowCase> cases = {
        {"on a row, between columns", 39000, 47000, (918.0 + 973.0) / 2},
        {"between rows and columns", 30000, 47000, ((1205.0 + 1287.0) / 2 + (1234.0 + 1311.0) / 2) / 2},
        {"on a column", 30000, 44000, (1205.0 + 1287.0) / 2},
        {"exactly 80000 kg: the upper row's value", 30000, 80000, 1498.0},
        {"lighter than the table: the heaviest value", 30000, 40000, 1498.0},
        {"heavier than the table", 36000, 90000, 1500.0},
        // Off the altitude band the nearest row serves.
        {"above 39000 ft", 41000, 47000, (918.0 + 973.0) / 2},
        {"19000 ft", 19000, 47000, (1303.0 + 1324.0) / 2},
        {"far below", 3000, 80000, 1496.0},
    };
    for (const FuelFlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flow is for one engine, although the host has two, and includes a 10 % margin: 1498
        // becomes 1647.8.
        EXPECT_NEAR(getCruiseFuelFlow(c.altitude, c.weight), static_cast<float>(c.perEngine) * 1.1f, 1e-2);
    }
}

struct DescentCase {
    const char* name;
    int altitude;
    int weightAboveReference;
    float time, distance, fuel;
};

TEST_F(PerformanceTablesTest, DescentCountsFromTheAltitudeDownToTheEndOfDescent) {
    // Every distance carries a fixed 15 NM and every fuel figure a fixed 250 on top of the table
    // part, while time has no such addition. At or below 2000 ft only those constants remain. From
    // 2500 ft half the lowest segment is added: 2.4 + 15 = 17.4 NM and 12.5 + 250 = 262.5 of fuel.
    // Above 33000 ft each 1000 ft adds a fifth of the top five segments, so 34000 ft gives 866.6
    // for time.
    const std::vector<DescentCase> cases = {
        {"from 33000 ft", 33000, 0, 853.0f, 73.5f + 15.0f, 228.0f + 250.0f},
        {"from 2000 ft", 2000, 0, 0.0f, 15.0f, 250.0f},
        {"from below 2000 ft", 1000, 0, 0.0f, 15.0f, 250.0f},
        {"halfway between 3000 and 2000 ft", 2500, 0, (853.0f - 774.0f) / 2, (73.5f - 68.7f) / 2 + 15.0f,
         (228.0f - 203.0f) / 2 + 250.0f},
        {"from 32500 ft", 32500, 0, 853.0f - 12.5f, 73.5f - 1.55f + 15.0f, 228.0f - 3.0f + 250.0f},
        {"above the table: the top five segments' slope", 34000, 0, 853.0f + 68.0f / 5, 73.5f + 8.3f / 5 + 15.0f,
         228.0f + 17.0f / 5 + 250.0f},
        {"one step heavier", 33000, 1500, 853.0f + 5.998f, 73.5f + 0.6f + 15.0f, 228.0f + 1.363f + 250.0f},
    };
    for (const DescentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = descentReference + c.weightAboveReference;
        EXPECT_NEAR(getDescentTime(c.altitude, w), c.time, 1e-3);
        EXPECT_NEAR(getDescentDistance(c.altitude, w), c.distance, 1e-4);
        EXPECT_NEAR(getDescentFuel(c.altitude, w), c.fuel, 1e-3);
    }
}

// The cap is an upper limit in feet on the returned altitude.
struct DescentAltitudeCase {
    const char* name;
    float distance;
    int cap;
    float expected;
};

TEST_F(PerformanceTablesTest, DescentAltitudeAtDistanceInvertsTheProfile) {
    // At the reference weight the profile runs from 15 NM at 2000 ft to 88.5 NM at 33000 ft.
    const std::vector<DescentAltitudeCase> cases = {
        {"below 15 NM", 10.0f, 39000, 2000.0f},
        {"at 15 NM", 15.0f, 39000, 2000.0f},
        {"halfway up the last segment", 17.4f, 39000, 2500.0f},
        {"capped", 17.4f, 2200, 2200.0f},
        {"at the top", 88.5f, 39000, 33000.0f},
        {"beyond the top", 88.5f + 8.3f, 39000, 38000.0f},
        {"beyond the top, capped", 88.5f + 8.3f, 35000, 35000.0f},
    };
    for (const DescentAltitudeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(getDescentAltitudeAtDistance(c.distance, c.cap, descentReference), c.expected, 0.1);
    }
}

// The inverse keeps a row prepared for a weight. Switching weights back and forth shows that the
// row is rebuilt whenever the weight differs, so no answer comes from the previous weight.
TEST_F(PerformanceTablesTest, DescentAltitudeFollowsANewWeight) {
    const float atReference = getDescentAltitudeAtDistance(50.0f, 39000, descentReference);
    // 6000 kg heavier: a longer descent, so 50 NM out lies lower on the profile.
    const float heavier = getDescentAltitudeAtDistance(50.0f, 39000, descentReference + 6500);
    // A margin of 100 ft rules out a difference caused by rounding alone.
    EXPECT_LT(heavier, atReference - 100.0f);
    // Other lookups between do not disturb the kept row.
    getDescentDistance(20000, descentReference + 20000);
    getClimbDistance(20000, descentReference + 20000);
    EXPECT_FLOAT_EQ(getDescentAltitudeAtDistance(50.0f, 39000, descentReference), atReference);
    EXPECT_FLOAT_EQ(getDescentAltitudeAtDistance(50.0f, 39000, descentReference + 6500), heavier);
    // The inverse agrees with the forward lookup.
    EXPECT_NEAR(getDescentDistance(static_cast<int>(atReference), descentReference), 50.0f, 0.05f);
}

TEST_F(PerformanceTablesTest, ReserveFuelIsTheLowCruiseFlowOfAllEnginesPerMinute) {
    // A negative weight is answered with -1, whereas 0 kg goes through the table as an off-column
    // weight.
    EXPECT_FLOAT_EQ(getReserveFuelPerMinute(-1), -1.0f);
    // 19001 ft lies in the 21000-19000 ft band, almost on its lower row.
    const double f = (21000.0 - 19001.0) / 2000.0;
    const double lo = 1291.0 + (1303.0 - 1291.0) * f;
    const double hi = 1313.0 + (1324.0 - 1313.0) * f;
    const double perEngine = (lo + hi) / 2;   // 47000 kg, halfway between the columns
    EXPECT_NEAR(getReserveFuelPerMinute(47000), 2 * perEngine / 60.0, 1e-3);
    // The engine count is read from the host again after a frame, so doubling it doubles the
    // result.
    tokens().setDouble(token::kEngineCount, 4);
    refreshFrames(1);
    EXPECT_NEAR(getReserveFuelPerMinute(47000), 4 * perEngine / 60.0, 1e-3);
    // Off the weight columns: the 80000 kg value of the row, not interpolated along the altitude.
    EXPECT_NEAR(getReserveFuelPerMinute(0), 4 * 1491.0 / 60.0, 1e-3);
}

TEST_F(PerformanceTablesTest, MaxAltitudeCeilingAndIdleN1) {
    // The three points lie on one line that loses 1000 ft per 3240 kg. It is not cut off at 39000
    // ft: 54160 kg gives 40000, although the ceiling below is flight level 390.
    EXPECT_DOUBLE_EQ(getMaxAltitudeForWeight(57400.0), 39000.0);
    EXPECT_NEAR(getMaxAltitudeForWeight(60640.0), 38000.0, 1e-6);
    EXPECT_NEAR(getMaxAltitudeForWeight(54160.0), 40000.0, 1e-6);
    EXPECT_EQ(getCeilingFlightLevel(), 390);
    for (double feet : {0.0, 1500.0, 15000.0, 37000.0}) {
        // Idle N1 takes no argument and reads the host's altitude, growing by 1 per 1500 ft: 15000
        // ft gives 33.5.
        setAltitudeFeet(feet);
        EXPECT_NEAR(getIdleN1ForAltitude(), 23.5 + feet / 1500.0, 1e-9) << feet;
    }
}

}  // namespace
