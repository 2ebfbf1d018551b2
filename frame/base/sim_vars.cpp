/*
 * Refreshes the host values that the getters hand out. readSimVariables finds the host links and
 * draws the scatter factors on its first pass, then looks up the tokens, converts them into the
 * cache and finishes with the derived values. That order matters: the converters read the records
 * just looked up, and the derived values read the converted ones. The steps share one layer of
 * links, tables, cache, scatter and state, which the setters also write. A separate group of
 * functions reaches the host's internal block by offset, behind null and size checks.
 */
#include "frame/base/sim_vars.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include "frame/base/sim_vars_tables.h"
#include "frame/base/sim_vars_units.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/crt_rand.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "platform/win/window.h"

namespace SimVars {

namespace {

using detail::Av;
using detail::Eng;
using detail::Tok;
using detail::engineValue;
using detail::kEngines;
using detail::kTanks;
using detail::kPoundsToKg;
using detail::kRadiansToDegrees;
using detail::value;
using detail::wrap360;

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kMetresToFeet = 3.2808;
constexpr double kMetresToNm = 0.00053995;
constexpr double kGearDown = 16383.0;

// Host internals at the offsets of the host version the module targets.
using namespace platform::gauge::host_block;
namespace ht = platform::gauge::token;

// The three arrays expand from one list, so one index picks the units, number and index of the
// same variable. lookupTokens relies on that alignment.
constexpr const char* kAircraftUnits[] = {
#define SIMVARS_UNITS(name, number, units, index) units,
    SIMVARS_AIRCRAFT_VARIABLES(SIMVARS_UNITS)
#undef SIMVARS_UNITS
};
constexpr std::int32_t kAircraftNumbers[] = {
#define SIMVARS_NUMBER(name, number, units, index) number,
    SIMVARS_AIRCRAFT_VARIABLES(SIMVARS_NUMBER)
#undef SIMVARS_NUMBER
};
constexpr std::int32_t kAircraftIndexes[] = {
#define SIMVARS_INDEX(name, number, units, index) index,
    SIMVARS_AIRCRAFT_VARIABLES(SIMVARS_INDEX)
#undef SIMVARS_INDEX
};

// 491.67 Rankine is the freezing point: 671.67 gives 180 * 5 / 9 = 100 degrees.
double rankineToCelsius(double rankine) { return (rankine - 459.67 - 32.0) * 5.0 / 9.0; }
double draw() { return platform::crt::rand() / static_cast<double>(platform::crt::kRandMax); }

// Copies the pointer out bytewise, because the offset need not be aligned for a pointer. The block
// is not tested here, so callers must pass a non-null one.
template <typename T>
T* pointerAt(void* block, std::size_t offset) {
    T* p;
    std::memcpy(&p, static_cast<std::uint8_t*>(block) + offset, sizeof p);
    return p;
}

// A link that is not found stays null, and the readers test for that before they use it.
void findHostLinks() {
    auto& links = detail::layer().links;
    links.mainWindow = platform::win::findWindow("FS98MAIN");
    if (!links.sim1Module) {
        links.sim1Module = platform::gauge::findHostModule("SIM1.DLL");
        if (void* linkage = platform::gauge::findHostSymbol(links.sim1Module, "Linkage")) {
            // The seventh word holds the function that answers with the internal data block.
            if (auto internalsFunction = pointerAt<void*()>(linkage, kSim1InternalsFunction)) {
                links.simInternalData = static_cast<std::uint8_t*>(internalsFunction());
            }
        }
    }
    // The addresses of the two bytes are kept, not their values, so convertGearAndHost sees the
    // current state at each refresh.
    void* global = platform::gauge::findHostModule("GLOBAL.DLL");
    if (auto* linkage = static_cast<const std::uint8_t*>(platform::gauge::findHostSymbol(global, "Linkage"))) {
        links.timeOfDayByte = linkage + kGlobalTimeOfDayByte;
        links.pauseByte = linkage + kGlobalPauseByte;
    }
}

// Must run before the converters, which take their input from these tables.
void lookupTokens() {
    auto& tables = detail::layer().tables;
    for (auto& record : tables.scalar) platform::gauge::lookupModuleVariable(record);
    for (auto& family : tables.engine) {
        for (auto& record : family) platform::gauge::lookupModuleVariable(record);
    }
    for (int t = 0; t < kTanks; ++t) {
        platform::gauge::lookupModuleVariable(tables.tankLevel[t]);
        platform::gauge::lookupModuleVariable(tables.tankCapacity[t]);
    }
    for (int v = 0; v < static_cast<int>(Av::Count); ++v) {
        // A host without the unit answers 0; it is asked again next time.
        if (tables.unitsCode[v] == 0) tables.unitsCode[v] = platform::gauge::getUnitsCode(kAircraftUnits[v]);
        tables.aircraft[v] =
            platform::gauge::getAircraftVariable(kAircraftNumbers[v], tables.unitsCode[v], kAircraftIndexes[v]);
    }
}

void convertAirData() {
    auto& c = detail::layer().cache;
    auto& s = detail::layer().state;
    // The sign is turned and the fraction dropped: a host bank of 12.7 becomes -12 degrees, about
    // -0.209 rad. getBankDegrees keeps the fraction.
    c.bankRadians = -std::trunc(value(Tok::Bank)) * kDegreesToRadians;
    c.indicatedAirspeed = value(Tok::IndicatedAirspeed);
    c.indicatedAirspeedRounded = detail::roundToInt(c.indicatedAirspeed);
    c.magneticHeadingRadians = value(Tok::MagneticHeading) * kDegreesToRadians;
    c.trueHeadingRadians = value(Tok::TrueHeading) * kDegreesToRadians;
    c.verticalSpeedFpm = value(Tok::VerticalSpeed) * ht::kVerticalSpeedToFpm;
    // Two separate speeds: this one comes from the forward body velocity and serves the
    // manual-braking test, while the ground velocity below drives the brake heating.
    c.groundSpeedKnots = value(Tok::BodyVelocityZ) * ht::kBodyVelocityToKnots;
    c.groundVelocityKnots = value(Tok::GroundVelocity) * ht::kGroundVelocityToKnots;
    // The order is latitude, longitude, altitude in feet; getAircraftPosition exposes the array as
    // it is.
    c.position[0] = value(Tok::Latitude) * ht::kLatitudeUnit;
    c.position[1] = value(Tok::Longitude) * ht::kLongitudeUnit;
    c.position[2] = value(Tok::Altitude) * kMetresToFeet;
    c.groundElevationFeet = value(Tok::GroundElevation) * ht::kGroundElevationToFeet;
    c.mach = value(Tok::Mach) / ht::kMachUnits;
    c.maxOperatingSpeed = value(Tok::MaxOperatingSpeed) / ht::kMaxOperatingSpeedPerKnot;
    c.slipBall = value(Tok::SlipBall) / ht::kSlipBallFullScale;
    c.loadFactor = value(Tok::LoadFactor) / ht::kLoadFactorPerG;

    // On the ground the reference takes the gear height, so the radio altitude reads 0 there.
    if (value(Tok::OnGround) != 0.0) s.groundReferenceHeight = value(Tok::HeightAboveGround);
    // In the air the last on-ground reference stays in force. With a reference of 3.5 m, a height
    // of 103.5 m reads 100 * 3.2808 = 328.08 ft.
    c.radioAltitudeFeet = (value(Tok::HeightAboveGround) - s.groundReferenceHeight) * kMetresToFeet;

    // Taking off the variation can leave the circle: 5 - 10 = -5, which wrap360 brings back to
    // 355.
    c.windDirectionMagnetic = wrap360(value(Tok::WindDirection) - value(Tok::MagneticVariation));
    c.windDirectionRadians = c.windDirectionMagnetic * kDegreesToRadians;
    c.nav1Bearing = value(Tok::Nav1Bearing);
    c.nav2Bearing = value(Tok::Nav2Bearing);
    // The needle is relative to the nose, so the heading is added to get a magnetic bearing.
    c.adf1Bearing = wrap360(value(Tok::AdfNeedle) + value(Tok::MagneticHeading));
    // The host's bearing is in radians; 1.0 becomes 57.29 degrees and is cut to 57.
    c.gpsBearing = detail::truncToInt(value(Tok::GpsBearing) * kRadiansToDegrees);
    c.gpsDistanceNm = value(Tok::GpsDistance) * kMetresToNm;
}

// Rewrites the text buffers in place. The getters return pointers to these same buffers, so a
// pointer held by a gauge shows the new text after the refresh.
void buildTexts() {
    auto& c = detail::layer().cache;
    using detail::lowWord;
    formatComFrequency(c.com1Active, sizeof c.com1Active, lowWord(Tok::Com1Active));
    formatComFrequency(c.com2Active, sizeof c.com2Active, lowWord(Tok::Com2Active));
    formatComFrequency(c.com1Standby, sizeof c.com1Standby, lowWord(Tok::Com1Standby));
    formatComFrequency(c.com2Standby, sizeof c.com2Standby, lowWord(Tok::Com2Standby));
    formatNavFrequency(c.nav1Active, sizeof c.nav1Active, lowWord(Tok::Nav1Active));
    formatNavFrequency(c.nav2Active, sizeof c.nav2Active, lowWord(Tok::Nav2Active));
    formatNavFrequency(c.nav1Standby, sizeof c.nav1Standby, lowWord(Tok::Nav1Standby));
    formatNavFrequency(c.nav2Standby, sizeof c.nav2Standby, lowWord(Tok::Nav2Standby));
    formatAdfFrequency(c.adf1, sizeof c.adf1, lowWord(Tok::AdfFrequency), lowWord(Tok::AdfExtended));
    // This frequency comes from an aircraft variable as a plain number, so it is printed directly
    // and not decoded from BCD words.
    platform::crt::formatTo(c.adf2, sizeof c.adf2, "%.2f", detail::aircraftValue(Av::Adf2Frequency));
    formatTransponderCode(c.transponder, sizeof c.transponder, lowWord(Tok::Transponder));

    // Identifiers are the host's texts; a bounded copy keeps a long or unterminated one out of the cockpit.
    detail::copyHostText(c.nav1Ident, detail::kIdentSize, detail::hostText(detail::token(Tok::Nav1Ident)));
    detail::copyHostText(c.nav2Ident, detail::kIdentSize, detail::hostText(detail::token(Tok::Nav2Ident)));
    detail::copyHostText(c.adf1Ident, detail::kIdentSize, detail::hostText(detail::token(Tok::AdfIdent)));
    detail::copyHostText(c.gpsIdent, detail::kIdentSize, detail::hostText(detail::token(Tok::GpsIdent)));
}

// Each scatter factor is fixed per engine, so identical engines show slightly different but steady
// readings.
void convertEngines() {
    auto& layer = detail::layer();
    auto& f = layer.scatter;
    for (int e = 0; e < kEngines; ++e) {
        detail::EngineCache& c = layer.cache.engine[e];
        c.egtC = rankineToCelsius(engineValue(Eng::Egt, e));
        c.ittC = rankineToCelsius(engineValue(Eng::Itt, e));
        c.oilTemperatureC = rankineToCelsius(engineValue(Eng::OilTemperature, e));
        // Quarts and percent come from the same scattered quantity. A product of 8192 gives 10
        // quarts and 50 percent, and 16384 gives 20 quarts and 100 percent.
        double oil = engineValue(Eng::OilQuantity, e) * f.oilQuantity[e];
        c.oilQuarts = oil / 819.2;
        c.oilPercent = oil / 163.84;
        c.oilPsi = engineValue(Eng::OilPressure, e) * ht::kOilPressureUnit;
        c.fuelPressure = engineValue(Eng::FuelPressure, e) * f.fuelPressure[e];
        c.hydraulicPressure = engineValue(Eng::HydraulicPressure, e) * f.hydraulicPressure[e] * ht::kHydraulicPressureUnit;
        c.hydraulicQuantity = engineValue(Eng::HydraulicQuantity, e) * f.hydraulicQuantity[e] * 100.0;
        // The simulated generator climbs a volt a refresh once its bus is on line and decays without it.
        double bus = engineValue(Eng::GeneratorBusVoltage, e);
        // The ceiling follows the bus: at 28 V it is 116.76, so a voltage counted up from 0 stops
        // at 117. A bus above 0 but not above 13 starts neither step, and a voltage below the
        // ceiling then holds.
        if (c.generatorVoltage < 4.17 * bus && bus > 13.0) c.generatorVoltage += 1.0;
        if (c.generatorVoltage > 0.0 && bus == 0.0) c.generatorVoltage -= 1.0;
    }
}

void convertFuelAndWeights() {
    auto& layer = detail::layer();
    auto& c = layer.cache;
    double perGallon = value(Tok::FuelWeightPerGallon);
    // The total is summed tank by tank, so without this reset it would grow at each refresh.
    c.totalFuelPounds = 0.0;
    for (int t = 0; t < kTanks; ++t) {
        // The level is a fraction of kTankLevelFull; a half-full 1000 gallon tank at 6.7 pounds
        // per gallon holds 3350 pounds.
        c.tankPounds[t] = layer.tables.tankLevel[t].asDouble() / ht::kTankLevelFull *
                          layer.tables.tankCapacity[t].asDouble() * perGallon;
        c.totalFuelPounds += c.tankPounds[t];
    }
    c.totalFuelKg = c.totalFuelPounds * kPoundsToKg;
    c.grossWeightPounds = detail::aircraftValue(Av::TotalWeight);
    c.grossWeightKg = c.grossWeightPounds * kPoundsToKg;
    // Needs the finished fuel sum, so it has to stay after the tank loop.
    c.zeroFuelWeightPounds = c.grossWeightPounds - c.totalFuelPounds;
    c.zeroFuelWeightKg = c.zeroFuelWeightPounds * kPoundsToKg;
    c.emptyWeightKg = detail::aircraftValue(Av::EmptyWeight) * kPoundsToKg;
}

void convertGearAndHost() {
    auto& layer = detail::layer();
    auto& c = layer.cache;
    const Tok legs[3] = {Tok::NoseGear, Tok::LeftGear, Tok::RightGear};
    for (int i = 0; i < 3; ++i) {
        double position = value(legs[i]);
        // 0 is up, 2 is fully down and 1 is anything between. Both ends are exact comparisons, so
        // 16382 still counts as in transit.
        c.gearState[i] = position == 0.0 ? 0 : position == kGearDown ? 2 : 1;
    }
    // Without the link the time of day reads 0, which is neither the night code 4 nor the dusk or
    // dawn code 2.
    c.timeOfDay = layer.links.timeOfDayByte ? *layer.links.timeOfDayByte : 0;
    c.paused = layer.links.pauseByte ? *layer.links.pauseByte : 0;
    c.suspended = detail::truncToInt(detail::aircraftValue(Av::Suspended));
    c.variable560NotThree = detail::aircraftValue(Av::Variable560) != 3.0 ? 1 : 0;
}

}  // namespace

void simFrameUpdate() { readSimVariables(); }

void readSimVariables() {
    auto& state = detail::layer().state;
    // Kept in a local because both the start of the pass and updateDerivedValues need it, and the
    // state flag is cleared last.
    const bool first = state.firstRefresh;
    if (first) {
        findHostLinks();
        // The refresh draws these factors once; new ones in each frame would make the engine
        // readings jitter.
        drawScatterFactors(static_cast<unsigned>(std::time(nullptr)));
    }
    lookupTokens();
    convertAirData();
    buildTexts();
    convertEngines();
    convertFuelAndWeights();
    convertGearAndHost();
    // Runs last because it uses this pass's airspeed, Mach, ground velocity, gear states and
    // suspended flag.
    updateDerivedValues(first ? 1 : 0);
    state.firstRefresh = false;
}

// The draws are taken in a fixed order, five per engine, so one seed repeats the same set. Adding
// or moving a draw changes the factors that follow it.
void drawScatterFactors(unsigned seed) {
    auto& f = detail::layer().scatter;
    platform::crt::srand(seed);
    for (int e = 0; e < kEngines; ++e) {
        // Factors run from 0.9 to 1 for oil, 0.95 to 1 for hydraulic quantity, 0.875 to 1 for
        // hydraulic pressure, about 0.917 to 1 for fuel pressure and 0.9 to 1.1 for vibration.
        f.oilQuantity[e] = 1.0 - draw() * 0.1;
        f.hydraulicQuantity[e] = 1.0 - draw() * 0.05;
        f.hydraulicPressure[e] = 1.0 - draw() * 0.125;
        f.fuelPressure[e] = 1.0 - draw() * (1.0 / 12.0);
        f.vibration[e] = 0.9 + draw() * 0.2;
    }
}

// Module state.
void setEngineModeSelector(int position) {
    // Out-of-range positions go to the nearest end: -1 is stored as 0 and 5 as 2.
    detail::layer().state.engineModeSelector = position < 0 ? 0 : position > 2 ? 2 : position;
}
void setSeatBeltSign(int lit) { detail::layer().state.seatBeltSign = lit; }
void setNoSmokingSign(int lit) { detail::layer().state.noSmokingSign = lit; }
void setUserExperience(int level) { detail::layer().state.userExperience = level; }
void setSpeedPredictionFactor(double factor) {
    // The factor multiplies straight into the predicted speed and Mach, so an infinity or NaN is
    // ignored and the previous factor stays.
    if (std::isfinite(factor)) detail::layer().state.speedPredictionFactor = factor;
}
void setSpeedTrendGain(double gain) {
    if (std::isfinite(gain)) detail::layer().state.speedTrendGain = gain;
}
void setEprConversionRange(double n1Low, double n1High, double eprLow, double eprHigh) {
    // A range from a configuration file: an unusable one keeps the last good range.
    if (!std::isfinite(n1Low) || !std::isfinite(n1High) || !std::isfinite(eprLow) || !std::isfinite(eprHigh)) return;
    // Equal N1 ends would make convertN1ToEpr divide by zero. Reversed EPR ends are accepted, as
    // updateComputedEpr sorts them before it clamps.
    if (n1Low == n1High) return;
    auto& s = detail::layer().state;
    s.n1Low = n1Low;
    s.n1High = n1High;
    s.eprLow = eprLow;
    s.eprHigh = eprHigh;
}
void setGroundReferenceHeight(double metres) {
    // A NaN fails both comparisons, so it is refused too. An accepted height lasts until a refresh
    // on the ground measures its own.
    if (metres >= 0.0 && metres <= kMaxGroundReferenceHeight) detail::layer().state.groundReferenceHeight = metres;
}
void setApuReadings(double n, double egtCelsius) {
    auto& s = detail::layer().state;
    // The two readings are judged separately, so one bad value does not hold back the other.
    if (std::isfinite(n)) s.apuN = n;
    if (std::isfinite(egtCelsius)) s.apuEgt = egtCelsius;
}

// Host internals.
void* getHostMainWindow() { return detail::layer().links.mainWindow; }
void* getSimInternalData() { return detail::layer().links.simInternalData; }

bool readSimInternal(std::size_t offset, void* out, std::size_t size) {
    std::uint8_t* block = detail::layer().links.simInternalData;
    // The size is compared with what remains after the offset, because offset + size could wrap
    // around. Four bytes at 0x15E4 are refused, as 3 remain.
    if (!block || !out || offset > kSimInternalDataSize || size > kSimInternalDataSize - offset) return false;
    std::memcpy(out, block + offset, size);
    return true;
}

bool writeSimInternal(std::size_t offset, const void* value, std::size_t size) {
    std::uint8_t* block = detail::layer().links.simInternalData;
    // The same bounds as in readSimInternal; the caller learns from false that nothing was
    // written.
    if (!block || !value || offset > kSimInternalDataSize || size > kSimInternalDataSize - offset) return false;
    std::memcpy(block + offset, value, size);
    return true;
}

int getSimYawDamperWord() {
    // Starts at 0 because a refused read leaves it alone; the caller cannot tell that from a
    // stored 0.
    std::int32_t word = 0;
    readSimInternal(kYawDamperWord, &word, sizeof word);
    return word;
}

void setSimYawDamperWord(int word) {
    // The fixed-width copy makes the write exactly four bytes. A refused write is dropped
    // silently.
    std::int32_t w = word;
    writeSimInternal(kYawDamperWord, &w, sizeof w);
}

// Follows two pointers: the start of the internal block leads to the first record, and that one
// leads to the autopilot record with the limit. A null at either step ends the call without a
// write.
void setSimAutopilotBankLimit(float radians) {
    // The two records the internals point to hold the host's autopilot; their extents are the host's too.
    static_assert(kFirstRecordSecondPointer + sizeof(void*) <= 0x485A && kSecondRecordBankLimit + sizeof(float) <= 0x54);
    std::uint8_t* first = nullptr;
    if (!readSimInternal(0, &first, sizeof first) || !first) return;
    // pointerAt checks no bounds; the static assertion above covers this offset and the one
    // written below.
    auto* autopilot = pointerAt<std::uint8_t>(first, kFirstRecordSecondPointer);
    if (!autopilot) return;
    std::memcpy(autopilot + kSecondRecordBankLimit, &radians, sizeof radians);
}

int readBatteryMasterNow() {
    // Refreshes the shared record itself, so later calls to isBatteryMasterOn see the new value as
    // well.
    platform::gauge::lookupModuleVariable(detail::token(Tok::BatteryMaster));
    return isBatteryMasterOn();
}

int isDisplayPowered() {
    platform::gauge::lookupModuleVariable(detail::token(Tok::BatteryMaster));
    for (const auto& engine : detail::layer().cache.engine) {
        // The simulated generator voltage is from the last refresh, while the battery is read
        // anew. Because that voltage falls by one a refresh, displays outlast a lost generator:
        // from 117 it takes 104 refreshes to reach 13.
        if (engine.generatorVoltage > 13.0) return 1;
    }
    return isBatteryMasterOn();
}

int isManualBrakingAbove30Knots() {
    // One pedal is enough. The values are those of the last lookup, as nothing is read anew here.
    bool braking = value(Tok::LeftBrake) > 4000.0 || value(Tok::RightBrake) > 4000.0;
    return braking && value(Tok::OnGround) != 0.0 && getGroundSpeedKnots() > 30.0 ? 1 : 0;
}

}  // namespace SimVars
