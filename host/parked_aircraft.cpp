/*
 * Writes the state of a parked aircraft into a simulator host. The units functions turn ordinary
 * quantities into the host's scales and digit-packed words, and parkAircraft runs one setter per
 * subject over the same description. Several quantities are stored more than once, as a token, an
 * aircraft variable, a calculator answer or an internal value, and the copies have to agree. The
 * setters share the host's token table, and the autopilot setter reads back a heading that the
 * position setter wrote.
 */
#include "host/parked_aircraft.h"

#include <cmath>
#include <cstdio>

#include "host/flight/radio_tuning.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host {

namespace units {

namespace {
constexpr double kTwoTo48 = 360.0 / token::kLongitudeUnit;   // longitude units per turn
constexpr double kTwoTo23 = 8388608.0;

// Digits of a decimal text, most significant first, one per nibble.
std::int32_t packDigits(const char* digits) {
    // Earlier digits move up one nibble as the next arrives: "2000" grows through 0x2, 0x20 and
    // 0x200 to 0x2000. Characters other than digits are skipped.
    std::int32_t word = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p >= '0' && *p <= '9') word = (word << 4) | (*p - '0');
    }
    return word;
}
// Rounds to the nearest tenth, so 350.5 gives 3505 and a product just short of a whole number does
// not lose a step.
long roundedTenths(double value) { return std::lround(value * 10.0); }
}  // namespace

double latitudeFromDegrees(double degrees) { return degrees / token::kLatitudeUnit; }
// The turn cancels out, which leaves degrees divided by kLongitudeUnit, the same form as the
// latitude.
double longitudeFromDegrees(double degrees) { return degrees / 360.0 * kTwoTo48; }
double groundElevationFromFeet(double feet) { return feet / token::kGroundElevationToFeet; }
double verticalSpeedFromFpm(double fpm) { return fpm / token::kVerticalSpeedToFpm; }
double machFromMach(double mach) { return mach * token::kMachUnits; }
double knotsX128FromKnots(double knots) { return knots * token::kMaxOperatingSpeedPerKnot; }
double bodyVelocityFromKnots(double knots) { return knots / token::kBodyVelocityToKnots; }
double groundVelocityFromKnots(double knots) { return knots / token::kGroundVelocityToKnots; }
// Celsius to Fahrenheit, then to the absolute scale: 15 gives 27 + 32 + 459.67 = 518.67.
double rankineFromCelsius(double celsius) { return celsius * 9.0 / 5.0 + 32.0 + 459.67; }
double totalAirTemperatureFromCelsius(double celsius) { return celsius / token::kTotalAirTemperatureUnit; }
double loadFactorFromG(double g) { return g * token::kLoadFactorPerG; }
// A full tank reads 8388608 and a half-full one 4194304; the fraction is not clamped here.
double tankLevelFromFraction(double fraction) { return fraction * kTwoTo23; }
// The divisor is exactly 55 / 16384, so 55 psi gives 16384.
double oilPressureFromPsi(double psi) { return psi / 0.00335693359375; }
double hydraulicPressureFromPsi(double psi) { return psi / 0.00047881254488867607; }
// The standard 1013.25 hPa gives about 29.92.
double inHgFromHpa(double hpa) { return hpa * 0.029529983071445; }
double metresFromNm(double nm) { return nm / 0.00053995; }
double radiansFromDegrees(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

// The same words the radio panel tunes, so a parked radio reads as a tuned one.
std::int32_t comFrequencyBcd(double mhz) { return flight::comBcd(static_cast<int>(std::lround(mhz * 1000.0))); }

// Hands over hundredths of a megahertz, 113.10 as 11310, whereas the com conversion above hands
// over whole kilohertz. Passing one radio's number to the other's packer would be off by a factor
// of ten.
std::int32_t navFrequencyBcd(double mhz) { return flight::navBcd(static_cast<int>(std::lround(mhz * 100.0))); }

// Keeps the last three whole digits: 1234.5 kHz becomes 12345 tenths, then 1234, then 234, packed
// as 0x0234. The thousands and the tenths go into the word from adfExtendedBcd.
std::int32_t adfFrequencyBcd(double khz) {
    char text[16];
    std::snprintf(text, sizeof text, "%03ld", (roundedTenths(khz) / 10) % 1000);
    return packDigits(text);
}

std::int32_t adfExtendedBcd(double khz) {
    // Starts from the same rounded tenths as adfFrequencyBcd, so a carry shows in both words:
    // 415.96 gives 416 there and tenth 0 here. For 1234.5 the result is 0x105, thousands 1 and
    // tenths 5.
    long tenths = roundedTenths(khz);
    return static_cast<std::int32_t>(((tenths / 10000) % 10) << 8 | (tenths % 10));
}

std::int32_t transponderBcd(int code) {
    char text[16];
    // The code is an ordinary decimal number whose digits are the squawk, so 2000 is written as
    // two thousand and not in octal. The remainder keeps the last four digits.
    std::snprintf(text, sizeof text, "%04d", code % 10000);
    return packDigits(text);
}

}  // namespace units

namespace {

// Tank level and capacity tokens.
// The host's own tank store in the simulation internals, in pounds.
constexpr std::size_t kStoreLeftMain = 0x854, kStoreRightMain = 0x878, kStoreCentre = 0x92C, kStoreCentre2 = 0x950;
// Values are written for four engine slots, though two are fitted, so that the other two read zero
// instead of keeping what they held.
constexpr int kEngines = 4;
constexpr int kEnginesFitted = 2;

void setTank(TokenTable& t, std::int32_t levelToken, double pounds, double gallons, double perGallon) {
    // The host wants a share of the full tank, not a weight: 6000 lb in 2050 gallons at 6.7 lb
    // each is 6000 / 13735, about 0.437. A tank without capacity, or fuel without density, gives
    // zero instead of a division by zero.
    double fraction = gallons > 0.0 && perGallon > 0.0 ? pounds / (gallons * perGallon) : 0.0;
    t.setDouble(levelToken, units::tankLevelFromFraction(fraction));
    // The capacity goes to the token right after the level, so callers must pass a level token
    // whose neighbour is that tank's capacity.
    t.setDouble(levelToken + 1, gallons);
}

void setPositionAndAttitude(TokenTable& t, const ParkedAircraft& a) {
    // The added turn keeps the argument positive, because fmod keeps the sign of its first
    // operand. True 143 with variation 1 gives 502, then 142; true 0 gives 359.
    double magneticHeading = std::fmod(a.trueHeadingDegrees - a.magneticVariationDegrees + 360.0, 360.0);
    double elevationMetres = a.elevationFeet / 3.2808;
    t.setDouble(token::kLatitude, units::latitudeFromDegrees(a.latitudeDegrees));
    t.setDouble(token::kLongitude, units::longitudeFromDegrees(a.longitudeDegrees));
    // In metres, for the reference point and not the ground: 499 ft is 152.1 m, plus 3 m of gear
    // makes 155.1.
    t.setDouble(token::kAltitude, elevationMetres + a.gearHeightMetres);
    t.setDouble(token::kGroundElevation, units::groundElevationFromFeet(a.elevationFeet));
    t.setDouble(token::kHeightAboveGround, a.gearHeightMetres);
    t.setDouble(token::kOnGround, 1.0);
    // The same height as kAltitude, but in feet: 499 + 3 x 3.2808 = 508.84. The altimeter setting
    // plays no part in it.
    t.setDouble(token::kBaroAltitude, a.elevationFeet + a.gearHeightMetres * 3.2808);
    t.setDouble(token::kPitch, 0.0);
    t.setDouble(token::kBank, 0.0);
    t.setDouble(token::kMagneticHeading, magneticHeading);
    t.setDouble(token::kTrueHeading, a.trueHeadingDegrees);
    t.setDouble(token::kMagneticVariation, a.magneticVariationDegrees);
    for (std::int32_t id : {61, 64, 65, 69, 551, 552, 832, 786, 787, 789, 793, 794}) t.setDouble(id, 0.0);
    t.setDouble(token::kMaxOperatingSpeed, units::knotsX128FromKnots(350.0));
    t.setDouble(token::kLoadFactor, units::loadFactorFromG(1.0));
    // The stall margin: far from the stall at rest.
    t.setDouble(token::kHostValue349, 16384.0);
    // Local and UTC time are separate fields and neither is derived from the other, so a caller
    // who changes one has to change both.
    t.setDouble(token::kLocalHour, a.localHour);
    t.setDouble(token::kLocalMinute, a.localMinute);
    t.setDouble(token::kZuluHour, a.utcHour);
    t.setDouble(token::kZuluMinute, a.utcMinute);
}

void setWeather(TokenTable& t, const ParkedAircraft& a) {
    t.setDouble(token::kAltimeterHpa, a.altimeterHpa);
    // The same setting in a second unit; both tokens come from altimeterHpa so that they cannot
    // disagree.
    t.setDouble(token::kAltimeterInHg, units::inHgFromHpa(a.altimeterHpa));
    t.setDouble(token::kAmbientTemperature, a.temperatureCelsius);
    t.setDouble(token::kStaticAirTemperature, a.temperatureCelsius);
    // Without airspeed there is no ram rise, so total, static and ambient temperature are equal
    // and differ here just in scale.
    t.setDouble(token::kTotalAirTemperature, units::totalAirTemperatureFromCelsius(a.temperatureCelsius));
    t.setDouble(token::kWindSpeed, a.windSpeedKnots);
    t.setDouble(token::kWindDirection, a.windDirectionTrue);
}

void setRadios(SimHost& host, const ParkedAircraft& a) {
    // The function takes the whole host because the second ADF is set through aircraft variables
    // and a calculator answer, not through tokens.
    TokenTable& t = host.tokens();
    t.setInt(token::kCom1Active, units::comFrequencyBcd(a.com1Mhz));
    t.setInt(token::kCom1Standby, units::comFrequencyBcd(a.com1StandbyMhz));
    t.setInt(token::kCom2Active, units::comFrequencyBcd(a.com2Mhz));
    t.setInt(token::kCom2Standby, units::comFrequencyBcd(a.com2StandbyMhz));
    t.setInt(token::kNav1Active, units::navFrequencyBcd(a.nav1Mhz));
    t.setInt(token::kNav1Standby, units::navFrequencyBcd(a.nav1StandbyMhz));
    t.setInt(token::kNav2Active, units::navFrequencyBcd(a.nav2Mhz));
    t.setInt(token::kNav2Standby, units::navFrequencyBcd(a.nav2StandbyMhz));
    // One frequency is split over this token and the next, so both must be written together; a
    // stale second word would add wrong thousands or tenths.
    t.setInt(token::kAdfFrequency, units::adfFrequencyBcd(a.adf1Khz));
    t.setInt(token::kAdfExtended, units::adfExtendedBcd(a.adf1Khz));
    t.setInt(token::kTransponder, units::transponderBcd(a.transponderCode));
    t.setDouble(token::kCom1Selected, 1.0);
    t.setDouble(token::kCom2Selected, 0.0);
    t.setDouble(token::kComReceiveBoth, 0.0);
    for (std::int32_t id : {877, 878, 880, 881}) t.setDouble(id, 0.0);

    // Receivers tuned to the airport's stations, in range on the apron.
    t.setDouble(token::kNav1Course, a.nav1CourseDegrees);
    t.setDouble(token::kNav2Course, a.nav2CourseDegrees);
    t.setText(token::kNav1Ident, a.nav1Ident);
    t.setText(token::kNav2Ident, a.nav2Ident);
    t.setDouble(token::kNav1Signal, 1.0);
    t.setDouble(token::kNav2Signal, 1.0);
    t.setDouble(token::kNav1Codes, 0.0);
    t.setDouble(token::kNav2Codes, 0.0);
    // The distances and bearings from here on are fixed numbers, not worked out from the
    // aircraft's position. A description of another airport keeps them unless the caller sets
    // these tokens afterwards.
    t.setDouble(token::kNav1Dme, 0.4);
    t.setDouble(token::kNav2Dme, 12.0);
    t.setDouble(token::kNav1Bearing, 20.0);
    t.setDouble(token::kNav2Bearing, 200.0);
    t.setText(token::kAdfIdent, a.adf1Ident);
    t.setDouble(token::kAdfSignal, 1.0);
    t.setDouble(token::kAdfNeedle, 10.0);
    for (std::int32_t id : {849, 850, 851, 852, 853, 354}) t.setDouble(id, 0.0);

    // No GPS flight plan yet.
    t.setText(token::kGpsIdent, "");
    t.setDouble(token::kGpsDistance, 0.0);
    t.setDouble(token::kGpsBearing, 0.0);

    AircraftVariables& v = host.aircraft();
    // The second ADF takes its frequency as plain kilohertz, 350.5, and not as packed digits like
    // the first.
    v.set(482, 2, a.adf2Khz);
    v.set(485, 2, 1.0);
    v.set(486, 2, 15.0);
    host.setCalculatorResult("(A:ADF IDENT:2, string)", 0.0, a.adf2Ident);
}

void setAutopilot(TokenTable& t) {
    for (std::int32_t id : {103, 104, 105, 106, 108, 111, 112, 114, 115, 117, 123, 792, 848}) t.setDouble(id, 0.0);
    // Reads the token that setPositionAndAttitude stored, so the selected heading matches the
    // nose, 142 by default. Run earlier, it would pick up whatever the table held before.
    t.setDouble(token::kAutopilotHeading, t.getDouble(token::kMagneticHeading));
    t.setDouble(token::kAutopilotAltitude, 0.0);
    t.setDouble(token::kAutopilotSpeed, 0.0);
    t.setDouble(token::kAutopilotMach, 0.0);
    t.setDouble(token::kAutopilotVerticalSpeed, 0.0);
    t.setDouble(token::kDecisionHeight, 200.0);
}

void setEngines(TokenTable& t, const ParkedAircraft& a) {
    // Stopped engines have cooled to the outside air, so ITT, EGT and oil temperature all start
    // from this value, 518.67 at 15 degrees.
    const double ambientRankine = units::rankineFromCelsius(a.temperatureCelsius);
    t.setDouble(token::kEngineCount, kEnginesFitted);
    // One bit per engine, counted from bit 0: (1 << 2) - 1 = 3.
    t.setDouble(token::kEngineSelection, (1 << kEnginesFitted) - 1);   // every fitted engine selected
    for (int i = 0; i < kEngines; ++i) {
        const bool fitted = i < kEnginesFitted;
        t.setDouble(token::engine(token::kEngineN1, i), 0.0);
        t.setDouble(token::engine(token::kEngineN2, i), 0.0);
        // With the engine stopped, the pressures at both ends are equal, which makes the ratio 1
        // and not 0.
        t.setDouble(token::engine(token::kEngineEpr, i), fitted ? 1.0 : 0.0);
        t.setDouble(token::engine(token::kEngineItt, i), fitted ? ambientRankine : 0.0);
        t.setDouble(token::engine(token::kEnginePageValue, i), 0.0);
        t.setDouble(token::engine(token::kEngineFuelFlow, i), 0.0);
        t.setDouble(token::engine(token::kEngineReverser, i), 0.0);
        t.setDouble(token::engine(token::kEngineVibration, i), 0.0);
        t.setDouble(token::engine(token::kEngineTorque, i), 0.0);
        t.setDouble(token::engine(token::kEngineCombustion, i), 0.0);
        // Nine tenths on a scale of 16384, which is 14745.6. The hydraulic quantity further down
        // takes the same 0.9 unscaled.
        t.setDouble(token::engine(token::kEngineOilQuantity, i), fitted ? 16384.0 * 0.9 : 0.0);
        t.setDouble(token::engine(token::kEngineThrottle, i), 0.0);
        t.setDouble(token::engine(token::kEngineBleedValve, i), 0.0);
        t.setDouble(token::engine(token::kEngineOilTemperature, i), fitted ? ambientRankine : 0.0);
        t.setDouble(token::engine(token::kEngineOilPressure, i), 0.0);
        t.setDouble(token::engine(token::kEngineStarter, i), 0.0);
        // The generator switch is on although the engine stands still, so the bus voltage below is
        // still zero.
        t.setDouble(token::engine(token::kEngineGeneratorSwitch, i), fitted ? 1.0 : 0.0);
        t.setDouble(token::engine(token::kEngineEgt, i), fitted ? ambientRankine : 0.0);
        t.setDouble(token::engine(token::kEngineEngineAntiIce, i), 0.0);
        t.setDouble(token::engine(token::kEngineEngineFire, i), 0.0);
        t.setDouble(token::engine(token::kEngineFuelValve, i), 0.0);
        t.setDouble(token::engine(token::kEngineFuelPressure, i), 0.0);
        t.setDouble(token::engine(token::kEngineHydraulicPressure, i), 0.0);
        t.setDouble(token::engine(token::kEngineHydraulicQuantity, i), fitted ? 0.9 : 0.0);
        t.setDouble(token::engine(token::kEngineGeneratorBusVoltage, i), 0.0);
    }
}

void setElectricsAndLights(TokenTable& t) {
    for (std::int32_t id : {364, 740, 759, 10, 11, 13, 14, 368, 619, 369, 621, 622, 905, 868, 279, 288, 378, 824, 773}) {
        t.setDouble(id, 0.0);
    }
    t.setDouble(token::kOilPressureWarning, 1.0);   // no oil pressure with the engines stopped
}

void setGearAndSurfaces(TokenTable& t) {
    t.setDouble(token::kGearHandle, 1.0);
    for (std::int32_t id : {332, 333, 334}) t.setDouble(id, 16383.0);
    for (std::int32_t id : {328, 329, 330, 324, 326, 327}) t.setDouble(id, 0.0);
    t.setDouble(token::kParkingBrake, 1.0);
    t.setDouble(token::kLeftBrake, 32767.0);   // the parking brake alone holds both brakes
    t.setDouble(token::kRightBrake, 32767.0);
    t.setInt(token::kAutobrake, 1);            // autobrake off
}

void setFuelAndWeights(SimHost& host, const ParkedAircraft& a) {
    TokenTable& t = host.tokens();
    // The fuel ends up in three places: the tank tokens as fractions, the internal store in pounds
    // and the total weight. All are derived from the same three fields, so a later change to one
    // tank has to update every place.
    const double perGallon = a.fuelPoundsPerGallon;
    setTank(t, token::kTankLeftMainLevel, a.leftMainPounds, a.mainCapacityGallons, perGallon);
    setTank(t, token::kTankRightMainLevel, a.rightMainPounds, a.mainCapacityGallons, perGallon);
    setTank(t, token::kTankCenterLevel, a.centrePounds, a.centreCapacityGallons, perGallon);
    // Tanks the aircraft lacks get zero level and zero capacity, which setTank handles without
    // dividing.
    for (std::int32_t tank : {token::kTankLeftAuxLevel, token::kTankLeftTipLevel, token::kTankRightAuxLevel, token::kTankRightTipLevel, token::kTankCenter2Level}) setTank(t, tank, 0.0, 0.0, perGallon);
    t.setDouble(token::kFuelWeightPerGallon, perGallon);
    t.setDouble(token::kCrossfeed, 0.0);
    t.setDouble(token::kFuelSelector, 16.0);   // both tanks feeding

    HostInternals& internals = host.internals();
    internals.writeInternal<double>(kStoreLeftMain, a.leftMainPounds);
    internals.writeInternal<double>(kStoreRightMain, a.rightMainPounds);
    internals.writeInternal<double>(kStoreCentre, a.centrePounds);
    internals.writeInternal<double>(kStoreCentre2, 0.0);

    const double fuel = a.leftMainPounds + a.rightMainPounds + a.centrePounds;
    AircraftVariables& v = host.aircraft();
    // Total weight includes the fuel: 92000 + 30000 + 15000 = 137000 lb with the defaults. The
    // variable below holds the empty weight alone.
    v.set(175, 0, a.emptyWeightPounds + a.payloadPounds + fuel);
    v.set(177, 0, a.emptyWeightPounds);
}

void setAircraftVariables(SimHost& host, const ParkedAircraft& a) {
    AircraftVariables& v = host.aircraft();
    for (std::int32_t number : {24, 72, 74, 77, 82, 100, 102, 143, 145, 524}) v.set(number, 0, 0.0);
    v.set(158, 0, 25.0);
    v.set(172, 1, 0.0);
    v.set(560, 0, 3.0);   // no pushback
    // The position is given again as answers to calculator expressions, this time in plain degrees
    // and metres instead of token scales. These must match what setPositionAndAttitude wrote.
    host.setCalculatorResult("(A:PLANE LATITUDE,Degrees)", a.latitudeDegrees);
    host.setCalculatorResult("(A:PLANE LONGITUDE,Degrees)", a.longitudeDegrees);
    // The same sum as kAltitude, with the same feet-per-metre factor, so the two readings do not
    // drift apart.
    host.setCalculatorResult("(A:PLANE ALTITUDE,meters)", a.elevationFeet / 3.2808 + a.gearHeightMetres);
    host.setCalculatorResult("(A:PLANE HEADING DEGREES TRUE,Degrees)", a.trueHeadingDegrees);
    host.setCalculatorResult("(A:PLANE PITCH DEGREES,Degrees)", 0.0);
    host.setCalculatorResult("(A:ATC FLIGHT NUMBER, string)", 0.0, "");
}

}  // namespace

void parkAircraft(SimHost& host, const ParkedAircraft& aircraft) {
    // Position has to come before autopilot, which reads the stored magnetic heading. Values that
    // no setter writes keep what the host already had.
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
