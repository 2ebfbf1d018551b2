#pragma once
// Unit factors and angle wrapping shared by the host-variable layer's files.
#include <cmath>

namespace SimVars::detail {

inline constexpr double kPoundsToKg = 0.4536;
inline constexpr double kRadiansToDegrees = 57.29578;
inline constexpr double kFeetPerSecondToMetresPerSecond = 0.3048037064;

// An angle of -360..720 degrees brought into [0, 360).
inline double wrap360(double degrees) { return std::fmod(degrees + 360.0, 360.0); }

}  // namespace SimVars::detail
