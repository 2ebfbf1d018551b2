#include "fm/plan_geodesy.h"

#include <cmath>

namespace plan_geodesy {

void distanceBearing(const Point& a, const Point& b, float* distanceNm, float* course) {
    const double lat1 = a.latitude * kDegToRad;
    const double lat2 = b.latitude * kDegToRad;
    const double lon1 = a.longitude * kDegToRad;
    const double lon2 = b.longitude * kDegToRad;
    const double sLat = std::sin((lat1 - lat2) / 2.0);
    const double sLon = std::sin((lon1 - lon2) / 2.0);
    double h = sLat * sLat + std::cos(lat1) * std::cos(lat2) * sLon * sLon;
    if (h > 1.0) h = 1.0;
    const double d = 2.0 * std::asin(std::sqrt(h));
    // The west-positive course formula on east-positive input: the result is
    // the true course negated, which is the convention of the stored bearings.
    double c = 0.0;
    if (d > 0.0) {
        c = std::atan2(std::sin(lon1 - lon2) * std::cos(lat2),
                       std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(lon1 - lon2));
    }
    if (distanceNm) *distanceNm = static_cast<float>(d * kNmPerRadian);
    if (course) *course = static_cast<float>(c);
}

Point destination(const Point& start, double distanceNm, double course) {
    const double lat1 = start.latitude * kDegToRad;
    const double lon1 = start.longitude * kDegToRad;
    const double d = distanceNm / kNmPerRadian;
    double s = std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(course);
    if (s > 1.0) s = 1.0;
    if (s < -1.0) s = -1.0;
    const double lat = std::asin(s);
    const double dlon = std::atan2(std::sin(course) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * s);
    double lon = std::fmod(lon1 - dlon + M_PI, 2.0 * M_PI);
    if (lon < 0.0) lon += 2.0 * M_PI;
    lon -= M_PI;
    return Point{lat * kRadToDeg, lon * kRadToDeg};
}

double trueCourseDegrees(double course) {
    double c = std::fmod(kTwoPiSingle - course, kTwoPiSingle);
    if (c < 0.0) c += kTwoPiSingle;
    return c * kRadToDeg;
}

double signedAngleDifference(double a, double b) {
    double d = a - b;
    if (d >= 180.0) d -= 360.0;
    else if (d <= -180.0) d += 360.0;
    return d;
}

}  // namespace plan_geodesy
