#pragma once
// The host's binary-coded-decimal words for radio frequencies and codes: the
// encoders the key-event writers send, and the texts the cockpit shows of the
// words the host serves.
#include <cstddef>
#include <cstdint>

namespace SimVars {

// NAV frequency in MHz: the digits of (MHz - 100) as "%06.3f", characters
// 0, 1, 3 and 4, one per nibble (113.10 gives 0x1310).
std::int32_t encodeNavFrequencyBcd(double mhz);
// The last four digits of "%05d" (1234 gives 0x1234).
std::int32_t encodeBcd16(int value);
// ADF frequency in kHz: kHz x 10000 truncated, "%08d", all eight digits (350.5 gives 0x03505000).
std::int32_t encodeAdf2FrequencyBcd(double khz);
// Four digit characters packed in order ("7700" gives 0x7700); -1 unless the text is four digits.
std::int32_t encodeTransponderCodeBcd(const char* code);

// Texts of host words, each bounded by `size`.
// COM: "1%d%d.%d%d" and a fifth decimal, "5" after a 2 or a 7 (25 kHz steps), else "0".
void formatComFrequency(char* buffer, std::size_t size, std::int32_t bcd);
// NAV: "1%d%d.%d%d0".
void formatNavFrequency(char* buffer, std::size_t size, std::int32_t bcd);
// ADF: "%d%d%d%d.%d0" of the extended thousands digit, the three frequency
// digits and the extended tenths digit.
void formatAdfFrequency(char* buffer, std::size_t size, std::int32_t frequencyBcd, std::int32_t extendedBcd);
// Transponder: "%04x".
void formatTransponderCode(char* buffer, std::size_t size, std::int32_t bcd);

}  // namespace SimVars
