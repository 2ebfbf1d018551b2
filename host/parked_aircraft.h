#pragma once
// A parked, powered-down twin-jet at an airport: every host token and
// aircraft variable the cockpit reads, filled in the host's own units and
// scales from a description in ordinary units. The conversions are public so
// scripts and tests can set any single quantity the same way.
#include <cstdint>
#include <string>

namespace host {

class SimHost;

// Ordinary units to the host's scales.
namespace units {
double latitudeFromDegrees(double degrees);          // token kLatitude
double longitudeFromDegrees(double degrees);         // token kLongitude
double groundElevationFromFeet(double feet);         // token kGroundElevation: metres x 256
double verticalSpeedFromFpm(double fpm);             // token kVerticalSpeed: m/s x 256
double machFromMach(double mach);                    // token kMach: x 20480
double knotsX128FromKnots(double knots);             // token kMaxOperatingSpeed
double bodyVelocityFromKnots(double knots);          // tokens kBodyVelocityZ, kBodyVelocityX: ft/s
double groundVelocityFromKnots(double knots);        // token kGroundVelocity: m/s
double rankineFromCelsius(double celsius);           // EGT, ITT, oil temperature
double totalAirTemperatureFromCelsius(double celsius);  // token kTotalAirTemperature: degrees C / 256
double loadFactorFromG(double g);                    // token kLoadFactor: g x 624
double tankLevelFromFraction(double fraction);       // fraction x 2^23
double oilPressureFromPsi(double psi);
double hydraulicPressureFromPsi(double psi);
double inHgFromHpa(double hpa);
double metresFromNm(double nm);                      // token kGpsDistance
double radiansFromDegrees(double degrees);           // token kGpsBearing
std::int32_t comFrequencyBcd(double mhz);            // 118.025 gives 0x1802
std::int32_t navFrequencyBcd(double mhz);            // 113.10 gives 0x1310
std::int32_t adfFrequencyBcd(double khz);            // token kAdfFrequency: 415.0 gives 0x0415
std::int32_t adfExtendedBcd(double khz);             // token kAdfExtended: thousands in bits 8-11, tenths in bits 0-3
std::int32_t transponderBcd(int code);               // 7700 gives 0x7700
}  // namespace units

struct ParkedAircraft {
    // Where and when.
    double latitudeDegrees = 43.6356;
    double longitudeDegrees = 1.3678;
    double elevationFeet = 499.0;
    double trueHeadingDegrees = 143.0;
    double magneticVariationDegrees = 1.0;   // east positive: magnetic = true - variation
    double gearHeightMetres = 3.0;           // reference point above the ground on the gear
    int utcHour = 8, utcMinute = 30;
    int localHour = 9, localMinute = 30;

    // Weather.
    double altimeterHpa = 1013.25;
    double temperatureCelsius = 15.0;
    double windSpeedKnots = 5.0;
    double windDirectionTrue = 250.0;

    // Fuel in pounds per tank and the tank sizes in gallons.
    double leftMainPounds = 6000.0, rightMainPounds = 6000.0, centrePounds = 3000.0;
    double mainCapacityGallons = 2050.0, centreCapacityGallons = 2150.0;
    double fuelPoundsPerGallon = 6.7;

    // Weights in pounds.
    double emptyWeightPounds = 92000.0;
    double payloadPounds = 30000.0;

    // Radios.
    double com1Mhz = 118.025, com1StandbyMhz = 119.5, com2Mhz = 121.8, com2StandbyMhz = 122.8;
    double nav1Mhz = 113.10, nav1StandbyMhz = 110.3, nav2Mhz = 114.70, nav2StandbyMhz = 108.5;
    double nav1CourseDegrees = 143.0, nav2CourseDegrees = 323.0;
    std::string nav1Ident = "TBO", nav2Ident = "GAI";
    double adf1Khz = 415.0, adf2Khz = 350.5;
    std::string adf1Ident = "FN", adf2Ident = "OX";
    int transponderCode = 2000;
};

// Fills the host's tokens, aircraft variables, calculator answers and its
// internal tank store with the parked aircraft.
void parkAircraft(SimHost& host, const ParkedAircraft& aircraft = {});

}  // namespace host
