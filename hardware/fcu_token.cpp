/*
 * Turns one token from the unit into an action that the caller runs; nothing here keeps state or
 * touches the cockpit. The parser tries prefixes and exact tables in a fixed order, and the first
 * match decides. Selector and value tokens have their number read from a fixed offset, then
 * range-checked or clamped. An action with no command and no host event means the token is
 * ignored, which is also how tokens that must wait for the ready state are turned away.
 */
#include "hardware/fcu_token.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Capping after each digit keeps a long run of digits from growing the value without bound.
constexpr double kSaturation = 1e9;

// A row names either a command, with hostEvent 0, or a host event, with command -1. A readyOnly
// row gives no action until the link is ready.
struct ExactRow {
    const char* token;
    int command;
    std::uint32_t hostEvent;
    bool readyOnly;
};

// Tried in order after the prefix rows above them in parseFcuToken.
constexpr ExactRow kBaroRows[] = {
    {"K050", 49, 0, false}, {"K150", 49, 0, false}, {"K051", 48, 0, false}, {"K151", 48, 0, false},
    {"K063", 47, 0, false}, {"K163", 47, 0, false}, {"K062", 46, 0, false}, {"K162", 46, 0, false},
};

// Several tokens may share one command, so the action does not tell which of them was sent. K170
// to K175 need the ready state, while their K07x partners work without it.
constexpr ExactRow kButtonRows[] = {
    {"K017", -1, 66288, false}, {"K037", -1, 66288, false},
    {"K049", 76, 0, false},     {"K149", 76, 0, false},
    {"B001", 67, 0, false},     {"B011", 67, 0, false},
    {"B002", 66, 0, false},     {"B012", 66, 0, false},
    {"B003", 68, 0, false},     {"B013", 68, 0, false},
    {"B004", 65, 0, false},     {"B014", 65, 0, false},
    {"B005", 69, 0, false},     {"B015", 69, 0, false},
    {"K071", 70, 0, false},     {"K171", 70, 0, true},
    {"K072", 71, 0, false},     {"K172", 71, 0, true},
    {"K070", 72, 0, false},     {"K170", 72, 0, true},
    {"K074", 73, 0, false},     {"K174", 73, 0, true},
    {"K075", 74, 0, false},     {"K175", 74, 0, true},
    {"K073", 75, 0, false},     {"K173", 75, 0, true},
    {"K032", 40, 0, false},     {"K033", 41, 0, false},
    {"K019", -1, 65860, false}, {"K028", 43, 0, false},
    {"K029", 44, 0, false},     {"K060", 42, 0, false},
    {"K023", 60, 0, false},     {"K061", 61, 0, false},
    {"K045", 62, 0, false},     {"K052", 53, 0, false},
    {"K053", 52, 0, false},     {"K054", 55, 0, false},
    {"K055", 54, 0, false},     {"K056", 57, 0, false},
    {"K057", 56, 0, false},     {"K058", 59, 0, false},
    {"K059", 58, 0, false},
};

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The text from index on; empty past the token's end.
std::string_view from(std::string_view token, std::size_t index) {
    // The check matters because substr throws when the index lies beyond the end; a cut-off token
    // reads as 0 instead.
    return index < token.size() ? token.substr(index) : std::string_view{};
}

// The whole token must match, so "K0501" does not find the "K050" row.
const ExactRow* findExact(const ExactRow* begin, const ExactRow* end, std::string_view token) {
    for (const ExactRow* r = begin; r != end; ++r) {
        if (token == r->token) return r;
    }
    return nullptr;
}

FcuTokenAction commandAction(int command) {
    FcuTokenAction a;
    a.command = command;
    return a;
}

FcuTokenAction valueAction(int command, double value) {
    FcuTokenAction a;
    a.command = command;
    a.hasArgument = true;
    a.argument = value;
    return a;
}

FcuTokenAction rowAction(const ExactRow& row, bool ready) {
    if (row.readyOnly && !ready) return {};
    FcuTokenAction a;
    a.command = row.command;
    a.hostEvent = row.hostEvent;
    return a;
}

// A selector token: position = fourth character - '1', kept only within 0..positions-1.
FcuTokenAction selectorAction(std::string_view token, int command, const char* row, int positions) {
    if (token.size() < 4) return {};
    // "M003" gives position 2. "M006" gives 5, which is refused with five modes, while "S006"
    // passes with six ranges.
    const int position = static_cast<unsigned char>(token[3]) - '1';
    if (position < 0 || position >= positions) return {};
    FcuTokenAction a = valueAction(command, position);
    a.pendingRow = row;
    return a;
}

double clamped(double value, int low, int high) {
    return std::clamp(value, static_cast<double>(low), static_cast<double>(high));
}

}  // namespace

double readFcuNumber(std::string_view text, bool fraction) {
    std::size_t i = 0;
    bool negative = false;
    // The index moves past either sign, but only '-' makes the result negative.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0.0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = std::min(value * 10.0 + (text[i] - '0'), kSaturation);
    }
    if (fraction && i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
            // Digits beyond about the twelfth decimal are still consumed but no longer added.
            // "-1.25" builds 1, 1.2, 1.25 and is negated at the end.
            if (scale > 1e-12) value += (text[i] - '0') * scale;
            scale *= 0.1;
        }
    }
    if (!digits) return 0.0;
    return negative ? -value : value;
}

FcuTokenAction parseFcuToken(std::string_view token, bool ready) {
    // Only the text to the first NUL is the token.
    if (const std::size_t nul = token.find('\0'); nul != std::string_view::npos) token = token.substr(0, nul);
    using namespace fcu_limits;

    if (startsWith(token, "V10100") || startsWith(token, "V13100") || startsWith(token, "V10000") ||
        startsWith(token, "V13000")) {
        // The fourth character gives the direction and the seventh the number of steps: "V101003"
        // runs command 50 three times, "V100002" runs 51 twice. A missing, non-digit or zero count
        // gives no action, so repeat is at least 1 here.
        const bool increase = token[3] == '1';
        if (token.size() < 7 || token[6] < '0' || token[6] > '9') return {};
        const int count = token[6] - '0';
        if (count == 0) return {};
        FcuTokenAction a = commandAction(increase ? 50 : 51);
        a.repeat = count;
        return a;
    }
    if (const ExactRow* r = findExact(std::begin(kBaroRows), std::end(kBaroRows), token)) return rowAction(*r, ready);
    if (startsWith(token, "M00") || (ready && startsWith(token, "M01"))) {
        return selectorAction(token, 94, "LV_EfisMode", kEfisModes);
    }
    // Reached only while not ready, since the test above takes these tokens otherwise.
    if (startsWith(token, "M01")) return {};
    if (startsWith(token, "S00") || (ready && startsWith(token, "S01"))) {
        return selectorAction(token, 95, "LV_EfisRange", kEfisRanges);
    }
    if (startsWith(token, "S01")) return {};
    if (const ExactRow* r = findExact(std::begin(kButtonRows), std::end(kButtonRows), token)) {
        return rowAction(*r, ready);
    }
    if (startsWith(token, "V02")) {
        if (!ready) return {};
        // Skips the fourth character, and a '.' after it, so that a Mach value arrives as
        // hundredths: "V020250" reads 250 and "V020.78" reads 78.
        const std::size_t at = token.size() > 4 && token[4] == '.' ? 5 : 4;
        return valueAction(96, clamped(readFcuNumber(from(token, at), false), kSpeedLow, kSpeedHigh));
    }
    if (startsWith(token, "V03")) {
        if (!ready) return {};
        // Clamps rather than wraps: "V030275" gives 275, but "V030400" gives 359, not 40.
        return valueAction(97, clamped(readFcuNumber(from(token, 4), false), kHeadingLow, kHeadingHigh));
    }
    if (token == "INT100") return commandAction(63);
    if (token == "INT1000") return commandAction(64);
    if (startsWith(token, "V04")) {
        if (!ready) return {};
        // Here the number starts right after the prefix, one character earlier than for V02 and
        // V03: "V0412000" gives 12000.
        return valueAction(98, clamped(readFcuNumber(from(token, 3), false), kAltitudeLow, kAltitudeHigh));
    }
    if (startsWith(token, "V05")) {
        // The only value read with a fraction, and accepted whether or not the link is ready;
        // "V05-1500" gives -1500.
        FcuTokenAction a = valueAction(99, clamped(readFcuNumber(from(token, 3), true), kVerticalLow, kVerticalHigh));
        a.traceData = true;
        return a;
    }
    return {};
}
