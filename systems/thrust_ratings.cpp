/*
 * Turns outside temperature and altitude into an N1 limit by interpolating in constant tables. The
 * climb, maximum continuous and take-off ratings share one path: ratingLookup clamps both inputs
 * to the table's grids, finds the enclosing cell with bandOf and blends its four corners. The
 * flexible rating reads no N1 table; it interpolates coefficients by altitude and by temperature
 * separately and combines them in a linear formula. The take-off and flexible functions hand over
 * to the maximum continuous one when their own data does not apply. Nothing here keeps state
 * between calls, so the functions may be called in any order.
 */
#include "systems/thrust_ratings.h"

#include <iterator>

namespace {

// These sizes fix the table dimensions. An extra cell or row fails to compile, but a short row is
// silently filled with 0.0, which reads as a point outside the envelope.
constexpr int kTemperatures = 28;   // -54, -50, ..., 54
constexpr int kClimbAltitudes = 11;
constexpr int kTogaAltitudes = 12;

// Must stay strictly ascending: bandOf searches it in order, and ratingLookup divides by the gap
// between neighbours. Entry j belongs to row j of the three rating tables.
constexpr double kTemperatureGrid[kTemperatures] = {-54, -50, -46, -42, -38, -34, -30, -26, -22, -18, -14, -10, -6, -2,
                                                    2,   6,   10,  14,  18,  22,  26,  30,  34,  38,  42,  46,  50, 54};
constexpr double kClimbAltitudeGrid[kClimbAltitudes] = {-1000, 3000, 7000, 11000, 15000, 19000,
                                                        23000, 27000, 31000, 35000, 39000};
// The last step is only 200 ft, against 1000 ft for the others, so the interpolation has to use
// the actual band width.
constexpr double kTogaAltitudeGrid[kTogaAltitudes] = {-1000, 0, 1000, 2000, 3000, 4000,
                                                      5000,  6000, 7000, 8000, 9000, 9200};

// One row per temperature. Each rating rises with temperature up to the
// engine's flat-rating break point and falls beyond it; a 0 cell lies outside
// the rating's envelope (hot and high) and is interpolated like any other.
constexpr double kClimb[kTemperatures][kClimbAltitudes] = {
    {73.5, 75.4, 77.0, 77.8, 78.8, 79.8, 80.7, 81.5, 82.5, 83.9, 83.9},   // -54
    {74.1, 76.0, 77.6, 78.4, 79.4, 80.4, 81.2, 82.0, 82.8, 84.1, 84.0},   // -50
    {74.7, 76.6, 78.3, 79.1, 80.1, 81.0, 81.8, 82.4, 83.2, 84.2, 84.1},   // -46
    {75.3, 77.3, 78.9, 79.7, 80.7, 81.5, 82.3, 82.9, 83.5, 84.4, 84.2},   // -42
    {75.9, 77.9, 79.5, 80.3, 81.4, 82.1, 82.8, 83.3, 83.9, 84.6, 84.3},   // -38
    {76.6, 78.5, 80.1, 81.0, 82.0, 82.7, 83.3, 83.8, 84.2, 84.8, 84.4},   // -34
    {77.2, 79.1, 80.8, 81.6, 82.6, 83.3, 83.9, 84.2, 84.6, 84.9, 84.5},   // -30
    {77.8, 79.8, 81.4, 82.2, 83.3, 83.8, 84.4, 84.7, 84.9, 85.1, 84.6},   // -26
    {78.4, 80.4, 82.0, 82.9, 83.9, 84.4, 84.9, 85.1, 85.3, 85.3, 84.7},   // -22
    {79.0, 81.0, 82.7, 83.5, 84.6, 85.0, 85.5, 85.6, 85.6, 85.4, 84.8},   // -18
    {79.6, 81.6, 83.3, 84.2, 85.2, 85.6, 86.0, 86.0, 86.0, 85.6, 84.9},   // -14
    {80.2, 82.3, 83.9, 84.8, 85.9, 86.1, 86.5, 86.5, 86.3, 85.8, 85.0},   // -10
    {80.8, 82.9, 84.6, 85.4, 86.5, 86.7, 87.1, 86.9, 86.7, 85.9, 85.1},   // -6
    {81.5, 83.5, 85.2, 86.1, 87.1, 87.3, 87.6, 87.4, 87.0, 86.1, 85.2},   // -2
    {82.1, 84.1, 85.8, 86.7, 87.8, 87.9, 88.1, 87.8, 87.4, 86.3, 85.3},   // 2
    {82.7, 84.8, 86.4, 87.3, 88.4, 88.4, 88.6, 88.3, 87.7, 86.5, 85.4},   // 6
    {83.3, 85.4, 87.1, 88.0, 89.1, 89.0, 89.2, 88.7, 88.1, 86.6, 85.5},   // 10
    {83.9, 86.0, 87.7, 88.6, 89.7, 89.6, 89.7, 89.2, 88.4, 86.8, 85.6},   // 14
    {84.5, 86.5, 87.8, 88.6, 89.3, 89.1, 89.1, 88.5, 87.8, 86.1, 84.9},   // 18
    {85.0, 86.9, 87.8, 88.5, 89.0, 88.7, 88.5, 87.9, 87.1, 85.5, 0.0},   // 22
    {85.5, 87.3, 87.9, 88.5, 88.6, 88.2, 87.8, 87.2, 86.5, 0.0, 0.0},   // 26
    {86.1, 87.8, 87.9, 88.5, 88.2, 87.8, 87.2, 86.6, 0.0, 0.0, 0.0},   // 30
    {85.7, 87.2, 87.3, 87.9, 87.6, 87.2, 86.6, 86.0, 0.0, 0.0, 0.0},   // 34
    {85.3, 86.5, 86.6, 87.2, 86.9, 86.5, 85.9, 0.0, 0.0, 0.0, 0.0},   // 38
    {84.9, 85.9, 86.0, 86.6, 86.3, 85.9, 0.0, 0.0, 0.0, 0.0, 0.0},   // 42
    {84.5, 85.3, 85.4, 86.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 46
    {84.1, 84.6, 84.7, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 50
    {83.7, 84.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 54
};

// Shares the altitude columns of kClimb, but its 0 cells begin at other temperatures: in the 39000
// ft column from -2 degrees, where the climb table has values up to 18.
constexpr double kMaxContinuous[kTemperatures][kClimbAltitudes] = {
    {75.6, 77.6, 79.2, 81.1, 85.2, 87.3, 87.0, 83.2, 84.3, 85.1, 84.1},   // -54
    {76.2, 78.2, 79.8, 81.7, 85.7, 87.7, 87.3, 83.4, 84.4, 85.2, 84.2},   // -50
    {76.8, 78.9, 80.5, 82.4, 86.2, 88.1, 87.6, 83.7, 84.6, 85.4, 84.4},   // -46
    {77.5, 79.5, 81.1, 83.0, 86.8, 88.5, 88.0, 83.9, 84.7, 85.5, 84.5},   // -42
    {78.1, 80.1, 81.8, 83.7, 87.3, 88.9, 88.3, 84.1, 84.8, 85.6, 84.6},   // -38
    {78.7, 80.8, 82.4, 84.3, 87.8, 89.3, 88.6, 84.3, 84.9, 85.7, 84.7},   // -34
    {79.3, 81.4, 83.0, 84.9, 88.3, 89.7, 88.9, 84.6, 85.1, 85.9, 84.9},   // -30
    {79.9, 82.0, 83.7, 85.6, 88.8, 90.1, 89.2, 84.8, 85.2, 86.0, 85.0},   // -26
    {80.5, 82.7, 84.3, 86.2, 89.3, 90.5, 89.5, 85.0, 85.3, 86.1, 85.1},   // -22
    {81.2, 83.3, 85.0, 86.9, 89.9, 91.0, 89.9, 85.3, 85.5, 86.3, 85.3},   // -18
    {81.8, 84.0, 85.6, 87.5, 90.4, 91.4, 90.2, 85.5, 85.6, 86.4, 85.4},   // -14
    {82.4, 84.6, 86.3, 88.2, 90.9, 91.8, 90.5, 85.7, 85.7, 86.5, 85.5},   // -10
    {83.0, 85.2, 86.9, 88.8, 91.4, 92.2, 90.8, 86.0, 85.9, 86.7, 85.7},   // -6
    {83.6, 85.9, 87.5, 89.4, 91.9, 92.6, 91.1, 86.2, 86.0, 86.8, 0.0},   // -2
    {84.2, 86.5, 88.2, 90.1, 92.4, 93.0, 91.4, 86.4, 86.1, 86.9, 0.0},   // 2
    {84.9, 87.1, 88.8, 90.7, 93.0, 93.4, 91.8, 86.6, 86.2, 0.0, 0.0},   // 6
    {85.5, 87.8, 89.5, 91.4, 93.5, 93.8, 92.1, 86.9, 86.4, 0.0, 0.0},   // 10
    {86.1, 88.4, 90.1, 92.0, 94.0, 94.2, 92.4, 87.1, 86.5, 0.0, 0.0},   // 14
    {86.7, 88.8, 90.0, 91.5, 93.4, 93.7, 91.9, 86.5, 86.0, 0.0, 0.0},   // 18
    {87.2, 89.1, 89.9, 91.0, 92.8, 93.1, 91.3, 86.0, 0.0, 0.0, 0.0},   // 22
    {87.8, 89.5, 89.8, 90.5, 92.1, 92.5, 90.8, 0.0, 0.0, 0.0, 0.0},   // 26
    {88.4, 89.8, 89.7, 90.0, 91.5, 92.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 30
    {88.0, 89.4, 89.3, 89.6, 91.1, 91.6, 0.0, 0.0, 0.0, 0.0, 0.0},   // 34
    {87.7, 89.0, 88.9, 89.2, 90.7, 91.2, 0.0, 0.0, 0.0, 0.0, 0.0},   // 38
    {87.3, 88.7, 88.6, 88.8, 90.3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 42
    {86.9, 88.3, 88.2, 88.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 46
    {86.6, 87.9, 87.8, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 50
    {86.2, 87.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 54
};

constexpr double kTakeoff[kTemperatures][kTogaAltitudes] = {
    {78.7, 79.6, 80.2, 80.9, 82.1, 83.4, 84.8, 86.2, 86.8, 87.3, 87.0, 87.0},   // -54
    {79.3, 80.2, 80.9, 81.5, 82.8, 84.1, 85.5, 86.9, 87.5, 88.0, 87.7, 87.7},   // -50
    {80.0, 80.9, 81.5, 82.2, 83.4, 84.7, 86.1, 87.6, 88.2, 88.7, 88.4, 88.4},   // -46
    {80.6, 81.5, 82.2, 82.8, 84.1, 85.4, 86.8, 88.2, 88.8, 89.4, 89.0, 89.0},   // -42
    {81.3, 82.2, 82.8, 83.5, 84.7, 86.1, 87.5, 88.9, 89.5, 90.1, 89.7, 89.7},   // -38
    {81.9, 82.8, 83.5, 84.1, 85.4, 86.8, 88.2, 89.6, 90.2, 90.7, 90.4, 90.4},   // -34
    {82.5, 83.4, 84.1, 84.8, 86.1, 87.4, 88.8, 90.3, 90.9, 91.4, 91.1, 91.1},   // -30
    {83.2, 84.1, 84.8, 85.4, 86.7, 88.1, 89.5, 90.9, 91.6, 92.1, 91.8, 91.8},   // -26
    {83.8, 84.7, 85.4, 86.1, 87.4, 88.8, 90.2, 91.6, 92.3, 92.8, 92.5, 92.5},   // -22
    {84.5, 85.4, 86.1, 86.7, 88.0, 89.4, 90.8, 92.3, 92.9, 93.5, 93.1, 93.1},   // -18
    {85.1, 86.0, 86.7, 87.4, 88.7, 90.1, 91.5, 93.0, 93.6, 94.2, 93.8, 93.8},   // -14
    {85.8, 86.7, 87.4, 88.0, 89.3, 90.8, 92.2, 93.6, 94.3, 94.9, 94.5, 94.5},   // -10
    {86.4, 87.3, 88.0, 88.7, 90.0, 91.4, 92.8, 94.3, 95.0, 95.6, 95.2, 95.2},   // -6
    {87.0, 87.9, 88.7, 89.3, 90.7, 92.1, 93.5, 95.0, 95.7, 96.2, 95.9, 95.9},   // -2
    {87.7, 88.6, 89.3, 90.0, 91.3, 92.8, 94.2, 95.7, 96.4, 96.9, 96.6, 96.6},   // 2
    {88.3, 89.2, 90.0, 90.6, 92.0, 93.5, 94.9, 96.3, 97.0, 97.6, 97.2, 97.2},   // 6
    {89.0, 89.9, 90.6, 91.3, 92.6, 94.1, 95.5, 97.0, 97.7, 98.3, 97.9, 97.9},   // 10
    {89.6, 90.5, 91.3, 91.9, 93.3, 94.8, 96.2, 97.7, 98.4, 99.0, 98.6, 98.6},   // 14
    {90.2, 91.1, 91.9, 92.5, 93.9, 95.4, 96.6, 97.9, 98.4, 98.7, 98.2, 98.1},   // 18
    {90.8, 91.7, 92.4, 93.1, 94.5, 96.0, 97.0, 98.1, 98.4, 98.5, 97.8, 97.7},   // 22
    {91.3, 92.3, 93.0, 93.7, 95.1, 96.6, 97.3, 98.3, 98.4, 98.2, 97.3, 97.2},   // 26
    {91.9, 92.9, 93.6, 94.3, 95.7, 97.2, 97.7, 98.5, 98.4, 97.9, 96.9, 96.7},   // 30
    {92.2, 93.1, 93.7, 94.2, 95.6, 97.1, 97.6, 98.4, 98.3, 97.8, 96.8, 96.6},   // 34
    {92.5, 93.2, 93.7, 94.2, 95.6, 97.1, 97.6, 98.4, 98.3, 97.8, 0.0, 0.0},   // 38
    {92.8, 93.4, 93.8, 94.1, 95.5, 97.0, 97.5, 98.3, 98.2, 0.0, 0.0, 0.0},   // 42
    {93.0, 93.6, 93.9, 94.0, 95.4, 96.9, 97.4, 0.0, 0.0, 0.0, 0.0, 0.0},   // 46
    {93.3, 93.7, 93.9, 94.0, 95.4, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 50
    {93.6, 93.9, 94.0, 93.9, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},   // 54
};

// One line of the flexible rating's altitude term, d + e * (flex - c): d is the term's value when
// the flexible temperature equals c, and e its change per degree.
struct FlexAltitudeRow {
    double altitude, c, d, e;
};
// e is negative in every row, so a higher flexible temperature gives a lower N1 limit. Rows must
// ascend by altitude for the band search.
constexpr FlexAltitudeRow kFlexByAltitude[] = {
    {-2000, 33.0, 11.0, -0.3182}, {0, 30.0, 13.6, -0.3455},     {2000, 26.0, 14.6, -0.3214},
    {4000, 22.5, 15.9, -0.3806},  {6000, 18.0, 17.1, -0.3737},  {8000, 14.0, 18.9, -0.4222},
    {10000, 10.0, 19.9, -0.4133}, {14000, 2.5, 21.0, -0.4114},
};

// The temperature part of the flexible rating: base is the N1 the altitude term is added to, after
// that term has been divided by divisor.
struct FlexTemperatureRow {
    double temperature, base, divisor;
};
// The 999 row repeats the values of the 50 degree row, so interpolating between the two keeps base
// and divisor constant above 50 degrees.
constexpr FlexTemperatureRow kFlexByTemperature[] = {
    {-50, 71.3, 1.1049}, {-40, 72.6, 1.0827}, {-30, 73.9, 1.0581}, {-20, 75.2, 1.0307},
    {-10, 76.8, 1.0377}, {0, 78.0, 1.005},    {10, 79.4, 1.0108},  {20, 80.7, 0.9827},
    {30, 82.1, 0.9748},  {40, 83.3, 0.966},   {50, 84.6, 0.9403},  {999, 84.6, 0.9403},
};

// Needs lo <= hi. For the temperature grid 60 becomes 54, and a NaN becomes -54; with a plain v <
// lo test the NaN would pass through both comparisons unchanged.
double clampTo(double v, double lo, double hi) {
    if (!(v > lo)) return lo;   // also takes a NaN to the grid
    return v > hi ? hi : v;
}

// First band i with grid[i] <= v <= grid[i+1]; v is already on the grid.
template <int N>
int bandOf(const double (&grid)[N], double v) {
    // Both ends count as inside, so a value on an inner grid point takes the lower band: 3000 ft
    // in the climb grid gives band 0 with a fraction of 1, not band 1 with 0.
    for (int i = 0; i + 1 < N; ++i)
        if (grid[i] <= v && v <= grid[i + 1]) return i;
    // Not reached for a clamped value; the last band keeps index i + 1 inside the grid all the
    // same.
    return N - 2;
}

// N is deduced from both the table and the altitude grid, so pairing the take-off table with the
// climb altitudes does not compile. Worked example, climb at 0 degrees and 5000 ft: the -2 row
// gives 84.35 and the 2 row 84.95, both halfway from 3000 to 7000 ft, and halfway between them is
// 84.65.
template <int N>
double ratingLookup(const double (&table)[kTemperatures][N], const double (&altitudes)[N], double temperatureC,
                    int altitudeFt) {
    // Outside the grid the edge value holds instead of being extrapolated, which also keeps both
    // fractions below within 0 to 1.
    const double a = clampTo(altitudeFt, altitudes[0], altitudes[N - 1]);
    const double t = clampTo(temperatureC, kTemperatureGrid[0], kTemperatureGrid[kTemperatures - 1]);
    const int i = bandOf(altitudes, a);
    const int j = bandOf(kTemperatureGrid, t);
    const double fa = (a - altitudes[i]) / (altitudes[i + 1] - altitudes[i]);
    const double ft = (t - kTemperatureGrid[j]) / (kTemperatureGrid[j + 1] - kTemperatureGrid[j]);
    // Altitude first, within the colder row and then the warmer one. A 0 cell pulls the result
    // down in proportion: climb at 22 degrees and 37000 ft lies midway between 85.5 and 0.0 and
    // gives 42.75.
    const double x = table[j][i] + (table[j][i + 1] - table[j][i]) * fa;
    const double y = table[j + 1][i] + (table[j + 1][i + 1] - table[j + 1][i]) * fa;
    return x + (y - x) * ft;
}

// Has to match the last entry of kTogaAltitudeGrid; with a larger value here, altitudes in between
// would be clamped to the last column.
constexpr int kTogaTopAltitude = 9200;

}  // namespace

double getClimbN1Limit(double temperatureC, int altitudeFt) {
    return ratingLookup(kClimb, kClimbAltitudeGrid, temperatureC, altitudeFt);
}

double getMctN1Limit(double temperatureC, int altitudeFt) {
    return ratingLookup(kMaxContinuous, kClimbAltitudeGrid, temperatureC, altitudeFt);
}

double getTogaN1Limit(double temperatureC, int altitudeFt) {
    // Exactly 9200 ft still uses the take-off table. The handover is a step, not a blend: at 10
    // degrees 9200 ft gives 97.9 and 9201 ft about 90.5.
    if (altitudeFt > kTogaTopAltitude) return getMctN1Limit(temperatureC, altitudeFt);
    return ratingLookup(kTakeoff, kTogaAltitudeGrid, temperatureC, altitudeFt);
}

double getFlexN1Limit(double temperatureC, int altitudeFt, int flexTemperatureC) {
    // 0 is a valid flexible temperature; only negative values go to the maximum continuous rating.
    if (flexTemperatureC < 0) return getMctN1Limit(temperatureC, altitudeFt);

    constexpr int nAlt = static_cast<int>(std::size(kFlexByAltitude));
    FlexAltitudeRow alt = kFlexByAltitude[nAlt - 1];   // below -2000 ft or from 14000 ft up
    for (int i = 0; i + 1 < nAlt; ++i) {
        const FlexAltitudeRow& lo = kFlexByAltitude[i];
        const FlexAltitudeRow& hi = kFlexByAltitude[i + 1];
        // Half-open bands, so an altitude equal to a row's starts that row's band with f = 0 and
        // takes its coefficients exactly.
        if (lo.altitude <= altitudeFt && altitudeFt < hi.altitude) {
            const double f = (altitudeFt - lo.altitude) / (hi.altitude - lo.altitude);
            // At 1000 ft, f is 0.5 and the blend gives c = 28, d = 14.1 and e = -0.33345.
            alt = {static_cast<double>(altitudeFt), lo.c + (hi.c - lo.c) * f, lo.d + (hi.d - lo.d) * f, lo.e + (hi.e - lo.e) * f};
            break;
        }
    }

    constexpr int nTemp = static_cast<int>(std::size(kFlexByTemperature));
    FlexTemperatureRow temp = kFlexByTemperature[nTemp - 1];   // below -50 degrees C
    for (int j = 0; j + 1 < nTemp; ++j) {
        const FlexTemperatureRow& lo = kFlexByTemperature[j];
        const FlexTemperatureRow& hi = kFlexByTemperature[j + 1];
        if (lo.temperature <= temperatureC && temperatureC < hi.temperature) {
            const double f = (temperatureC - lo.temperature) / (hi.temperature - lo.temperature);
            // At 15 degrees this gives base 80.05 and divisor 0.99675.
            temp = {temperatureC, lo.base + (hi.base - lo.base) * f, lo.divisor + (hi.divisor - lo.divisor) * f};
            break;
        }
    }

    // At 20 degrees, 0 ft and a flexible temperature of 50: 13.6 - 0.3455 * 20 = 6.69, divided by
    // 0.9827 is about 6.81, and added to 80.7 gives about 87.5.
    return temp.base + (alt.d + alt.e * (flexTemperatureC - alt.c)) / temp.divisor;
}
