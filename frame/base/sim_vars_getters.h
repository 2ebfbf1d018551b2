#pragma once
// The getters: the only way the module reads host state. Each returns a token
// value of the last refresh, a cached conversion or a module-kept value, in
// the unit its name gives. Flags and whole numbers truncate toward zero,
// rounded values add 0.5 and take the floor. Per-engine getters take the
// engine index 0..3 (outside it they read 0); receiver getters take 1 for the
// first receiver and any other number for the second. Texts point to module
// buffers that the next refresh rewrites.

namespace SimVars {

// Attitude, speeds, altitudes.
double getBankDegrees();
double getBankRadians();
double getPitchDegrees();
double getIndicatedAirspeedKnots();
int getIndicatedAirspeedRounded();
double getPredictedAirspeed();
int getPredictedAirspeedRounded();
int getSpeedTrendRounded();
double getPredictedMach();
double getMach();
double getMaxOperatingSpeedKnots();
double getTrueAirspeedKnots();
double getGroundSpeedKnots();
double getGroundSpeedMetresPerSecond();
double getGroundVelocityKnots();
double getVerticalSpeedFpm();
int getVerticalSpeedFpmTruncated();
double getFlightPathAngleRadians();
double getBaroAltitudeFeet();
int getBaroAltitudeFeetTruncated();
double getRadioAltitudeFeet();
int getRadioAltitudeFeetRounded();
double getGroundReferenceHeight();
double getGroundElevationFeet();
const double* getAircraftPosition();   // latitude degrees, longitude degrees, altitude feet
int isOnGround();
double getSlipBallPosition();
double getLoadFactor();
double getLoadFactorRaw();
double getUnfilledSpeedValue();

// Headings, wind, atmosphere, time.
double getMagneticHeadingDegrees();
double getMagneticHeadingRadians();
double getTrueHeadingDegrees();
double getTrueHeadingRadians();
double getDriftAngleDegrees();
double getTrackDegrees();
double getMagneticVariationDegrees();
double getWindDirectionMagnetic();
double getWindDirectionRadians();
int getWindDirectionRounded();
int getWindSpeedKnots();
int getStaticAirTemperatureRounded();
int getTotalAirTemperatureRounded();
double getAmbientTemperatureCelsius();
double getAltimeterSettingHpa();
double getAltimeterSettingInHg();
double getSimulationTime();
int getZuluHour();
int getZuluMinute();
const char* getZuluTimeText();
int getTimeOfDay();   // 4 night, 2 dusk or dawn, other values day; 0 when unavailable
int isNight();
int isDuskOrDawn();
int isSimulationPaused();
int isSimulationSuspended();
double getSecondsSinceResume();
int isVariable560NotThree();

// Radios and navigation.
const char* getCom1ActiveFrequencyText();
const char* getCom2ActiveFrequencyText();
const char* getCom1StandbyFrequencyText();
const char* getCom2StandbyFrequencyText();
const char* getNav1ActiveFrequencyText();
const char* getNav2ActiveFrequencyText();
const char* getNav1StandbyFrequencyText();
const char* getNav2StandbyFrequencyText();
const char* getAdf1FrequencyText();
const char* getAdf2FrequencyText();
const char* getTransponderCodeText();
int isCom1Selected();
int isCom2Selected();
int isComReceiveBoth();
int getVorCourse(int receiver);   // -1 for receivers other than 1 and 2
double getVor1CourseDegrees();
double getVor1BearingDegrees();
double getVor2BearingDegrees();
double getDmeDistance(int receiver);
const char* getNavIdent(int receiver);
int getNavSignal(int receiver);
int getNavCodes(int receiver);   // bit 0x80: localizer
double getLocalizerDeviation();
double getLocalizerDeviationForScale();
int getHsiToFromFlag();
int isLocalizerValid();
int isGlideslopeValid();
double getGlideslopeDeviation();
int isOuterMarker();
int isMiddleMarker();
int isInnerMarker();
double getAdf1RelativeBearing();
double getAdf1BearingDegrees();
const char* getAdf1Ident();
int getAdf1SignalStrength();
double getAdf2RelativeBearing();   // asks the host on call
double getAdf2BearingDegrees();    // asks the host on call
int getAdf2SignalStrength();       // asks the host on call
const char* getAdf2Ident();        // asks the host on call
const char* getGpsNextWaypointIdent();
double getGpsNextWaypointDistanceNm();
int getGpsNextWaypointBearing();

// Autopilot and flight director.
int isAutopilotOn();
int isWingLevelerOn();
int isNavHoldOn();
int isHeadingHoldOn();
int isAltitudeHoldOn();
int isGlideslopeHoldOn();
int isApproachHoldOn();
int isYawDamperOn();
int isSpeedHoldOn();
int isMachHoldOn();
int isAutothrottleArmed();
int isFlightDirectorOn();
int isGpsDrivingNav1();
double getAutopilotHeading();
int getAutopilotAltitude();
int getAutopilotSpeed();
int getAutopilotVerticalSpeed();
double getAutopilotMach();
double getFlightDirectorPitchDegrees();
double getFlightDirectorBankDegrees();
int getDecisionHeight();
double getVerticalServoAngle();
double getHostValue349();
int getYawDamperState();

// Engines.
int getEngineCount();
double getEngineN1(int engine);
double getEngineN1Display(int engine);
double getEngineN2(int engine);
double getEngineEpr(int engine);
double getEngineComputedEpr(int engine);
double convertN1ToEpr(double n1);
double getEngineTorque(int engine);
double getEngineEgtCelsius(int engine);
double getEngineIttCelsius(int engine);
double getEngineOilTemperatureCelsius(int engine);
double getEngineFuelFlowPph(int engine);
double getEngineFuelFlowKgph(int engine);
double getEngineOilPressure(int engine);
double getEngineOilQuantityQuarts(int engine);
double getEngineOilQuantityPercent(int engine);
double getEngineVibration(int engine);
double getEngineFuelPressure(int engine);
double getEnginePageValue(int engine);
double getEngineBleedValveState(int engine);
double getEngineReverserPosition(int engine);
int isEngineTurning(int engine);
int hasEngineCombustion(int engine);
int isGeneratorSwitchOn(int engine);
int isEngineOnFire(int engine);
int isEngineAntiIceOn(int engine);
int isEngineFuelValveOpen(int engine);
double getThrottleLeverPosition(int engine);
double getGeneratorVoltage(int engine);
double getHydraulicPressure(int engine);
double getHydraulicQuantity(int engine);
int getEngineModeSelector();

// Electrics, lights, warnings, doors.
int isBatteryMasterOn();
int isAvionicsMasterOn();
double getBatteryVoltage();
int isPanelLightOn();
int isStrobeLightOn();
int isPitotHeatOn();
int isLandingLightOn();
int isBeaconLightOn();
int isTaxiLightOn();
int isNavLightOn();
int isWingAntiIceOn();
int isLowVoltageWarning();
int isVacuumWarning1();
int isVacuumWarning2();
int isOilPressureWarning();
int isHydraulicSystemDown();
int isMainExitOpen();
int isSecondExitOpen();
int isSeatBeltSignOn();
int isNoSmokingSignOn();
int getUserExperience();
double getApuRpmDisplay();   // the module's APU (SimVars::setApuReadings); 0 without one
double getApuEgtDisplay();

// Gear, surfaces, brakes.
double getGearHandlePosition();
double getNoseGearPosition();
double getLeftGearPosition();
double getRightGearPosition();
int getNoseGearState();   // 0 up, 1 moving, 2 down
int getLeftGearState();
int getRightGearState();
int isGearUp();
int isGearDown();
double getFlapHandlePosition();
double getFlapAngleDegrees();
double getSlatAngleDegrees();
int isSpoilersArmed();
double getLeftSpoilerPosition();
double getRightSpoilerPosition();
int isParkingBrakeSet();
int getAutobrakeSetting();
double getLeftBrakePressure();
double getRightBrakePressure();
int getBrakeTemperature(int wheel);   // wheels 0, 1 left brake; 2, 3 right; a multiple of 5
double getElevatorTrimPercent();
double getAileronInputPercent();
double getElevatorInputPercent();
double getRudderInputPercent();
double getAileronDeflectionPercent();
double getElevatorDeflectionPercent();
double getRudderDeflectionRadians();
double getRudderTrim();

// Fuel and weights.
double getLeftMainTankFuelPounds();
double getLeftAuxTankFuelPounds();
double getRightMainTankFuelPounds();
double getRightAuxTankFuelPounds();
double getCenterTankFuelPounds();
double getCenter2TankFuelPounds();
double getLeftFuelPounds();
double getRightFuelPounds();
double getTotalFuelPounds();
double getLeftFuelKg();
double getRightFuelKg();
double getCenterTankFuelKg();
double getTotalFuelKg();
int getCrossfeedState();
int getFuelTemperature();
double getGrossWeightPounds();
double getGrossWeightKg();
double getZeroFuelWeightPounds();
double getZeroFuelWeightKg();
double getEmptyWeightKg();

}  // namespace SimVars
