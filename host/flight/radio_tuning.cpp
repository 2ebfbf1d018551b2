/*
 * Changes the frequency words in the token table when a tuning event arrives. The event number
 * selects a token and a step; the step helpers decode the word to a whole number, wrap MHz and
 * channel separately, and encode the result back. Nothing is remembered here between events, as
 * the words in the table are the only state. The decoders also serve the radio receivers, so a
 * change to them alters which stations are found.
 */
#include "host/flight/radio_tuning.h"

#include <utility>

#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr int kComLowMhz = 118, kComHighMhz = 136, kNavLowMhz = 108, kNavHighMhz = 117;

int digit(std::int32_t v, int n) { return (v >> (4 * n)) & 0xF; }
// Accepts a word of up to four nibbles that each hold 0 to 9. 0x1802 passes; 0x1A02, a negative
// value or anything above 0xFFFF does not.
bool decimal(std::int32_t v) {
    if (v < 0 || v > 0xFFFF) return false;
    for (int n = 0; n < 4; ++n) {
        if (digit(v, n) > 9) return false;
    }
    return true;
}
std::int32_t pack(int d3, int d2, int d1, int d0) { return (d3 << 12) | (d2 << 8) | (d1 << 4) | d0; }
// The span is added before the second remainder because % keeps the sign of a negative value.
// Stepping 118 down gives -1 % 19 = -1, then 18, and so 136.
int wrap(int value, int low, int high) {
    int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// A standby word stepped by whole MHz or by channel, the channel kept.
void stepCom(TokenTable& t, int token, int mhzStep, int khzStep) {
    int khz = comKhz(t.getInt32(token));
    // Only a malformed word decodes to 0, and it restarts at 118.000. A zero word decodes to
    // 100.000 and is brought into the band by the wrap.
    if (khz == 0) khz = kComLowMhz * 1000;
    int mhz = wrap(khz / 1000 + mhzStep, kComLowMhz, kComHighMhz);
    // The channel never carries into the MHz: 975 + 25 becomes 0 and 0 - 25 becomes 975.
    int channel = wrap(khz % 1000 + khzStep, 0, 999);
    t.setInt(token, comBcd(mhz * 1000 + channel));
}
void stepNav(TokenTable& t, int token, int mhzStep, int tensStep) {
    int tens = navTens(t.getInt32(token));
    if (tens == 0) tens = kNavLowMhz * 100;
    int mhz = wrap(tens / 100 + mhzStep, kNavLowMhz, kNavHighMhz);
    // Same rule in 10 kHz units: 113.95 stepped up by 5 gives 113.00.
    int channel = wrap(tens % 100 + tensStep, 0, 99);
    t.setInt(token, navBcd(mhz * 100 + channel));
}
void swap(TokenTable& t, int a, int b) {
    auto first = t.getInt32(a);
    t.setInt(a, t.getInt32(b));
    t.setInt(b, first);
}
}  // namespace

int comKhz(std::int32_t bcd) {
    if (!decimal(bcd)) return 0;
    int mhz = 100 + 10 * digit(bcd, 3) + digit(bcd, 2);
    // Rounding up to a multiple of 25 restores the lost digit: 2 gives 44 / 25 * 25 = 25, while 5
    // stays 50 because 74 / 25 is 1 short of 3.
    int tens = 10 * digit(bcd, 1) + digit(bcd, 0);
    // The word drops the last digit of a 25 kHz channel: .02 is .025, .07 is .075.
    int khz = (tens * 10 + 24) / 25 * 25;
    return mhz * 1000 + khz;
}

std::int32_t comBcd(int khz) {
    // The leading 1 is implied and the last kHz digit is cut: 118025 gives 18 and 2, packed as
    // 0x1802.
    int mhz = khz / 1000 - 100, rest = khz % 1000 / 10;
    if (mhz < 0 || mhz > 99) return 0;
    return pack(mhz / 10, mhz % 10, rest / 10, rest % 10);
}

int navTens(std::int32_t bcd) {
    if (!decimal(bcd)) return 0;
    return 10000 + 1000 * digit(bcd, 3) + 100 * digit(bcd, 2) + 10 * digit(bcd, 1) + digit(bcd, 0);
}

std::int32_t navBcd(int tens) {
    int v = tens - 10000;
    if (v < 0 || v > 9999) return 0;
    return pack(v / 1000, v / 100 % 10, v / 10 % 10, v % 10);
}

bool applyRadioTuningEvent(TokenTable& t, std::uint32_t id, std::int32_t value) {
    switch (id) {
        case 65636: stepCom(t, token::kCom1Standby, -1, 0); return true;
        case 65637: stepCom(t, token::kCom1Standby, 1, 0); return true;
        case 65638: stepCom(t, token::kCom1Standby, 0, -25); return true;
        case 65639: stepCom(t, token::kCom1Standby, 0, 25); return true;
        case 66436: stepCom(t, token::kCom2Standby, -1, 0); return true;
        case 66437: stepCom(t, token::kCom2Standby, 1, 0); return true;
        case 66438: stepCom(t, token::kCom2Standby, 0, -25); return true;
        case 66440: stepCom(t, token::kCom2Standby, 0, 25); return true;
        case 65640: stepNav(t, token::kNav1Standby, -1, 0); return true;
        case 65641: stepNav(t, token::kNav1Standby, 1, 0); return true;
        case 65642: stepNav(t, token::kNav1Standby, 0, -5); return true;
        case 65643: stepNav(t, token::kNav1Standby, 0, 5); return true;
        case 65644: stepNav(t, token::kNav2Standby, -1, 0); return true;
        case 65645: stepNav(t, token::kNav2Standby, 1, 0); return true;
        case 65646: stepNav(t, token::kNav2Standby, 0, -5); return true;
        case 65647: stepNav(t, token::kNav2Standby, 0, 5); return true;
        // The raw words change places without decoding, so even a malformed one moves unchanged.
        case 66372: swap(t, token::kCom1Active, token::kCom1Standby); return true;
        case 66444: swap(t, token::kCom2Active, token::kCom2Standby); return true;
        case 66448: swap(t, token::kNav1Active, token::kNav1Standby); return true;
        case 66452: swap(t, token::kNav2Active, token::kNav2Standby); return true;
        // Both flags are written, so selecting one transmitter deselects the other.
        case 66463:
            t.setDouble(token::kCom1Selected, 1.0);
            t.setDouble(token::kCom2Selected, 0.0);
            return true;
        case 66464:
            t.setDouble(token::kCom1Selected, 0.0);
            t.setDouble(token::kCom2Selected, 1.0);
            return true;
        case 66466: t.setDouble(token::kComReceiveBoth, value != 0 ? 1.0 : 0.0); return true;
        default: return false;
    }
}

}  // namespace host::flight
