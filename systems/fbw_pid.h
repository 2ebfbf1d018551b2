#pragma once
// The governors of the fly-by-wire pitch laws: proportional, integral and
// derivative terms, each limited by its own tuned maximum, and their sum
// limited by a total maximum. A maximum of 0 or less means no limit.

struct FbwPidGains {
    double proportionalFactor = 0.0;
    double integralFactor = 0.0;
    double derivativeFactor = 0.0;
    double proportionalMax = -1.0;
    double integralMax = -1.0;
    double derivativeMax = -1.0;
    double totalMax = -1.0;
};

struct FbwPidTerms {
    double proportional = 0.0;
    double integral = 0.0;
    double derivative = 0.0;
    double output = 0.0;
};

// x itself for a maximum of 0 or less, else x limited to -max .. +max.
double gainClamp(double x, double max);

// One step of the load-factor governor: the integral is the limited sum.
void stepLimitedIntegral(FbwPidTerms& terms, const FbwPidGains& gains, double error, double previousError);

// One step of the pitch-attitude governor: only each integral increment is
// limited, so the integral itself can grow without bound.
void stepLimitedIncrement(FbwPidTerms& terms, const FbwPidGains& gains, double error, double previousError);
