/*
 * Turns angles in degrees into display texts and pilot entries back into degrees. Both directions
 * work in whole hundredths of a minute, but formatting counts 6000 to a degree, while an entry
 * packs degrees, minutes and hundredths as decimal digits. The parsers first check and strip the
 * hemisphere letter, then share one digit reader.
 */
#include "frame/base/position_text.h"

#include <cmath>

#include "frame/base/display_text.h"
#include "platform/crt/c_locale.h"

namespace {
std::u16string formatAngle(double degrees, const char* format, char positive, char negative) {
    double magnitude = std::fabs(degrees);
    // An infinite, NaN or huge angle prints as zero, though the letter still follows the input's
    // sign, so -2000 gives S or W.
    if (!std::isfinite(magnitude) || magnitude > 1000.0) magnitude = 0.0;
    // 12.5 becomes 75000, which splits into 12 and 30.00.
    const long long hundredths = std::llround(magnitude * 6000.0);  // hundredths of a minute
    const int whole = static_cast<int>(hundredths / 6000);
    const double minutes = static_cast<double>(hundredths % 6000) / 100.0;
    char buffer[32];
    platform::crt::formatTo(buffer, sizeof buffer, format, whole, minutes, degrees > 0.0 ? positive : negative);
    return toWideDisplayText(buffer);
}

// The digits before the hemisphere letter as degrees.
double parseAngle(std::u16string_view digits, bool negative, long maximum) {
    // Eight digits at most keep the number within a 32-bit long.
    if (digits.empty() || digits.size() > 8) return kUnreadablePosition;
    std::string narrow;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return kUnreadablePosition;
        narrow += static_cast<char>(c);
    }
    auto value = platform::crt::parseStrictInteger(narrow);
    // The limit applies to the packed number, so latitude 900001, a hundredth of a minute past 90
    // degrees, is refused.
    if (!value || *value < 0 || *value > maximum) return kUnreadablePosition;
    // 483050 splits into 48, 30 and 50, giving 48 + 30.50 / 60, about 48.5083.
    const long degrees = *value / 10000, minutes = *value / 100 % 100, hundredths = *value % 100;
    if (minutes > 59) return kUnreadablePosition;
    double result = static_cast<double>(degrees) + (static_cast<double>(minutes) + hundredths * 0.01) / 60.0;
    return negative ? -result : result;
}

double parseInPlace(char16_t* text, char16_t positive, char16_t negative, long maximum) {
    if (!text) return kUnreadablePosition;
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    if (length == 0) return kUnreadablePosition;
    const char16_t letter = text[length - 1];
    if (letter != positive && letter != negative) return kUnreadablePosition;
    // The caller's buffer loses its letter even when the digits then prove unreadable; a wrong
    // letter leaves it untouched.
    text[length - 1] = 0;
    return parseAngle(std::u16string_view(text, length - 1), letter == negative, maximum);
}

double parseString(std::u16string& text, char16_t positive, char16_t negative, long maximum) {
    if (text.empty()) return kUnreadablePosition;
    const char16_t letter = text.back();
    if (letter != positive && letter != negative) return kUnreadablePosition;
    text.pop_back();
    return parseAngle(text, letter == negative, maximum);
}
}  // namespace

std::u16string formatLatitudeText(double degrees) { return formatAngle(degrees, "%02d\xB0%05.2f%c", 'N', 'S'); }

std::u16string formatLongitudeText(double degrees) { return formatAngle(degrees, "%03d\xB0%05.2f%c", 'E', 'W'); }

std::u16string formatPositionText(const GeoPoint& point) {
    return formatLatitudeText(point.latitude) + u"/" + formatLongitudeText(point.longitude);
}

double parseLatitudeText(char16_t* text) { return parseInPlace(text, u'N', u'S', 900000); }
double parseLongitudeText(char16_t* text) { return parseInPlace(text, u'E', u'W', 1800000); }
double parseLatitudeText(std::u16string& text) { return parseString(text, u'N', u'S', 900000); }
double parseLongitudeText(std::u16string& text) { return parseString(text, u'E', u'W', 1800000); }
