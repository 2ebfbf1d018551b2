#pragma once
// The flight management and guidance computer: everything the cockpit's
// flight management knows about the flight. Masses are kept in kilograms,
// altitudes in feet, speeds in knots, temperatures in degrees C; -1 (or -1.0)
// marks a value not entered or not computed.
#include <functional>
#include <string_view>

#include "fm/flight_plan.h"
#include "fm/nav_item.h"

class Fmgc {
public:
    static constexpr double kPoundFactor = 0.4536;

    Fmgc();
    Fmgc(const Fmgc&) = delete;
    Fmgc& operator=(const Fmgc&) = delete;

    // Per-frame step and the periodic prediction passes.
    void update();
    void updateClimbPrediction();
    void updateLevelOffPrediction();
    // One step of the event-driven flight phase (0..10).
    void updateFlightPhase();
    // One step of the flight-management phase (0..8).
    void updateFmsFlightPhase();
    // FMS phase 6 with the speed-limit target cleared; the MCDU tunes the arrival runway's ILS.
    void enterApproachPhase();
    // One step of the IRS alignment on a reference position in degrees (the
    // INIT page's ALIGN IRS passes the origin; the frame step repeats it while aligning).
    void runIrsAlignment(double latitude, double longitude);
    // Drift := simulator position - reference; the position becomes valid.
    void storeIrsDrift(double latitude, double longitude);
    // Drops a drift and recomputes the active plan on the true position.
    void clearIrsDrift();
    void clearIrsAlignment();
    // Lateral guidance and leg sequencing, once a frame (lateral_guidance.cpp).
    void updateNextWaypointDistance();
    // The live distance to the next waypoint, NM; -1 when not computed.
    float getNextWaypointDistance() const { return distanceToNextWaypoint; }
    // What the ND shows: past an arc to the fix after it, else to the next real leg.
    double getNextWaypointDistanceForDisplay() const;
    double getNextWaypointBearingForDisplay() const;
    int toggleHoldExit() { return holdExitArmed = holdExitArmed ? 0 : 1; }
    int isHoldExitArmed() const { return holdExitArmed; }
    // Radius in NM of the turn the guidance plans at a speed in knots.
    static double computeTurnRadius(double knots);
    // The leg sequencing asks the display to start again at the waypoint just passed.
    void armDisplayLegShift();
    int getSpeedLimitTarget() const { return speedLimitTarget; }
    int getManagedHeadingTarget() const { return managedHeadingTarget; }
    void setManagedHeadingTarget(int degrees) { managedHeadingTarget = degrees; }

    // What the frame step asks of the MCDU display and the state files. The
    // MCDU may not exist: a missing handler means no MCDU, and its work waits or is skipped.
    struct FrameLinks {
        std::function<bool()> mcduExists;
        // The MCDU's power fade; while unpowered it resets the FMGC data itself.
        std::function<void()> mcduStepPowerFade;
        std::function<void()> mcduRestorePageState;
        // Wind slot 0..3, magnetic direction in whole degrees, speed in knots.
        std::function<void(int slot, int direction, int speed)> mcduRecordWind;
        std::function<void(std::u16string_view ident, const char* frequency, int course)> mcduAutotuneIls;
        // Loads the FMGC state from the loaded flight or the FMGC file.
        std::function<void()> loadState;
        // A restored cruising altitude becomes the MCDU's entered cruise flight level.
        std::function<void(int feet)> mcduSetCruiseFlightLevelEntered;
        // The radio navigation back to the VOR autotune after the departure's ILS.
        std::function<void()> mcduResumeVorAutotune;
        // After the landing: new MCDU pages and the flight data cleared.
        std::function<void()> mcduResetAfterFlight;
    };
    void setFrameLinks(FrameLinks links) { frameLinks_ = std::move(links); }
    // What the autoflight asks of the MCDU through the links; without an MCDU
    // the FMGC's own part still happens (the VORs autotuned, the flight data cleared).
    void autotuneRunwayIls(const RunwayRecord& runway);
    void resumeVorAutotune();
    void resetAfterFlight();

    // The state file's "FMGC" section (fmgc_state_file.h): the read returns
    // the position-valid flag, the write 1 when the section was written.
    int readFmgcSection(const char* path);
    int writeFmgcSection(const char* path);
    // The active plan from the file's "Flight Plan" section; 1 when it loaded.
    int loadActiveFlightPlan(const char* path);

    // Trip predictions, ECON speeds and weights.
    void updateEconSpeeds();
    void updatePredictions();
    void updateWeights();
    void updateExtraFuel();
    void updateOptimumFlightLevel();
    int getMaxFlightLevel() const;
    // Altitude (ft) on the descent profile that distance (NM) before its end.
    float getDescentProfileAltitude(float distanceNm) const;
    // The ZFW and block fuel the weights are made of, kg: the entries, else the simulator's.
    double getEffectiveZfwKg() const;
    double getEffectiveBlockFuelKg() const;

    // Position.
    GeoPosition* getPosition() { return &position; }
    int isPositionValid() const;
    int getIrsAlignmentState() const { return irsAlignment; }
    // The three IRS mode selectors (index 0..2; other indices read 0 and set nothing).
    int getIrsSwitch(int i) const { return (i >= 0 && i < 3) ? irsModeSelectors[i] : 0; }
    void setIrsSwitch(int i, int value);
    int isIrsAligned(int i) const { return (i >= 0 && i < 3) ? irsAligned[i] : 0; }
    double getIrsAlignmentRemaining() const { return alignmentRemaining; }

    // Flexible temperature.
    int getFlexTemp() const;
    int getDefaultFlexTemp() const { return defaultFlexTemp; }
    int hasFlexTemp() const;
    int setFlexTemp(int t) { return flexTemp = t; }

    // Altitudes.
    int getReductionAltitude() const { return reductionAltitude; }
    int getAccelerationAltitude() const { return accelerationAltitude; }
    int getDefaultReductionAltitude() const { return generatedReductionAltitude; }
    int getTransitionAltitude() const { return transitionAltitude; }
    void setReductionAltitude(int feet) { reductionAltitude = feet > 0 ? feet : generatedReductionAltitude; }
    void setAccelerationAltitude(int feet) { accelerationAltitude = feet > 0 ? feet : generatedReductionAltitude; }
    void setDefaultReductionAltitude(int feet) { generatedReductionAltitude = feet; }
    void setTransitionAltitude(int feet) { transitionAltitude = feet; }

    // Speed limits.
    int getClimbSpeedLimitAltitude() const { return climbSpeedLimitAltitude; }
    int getClimbSpeedLimit() const { return climbSpeedLimit; }
    int getDescentSpeedLimitAltitude() const { return descentSpeedLimitAltitude; }
    int getDescentSpeedLimit() const { return descentSpeedLimit; }
    void setClimbSpeedLimitAltitude(int feet) { climbSpeedLimitAltitude = feet; }
    void setClimbSpeedLimit(int knots) { climbSpeedLimit = knots; }
    void setDescentSpeedLimitAltitude(int feet) { descentSpeedLimitAltitude = feet; }
    void setDescentSpeedLimit(int knots) { descentSpeedLimit = knots; }
    int getCurrentSpeedLimitAltitude() const {
        return fmsFlightPhase == 5 ? descentSpeedLimitAltitude : climbSpeedLimitAltitude;
    }
    int getCurrentSpeedLimit() const { return fmsFlightPhase == 5 ? descentSpeedLimit : climbSpeedLimit; }

    // Approach.
    int getDh() const { return dh; }
    int getMda() const { return mda; }
    int getLandingFlapConfig() const { return flapConfig; }
    void setDh(int feet) { dh = feet; }
    void setMda(int feet) { mda = feet; }
    void setLandingFlapConfig(int config) { flapConfig = config; }
    void setApproachSpeed(int knots) { approachSpeed = knots; }
    int getApproachWindDirection() const { return approachWindDirection; }
    int getApproachWindSpeed() const { return approachWindSpeed; }
    void setApproachWindDirection(int degrees) { approachWindDirection = degrees; }
    void setApproachWindSpeed(int knots) { approachWindSpeed = knots; }

    // Take-off speeds (the getters with their table fallback belong to the characteristic speeds).
    void setV1(int knots) { v1 = knots; }
    void setVr(int knots) { vr = knots; }
    void setV2(int knots) { v2 = knots; }

    // Preselections.
    int getPreselectedClimbSpeed() const { return preselectedClimbSpeed; }
    int getPreselectedCruiseSpeed() const { return preselectedCruiseSpeed; }
    int getPreselectedDescentSpeed() const { return preselectedDescentSpeed; }
    int getDescentAutoSpeed() const { return descentAutoSpeed; }
    double getPreselectedClimbMach() const { return preselectedClimbMach; }
    double getPreselectedCruiseMach() const { return preselectedCruiseMach; }
    double getPreselectedDescentMach() const { return preselectedDescentMach; }
    double getDescentAutoMach() const { return descentAutoMach; }
    void setPreselectedClimbSpeed(int knots) { preselectedClimbSpeed = knots, preselectedClimbMach = -1.0; }
    void setPreselectedCruiseSpeed(int knots) { preselectedCruiseSpeed = knots, preselectedCruiseMach = -1.0; }
    void setPreselectedDescentSpeed(int knots) { preselectedDescentSpeed = knots, preselectedDescentMach = -1.0; }
    void setPreselectedClimbMach(double mach) { preselectedClimbMach = mach, preselectedClimbSpeed = -1; }
    void setPreselectedCruiseMach(double mach) { preselectedCruiseMach = mach, preselectedCruiseSpeed = -1; }
    void setPreselectedDescentMach(double mach) { preselectedDescentMach = mach, preselectedDescentSpeed = -1; }
    void setPreselectedClimbSpeedMach(int knots, double mach) { preselectedClimbSpeed = knots, preselectedClimbMach = mach; }
    void setPreselectedCruiseSpeedMach(int knots, double mach) { preselectedCruiseSpeed = knots, preselectedCruiseMach = mach; }
    void setPreselectedDescentSpeedMach(int knots, double mach) {
        preselectedDescentSpeed = knots, preselectedDescentMach = mach;
    }

    // ECON.
    int getEconClimbSpeed() const { return econClimbSpeed; }
    int getEconCruiseSpeed() const { return econCruiseSpeed; }
    int getEconDescentSpeed() const { return econDescentSpeed; }
    double getEconClimbMach() const { return econClimbMach; }
    double getEconCruiseMach() const { return econCruiseMach; }
    double getEconDescentMach() const { return econDescentMach; }
    int isClimbSpeedEcon() const { return climbEcon; }
    int isCruiseSpeedEcon() const { return cruiseEcon; }
    int isDescentSpeedEcon() const { return descentEcon; }

    // Speed modes: 0 ECON, 1 selected, 2 EXPEDITE.
    int getClimbSpeedMode() const { return climbSpeedMode; }
    int getCruiseSpeedMode() const { return cruiseSpeedMode; }
    int getDescentSpeedMode() const { return descentSpeedMode; }
    void setClimbSpeedMode(int mode) { setSpeedMode(climbSpeedMode, climbEcon, mode); }
    void setCruiseSpeedMode(int mode) { setSpeedMode(cruiseSpeedMode, cruiseEcon, mode); }
    void setDescentSpeedMode(int mode) { setSpeedMode(descentSpeedMode, descentEcon, mode); }

    // Managed target: the speed the autopilot is asked to fly in an FMS phase
    // (-1 the current one), with the descent speed band as a side effect.
    int getManagedSpeedTarget(int phase);
    int isManagedTargetMach() const { return managedTargetIsMach; }
    int getSpeedMarginTarget() const { return marginTarget; }
    int getLowerSpeedMargin() const { return lowerMargin; }
    int getUpperSpeedMargin() const { return upperMargin; }
    int getTopOfDescentWeight() const { return topOfDescentWeight; }

    // Characteristic speeds, in knots, and thrust limits. A configuration of -1
    // means the present one; a weight (kg) of 0 or less the simulator's gross weight.
    int getLowestSelectableSpeed(int configuration, double weightKg) const;
    int getApproachSpeed(int configuration, double weightKg) const;
    // Green dot, S or F for the present configuration (-1 without an engaged FAC).
    double getManeuveringSpeed() const;
    int getV1() const;
    int getVr() const;
    int getV2() const;
    int getTableV1(int configuration) const;
    int getTableVr(int configuration) const;
    int getTableV2(int configuration) const;
    // N1 limit in percent for a thrust-lever mode (ThrustLevers' detents), 0 for idle and reverse.
    double getThrustLimit(int thrustLeverMode) const;
    double getCurrentThrustLimit() const;

    // Cost index and climate.
    int getCostIndex() const { return costIndex; }
    int getTropopause() const { return tropopause; }
    int getDefaultTropopause() const { return defaultTropopause; }
    void setTropopause(int feet) { tropopause = feet; }
    int getCruiseTemperature() const { return cruiseTemperature; }
    double getPerfFactor() const { return perfFactor; }
    void setCostIndex(int value);
    void setCruiseTemperature(int degrees);

    // Masses in the display unit (kilograms or pounds by the unit flag).
    double getBlockFuel() const { return blockFuel / unitFactor; }
    double getTakeoffWeight() const { return takeoffWeight / unitFactor; }
    double getLandingWeight() const { return landingWeight / unitFactor; }
    double getRouteReserveFuel() const { return routeReserveFuel / unitFactor; }
    double getTaxiFuel() const { return taxiFuel / unitFactor; }
    double getTripFuel() const { return tripFuel / unitFactor; }
    double getFinalFuel() const { return finalReserveFuel / unitFactor; }
    double getExtraFuel() const { return extraFuel / unitFactor; }
    double getFuelOnBoard() const { return fuelOnBoard / unitFactor; }
    double getZfw() const;
    double getGrossWeight() const;
    double getGrossWeightKg() const;
    double getTakeoffWeightKg() const { return takeoffWeight; }
    double getZfwCg() const { return zfwCg; }
    void setZfwCg(double percent) { zfwCg = percent; }
    double getRouteReservePercent() const { return routeReservePercent; }

    void setZfw(double value);
    void setBlockFuel(double value);
    void setTaxiFuel(double value);
    void setTakeoffWeight(double value) { takeoffWeight = value * unitFactor; }
    void setGrossWeight(double value);
    void setFuelOnBoard(double value);
    void setRouteReserveFuel(double value);
    void setRouteReservePercent(double percent);
    void setFinalFuel(double value);
    void setFinalTime(int minutes);

    // Times.
    int getTripTime() const { return tripTime; }
    int getFinalTime() const { return finalReserveTime; }
    int getExtraTime() const { return extraTime; }
    int getTakeoffTime() const { return takeoffTime; }
    int setTakeoffTime(int secondsOfDay) { return takeoffTime = secondsOfDay; }

    // Speeds of the flight augmentation computers; -1.0 while neither is engaged.
    static double facGreenDotSpeed(double weightKg);
    static double facSlatRetractionSpeed(double weightKg);
    static double facFlapRetractionSpeed(double weightKg);

    // Phases.
    int getFlightPhase() const { return flightPhase; }
    int getFmsFlightPhase() const { return fmsFlightPhase; }
    void setFmsFlightPhase(int phase);

    // Units and settings.
    int getUnit() const { return unit; }
    void setUnit(int flag);
    int getSaveMode() const { return saveMode; }
    void setSaveMode(int mode) { saveMode = mode; }
    int getAutoPause() const { return autoPause; }
    void setAutoPause(int value) { autoPause = value; }

    // Identity texts and the tuning constants that set them.
    const char* getAircraftType() const { return aircraftType; }
    const char* getEngineType() const { return engineType; }
    void setAircraftTuning(int v2Margin, std::string_view aircraftTypeText, std::string_view engineTypeText);
    int getV2Margin() const { return v2Margin; }

    // Tuned VOR stations.
    const NavItem* getVor1Station() const { return &vor1Station; }
    const NavItem* getVor2Station() const { return &vor2Station; }
    void setVor1Station(const NavItem& lookup) { copyNavItem(vor1Station, lookup); }
    void setVor2Station(const NavItem& lookup) { copyNavItem(vor2Station, lookup); }

    // Plans: 0 active, 1 temporary, 2 secondary, 3 the fourth plan of the ND.
    FlightPlan* getActiveFlightPlan() { return &flightPlans[0]; }
    int getActivePlanLegCount() const { return flightPlans[0].getLegCount(); }
    FlightPlan* getTemporaryFlightPlan() { return &flightPlans[1]; }
    FlightPlan* getSecondaryFlightPlan() { return &flightPlans[2]; }
    FlightPlan* getFlightPlan(int index);
    int getCruiseAltitude() const { return flightPlans[0].getCruiseAltitude(); }
    void setCruiseAltitude(int feet);
    void copyActivePlanToTemporary() { flightPlans[1].copyFrom(flightPlans[0]); }
    void copyTemporaryPlanToActive() { flightPlans[0].copyFrom(flightPlans[1]); }
    int isIdentInFlightPlans(std::u16string_view ident, int n) const;
    int getDisplayFirstLegIndex() const { return firstDrawnLeg; }
    void setDisplayFirstLegIndex(int i) { firstDrawnLeg = i, firstLegShiftRequest = 0; }
    void setDisplayFirstLegToLastPassed();
    // Distance from the FMGC position to the active plan's active leg; -1.0 without a valid position.
    double getDistanceToActiveLeg() const;

    // Sequencing data.
    double getCrossTrackError() const { return crossTrackError; }
    int getOptimumFlightLevel() const { return optimumFlightLevel; }
    int isNextLegHold() const { return nextLegIsHold; }

    // Resets.
    void resetFlightData(int full);
    void resetFlight(int showMessage);

    // Tunes VOR1 and VOR2 to two stations picked at random within 40 NM.
    void autotuneVors();
    // Where the autotune hands its picks (the MCDU's RAD NAV page: receiver 1
    // or 2, the station, course -1). No handler, no tuning: the MCDU may not exist.
    using VorAutotuneHandler = std::function<void(int receiver, const NavItem& station, int course)>;
    void setVorAutotuneHandler(VorAutotuneHandler handler) { vorAutotuneHandler_ = std::move(handler); }
    // Whether the MCDU shows a temporary plan; searched too by the ident test.
    void setTemporaryPlanShownTest(std::function<bool()> test) { temporaryPlanShown_ = std::move(test); }
    bool isTemporaryPlanShown() const { return temporaryPlanShown_ && temporaryPlanShown_(); }

    // Data, in the order of the record.
    GeoPosition position;
    double deltaLat = 0.0, deltaLon = 0.0;
    int positionValid = 0;
    int irsAlignment = 0;
    double alignmentStart = 0.0;
    double alignmentRemaining = 0.0;
    int irsModeSelectors[3] = {1, 1, 1};
    int irsAligned[3] = {0, 0, 0};
    int approachWindDirection = 0;
    int approachWindSpeed = 0;
    char aircraftType[50] = {};
    char engineType[50] = {};
    NavItem vor1Station;
    NavItem vor2Station;
    int costIndex = 50;
    int v1 = -1, vr = -1, v2 = -1;
    int v2Margin = 0;
    int approachSpeed = -1;
    int transitionAltitude = 18000;
    int reductionAltitude = 1500;
    int accelerationAltitude = 1500;
    int generatedReductionAltitude = 1500;
    int flexTemp = -1;
    int defaultFlexTemp = 41;
    int preselectedClimbSpeed = -1, preselectedCruiseSpeed = -1, preselectedDescentSpeed = -1;
    int descentAutoSpeed = -1;
    int climbEcon = 1, cruiseEcon = 1, descentEcon = 1;
    double preselectedClimbMach = -1.0, preselectedCruiseMach = -1.0, preselectedDescentMach = -1.0;
    double descentAutoMach = -1.0;
    int econClimbSpeed = 0, econCruiseSpeed = 0, econDescentSpeed = 0;
    double econClimbMach = 0.0, econCruiseMach = 0.0, econDescentMach = 0.0;
    int climbSpeedMode = 0, cruiseSpeedMode = 0, descentSpeedMode = 0;
    int climbSpeedLimitAltitude = 10000, climbSpeedLimit = 250;
    int descentSpeedLimitAltitude = 10000, descentSpeedLimit = 250;
    int managedTargetIsMach = 0;
    int topOfDescentWeight = 0;
    int dh = -1;
    int mda = -1;
    int flapConfig = 5;
    FlightPlan flightPlans[4];
    int fmsFlightPhase = 0;
    int flightPhase = 0;
    int optimumFlightLevel = -1;
    double zfwCg = 25.0;
    double zfw = -1.0;
    double takeoffWeight = -1.0;
    double landingWeight = -1.0;
    double grossWeight = -1.0;
    double grossWeightOffset = 0.0;
    double taxiFuel = 200.0;
    double tripFuel = -1.0;
    int tripTime = -1;
    double routeReserveFuel = -1.0;
    double routeReservePercent = 5.0;
    double finalReserveFuel = 0.0;
    int finalReserveTime = 0;
    double extraFuel = -1.0;
    int extraTime = -1;
    double blockFuel = -1.0;
    double fuelOnBoard = 0.0;
    double fuelOffset = 0.0;
    double bearingToFix = 0.0;
    float distanceToNextWaypoint = -1.0f;
    float distanceToFix = 0.0f;
    double crossTrackError = 99999.99;
    int managedHeadingTarget = -1;
    int takeoffTime = -1;
    int holdExitArmed = 0;
    int sequenceNow = 0;
    unsigned char approaching = 0;
    double perfFactor = 0.0;
    int tropopause = 0;
    int defaultTropopause = 36090;
    int cruiseTemperature = 0;
    int unit = 1;
    int autoPause = 0;
    int autoPauseSent = 0;   // the automatic pause of this flight went out
    int saveMode = 0;
    double unitFactor = 1.0;
    int speedLimitTarget = -1;
    int marginTarget = 0, lowerMargin = -1, upperMargin = -1;
    int nextLegIsHold = 0;
    int weightsChanged = 0;
    int firstDrawnLeg = 0;
    int firstLegShiftRequest = 0;
    float shiftMinimumDistance = 9999.99f;
    float previousDistanceToFix = -1.0f, previousDistanceToPseudo = -1.0f;
    double creationTime = 0.0;

private:
    void setSpeedMode(int& field, int& econFlag, int mode);
    void runFirstFrame();
    void updateWindRecord();
    void updateFirstLegShift();

    // Words of the frame step, fresh with every FMGC, that is with every module start.
    struct FrameWords {
        bool firstFrameDone = false;
        double liftOffTime = 0.0;
        double enginesStoppedTime = 0.0;
        double irsReferenceLat = 0.0, irsReferenceLon = 0.0;
        double windRecordTime[4] = {0.0, 0.0, 0.0, 0.0};
    };
    FrameWords frameWords_;
    FrameLinks frameLinks_;

    VorAutotuneHandler vorAutotuneHandler_;
    std::function<bool()> temporaryPlanShown_;
};

// Characteristic speeds that need no FMGC data: the reference stall speed of
// a configuration (0..5, -1 present) for a weight (kg, 0 or less: current),
// VMAX for the present configuration and gear, the maximum operating Mach and
// the VFE of the next configuration (0 from FULL).
float getStallSpeed(int configuration, double weightKg);
double getMaxSpeed();
double getMaxMach();
double getNextConfigMaxSpeed();
