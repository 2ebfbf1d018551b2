#include "efis/nd_projection.h"

#include <cmath>

namespace {

// The arcsine by its series, for the small angles of the map (up to a quarter of a
// radian, some 860 NM): within 1e-12 of the library's, at a fraction of its cost.
double smallArcsine(double x) {
    const double x2 = x * x;
    return x * (1.0 + x2 * (1.0 / 6 + x2 * (3.0 / 40 + x2 * (5.0 / 112 + x2 * (35.0 / 1152 + x2 * (63.0 / 2816 +
               x2 * (231.0 / 13312 + x2 * (143.0 / 10240))))))));
}

}  // namespace

void NdProjection::set(const GeoPoint& centre, double turnRadians, float pixelsPerNm) {
    centre_ = centre;
    latRad_ = centre.latitude * geodesy::kDegToRad;
    lonRad_ = centre.longitude * geodesy::kDegToRad;
    sinLat_ = std::sin(latRad_);
    cosLat_ = std::cos(latRad_);
    sinTurn_ = std::sin(turnRadians);
    cosTurn_ = std::cos(turnRadians);
    pixelsPerNm_ = pixelsPerNm > 0 ? pixelsPerNm : 0.0f;
}

platform::gfx::PointF NdProjection::at(const GeoPoint& position) const {
    if (!(pixelsPerNm_ > 0)) return {0, 0};
    if (position.latitude == centre_.latitude && position.longitude == centre_.longitude) return {0, 0};
    // The great-circle course and distance as greatCircleDistanceBearing finds
    // them, but the course kept as its sine and cosine: turning the point by it
    // then needs no angle.
    const double lat = position.latitude * geodesy::kDegToRad, lon = position.longitude * geodesy::kDegToRad;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    const double dLon = lonRad_ - lon;
    const double sinDLon = std::sin(dLon), cosDLon = std::cos(dLon);
    const double east = sinDLon * cosLat;  // along the counter-clockwise course's sine
    const double north = cosLat_ * sinLat - sinLat_ * cosLat * cosDLon;
    double cosAngle = sinLat_ * sinLat + cosLat_ * cosLat * cosDLon;
    cosAngle = cosAngle > 1.0 ? 1.0 : cosAngle < -1.0 ? -1.0 : cosAngle;
    // The horizontal part is the sine of the angle between the two, the vertical its cosine.
    const double length = std::sqrt(east * east + north * north);
    const double angle = cosAngle > 0 && length < 0.25 ? smallArcsine(length) : std::acos(cosAngle);
    const float distance = static_cast<float>(angle * geodesy::kNmPerRadian);
    const double reach = static_cast<double>(distance * pixelsPerNm_);
    // No course between a point and its antipode: it lies straight up, as a course of 0.
    const double sinCourse = length > 0 ? east / length : 0.0, cosCourse = length > 0 ? north / length : 1.0;
    // The point at the reach straight up, turned clockwise by -(course + turn).
    const double sinSum = sinCourse * cosTurn_ + cosCourse * sinTurn_;
    const double cosSum = cosCourse * cosTurn_ - sinCourse * sinTurn_;
    return {static_cast<float>(-reach * sinSum), static_cast<float>(-reach * cosSum)};
}
