#pragma once
// Great-circle distance, course and destination for the flight-plan code (the
// module's geodesy under the names the plan code uses), on
// the navigation sphere of 3437.746770784939 NM per radian. Latitudes and
// longitudes in degrees, north and east positive. Courses in radians are
// counted counter-clockwise from true north (a point due east lies at -pi/2),
// the convention every stored bearing of a plan uses.
namespace plan_geodesy {

inline constexpr double kNmPerRadian = 3437.746770784939;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;
// 2 pi as the single-precision value the course conversion always used.
inline constexpr double kTwoPiSingle = 6.2831854820251465;

struct Point {
    double latitude = 0.0;
    double longitude = 0.0;
};

// Distance in NM and initial course (counter-clockwise radians, -pi..pi) from
// a to b; either output may be null. Both are 0 for identical points.
void distanceBearing(const Point& a, const Point& b, float* distanceNm, float* course);

// The point reached from start after distanceNm along the counter-clockwise
// course; the longitude comes back in -180..180.
Point destination(const Point& start, double distanceNm, double course);

// A counter-clockwise course as a true course in degrees 0..360.
double trueCourseDegrees(double course);

// a - b in degrees, taken across 0/360 when the plain difference is 180 or more.
double signedAngleDifference(double a, double b);

// a - b in degrees wrapped into -180..180, for any two directions (also
// outside 0..360): the signed turn from b to a.
double headingDifference(double a, double b);

}  // namespace plan_geodesy
