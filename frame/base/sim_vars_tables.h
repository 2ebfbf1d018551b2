#pragma once
// The host-variable layer's static state: the token records in the host's
// module-variable form, the aircraft variables read each refresh, the cached
// conversions and the module-kept switches. Only the layer's own files use it;
// the rest of the module reads through the getters.
#include <cstdint>

#include "frame/base/number_conversion.h"
#include "platform/gauge/host_token_var.h"

namespace SimVars::detail {

using platform::gauge::HostTokenVar;

// Scalar tokens: name, host token id. Two names may share an id when two
// consumers want their own record of the same quantity.
#define SIMVARS_SCALAR_TOKENS(X)                                                               \
    /* attitude and air data */                                                                \
    X(Bank, 80) X(Pitch, 78) X(IndicatedAirspeed, 61) X(BaroAltitude, 74) X(MagneticHeading, 81) \
    X(TrueHeading, 86) X(VerticalSpeed, 65) X(Mach, 64) X(MaxOperatingSpeed, 63)               \
    X(BodyVelocityZ, 551) X(BodyVelocityX, 552) X(GroundVelocity, 832) X(GroundElevation, 2)   \
    X(HeightAboveGround, 614) X(OnGround, 60) X(SlipBall, 69) X(LoadFactor, 351)               \
    /* position and time */                                                                    \
    X(Latitude, 71) X(Longitude, 72) X(Altitude, 73) X(SimulationTime, 604) X(ZuluHour, 6)     \
    X(ZuluMinute, 7)                                                                           \
    /* atmosphere and baro */                                                                  \
    X(AltimeterHpa, 75) X(AltimeterInHg, 76) X(MagneticVariation, 82) X(WindSpeed, 343)        \
    X(WindDirection, 344) X(StaticAirTemperature, 800) X(TotalAirTemperature, 350)             \
    X(AmbientTemperature, 341)                                                                 \
    /* radios, BCD in the low word */                                                          \
    X(Com1Active, 23) X(Com2Active, 870) X(Com1Standby, 617) X(Com2Standby, 871)               \
    X(Nav1Active, 24) X(Nav2Active, 27) X(Nav1Standby, 872) X(Nav2Standby, 873)                \
    X(AdfFrequency, 16) X(AdfExtended, 18) X(Transponder, 38) X(Com1Selected, 874)             \
    X(Com2Selected, 875) X(ComReceiveBoth, 876)                                                \
    /* navigation receivers */                                                                 \
    X(Nav1Course, 45) X(Nav2Course, 54) X(Nav1Bearing, 550) X(Nav2Bearing, 59) X(Nav1Dme, 31)  \
    X(Nav2Dme, 35) X(Nav1Ident, 47) X(Nav2Ident, 56) X(Nav1Signal, 49) X(Nav2Signal, 58)       \
    X(Nav1Codes, 46) X(Nav2Codes, 55) X(AdfIdent, 19) X(AdfSignal, 20) X(AdfNeedle, 39)        \
    X(CourseDeviation, 849) X(CourseDeviationForScale, 849) X(ToFromFlag, 853)                 \
    X(CourseValid, 851) X(GlideslopeDeviation, 850) X(GlideslopeValid, 852) X(MarkerBeacon, 354) \
    /* autopilot and flight director */                                                        \
    X(AutopilotMaster, 103) X(WingLeveler, 104) X(NavHold, 105) X(HeadingHold, 106)            \
    X(AutopilotHeading, 107) X(AltitudeHold, 108) X(AutopilotAltitude, 109)                    \
    X(GlideslopeHold, 111) X(ApproachHold, 112) X(YawDamper, 114) X(SpeedHold, 115)            \
    X(AutopilotSpeed, 116) X(MachHold, 117) X(AutopilotMach, 118)                              \
    X(AutopilotVerticalSpeed, 120) X(AutothrottleArmed, 123) X(FlightDirector, 792)            \
    X(FlightDirectorPitch, 793) X(FlightDirectorBank, 794) X(GpsDrivesNav1, 848)               \
    X(DecisionHeight, 615) X(VerticalServoAngle, 789) X(HostValue349, 349)                     \
    /* GPS */                                                                                  \
    X(GpsIdent, 839) X(GpsDistance, 835) X(GpsBearing, 836)                                    \
    /* engines */                                                                              \
    X(EngineCount, 267)                                                                        \
    /* electrics, lights and warnings */                                                       \
    X(BatteryMaster, 364) X(AvionicsMaster, 740) X(MainBusVoltage, 759) X(PanelLights, 10)     \
    X(StrobeLights, 11) X(PitotHeat, 13) X(LandingLights, 14) X(BeaconLight, 368)              \
    X(NavLight, 619) X(TaxiLight, 369) X(WingAntiIce, 905) X(MainExit, 868)                    \
    X(LowVoltageWarning, 279) X(VacuumWarning1, 288) X(VacuumWarning2, 378)                    \
    X(OilPressureWarning, 381) X(HydraulicSystem, 824)                                         \
    /* gear, surfaces, brakes */                                                               \
    X(GearHandle, 331) X(NoseGear, 332) X(LeftGear, 333) X(RightGear, 334) X(FlapHandle, 328)  \
    X(ParkingBrake, 323) X(SpoilersArmed, 324) X(LeftSpoiler, 326) X(RightSpoiler, 327)        \
    X(Autobrake, 743) X(LeftBrake, 320) X(RightBrake, 321) X(RudderDeflection, 786)            \
    X(RudderTrim, 787)                                                                         \
    /* fuel */                                                                                 \
    X(FuelWeightPerGallon, 306) X(Crossfeed, 308)

// Per-engine tokens: name, token of engine 0, step to the next engine.
#define SIMVARS_ENGINE_TOKENS(X)                                                               \
    X(N1, 624, 19) X(N2, 625, 19) X(Epr, 630, 19) X(Itt, 631, 19) X(PageValue, 634, 19)        \
    X(FuelFlow, 638, 19) X(Reverser, 641, 19) X(Vibration, 642, 19) X(Torque, 140, 35)         \
    X(Combustion, 131, 35) X(OilQuantity, 149, 35) X(Throttle, 558, 10) X(BleedValve, 560, 10) \
    X(OilTemperature, 561, 10) X(OilPressure, 562, 10) X(GeneratorSwitch, 565, 10)             \
    X(Egt, 567, 10) X(EngineAntiIce, 883, 1) X(EngineFire, 887, 1) X(FuelValve, 895, 1)        \
    X(FuelPressure, 899, 1) X(HydraulicPressure, 732, 2) X(HydraulicQuantity, 733, 2)          \
    X(GeneratorBusVoltage, 761, 2)

enum class Tok : int {
#define SIMVARS_ENUM(name, id) name,
    SIMVARS_SCALAR_TOKENS(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

enum class Eng : int {
#define SIMVARS_ENUM(name, id, step) name,
    SIMVARS_ENGINE_TOKENS(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

constexpr int kEngines = 4;
constexpr int kTanks = 8;
constexpr int kTextSize = 16;     // radio and code texts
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

enum class Av : int {
#define SIMVARS_ENUM(name, number, units, index) name,
    SIMVARS_AIRCRAFT_VARIABLES(SIMVARS_ENUM)
#undef SIMVARS_ENUM
    Count
};

struct Tables {
    Tables();
    HostTokenVar scalar[static_cast<int>(Tok::Count)];
    // One family after the other, four engine records each, so engine i is i records after engine 0.
    HostTokenVar engine[static_cast<int>(Eng::Count)][kEngines];
    HostTokenVar tankLevel[kTanks];
    HostTokenVar tankCapacity[kTanks];
    double aircraft[static_cast<int>(Av::Count)] = {};
    std::int32_t unitsCode[static_cast<int>(Av::Count)] = {};
};

struct EngineCache {
    double egtC = 0.0, ittC = 0.0, oilTemperatureC = 0.0;
    double oilQuarts = 0.0, oilPercent = 0.0, oilPsi = 0.0;
    double fuelPressure = 0.0, hydraulicPressure = 0.0, hydraulicQuantity = 0.0;
    double generatorVoltage = 0.0;
    double computedEpr = 0.0;
};

struct ScatterFactors {
    double oilQuantity[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double hydraulicQuantity[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double hydraulicPressure[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double fuelPressure[kEngines] = {1.0, 1.0, 1.0, 1.0};
    double vibration[kEngines] = {1.0, 1.0, 1.0, 1.0};
};

struct Cache {
    double bankRadians = 0.0;
    double indicatedAirspeed = 0.0;
    int indicatedAirspeedRounded = 0;
    double magneticHeadingRadians = 0.0, trueHeadingRadians = 0.0;
    double verticalSpeedFpm = 0.0;
    double groundSpeedKnots = 0.0, groundVelocityKnots = 0.0;
    double position[3] = {};   // latitude degrees, longitude degrees, altitude feet
    double groundElevationFeet = 0.0;
    double mach = 0.0, maxOperatingSpeed = 0.0;
    double radioAltitudeFeet = 0.0;
    double slipBall = 0.0, loadFactor = 0.0;
    double windDirectionMagnetic = 0.0, windDirectionRadians = 0.0;

    char com1Active[kTextSize] = {}, com2Active[kTextSize] = {};
    char com1Standby[kTextSize] = {}, com2Standby[kTextSize] = {};
    char nav1Active[kTextSize] = {}, nav2Active[kTextSize] = {};
    char nav1Standby[kTextSize] = {}, nav2Standby[kTextSize] = {};
    char adf1[kTextSize] = {}, adf2[kTextSize] = {}, transponder[kTextSize] = {};
    char zuluTime[kTextSize] = {};
    char nav1Ident[kIdentSize] = {}, nav2Ident[kIdentSize] = {};
    char adf1Ident[kIdentSize] = {}, adf2Ident[kIdentSize] = {}, gpsIdent[kIdentSize] = {};

    double nav1Bearing = 0.0, nav2Bearing = 0.0;
    double adf1Bearing = 0.0;
    double gpsDistanceNm = 0.0;
    int gpsBearing = 0;

    EngineCache engine[kEngines];
    double tankPounds[kTanks] = {};
    double totalFuelPounds = 0.0, totalFuelKg = 0.0;
    double grossWeightPounds = 0.0, grossWeightKg = 0.0;
    double zeroFuelWeightPounds = 0.0, zeroFuelWeightKg = 0.0;
    double emptyWeightKg = 0.0;
    int gearState[3] = {};   // nose, left, right: 0 up, 1 moving, 2 down
    int timeOfDay = 0, paused = 0;
    int suspended = 0, variable560NotThree = 0;

    // Derived values.
    double driftDegrees = 0.0, trackDegrees = 0.0;
    double flightPathAngle = 0.0;
    double sampledIas = 0.0, previousIas = 0.0, previousMach = 0.0, previousSampleTime = 0.0;
    double heldTrend = 0.0, smoothedTrend = 0.0;
    double predictedIas = 0.0, predictedMach = 0.0;
    double brakeTemperature[2] = {};
    int fuelTemperature = 0;
    double secondsSinceResume = 0.0;
};

struct ModuleState {
    int engineModeSelector = 0;
    int seatBeltSign = 0, noSmokingSign = 0;
    int userExperience = 1;   // the settings default, until the start-up settings apply theirs
    double speedPredictionFactor = 4.0;
    double speedTrendGain = 4.0;
    double n1Low = 25.0, n1High = 100.0, eprLow = 1.0, eprHigh = 1.8;
    int lastAutobrakeRequest = -1;
    double resumeStart = -1.0;
    double trendSmoothing = 18.0;
    bool firstRefresh = true;
    double groundReferenceHeight = 0.0;
};

struct HostLinks {
    void* mainWindow = nullptr;
    void* sim1Module = nullptr;
    std::uint8_t* simInternalData = nullptr;
    const std::uint8_t* timeOfDayByte = nullptr;
    const std::uint8_t* pauseByte = nullptr;
};

struct Layer {
    Tables tables;
    Cache cache;
    ModuleState state;
    ScatterFactors scatter;
    HostLinks links;
};

Layer& layer();

// Record access.
inline HostTokenVar& token(Tok t) { return layer().tables.scalar[static_cast<int>(t)]; }
inline HostTokenVar& engineToken(Eng family, int engine) {
    return layer().tables.engine[static_cast<int>(family)][engine];
}
inline double value(Tok t) { return token(t).asDouble(); }
inline std::int32_t lowWord(Tok t) { return token(t).asInt(); }
inline double engineValue(Eng family, int engine) { return engineToken(family, engine).asDouble(); }
inline double aircraftValue(Av v) { return layer().tables.aircraft[static_cast<int>(v)]; }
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
