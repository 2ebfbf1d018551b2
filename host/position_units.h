#pragma once
// The host's position token scales and the nautical mile.

namespace host {

inline constexpr double kLatitudeUnit = 360.0 * 2.4995625765491038e-8;   // degrees per token-71 unit
inline constexpr double kLongitudeUnit = 360.0 / 281474976710656.0;      // degrees per token-72 unit (2^48)
inline constexpr double kMetresPerNm = 1852.0;

}  // namespace host
