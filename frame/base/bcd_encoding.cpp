/*
 * The numeric encoders print a value with a fixed format and pick characters by position into
 * four-bit digits, so each format's width and its position list must change together. The
 * transponder encoder takes its digits straight from the text. The formatters go the other way,
 * taking nibbles out of a word and printing them. Nothing is kept between calls.
 */
#include "frame/base/bcd_encoding.h"

#include <cmath>

#include "frame/base/sim_vars_tables.h"
#include "platform/crt/c_locale.h"

namespace SimVars {

namespace {

// A character that is not a digit (a sign, a point, an overflowing field) packs as 0.
std::int32_t digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Earlier positions land in higher nibbles. A position at or past length packs as 0 and still
// takes up its nibble.
std::int32_t pack(const char* text, std::size_t length, std::initializer_list<std::size_t> positions) {
    std::int32_t word = 0;
    for (std::size_t p : positions) word = (word << 4) | (p < length ? digit(text[p]) : 0);
    return word;
}

// The mask comes after the shift, so the sign bits that a negative word shifts in are dropped.
int nibble(std::int32_t word, int index) { return (word >> (4 * index)) & 0xF; }

}  // namespace

std::int32_t encodeNavFrequencyBcd(double mhz) {
    if (!std::isfinite(mhz)) return 0;
    char text[32];
    // Padding to six characters keeps the point at index 2 below 110 MHz as well: 108.50 prints
    // "08.500" and packs as 0x0850. The thousandths digit is printed but not packed, so 108.025
    // gives 0x0802.
    int n = platform::crt::formatTo(text, sizeof text, "%06.3f", mhz - 100.0);
    return pack(text, static_cast<std::size_t>(n), {0, 1, 3, 4});
}

std::int32_t encodeBcd16(int value) {
    char text[16];
    int n = platform::crt::formatTo(text, sizeof text, "%05d", value);
    return pack(text, static_cast<std::size_t>(n), {1, 2, 3, 4});
}

std::int32_t encodeAdf2FrequencyBcd(double khz) {
    // Eight digits hold up to 9999.9999 kHz; beyond that the word would need a ninth.
    int scaled = detail::truncToInt(khz * 10000.0);
    if (scaled < 0) scaled = 0;
    if (scaled > 99999999) scaled = 99999999;
    char text[16];
    int n = platform::crt::formatTo(text, sizeof text, "%08d", scaled);
    return pack(text, static_cast<std::size_t>(n), {0, 1, 2, 3, 4, 5, 6, 7});
}

std::int32_t encodeTransponderCodeBcd(const char* code) {
    // -1 cannot be mistaken for a code, as four packed digits reach 0x9999 at most.
    if (!code) return -1;
    std::int32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        if (code[i] < '0' || code[i] > '9') return -1;   // also stops at the end of a short text
        word = (word << 4) | (code[i] - '0');
    }
    return word;
}

void formatComFrequency(char* buffer, std::size_t size, std::int32_t bcd) {
    // 0x2172 shows as "121.725" and 0x2190 as "121.900".
    int last = nibble(bcd, 0);
    platform::crt::formatTo(buffer, size, "1%d%d.%d%d%s", nibble(bcd, 3), nibble(bcd, 2), nibble(bcd, 1), last,
                            last == 2 || last == 7 ? "5" : "0");
}

void formatNavFrequency(char* buffer, std::size_t size, std::int32_t bcd) {
    platform::crt::formatTo(buffer, size, "1%d%d.%d%d0", nibble(bcd, 3), nibble(bcd, 2), nibble(bcd, 1),
                            nibble(bcd, 0));
}

void formatAdfFrequency(char* buffer, std::size_t size, std::int32_t frequencyBcd, std::int32_t extendedBcd) {
    // Frequency word 0x0234 with extended word 0x0105 shows as "1234.50".
    platform::crt::formatTo(buffer, size, "%d%d%d%d.%d0", nibble(extendedBcd, 2), nibble(frequencyBcd, 2),
                            nibble(frequencyBcd, 1), nibble(frequencyBcd, 0), nibble(extendedBcd, 0));
}

void formatTransponderCode(char* buffer, std::size_t size, std::int32_t bcd) {
    platform::crt::formatTo(buffer, size, "%04x", static_cast<unsigned>(bcd));
}

}  // namespace SimVars
