/*
 * Answers the gauges' questions from the layer that the refresh fills. Values that need no
 * conversion come straight from the token table, while converted and derived ones come from the
 * cache, so within a frame both normally belong to the same refresh. Module switches and APU
 * readings come from the module state. The second ADF's bearing, signal and identifier are the
 * exception: they ask the host during the call. Engine getters share helpers that turn an engine
 * number out of range into 0, so callers need no check of their own.
 */
#include "frame/base/sim_vars_getters.h"

#include <algorithm>
#include <cmath>

#include "frame/base/sim_vars_tables.h"
#include "frame/base/sim_vars_units.h"
#include "platform/crt/c_locale.h"
#include "platform/gauge/panel_services.h"

namespace SimVars {

namespace {

using detail::Av;
using detail::Eng;
using detail::Tok;
using detail::aircraftValue;
using detail::roundToInt;
using detail::truncToInt;
using detail::kFeetPerSecondToMetresPerSecond;
using detail::kPoundsToKg;
using detail::value;
using detail::wrap360;

detail::Cache& cache() { return detail::layer().cache; }
detail::ModuleState& state() { return detail::layer().state; }
// Cuts towards zero, so 0.9 reads as 0. It also serves whole-number readings such as the selected
// altitude.
int flag(Tok t) { return truncToInt(value(t)); }

// An invalid engine number reads 0.0, which a caller cannot tell from a real zero.
double engine(Eng family, int index) { return detail::validEngine(index) ? detail::engineValue(family, index) : 0.0; }
int engineFlag(Eng family, int index) { return truncToInt(engine(family, index)); }
// Null for an invalid engine, so each caller tests the result before it reads a field.
const detail::EngineCache* engineCache(int index) {
    return detail::validEngine(index) ? &cache().engine[index] : nullptr;
}

std::int32_t unitsCode(const char* name) { return platform::gauge::getUnitsCode(name); }
// Asks the host at once and resolves the unit name on each call, unlike the table, which remembers
// the unit codes. Better suited to rare reads than to values needed many times a frame.
double askAircraftVariable(std::int32_t number, const char* units, std::int32_t index) {
    return platform::gauge::getAircraftVariable(number, unitsCode(units), index);
}

}  // namespace

// Attitude, speeds, altitudes.
double getBankDegrees() { return -value(Tok::Bank); }
double getBankRadians() { return cache().bankRadians; }
double getPitchDegrees() { return value(Tok::Pitch); }
double getIndicatedAirspeedKnots() { return value(Tok::IndicatedAirspeed); }
int getIndicatedAirspeedRounded() { return cache().indicatedAirspeedRounded; }
// The prediction builds on a speed sampled about once a second, so it can differ from the current
// airspeed even with a trend of zero.
double getPredictedAirspeed() { return cache().predictedIas; }
int getPredictedAirspeedRounded() { return roundToInt(cache().predictedIas); }
int getSpeedTrendRounded() { return roundToInt(cache().smoothedTrend); }
double getPredictedMach() { return cache().predictedMach; }
double getMach() { return cache().mach; }
double getMaxOperatingSpeedKnots() { return cache().maxOperatingSpeed; }
double getTrueAirspeedKnots() { return aircraftValue(Av::TrueAirspeed); }
double getGroundSpeedKnots() { return cache().groundSpeedKnots; }
// Uses the same forward velocity as getGroundSpeedKnots, converted during the call.
double getGroundSpeedMetresPerSecond() { return value(Tok::BodyVelocityZ) * kFeetPerSecondToMetresPerSecond; }
double getGroundVelocityKnots() { return cache().groundVelocityKnots; }
double getVerticalSpeedFpm() { return cache().verticalSpeedFpm; }
// Cut towards zero, so -150.9 reads -150 and a slow descent of -0.9 reads 0.
int getVerticalSpeedFpmTruncated() { return truncToInt(cache().verticalSpeedFpm); }
double getFlightPathAngleRadians() { return cache().flightPathAngle; }
double getBaroAltitudeFeet() { return value(Tok::BaroAltitude); }
int getBaroAltitudeFeetTruncated() { return truncToInt(value(Tok::BaroAltitude)); }
// Measured from the reference that is set on the ground, so it reads 0 there whatever the height
// of the gear.
double getRadioAltitudeFeet() { return cache().radioAltitudeFeet; }
// Rounded, whereas the barometric altitude above is cut: 99.6 reads 100 here and would read 99
// there.
int getRadioAltitudeFeetRounded() { return roundToInt(cache().radioAltitudeFeet); }
double getGroundReferenceHeight() { return state().groundReferenceHeight; }
double getGroundElevationFeet() { return cache().groundElevationFeet; }
// Three doubles inside the cache: latitude, longitude and altitude in feet. The next refresh
// overwrites them, so copy them if a snapshot is needed.
const double* getAircraftPosition() { return cache().position; }
int isOnGround() { return flag(Tok::OnGround); }
double getSlipBallPosition() { return cache().slipBall; }
double getLoadFactor() { return cache().loadFactor; }
// The host's own units, without the division by kLoadFactorPerG that getLoadFactor has had.
double getLoadFactorRaw() { return value(Tok::LoadFactor); }
// A constant with no source behind it; callers read 0.
double getUnfilledSpeedValue() { return 0.0; }

// Headings, wind, atmosphere, time.
double getMagneticHeadingDegrees() { return value(Tok::MagneticHeading); }
double getMagneticHeadingRadians() { return cache().magneticHeadingRadians; }
double getTrueHeadingDegrees() { return value(Tok::TrueHeading); }
double getTrueHeadingRadians() { return cache().trueHeadingRadians; }
double getDriftAngleDegrees() { return cache().driftDegrees; }
double getTrackDegrees() { return cache().trackDegrees; }
double getMagneticVariationDegrees() { return value(Tok::MagneticVariation); }
// The host's wind direction less the magnetic variation, so it compares directly with magnetic
// headings.
double getWindDirectionMagnetic() { return cache().windDirectionMagnetic; }
double getWindDirectionRadians() { return cache().windDirectionRadians; }
int getWindDirectionRounded() { return roundToInt(cache().windDirectionMagnetic); }
int getWindSpeedKnots() { return truncToInt(value(Tok::WindSpeed)); }
int getStaticAirTemperatureRounded() { return roundToInt(value(Tok::StaticAirTemperature)); }
// This token is on a different scale from the static temperature: 0.05859375 * 256 = 15 degrees.
int getTotalAirTemperatureRounded() { return roundToInt(value(Tok::TotalAirTemperature) * 256.0); }
double getAmbientTemperatureCelsius() { return value(Tok::AmbientTemperature); }
double getAltimeterSettingHpa() { return value(Tok::AltimeterHpa); }
double getAltimeterSettingInHg() { return value(Tok::AltimeterInHg); }
double getSimulationTime() { return value(Tok::SimulationTime); }
// A clock's fields within the clock's range, whatever the host holds.
int getZuluHour() { return std::clamp(flag(Tok::ZuluHour), 0, 23); }
int getZuluMinute() { return std::clamp(flag(Tok::ZuluMinute), 0, 59); }
const char* getZuluTimeText() {
    // Formatted during the call into one shared buffer, so a later call changes the text behind an
    // earlier pointer. The clamped fields keep it to five characters, such as 07:05.
    platform::crt::formatTo(cache().zuluTime, sizeof cache().zuluTime, "%02d:%02d", getZuluHour(), getZuluMinute());
    return cache().zuluTime;
}
int getTimeOfDay() { return cache().timeOfDay; }
// The code 4 is the one styleAmberTextElement tests for its night colour.
int isNight() { return cache().timeOfDay == 4 ? 1 : 0; }
int isDuskOrDawn() { return cache().timeOfDay == 2 ? 1 : 0; }
// The host's byte as it stands, or 0 without the link; test it for nonzero rather than for 1.
int isSimulationPaused() { return cache().paused; }
int isSimulationSuspended() { return cache().suspended; }
// Stays at 0 while suspended and then counts simulation seconds, not wall-clock time.
double getSecondsSinceResume() { return cache().secondsSinceResume; }
int isVariable560NotThree() { return cache().variable560NotThree; }

// Radios and navigation.
const char* getCom1ActiveFrequencyText() { return cache().com1Active; }
const char* getCom2ActiveFrequencyText() { return cache().com2Active; }
const char* getCom1StandbyFrequencyText() { return cache().com1Standby; }
const char* getCom2StandbyFrequencyText() { return cache().com2Standby; }
const char* getNav1ActiveFrequencyText() { return cache().nav1Active; }
const char* getNav2ActiveFrequencyText() { return cache().nav2Active; }
const char* getNav1StandbyFrequencyText() { return cache().nav1Standby; }
const char* getNav2StandbyFrequencyText() { return cache().nav2Standby; }
const char* getAdf1FrequencyText() { return cache().adf1; }
const char* getAdf2FrequencyText() { return cache().adf2; }
const char* getTransponderCodeText() { return cache().transponder; }
int isCom1Selected() { return flag(Tok::Com1Selected); }
int isCom2Selected() { return flag(Tok::Com2Selected); }
int isComReceiveBoth() { return flag(Tok::ComReceiveBoth); }
// The one receiver getter that rejects a number other than 1 or 2, with -1. Courses are cut to
// whole degrees, so 359.9 reads 359.
int getVorCourse(int receiver) {
    if (receiver == 1) return truncToInt(value(Tok::Nav1Course));
    if (receiver == 2) return truncToInt(value(Tok::Nav2Course));
    return -1;
}
double getVor1CourseDegrees() { return value(Tok::Nav1Course); }
double getVor1BearingDegrees() { return cache().nav1Bearing; }
double getVor2BearingDegrees() { return cache().nav2Bearing; }
// Here and in the three getters below, any number other than 1 means the second receiver, so 0 or
// 3 is not reported as an error.
double getDmeDistance(int receiver) { return value(receiver == 1 ? Tok::Nav1Dme : Tok::Nav2Dme); }
const char* getNavIdent(int receiver) { return receiver == 1 ? cache().nav1Ident : cache().nav2Ident; }
int getNavSignal(int receiver) { return flag(receiver == 1 ? Tok::Nav1Signal : Tok::Nav2Signal); }
int getNavCodes(int receiver) { return flag(receiver == 1 ? Tok::Nav1Codes : Tok::Nav2Codes); }
double getLocalizerDeviation() { return value(Tok::CourseDeviation); }
double getLocalizerDeviationForScale() { return value(Tok::CourseDeviationForScale); }
int getHsiToFromFlag() { return flag(Tok::ToFromFlag); }
int isLocalizerValid() { return flag(Tok::CourseValid); }
int isGlideslopeValid() { return flag(Tok::GlideslopeValid); }
double getGlideslopeDeviation() { return value(Tok::GlideslopeDeviation); }
// The three marker getters compare one code with 1, 2 and 3, so at most one of them reads 1 at a
// time.
int isOuterMarker() { return flag(Tok::MarkerBeacon) == 1 ? 1 : 0; }
int isMiddleMarker() { return flag(Tok::MarkerBeacon) == 2 ? 1 : 0; }
int isInnerMarker() { return flag(Tok::MarkerBeacon) == 3 ? 1 : 0; }
// Relative to the nose; getAdf1BearingDegrees has the magnetic heading added.
double getAdf1RelativeBearing() { return value(Tok::AdfNeedle); }
double getAdf1BearingDegrees() { return cache().adf1Bearing; }
const char* getAdf1Ident() { return cache().adf1Ident; }
int getAdf1SignalStrength() { return flag(Tok::AdfSignal); }
// Reads the host during the call, so it can be newer than the cached values around it.
double getAdf2RelativeBearing() { return askAircraftVariable(486, "degrees", 2); }
// Combines a live needle with the heading of the last lookup. A needle of 300 on heading 90 makes
// 390, which wraps to 30.
double getAdf2BearingDegrees() { return wrap360(getAdf2RelativeBearing() + value(Tok::MagneticHeading)); }
int getAdf2SignalStrength() { return truncToInt(askAircraftVariable(485, "number", 2)); }
const char* getAdf2Ident() {
    // Starts null so that a call that yields no text does not leave an uninitialised pointer for
    // the copy.
    const char* text = nullptr;
    platform::gauge::executeCalculatorCode("(A:ADF IDENT:2, string)", nullptr, &text);
    // The text is copied into the cache, so the pointer returned is to the module's own storage
    // and does not depend on how long the host keeps its string.
    detail::copyHostText(cache().adf2Ident, detail::kIdentSize, text);
    return cache().adf2Ident;
}
const char* getGpsNextWaypointIdent() { return cache().gpsIdent; }
double getGpsNextWaypointDistanceNm() { return cache().gpsDistanceNm; }
// Whole degrees, with the fraction cut when the refresh converted it from radians.
int getGpsNextWaypointBearing() { return cache().gpsBearing; }

// Autopilot and flight director.
int isAutopilotOn() { return flag(Tok::AutopilotMaster); }
int isWingLevelerOn() { return flag(Tok::WingLeveler); }
int isNavHoldOn() { return flag(Tok::NavHold); }
int isHeadingHoldOn() { return flag(Tok::HeadingHold); }
int isAltitudeHoldOn() { return flag(Tok::AltitudeHold); }
int isGlideslopeHoldOn() { return flag(Tok::GlideslopeHold); }
int isApproachHoldOn() { return flag(Tok::ApproachHold); }
int isYawDamperOn() { return flag(Tok::YawDamper); }
int isSpeedHoldOn() { return flag(Tok::SpeedHold); }
int isMachHoldOn() { return flag(Tok::MachHold); }
int isAutothrottleArmed() { return flag(Tok::AutothrottleArmed); }
int isFlightDirectorOn() { return flag(Tok::FlightDirector); }
int isGpsDrivingNav1() { return flag(Tok::GpsDrivesNav1); }
double getAutopilotHeading() { return value(Tok::AutopilotHeading); }
// Altitude, speed and vertical speed lose any fraction, while the heading and Mach selections keep
// theirs.
int getAutopilotAltitude() { return flag(Tok::AutopilotAltitude); }
int getAutopilotSpeed() { return flag(Tok::AutopilotSpeed); }
int getAutopilotVerticalSpeed() { return flag(Tok::AutopilotVerticalSpeed); }
double getAutopilotMach() { return value(Tok::AutopilotMach); }
double getFlightDirectorPitchDegrees() { return value(Tok::FlightDirectorPitch); }
double getFlightDirectorBankDegrees() { return value(Tok::FlightDirectorBank); }
int getDecisionHeight() { return flag(Tok::DecisionHeight); }
double getVerticalServoAngle() { return value(Tok::VerticalServoAngle); }
double getHostValue349() { return value(Tok::HostValue349); }
// Comes from an aircraft variable, whereas isYawDamperOn reads a token, so the two are separate
// host readings.
int getYawDamperState() { return truncToInt(aircraftValue(Av::YawDamperState)); }

// Engines.
int getEngineCount() { return flag(Tok::EngineCount); }
double getEngineN1(int e) { return engine(Eng::N1, e); }
double getEngineN1Display(int e) { return engine(Eng::N1, e); }
double getEngineN2(int e) { return engine(Eng::N2, e); }
// The host's own EPR. The computed one below is worked out from N1 and held within the configured
// range.
double getEngineEpr(int e) { return engine(Eng::Epr, e); }
double getEngineComputedEpr(int e) { return engineCache(e) ? engineCache(e)->computedEpr : 0.0; }
double convertN1ToEpr(double n1) {
    const auto& s = state();
    // setEprConversionRange refuses equal ends, but the test here keeps the division valid
    // whatever the state holds.
    if (s.n1High == s.n1Low) return s.eprLow;
    // A straight line through the two configured points. With N1 20 to 100 and EPR 1.0 to 1.6, an
    // N1 of 60 gives 0.5 * 0.6 + 1.0 = 1.3. Nothing is clamped here, so 110 gives 1.675.
    return (n1 - s.n1Low) / (s.n1High - s.n1Low) * (s.eprHigh - s.eprLow) + s.eprLow;
}
double getEngineTorque(int e) { return engine(Eng::Torque, e); }
// The three temperatures were converted from Rankine by the refresh. An invalid engine reads 0.0,
// which is also a possible temperature.
double getEngineEgtCelsius(int e) { return engineCache(e) ? engineCache(e)->egtC : 0.0; }
double getEngineIttCelsius(int e) { return engineCache(e) ? engineCache(e)->ittC : 0.0; }
double getEngineOilTemperatureCelsius(int e) { return engineCache(e) ? engineCache(e)->oilTemperatureC : 0.0; }
double getEngineFuelFlowPph(int e) { return engine(Eng::FuelFlow, e); }
double getEngineFuelFlowKgph(int e) { return engine(Eng::FuelFlow, e) * kPoundsToKg; }
double getEngineOilPressure(int e) { return engineCache(e) ? engineCache(e)->oilPsi : 0.0; }
// Quarts and percent share one scattered quantity, so the percent figure is five times the quarts.
double getEngineOilQuantityQuarts(int e) { return engineCache(e) ? engineCache(e)->oilQuarts : 0.0; }
double getEngineOilQuantityPercent(int e) { return engineCache(e) ? engineCache(e)->oilPercent : 0.0; }
double getEngineVibration(int e) {
    // Scaled during the call, unlike the other scattered readings. The engine number is tested
    // here too, because the scatter array is indexed outside the guarded helper.
    return detail::validEngine(e) ? engine(Eng::Vibration, e) * detail::layer().scatter.vibration[e] : 0.0;
}
double getEngineFuelPressure(int e) { return engineCache(e) ? engineCache(e)->fuelPressure : 0.0; }
double getEnginePageValue(int e) { return engine(Eng::PageValue, e); }
double getEngineBleedValveState(int e) { return engine(Eng::BleedValve, e); }
double getEngineReverserPosition(int e) { return engine(Eng::Reverser, e); }
// Depends on N1 alone, so a windmilling engine above 1.0 counts as turning even without
// combustion.
int isEngineTurning(int e) { return engine(Eng::N1, e) > 1.0 ? 1 : 0; }
// These engine switches read 0 both when off and when the engine number is invalid.
int hasEngineCombustion(int e) { return engineFlag(Eng::Combustion, e); }
int isGeneratorSwitchOn(int e) { return engineFlag(Eng::GeneratorSwitch, e); }
int isEngineOnFire(int e) { return engineFlag(Eng::EngineFire, e); }
int isEngineAntiIceOn(int e) { return engineFlag(Eng::EngineAntiIce, e); }
int isEngineFuelValveOpen(int e) { return engineFlag(Eng::FuelValve, e); }
double getThrottleLeverPosition(int e) { return engine(Eng::Throttle, e); }
// The simulated voltage that climbs and falls one volt a refresh, not the host's bus voltage.
// isDisplayPowered tests the same value.
double getGeneratorVoltage(int e) { return engineCache(e) ? engineCache(e)->generatorVoltage : 0.0; }
double getHydraulicPressure(int e) { return engineCache(e) ? engineCache(e)->hydraulicPressure : 0.0; }
// A percentage, already multiplied by 100 and by the engine's scatter factor.
double getHydraulicQuantity(int e) { return engineCache(e) ? engineCache(e)->hydraulicQuantity : 0.0; }
int getEngineModeSelector() { return state().engineModeSelector; }

// Electrics, lights, warnings, doors.
int isBatteryMasterOn() { return flag(Tok::BatteryMaster); }
int isAvionicsMasterOn() { return flag(Tok::AvionicsMaster); }
double getBatteryVoltage() { return value(Tok::MainBusVoltage); }
int isPanelLightOn() { return flag(Tok::PanelLights); }
int isStrobeLightOn() { return flag(Tok::StrobeLights); }
int isPitotHeatOn() { return flag(Tok::PitotHeat); }
int isLandingLightOn() { return flag(Tok::LandingLights); }
int isBeaconLightOn() { return flag(Tok::BeaconLight); }
int isTaxiLightOn() { return flag(Tok::TaxiLight); }
int isNavLightOn() { return flag(Tok::NavLight); }
int isWingAntiIceOn() { return flag(Tok::WingAntiIce); }
int isLowVoltageWarning() { return flag(Tok::LowVoltageWarning); }
int isVacuumWarning1() { return flag(Tok::VacuumWarning1); }
int isVacuumWarning2() { return flag(Tok::VacuumWarning2); }
int isOilPressureWarning() { return flag(Tok::OilPressureWarning); }
// Inverted: the token is nonzero while the system works, so 0 turns into a warning of 1.
int isHydraulicSystemDown() { return flag(Tok::HydraulicSystem) == 0 ? 1 : 0; }
// Any opening above 0 counts, so a door still moving is already reported as open.
int isMainExitOpen() { return value(Tok::MainExit) > 0.0 ? 1 : 0; }
int isSecondExitOpen() { return aircraftValue(Av::SecondExit) > 0.0 ? 1 : 0; }
// The sign values come back just as they were set, without being reduced to 0 or 1.
int isSeatBeltSignOn() { return state().seatBeltSign; }
int isNoSmokingSignOn() { return state().noSmokingSign; }
int getUserExperience() { return state().userExperience; }
// Both APU readings are the last finite values given to setApuReadings; the refresh does not touch
// them.
double getApuRpmDisplay() { return state().apuN; }
double getApuEgtDisplay() { return state().apuEgt; }

// Gear, surfaces, brakes.
double getGearHandlePosition() { return value(Tok::GearHandle); }
// The raw leg position, from 0 up to 16383 when down. Use the states below to tell up, moving and
// down apart.
double getNoseGearPosition() { return value(Tok::NoseGear); }
double getLeftGearPosition() { return value(Tok::LeftGear); }
double getRightGearPosition() { return value(Tok::RightGear); }
int getNoseGearState() { return cache().gearState[0]; }
int getLeftGearState() { return cache().gearState[1]; }
int getRightGearState() { return cache().gearState[2]; }
// While a leg is in transit this and isGearDown can both read 0, so one is not the opposite of the
// other.
int isGearUp() {
    const int* g = cache().gearState;
    return g[0] == 0 && g[1] == 0 && g[2] == 0 ? 1 : 0;
}
int isGearDown() {
    const int* g = cache().gearState;
    // One leg short of the exact down position is enough to make this 0.
    return g[0] == 2 && g[1] == 2 && g[2] == 2 ? 1 : 0;
}
double getFlapHandlePosition() { return value(Tok::FlapHandle); }
double getFlapAngleDegrees() { return aircraftValue(Av::FlapAngle); }
double getSlatAngleDegrees() { return aircraftValue(Av::SlatAngle); }
int isSpoilersArmed() { return flag(Tok::SpoilersArmed); }
double getLeftSpoilerPosition() { return value(Tok::LeftSpoiler); }
double getRightSpoilerPosition() { return value(Tok::RightSpoiler); }
int isParkingBrakeSet() { return flag(Tok::ParkingBrake); }
// Taken through lowWord, as the radio words are, rather than through the value conversion that the
// other flags use.
int getAutobrakeSetting() { return detail::lowWord(Tok::Autobrake); }
double getLeftBrakePressure() { return value(Tok::LeftBrake); }
double getRightBrakePressure() { return value(Tok::RightBrake); }
int getBrakeTemperature(int wheel) {
    // Wheels go in pairs: 0 and 1 use the left brake, 2 and 3 the right, 4 and 5 the left again.
    int brake = wheel / 2 % 2;
    // The remainder of a negative number is negative or zero, so the sign is dropped to keep the
    // index at 0 or 1.
    if (brake < 0) brake = -brake;
    int degrees = truncToInt(cache().brakeTemperature[brake]);
    // Integer division cuts to steps of five: 147 reads 145, and -7 reads -5.
    return degrees / 5 * 5;
}
double getElevatorTrimPercent() { return aircraftValue(Av::ElevatorTrim); }
double getAileronInputPercent() { return aircraftValue(Av::RollInput); }
double getElevatorInputPercent() { return aircraftValue(Av::PitchInput); }
double getRudderInputPercent() { return aircraftValue(Av::RudderInput); }
double getAileronDeflectionPercent() { return aircraftValue(Av::AileronDeflection); }
double getElevatorDeflectionPercent() { return aircraftValue(Av::ElevatorDeflection); }
// In radians, while the aileron and elevator deflections are percentages.
double getRudderDeflectionRadians() { return value(Tok::RudderDeflection); }
double getRudderTrim() { return value(Tok::RudderTrim); }

// Fuel and weights.
double getLeftMainTankFuelPounds() { return cache().tankPounds[detail::LeftMain]; }
double getLeftAuxTankFuelPounds() { return cache().tankPounds[detail::LeftAux]; }
double getRightMainTankFuelPounds() { return cache().tankPounds[detail::RightMain]; }
double getRightAuxTankFuelPounds() { return cache().tankPounds[detail::RightAux]; }
double getCenterTankFuelPounds() { return cache().tankPounds[detail::Center]; }
double getCenter2TankFuelPounds() { return cache().tankPounds[detail::Center2]; }
double getLeftFuelPounds() {
    const double* t = cache().tankPounds;
    // Main, auxiliary and tip tanks of one side; the centre tanks are left out, so left plus right
    // can be less than the total.
    return t[detail::LeftMain] + t[detail::LeftAux] + t[detail::LeftTip];
}
double getRightFuelPounds() {
    const double* t = cache().tankPounds;
    return t[detail::RightMain] + t[detail::RightAux] + t[detail::RightTip];
}
// Summed over the tank table by the refresh, so it includes the centre tanks.
double getTotalFuelPounds() { return cache().totalFuelPounds; }
// Converted from the pounds sum during the call, so both units follow the same tanks.
double getLeftFuelKg() { return getLeftFuelPounds() * kPoundsToKg; }
double getRightFuelKg() { return getRightFuelPounds() * kPoundsToKg; }
double getCenterTankFuelKg() { return getCenterTankFuelPounds() * kPoundsToKg; }
double getTotalFuelKg() { return cache().totalFuelKg; }
// The token's different nonzero settings are folded into 1.
int getCrossfeedState() { return value(Tok::Crossfeed) != 0.0 ? 1 : 0; }
// A stand-alone estimate from the outside air: whole degrees, with a floor of -4.
int getFuelTemperature() { return cache().fuelTemperature; }
double getGrossWeightPounds() { return cache().grossWeightPounds; }
double getGrossWeightKg() { return cache().grossWeightKg; }
// Gross weight less the summed tank fuel, both from the same refresh, so it stays steady as fuel
// burns off.
double getZeroFuelWeightPounds() { return cache().zeroFuelWeightPounds; }
double getZeroFuelWeightKg() { return cache().zeroFuelWeightKg; }
double getEmptyWeightKg() { return cache().emptyWeightKg; }

}  // namespace SimVars
