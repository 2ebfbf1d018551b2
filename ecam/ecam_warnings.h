#pragma once
// The warning engine and the aircraft-systems object derived from it: the 76
// ECAM messages and 23 memos switched every frame from the aircraft's state,
// the warning and caution counters with the caution chime, the T.O and LDG
// memos, the pilot's clear, recall and T.O CONFIG, and the overhead and
// pedestal switches the engine keeps in step with the host. Panel thread only.
#include <cstdint>

#include "display/ecam_message.h"

class EcamWarnings {
public:
    static constexpr int kMessageCount = 76;
    static constexpr int kMemoCount = 23;

    // Message slots read by name elsewhere.
    enum MessageSlot : int {
        kMsgGroundSpoilersArmed = 0,
        kMsgFuelLeftLow = 2, kMsgFuelRightLow = 3, kMsgFuelBothLow = 4,
        kMsgEngineOff = 5,            // + engine index, four slots
        kMsgEngineFire = 9,           // + engine index
        kMsgDoor = 13,
        kMsgOverspeed = 16,
        kMsgGeneratorOff = 19,        // + engine index
        kMsgBattery1Off = 23, kMsgBattery2Off = 24,
        kMsgElec = 25, kMsgVacuum = 26, kMsgVacuumCaution = 27, kMsgOil = 28, kMsgHydraulics = 29,
        kMsgOilPressure = 32,         // + engine index
        kMsgFuelPressure = 36,        // + engine index
        kMsgSeatBelts = 40, kMsgNoSmoking = 41,
        kMsgGearNotDown = 45,
        kMsgCentreTankPumpsOff = 50,
        kMsgThrustLocked = 52,
        kMsgAutopilotOff = 53,
        kMsgFlapsNotTakeoff = 54, kMsgSpeedBrakeNotRetracted = 56, kMsgBrakesHot = 57, kMsgDoorNotClosed = 58,
        kMsgParkingBrakeOn = 59,
        kMsgIrsInAlign = 60,
        kMsgFlexTempNotSet = 61,
        kMsgFlightControlFault = 62,  // ELAC 1, ELAC 2, SEC 1, SEC 2, SEC 3, FAC 1, FAC 2
        kMsgGpwsSystemOff = 72, kMsgGpwsGlideSlopeOff = 73, kMsgGpwsFlapModeOff = 74,
        kMsgSpeedBrakeStillOut = 75,
    };
    enum MemoSlot : int {
        kMemoParkingBrake = 0, kMemoSpeedBrake = 1, kMemoEngineAntiIce = 2, kMemoWingAntiIce = 3,
        kMemoAutopilotOff = 4, kMemoAutothrustOff = 5,
        kMemoAutobrakeLow = 7, kMemoAutobrakeMed = 8, kMemoAutobrakeMax = 9,
        kMemoTakeoffInhibit = 11, kMemoLandingInhibit = 12,
        kMemoApuAvailable = 13, kMemoApuBleed = 14, kMemoLandingLights = 15, kMemoStrobesOff = 16,
        kMemoIgnition = 17, kMemoNoseWheelSteering = 18, kMemoHydraulicPtu = 19, kMemoLandAsap = 20,
        kMemoCentreTankFeeding = 21, kMemoGpwsFlap3 = 22,
    };

    // Host events the engine sends, each with value 0.
    static constexpr std::uint32_t kEvPanelLightsOff = 66057;
    static constexpr std::uint32_t kEvGearUp = 66079;
    static constexpr std::uint32_t kEvGearDown = 66080;
    static constexpr std::uint32_t kEvGearToggle = 65570;
    static constexpr std::uint32_t kEvStrobesOn = 66052;
    static constexpr std::uint32_t kEvStrobesOff = 66053;
    static constexpr std::uint32_t kEvPitotHeatOn = 66072;
    static constexpr std::uint32_t kEvPitotHeatOff = 66073;
    static constexpr std::uint32_t kEvBatteryMasterToggle = 66241;
    static constexpr std::uint32_t kEvColdAndDarkDone = 66030;   // the last event of the cold-and-dark set-up

    // Switch positions.
    static constexpr int kCabinSignPositions = 3;     // OFF, AUTO, ON
    static constexpr int kStrobePositions = 3;        // OFF, AUTO, ON
    static constexpr int kSelectorPositions = 3;      // pack flow and cross bleed: 0..2
    static constexpr int kTemperaturePositions = 7;   // 18 to 30 degrees C
    static constexpr int kAdirsDisplayPositions = 6;
    static constexpr int kAdirsSystemPositions = 4;   // off, IR 1 to 3
    static constexpr double kGearSpeedLimitKnots = 260.0;

    EcamWarnings();
    virtual ~EcamWarnings() = default;

    // The per-frame step.
    virtual void update();
    // Electrical power on the aircraft: APU generator, an engine generator,
    // the battery master or external power.
    virtual int isPowered();
    // The pilot brakes above 30 kt after the take-off phases: autobrake off.
    virtual void disarmAutobrakeOnBraking();
    virtual int isFacEngaged() = 0;
    // Every message and memo condition; the derived class adds its computers first.
    virtual void evaluate();

    // Messages and memos.
    // The evaluation's only way to switch a message: counts a new warning or
    // caution outside the inhibit phases while powered, and chimes the caution.
    void setMessageActive(EcamMessage& m, int active);
    // Slots 0..75; null outside.
    EcamMessage* getMessage(int slot);
    const EcamMessage* getMessage(int slot) const;
    EcamMessage* getMemo(int slot);
    const EcamMessage* getMemo(int slot) const;

    // The pilot's ECAM commands.
    void clearEcamAlerts();
    void recallEcamAlerts();
    void setTakeoffConfigButton(int pressed);
    int getTakeoffConfigButton() const { return takeoffConfigButton_; }
    void startTakeoffConfigTest(int fromThrust);
    void endTakeoffConfigTest() { takeoffConfigTest_ = 0; }
    int isTakeoffConfigTestActive() const { return takeoffConfigTest_; }
    int isTakeoffMemoShown() const { return takeoffMemoShown_; }
    int isLandingMemoShown() const { return landingMemoShown_; }

    // The IRS alignment message, slot 60: "IRS IN ALIGN %d MIN" up to 7
    // minutes, "IRS IN ALIGN > 7 MIN" above.
    void setIrsAlignMinutes(int minutes);
    // The "Traffic" call, at most every 30 s and only airborne.
    void announceTraffic();

    void resetAlertCounters();
    int getWarningCount() const { return warningCount_; }
    int getCautionCount() const { return cautionCount_; }
    int hasActiveWarning() const { return anyWarning_; }
    int hasActiveCaution() const { return anyCaution_; }
    int isTakeoffInhibit() const { return takeoffInhibit_; }
    int isLandingInhibit() const { return landingInhibit_; }

    // Every engine of the host's engine count turns / none turns; with no
    // engines both hold. Recomputed by every update.
    void updateEngineRunFlags();
    int areAllEnginesRunning() const { return allEnginesRunning_; }
    int areAllEnginesStopped() const { return allEnginesStopped_; }

    // The T.O and LDG memos and the end of the T.O configuration test, before the evaluation.
    void updateTakeoffLandingMemos();

    // Cockpit switches. Indexed accessors read 0 and store nothing outside their arrays.
    int getPtuSwitch() const { return ptu_; }
    void setPtuSwitch(int on);
    int getYellowElecPumpSwitch() const { return yellowElecPump_; }
    void setYellowElecPumpSwitch(int on) { yellowElecPump_ = on; }
    int getHydPumpSwitch(int system) const { return system >= 0 && system < 3 ? hydPump_[system] : 0; }
    void setHydPumpSwitch(int system, int on) {
        if (system >= 0 && system < 3) hydPump_[system] = on;
    }
    // The panel flood light: the level goes to "LV_FloodLight" as well.
    int getFloodLight() const { return floodLight_; }
    void setFloodLight(int level);
    void toggleFloodLight() { setFloodLight(floodLight_ == 0 ? 1 : 0); }
    int getStrobeSwitch() const { return strobe_; }   // 0 OFF, 1 AUTO, 2 ON
    void setStrobeSwitch(int position) { strobe_ = clampPosition(position, kStrobePositions); }
    int isStrobeEventFromSync() const { return strobeEventFromSync_; }
    int getSeatBeltsSwitch() const { return seatBelts_; }   // 0 OFF, 1 AUTO, 2 ON
    void setSeatBeltsSwitch(int position) { seatBelts_ = clampPosition(position, kCabinSignPositions); }
    int getNoSmokingSwitch() const { return noSmoking_; }
    void setNoSmokingSwitch(int position) { noSmoking_ = clampPosition(position, kCabinSignPositions); }
    int isBatteryOn(int battery) const { return battery == 0 || battery == 1 ? battery_[battery] : 0; }
    void toggleBattery(int battery) {
        if (battery == 0 || battery == 1) battery_[battery] = !battery_[battery];
    }
    // 0 lights the battery's FAULT light; set every frame.
    int isBatteryHealthy(int battery) const { return battery == 0 || battery == 1 ? batteryHealthy_[battery] : 0; }
    int isBatteryEventFromSync() const { return batteryEventFromSync_; }
    // 0 with the pushbutton off, else the host bus voltage + 2, times the battery's own factor.
    float getBatteryVoltage(int battery);
    int getExternalPowerSwitch() const { return externalPower_; }
    void setExternalPowerSwitch(int on) { externalPower_ = on; }
    int getAdirsDisplaySelector() const { return adirsDisplay_; }
    void setAdirsDisplaySelector(int position) { adirsDisplay_ = clampPosition(position, kAdirsDisplayPositions); }
    int getAdirsSystemSelector() const { return adirsSystem_; }
    void setAdirsSystemSelector(int position) { adirsSystem_ = clampPosition(position, kAdirsSystemPositions); }
    int getPackFlowSelector() const { return packFlow_; }
    void setPackFlowSelector(int position) { packFlow_ = clampPosition(position, kSelectorPositions); }
    // The cross-bleed selector: 0 shut, 1 auto, 2 open.
    int getCrossBleedSelector() const { return crossBleed_; }
    void setCrossBleedSelector(int position) { crossBleed_ = clampPosition(position, kSelectorPositions); }
    // Zone temperature selectors; each also sets the zone's target, 18 + 2 x position degrees C.
    int getCockpitTempSelector() const { return cockpitTemp_; }
    int getFwdCabinTempSelector() const { return fwdCabinTemp_; }
    int getAftCabinTempSelector() const { return aftCabinTemp_; }
    void setCockpitTempSelector(int position);
    void setFwdCabinTempSelector(int position);
    void setAftCabinTempSelector(int position);
    int getHotAirSwitch() const { return hotAir_; }
    void setHotAirSwitch(int on) { hotAir_ = on; }
    int getPackSwitch(int pack) const { return pack >= 0 && pack < 4 ? pack_[pack] : 0; }
    void setPackSwitch(int pack, int on) {
        if (pack >= 0 && pack < 4) pack_[pack] = on != 0 ? 1 : 0;
    }
    int getEngineBleedSwitch(int engine) const { return engine >= 0 && engine < 4 ? engineBleed_[engine] : 0; }
    void setEngineBleedSwitch(int engine, int on) {
        if (engine >= 0 && engine < 4) engineBleed_[engine] = on != 0 ? 1 : 0;
    }
    // 0 automatic (on airborne, off on the ground), 1 forced on.
    int getProbeHeatSwitch() const { return probeHeat_; }
    void toggleProbeHeatSwitch() { probeHeat_ = !probeHeat_; }
    // The cockpit gear lever; the host's gear events move it unless the engine's own sync holds it.
    int isGearLeverDown() const { return gearLever_; }
    void toggleGearLever();
    void setGearLever(int down);
    int isGearLeverLocked() const { return gearLeverLock_; }

    // Engines, generators, batteries, lights, APU and fuel pumps off: the
    // aircraft as left cold and dark, each step a host event or a switch.
    void setColdAndDark();

    // Per-frame parts of the update.
    int getAutoSignsState();
    void updateCabinSigns();
    void disarmAutobrakeAfterTakeoff();

protected:
    static int clampPosition(int position, int count) {
        return position < 0 ? 0 : (position >= count ? count - 1 : position);
    }

private:
    void buildMessageTable();
    void evaluateEngines(int engines, int basicFailures, int airborne);
    void updateAutoflightMemos();
    void syncGearLever();
    void syncStrobes();
    void syncProbeHeat();
    void syncBatteries();
    void syncDisplayLists();
    void traceMemoChanges();

    EcamMessage messages_[kMessageCount];
    EcamMessage memos_[kMemoCount];
    int allEnginesRunning_ = 0;
    int allEnginesStopped_ = 0;
    int takeoffMemoShown_ = 0;
    int landingMemoShown_ = 0;
    int takeoffInhibit_ = 0;
    int landingInhibit_ = 0;
    int anyCaution_ = 0;
    int anyWarning_ = 0;
    int takeoffConfigButton_ = 0;
    int takeoffConfigTest_ = 0;
    int noseWheelSteering_ = 0;
    double lastTrafficAlert_ = 0.0;
    int thrustTriggeredTest_ = 0;
    int cautionCount_ = 0;
    int warningCount_ = 0;

    // Cockpit switches.
    int ptu_ = 1;
    int yellowElecPump_ = 0;
    int hydPump_[3] = {1, 1, 1};
    int floodLight_ = 0;
    int strobe_ = 0;
    int strobeEventFromSync_ = 0;
    int seatBelts_ = 0;
    int noSmoking_ = 0;
    int battery_[2] = {0, 0};
    int batteryHealthy_[2] = {1, 1};
    int batteryEventFromSync_ = 0;
    int externalPower_ = 0;
    int adirsDisplay_ = 2;
    int adirsSystem_ = 1;
    int packFlow_ = 1;
    int crossBleed_ = 1;
    int cockpitTemp_ = 3, fwdCabinTemp_ = 3, aftCabinTemp_ = 3;
    int hotAir_ = 1;
    int pack_[4] = {1, 1, 1, 1};
    int engineBleed_[4] = {1, 1, 1, 1};
    int probeHeat_ = 0;
    std::uint8_t gearLever_ = 0;
    std::uint8_t gearLeverLock_ = 0;

    // State the frame keeps between frames.
    bool gearLeverFromHost_ = true;     // the first sync takes the lever from the host handle
    bool unitsSent_ = false;            // the settings' unit reached both ECAM displays
    double oilWarningStart_ = 0.0;
    int fuelLowTotal_ = 0;
    int anyFire_ = 0;
    int autopilotOffMemo_ = 0;
    double autopilotOffStart_ = 0.0;
    int previousAutopilotState_ = 0;
    int autothrustOffMemo_ = 0;
    double autothrustOffStart_ = 0.0;
    int previousAutothrustEngaged_ = 0;
    int takeoffMemoArmed_ = 1;
    double takeoffMemoTimer_ = 0.0;
    int autoSignsLatch_ = 0;
    int previousSeatBeltSign_ = 0;
    int previousNoSmokingSign_ = 0;
    int autobrakeArmed_ = 0;
    double autobrakeStart_ = 0.0;
    int tracedMemoActive_[kMemoCount] = {};
    int tracedTakeoffMemo_ = 0;
    int tracedLandingMemo_ = 0;
    bool batteryFactorsDrawn_ = false;
    double batteryFactor_[2] = {1.0, 1.0};
};

class AircraftSystems : public EcamWarnings {
public:
    AircraftSystems();

    // The flight-control computer pushbuttons, 1 = on. Indexes outside read off and store nothing.
    int isElacOn(int index) const { return index >= 0 && index < 2 ? elac_[index] : 0; }
    int isSecOn(int index) const { return index >= 0 && index < 3 ? sec_[index] : 0; }
    int isFacOn(int index) const { return index >= 0 && index < 2 ? fac_[index] : 0; }
    void setElac(int index, int on) {
        if (index >= 0 && index < 2) elac_[index] = on;
    }
    void setSec(int index, int on) {
        if (index >= 0 && index < 3) sec_[index] = on;
    }
    void setFac(int index, int on) {
        if (index >= 0 && index < 2) fac_[index] = on;
    }
    // FAC 1 or FAC 2 on.
    int isFacEngaged() override { return fac_[0] != 0 || fac_[1] != 0 ? 1 : 0; }
    // The seven computers' fault cautions, then the engine's conditions.
    void evaluate() override;

private:
    int elac_[2] = {1, 1};
    int sec_[3] = {1, 1, 1};
    int fac_[2] = {1, 1};
};

// Allocates the aircraft-systems object; null when the allocation fails.
AircraftSystems* createAircraftSystems();
