/*
 * Each function works from its arguments alone, and crossTrackText and legEtaSeconds phrase their
 * range tests so that NaN fails them and yields the empty or zero result.
 */
#include "efis/nd_display_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nd_rules {

namespace {
constexpr double kMetresPerNm = 1852.0233354940274;
// Caps the time before the cast, because converting a double beyond the range of int is undefined.
constexpr double kLongestLegSeconds = 1.0e8;
}  // namespace

std::string ringLabel(double nm) {
    char text[32];
    if (nm == std::floor(nm) && std::fabs(nm) < 1.0e9) std::snprintf(text, sizeof text, "%d", static_cast<int>(nm));
    else std::snprintf(text, sizeof text, "%.1f", nm);
    return text;
}

std::string crossTrackText(double nm) {
    const double size = std::fabs(nm);
    if (!(size >= 0.1 && size < 1000.0)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%c%.1f", nm > 0 ? 'L' : 'R', size);
    return text;
}

bool trackLineShown(int lateralMode) { return lateralMode == 3 || lateralMode == 4 || lateralMode == 8; }

int legEtaSeconds(double distanceNm, double groundSpeedMetresPerSecond) {
    if (!(groundSpeedMetresPerSecond > 10.0)) return 0;
    // 10 NM at 100 m/s is about 18520 / 100 = 185.2, returned as 185.
    const double seconds = distanceNm * kMetresPerNm / groundSpeedMetresPerSecond;
    if (!std::isfinite(seconds) || seconds < 0.0) return 0;
    return static_cast<int>(std::min(seconds, kLongestLegSeconds));
}

}  // namespace nd_rules
