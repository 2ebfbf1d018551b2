#pragma once
// The host's token variables: every token number the module, the stand-in host,
// the scenarios, the tests and the benchmarks use, with its name and the scale
// of those the host gives in units of its own. Nothing else writes a token by
// number. A scenario names a token in lower case with underscores
// ("baro_altitude", "on_ground"), an engine's token with the engine's index in
// brackets ("n1[0]" is the first engine's N1), and writes "token:<number>"
// only for a number this table lacks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gauge::token {

// Scalar tokens: name, number.
#define VELTRA_HOST_TOKENS(X)                                                                      \
    X(GroundElevation, 2) X(LocalHour, 3) X(LocalMinute, 4) X(ZuluHour, 6) X(ZuluMinute, 7)        \
    X(PanelLights, 10) X(StrobeLights, 11) X(PitotHeat, 13) X(LandingLights, 14)                   \
    X(AdfFrequency, 16) X(AdfExtended, 18) X(AdfIdent, 19) X(AdfSignal, 20) X(Com1Active, 23)      \
    X(Nav1Active, 24) X(Nav2Active, 27) X(Nav1Dme, 31) X(Nav2Dme, 35) X(Transponder, 38)           \
    X(AdfNeedle, 39) X(Nav1Course, 45) X(Nav1Codes, 46) X(Nav1Ident, 47) X(Nav1Signal, 49)         \
    X(Nav2Course, 54) X(Nav2Codes, 55) X(Nav2Ident, 56) X(Nav2Signal, 58) X(Nav2Bearing, 59)       \
    X(OnGround, 60) X(IndicatedAirspeed, 61) X(MaxOperatingSpeed, 63) X(Mach, 64)                  \
    X(VerticalSpeed, 65) X(SlipBall, 69) X(Latitude, 71) X(Longitude, 72) X(Altitude, 73)          \
    X(BaroAltitude, 74) X(AltimeterHpa, 75) X(AltimeterInHg, 76) X(Pitch, 78) X(Bank, 80)          \
    X(MagneticHeading, 81) X(MagneticVariation, 82) X(TrueHeading, 86) X(AutopilotMaster, 103)     \
    X(WingLeveler, 104) X(NavHold, 105) X(HeadingHold, 106) X(AutopilotHeading, 107)               \
    X(AltitudeHold, 108) X(AutopilotAltitude, 109) X(GlideslopeHold, 111) X(ApproachHold, 112)     \
    X(YawDamper, 114) X(SpeedHold, 115) X(AutopilotSpeed, 116) X(MachHold, 117)                    \
    X(AutopilotMach, 118) X(AutopilotVerticalSpeed, 120) X(AutothrottleArmed, 123)                 \
    X(EngineSelection, 126) X(EngineCount, 267) X(LowVoltageWarning, 279) X(VacuumWarning1, 288)   \
    X(TankCenterLevel, 289) X(TankCenterCapacity, 290) X(TankLeftMainLevel, 291)                   \
    X(TankLeftMainCapacity, 292) X(TankLeftAuxLevel, 293) X(TankLeftAuxCapacity, 294)              \
    X(TankLeftTipLevel, 295) X(TankLeftTipCapacity, 296) X(TankRightMainLevel, 297)                \
    X(TankRightMainCapacity, 298) X(TankRightAuxLevel, 299) X(TankRightAuxCapacity, 300)           \
    X(TankRightTipLevel, 301) X(TankRightTipCapacity, 302) X(FuelWeightPerGallon, 306)             \
    X(Crossfeed, 308) X(LeftBrake, 320) X(RightBrake, 321) X(ParkingBrake, 323)                    \
    X(SpoilersArmed, 324) X(LeftSpoiler, 326) X(RightSpoiler, 327) X(FlapHandle, 328)              \
    X(LeftTrailingEdgeFlap, 329) X(RightTrailingEdgeFlap, 330) X(GearHandle, 331) X(NoseGear, 332) \
    X(LeftGear, 333) X(RightGear, 334) X(AmbientTemperature, 341) X(WindSpeed, 343)                \
    X(WindDirection, 344) X(HostValue349, 349) X(TotalAirTemperature, 350) X(LoadFactor, 351)      \
    X(MarkerBeacon, 354) X(BatteryMaster, 364) X(BeaconLight, 368) X(TaxiLight, 369)               \
    X(VacuumWarning2, 378) X(OilPressureWarning, 381) X(TankCenter2Level, 383)                     \
    X(TankCenter2Capacity, 384) X(Nav1Bearing, 550) X(BodyVelocityZ, 551) X(BodyVelocityX, 552)    \
    X(SimulationTime, 604) X(HeightAboveGround, 614) X(DecisionHeight, 615) X(Com1Standby, 617)    \
    X(NavLight, 619) X(FuelSelector, 635) X(AvionicsMaster, 740) X(Autobrake, 743)                 \
    X(MainBusVoltage, 759) X(SimulationPaused, 773) X(RudderDeflection, 786) X(RudderTrim, 787)    \
    X(VerticalServoAngle, 789)                                                                     \
    X(FlightDirector, 792) X(FlightDirectorPitch, 793) X(FlightDirectorBank, 794)                  \
    X(StaticAirTemperature, 800) X(HydraulicSystem, 824) X(GroundVelocity, 832)                    \
    X(GpsDistance, 835) X(GpsBearing, 836) X(GpsIdent, 839) X(GpsDrivesNav1, 848)                  \
    X(CourseDeviation, 849) X(GlideslopeDeviation, 850) X(CourseValid, 851)                        \
    X(GlideslopeValid, 852) X(ToFromFlag, 853) X(MainExit, 868) X(Com2Active, 870)                 \
    X(Com2Standby, 871) X(Nav1Standby, 872) X(Nav2Standby, 873) X(Com1Selected, 874)               \
    X(Com2Selected, 875) X(ComReceiveBoth, 876) X(WingAntiIce, 905)

// Per-engine tokens: name, the first engine's number, the step to the next engine.
#define VELTRA_HOST_ENGINE_TOKENS(X)                                                               \
    X(Combustion, 131, 35) X(Torque, 140, 35) X(OilQuantity, 149, 35) X(Throttle, 558, 10)         \
    X(BleedValve, 560, 10) X(OilTemperature, 561, 10) X(OilPressure, 562, 10) X(Starter, 563, 10)  \
    X(GeneratorSwitch, 565, 10) X(Egt, 567, 10) X(N1, 624, 19) X(N2, 625, 19) X(Epr, 630, 19)      \
    X(Itt, 631, 19) X(PageValue, 634, 19) X(FuelFlow, 638, 19) X(Reverser, 641, 19)                \
    X(Vibration, 642, 19) X(HydraulicPressure, 732, 2) X(HydraulicQuantity, 733, 2)                \
    X(GeneratorBusVoltage, 761, 2) X(EngineAntiIce, 883, 1) X(EngineFire, 887, 1)                  \
    X(FuelValve, 895, 1) X(FuelPressure, 899, 1)

#define VELTRA_TOKEN_CONSTANT(name, id) inline constexpr std::int32_t k##name = id;
VELTRA_HOST_TOKENS(VELTRA_TOKEN_CONSTANT)
#undef VELTRA_TOKEN_CONSTANT

struct EngineFamily {
    std::int32_t first;
    std::int32_t step;
};
#define VELTRA_ENGINE_FAMILY(name, first, step) inline constexpr EngineFamily kEngine##name{first, step};
VELTRA_HOST_ENGINE_TOKENS(VELTRA_ENGINE_FAMILY)
#undef VELTRA_ENGINE_FAMILY

// The token of one engine (0 the first) of a family.
constexpr std::int32_t engine(EngineFamily family, int index) { return family.first + family.step * index; }

// The engines a family's tokens cover.
inline constexpr int kEngineTokenCount = 4;

// The number a scenario name gives ("baro_altitude", "n1[1]", or a plain number); none for anything else.
std::optional<std::int32_t> byName(std::string_view name);
// The scenario name of a number, or the number itself when the table lacks it.
std::string nameOf(std::int32_t id);

// Scales: what one unit of a token is in the quantity's own unit, or how many units make one.
inline constexpr double kLatitudeUnit = 360.0 * 2.4995625765491038e-8;  // degrees per unit of kLatitude
inline constexpr double kLongitudeUnit = 360.0 / 281474976710656.0;     // degrees per unit of kLongitude (a turn is 2^48)
inline constexpr double kGroundElevationPerMetre = 256.0;
inline constexpr double kVerticalSpeedPerMetrePerSecond = 256.0;
inline constexpr double kMachUnits = 20480.0;                // units per Mach
inline constexpr double kMaxOperatingSpeedPerKnot = 128.0;
inline constexpr double kSlipBallFullScale = 127.0;
inline constexpr double kLoadFactorPerG = 624.0;
inline constexpr double kTotalAirTemperatureUnit = 256.0;    // degrees Celsius per unit
inline constexpr double kTankLevelFull = 8388608.0;          // 2^23: a full tank
inline constexpr double kOilPressureUnit = 0.00335693359375; // psi per unit
inline constexpr double kHydraulicPressureUnit = 0.00047881254488867607;  // psi per unit

// The factors the module reads some tokens with, in the units its displays use;
// the stand-in host's parked aircraft writes those tokens with their inverses.
inline constexpr double kVerticalSpeedToFpm = 0.768946875;
inline constexpr double kGroundElevationToFeet = 0.012815625;
inline constexpr double kBodyVelocityToKnots = 0.5926355;
inline constexpr double kGroundVelocityToKnots = 1.9443185484;

}  // namespace platform::gauge::token
