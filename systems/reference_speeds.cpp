/*
 * Derives speeds either from step tables, from an interpolated table or from linear formulas.
 * Take-off and stall speeds pick one whole row for the weight, flap and slat retraction speeds
 * interpolate between rows, and the ECON and green-dot speeds are computed directly. The functions
 * taking a weight share one fallback to the simulator's gross weight, while the take-off functions
 * always read it themselves, in pounds. The only state changed is the array behind the returned
 * stall speeds.
 */
#include "systems/reference_speeds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "frame/base/sim_vars_getters.h"

namespace {

constexpr int kTakeoffRows = 46;   // 190, 188, ..., 100 thousand lb

// The three arrays run in parallel: one row index, found by takeoffRow, selects the same weight in
// each. A new table must keep the heaviest weight first.
struct TakeoffTable {
    short v1[kTakeoffRows];
    short vr[kTakeoffRows];
    short v2[kTakeoffRows];
};

constexpr TakeoffTable kTakeoffConfig2 = {
    {156, 155, 154, 153, 152, 151, 150, 149, 148, 147, 146, 145, 144, 143, 142, 141,
     140, 139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128, 126, 125, 124,
     123, 122, 120, 119, 118, 117, 115, 114, 113, 111, 110, 108, 107, 105},
    {163, 162, 161, 160, 159, 158, 156, 155, 154, 153, 152, 151, 150, 149, 148, 147,
     146, 145, 144, 143, 142, 141, 140, 139, 138, 136, 135, 134, 133, 132, 131, 129,
     128, 127, 126, 124, 123, 122, 120, 119, 117, 116, 114, 113, 111, 110},
    {163, 162, 161, 160, 159, 158, 157, 156, 155, 154, 154, 153, 152, 151, 150, 149,
     148, 147, 146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 136, 135, 134, 132,
     131, 130, 129, 128, 127, 126, 125, 123, 122, 121, 120, 119, 118, 116},
};

constexpr TakeoffTable kTakeoffConfig3 = {
    {162, 161, 160, 158, 157, 156, 155, 154, 153, 152, 151, 150, 149, 148, 148, 147,
     146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 135, 134, 133, 132, 131, 130,
     129, 127, 126, 125, 124, 122, 121, 119, 118, 116, 115, 113, 112, 110},
    {162, 161, 160, 158, 157, 156, 155, 154, 153, 152, 151, 150, 149, 148, 148, 147,
     146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 135, 134, 133, 132, 131, 130,
     129, 127, 126, 125, 124, 122, 121, 119, 118, 116, 115, 113, 112, 110},
    {164, 163, 163, 162, 161, 160, 159, 158, 157, 156, 156, 155, 154, 153, 152, 151,
     150, 149, 148, 147, 146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 136, 134,
     133, 132, 131, 130, 129, 128, 127, 125, 124, 123, 122, 121, 120, 118},
};

constexpr TakeoffTable kTakeoffConfig4 = {
    {156, 155, 154, 153, 152, 151, 150, 149, 147, 146, 145, 144, 143, 142, 141, 140,
     139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128, 127, 126, 125, 123,
     122, 121, 120, 118, 117, 116, 115, 113, 112, 110, 109, 107, 106, 104},
    {156, 155, 154, 153, 152, 151, 150, 149, 147, 146, 145, 144, 143, 142, 141, 140,
     139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128, 127, 126, 125, 123,
     122, 121, 120, 118, 117, 116, 115, 113, 112, 110, 109, 107, 106, 104},
    {157, 156, 155, 154, 153, 153, 152, 151, 150, 149, 148, 147, 146, 146, 145, 144,
     143, 142, 141, 140, 139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128,
     127, 126, 125, 124, 123, 122, 121, 120, 118, 117, 116, 115, 114, 113},
};

constexpr int kRetractionRows = 13;
constexpr short kRetractionTonnes[kRetractionRows] = {40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64};
constexpr short kFlapRetraction[kRetractionRows] = {117, 120, 123, 126, 128, 131, 133, 136, 138, 141, 143, 146, 148};
constexpr short kSlatRetraction[kRetractionRows] = {153, 157, 161, 165, 168, 171, 174, 178, 181, 184, 187, 191, 194};

struct StallRow {
    short minimumTonnes;
    short speeds[6];
};
// Rows must stay in descending weight order, because the lookup takes the first whose minimum is
// at or below the weight. The last minimum, 36 t, equals the lookup's lower limit, so a row is
// always found.
constexpr StallRow kStallSpeeds[] = {
    {77, {179, 140, 134, 125, 124, 121}}, {73, {170, 136, 130, 120, 119, 117}},
    {68, {161, 132, 125, 116, 115, 113}}, {64, {154, 127, 119, 112, 111, 109}},
    {59, {144, 121, 115, 108, 107, 105}}, {54, {138, 116, 110, 104, 103, 101}},
    {50, {132, 111, 105, 99, 98, 96}},    {45, {126, 106, 100, 95, 94, 92}},
    {41, {119, 100, 95, 90, 89, 87}},     {36, {114, 95, 90, 85, 84, 82}},
};

constexpr float kVfe[6] = {350.0f, 230.0f, 215.0f, 200.0f, 185.0f, 177.0f};
constexpr int kGearDownMaxSpeed = 280;

float lastStallSpeeds[6] = {};

// NaN fails the comparison too and so also selects the simulator's weight.
double weightOrCurrent(double weightKg) { return weightKg > 0.0 ? weightKg : SimVars::getGrossWeightKg(); }

const TakeoffTable* takeoffTableFor(int config) {
    switch (config) {
        case 2: return &kTakeoffConfig2;
        case 3: return &kTakeoffConfig3;
        case 4: return &kTakeoffConfig4;
        default: return nullptr;   // 0, 1, 5 and anything the PERF page lets through
    }
}

// Row of the take-off tables for the simulator's gross weight: the first whose
// weight is at or below the weight in whole thousands of pounds (at least 100).
int takeoffRow() {
    const double thousands = std::trunc(SimVars::getGrossWeightPounds() * 0.001);
    const double w = thousands >= 100.0 ? thousands : 100.0;   // NaN reads as the lightest row
    // Weights between rows fall to the lighter one. 171,900 lb becomes 171, which skips row 9
    // (172) and stops at row 10 (170), where configuration 2 has a V1 of 146. Anything from 190
    // upward uses row 0.
    for (int i = 0; i < kTakeoffRows; ++i)
        if (190.0 - 2.0 * i <= w) return i;
    return kTakeoffRows - 1;
}

int retractionSpeed(double weightKg, const short (&values)[kRetractionRows]) {
    const double t = weightOrCurrent(weightKg) / 1000.0;
    // Below the first row there is no extrapolation, and the negated test gives NaN the same
    // answer of 0. At 64 t and above the last value is held.
    if (!(t >= kRetractionTonnes[0])) return 0;
    if (t >= kRetractionTonnes[kRetractionRows - 1]) return values[kRetractionRows - 1];
    const double whole = std::trunc(t);
    for (int i = 0; i + 1 < kRetractionRows; ++i) {
        if (kRetractionTonnes[i] <= whole && whole < kRetractionTonnes[i + 1]) {
            const double f = (t - kRetractionTonnes[i]) / (kRetractionTonnes[i + 1] - kRetractionTonnes[i]);
            // The fraction is dropped, not rounded. At 51,000 kg the slat speed lies halfway
            // between 171 and 174, and 172.5 becomes 172; the flap speed is 132.
            return static_cast<int>(values[i] + f * (values[i + 1] - values[i]));
        }
    }
    return values[kRetractionRows - 1];
}

// A wild negative cost index would put the speed below any int; held at the int's floor.
int speedToInt(double knots) {
    constexpr double kLowest = static_cast<double>(std::numeric_limits<int>::min());
    return knots > kLowest ? static_cast<int>(knots) : std::numeric_limits<int>::min();
}

}  // namespace

void computeEconSpeeds(int cruiseAltitudeFt, int costIndex, int* climbSpeed, double* climbMach, int* cruiseSpeed,
                       double* cruiseMach, int* descentSpeed, double* descentMach) {
    const double d = 33000.0 - cruiseAltitudeFt;   // in double: no overflow for any altitude
    // Altitude counts in whole thousands of feet from 33000, toward zero: 35000 ft gives -2, and
    // 33900 ft gives 0.
    const double dk = std::trunc(d / 1000.0);
    // For 35000 ft and a cost index of 30, climb is floor(11.4 - 2 + 281.5) = 290 and descent is
    // floor(35.4 - 2 + 241.5) = 274. The caps are 340 kt and Mach 0.8, with no lower limit in
    // these formulas.
    const double climb = std::min(std::floor(0.38 * costIndex + dk + 281.5), 340.0);
    const double descent = std::min(std::floor(1.18 * costIndex + dk + 241.5), 340.0);
    // Uses the untruncated altitude difference, unlike the speeds. The same example gives -0.0067
    // + 0.0428 + 0.71, about Mach 0.746.
    const double mach = std::min(d / 300000.0 + 0.001428 * costIndex + 0.71, 0.8);
    if (climbSpeed) *climbSpeed = speedToInt(climb);
    // Cruise has no formula of its own and takes the climb speed; one Mach number likewise serves
    // all three phases.
    if (cruiseSpeed) *cruiseSpeed = speedToInt(climb);
    if (descentSpeed) *descentSpeed = speedToInt(descent);
    if (climbMach) *climbMach = mach;
    if (cruiseMach) *cruiseMach = mach;
    if (descentMach) *descentMach = mach;
}

int getTakeoffV1(int config) {
    const TakeoffTable* t = takeoffTableFor(config);
    // The weight is looked up only once a table exists, so configurations without one return 0
    // without reading the simulator.
    return t ? t->v1[takeoffRow()] : 0;
}
int getTakeoffVr(int config) {
    const TakeoffTable* t = takeoffTableFor(config);
    return t ? t->vr[takeoffRow()] : 0;
}
int getTakeoffV2(int config) {
    const TakeoffTable* t = takeoffTableFor(config);
    return t ? t->v2[takeoffRow()] : 0;
}

int getFlapRetractionSpeed(double weightKg) { return retractionSpeed(weightKg, kFlapRetraction); }
int getSlatRetractionSpeed(double weightKg) { return retractionSpeed(weightKg, kSlatRetraction); }

const float* getStallSpeedsForWeight(double weightKg) {
    const double tonnes = std::trunc(weightOrCurrent(weightKg) / 1000.0);
    // Lighter weights, and NaN, are raised to 36 t so that the search below ends on the last row.
    const double b = tonnes >= 36.0 ? tonnes : 36.0;
    const StallRow* row = &kStallSpeeds[std::size(kStallSpeeds) - 1];
    for (const StallRow& r : kStallSpeeds) {
        // 60,500 kg is cut to 60 t, which is below the 64 t row and therefore uses the 59 t row,
        // starting with 144.
        if (r.minimumTonnes <= b) {
            row = &r;
            break;
        }
    }
    // The table holds shorts while callers receive floats, hence the copy into the shared array. A
    // caller needing two weights at once must copy the first result before asking again.
    for (int i = 0; i < 6; ++i) lastStallSpeeds[i] = row->speeds[i];
    return lastStallSpeeds;
}

const float* getVfeTable() { return kVfe; }

int getGearDownMaxSpeed() { return kGearDownMaxSpeed; }

int getGreenDotSpeed(double weightKg) {
    const double w = weightOrCurrent(weightKg);
    // Clamped in double first so that a wild weight cannot overflow the int.
    const double weightPart = std::clamp(std::trunc(0.002 * w), -1.0e6, 1.0e6);
    // std::clamp passes NaN through, and converting NaN to int is undefined, so it counts as 0
    // here. A weight of 60,000 kg gives 85 + 120 = 205 kt.
    int speed = 85 + static_cast<int>(std::isnan(weightPart) ? 0.0 : weightPart);
    const int altitude = SimVars::getBaroAltitudeFeetTruncated();
    // Adds one knot per full 1000 ft above 20000 ft: at 25,500 ft the 205 kt become 210.
    if (altitude > 20000) speed += (altitude - 20000) / 1000;
    return speed;
}
