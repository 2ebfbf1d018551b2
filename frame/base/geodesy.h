#pragma once
// Great-circle navigation on a spherical earth. Latitudes and longitudes in
// degrees, north and east positive. Courses handed in and out in radians are
// counted counter-clockwise from true north (the negative of the true course:
// a point due east lies at -pi/2); callers negate them for a true course.
namespace geodesy {
inline constexpr double kNmPerRadian = 3437.746770784939;
inline constexpr double kRadiansPerNm = 0.0002908882086657216;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;
// Single-precision pi and 2 pi, as the navigation code has always used them.
inline constexpr double kPi = 3.1415927410125732;
inline constexpr double kTwoPi = 6.2831854820251465;
}  // namespace geodesy

struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};

// Distance in NM and initial course (counter-clockwise radians, -pi..pi) from
// a to b; either output may be null. Both are 0 for identical points.
void greatCircleDistanceBearing(const GeoPoint& a, const GeoPoint& b, float* distanceNm, float* course);

// The point reached from start after distanceNm on the counter-clockwise
// course; a true course c is passed as 2 pi - c. The longitude comes back in
// -180..180 degrees also across the antimeridian.
GeoPoint greatCircleDestination(const GeoPoint& start, double distanceNm, double course);

// The crossing of the radial from point1 on true course1 (degrees) with the
// radial from point2 on true course2. Returns 1 and writes the point, or 0
// (out untouched) when the radials have no single crossing ahead of both.
int radialIntersection(const GeoPoint& point1, double course1, const GeoPoint& point2, double course2,
                       GeoPoint& out);

// a - b in degrees, taken across 0/360 when the plain difference is 180 or more.
double signedAngleDifference(double a, double b);
