#pragma once
// The values a waypoint read from a file (a saved flight plan, a company
// route) can hold: a place on the earth and a height near it, and a name. A
// file with another value is refused whole, so a damaged or hand-edited file
// never puts a point off the globe into a plan.
#include <cmath>

inline constexpr double kLowestWaypointFeet = -2000.0;    // below the lowest airport on earth
inline constexpr double kHighestWaypointFeet = 60000.0;   // above any level the aircraft flies

inline bool isWaypointPosition(double latitude, double longitude) {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}
inline bool isWaypointAltitude(double feet) { return feet >= kLowestWaypointFeet && feet <= kHighestWaypointFeet; }
