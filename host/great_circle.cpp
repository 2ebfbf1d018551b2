/*
 * Works out the central angle and the initial bearing once each, in radians, in two local helpers
 * that the public functions scale to metres, nautical miles or degrees. Inputs are degrees and
 * nothing is kept between calls. The metre and mile radii are separate constants that differ
 * slightly, so distanceM divided by 1852 is not exactly distanceNm.
 */
#include "host/great_circle.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr double kRad = kRadiansPerDegree;

// The central angle between two points, by the haversine.
double centralAngle(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRad, p2 = lat2 * kRad, dp = p2 - p1, dl = (lon2 - lon1) * kRad;
    double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding can lift the root just above 1 for points on opposite sides of the earth, and asin
    // would then return NaN.
    return 2.0 * std::asin(std::min(1.0, std::sqrt(a)));
}

// The initial bearing in (-pi, pi].
double signedBearing(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
    double y = std::sin(dl) * std::cos(p2);
    double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    // y is the eastward part and x the northward: from 0,0 to 0,90 they are 1 and 0, which gives
    // pi/2, due east.
    return std::atan2(y, x);
}
}  // namespace

double distanceM(double lat1, double lon1, double lat2, double lon2) {
    return kEarthRadiusM * centralAngle(lat1, lon1, lat2, lon2);
}

double distanceNm(double lat1, double lon1, double lat2, double lon2) {
    return kEarthRadiusNm * centralAngle(lat1, lon1, lat2, lon2);
}

double bearingRad(double lat1, double lon1, double lat2, double lon2) {
    double b = signedBearing(lat1, lon1, lat2, lon2);
    // West comes out as -pi/2 and is returned as 3 pi/2.
    return b < 0 ? b + 2 * kGreatCirclePi : b;
}

double bearingDeg(double lat1, double lon1, double lat2, double lon2) {
    double b = signedBearing(lat1, lon1, lat2, lon2) / kRad;
    return b < 0.0 ? b + 360.0 : b;
}

// Both output pointers are written unconditionally, so neither may be null.
void destination(double lat, double lon, double bearing, double nm, double* latOut, double* lonOut) {
    double d = nm / kEarthRadiusNm, b = bearing * kRad, p1 = lat * kRad, l1 = lon * kRad;
    double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    double l2 = l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    *latOut = p2 / kRad;
    // May lie beyond 180, so the next line wraps it into [-180, 180): 190 + 540 is 730, which
    // leaves 10 and gives -170.
    double lonDeg = l2 / kRad;
    *lonOut = std::fmod(lonDeg + 540.0, 360.0) - 180.0;
}

}  // namespace host
