// Thrust ratings: bilinear lookups on the telling rows, clamping at the grid's
// edges, the take-off table's ceiling and the flexible rating's rows.
#include "systems/thrust_ratings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// One lookup with its expected result. The rating is held as a function so that climb, MCT and
// TOGA cases share one table and one loop.
struct RatingCase {
    const char* name;
    std::function<double(double, int)> rating;
    double temperature;
    int altitude;
    double expected;
};

TEST(ThrustRatings, InterpolateBetweenGridCellsAndClampOutside) {
    // Cells outside the envelope hold 0 and take part in the interpolation like any other. At 30 C
    // and 29000 ft the result is halfway between 86.6 at 27000 ft and 0 at 31000 ft, so 43.3; at
    // 33000 ft both neighbours are 0. Beyond the grid the nearest edge is used, so -70 C reads as
    // -54 C.
    const std::vector<RatingCase> cases = {
        {"CLB on a grid cell", getClimbN1Limit, 14.0, 3000, 86.0},
        {"CLB halfway to the next altitude", getClimbN1Limit, 14.0, 5000, (86.0 + 87.7) / 2},
        {"CLB halfway to a cell outside the envelope", getClimbN1Limit, 30.0, 29000, 43.3},
        {"CLB outside the envelope", getClimbN1Limit, 30.0, 33000, 0.0},
        {"CLB cold corner", getClimbN1Limit, -54.0, -1000, 73.5},
        {"CLB colder than the grid is clamped", getClimbN1Limit, -70.0, -1000, 73.5},
        {"CLB below the grid is clamped", getClimbN1Limit, -54.0, -5000, 73.5},
        {"CLB above the grid is clamped", getClimbN1Limit, -54.0, 45000, 83.9},
        {"CLB hot and low", getClimbN1Limit, 54.0, 3000, 84.0},
        {"CLB hotter than the grid is clamped", getClimbN1Limit, 80.0, -1000, 83.7},
        {"MCT on a grid cell", getMctN1Limit, 14.0, 19000, 94.2},
        {"MCT hot and high", getMctN1Limit, 54.0, 7000, 0.0},
        {"MCT cold at 39000 ft", getMctN1Limit, -54.0, 39000, 84.1},
        {"TOGA on a grid cell", getTogaN1Limit, 14.0, 8000, 99.0},
        {"TOGA at 9200 ft uses its own table", getTogaN1Limit, 30.0, 9200, 96.7},
        {"TOGA halfway between 9000 and 9200 ft", getTogaN1Limit, 30.0, 9100, (96.9 + 96.7) / 2},
        {"TOGA at 9201 ft is the MCT rating", getTogaN1Limit, 30.0, 9201, getMctN1Limit(30.0, 9201)},
        {"TOGA below the grid", getTogaN1Limit, -54.0, -3000, 78.7},
        {"TOGA hot at 2000 ft", getTogaN1Limit, 54.0, 2000, 93.9},
    };
    // The averages in the table are left as expressions, so the tolerance has to cover rounding
    // only.
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.rating(c.temperature, c.altitude), c.expected, 1e-9);
    }
}

// A whole table row at one temperature. altitudes and values are paired by index and must have the
// same length, because the loop below runs over altitudes and reads values unchecked.
struct ToldRow {
    const char* name;
    std::function<double(double, int)> rating;
    double temperature;
    std::vector<int> altitudes;
    std::vector<double> values;
};

TEST(ThrustRatings, GridPointsOfTheToldRowsReadBackExactly) {
    // Climb and MCT share this grid with its even 4000 ft steps.
    const std::vector<int> climbGrid = {-1000, 3000, 7000, 11000, 15000, 19000, 23000, 27000, 31000, 35000, 39000};
    // The TOGA grid has 1000 ft steps but ends with one of 200 ft, so its cell cannot be found by
    // a plain division all the way up.
    const std::vector<int> togaGrid = {-1000, 0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9200};
    // On a grid point the interpolation must return the stored cell itself, the zeros outside the
    // envelope included. A row shifted by one column would show up here at once.
    const std::vector<ToldRow> rows = {
        {"CLB -54", getClimbN1Limit, -54, climbGrid, {73.5, 75.4, 77.0, 77.8, 78.8, 79.8, 80.7, 81.5, 82.5, 83.9, 83.9}},
        {"CLB 14", getClimbN1Limit, 14, climbGrid, {83.9, 86.0, 87.7, 88.6, 89.7, 89.6, 89.7, 89.2, 88.4, 86.8, 85.6}},
        {"CLB 30", getClimbN1Limit, 30, climbGrid, {86.1, 87.8, 87.9, 88.5, 88.2, 87.8, 87.2, 86.6, 0, 0, 0}},
        {"CLB 54", getClimbN1Limit, 54, climbGrid, {83.7, 84.0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"MCT -54", getMctN1Limit, -54, climbGrid, {75.6, 77.6, 79.2, 81.1, 85.2, 87.3, 87.0, 83.2, 84.3, 85.1, 84.1}},
        {"MCT 14", getMctN1Limit, 14, climbGrid, {86.1, 88.4, 90.1, 92.0, 94.0, 94.2, 92.4, 87.1, 86.5, 0, 0}},
        {"MCT 30", getMctN1Limit, 30, climbGrid, {88.4, 89.8, 89.7, 90.0, 91.5, 92.0, 0, 0, 0, 0, 0}},
        {"MCT 54", getMctN1Limit, 54, climbGrid, {86.2, 87.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"TOGA -54", getTogaN1Limit, -54, togaGrid,
         {78.7, 79.6, 80.2, 80.9, 82.1, 83.4, 84.8, 86.2, 86.8, 87.3, 87.0, 87.0}},
        {"TOGA 14", getTogaN1Limit, 14, togaGrid, {89.6, 90.5, 91.3, 91.9, 93.3, 94.8, 96.2, 97.7, 98.4, 99.0, 98.6, 98.6}},
        {"TOGA 30", getTogaN1Limit, 30, togaGrid, {91.9, 92.9, 93.6, 94.3, 95.7, 97.2, 97.7, 98.5, 98.4, 97.9, 96.9, 96.7}},
        {"TOGA 54", getTogaN1Limit, 54, togaGrid, {93.6, 93.9, 94.0, 93.9, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ToldRow& r : rows) {
        for (std::size_t i = 0; i < r.altitudes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << r.name << " at " << r.altitudes[i] << " ft");
            // The altitude is an exact grid point, so a neighbouring cell that leaks into the
            // result shows as a difference.
            EXPECT_NEAR(r.rating(r.temperature, r.altitudes[i]), r.values[i], 1e-9);
        }
    }
}

// The altitudes are all points of the climb grid, so only the temperature is interpolated. 12 C
// must lie halfway between the results at 10 C and 14 C, and 11 C a quarter of the way up.
TEST(ThrustRatings, InterpolateAcrossTemperature) {
    // Between two rows the result lies on the line between them.
    for (int altitude : {-1000, 3000, 15000, 27000}) {
        SCOPED_TRACE(altitude);
        const double lo = getClimbN1Limit(10.0, altitude);
        const double hi = getClimbN1Limit(14.0, altitude);
        EXPECT_NEAR(getClimbN1Limit(12.0, altitude), (lo + hi) / 2, 1e-9);
        EXPECT_NEAR(getClimbN1Limit(11.0, altitude), lo + (hi - lo) / 4, 1e-9);
    }
}

// The TOGA table stops at 9200 ft, and 9201 is the first whole foot above it. Temperatures and
// altitudes beyond the MCT grid are included, so both functions must also clamp alike.
TEST(ThrustRatings, TogaAboveItsTableFollowsMctEverywhere) {
    for (double t : {-60.0, -54.0, 0.0, 14.0, 30.0, 54.0}) {
        for (int a : {9201, 12000, 39000, 50000}) {
            SCOPED_TRACE(testing::Message() << t << " C " << a << " ft");
            EXPECT_DOUBLE_EQ(getTogaN1Limit(t, a), getMctN1Limit(t, a));
        }
    }
}

// The sweep goes past the grid on every side. The 1.5 degree step is exact in binary, so the loop
// really reaches 60.0.
TEST(ThrustRatings, RatingsStayInsideTheirEnvelope) {
    // Every lookup on and between the grid gives a rating between 0 and 100 %.
    for (double t = -60.0; t <= 60.0; t += 1.5) {
        for (int a = -2000; a <= 41000; a += 750) {
            // The braced list works only while the three functions have the same signature and no
            // overloads, as their common pointer type is deduced from it.
            for (auto rating : {getClimbN1Limit, getMctN1Limit, getTogaN1Limit}) {
                const double n1 = rating(t, a);
                // A fatal check, so a broken table stops at its first bad point instead of
                // reporting thousands.
                ASSERT_GE(n1, 0.0) << t << " " << a;
                ASSERT_LE(n1, 100.0) << t << " " << a;
            }
        }
    }
}

// Comparisons with NaN are false, so a clamp built on them can let it through to the
// interpolation. Only a result that is a number is required; which rating it is stays open.
TEST(ThrustRatings, NotANumberTemperatureStillGivesARating) {
    const double n1 = getClimbN1Limit(std::numeric_limits<double>::quiet_NaN(), 3000);
    EXPECT_FALSE(std::isnan(n1));
}

// Inputs and result of one flexible rating. flex is a whole temperature, where -1 means none is
// set and 0 is a real value.
struct FlexCase {
    const char* name;
    double temperature;
    int altitude;
    int flex;
    double expected;
};

TEST(FlexRating, CombinesTheAltitudeAndTemperatureRows) {
    // The altitude row gives an offset, a slope and a base temperature, the outside temperature
    // row a base N1 and a divisor. At 0 ft, 20 C and F 41 that is 80.7 + (13.6 - 0.3455 * (41 -
    // 30)) / 0.9827. Between rows each of these is averaged before they are combined: at 1000 ft
    // the base temperature is 28, midway between 30 and 26. Averaging two finished results would
    // not give the same.
    const std::vector<FlexCase> cases = {
        {"F 41 at 0 ft and 20 C", 20.0, 0, 41, 80.7 + (13.6 - 0.3455 * 11) / 0.9827},
        {"halfway between altitude rows", 20.0, 1000, 41,
         80.7 + ((13.6 + 14.6) / 2 + (-0.3455 - 0.3214) / 2 * (41 - 28.0)) / 0.9827},
        {"halfway between temperature rows", 25.0, 0, 41,
         (80.7 + 82.1) / 2 + (13.6 - 0.3455 * 11) / ((0.9827 + 0.9748) / 2)},
        {"below -2000 ft takes the last altitude row", 20.0, -3000, 41, 80.7 + (21.0 - 0.4114 * 38.5) / 0.9827},
        {"14000 ft takes the last altitude row", 20.0, 14000, 41, 80.7 + (21.0 - 0.4114 * 38.5) / 0.9827},
        {"below -50 C takes the 999 row", -60.0, 0, 41, 84.6 + (13.6 - 0.3455 * 11) / 0.9403},
        {"from 50 C the rows are equal", 70.0, 0, 41, 84.6 + (13.6 - 0.3455 * 11) / 0.9403},
        {"flexible temperature 0", 20.0, 0, 0, 80.7 + (13.6 + 0.3455 * 30) / 0.9827},
    };
    for (const FlexCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(getFlexN1Limit(c.temperature, c.altitude, c.flex), c.expected, 1e-9);
    }
    // The first case again as a plain number: 9.7995 / 0.9827 is 9.972, plus 80.7. It guards
    // against a slip made both in the code and in the expressions above.
    EXPECT_NEAR(getFlexN1Limit(20.0, 0, 41), 90.672, 5e-4);
}

// -1 switches the flexible rating off and the MCT lookup answers unchanged, clamping included.
TEST(FlexRating, NoFlexibleTemperatureIsTheMctRating) {
    for (double t : {-60.0, 0.0, 30.0}) {
        for (int a : {0, 5000, 20000}) {
            EXPECT_DOUBLE_EQ(getFlexN1Limit(t, a, -1), getMctN1Limit(t, a));
        }
    }
}

}  // namespace
