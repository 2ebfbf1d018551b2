#pragma once
// The standard atmosphere with a temperature deviation and a sea-level
// pressure, and the airspeed and altimeter conversions built on it.
namespace host::flight {

struct AirData {
    double temperatureK = 288.15;
    double pressureHpa = 1013.25;
    double density = 1.225;        // kg/m^3
    double speedOfSound = 340.29;  // m/s
};

class Atmosphere {
public:
    static constexpr double kSeaLevelDensity = 1.225;
    static constexpr double kStandardPressureHpa = 1013.25;

    double temperatureDeviation = 0.0;        // deg C above standard
    double seaLevelPressureHpa = kStandardPressureHpa;

    AirData at(double altitudeM) const;
    // The altitude an altimeter set to `settingHpa` shows at this true altitude, in metres.
    double indicatedAltitude(double altitudeM, double settingHpa) const;
    // Equivalent airspeed stands for the indicated airspeed.
    static double indicatedFromTrue(double trueMs, const AirData& air);
    static double trueFromIndicated(double indicatedMs, const AirData& air);
};

}  // namespace host::flight
