// Reals turned into ints: truncation or rounding, the limits and NaN.
#include "frame/base/number_conversion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace number_conversion;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberConversion, SaturatedIntTruncatesAndSaturates) {
    struct Case {
        double value;
        int expected;
    };
    // The limit is two thousand million either way, a little inside the int range, so 3.0e9 is cut
    // to it. Infinity takes the limit of its sign, but NaN reads as 0.
    for (Case c : {Case{12.9, 12}, Case{-12.9, -12}, Case{3.0e9, 2000000000}, Case{-3.0e9, -2000000000},
                   Case{kInf, 2000000000}, Case{-kInf, -2000000000}, Case{kNan, 0}}) {
        EXPECT_EQ(saturatedInt(c.value), c.expected) << c.value;
    }
}

TEST(NumberConversion, ClampedIntTruncatesWithinItsLimits) {
    struct Case {
        double value;
        int expected;
    };
    for (Case c : {Case{359.9, 359}, Case{-0.5, 0}, Case{361.0, 360}, Case{kInf, 360}, Case{kNan, 0}}) {
        EXPECT_EQ(clampedInt(c.value, 0, 360), c.expected) << c.value;
    }
    // With limits 0 to 360 the zero for NaN could be either a default or the low limit; this range
    // tells them apart.
    EXPECT_EQ(clampedInt(kNan, -100, 100), -100) << "NaN takes the low limit";
}

TEST(NumberConversion, RoundedClampedIntRoundsHalfUpWithinItsLimits) {
    struct Case {
        double value;
        int expected;
    };
    // Converting a real beyond the int range is undefined in C++, so 1.0e12 has to be limited
    // before the cast. -2.5 ends at 60 because the low limit applies to it.
    for (Case c : {Case{98.5, 99}, Case{98.4, 98}, Case{99.4, 99}, Case{-2.5, 60}, Case{1.0e12, 99}, Case{kNan, 60}}) {
        EXPECT_EQ(roundedClampedInt(c.value, 60, 99), c.expected) << c.value;
    }
    // The floor of -2.5 + 0.5 is -2, where std::round would give -3.
    EXPECT_EQ(roundedClampedInt(-2.5, -6000, 6000), -2) << "half up, not away from zero";
}

TEST(NumberConversion, HostIntViewsStopAtTheIntRangeAndReadNonFiniteAsZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double value;
        int truncated, rounded;
    };
    // Unlike saturatedInt, these two read infinity as 0; a finite value that is too large still
    // stops at the end of the int range.
    for (Case c : {Case{2.5, 2, 3}, Case{-2.5, -2, -2}, Case{-2.6, -2, -3}, Case{1.0e12, kMax, kMax},
                   Case{-1.0e12, kMin, kMin}, Case{kInf, 0, 0}, Case{-kInf, 0, 0}, Case{kNan, 0, 0}}) {
        EXPECT_EQ(truncToInt(c.value), c.truncated) << c.value;
        EXPECT_EQ(roundToInt(c.value), c.rounded) << c.value;
    }
}

}  // namespace
