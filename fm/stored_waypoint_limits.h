#pragma once
// The values a waypoint read from a file (a saved flight plan, a company
// route) can hold: a place on the earth and a height near it, and a name. A
// file with another value is refused whole, so a damaged or hand-edited file
// never puts a point off the globe into a plan.
#include "fm/nav_record_limits.h"

inline constexpr double kLowestWaypointFeet = -2000.0;    // below the lowest airport on earth
inline constexpr double kHighestWaypointFeet = 60000.0;   // above any level the aircraft flies

inline bool isWaypointPosition(double latitude, double longitude) {
    using nav_record_limits::kMaxLatitude, nav_record_limits::kMaxLongitude;
    return latitude >= -kMaxLatitude && latitude <= kMaxLatitude && longitude >= -kMaxLongitude &&
           longitude <= kMaxLongitude;
}
inline bool isWaypointAltitude(double feet) { return feet >= kLowestWaypointFeet && feet <= kHighestWaypointFeet; }
