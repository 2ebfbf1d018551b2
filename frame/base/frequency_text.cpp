/*
 * Converts between frequency words and display texts, and pairs DME channels with frequencies. A
 * word holds MHz times 10000 with one decimal digit per nibble, so 113.10 MHz is 0x1131000. Input
 * that cannot be converted gives 0 or "000.000", not an error.
 */
#include "frame/base/frequency_text.h"

#include <cmath>

#include "frame/base/display_text.h"
#include "platform/crt/c_locale.h"

std::u16string bcdFrequencyText(std::uint32_t bcd) {
    // The "%x" digits, lowest first, without a library call: the map and the lookups make many.
    static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
    char16_t digits[8];
    int n = 0;
    do {
        digits[n++] = kHexDigits[bcd & 0xFu];
        bcd >>= 4;
    } while (bcd != 0);
    // Very small words are filled up to seven digits, so 0 shows as "000.000".
    if (n < 4) {
        while (n < 7) digits[n++] = u'0';
    }
    // Highest first with the point after the third; the last digit is dropped.
    char16_t text[9];
    // 0x1131000 has seven digits; the first six give "113.100".
    int length = 0;
    for (int i = n - 1; i > 0; --i) {
        if (length == 3) text[length++] = u'.';
        text[length++] = digits[i];
    }
    return std::u16string(text, static_cast<std::size_t>(length));
}

std::int32_t frequencyTextToBcd(std::u16string_view text) {
    const std::string narrow = toNarrowDisplayText(text);
    const double mhz = platform::crt::parseDoublePrefix(narrow.c_str());
    // Below 1e8 the scaled value has at most eight digits, one for each nibble of the word.
    if (!std::isfinite(mhz) || mhz < 0.0 || mhz * 10000.0 >= 1e8) return 0;
    char digits[32];
    // "%.0f" rounds, which takes up the small binary error of a decimal fraction.
    platform::crt::formatTo(digits, sizeof digits, "%.0f", mhz * 10000.0);
    // The decimal digits read back as hexadecimal digits.
    std::uint32_t bcd = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        bcd = bcd * 16u + static_cast<std::uint32_t>(*p - '0');
    }
    // A leading digit of 8 or 9, from 8000 MHz up, would make the signed result negative, so it
    // counts as unusable.
    if (bcd > 0x7FFFFFFFu) return 0;
    return static_cast<std::int32_t>(bcd);
}

std::string dmeChannelToFrequencyText(std::string_view channel) {
    if (channel.size() != 4) return "000.000";
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (channel[i] < '0' || channel[i] > '9') return "000.000";
        n = n * 10 + (channel[i] - '0');
    }
    const char band = channel[3];
    const bool x = band == 'X' || band == 'x', y = band == 'Y' || band == 'y';
    // Channels 60-69 and those beyond 126 pair with no navigation frequency.
    if ((!x && !y) || n < 17 || n > 126 || (n >= 60 && n < 70)) return "000.000";
    // The second formula closes the gap of the ten unpaired channels: 59X gives 112.200 and 70X
    // gives 112.300. A Y channel lies 0.05 MHz higher, so 17Y gives 108.050.
    double mhz = n < 60 ? 108.0 + (n - 17) * 0.1 : 108.0 + (n - 27) * 0.1;
    if (y) mhz += 0.05;
    return platform::crt::format("%.3f", mhz);
}

std::u16string dmeChannelToFrequencyText(std::u16string_view channel) {
    if (channel.size() != 4) return u"000.000";
    return toWideDisplayText(dmeChannelToFrequencyText(toNarrowDisplayText(channel)));
}

std::u16string stationFrequencyText(std::optional<std::uint32_t> bcd, std::u16string_view channel) {
    // A word that is present wins even when it is 0; the channel is used only without one.
    if (bcd) return bcdFrequencyText(*bcd);
    if (!channel.empty()) return dmeChannelToFrequencyText(channel);
    return u"---.---";
}

// Checks nibble by nibble that the value reads as decimal digits: 0x1131000 passes, 0x1A fails and
// 0 passes.
bool isBcdFrequency(std::int64_t value) {
    if (value < 0 || value > 0xFFFFFFFFLL) return false;
    for (auto digits = static_cast<std::uint64_t>(value); digits != 0; digits >>= 4) {
        if ((digits & 0xFu) > 9u) return false;
    }
    return true;
}
