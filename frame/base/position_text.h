#pragma once
// Latitude and longitude texts of the displays and the MCDU, and the parsers
// of the pilot's entries.
#include <string>

#include "frame/base/geodesy.h"

// The value the parsers give for a text they cannot read.
inline constexpr double kUnreadablePosition = -99999.99;

// "DD°MM.mmN" ("S" for 0 or less) and "DDD°MM.mmE" ("W" for 0 or less). The
// minutes are rounded to hundredths before the degrees are split off, so
// 48.99999 reads "49°00.00N", never "48°60.00N".
std::u16string formatLatitudeText(double degrees);
std::u16string formatLongitudeText(double degrees);

// "latitude/longitude".
std::u16string formatPositionText(const GeoPoint& point);

// An entry DDMMmm followed by "N" or "S" (DDDMMmm and "E" or "W"): the
// hemisphere letter is removed from the text, and the digits must be all
// there is, at most 900000 (1800000) with minutes at most 59. Gives degrees,
// negative south (west), or kUnreadablePosition. The text is a terminated
// wide text (a null pointer is unreadable).
double parseLatitudeText(char16_t* text);
double parseLongitudeText(char16_t* text);
double parseLatitudeText(std::u16string& text);
double parseLongitudeText(std::u16string& text);
