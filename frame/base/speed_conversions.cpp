/*
 * Converts between Mach, indicated and true airspeed, and turns an altitude change into a distance
 * along a path. The first two conversions scale by the aircraft's current IAS/Mach ratio, with a
 * fixed ratio at low speed. The true airspeed ones read altitude tables through tableValue, and
 * each deals with altitudes below the first breakpoint itself. No state is kept between calls.
 */
#include "frame/base/speed_conversions.h"

#include <cmath>
#include <cstddef>

namespace {
// The three rows are read by the same index, so a breakpoint added or removed must change all of
// them.
constexpr std::size_t kBreakpoints = 12;
constexpr double kAltitudes[kBreakpoints] = {10000, 15000, 20000, 23000, 25000, 27000,
                                             29000, 31000, 33000, 35000, 37000, 39000};
constexpr double kTrueToIndicated[kBreakpoints] = {1.152, 1.245, 1.345, 1.407, 1.452, 1.504,
                                                   1.593, 1.651, 1.711, 1.780, 1.857, 1.942};
constexpr double kKnotsPerMach[kBreakpoints] = {637, 626, 615, 606, 601, 597, 617, 612, 608, 603, 600, 600};
constexpr double kSeaLevelKnotsPerMach = 661.5;

// The row's value at altitude; callers handle altitudes below the first breakpoint.
double tableValue(const double (&row)[kBreakpoints], double altitude) {
    if (altitude >= kAltitudes[kBreakpoints - 1]) return row[kBreakpoints - 1];
    for (std::size_t i = 0; i + 1 < kBreakpoints; ++i) {
        // Linear between neighbours: 12500 ft is halfway from 10000 to 15000, so the
        // true-to-indicated ratio is 1.152 + 0.5 * 0.093 = 1.1985.
        if (altitude >= kAltitudes[i] && altitude <= kAltitudes[i + 1])
            return row[i] + (altitude - kAltitudes[i]) / (kAltitudes[i + 1] - kAltitudes[i]) * (row[i + 1] - row[i]);
    }
    return row[0];
}
}  // namespace

double machToIndicatedAirspeed(double currentIas, double currentMach, double mach) {
    // The Mach test keeps the division below from dividing by zero.
    if (currentIas < 60.0 || currentMach == 0.0) return mach * 658.5;
    return mach * currentIas / currentMach;
}

double indicatedAirspeedToMach(double currentIas, double currentMach, double knots) {
    if (currentIas < 60.0) return knots * 0.0015186028853454822;
    return knots * currentMach / currentIas;
}

double trueAirspeedAtAltitude(double altitudeFt, double ias) {
    // Written as a negation so that a NaN altitude also returns the IAS unchanged.
    if (!(altitudeFt >= kAltitudes[0])) return ias;
    return ias * tableValue(kTrueToIndicated, altitudeFt);
}

double machToTrueAirspeedAtAltitude(double altitudeFt, double mach) {
    if (altitudeFt >= kAltitudes[0]) return mach * tableValue(kKnotsPerMach, altitudeFt);
    if (!(altitudeFt > 0.0)) return mach * kSeaLevelKnotsPerMach;
    // Meets the table at 10000 ft without a jump: 5000 ft gives 661.5 + 0.5 * (637 - 661.5) =
    // 649.25 knots per Mach.
    return mach * (kSeaLevelKnotsPerMach + altitudeFt / kAltitudes[0] * (kKnotsPerMach[0] - kSeaLevelKnotsPerMach));
}

float pathDistanceForAltitudeChange(int altitudeFrom, int altitudeTo, float pathAngle) {
    const float feetToMetres = 0.3048036992549896f;
    const float metresToNm = 0.0005399499787017703f;
    // Widened before subtracting, so two far-apart int altitudes cannot overflow.
    const long long change = static_cast<long long>(altitudeTo) - altitudeFrom;
    // A descent with a negative angle gives a positive distance; opposite signs give a negative
    // one.
    return static_cast<float>(change) * feetToMetres / std::tan(pathAngle) * metresToNm;
}
