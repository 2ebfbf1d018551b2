#pragma once
// Great-circle formulas of the stand-in host on a spherical earth: distances
// by the haversine, initial bearings and the point along a bearing.

namespace host {

inline constexpr double kGreatCirclePi = 3.14159265358979323846;
inline constexpr double kRadiansPerDegree = kGreatCirclePi / 180.0;
// The mean earth radius in metres, and the radius the world data's NM formulas use.
inline constexpr double kEarthRadiusM = 6371008.8;
inline constexpr double kEarthRadiusNm = 3440.065;

// Distance in metres and in NM between two points (degrees).
double distanceM(double lat1, double lon1, double lat2, double lon2);
double distanceNm(double lat1, double lon1, double lat2, double lon2);
// Initial true bearing from the first point to the second: radians in [0, 2 pi), degrees in [0, 360).
double bearingRad(double lat1, double lon1, double lat2, double lon2);
double bearingDeg(double lat1, double lon1, double lat2, double lon2);
// The point a distance (NM) along a true bearing (deg) from another.
void destination(double lat, double lon, double bearing, double nm, double* latOut, double* lonOut);

}  // namespace host
