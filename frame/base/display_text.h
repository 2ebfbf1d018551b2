#pragma once
// Conversions between the narrow texts of files and tables (single-byte,
// Windows-1252) and the wide texts the displays draw (UTF-16). Displays show
// "_" as a blank. At most kDisplayTextMax characters are converted; a longer
// text is cut.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kDisplayTextMax = 199;

// Wide copy: "_" becomes a blank and the byte 0xB0 the degree sign.
std::u16string toWideDisplayText(std::string_view narrow);

// Narrow copy: "_" becomes a blank; the degree sign stays (0xB0); a character
// the single-byte text cannot hold becomes "?".
std::string toNarrowDisplayText(std::u16string_view wide);

// The label of a compass rose at a heading: "N", "E", "S", "W" at 0, 90, 180
// and 270, otherwise the tens ("3" for 30).
std::u16string compassLabelText(int degrees);
