#pragma once
// What a navigation database record may hold: the builder refuses a source
// record beyond these limits and the module takes a row beyond them as
// missing, so both sides of the file keep one rule.

namespace nav_record_limits {

constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 180.0;
// Elevations live in a 16-bit field; a source elevation must fit it as a signed value.
constexpr double kMinElevationFt = -32768.0;
constexpr double kMaxElevationFt = 32767.0;
// The field as stored: without sign, negative elevations plus 65536.
constexpr double kMaxStoredElevation = 65535.0;
// Runway sizes in feet: the longest and widest runways are far inside these.
constexpr double kMaxRunwayLengthFt = 50000.0;
constexpr double kMaxRunwayWidthFt = 2000.0;
// Courses and headings in degrees, distances of procedure legs in NM.
constexpr double kMaxCourseDeg = 360.0;
constexpr double kMaxLegDistanceNm = 999.0;
// Frequency bands: NDBs in kHz, VOR and ILS in units of 10 kHz.
constexpr int kMinNdbKhz = 190;
constexpr int kMaxNdbKhz = 1750;
constexpr int kMinVhfNavTensOfKhz = 10800;   // 108.00 MHz
constexpr int kMaxVhfNavTensOfKhz = 11795;   // 117.95 MHz
// DME channels paired with that band: 17X..59Y and 70X..126Y.
constexpr int kMinDmeChannel = 17;
constexpr int kMaxDmeChannel = 126;

}  // namespace nav_record_limits
