#include "host/parked_aircraft.h"

#include <cmath>
#include <cstdio>

#include "host/flight/radio_tuning.h"
#include "host/sim_host.h"

namespace host {

namespace units {

namespace {
constexpr double kFeetPerMetre = 3.2808;
constexpr double kTwoTo48 = 281474976710656.0;
constexpr double kTwoTo23 = 8388608.0;

// Digits of a decimal text, most significant first, one per nibble.
std::int32_t packDigits(const char* digits) {
    std::int32_t word = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p >= '0' && *p <= '9') word = (word << 4) | (*p - '0');
    }
    return word;
}
long roundedTenths(double value) { return std::lround(value * 10.0); }
}  // namespace

double latitudeFromDegrees(double degrees) { return degrees / (360.0 * 2.4995625765491038e-8); }
double longitudeFromDegrees(double degrees) { return degrees / 360.0 * kTwoTo48; }
double groundElevationFromFeet(double feet) { return feet / 0.012815625; }
double verticalSpeedFromFpm(double fpm) { return fpm / 0.768946875; }
double machFromMach(double mach) { return mach * 20480.0; }
double knotsX128FromKnots(double knots) { return knots * 128.0; }
double bodyVelocityFromKnots(double knots) { return knots / 0.5926355; }
double groundVelocityFromKnots(double knots) { return knots / 1.9443185484; }
double rankineFromCelsius(double celsius) { return celsius * 9.0 / 5.0 + 32.0 + 459.67; }
double totalAirTemperatureFromCelsius(double celsius) { return celsius / 256.0; }
double loadFactorFromG(double g) { return g * 624.0; }
double tankLevelFromFraction(double fraction) { return fraction * kTwoTo23; }
double oilPressureFromPsi(double psi) { return psi / 0.00335693359375; }
double hydraulicPressureFromPsi(double psi) { return psi / 0.00047881254488867607; }
double inHgFromHpa(double hpa) { return hpa * 0.029529983071445; }
double metresFromNm(double nm) { return nm / 0.00053995; }
double radiansFromDegrees(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

// The same words the radio panel tunes, so a parked radio reads as a tuned one.
std::int32_t comFrequencyBcd(double mhz) { return flight::comBcd(static_cast<int>(std::lround(mhz * 1000.0))); }

std::int32_t navFrequencyBcd(double mhz) { return flight::navBcd(static_cast<int>(std::lround(mhz * 100.0))); }

std::int32_t adfFrequencyBcd(double khz) {
    char text[16];
    std::snprintf(text, sizeof text, "%03ld", (roundedTenths(khz) / 10) % 1000);
    return packDigits(text);
}

std::int32_t adfExtendedBcd(double khz) {
    long tenths = roundedTenths(khz);
    return static_cast<std::int32_t>(((tenths / 10000) % 10) << 8 | (tenths % 10));
}

std::int32_t transponderBcd(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", code % 10000);
    return packDigits(text);
}

}  // namespace units

namespace {

// Tank level and capacity tokens.
constexpr std::int32_t kLeftMain = 291, kLeftAux = 293, kLeftTip = 295, kRightMain = 297, kRightAux = 299,
                       kRightTip = 301, kCentre = 289, kCentre2 = 383;
// The host's own tank store in the simulation internals, in pounds.
constexpr std::size_t kStoreLeftMain = 0x854, kStoreRightMain = 0x878, kStoreCentre = 0x92C, kStoreCentre2 = 0x950;
constexpr int kEngines = 4;
constexpr int kEnginesFitted = 2;

void setTank(TokenTable& t, std::int32_t levelToken, double pounds, double gallons, double perGallon) {
    double fraction = gallons > 0.0 && perGallon > 0.0 ? pounds / (gallons * perGallon) : 0.0;
    t.setDouble(levelToken, units::tankLevelFromFraction(fraction));
    t.setDouble(levelToken + 1, gallons);
}

void setPositionAndAttitude(TokenTable& t, const ParkedAircraft& a) {
    double magneticHeading = std::fmod(a.trueHeadingDegrees - a.magneticVariationDegrees + 360.0, 360.0);
    double elevationMetres = a.elevationFeet / 3.2808;
    t.setDouble(71, units::latitudeFromDegrees(a.latitudeDegrees));
    t.setDouble(72, units::longitudeFromDegrees(a.longitudeDegrees));
    t.setDouble(73, elevationMetres + a.gearHeightMetres);
    t.setDouble(2, units::groundElevationFromFeet(a.elevationFeet));
    t.setDouble(614, a.gearHeightMetres);
    t.setDouble(60, 1.0);
    t.setDouble(74, a.elevationFeet + a.gearHeightMetres * 3.2808);
    t.setDouble(78, 0.0);
    t.setDouble(80, 0.0);
    t.setDouble(81, magneticHeading);
    t.setDouble(86, a.trueHeadingDegrees);
    t.setDouble(82, a.magneticVariationDegrees);
    for (std::int32_t id : {61, 64, 65, 69, 551, 552, 832, 786, 787, 789, 793, 794}) t.setDouble(id, 0.0);
    t.setDouble(63, units::knotsX128FromKnots(350.0));
    t.setDouble(351, units::loadFactorFromG(1.0));
    // The stall margin: far from the stall at rest.
    t.setDouble(349, 16384.0);
    t.setDouble(3, a.localHour);
    t.setDouble(4, a.localMinute);
    t.setDouble(6, a.utcHour);
    t.setDouble(7, a.utcMinute);
}

void setWeather(TokenTable& t, const ParkedAircraft& a) {
    t.setDouble(75, a.altimeterHpa);
    t.setDouble(76, units::inHgFromHpa(a.altimeterHpa));
    t.setDouble(341, a.temperatureCelsius);
    t.setDouble(800, a.temperatureCelsius);
    t.setDouble(350, units::totalAirTemperatureFromCelsius(a.temperatureCelsius));
    t.setDouble(343, a.windSpeedKnots);
    t.setDouble(344, a.windDirectionTrue);
}

void setRadios(SimHost& host, const ParkedAircraft& a) {
    TokenTable& t = host.tokens();
    t.setInt(23, units::comFrequencyBcd(a.com1Mhz));
    t.setInt(617, units::comFrequencyBcd(a.com1StandbyMhz));
    t.setInt(870, units::comFrequencyBcd(a.com2Mhz));
    t.setInt(871, units::comFrequencyBcd(a.com2StandbyMhz));
    t.setInt(24, units::navFrequencyBcd(a.nav1Mhz));
    t.setInt(872, units::navFrequencyBcd(a.nav1StandbyMhz));
    t.setInt(27, units::navFrequencyBcd(a.nav2Mhz));
    t.setInt(873, units::navFrequencyBcd(a.nav2StandbyMhz));
    t.setInt(16, units::adfFrequencyBcd(a.adf1Khz));
    t.setInt(18, units::adfExtendedBcd(a.adf1Khz));
    t.setInt(38, units::transponderBcd(a.transponderCode));
    t.setDouble(874, 1.0);
    t.setDouble(875, 0.0);
    t.setDouble(876, 0.0);
    for (std::int32_t id : {877, 878, 880, 881}) t.setDouble(id, 0.0);

    // Receivers tuned to the airport's stations, in range on the apron.
    t.setDouble(45, a.nav1CourseDegrees);
    t.setDouble(54, a.nav2CourseDegrees);
    t.setText(47, a.nav1Ident);
    t.setText(56, a.nav2Ident);
    t.setDouble(49, 1.0);
    t.setDouble(58, 1.0);
    t.setDouble(46, 0.0);
    t.setDouble(55, 0.0);
    t.setDouble(31, 0.4);
    t.setDouble(35, 12.0);
    t.setDouble(550, 20.0);
    t.setDouble(59, 200.0);
    t.setText(19, a.adf1Ident);
    t.setDouble(20, 1.0);
    t.setDouble(39, 10.0);
    for (std::int32_t id : {849, 850, 851, 852, 853, 354}) t.setDouble(id, 0.0);

    // No GPS flight plan yet.
    t.setText(839, "");
    t.setDouble(835, 0.0);
    t.setDouble(836, 0.0);

    AircraftVariables& v = host.aircraft();
    v.set(482, 2, a.adf2Khz);
    v.set(485, 2, 1.0);
    v.set(486, 2, 15.0);
    host.setCalculatorResult("(A:ADF IDENT:2, string)", 0.0, a.adf2Ident);
}

void setAutopilot(TokenTable& t) {
    for (std::int32_t id : {103, 104, 105, 106, 108, 111, 112, 114, 115, 117, 123, 792, 848}) t.setDouble(id, 0.0);
    t.setDouble(107, t.getDouble(81));
    t.setDouble(109, 0.0);
    t.setDouble(116, 0.0);
    t.setDouble(118, 0.0);
    t.setDouble(120, 0.0);
    t.setDouble(615, 200.0);
}

void setEngines(TokenTable& t, const ParkedAircraft& a) {
    const double ambientRankine = units::rankineFromCelsius(a.temperatureCelsius);
    t.setDouble(267, kEnginesFitted);
    t.setDouble(126, (1 << kEnginesFitted) - 1);   // every fitted engine selected
    for (int i = 0; i < kEngines; ++i) {
        const bool fitted = i < kEnginesFitted;
        t.setDouble(624 + 19 * i, 0.0);
        t.setDouble(625 + 19 * i, 0.0);
        t.setDouble(630 + 19 * i, fitted ? 1.0 : 0.0);
        t.setDouble(631 + 19 * i, fitted ? ambientRankine : 0.0);
        t.setDouble(634 + 19 * i, 0.0);
        t.setDouble(638 + 19 * i, 0.0);
        t.setDouble(641 + 19 * i, 0.0);
        t.setDouble(642 + 19 * i, 0.0);
        t.setDouble(140 + 35 * i, 0.0);
        t.setDouble(131 + 35 * i, 0.0);
        t.setDouble(149 + 35 * i, fitted ? 16384.0 * 0.9 : 0.0);
        t.setDouble(558 + 10 * i, 0.0);
        t.setDouble(560 + 10 * i, 0.0);
        t.setDouble(561 + 10 * i, fitted ? ambientRankine : 0.0);
        t.setDouble(562 + 10 * i, 0.0);
        t.setDouble(563 + 10 * i, 0.0);
        t.setDouble(565 + 10 * i, fitted ? 1.0 : 0.0);
        t.setDouble(567 + 10 * i, fitted ? ambientRankine : 0.0);
        t.setDouble(883 + i, 0.0);
        t.setDouble(887 + i, 0.0);
        t.setDouble(895 + i, 0.0);
        t.setDouble(899 + i, 0.0);
        t.setDouble(732 + 2 * i, 0.0);
        t.setDouble(733 + 2 * i, fitted ? 0.9 : 0.0);
        t.setDouble(761 + 2 * i, 0.0);
    }
}

void setElectricsAndLights(TokenTable& t) {
    for (std::int32_t id : {364, 740, 759, 10, 11, 13, 14, 368, 619, 369, 621, 622, 905, 868, 279, 288, 378, 824, 773}) {
        t.setDouble(id, 0.0);
    }
    t.setDouble(381, 1.0);   // no oil pressure with the engines stopped
}

void setGearAndSurfaces(TokenTable& t) {
    t.setDouble(331, 1.0);
    for (std::int32_t id : {332, 333, 334}) t.setDouble(id, 16383.0);
    for (std::int32_t id : {328, 329, 330, 324, 326, 327}) t.setDouble(id, 0.0);
    t.setDouble(323, 1.0);
    t.setDouble(320, 32767.0);   // the parking brake alone holds both brakes
    t.setDouble(321, 32767.0);
    t.setInt(743, 1);            // autobrake off
}

void setFuelAndWeights(SimHost& host, const ParkedAircraft& a) {
    TokenTable& t = host.tokens();
    const double perGallon = a.fuelPoundsPerGallon;
    setTank(t, kLeftMain, a.leftMainPounds, a.mainCapacityGallons, perGallon);
    setTank(t, kRightMain, a.rightMainPounds, a.mainCapacityGallons, perGallon);
    setTank(t, kCentre, a.centrePounds, a.centreCapacityGallons, perGallon);
    for (std::int32_t tank : {kLeftAux, kLeftTip, kRightAux, kRightTip, kCentre2}) setTank(t, tank, 0.0, 0.0, perGallon);
    t.setDouble(306, perGallon);
    t.setDouble(308, 0.0);
    t.setDouble(635, 16.0);   // both tanks feeding

    HostInternals& internals = host.internals();
    internals.writeInternal<double>(kStoreLeftMain, a.leftMainPounds);
    internals.writeInternal<double>(kStoreRightMain, a.rightMainPounds);
    internals.writeInternal<double>(kStoreCentre, a.centrePounds);
    internals.writeInternal<double>(kStoreCentre2, 0.0);

    const double fuel = a.leftMainPounds + a.rightMainPounds + a.centrePounds;
    AircraftVariables& v = host.aircraft();
    v.set(175, 0, a.emptyWeightPounds + a.payloadPounds + fuel);
    v.set(177, 0, a.emptyWeightPounds);
}

void setAircraftVariables(SimHost& host, const ParkedAircraft& a) {
    AircraftVariables& v = host.aircraft();
    for (std::int32_t number : {24, 72, 74, 77, 82, 100, 102, 143, 145, 524}) v.set(number, 0, 0.0);
    v.set(158, 0, 25.0);
    v.set(172, 1, 0.0);
    v.set(560, 0, 3.0);   // no pushback
    host.setCalculatorResult("(A:PLANE LATITUDE,Degrees)", a.latitudeDegrees);
    host.setCalculatorResult("(A:PLANE LONGITUDE,Degrees)", a.longitudeDegrees);
    host.setCalculatorResult("(A:PLANE ALTITUDE,meters)", a.elevationFeet / 3.2808 + a.gearHeightMetres);
    host.setCalculatorResult("(A:PLANE HEADING DEGREES TRUE,Degrees)", a.trueHeadingDegrees);
    host.setCalculatorResult("(A:PLANE PITCH DEGREES,Degrees)", 0.0);
    host.setCalculatorResult("(A:ATC FLIGHT NUMBER, string)", 0.0, "");
}

}  // namespace

void parkAircraft(SimHost& host, const ParkedAircraft& aircraft) {
    TokenTable& t = host.tokens();
    setPositionAndAttitude(t, aircraft);
    setWeather(t, aircraft);
    setRadios(host, aircraft);
    setAutopilot(t);
    setEngines(t, aircraft);
    setElectricsAndLights(t);
    setGearAndSurfaces(t);
    setFuelAndWeights(host, aircraft);
    setAircraftVariables(host, aircraft);
}

}  // namespace host
