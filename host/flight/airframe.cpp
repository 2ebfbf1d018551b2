/*
 * Turns flap and slat angles into a fractional configuration and derives stall speed, maximum lift
 * and drag from it by straight-line interpolation between neighbouring detents. Stall speed comes
 * from a weight table, and maximum lift is worked back from that speed, so the two agree for the
 * same inputs. The functions keep no state.
 */
#include "host/flight/airframe.h"

#include <algorithm>
#include <cmath>

namespace host::flight {

namespace {
// Stall speeds in knots by weight (tonnes, the row applies from that weight up)
// and configuration 0..5.
struct StallRow {
    double tonnes;
    std::array<double, Airframe::kDetents> knots;
};
// Rows must stay in ascending weight, because the lookup keeps the last row that fits.
constexpr std::array<StallRow, 10> kStallTable{{
    {36, {114, 95, 90, 85, 84, 82}},
    {41, {119, 100, 95, 90, 89, 87}},
    {45, {126, 106, 100, 95, 94, 92}},
    {50, {132, 111, 105, 99, 98, 96}},
    {54, {138, 116, 110, 104, 103, 101}},
    {59, {144, 121, 115, 108, 107, 105}},
    {64, {154, 127, 119, 112, 111, 109}},
    {68, {161, 132, 125, 116, 115, 113}},
    {73, {170, 136, 130, 120, 119, 117}},
    {77, {179, 140, 134, 125, 124, 121}},
}};

double stallAtDetent(int detent, double weightLb) {
    // The table's rows hold from their weight up to the next row's weight.
    double tonnes = weightLb * kPound / 1000.0;
    const StallRow* row = &kStallTable.front();
    for (const StallRow& r : kStallTable) {
        // 130000 lb is 58.97 t, which floors to 58 and takes the 54 t row. Lighter than 36 t uses
        // the first row, heavier than 77 t the last.
        if (r.tonnes <= std::max(std::floor(tonnes), 36.0)) row = &r;
    }
    return row->knots[detent];
}
}  // namespace

double Airframe::interpolate(const std::array<double, kDetents>& table, double configuration) {
    double c = std::clamp(configuration, 0.0, static_cast<double>(kDetents - 1));
    // Capping low at 4 keeps low + 1 inside the table; configuration 5 becomes low 4 with f = 1.
    int low = std::min(static_cast<int>(c), kDetents - 2);
    double f = c - low;
    return table[low] + (table[low + 1] - table[low]) * f;
}

double Airframe::spoilerDeflection(double left, double right) {
    const auto one = [](double value) {
        // Written as a negated comparison so that NaN also counts as retracted. Beyond that, 6496
        // gives 0.25 and 12288 gives 0.75.
        if (!(value > kSpoilerHandleDeployStart)) return 0.0;
        if (value <= kSpoilerHandleHalf) {
            return 0.5 * (value - kSpoilerHandleDeployStart) / (kSpoilerHandleHalf - kSpoilerHandleDeployStart);
        }
        return std::min(0.5 + 0.5 * (value - kSpoilerHandleHalf) / (16384.0 - kSpoilerHandleHalf), 1.0);
    };
    return 0.5 * (one(left) + one(right));
}

double Airframe::dragCoefficient(double configuration, double gear, double spoilers, double lift, double mach) {
    double rise = std::max(0.0, mach - kDragRiseMach);
    return kZeroLiftDrag + interpolate(kFlapDrag, configuration) + kGearDrag * gear + kSpoilerDrag * spoilers +
           kInducedDragFactor * lift * lift + kDragRiseFactor * rise * rise;
}

double Airframe::stallSpeedKnots(double configuration, double weightLb) {
    double c = std::clamp(configuration, 0.0, static_cast<double>(kDetents - 1));
    int low = std::min(static_cast<int>(c), kDetents - 2);
    double f = c - low;
    // At 130000 lb, configuration 1.5 lies midway between 116 and 110 knots, giving 113.
    return stallAtDetent(low, weightLb) * (1.0 - f) + stallAtDetent(low + 1, weightLb) * f;
}

double Airframe::maxLift(double configuration, double weightLb) {
    double v = stallSpeedKnots(configuration, weightLb) * kKnot;
    // Solves lift equals weight at the stall speed. Sea-level density belongs here because the
    // speed is equivalent airspeed; 130000 lb at 138 knots gives about 1.53.
    return 2.0 * weightLb * kPound * kGravity / (1.225 * kWingArea * v * v);
}

double Airframe::configuration(double flapDeg, double slatDeg) {
    // The slats alone make configuration 1; beyond it the flap angle, which
    // grows with every further detent, tells the configuration.
    if (flapDeg <= kFlapAngles[1]) return std::clamp(slatDeg / kSlatAngles[1], 0.0, 1.0);
    // Starts at 1 because detents 0 and 1 share flap angle 0, which would divide by zero. A flap
    // angle of 12.5 gives 2.5.
    for (int d = 1; d < kDetents - 1; ++d) {
        if (flapDeg <= kFlapAngles[d + 1]) return d + (flapDeg - kFlapAngles[d]) / (kFlapAngles[d + 1] - kFlapAngles[d]);
    }
    return kDetents - 1;
}

}  // namespace host::flight
