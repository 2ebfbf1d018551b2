/*
 * Stateless adapters that pass plan points to the shared geodesy functions and convert angles.
 */
#include "fm/plan_geodesy.h"

#include <cmath>

#include "frame/base/geodesy.h"

// The plan code's names for the module's great-circle functions.
namespace plan_geodesy {

void distanceBearing(const Point& a, const Point& b, float* distanceNm, float* course) {
    greatCircleDistanceBearing({a.latitude, a.longitude}, {b.latitude, b.longitude}, distanceNm, course);
}

Point destination(const Point& start, double distanceNm, double course) {
    GeoPoint p = greatCircleDestination({start.latitude, start.longitude}, distanceNm, course);
    return Point{p.latitude, p.longitude};
}

// Negating turns the counter-clockwise course clockwise: -pi/2 gives 5 pi/2, wrapped to pi/2, so
// 90 degrees.
double trueCourseDegrees(double course) {
    double c = std::fmod(kTwoPiSingle - course, kTwoPiSingle);
    if (c < 0.0) c += kTwoPiSingle;
    return c * kRadToDeg;
}

// The leading :: is needed, or the function would call itself.
double signedAngleDifference(double a, double b) { return ::signedAngleDifference(a, b); }

// For 350 and 10 the difference 340 becomes -20.
double headingDifference(double a, double b) { return std::remainder(a - b, 360.0); }

}  // namespace plan_geodesy
