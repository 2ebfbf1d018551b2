/*
 * Tests the range before each cast, since casting a double that does not fit an int is undefined.
 */
#include "frame/base/number_conversion.h"

#include <cmath>
#include <limits>

namespace number_conversion {

int saturatedInt(double value) {
    // The negated comparison is true for NaN as well, which is then told apart.
    if (!(value > -2.0e9)) return std::isnan(value) ? 0 : -2000000000;
    if (value > 2.0e9) return 2000000000;
    return static_cast<int>(value);
}

int clampedInt(double value, int low, int high) {
    if (!(value >= low)) return low;   // also NaN
    if (value > high) return high;
    return static_cast<int>(value);
}

int roundedClampedInt(double value, int low, int high) {
    if (!(value >= low)) return low;   // also NaN
    if (value > high) return high;
    // Cannot pass high: a value of at most high plus 0.5 has its floor at high.
    return static_cast<int>(std::floor(value + 0.5));
}

int truncToInt(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// 2.5 gives 3 and -2.5 gives -2; infinities stay infinite and read 0.
int roundToInt(double value) { return truncToInt(std::floor(value + 0.5)); }

int saturatedDistance(int a, int b) {
    // The widest gap, 4294967295, fits only in the wider type.
    long long d = static_cast<long long>(a) - b;
    if (d < 0) d = -d;
    return d > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(d);
}

}  // namespace number_conversion
