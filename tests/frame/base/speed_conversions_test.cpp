// Tests of the speed conversions: true, indicated and Mach against the altitude and temperature.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/speed_conversions.h"

namespace {

TEST(TrueAirspeed, FollowsTheAltitudeTable) {
    struct Case {
        double altitude, ias, tas;
    } cases[] = {
        {5000, 250, 250},                             // factor 1.0 below the table
        {10000, 250, 250 * 1.152},
        {12500, 200, 200 * (1.152 + 0.5 * (1.245 - 1.152))},
        {24000, 300, 300 * (1.407 + 0.5 * (1.452 - 1.407))},
        {39000, 250, 250 * 1.942},
        {45000, 250, 250 * 1.942},
    };
    for (const auto& c : cases) EXPECT_NEAR(trueAirspeedAtAltitude(c.altitude, c.ias), c.tas, 1e-9) << c.altitude;
}

TEST(MachToTrueAirspeed, FollowsTheTableAndStaysSensibleBelowIt) {
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(30000, 0.78), 0.78 * 614.5, 1e-9);
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(41000, 0.8), 0.8 * 600, 1e-9);
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(10000, 1.0), 637, 1e-9);
    // Below the table: the sea-level speed of sound at 0 ft, rising
    // steadily from the table's first value, never 0 or a jump.
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(0, 1.0), 661.5, 1e-9);
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(-500, 1.0), 661.5, 1e-9);
    double previous = machToTrueAirspeedAtAltitude(10000, 0.5);
    for (double alt = 9000; alt >= 0; alt -= 1000) {
        double v = machToTrueAirspeedAtAltitude(alt, 0.5);
        EXPECT_GT(v, previous) << alt;
        previous = v;
    }
    EXPECT_NEAR(machToTrueAirspeedAtAltitude(9999.9, 1.0), 637, 0.01);
}

TEST(MachAndIndicatedAirspeed, UseTheCurrentRatioOrTheLowSpeedOne) {
    EXPECT_DOUBLE_EQ(machToIndicatedAirspeed(280, 0.7, 0.78), 0.78 * 280 / 0.7);
    EXPECT_DOUBLE_EQ(machToIndicatedAirspeed(50, 0.07, 0.78), 0.78 * 658.5);
    EXPECT_DOUBLE_EQ(machToIndicatedAirspeed(280, 0.0, 0.5), 0.5 * 658.5);
    EXPECT_DOUBLE_EQ(indicatedAirspeedToMach(280, 0.7, 300), 300 * 0.7 / 280);
    EXPECT_NEAR(indicatedAirspeedToMach(0, 0, 658.5), 1.0, 1e-12);
    // The two conversions undo each other at the current ratio.
    EXPECT_NEAR(machToIndicatedAirspeed(280, 0.7, indicatedAirspeedToMach(280, 0.7, 250)), 250, 1e-9);
}

TEST(PathDistance, ClimbAndDescentAtAnAngle) {
    const float threeDegrees = 3.0f * 0.017453292519943295f;
    // 10000 ft down at 3 degrees is about 31.4 NM; a descent comes out negative.
    EXPECT_NEAR(pathDistanceForAltitudeChange(10000, 0, threeDegrees), -31.4, 0.05);
    EXPECT_NEAR(pathDistanceForAltitudeChange(0, 10000, threeDegrees), 31.4, 0.05);
    EXPECT_NEAR(pathDistanceForAltitudeChange(0, 6076, 0.7853982f), 1.0, 0.001);
    EXPECT_TRUE(std::isfinite(pathDistanceForAltitudeChange(-2147483647 - 1, 2147483647, threeDegrees)));
}

}  // namespace
