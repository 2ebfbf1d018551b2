/*
 * Computes air temperature, pressure, density and speed of sound for an altitude, and converts
 * altimeter readings and airspeeds from them. The temperature deviation and sea-level pressure are
 * read afresh on every call, so changing them takes effect at once.
 */
#include "host/flight/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace host::flight {

namespace {
constexpr double kLapseRate = 0.0065;          // K/m below the tropopause
constexpr double kTropopause = 11000.0;
constexpr double kGasConstant = 287.05287;
constexpr double kGravity = 9.80665;
constexpr double kPressureExponent = kGravity / (kGasConstant * kLapseRate);   // 5.25588
}  // namespace

AirData Atmosphere::at(double altitudeM) const {
    double h = std::clamp(altitudeM, -1000.0, 30000.0);
    AirData air;
    double standardT, ratio;
    if (h <= kTropopause) {
        standardT = 288.15 - kLapseRate * h;
        // Pressure follows the standard temperature, so a deviation alters density and speed of
        // sound but leaves the pressure ratio alone.
        ratio = std::pow(standardT / 288.15, kPressureExponent);
    } else {
        standardT = 216.65;
        ratio = std::pow(216.65 / 288.15, kPressureExponent) * std::exp(-kGravity * (h - kTropopause) / (kGasConstant * 216.65));
    }
    air.temperatureK = std::max(150.0, standardT + temperatureDeviation);
    air.pressureHpa = seaLevelPressureHpa * ratio;
    air.density = air.pressureHpa * 100.0 / (kGasConstant * air.temperatureK);
    air.speedOfSound = std::sqrt(1.4 * kGasConstant * air.temperatureK);
    return air;
}

double Atmosphere::indicatedAltitude(double altitudeM, double settingHpa) const {
    double p = at(altitudeM).pressureHpa;
    if (settingHpa <= 0.0) settingHpa = kStandardPressureHpa;
    // Inverts the pressure law used below the tropopause. At true altitude 0 and 1013.25 hPa, a
    // setting of 1003.25 reads about 84 m below zero.
    return 288.15 / kLapseRate * (1.0 - std::pow(p / settingHpa, 1.0 / kPressureExponent));
}

double Atmosphere::indicatedFromTrue(double trueMs, const AirData& air) {
    // Keeps dynamic pressure equal: at a quarter of sea-level density, 200 m/s true reads 100.
    return trueMs * std::sqrt(air.density / kSeaLevelDensity);
}

double Atmosphere::trueFromIndicated(double indicatedMs, const AirData& air) {
    return indicatedMs / std::sqrt(air.density / kSeaLevelDensity);
}

}  // namespace host::flight
