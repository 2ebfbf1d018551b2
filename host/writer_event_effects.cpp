/*
 * Carries out the cockpit's key events on the host's state. addWriterEventEffects gives the host a
 * callback that passes events to applyWriterEvent, where the id picks the case and the value goes
 * into a token or, for the second ADF, an aircraft variable. Other ids change nothing. Autobrake
 * events are relative, so a callback added twice would move the setting two steps.
 */
#include "host/writer_event_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host {

namespace {

constexpr std::uint32_t kNav1Set = 65708, kNav2Set = 65709;
constexpr std::uint32_t kTransponderSet = 65715;
constexpr std::uint32_t kVor1CourseSet = 65716, kVor2CourseSet = 65717;
constexpr std::uint32_t kAdf1Set = 66122, kAdf1SetHigh = 66123;
constexpr std::uint32_t kAdf2Set = 66556;
constexpr std::uint32_t kAutobrakeUp = 66298, kAutobrakeDown = 66299;

constexpr std::int32_t kAdf2FrequencyVariable = 482, kAdf2Index = 2;
constexpr int kAutobrakeMax = 5;

int nibble(std::int32_t word, int index) { return (word >> (4 * index)) & 0xF; }

// The decimal number of a BCD word of `digits` digits.
double decodeBcd(std::int32_t word, int digits) {
    double number = 0.0;
    // Starts at the highest digit: 0x1234 with four digits gives 1234.
    for (int i = digits - 1; i >= 0; --i) number = number * 10.0 + nibble(word, i);
    return number;
}

void applyWriterEvent(SimHost& host, std::uint32_t id, std::int32_t value) {
    TokenTable& tokens = host.tokens();
    switch (id) {
        case kNav1Set: tokens.setInt(token::kNav1Active, value); break;
        case kNav2Set: tokens.setInt(token::kNav2Active, value); break;
        case kTransponderSet: tokens.setInt(token::kTransponder, value); break;
        case kVor1CourseSet:
        case kVor2CourseSet: {
            int course = value % 360;
            // The remainder keeps the sign of the value, so -10 becomes 350; 360 becomes 0.
            if (course < 0) course += 360;
            tokens.setDouble(id == kVor1CourseSet ? token::kNav1Course : token::kNav2Course, course);
            break;
        }
        case kAdf1Set:
        case kAdf1SetHigh: {
            // Four digits of kHz x 10: hundreds, tens, units, tenths; the event gives the thousands.
            std::int32_t thousands = id == kAdf1SetHigh ? 1 : 0;
            // The number is split over two tokens, both BCD. 0x3505, or 350.5 kHz, stores 0x350
            // here and 0x005 below; the high event stores 0x105 there, for 1350.5 kHz.
            tokens.setInt(token::kAdfFrequency, nibble(value, 3) << 8 | nibble(value, 2) << 4 | nibble(value, 1));
            tokens.setInt(token::kAdfExtended, thousands << 8 | nibble(value, 0));
            break;
        }
        // Eight BCD digits, the last four behind the decimal point: 0x03505000 gives 350.5.
        case kAdf2Set: host.aircraft().set(kAdf2FrequencyVariable, kAdf2Index, decodeBcd(value, 8) / 10000.0); break;
        case kAutobrakeUp:
        case kAutobrakeDown: {
            // Held to the range before the step as well as after, so a stored value outside it
            // cannot swallow a key press.
            int current = std::clamp(tokens.getInt32(token::kAutobrake), 0, kAutobrakeMax);
            int setting = current + (id == kAutobrakeUp ? 1 : -1);
            tokens.setInt(token::kAutobrake, std::clamp(setting, 0, kAutobrakeMax));
            break;
        }
        default: break;
    }
}

}  // namespace

void addWriterEventEffects(SimHost& host) {
    host.addEventEffect([&host](std::uint32_t id, std::int32_t value) { applyWriterEvent(host, id, value); });
}

}  // namespace host
