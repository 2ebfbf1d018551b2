#pragma once
// How the navigation database stores frequencies, DME channels and elevations.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace navdata {

// The decimal digits of a value written as hexadecimal digits (1103000 -> 0x1103000).
inline std::int64_t decimalDigitsAsBcd(std::int64_t value) {
    if (value < 0) return 0;
    std::int64_t bcd = 0;
    int shift = 0;
    while (value > 0 && shift < 60) {
        bcd |= (value % 10) << shift;
        value /= 10;
        shift += 4;
    }
    return bcd;
}

// A VHF frequency in units of 10 kHz (11030 for 110.30 MHz): MHz x 10000 in BCD.
inline std::int64_t vhfFrequencyBcd(int tensOfKhz) { return decimalDigitsAsBcd(static_cast<std::int64_t>(tensOfKhz) * 100); }

// An NDB frequency in kHz: kHz x 10000 in BCD, so that it reads back as "ddd.ddd".
inline std::int64_t ndbFrequencyBcd(int khz) { return decimalDigitsAsBcd(static_cast<std::int64_t>(khz) * 10000); }

// The DME channel ("nnnX" or "nnnY") paired with a VHF frequency of 108.00 to
// 117.95 MHz given in units of 10 kHz; none outside that band or off the 50 kHz grid.
inline std::optional<std::string> dmeChannelOf(int tensOfKhz) {
    if (tensOfKhz < 10800 || tensOfKhz > 11795) return std::nullopt;
    int steps = tensOfKhz - 10800;       // 10 kHz steps above 108.00
    if (steps % 5 != 0) return std::nullopt;
    int tenths = steps / 10;             // whole 100 kHz steps
    bool y = steps % 10 == 5;
    int channel = tenths + 17 < 60 ? tenths + 17 : tenths + 27;
    char text[8];
    std::snprintf(text, sizeof text, "%03d%c", channel, y ? 'Y' : 'X');
    return std::string(text);
}

// Elevations are kept in 16 bits without sign: a negative elevation is stored
// as elevation + 65536. Out-of-range values are clamped first.
inline int elevation16(double feet) {
    long v = std::lround(feet);
    if (v < -32768) v = -32768;
    if (v > 32767) v = 32767;
    return static_cast<int>(v < 0 ? v + 65536 : v);
}

}  // namespace navdata
