// Tests of the great-circle helpers: distances, courses, destinations and radial crossings, across the antimeridian and up to the poles.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/geodesy.h"

namespace {

const GeoPoint kFrankfurt{50.0333, 8.5706};
const GeoPoint kHeathrow{51.4706, -0.4619};
const GeoPoint kNarita{35.7647, 140.3864};
const GeoPoint kAnchorage{61.1744, -149.9964};
const GeoPoint kKennedy{40.6398, -73.7789};
const GeoPoint kSydney{-33.9461, 151.1772};

// Turns the helpers' course, in radians counter-clockwise from north, into a compass course in
// degrees. Due east arrives as -pi/2: 2 pi + pi/2 leaves pi/2 after the fmod, which is 90.
double trueCourseDegrees(float ccw) {
    double c = std::fmod(2.0 * M_PI - ccw, 2.0 * M_PI) * 180.0 / M_PI;
    // fmod keeps the sign of its first operand, so an angle above 2 pi would come out negative
    // without this turn added.
    return c < 0 ? c + 360.0 : c;
}

// Holds the reference values for one direction; the destination test also flies the route
// backwards and needs no stored values for that.
struct Route {
    const char* name;
    GeoPoint from, to;
    double distanceNm;    // by the haversine formula at 60 NM per degree
    double trueCourse;    // initial, degrees
};

class GreatCircleRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(GreatCircleRoutes, DistanceAndCounterClockwiseCourse) {
    const Route& r = GetParam();
    // Both start values lie outside the valid results, so an output that is not written fails the
    // checks below.
    float d = -1, c = -10;
    greatCircleDistanceBearing(r.from, r.to, &d, &c);
    EXPECT_NEAR(d, r.distanceNm, 0.05);
    EXPECT_GE(c, -geodesy::kPi);
    EXPECT_LE(c, geodesy::kPi);
    EXPECT_NEAR(trueCourseDegrees(c), r.trueCourse, 0.01);
}

TEST_P(GreatCircleRoutes, DestinationOfDistanceAndCourseIsTheOtherEnd) {
    // The second pass swaps the ends, so each route is tested on an eastward and a westward
    // course.
    for (bool back : {false, true}) {
        const GeoPoint& a = back ? GetParam().to : GetParam().from;
        const GeoPoint& b = back ? GetParam().from : GetParam().to;
        float d, c;
        greatCircleDistanceBearing(a, b, &d, &c);
        // The course goes in just as the other helper returned it: both share the
        // counter-clockwise radian convention, and changing one means changing both.
        GeoPoint p = greatCircleDestination(a, d, c);
        EXPECT_NEAR(p.latitude, b.latitude, 0.01) << GetParam().name << (back ? " back" : "");
        EXPECT_NEAR(p.longitude, b.longitude, 0.01) << GetParam().name << (back ? " back" : "");
        // Narita to Anchorage crosses the antimeridian. Without the wrap its end would read about
        // 210.0 instead of -149.9964.
        EXPECT_GE(p.longitude, -180.0);
        EXPECT_LE(p.longitude, 180.0);
    }
}

// The last argument names the tests after the routes. GoogleTest takes no blanks in such names, so
// the place names are run together.
INSTANTIATE_TEST_SUITE_P(RealPlaces, GreatCircleRoutes,
                         ::testing::Values(Route{"FrankfurtHeathrow", kFrankfurt, kHeathrow, 353.304, 287.590},
                                           Route{"NaritaAnchorage", kNarita, kAnchorage, 2975.195, 36.413},
                                           Route{"KennedyHeathrow", kKennedy, kHeathrow, 2989.154, 51.352},
                                           Route{"SydneyNarita", kSydney, kNarita, 4226.173, 350.722}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GreatCircle, SamePointGivesZeroAndOutputsAreOptional) {
    // Starting from 5 shows that the zeros below were really written.
    float d = 5, c = 5;
    greatCircleDistanceBearing(kFrankfurt, kFrankfurt, &d, &c);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(c, 0.0f);
    greatCircleDistanceBearing(kFrankfurt, kHeathrow, nullptr, &c);
    greatCircleDistanceBearing(kFrankfurt, kHeathrow, &d, nullptr);
    // The distance was 0 after the first call, so a value above 300 proves that it is still filled
    // in when the course pointer is null.
    EXPECT_GT(d, 300.0f);
}

TEST(GreatCircle, DueEastIsMinusHalfPi) {
    float d, c;
    greatCircleDistanceBearing({0, 0}, {0, 1}, &d, &c);
    // North is 0 and angles grow counter-clockwise, which makes east negative.
    EXPECT_NEAR(c, -M_PI / 2, 1e-6);
    EXPECT_NEAR(d, 60.0, 1e-3);
}

TEST(GreatCircle, NearlyEqualPointsGiveASmallDistanceNotNaN) {
    // The cosine of the central angle rounds above 1 for these.
    for (double delta : {1e-9, 1e-8, 3e-8, 1e-7}) {
        float d = -1;
        greatCircleDistanceBearing({50.0333, 8.5706}, {50.0333 + delta, 8.5706 + delta}, &d, nullptr);
        // The arc cosine of anything above 1 is NaN, and a NaN distance would spread through every
        // sum it enters.
        EXPECT_FALSE(std::isnan(d)) << delta;
        EXPECT_GE(d, 0.0f);
        EXPECT_LT(d, 0.01f);
    }
}

TEST(GreatCircleDestination, CrossingTheAntimeridianStaysInRange) {
    // 60 NM is one degree of arc on the equator. A true course c goes in as 2 pi - c.
    const double west = 2 * geodesy::kPi - 270 * geodesy::kDegToRad;
    // East becomes 3 pi/2 here, the same direction as the -pi/2 that the bearing helper returns.
    const double east = 2 * geodesy::kPi - 90 * geodesy::kDegToRad;
    GeoPoint p = greatCircleDestination({0, -179.5}, 60, west);
    // One degree west of -179.5 is -180.5, which has to come back as 179.5.
    EXPECT_NEAR(p.longitude, 179.5, 1e-4);
    EXPECT_NEAR(p.latitude, 0, 1e-4);
    p = greatCircleDestination({0, 179.5}, 60, east);
    EXPECT_NEAR(p.longitude, -179.5, 1e-4);
    // With no distance to go the course must not matter, and the start point comes back.
    p = greatCircleDestination({10, 20}, 0, east);
    EXPECT_NEAR(p.latitude, 10, 1e-9);
    EXPECT_NEAR(p.longitude, 20, 1e-9);
}

TEST(GreatCircleDestination, ReachingAPoleGivesAFinitePoint) {
    // 60 NM north of 89 degrees is the pole itself. Longitude has no meaning there, so it is only
    // required to be finite.
    GeoPoint p = greatCircleDestination({89, 10}, 60, 0);
    EXPECT_NEAR(p.latitude, 90, 1e-6);
    EXPECT_TRUE(std::isfinite(p.longitude));
}

TEST(RadialIntersection, FormularyExample) {
    // The 051 radial from one station and the 137 radial from another, a
    // worked example of the aviation formulary: 43.572N 116.189W.
    GeoPoint out{-1, -1};
    // Radials are given in degrees clockwise from north, unlike the radian courses of the other
    // helpers. The result 1 means that a crossing was found.
    ASSERT_EQ(radialIntersection({42.6, -117.866}, 51, {44.84, -117.806}, 137, out), 1);
    EXPECT_NEAR(out.latitude, 43.572, 0.002);
    EXPECT_NEAR(out.longitude, -116.189, 0.002);
}

TEST(RadialIntersection, CrossingIsOnBothRadials) {
    GeoPoint out;
    ASSERT_EQ(radialIntersection(kFrankfurt, 300, kHeathrow, 45, out), 1);
    float d, c;
    // Measures the course from each station back to the crossing, which checks the point without
    // an outside reference value.
    greatCircleDistanceBearing(kFrankfurt, out, &d, &c);
    EXPECT_NEAR(trueCourseDegrees(c), 300, 0.05);
    greatCircleDistanceBearing(kHeathrow, out, &d, &c);
    EXPECT_NEAR(trueCourseDegrees(c), 45, 0.05);
}

TEST(RadialIntersection, RadialsThatDoNotMeetAheadGiveZero) {
    GeoPoint out{7, 7};
    // One goes north, the other south, from two points on the equator.
    EXPECT_EQ(radialIntersection({0, 0}, 0, {0, 10}, 180, out), 0);
    // A refused crossing leaves the caller's point as it was.
    EXPECT_EQ(out.latitude, 7);
    EXPECT_EQ(out.longitude, 7);
}

TEST(RadialIntersection, AcrossTheAntimeridianComesBackEastPositive) {
    GeoPoint out;
    // North-east from west of the antimeridian, west from east of it: they
    // cross near 3N 178W.
    ASSERT_EQ(radialIntersection({0, 179}, 45, {3, -177}, 270, out), 1);
    EXPECT_NEAR(out.latitude, 3, 0.1);
    EXPECT_NEAR(out.longitude, -178, 0.1);
    float d, c;
    greatCircleDistanceBearing({3, -177}, out, &d, &c);
    EXPECT_NEAR(trueCourseDegrees(c), 270, 0.05);
}

// The result lies from -180 up to but not including 180, so 190 against 10 gives -180. For 10
// against 350 the raw -340 gains a full turn and becomes 20.
TEST(SignedAngleDifference, TakesTheShortWayAcrossNorth) {
    struct Case {
        double a, b, expected;
    } cases[] = {{100, 30, 70}, {30, 100, -70}, {10, 350, 20}, {350, 10, -20}, {190, 10, -180}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(signedAngleDifference(c.a, c.b), c.expected) << c.a << " " << c.b;
}

}  // namespace
