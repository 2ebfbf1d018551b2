/*
 * Converts texts one character for one, so positions and length stay the same up to the cut.
 * Outside 0x80 to 0x9F both encodings use the same values; inside it the table decides, as with
 * 0x80 and U+20AC.
 */
#include "frame/base/display_text.h"

#include "platform/crt/c_locale.h"

namespace {
// Windows-1252 characters 0x80..0x9F; 0 where the code page has none.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t widen(unsigned char c) {
    // A byte without a character in the code page keeps its own value: 0x81 becomes U+0081.
    if (c >= 0x80 && c < 0xA0) return kHighControls[c - 0x80] ? kHighControls[c - 0x80] : char16_t(c);
    return char16_t(c);
}

char narrow(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The table's zero entries cannot match, since values below 0x80 have already returned.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

std::u16string toWideDisplayText(std::string_view text) {
    if (text.size() > kDisplayTextMax) text = text.substr(0, kDisplayTextMax);
    std::u16string out;
    out.reserve(text.size());
    // Without the unsigned cast, a byte such as 0xB0 could arrive negative where char is signed.
    for (char c : text) out += c == '_' ? u' ' : widen(static_cast<unsigned char>(c));
    return out;
}

std::string toNarrowDisplayText(std::u16string_view text) {
    if (text.size() > kDisplayTextMax) text = text.substr(0, kDisplayTextMax);
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out += c == u'_' ? ' ' : narrow(c);
    return out;
}

std::u16string compassLabelText(int degrees) {
    // Only these exact values get a letter; 360 is not folded to 0 and gives "36".
    switch (degrees) {
        case 0: return u"N";
        case 90: return u"E";
        case 180: return u"S";
        case 270: return u"W";
        default: break;
    }
    char buffer[16];
    platform::crt::formatTo(buffer, sizeof buffer, "%d", degrees / 10);
    return toWideDisplayText(buffer);
}
