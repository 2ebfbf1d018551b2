/*
 * Steps a three-term governor: the caller's variant updates the integral first, then finish() adds
 * the other terms. From zero, factors 8, 0.2 and 4 with error 2 after 1 give 16 + 0.4 + 4 = 20.4.
 */
#include "systems/fbw_pid.h"

#include <algorithm>

double gainClamp(double x, double max) {
    // Written as a negation so that a NaN maximum also means no limit.
    if (!(max > 0.0)) return x;
    return std::clamp(x, -max, max);
}

namespace {

void finish(FbwPidTerms& terms, const FbwPidGains& gains, double error, double previousError) {
    terms.proportional = gainClamp(gains.proportionalFactor * error, gains.proportionalMax);
    terms.derivative = gainClamp((error - previousError) * gains.derivativeFactor, gains.derivativeMax);
    terms.output = gainClamp(terms.proportional + terms.integral + terms.derivative, gains.totalMax);
}

}  // namespace

void stepLimitedIntegral(FbwPidTerms& terms, const FbwPidGains& gains, double error, double previousError) {
    terms.integral = gainClamp(terms.integral + gains.integralFactor * error, gains.integralMax);
    finish(terms, gains, error, previousError);
}

void stepLimitedIncrement(FbwPidTerms& terms, const FbwPidGains& gains, double error, double previousError) {
    terms.integral += gainClamp(gains.integralFactor * error, gains.integralMax);
    finish(terms, gains, error, previousError);
}
