#include "frame/base/frequency_text.h"

#include <cmath>

#include "frame/base/display_text.h"
#include "platform/crt/c_locale.h"

std::u16string bcdFrequencyText(std::uint32_t bcd) {
    char hex[16];
    platform::crt::formatTo(hex, sizeof hex, "%x", static_cast<unsigned>(bcd));
    std::string text = hex;
    if (text.size() < 4) text.insert(0, 7 - text.size(), '0');
    text.insert(3, 1, '.');
    text.pop_back();
    return toWideDisplayText(text);
}

std::int32_t frequencyTextToBcd(std::u16string_view text) {
    const std::string narrow = toNarrowDisplayText(text);
    const double mhz = platform::crt::parseDoublePrefix(narrow.c_str());
    if (!std::isfinite(mhz) || mhz < 0.0 || mhz * 10000.0 >= 1e8) return 0;
    char digits[32];
    platform::crt::formatTo(digits, sizeof digits, "%.0f", mhz * 10000.0);
    // The decimal digits read back as hexadecimal digits.
    std::uint32_t bcd = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        bcd = bcd * 16u + static_cast<std::uint32_t>(*p - '0');
    }
    if (bcd > 0x7FFFFFFFu) return 0;
    return static_cast<std::int32_t>(bcd);
}

std::u16string dmeChannelToFrequencyText(std::u16string_view channel) {
    if (channel.size() != 4) return u"000.000";
    const std::string narrow = toNarrowDisplayText(channel);
    const int n = platform::crt::parseIntPrefix(narrow.c_str());
    double mhz = n < 60 ? 108.0 + (n - 17) * 0.1 : 108.0 + (n - 27) * 0.1;
    if (channel[3] == u'Y') mhz += 0.05;
    char buffer[32];
    platform::crt::formatTo(buffer, sizeof buffer, "%.3f", mhz);
    return toWideDisplayText(buffer);
}
