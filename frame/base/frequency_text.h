#pragma once
// Radio frequency texts: the navigation database keeps frequencies as binary
// coded decimal digits of MHz x 10000 (108.00 MHz is 0x1080000).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The BCD digits with "." after the third and the last digit dropped:
// 0x1105000 gives "110.500", 0x110500 gives "110.50". A value of fewer than
// four digits is first padded with leading zeros to seven ("000.000" for 0).
std::u16string bcdFrequencyText(std::uint32_t bcd);

// The text read as a number of MHz, times 10000, as BCD digits ("110.50" gives
// 0x1105000). 0 for a text that is no number, negative, or too large for the
// 32-bit coding.
std::int32_t frequencyTextToBcd(std::u16string_view text);

// The VHF frequency paired with a DME channel "nnnX" or "nnnY" ("%.3f");
// "000.000" when the text is not 4 characters long or names no channel paired
// with 108.00-117.95 MHz (17-59 and 70-126, X or Y).
std::u16string dmeChannelToFrequencyText(std::u16string_view channel);

// The frequency text of a navaid or ILS: its BCD frequency when it has one,
// else the frequency paired with its DME channel (a TACAN or DME-only
// station), else "---.---".
std::u16string stationFrequencyText(std::optional<std::uint32_t> bcd, std::u16string_view channel);

// The same channel text, narrow, for the database rows.
std::string dmeChannelToFrequencyText(std::string_view channel);

// Whether a stored frequency is a BCD number at all: not negative, within 32
// bits, every digit 0-9. A row whose frequency is not is read as having none.
bool isBcdFrequency(std::int64_t value);
