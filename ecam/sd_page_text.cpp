/*
 * Turns host values into UTF-16 text for the pages, testing each value before it is cast or
 * printed.
 */
#include "ecam/sd_page_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

std::optional<int> sdWholeNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double cut = std::trunc(value);
    // Tested before the cast, which is undefined for a value outside int.
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(cut);
}

std::u16string sdWholeText(double value) {
    const std::optional<int> whole = sdWholeNumber(value);
    if (!whole) return u"XX";
    char text[16];
    std::snprintf(text, sizeof text, "%d", *whole);
    return sdWide(text);
}

std::u16string sdFormattedText(const char* format, double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return u"XX";
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return sdWide(text);
}

std::u16string sdWide(const char* text) {
    std::u16string wide;
    // Going through unsigned char keeps the degree byte 0xB0 at U+00B0 where char is signed,
    // instead of extending it to 0xFFB0.
    for (const char* c = text; *c; ++c) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return wide;
}
