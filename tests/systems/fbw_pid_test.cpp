// The fly-by-wire governors: the gain clamp and the two integral rules.
#include "systems/fbw_pid.h"

#include <gtest/gtest.h>

namespace {

// The maximum bounds the magnitude, so -5 with a maximum of 2 becomes -2. Zero or a negative
// maximum means no limit at all, which is why 5 with a maximum of 0 stays 5 and is not cut to 0.
TEST(FbwPid, GainClampLimitsOnlyForAPositiveMaximum) {
    struct Case {
        double x, max, expected;
    };
    for (Case c : {Case{5, -1, 5}, Case{-5e6, -1, -5e6}, Case{5, 0, 5}, Case{5, 2, 2}, Case{-5, 2, -2}, Case{1.5, 2, 1.5},
                   Case{-2, 2, -2}}) {
        EXPECT_DOUBLE_EQ(gainClamp(c.x, c.max), c.expected) << c.x << " / " << c.max;
    }
}

TEST(FbwPid, EveryTermIsUnlimitedWithTheTuningDefault) {
    FbwPidGains gains{10.0, 3.0, 4.0, -1.0, -1.0, -1.0, -1.0};
    FbwPidTerms terms;
    // The derivative works on the difference of the two inputs: 4 * (100 - 40) = 240, beside 10 *
    // 100 = 1000 and 3 * 100 = 300.
    stepLimitedIntegral(terms, gains, 100.0, 40.0);
    EXPECT_DOUBLE_EQ(terms.proportional, 1000.0);
    EXPECT_DOUBLE_EQ(terms.integral, 300.0);
    EXPECT_DOUBLE_EQ(terms.derivative, 240.0);
    EXPECT_DOUBLE_EQ(terms.output, 1540.0);
}

TEST(FbwPid, EachTermAndTheSumHaveTheirOwnMaximum) {
    FbwPidGains gains{10.0, 3.0, 4.0, 50.0, 20.0, 10.0, 70.0};
    FbwPidTerms terms;
    stepLimitedIntegral(terms, gains, 100.0, 40.0);
    EXPECT_DOUBLE_EQ(terms.proportional, 50.0);
    EXPECT_DOUBLE_EQ(terms.integral, 20.0);
    EXPECT_DOUBLE_EQ(terms.derivative, 10.0);
    EXPECT_DOUBLE_EQ(terms.output, 70.0);
    // The integral carries on from the 20 of the first step: 20 - 300 = -280 is cut to -20. The
    // cut terms add up to -80, which the last maximum brings to -70.
    stepLimitedIntegral(terms, gains, -100.0, 100.0);
    EXPECT_DOUBLE_EQ(terms.proportional, -50.0);
    EXPECT_DOUBLE_EQ(terms.integral, -20.0);
    EXPECT_DOUBLE_EQ(terms.derivative, -10.0);
    EXPECT_DOUBLE_EQ(terms.output, -70.0);
}

TEST(FbwPid, TheLoadFactorIntegralIsBoundedWhileThePitchIntegralOnlyBoundsItsSteps) {
    FbwPidGains gains{0.0, 1.0, 0.0, -1.0, 1.0, -1.0, -1.0};
    FbwPidTerms loadFactor;
    FbwPidTerms pitch;
    // Every step asks for 1 * 5 = 5 against a maximum of 1. One rule cuts the running sum, the
    // other cuts each addition and lets the sum grow to 3.
    for (int i = 0; i < 3; ++i) {
        stepLimitedIntegral(loadFactor, gains, 5.0, 5.0);
        stepLimitedIncrement(pitch, gains, 5.0, 5.0);
    }
    EXPECT_DOUBLE_EQ(loadFactor.integral, 1.0);
    EXPECT_DOUBLE_EQ(pitch.integral, 3.0);
    EXPECT_DOUBLE_EQ(pitch.output, 3.0);
}

TEST(FbwPid, TheIntegralStartsFromItsSeed) {
    FbwPidGains gains{0.0, 0.5, 0.0, -1.0, -1.0, -1.0, -1.0};
    FbwPidTerms terms;
    terms.integral = -2.5;   // the elevator trim the law takes over from
    // -2.5 + 0.5 * 1 = -2.0.
    stepLimitedIncrement(terms, gains, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(terms.output, -2.0);
}

}  // namespace
