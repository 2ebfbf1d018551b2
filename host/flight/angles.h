#pragma once
// Angles of the stand-in host's flight, in degrees, brought into one turn.
#include <cmath>

namespace host::flight {

// Into (-180, 180].
inline double wrap180(double deg) {
    double d = std::fmod(deg + 540.0, 360.0) - 180.0;
    return d == -180.0 ? 180.0 : d;
}

// Into [0, 360).
inline double wrap360(double deg) {
    double d = std::fmod(deg, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

}  // namespace host::flight
