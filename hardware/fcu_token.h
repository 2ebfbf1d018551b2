#pragma once
// The tokens the hardware flight control unit sends, read into the action
// they ask for: a key command (with its value or a repeat count), a host key
// event, and for the EFIS selectors the named-variable row that holds the
// hardware's position for a few steps. Reading is pure: the link runs the
// action on the panel thread.
#include <cstdint>
#include <string_view>

struct FcuTokenAction {
    int command = -1;               // key command id; -1 none
    bool hasArgument = false;
    double argument = 0.0;
    int repeat = 1;                 // runs of the command
    std::uint32_t hostEvent = 0;    // 0 none; sent with the value 0
    const char* pendingRow = nullptr;   // "LV_EfisMode" or "LV_EfisRange" with the argument
    bool traceData = false;         // the token goes to the trace as "FCU Data = %s"

    bool any() const { return command >= 0 || hostEvent != 0; }
};

// The limits of the unit's value windows, those of the FCU knobs.
namespace fcu_limits {
inline constexpr int kSpeedLow = 60;       // Mach 0.60 x 100
inline constexpr int kSpeedHigh = 990;     // knots
inline constexpr int kHeadingLow = 0, kHeadingHigh = 359;
inline constexpr int kAltitudeLow = 0, kAltitudeHigh = 41000;
inline constexpr int kVerticalLow = -6000, kVerticalHigh = 6000;   // ft/min, or FPA x 1000
inline constexpr int kEfisModes = 5, kEfisRanges = 6;
}  // namespace fcu_limits

// The decimal number at the start of the text: an optional sign, digits and,
// with `fraction`, a '.' and digits. No exponent, infinity, NaN or hex; no
// digits at all reads 0. Saturates at +/-1e9 long before any overflow.
double readFcuNumber(std::string_view text, bool fraction);

// The action of one token (the text up to its NUL). `ready` is the link's
// ready state when the token is handled; a token that matches nothing, a
// ready-only token while not ready and a selector position the selector lacks
// give no action.
FcuTokenAction parseFcuToken(std::string_view token, bool ready);
