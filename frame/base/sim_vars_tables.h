/*
 * Holds the state that lies between the host and the getters as one Layer object: raw token
 * records and aircraft variables on the input side, converted values and texts on the output side,
 * with settings, factors and host pointers beside them. X-macro lists name each quantity once and
 * generate the enumerators that index the arrays. The inline readers fetch a record by enumerator
 * and replace a non-finite number with 0 before anything computes with it. Readers see what the
 * last fill left, so a value needs a refresh before it means more than its default.
 */
#pragma once
// The host-variable layer's static state: the token records in the host's
// module-variable form, the aircraft variables read each refresh, the cached
// conversions and the module-kept switches. Only the layer's own files use it;
// the rest of the module reads through the getters.
#include <cmath>
#include <cstdint>

#include "frame/base/number_conversion.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/host_tokens.h"

namespace SimVars::detail {

using platform::gauge::HostTokenVar;
namespace ht = platform::gauge::token;   // the host token table

// Scalar tokens: name, host token (platform/gauge/host_tokens.h). Two names
// may share a token when two consumers want their own record of the quantity.
#define SIMVARS_SCALAR_TOKENS(X)                                                                   \
    /* attitude and air data */                                                                    \
    X(Bank, ht::kBank) X(Pitch, ht::kPitch) X(IndicatedAirspeed, ht::kIndicatedAirspeed)           \
    X(BaroAltitude, ht::kBaroAltitude) X(MagneticHeading, ht::kMagneticHeading)                    \
    X(TrueHeading, ht::kTrueHeading) X(VerticalSpeed, ht::kVerticalSpeed) X(Mach, ht::kMach)       \
    X(MaxOperatingSpeed, ht::kMaxOperatingSpeed) X(BodyVelocityZ, ht::kBodyVelocityZ)              \
    X(BodyVelocityX, ht::kBodyVelocityX) X(GroundVelocity, ht::kGroundVelocity)                    \
    X(GroundElevation, ht::kGroundElevation) X(HeightAboveGround, ht::kHeightAboveGround)          \
    X(OnGround, ht::kOnGround) X(SlipBall, ht::kSlipBall) X(LoadFactor, ht::kLoadFactor)           \
    /* position and time */                                                                        \
    X(Latitude, ht::kLatitude) X(Longitude, ht::kLongitude) X(Altitude, ht::kAltitude)             \
    X(SimulationTime, ht::kSimulationTime) X(ZuluHour, ht::kZuluHour)                              \
    X(ZuluMinute, ht::kZuluMinute)                                                                 \
    /* atmosphere and baro */                                                                      \
    X(AltimeterHpa, ht::kAltimeterHpa) X(AltimeterInHg, ht::kAltimeterInHg)                        \
    X(MagneticVariation, ht::kMagneticVariation) X(WindSpeed, ht::kWindSpeed)                      \
    X(WindDirection, ht::kWindDirection) X(StaticAirTemperature, ht::kStaticAirTemperature)        \
    X(TotalAirTemperature, ht::kTotalAirTemperature)                                               \
    X(AmbientTemperature, ht::kAmbientTemperature)                                                 \
    /* radios, BCD in the low word */                                                              \
    X(Com1Active, ht::kCom1Active) X(Com2Active, ht::kCom2Active)                                  \
    X(Com1Standby, ht::kCom1Standby) X(Com2Standby, ht::kCom2Standby)                              \
    X(Nav1Active, ht::kNav1Active) X(Nav2Active, ht::kNav2Active)                                  \
    X(Nav1Standby, ht::kNav1Standby) X(Nav2Standby, ht::kNav2Standby)                              \
    X(AdfFrequency, ht::kAdfFrequency) X(AdfExtended, ht::kAdfExtended)                            \
    X(Transponder, ht::kTransponder) X(Com1Selected, ht::kCom1Selected)                            \
    X(Com2Selected, ht::kCom2Selected) X(ComReceiveBoth, ht::kComReceiveBoth)                      \
    /* navigation receivers */                                                                     \
    X(Nav1Course, ht::kNav1Course) X(Nav2Course, ht::kNav2Course)                                  \
    X(Nav1Bearing, ht::kNav1Bearing) X(Nav2Bearing, ht::kNav2Bearing) X(Nav1Dme, ht::kNav1Dme)     \
    X(Nav2Dme, ht::kNav2Dme) X(Nav1Ident, ht::kNav1Ident) X(Nav2Ident, ht::kNav2Ident)             \
    X(Nav1Signal, ht::kNav1Signal) X(Nav2Signal, ht::kNav2Signal) X(Nav1Codes, ht::kNav1Codes)     \
    X(Nav2Codes, ht::kNav2Codes) X(AdfIdent, ht::kAdfIdent) X(AdfSignal, ht::kAdfSignal)           \
    X(AdfNeedle, ht::kAdfNeedle) X(CourseDeviation, ht::kCourseDeviation)                          \
    X(CourseDeviationForScale, ht::kCourseDeviation) X(ToFromFlag, ht::kToFromFlag)                \
    X(CourseValid, ht::kCourseValid) X(GlideslopeDeviation, ht::kGlideslopeDeviation)              \
    X(GlideslopeValid, ht::kGlideslopeValid) X(MarkerBeacon, ht::kMarkerBeacon)                    \
    /* autopilot and flight director */                                                            \
    X(AutopilotMaster, ht::kAutopilotMaster) X(WingLeveler, ht::kWingLeveler)                      \
    X(NavHold, ht::kNavHold) X(HeadingHold, ht::kHeadingHold)                                      \
    X(AutopilotHeading, ht::kAutopilotHeading) X(AltitudeHold, ht::kAltitudeHold)                  \
    X(AutopilotAltitude, ht::kAutopilotAltitude) X(GlideslopeHold, ht::kGlideslopeHold)            \
    X(ApproachHold, ht::kApproachHold) X(YawDamper, ht::kYawDamper) X(SpeedHold, ht::kSpeedHold)   \
    X(AutopilotSpeed, ht::kAutopilotSpeed) X(MachHold, ht::kMachHold)                              \
    X(AutopilotMach, ht::kAutopilotMach) X(AutopilotVerticalSpeed, ht::kAutopilotVerticalSpeed)    \
    X(AutothrottleArmed, ht::kAutothrottleArmed) X(FlightDirector, ht::kFlightDirector)            \
    X(FlightDirectorPitch, ht::kFlightDirectorPitch)                                               \
    X(FlightDirectorBank, ht::kFlightDirectorBank) X(GpsDrivesNav1, ht::kGpsDrivesNav1)            \
    X(DecisionHeight, ht::kDecisionHeight) X(VerticalServoAngle, ht::kVerticalServoAngle)          \
    X(HostValue349, ht::kHostValue349)                                                             \
    /* GPS */                                                                                      \
    X(GpsIdent, ht::kGpsIdent) X(GpsDistance, ht::kGpsDistance) X(GpsBearing, ht::kGpsBearing)     \
    /* engines */                                                                                  \
    X(EngineCount, ht::kEngineCount)                                                               \
    /* electrics, lights and warnings */                                                           \
    X(BatteryMaster, ht::kBatteryMaster) X(AvionicsMaster, ht::kAvionicsMaster)                    \
    X(MainBusVoltage, ht::kMainBusVoltage) X(PanelLights, ht::kPanelLights)                        \
    X(StrobeLights, ht::kStrobeLights) X(PitotHeat, ht::kPitotHeat)                                \
    X(LandingLights, ht::kLandingLights) X(BeaconLight, ht::kBeaconLight)                          \
    X(NavLight, ht::kNavLight) X(TaxiLight, ht::kTaxiLight) X(WingAntiIce, ht::kWingAntiIce)       \
    X(MainExit, ht::kMainExit) X(LowVoltageWarning, ht::kLowVoltageWarning)                        \
    X(VacuumWarning1, ht::kVacuumWarning1) X(VacuumWarning2, ht::kVacuumWarning2)                  \
    X(OilPressureWarning, ht::kOilPressureWarning) X(HydraulicSystem, ht::kHydraulicSystem)        \
    /* gear, surfaces, brakes */                                                                   \
    X(GearHandle, ht::kGearHandle) X(NoseGear, ht::kNoseGear) X(LeftGear, ht::kLeftGear)           \
    X(RightGear, ht::kRightGear) X(FlapHandle, ht::kFlapHandle)                                    \
    X(ParkingBrake, ht::kParkingBrake) X(SpoilersArmed, ht::kSpoilersArmed)                        \
    X(LeftSpoiler, ht::kLeftSpoiler) X(RightSpoiler, ht::kRightSpoiler)                            \
    X(Autobrake, ht::kAutobrake) X(LeftBrake, ht::kLeftBrake) X(RightBrake, ht::kRightBrake)       \
    X(RudderDeflection, ht::kRudderDeflection) X(RudderTrim, ht::kRudderTrim)                      \
    /* fuel */                                                                                     \
    X(FuelWeightPerGallon, ht::kFuelWeightPerGallon) X(Crossfeed, ht::kCrossfeed)

// Engine quantities are listed once per family, and the constructor asks ht::engine for the id of
// each engine in it. Adding an entry here extends both the Eng enumerators and the id array, so
// their orders cannot drift apart.
#define SIMVARS_ENGINE_TOKENS(X)                                                                   \
    X(N1, ht::kEngineN1) X(N2, ht::kEngineN2) X(Epr, ht::kEngineEpr) X(Itt, ht::kEngineItt)        \
    X(PageValue, ht::kEnginePageValue) X(FuelFlow, ht::kEngineFuelFlow)                            \
    X(Reverser, ht::kEngineReverser) X(Vibration, ht::kEngineVibration)                            \
    X(Torque, ht::kEngineTorque) X(Combustion, ht::kEngineCombustion)                              \
    X(OilQuantity, ht::kEngineOilQuantity) X(Throttle, ht::kEngineThrottle)                        \
    X(BleedValve, ht::kEngineBleedValve) X(OilTemperature, ht::kEngineOilTemperature)              \
    X(OilPressure, ht::kEngineOilPressure) X(GeneratorSwitch, ht::kEngineGeneratorSwitch)          \
    X(Egt, ht::kEngineEgt) X(EngineAntiIce, ht::kEngineEngineAntiIce)                              \
    X(EngineFire, ht::kEngineEngineFire) X(FuelValve, ht::kEngineFuelValve)                        \
    X(FuelPressure, ht::kEngineFuelPressure) X(HydraulicPressure, ht::kEngineHydraulicPressure)    \
    X(HydraulicQuantity, ht::kEngineHydraulicQuantity)                                             \
    X(GeneratorBusVoltage, ht::kEngineGeneratorBusVoltage)

// An enumerator's number is the position of its record in Tables::scalar: Bank is 0, Pitch is 1.
// The id array expands the same list, so position and host id stay paired even when entries are
// moved. Count must stay last, since it sizes the array.
enum class Tok : int {
#define SIMVARS_ENUM(name, id) name,
    SIMVARS_SCALAR_TOKENS(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

// Selects the row in Tables::engine, with N1 as row 0 and N2 as row 1; the engine index then
// selects the column. Count must stay last here too.
enum class Eng : int {
#define SIMVARS_ENUM(name, family) name,
    SIMVARS_ENGINE_TOKENS(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

// ScatterFactors writes out four starting values per array. With a larger count the remaining
// factors would start at 0 instead of 1, so those initializers must grow along with it.
constexpr int kEngines = ht::kEngineTokenCount;
// Equals the number of Tank enumerators, the last of which, Center2, is 7. A new tank needs this
// count, the enumeration and the level id array changed together.
constexpr int kTanks = 8;
// Room for 15 characters and the terminator.
constexpr int kTextSize = 16;     // radio and code texts
// Room for 31 characters and the terminator; copyHostText cuts longer texts.
constexpr int kIdentSize = 32;    // station and waypoint identifiers copied from the host

// Tanks in the order the sums use: left main, auxiliary, tip; right main,
// auxiliary, tip; centre; second centre.
enum Tank : int { LeftMain, LeftAux, LeftTip, RightMain, RightAux, RightTip, Center, Center2 };

// Aircraft variables read every refresh: number, units name, index.
#define SIMVARS_AIRCRAFT_VARIABLES(X)                                                          \
    X(SecondExit, 172, "number", 1) X(ElevatorTrim, 82, "percent", 0)                           \
    X(AileronDeflection, 143, "percent", 0) X(ElevatorDeflection, 145, "percent", 0)          \
    X(YawDamperState, 524, "number", 0) X(FlapAngle, 100, "degree", 0)                        \
    X(SlatAngle, 102, "degree", 0) X(Adf2Frequency, 482, "khz", 2)                             \
    X(RollInput, 74, "percent", 0) X(PitchInput, 72, "percent", 0)                             \
    X(RudderInput, 77, "percent", 0) X(Variable560, 560, "enum", 0)                            \
    X(TotalWeight, 175, "Pound", 0) X(EmptyWeight, 177, "Pound", 0)                            \
    X(TrueAirspeed, 24, "knot", 0) X(Suspended, 572, "number", 0)

// Only the names are taken from the list here; number, units and index are dropped. The result
// indexes both aircraft and unitsCode, so SecondExit uses slot 0 in each and ElevatorTrim slot 1.
enum class Av : int {
#define SIMVARS_ENUM(name, number, units, index) name,
    SIMVARS_AIRCRAFT_VARIABLES(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

// The constructor sets only the ids of the records, and these must be in place before the host can
// fill them. Since a reset assigns a whole new Tables, the ids are restored along with the cleared
// values.
struct Tables {
    Tables();
    HostTokenVar scalar[static_cast<int>(Tok::Count)];
    // One family after the other, four engine records each, so engine i is i records after engine 0.
    HostTokenVar engine[static_cast<int>(Eng::Count)][kEngines];
    // Indexed by Tank, as is tankCapacity. The capacity id is computed as the level id plus 1, so
    // this relies on the host table keeping each tank's two tokens next to each other.
    HostTokenVar tankLevel[kTanks];
    HostTokenVar tankCapacity[kTanks];
    // May hold a non-finite number, because the check is made on reading, in aircraftValue, and
    // not on the stored value. Code that indexes this array directly has to make that check
    // itself.
    double aircraft[static_cast<int>(Av::Count)] = {};
    // Runs parallel to aircraft, one code for each variable at the same index. The codes go back
    // to 0 on a module-load reset together with the values.
    std::int32_t unitsCode[static_cast<int>(Av::Count)] = {};
};

// One per engine, holding converted values so that the getters need no conversion of their own.
// The suffixes C, Quarts, Percent and Psi tell the unit, which matters because oil quantity is
// kept in two of them.
struct EngineCache {
    double egtC = 0.0, ittC = 0.0, oilTemperatureC = 0.0;
    double oilQuarts = 0.0, oilPercent = 0.0, oilPsi = 0.0;
    double fuelPressure = 0.0, hydraulicPressure = 0.0, hydraulicQuantity = 0.0;
    double generatorVoltage = 0.0;
    double computedEpr = 0.0;
};

// Per-engine factors start at 1.0, which leaves a multiplied reading unchanged; a 0 would wipe it
// out. They are kept outside Cache, so clearing the cached readings alone would not disturb them.
struct ScatterFactors {
    double oilQuantity[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double hydraulicQuantity[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double hydraulicPressure[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double fuelPressure[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double vibration[kEngines] = {1.0, 1.0, 1.0, 1.0};
};

// Everything starts at zero or as an empty text, so a getter called before the first refresh has a
// defined result. The buffers lie inside the static layer and a reset assigns over them in place:
// a text pointer obtained earlier stays valid, but its contents change.
struct Cache {
    double bankRadians = 0.0;
    double indicatedAirspeed = 0.0;
    int indicatedAirspeedRounded = 0;
    double magneticHeadingRadians = 0.0, trueHeadingRadians = 0.0;
    double verticalSpeedFpm = 0.0;
    double groundSpeedKnots = 0.0, groundVelocityKnots = 0.0;
    // getAircraftPosition returns a bare pointer to double, so callers depend on this order and on
    // the mixed units.
    double position[3] = {};   // latitude degrees, longitude degrees, altitude feet
    double groundElevationFeet = 0.0;
    double mach = 0.0, maxOperatingSpeed = 0.0;
    double radioAltitudeFeet = 0.0;
    double slipBall = 0.0, loadFactor = 0.0;
    double windDirectionMagnetic = 0.0, windDirectionRadians = 0.0;

    // Zero-filled, so each buffer is a terminated empty string before its first text arrives.
    char com1Active[kTextSize] = {}, com2Active[kTextSize] = {};
    char com1Standby[kTextSize] = {}, com2Standby[kTextSize] = {};
    char nav1Active[kTextSize] = {}, nav2Active[kTextSize] = {};
    char nav1Standby[kTextSize] = {}, nav2Standby[kTextSize] = {};
    char adf1[kTextSize] = {}, adf2[kTextSize] = {}, transponder[kTextSize] = {};
    char zuluTime[kTextSize] = {};
    // Identifiers come from the host with a length this module does not control, hence the larger
    // buffers and the bounded copy.
    char nav1Ident[kIdentSize] = {}, nav2Ident[kIdentSize] = {};
    char adf1Ident[kIdentSize] = {}, adf2Ident[kIdentSize] = {}, gpsIdent[kIdentSize] = {};

    double nav1Bearing = 0.0, nav2Bearing = 0.0;
    double adf1Bearing = 0.0;
    double gpsDistanceNm = 0.0;
    int gpsBearing = 0;

    EngineCache engine[kEngines];
    // Indexed by Tank: slots 0 to 2 are the left side, 3 to 5 the right side, 6 and 7 the centre
    // tanks. A side's sum can therefore run over three neighbouring slots.
    double tankPounds[kTanks] = {};
    // The weights are held in pounds and kilograms side by side, and both halves of a pair must be
    // written in the same refresh or the getters would disagree. For example, 1000 pounds go with
    // about 453.6 kilograms.
    double totalFuelPounds = 0.0, totalFuelKg = 0.0;
    double grossWeightPounds = 0.0, grossWeightKg = 0.0;
    double zeroFuelWeightPounds = 0.0, zeroFuelWeightKg = 0.0;
    double emptyWeightKg = 0.0;
    int gearState[3] = {};   // nose, left, right: 0 up, 1 moving, 2 down
    // A timeOfDay of 0 means unavailable, so the starting value already gives the right answer
    // until a real code of 2, 4 or another value is stored.
    int timeOfDay = 0, paused = 0;
    int suspended = 0, variable560NotThree = 0;

    // Derived values.
    double driftDegrees = 0.0, trackDegrees = 0.0;
    // In radians, unlike the drift and track angles just above, which are in degrees.
    double flightPathAngle = 0.0;
    // The previous values and previousSampleTime describe one earlier sample. A rate is a
    // difference in value over a difference in time, so replacing one without the others would
    // pair a speed with the wrong moment. Equal times would make the divisor 0.
    double sampledIas = 0.0, previousIas = 0.0, previousMach = 0.0, previousSampleTime = 0.0;
    double heldTrend = 0.0, smoothedTrend = 0.0;
    double predictedIas = 0.0, predictedMach = 0.0;
    // One value per side, although getBrakeTemperature accepts four wheel numbers: wheels 0 and 1
    // share the left brake's value, 2 and 3 the right one's.
    double brakeTemperature[2] = {};
    int fuelTemperature = 0;
    double secondsSinceResume = 0.0;
};

// Values the module keeps for itself rather than reading from the host. A module-load reset
// returns them to the defaults written here, so settings applied before it are lost and have to be
// applied again afterwards.
struct ModuleState {
    int engineModeSelector = 0;
    int seatBeltSign = 0, noSmokingSign = 0;
    int userExperience = 1;   // the settings default, until the start-up settings apply theirs
    double speedPredictionFactor = 4.0;
    double speedTrendGain = 4.0;
    // Default ends of two ranges: N1 from 25 to 100, a span of 75, and EPR from 1.0 to 1.8, a span
    // of 0.8. Each low value must stay below its high one for the range to have a usable width.
    double n1Low = 25.0, n1High = 100.0, eprLow = 1.0, eprHigh = 1.8;
    // Starts at -1 so that the absence of a request can be told from a request of 0.
    int lastAutobrakeRequest = -1;
    // A negative start marks that no time has been noted, since 0 can be a genuine simulation
    // time.
    double resumeStart = -1.0;
    double trendSmoothing = 18.0;
    // Until one refresh has run, the previous samples in Cache are zeros and not readings, and a
    // trend taken from them would show a jump from 0 to the current speed. A reset sets this back
    // to true because it clears those samples as well.
    bool firstRefresh = true;
    double groundReferenceHeight = 0.0;
    double apuN = 0.0, apuEgt = 0.0;   // the APU's own speed and EGT, for the engine and warning display
};

// Plain pointers without ownership: assigning a fresh Layer sets them to null and releases
// nothing. They have to be looked up again after a reset, and each needs a null test before use.
struct HostLinks {
    void* mainWindow = nullptr;
    void* sim1Module = nullptr;
    std::uint8_t* simInternalData = nullptr;
    // Read-only view of a host byte. While it is null there is no code to read, which is the case
    // where getTimeOfDay gives 0.
    const std::uint8_t* timeOfDayByte = nullptr;
    const std::uint8_t* pauseByte = nullptr;
};

// State placed in here is covered by the module-load reset, which assigns Layer{} as a whole. A
// static variable kept elsewhere would carry its old value through that reset.
struct Layer {
    Tables tables;
    Cache cache;
    ModuleState state;
    ScatterFactors scatter;
    HostLinks links;
};

// A reset replaces the contents and not the object, so a reference taken from here remains valid
// and shows the new values.
Layer& layer();

// Record access.
inline HostTokenVar& token(Tok t) { return layer().tables.scalar[static_cast<int>(t)]; }
// Does no range check, so callers test the index with validEngine first. Index 4 in the N1 row
// would run past its four records to where engine 0 of N2 lies.
inline HostTokenVar& engineToken(Eng family, int engine) {
    return layer().tables.engine[static_cast<int>(family)][engine];
}
// A host value that is not a finite number reads 0, so no reader computes with it.
inline double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }
// For numeric records. Text records go through hostText, which checks the record type before it
// hands out a pointer.
inline double value(Tok t) { return finiteOrZero(token(t).asDouble()); }
// Gives the integer view without the finite check, as BCD codes and flags need. A transponder code
// of 1200 in BCD is 0x1200, or 4608 as a plain number, so its digits have to be taken out four
// bits at a time.
inline std::int32_t lowWord(Tok t) { return token(t).asInt(); }
// Guards against a non-finite reading but not against a bad engine index, which must be ruled out
// before the call.
inline double engineValue(Eng family, int engine) { return finiteOrZero(engineToken(family, engine).asDouble()); }
// Applies to the stored double the same rule that value applies to a token: infinity or NaN
// becomes 0.
inline double aircraftValue(Av v) { return finiteOrZero(layer().tables.aircraft[static_cast<int>(v)]); }
// Accepts 0 to 3; both -1 and 4 fail. Getters that receive an index from outside need this test to
// return 0 instead of touching another record.
inline bool validEngine(int engine) { return engine >= 0 && engine < kEngines; }

// Integer views of host doubles: a non-finite value reads 0 and a value
// beyond the int range stops at its end, so no conversion is undefined.
using number_conversion::roundToInt;
using number_conversion::truncToInt;

// Copies a host text into a module buffer, at most size - 1 bytes; null gives "".
void copyHostText(char* buffer, int size, const char* text);
// The text of a text token, or null when the host filled the record with anything but a text.
const char* hostText(const HostTokenVar& record);

}  // namespace SimVars::detail
