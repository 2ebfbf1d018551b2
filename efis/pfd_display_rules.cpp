/*
 * Turns raw readings into the numbers, texts and yes-or-no answers that the drawing code uses. The
 * functions are independent of each other and keep no state. Where a result depends on the last
 * one, as in irsValid and slewBar, the caller stores it and passes it back in.
 */
#include "efis/pfd_display_rules.h"

#include <algorithm>
#include <cmath>

namespace pfd_rules {

int irsValid(int previous, int alignmentState, int userExperience, bool displayOff) {
    // Tested first, so it wins even when the display is off.
    if (alignmentState == 2 || userExperience == 0) return 1;
    if (displayOff || alignmentState == 0) return 0;
    return previous;
}

std::u16string radioAltitudeText(int feet, int limit) {
    if (feet > limit) return {};
    int shown = feet;
    // Integer division cuts down: 237 shows as 230 and 48 as 45.
    if (feet > 50) shown = feet / 10 * 10;
    else if (feet > 10) shown = feet / 5 * 5;
    const std::string digits = std::to_string(shown);
    return {digits.begin(), digits.end()};
}

int radioAltitudeAlertHeight(int decisionHeight) { return decisionHeight >= 0 ? decisionHeight + 100 : 400; }

double srsPitchCommand(double command, int pitchMin, int pitchMax) {
    // The sign flip swaps the order: pitches 10 and 18 become -10 and -18, so a command of -25 is
    // held at -18. A maximum below the minimum yields the minimum.
    const double low = -static_cast<double>(pitchMin), high = -static_cast<double>(pitchMax);
    if (command >= low || high > low) return low;
    if (command <= high) return high;
    return command;
}

float slewBar(float shown, float target) {
    constexpr float kStep = 5.0f;
    if (std::fabs(target - shown) <= kStep) return target;
    return shown + (target > shown ? kStep : -kStep);
}

bool speedTrendShown(int trend, double displayedSpeed, double speedMin) {
    if (std::abs(trend) <= 2) return false;
    return !(trend <= 0 && displayedSpeed <= speedMin);
}

double vsNeedleOffset(double fpm, double unit) {
    const double v = std::clamp(fpm, -4000.0, 4000.0);
    const double a = std::fabs(v);
    // Both slopes meet at 4 units. With a unit of 10, 3000 gives 40 + 10 = 50.
    const double offset = a <= 2000.0 ? 0.002 * unit * a : 4.0 * unit + 0.001 * unit * (a - 2000.0);
    return v < 0 ? -offset : offset;
}

bool vsNormalRange(double fpm, double radioAltitude, double high) {
    const double low = radioAltitude < 1000 ? -1200 : radioAltitude < 2500 ? -2000 : -high;
    return fpm > low && fpm < high;
}

int altitudeWindowValue(int feet, int step) {
    if (step <= 0) step = 1;
    // Division truncates towards zero, so with step 100 a height of -50 gives 0 and -150 gives -1.
    const int v = step * (feet / step);
    return v < 0 ? -1 : v;
}

double acrossNorth(double value, double heading, double visibleRange) {
    const double half = visibleRange / 2.0;
    if (heading <= half && value >= 360.0 - half) return value - 360.0;
    if (value <= half && heading >= 360.0 - half) return value + 360.0;
    return value;
}

double headingDifference(double a, double b) {
    // The remainder stays within 360 either way, so one correction is enough: 350 to 10 gives
    // -340, then 20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

}  // namespace pfd_rules
