/*
 * Works out distances, courses, destinations and radial crossings from the angles of spherical
 * triangles, converting degrees to radians on the way in and back on the way out. Each function
 * depends on its arguments alone. Cosines and sines that rounding may push past 1 go through one
 * clamp before acos or asin, and longitudes leave through one wrap.
 */
#include "frame/base/geodesy.h"

#include <cmath>

using namespace geodesy;

namespace {
// Keeps acos and asin inside their domain. NaN fails both comparisons and passes through, so bad
// input still shows in the result.
double clampUnit(double v) { return v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v); }

// Modulo that is never negative, unlike fmod, so wrapped angles stay in range.
double floorMod(double a, double m) { return a - m * std::floor(a / m); }

// The result lies in [-180, 180): 190 gives 370 mod 360 - 180 = -170, and 180 itself comes back as
// -180.
double wrapLongitudeDegrees(double lon) {
    lon = floorMod(lon + 180.0, 360.0) - 180.0;
    return lon;
}
}  // namespace

void greatCircleDistanceBearing(const GeoPoint& a, const GeoPoint& b, float* distanceNm, float* course) {
    // Identical points have no direction, so the course is set to 0 here and not left to atan2.
    if (a.latitude == b.latitude && a.longitude == b.longitude) {
        if (distanceNm) *distanceNm = 0.0f;
        if (course) *course = 0.0f;
        return;
    }
    const double latA = a.latitude * kDegToRad, lonA = a.longitude * kDegToRad;
    const double latB = b.latitude * kDegToRad, lonB = b.longitude * kDegToRad;
    if (course) {
        // The difference is taken as A minus B, which makes the course counter-clockwise: from 0N
        // 0E to 0N 1E the first argument is negative and the second 0, giving -pi/2.
        double c = std::atan2(std::sin(lonA - lonB) * std::cos(latB),
                              std::cos(latA) * std::sin(latB) - std::sin(latA) * std::cos(latB) * std::cos(lonA - lonB));
        *course = static_cast<float>(std::fmod(c, kTwoPi));
    }
    if (distanceNm) {
        // Rounding can put the cosine of a tiny angle just above 1.
        double cosAngle = std::sin(latA) * std::sin(latB) + std::cos(latA) * std::cos(latB) * std::cos(lonB - lonA);
        *distanceNm = static_cast<float>(std::acos(clampUnit(cosAngle)) * kNmPerRadian);
    }
}

GeoPoint greatCircleDestination(const GeoPoint& start, double distanceNm, double course) {
    const double d = distanceNm * kRadiansPerNm;
    const double lat1 = start.latitude * kDegToRad, lon1 = start.longitude * kDegToRad;
    const double lat2 = std::asin(clampUnit(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(course)));
    double lon2 = lon1;
    const double cosLat2 = std::cos(lat2);
    // At a pole the cosine is near zero and the longitude has no meaning, so the start's longitude
    // is kept. Elsewhere, 60 NM due east from 0N 179.5E (course 3 pi / 2) gives 180.5, which the
    // wrap turns into -179.5.
    if (std::fabs(cosLat2) > 1e-12) lon2 = lon1 - std::asin(clampUnit(std::sin(course) * std::sin(d) / cosLat2));
    return GeoPoint{lat2 * kRadToDeg, wrapLongitudeDegrees(lon2 * kRadToDeg)};
}

int radialIntersection(const GeoPoint& point1, double course1, const GeoPoint& point2, double course2,
                       GeoPoint& out) {
    // Longitudes positive west inside, as the formulary writes them.
    const double lat1 = point1.latitude * kDegToRad, lon1 = -point1.longitude * kDegToRad;
    const double lat2 = point2.latitude * kDegToRad, lon2 = -point2.longitude * kDegToRad;
    const double crs13 = course1 * kDegToRad, crs23 = course2 * kDegToRad;

    const double dst12 = 2.0 * std::asin(clampUnit(std::sqrt(std::pow(std::sin((lat1 - lat2) / 2.0), 2) +
                                                             std::cos(lat1) * std::cos(lat2) *
                                                                 std::pow(std::sin((lon1 - lon2) / 2.0), 2))));
    // The course formulas below divide by sin(dst12), so a zero distance has to leave here.
    if (dst12 == 0.0) {
        // Both radials start at one point: that point lies on both.
        out = point1;
        return 1;
    }
    const double a = std::acos(clampUnit((std::sin(lat2) - std::sin(lat1) * std::cos(dst12)) / (std::sin(dst12) * std::cos(lat1))));
    const double b = std::acos(clampUnit((std::sin(lat1) - std::sin(lat2) * std::cos(dst12)) / (std::sin(dst12) * std::cos(lat2))));
    double crs12, crs21;
    // The acos gives only 0 to pi, so the side decides the half circle. With west positive, a
    // negative sine means point 2 lies east of point 1.
    if (std::sin(lon2 - lon1) < 0.0) {
        crs12 = a;
        crs21 = 2.0 * kPi - b;
    } else {
        crs12 = 2.0 * kPi - a;
        crs21 = b;
    }
    double ang1 = floorMod(crs13 - crs12 + 3.0 * kPi, 2.0 * kPi) - kPi;
    double ang2 = floorMod(crs21 - crs23 + 3.0 * kPi, 2.0 * kPi) - kPi;
    // Both sines zero means the radials run along one great circle; opposite signs mean they leave
    // on different sides of the line between the points. From 0N 0E on 045 and 0N 10E on 315 both
    // angles are -45 and the work goes on; with 225 for the second they are -45 and +45, giving 0.
    if ((std::sin(ang1) == 0.0 && std::sin(ang2) == 0.0) || std::sin(ang1) * std::sin(ang2) < 0.0) return 0;
    ang1 = std::fabs(ang1);
    ang2 = std::fabs(ang2);
    const double ang3 = std::acos(clampUnit(-std::cos(ang1) * std::cos(ang2) + std::sin(ang1) * std::sin(ang2) * std::cos(dst12)));
    const double dst13 = std::atan2(std::sin(dst12) * std::sin(ang1) * std::sin(ang2), std::cos(ang2) + std::cos(ang1) * std::cos(ang3));
    const double lat3 = std::asin(clampUnit(std::sin(lat1) * std::cos(dst13) + std::cos(lat1) * std::sin(dst13) * std::cos(crs13)));
    const double dlon = std::atan2(std::sin(crs13) * std::sin(dst13) * std::cos(lat1), std::cos(dst13) - std::sin(lat1) * std::sin(lat3));
    const double lon3 = floorMod(lon1 - dlon + 3.0 * kPi, 2.0 * kPi) - kPi;
    // NaN input passes the earlier tests and is stopped here, before out is written.
    if (!std::isfinite(lat3) || !std::isfinite(lon3)) return 0;
    out = GeoPoint{lat3 * kRadToDeg, wrapLongitudeDegrees(-lon3 * kRadToDeg)};
    return 1;
}

double signedAngleDifference(double a, double b) {
    if (std::fabs(a - b) < 180.0) return a - b;
    // Angles above 180 are made negative first: 350 and 10 become -10 and 10, giving -20.
    return (a > 180.0 ? a - 360.0 : a) - (b > 180.0 ? b - 360.0 : b);
}
