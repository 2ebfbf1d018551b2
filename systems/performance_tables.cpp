/*
 * Computes performance figures by blending a base and a slope table for the weight, then
 * interpolating linearly on altitude. The climb and descent getters share one lookup each, and the
 * two altitude-at-distance functions search a blended distance row in the opposite direction.
 * Cruise fuel flow is interpolated on both altitude and weight, while cruise speed depends on
 * altitude alone. The climb and descent weight factors are relative to the simulator's empty
 * weight, read when a row is blended. Most working rows are refilled on each call, but the inverse
 * descent row is kept until a different weight is asked for.
 */
#include "systems/performance_tables.h"

#include <cmath>

#include "frame/base/sim_vars_getters.h"

namespace {

// Climb, 0 to 33000 ft by 1000 ft; value = base + slope per 1000 kg above the reference weight.
constexpr int kClimbPoints = 34;
constexpr float kClimbTimeBase[kClimbPoints] = {0,   46,  77,  113, 156, 214, 246, 265, 285, 307, 329, 377,
                                                400, 419, 438, 460, 483, 506, 529, 552, 576, 602, 628, 656,
                                                685, 716, 748, 783, 822, 865, 913, 965, 1011, 1064};
constexpr float kClimbTimeSlope[kClimbPoints] = {0,     0.118, 0.888, 1.953, 2.189, 4.556, 5.74,  6.095, 6.509,
                                                 6.982, 7.396, 8.166, 8.402, 8.58,  8.757, 8.994, 9.231, 9.408,
                                                 9.645, 9.763, 9.763, 9.822, 9.882, 9.941, 9.941, 10,    9.882,
                                                 9.882, 9.763, 9.763, 9.645, 9.586, 9.645, 9.349};
constexpr float kClimbDistanceBase[kClimbPoints] = {0,    1.3,  2.2,  3.1,  5.2,  7,    8,    9.1,  10.1,
                                                    11.3, 12.5, 15.3, 17,   18.3, 19.5, 20.9, 22.5, 24.2,
                                                    25.9, 27.6, 29.4, 31.4, 33.5, 35.6, 37.8, 40.2, 42.9,
                                                    45.6, 48.7, 52.2, 56.1, 60.5, 64.7, 69.5};
constexpr float kClimbDistanceSlope[kClimbPoints] = {0,     0.059, 0.083, 0.124, 0.118, 0.207, 0.284, 0.308, 0.343,
                                                     0.367, 0.402, 0.479, 0.515, 0.538, 0.58,  0.627, 0.669, 0.71,
                                                     0.751, 0.799, 0.846, 0.899, 0.947, 1.012, 1.077, 1.148, 1.213,
                                                     1.302, 1.396, 1.503, 1.633, 1.763, 1.864, 1.982};
constexpr float kClimbFuelBase[kClimbPoints] = {0,   66,  124, 178, 279, 336,  368,  398,  428,  459,  491,  560,
                                                597, 625, 651, 680, 711, 743,  774,  806,  836,  868,  901,  934,
                                                967, 1000, 1036, 1072, 1109, 1150, 1192, 1238, 1279, 1319};
constexpr float kClimbFuelSlope[kClimbPoints] = {0,     4.2,   5.38,  7.4,   7.46,  11.78, 4.02,  14.79, 15.62,
                                                 16.45, 17.28, 18.99, 19.88, 20.47, 21.36, 22.19, 23.08, 23.85,
                                                 24.62, 25.27, 26.21, 27.04, 27.87, 28.82, 29.7,  30.77, 31.66,
                                                 32.72, 33.91, 35.09, 36.57, 37.87, 38.88, 40.06};
// Added to the empty weight to give the weight at which the climb base values apply unchanged.
// With an empty weight of 42,000 kg that is 50,400 kg.
constexpr int kClimbReferenceAboveEmpty = 8400;

// Descent, 33000 down to 2000 ft by 1000 ft, cumulative from the top.
constexpr int kDescentPoints = 32;
// Index 0 is 33000 ft and index 31 is 2000 ft, the reverse of the climb tables. Entries count what
// has been used since the top, so the lookups subtract them from the last entry to get what
// remains.
constexpr float kDescentTimeBase[kDescentPoints] = {0,   25,  38,  49,  58,  68,  80,  94,  112, 129, 144,
                                                    158, 173, 189, 205, 222, 239, 255, 272, 289, 308, 326,
                                                    369, 412, 446, 479, 535, 594, 653, 714, 774, 853};
constexpr float kDescentTimeSlope[kDescentPoints] = {0,     -0.273, -0.273, -0.136, 0.136, 0.409, 0.818, 1.499,
                                                     1.636, 1.636,  1.772,  2.045,  2.317, 2.59,  2.999, 3.272,
                                                     3.408, 3.817,  4.089,  4.362,  4.498, 4.771, 5.18,  5.862,
                                                     5.998, 6.407,  5.862,  5.998,  5.998, 6.134, 6.134, 5.998};
constexpr float kDescentDistanceBase[kDescentPoints] = {0,    3.1,  4.6,  5.9,  7,    8.3,  9.7,  11.4,
                                                        13.6, 15.5, 17.2, 18.8, 20.5, 22.2, 24,   25.7,
                                                        27.5, 29.2, 30.9, 32.6, 34.4, 36.2, 40.1, 43.6,
                                                        46.2, 48.8, 53,   57.1, 61,   65,   68.7, 73.5};
constexpr float kDescentDistanceSlope[kDescentPoints] = {0,     -0.027, -0.014, 0,     0.041, 0.068, 0.123, 0.204,
                                                         0.204, 0.204,  0.218,  0.232, 0.259, 0.3,   0.327, 0.354,
                                                         0.382, 0.409,  0.436,  0.463, 0.491, 0.504, 0.545, 0.586,
                                                         0.613, 0.641,  0.6,    0.6,   0.613, 0.6,   0.613, 0.6};
constexpr float kDescentFuelBase[kDescentPoints] = {0,  6,  10, 12, 15, 17, 20,  24,  29,  33,  37,  41,  45,  49,  53,  57,
                                                    61, 66, 70, 75, 79, 84, 95, 106, 115, 124, 138, 153, 169, 185, 203, 228};
constexpr float kDescentFuelSlope[kDescentPoints] = {0,     0,     -0.136, 0,     0,     0.136, 0.273, 0.409,
                                                     0.409, 0.409, 0.409,  0.409, 0.545, 0.682, 0.682, 0.818,
                                                     0.954, 0.954, 1.091,  1.091, 1.227, 1.227, 1.363, 1.499,
                                                     1.499, 1.636, 1.499,  1.499, 1.499, 1.499, 1.363, 1.363};
constexpr int kDescentReferenceAboveEmpty = 5610;
constexpr float kDescentFuelAddend = 250.0f;
constexpr float kDescentDistanceAddend = 15.0f;

// Cruise: altitude rows (descending) by weight columns.
constexpr int kCruiseRows = 13;
constexpr int kCruiseColumns = 7;
// The spacing is uneven, 2000 ft in most places but 1000 ft between 29000 and 25000 ft, so
// interpolation divides by the actual gap between two rows. The order must stay descending for
// cruiseBand.
constexpr double kCruiseAltitudes[kCruiseRows] = {39000, 37000, 35000, 33000, 31000, 29000, 28000,
                                                  27000, 26000, 25000, 23000, 21000, 19000};
constexpr double kCruiseWeights[kCruiseColumns] = {44000, 50000, 56000, 62000, 68000, 74000, 80000};
constexpr double kCruiseTrueAirspeed[kCruiseRows] = {447, 447, 450, 454, 458, 459, 452, 445, 438, 432, 419, 406, 394};
constexpr double kCruiseFuelFlow[kCruiseRows][kCruiseColumns] = {
    {918, 973, 1055, 1161, 1290, 1440, 1620},   {969, 1014, 1073, 1156, 1263, 1380, 1500},
    {1035, 1073, 1120, 1181, 1265, 1370, 1490}, {1116, 1148, 1188, 1236, 1299, 1380, 1485},
    {1205, 1234, 1268, 1308, 1358, 1421, 1498}, {1287, 1311, 1341, 1378, 1420, 1471, 1533},
    {1279, 1303, 1333, 1370, 1412, 1464, 1522}, {1277, 1302, 1332, 1367, 1408, 1458, 1513},
    {1274, 1301, 1331, 1365, 1405, 1453, 1507}, {1272, 1299, 1329, 1364, 1403, 1449, 1501},
    {1279, 1301, 1327, 1360, 1399, 1445, 1495}, {1291, 1313, 1338, 1367, 1401, 1442, 1491},
    {1303, 1324, 1350, 1379, 1413, 1452, 1496},
};
constexpr double kCruiseSpeedOutsideTable = 394.0;
// One foot above the lowest row, which keeps it inside the last band of cruiseBand. The altitude
// fraction becomes (21000 - 19001) / 2000 = 0.9995, practically the 19000 ft row.
constexpr double kReserveAltitude = 19001.0;

// Working rows, rebuilt by each lookup.
float climbRow[kClimbPoints];
float climbDistanceRow[kClimbPoints];
float descentRow[kDescentPoints];
float descentDistanceRow[kDescentPoints];
// -1 means that no row has been built yet, so the first lookup for a real weight fills it.
int descentDistanceRowWeight = -1;

// Whole 1000 kg steps from the reference weight, toward zero.
int weightSteps(int weightKg, int referenceAboveEmpty) {
    // With an empty weight of 42,000 kg and the climb reference of 8400, a weight of 55,900 kg is
    // 5500 kg above and gives 5 steps, while 48,000 kg is 2400 kg below and gives -2. Anything
    // less than 1000 kg either side of the reference gives 0.
    const double above = std::trunc(weightKg - SimVars::getEmptyWeightKg()) - referenceAboveEmpty;
    // Clamped before the conversion so that no host weight overflows the int.
    const double steps = std::trunc(above / 1000.0);
    // Written as a negated comparison so that NaN also takes this exit and never reaches the
    // integer conversion.
    if (!(steps > -1.0e6)) return -1000000;
    return steps < 1.0e6 ? static_cast<int>(steps) : 1000000;
}

// The factor is not limited here, so weights beyond the tabulated range extrapolate linearly. The
// shared size parameter makes the compiler reject a base and slope of different lengths.
template <int N>
void blend(float (&row)[N], const float (&base)[N], const float (&slope)[N], float factor) {
    for (int i = 0; i < N; ++i) row[i] = base[i] + slope[i] * factor;
}

float climbLookup(const float (&base)[kClimbPoints], const float (&slope)[kClimbPoints], int altitudeFt,
                  int weightKg) {
    blend(climbRow, base, slope, static_cast<float>(weightSteps(weightKg, kClimbReferenceAboveEmpty)));
    const float* v = climbRow;
    // Above the table the slope of the last 1000 ft continues. At the reference weight, climb time
    // for 35000 ft is 1064 + (1064 - 1011) * 2 = 1170 s. Handling 33000 ft here also keeps the i +
    // 1 below within the row.
    if (altitudeFt >= 33000) return v[33] + (v[33] - v[32]) / 1000.0f * static_cast<float>(altitudeFt - 33000.0);
    if (altitudeFt < 0) return 0.0f;
    const int i = altitudeFt / 1000;
    // Climb time for 10500 ft at the reference weight lies halfway between 329 and 377, giving 353
    // s.
    return v[i] + (v[i + 1] - v[i]) * static_cast<float>((altitudeFt - 1000 * i) / 1000.0);
}

double descentGrid(int i) { return 33000.0 - 1000.0 * i; }

float descentLookup(const float (&base)[kDescentPoints], const float (&slope)[kDescentPoints], int altitudeFt,
                    int weightKg) {
    float t[kDescentPoints];
    blend(t, base, slope, static_cast<float>(weightSteps(weightKg, kDescentReferenceAboveEmpty)));
    float* c = descentRow;
    // Converts used-since-the-top into remaining-to-2000-ft, so the last entry becomes 0. For
    // descent time at the reference weight, 23000 ft is index 10 and gives 853 - 144 = 709 s.
    for (int i = 0; i < kDescentPoints; ++i) c[i] = t[kDescentPoints - 1] - t[i];
    const double a = altitudeFt;
    // The extension above the table uses the average slope of the top 5000 ft instead of a single
    // segment. For descent time at the reference weight, 35000 ft gives 853 + 68 * 2000 / 5000 =
    // 880.2 s.
    if (a > 33000.0) return static_cast<float>(c[0] + (c[0] - c[5]) * (a - 33000.0) / 5000.0);
    if (a < 2000.0) return 0.0f;
    // The search below uses intervals open at their upper end, so exactly 33000 ft would match
    // none of them.
    if (a == 33000.0) return c[0];
    for (int i = 0; i + 1 < kDescentPoints; ++i) {
        if (descentGrid(i + 1) <= a && a < descentGrid(i)) {
            // Works upward from the lower grid point. 22500 ft lies between 709 s at 23000 ft and
            // 695 s at 22000 ft, giving 702 s at the reference weight.
            return static_cast<float>(c[i + 1] - (c[i + 1] - c[i]) / (descentGrid(i) - descentGrid(i + 1)) *
                                                      (a - descentGrid(i + 1)));
        }
    }
    return 0.0f;
}

// Band k with altitude[k+1] < a <= altitude[k]; -1 outside (above 39000 ft, or 19000 ft and below).
int cruiseBand(double altitudeFt) {
    for (int k = 0; k + 1 < kCruiseRows; ++k)
        if (kCruiseAltitudes[k + 1] < altitudeFt && altitudeFt <= kCruiseAltitudes[k]) return k;
    return -1;
}

// lo is the row with the smaller index, hence the higher altitude, and f runs from 0 there to 1 at
// hi. Altitude is interpolated first in the two neighbouring weight columns, then weight between
// those results.
double weightInterpolated(const double (&lo)[kCruiseColumns], const double (&hi)[kCruiseColumns], double f,
                          double weightKg) {
    // The heaviest column without interpolation for any weight off the table.
    if (!(kCruiseWeights[0] <= weightKg && weightKg < kCruiseWeights[kCruiseColumns - 1]))
        return lo[kCruiseColumns - 1];
    // The range check above guarantees a matching column pair, which is why this search needs no
    // end condition.
    int j = 0;
    while (!(kCruiseWeights[j] <= weightKg && weightKg < kCruiseWeights[j + 1])) ++j;
    const double a = lo[j] + (hi[j] - lo[j]) * f;
    const double b = lo[j + 1] + (hi[j + 1] - lo[j + 1]) * f;
    return a + (b - a) * (weightKg - kCruiseWeights[j]) / (kCruiseWeights[j + 1] - kCruiseWeights[j]);
}

// Fuel flow per engine in kg/h, without the margin. Outside the altitude band
// the nearest altitude row is used: the predictions still burn fuel when the
// aircraft cruises above 39000 ft or at 19000 ft and below.
double rawCruiseFuelFlow(double altitudeFt, double weightKg) {
    const int k = cruiseBand(altitudeFt);
    if (k < 0) {
        // Passing one row as both ends with a fraction of 0 removes the altitude interpolation but
        // keeps the one on weight.
        const auto& row = altitudeFt > kCruiseAltitudes[0] ? kCruiseFuelFlow[0] : kCruiseFuelFlow[kCruiseRows - 1];
        return weightInterpolated(row, row, 0.0, weightKg);
    }
    // At 30000 ft and 59000 kg, f is 0.5 between the 31000 and 29000 ft rows. The 56000 and 62000
    // kg columns give 1304.5 and 1343, and halfway between them is 1323.75 kg/h.
    const double f = (kCruiseAltitudes[k] - altitudeFt) / (kCruiseAltitudes[k] - kCruiseAltitudes[k + 1]);
    return weightInterpolated(kCruiseFuelFlow[k], kCruiseFuelFlow[k + 1], f, weightKg);
}

}  // namespace

float getClimbTime(int altitudeFt, int weightKg) {
    return climbLookup(kClimbTimeBase, kClimbTimeSlope, altitudeFt, weightKg);
}
float getClimbDistance(int altitudeFt, int weightKg) {
    return climbLookup(kClimbDistanceBase, kClimbDistanceSlope, altitudeFt, weightKg);
}
float getClimbFuel(int altitudeFt, int weightKg) {
    return climbLookup(kClimbFuelBase, kClimbFuelSlope, altitudeFt, weightKg);
}

float getClimbAltitudeAtDistance(float distanceNm, int targetAltitudeFt, int weightKg) {
    if (getClimbDistance(targetAltitudeFt, weightKg) < distanceNm) return static_cast<float>(targetAltitudeFt);
    // Fractions of 1000 kg are kept here, unlike in weightSteps: 1500 kg above the reference gives
    // 1.5, where the forward lookup uses 1.
    const double factor = (weightKg - SimVars::getEmptyWeightKg() - kClimbReferenceAboveEmpty) * 0.001;
    blend(climbDistanceRow, kClimbDistanceBase, kClimbDistanceSlope, static_cast<float>(factor));
    const float* d = climbDistanceRow;
    if (distanceNm >= d[33]) {
        const double lastSegment = d[33] - d[32];
        // A weight so far below the table that the last segment no longer climbs: the top of the table.
        if (!(lastSegment > 0.0)) return 33000.0f;
        // With a factor of 0 the last 1000 ft take 69.5 - 64.7 = 4.8 NM, so 72 NM gives about
        // 33521 ft.
        return static_cast<float>(33000.0 + (distanceNm - d[33]) * 1000.0 / lastSegment);
    }
    for (int i = 0; i + 1 < kClimbPoints; ++i) {
        // With a factor of 0, 13.9 NM is halfway between 12.5 and 15.3 NM and gives 10500 ft.
        if (d[i] <= distanceNm && distanceNm < d[i + 1])
            return static_cast<float>(1000.0 * i + (distanceNm - d[i]) * 1000.0 / (d[i + 1] - d[i]));
    }
    // Reached when no segment brackets the distance, for example a negative distance at an
    // ordinary weight. Callers must treat -1 as no altitude.
    return -1.0f;
}

float getCruiseTime(int altitudeFt, float distanceNm) {
    const int k = cruiseBand(altitudeFt);
    double tas = kCruiseSpeedOutsideTable;
    if (k >= 0) {
        // At 30000 ft the speed is halfway between 458 and 459 kt, so 917 NM takes 120 minutes.
        // Outside the bands, above as well as below, the fixed speed applies instead.
        tas = kCruiseTrueAirspeed[k] - (kCruiseAltitudes[k] - altitudeFt) / (kCruiseAltitudes[k] - kCruiseAltitudes[k + 1]) *
                                           (kCruiseTrueAirspeed[k] - kCruiseTrueAirspeed[k + 1]);
    }
    return static_cast<float>(distanceNm / tas * 60.0);
}

float getCruiseFuelFlow(int altitudeFt, int weightKg) {
    // The margin is added only here. The reserve calculation uses the raw flow and so carries
    // none.
    return static_cast<float>(rawCruiseFuelFlow(altitudeFt, weightKg)) * 1.1f;
}

float getDescentTime(int altitudeFt, int weightKg) {
    return descentLookup(kDescentTimeBase, kDescentTimeSlope, altitudeFt, weightKg);
}
float getDescentFuel(int altitudeFt, int weightKg) {
    // The addend applies at every altitude, so below 2000 ft, where the lookup gives 0, the result
    // is still 250 kg. The distance getter behaves likewise with its 15 NM.
    return descentLookup(kDescentFuelBase, kDescentFuelSlope, altitudeFt, weightKg) + kDescentFuelAddend;
}
float getDescentDistance(int altitudeFt, int weightKg) {
    return descentLookup(kDescentDistanceBase, kDescentDistanceSlope, altitudeFt, weightKg) + kDescentDistanceAddend;
}

float getDescentAltitudeAtDistance(float distanceNm, int capAltitudeFt, int weightKg) {
    float* c = descentDistanceRow;
    // The waypoint predictions ask for many distances at one weight: rebuild only on a new weight.
    if (weightKg != descentDistanceRowWeight) {
        float t[kDescentPoints];
        blend(t, kDescentDistanceBase, kDescentDistanceSlope,
              static_cast<float>(weightSteps(weightKg, kDescentReferenceAboveEmpty)));
        // The approach distance is included, so the row matches what getDescentDistance returns at
        // the grid altitudes and its last entry is 15 NM.
        for (int i = 0; i < kDescentPoints; ++i) c[i] = t[kDescentPoints - 1] - t[i] + kDescentDistanceAddend;
        descentDistanceRowWeight = weightKg;
    }
    const double d = distanceNm;
    double a = 0.0;
    bool found = false;
    if (d >= c[0]) {
        const double topSegment = c[0] - c[5];
        // Extends the profile with the top 5000 ft average, as descentLookup does. The check
        // avoids dividing by zero or running downward when an extreme weight flattens or reverses
        // the top segment.
        a = topSegment > 0.0 ? 33000.0 + (d - c[0]) * 5000.0 / topSegment : 33000.0;
        found = true;
    } else {
        for (int i = 0; i + 1 < kDescentPoints; ++i) {
            if (c[i + 1] < d && d <= c[i]) {
                // At the reference weight, 50 NM falls between 52.3 NM at 12000 ft and 48.4 NM at
                // 11000 ft, giving about 11410 ft.
                a = descentGrid(i + 1) + (d - c[i + 1]) * 1000.0 / (c[i] - c[i + 1]);
                found = true;
                break;
            }
        }
    }
    // The last 15 NM match no segment, so they return 2000 ft, without the cap being applied.
    if (!found) return 2000.0f;
    return static_cast<float>(a < capAltitudeFt ? a : capAltitudeFt);
}

float getReserveFuelPerMinute(int weightKg) {
    if (weightKg < 0) return -1.0f;
    const float perMinute = 1.0f / 60.0f;
    // The flow is per engine and per hour. Two engines at 56000 kg use about 2 * 1350 / 60 = 45 kg
    // per minute.
    return static_cast<float>(SimVars::getEngineCount() * rawCruiseFuelFlow(kReserveAltitude, weightKg) * perMinute);
}

// Each 3240 kg above 57400 kg takes off 1000 ft, so 60640 kg gives 38000 ft. The result is not
// limited and exceeds 39000 ft for lighter aircraft.
double getMaxAltitudeForWeight(double weightKg) { return 39000.0 - (weightKg - 57400.0) * 0.30864197530864196; }

int getCeilingFlightLevel() { return 390; }

// Adds one percent per 1500 ft, so 30000 ft gives 43.5.
double getIdleN1ForAltitude() { return 23.5 + SimVars::getBaroAltitudeFeet() * (1.0 / 1500.0); }
