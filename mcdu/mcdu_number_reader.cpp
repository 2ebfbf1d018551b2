/*
 * Reads integers and decimal numbers out of typed text, returning nothing where no number is
 * found. The two plain readers skip leading blanks and a sign and stop at the first character that
 * does not fit, so 12/3 reads as 12. The two stricter ones first check with isWholeNumber that the
 * text holds nothing but the number and blanks around it, then hand it to the plain readers.
 * Integers that are too large are held at the limits of int instead of failing.
 */
#include "mcdu/mcdu_number_reader.h"

#include <climits>
#include <cstddef>

namespace mcdu_number {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blanks and the sign; returns the index of the first digit (or ".").
std::size_t skipSign(std::u16string_view text, bool* negative) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    *negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        *negative = text[i] == u'-';
        ++i;
    }
    return i;
}

}  // namespace

std::optional<int> readInteger(std::u16string_view text) {
    bool negative = false;
    std::size_t i = skipSign(text, &negative);
    if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Digits are skipped once the value has passed the int range, so a long entry cannot
        // overflow: eleven nines stop at 9999999999 and come back as INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - u'0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::optional<double> readReal(std::u16string_view text) {
    bool negative = false;
    std::size_t i = skipSign(text, &negative);
    double value = 0.0;
    bool any = false;
    // A whole part too long for a double saturates instead of overflowing.
    constexpr double kSaturated = 1.0e300;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (value < kSaturated) value = value * 10.0 + (text[i] - u'0');
        any = true;
    }
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            value += (text[i] - u'0') * scale;
            scale *= 0.1;
            any = true;
        }
    }
    // A lone point or sign has no digit and gives nothing, while .5 gives 0.5 and 12. gives 12.
    if (!any) return std::nullopt;
    return negative ? -value : value;
}

namespace {

// Blanks, an optional sign, digits with (for a real one) one optional "."
// among them, blanks: the whole text.
bool isWholeNumber(std::u16string_view text, bool real) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) digits = true;
        else if (real && !point && text[i] == u'.') point = true;
        else break;
    }
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    // A blank text, a lone sign or anything left over, as in 12A, fails here.
    return digits && i == n;
}

}  // namespace

std::optional<int> readWholeInteger(std::u16string_view text) {
    return isWholeNumber(text, false) ? readInteger(text) : std::nullopt;
}

std::optional<double> readWholeReal(std::u16string_view text) {
    return isWholeNumber(text, true) ? readReal(text) : std::nullopt;
}

}  // namespace mcdu_number
