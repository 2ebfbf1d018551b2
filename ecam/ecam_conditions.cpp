// The condition of every ECAM message and memo, in the order the evaluation
// switches them, the flight-phase inhibits, and the T.O and LDG memos.
#include <algorithm>

#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "systems/host_engines.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

namespace {

constexpr double kOilWarningDelay = 1.0;
constexpr double kMemoHoldSeconds = 5.0;
constexpr double kTakeoffMemoDelay = 120.0;
constexpr double kWingLowFuelKg = 750.0;
constexpr double kBothWingsLowFuelKg = 500.0;
constexpr double kGearWarningHeightFt = 750.0;
constexpr double kOverspeedMarginKnots = 10.0;
constexpr int kBrakesHotCelsius = 300;

// Each result is tested for null before use below, so an absent system drops its own messages and
// the evaluation goes on.
template <typename T>
T* object(int slot) {
    return sharedData().getPointer<T>(slot);
}

int fadecMode() {
    const ThrustLevers* levers = engineControlObject();
    return levers ? levers->getFadecMode() : ThrustLevers::kIdle;
}

}  // namespace

// A button reading 0 switches on the message at the same distance from kMsgFlightControlFault, so
// the array order must match the message slots: i = 4 pairs sec_[2] with kMsgFlightControlFault +
// 4. These come before the base evaluation, whose scan for cautions and warnings then counts them.
void AircraftSystems::evaluate() {
    const int* buttons[7] = {&elac_[0], &elac_[1], &sec_[0], &sec_[1], &sec_[2], &fac_[0], &fac_[1]};
    for (int i = 0; i < 7; ++i) setMessageActive(*getMessage(kMsgFlightControlFault + i), *buttons[i] == 0);
    EcamWarnings::evaluate();
}

// Switches the messages first, then scans them, then switches the memos. The inhibit flags are
// worked out after the messages, so the oil and generator messages follow the flight phase of the
// evaluation before, while the inhibit memos show the new one.
void EcamWarnings::evaluate() {
    const double now = SimVars::getSimulationTime();
    const int airborne = SimVars::isOnGround() ? 0 : 1;
    const int engines = std::min(hostEngineCount(), 4);
    auto set = [this](int slot, bool active) { setMessageActive(messages_[slot], active ? 1 : 0); };

    // Quantities of this frame.
    bool oilLow = false;
    if (SimVars::isOilPressureWarning()) {
        // 0.0 means no delay is running. A warning first seen at 100.0 s counts as low oil once
        // the time is past 101.0; a gap starts the delay again.
        if (oilWarningStart_ == 0.0) oilWarningStart_ = now;
        oilLow = oilWarningStart_ + kOilWarningDelay < now;
    } else {
        oilWarningStart_ = 0.0;
    }
    // With no engines both stay at -1, below the thresholds they are compared with.
    double maxN1 = -1.0, maxThrottle = -1.0;
    bool anyN1Above40 = false, engineAntiIce = false;
    for (int e = 0; e < engines; ++e) {
        const double n1 = SimVars::getEngineN1(e);
        maxN1 = std::max(maxN1, n1);
        maxThrottle = std::max(maxThrottle, SimVars::getThrottleLeverPosition(e));
        anyN1Above40 = anyN1Above40 || n1 > 40.0;
        engineAntiIce = engineAntiIce || SimVars::isEngineAntiIceOn(e);
    }
    // An engine out raises the limit, since the others then run at higher thrust: with flapConfig
    // 3, an N1 of 90 allows the gear message when an engine is out but not when all run.
    const double gearThreshold = allEnginesRunning_ ? 75.0 : 97.0;
    const bool basic = SimVars::getUserExperience() == 0;
    const int fadec = fadecMode();
    FlapsSpeedbrake* flaps = object<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    const int flapConfig = flaps ? flaps->getFlapConfiguration() : 0;
    const FuelSystem* fuel = object<FuelSystem>(kSlotFuelSystem);
    const ThrustLevers* levers = engineControlObject();
    const AutoflightLogic* autoflight = object<AutoflightLogic>(kSlotAutoflightLogic);
    const AircraftState* state = object<AircraftState>(kSlotAircraftState);
    const GpwsCallouts* gpws = object<GpwsCallouts>(kSlotGpwsCallouts);
    const bool spoilersOut = SimVars::getLeftSpoilerPosition() > 0.0 && SimVars::getRightSpoilerPosition() > 0.0;
    const bool exitOpen = SimVars::isMainExitOpen() || SimVars::isSecondExitOpen();

    set(kMsgElec, basic && SimVars::isLowVoltageWarning());
    set(kMsgVacuum, basic && SimVars::isVacuumWarning1());
    set(kMsgVacuumCaution, basic && SimVars::isVacuumWarning2());
    set(kMsgOil, basic && !takeoffInhibit_ && !landingInhibit_ && oilLow && airborne);
    set(kMsgHydraulics, basic && SimVars::isHydraulicSystemDown() && airborne);

    // Wing fuel: both wings together below 500 kg is one message, else each wing below 750 kg.
    const double left = SimVars::getLeftFuelKg(), right = SimVars::getRightFuelKg();
    // 240 and 250 kg make 490 and give the joint message; 260 and 250 kg make 510 and give the
    // left and the right message, as each is below 750.
    if (left + right < kBothWingsLowFuelKg) {
        set(kMsgFuelBothLow, true);
        set(kMsgFuelLeftLow, false);
        set(kMsgFuelRightLow, false);
        fuelLowTotal_ = 1;
    } else {
        set(kMsgFuelBothLow, false);
        set(kMsgFuelLeftLow, left < kWingLowFuelKg);
        set(kMsgFuelRightLow, right < kWingLowFuelKg);
        fuelLowTotal_ = 0;
    }

    set(kMsgCentreTankPumpsOff, fuel && SimVars::getCenterTankFuelPounds() > 0.0 && !fuel->isCenterPump1On() &&
                                    !fuel->isCenterPump2On() && flapConfig == 0);
    set(kMsgGroundSpoilersArmed, flaps && flaps->isGroundSpoilersArmed());
    set(kMsgSpeedBrakeStillOut, spoilersOut && levers && levers->getIdleN1() < levers->getTargetN1() && airborne);
    set(kMsgDoor, exitOpen && airborne);
    set(kMsgGearNotDown, airborne && fadec != ThrustLevers::kToga && SimVars::getGearHandlePosition() == 0.0 &&
                             SimVars::getRadioAltitudeFeet() < kGearWarningHeightFt &&
                             (maxN1 < gearThreshold || flapConfig > 4));
    set(kMsgSeatBelts, SimVars::isSeatBeltSignOn());
    set(kMsgNoSmoking, SimVars::isNoSmokingSignOn());
    set(kMsgThrustLocked, levers && levers->isThrustLockAlert());
    set(kMsgAutopilotOff, autoflight && autoflight->isAutopilotOffWarning());
    set(kMsgIrsInAlign, ecam_link::irsAlignmentState() == 1);
    // The level has to be set before the scan below, which counts this message as a caution unless
    // all engines are stopped.
    messages_[kMsgIrsInAlign].setLevel(allEnginesStopped_ ? kEcamMemo : kEcamCaution);
    set(kMsgBattery1Off, !battery_[0] && !allEnginesStopped_);
    set(kMsgBattery2Off, !battery_[1] && !allEnginesStopped_);
    // The host's limit is used when the link gives no speed; a limit of 350 brings the message
    // above 360.
    const double vmax = ecam_link::maxSpeed().value_or(SimVars::getMaxOperatingSpeedKnots());
    set(kMsgOverspeed, SimVars::getIndicatedAirspeedKnots() > vmax + kOverspeedMarginKnots);
    // A missing value and a negative one differ: the first gives no message, the second means not
    // set, and 0 counts as a temperature.
    const std::optional<int> flex = ecam_link::flexTemperature();
    set(kMsgFlexTempNotSet, !allEnginesStopped_ && fadec == ThrustLevers::kFlex && flex && *flex < 0);
    // The flap, speed brake, brake temperature and door checks below can show only while this flag
    // is set; updateTakeoffLandingMemos() clears it.
    const bool test = takeoffConfigTest_ != 0;
    set(kMsgFlapsNotTakeoff, test && (flapConfig < 2 || flapConfig > 4));
    set(kMsgSpeedBrakeNotRetracted, test && spoilersOut);
    set(kMsgBrakesHot, test && state &&
                           (state->getBrakeTemperature(0) > kBrakesHotCelsius ||
                            state->getBrakeTemperature(1) > kBrakesHotCelsius));
    set(kMsgDoorNotClosed, test && exitOpen);
    set(kMsgParkingBrakeOn, !airborne && anyN1Above40 && SimVars::isParkingBrakeSet());
    set(kMsgGpwsSystemOff, gpws && gpws->isSystemOn() == 0);
    set(kMsgGpwsGlideSlopeOff, gpws && gpws->isGlideSlopeModeOn() == 0);
    set(kMsgGpwsFlapModeOff, gpws && gpws->getFlapAlertSwitch() == 0);
    // Runs before the scan so that engine fires count in it, and before the memos because LAND
    // ASAP reads anyFire_.
    evaluateEngines(engines, basic ? 1 : 0, airborne);

    anyCaution_ = anyWarning_ = 0;
    for (const EcamMessage& m : messages_) {
        if (!m.isActive()) continue;
        if (m.getLevel() == kEcamCaution) anyCaution_ = 1;
        if (m.getLevel() == kEcamWarning) anyWarning_ = 1;
    }
    updateAutoflightMemos();
    const int phase = ecam_link::flightPhase();
    takeoffInhibit_ = phase >= 3 && phase <= 5 ? 1 : 0;
    landingInhibit_ = phase == 7 || phase == 8 ? 1 : 0;

    // Memos, switched directly.
    auto memo = [this](int slot, bool active) { memos_[slot].setActive(active ? 1 : 0); };
    const bool parkingBrake = SimVars::isParkingBrakeSet() != 0;
    memo(kMemoParkingBrake, parkingBrake);
    // Memos are kept apart from messages_, so one at caution level does not set anyCaution_.
    memos_[kMemoParkingBrake].setLevel(!SimVars::isVariable560NotThree() || anyN1Above40 ? kEcamCaution : kEcamMemo);
    memo(kMemoSpeedBrake, spoilersOut);
    memos_[kMemoSpeedBrake].setLevel(maxThrottle > 1000.0 ? kEcamCaution : kEcamMemo);
    memo(kMemoAutopilotOff, autopilotOffMemo_);
    memo(kMemoAutothrustOff, autothrustOffMemo_);
    memo(kMemoTakeoffInhibit, takeoffInhibit_);
    memo(kMemoLandingInhibit, landingInhibit_);
    const int autobrake = SimVars::getAutobrakeSetting();
    memo(kMemoAutobrakeLow, autobrake == 2);
    memo(kMemoAutobrakeMed, autobrake == 4);
    // Both 5 and 0 show MAX; a setting of 1 or 3 shows none of the three memos.
    memo(kMemoAutobrakeMax, autobrake == 5 || autobrake == 0);
    // Without an APU object both memos keep their last state. With one, the bleed memo replaces
    // the available memo.
    if (const Apu* apu = object<Apu>(kSlotApu)) {
        memo(kMemoApuAvailable, apu->isAvailable() && !apu->isBleedOn());
        memo(kMemoApuBleed, apu->isBleedOn());
    }
    memo(kMemoLandingLights, SimVars::isLandingLightOn());
    memo(kMemoStrobesOff, airborne && !SimVars::isStrobeLightOn());
    memo(kMemoEngineAntiIce, engineAntiIce);
    memo(kMemoWingAntiIce, SimVars::isWingAntiIceOn());
    memo(kMemoIgnition, (SimVars::getEngineModeSelector() != 0 && airborne) || engineAntiIce);
    memo(kMemoNoseWheelSteering, noseWheelSteering_ && state && state->getPushbackType() == 0);
    memos_[kMemoNoseWheelSteering].setLevel(allEnginesStopped_ ? kEcamMemo : kEcamCaution);
    memo(kMemoHydraulicPtu, state && state->getPtuDirection() != 0);
    memo(kMemoLandAsap, airborne && (anyFire_ || fuelLowTotal_));
    memo(kMemoCentreTankFeeding, fuel && fuel->isCentreFeeding());
    memo(kMemoGpwsFlap3, gpws && gpws->getFlapModeSwitch() == 0);
}

// Each message slot is the first engine's slot plus e. The engine-off and pressure messages need
// the basic setting and flight; fire needs neither.
void EcamWarnings::evaluateEngines(int engines, int basic, int airborne) {
    anyFire_ = 0;
    for (int e = 0; e < engines; ++e) {
        const bool turning = SimVars::isEngineTurning(e) != 0;
        setMessageActive(messages_[kMsgEngineOff + e], basic && !turning && airborne);
        setMessageActive(messages_[kMsgOilPressure + e], basic && airborne && SimVars::getEngineOilPressure(e) < 10.0);
        setMessageActive(messages_[kMsgFuelPressure + e], basic && airborne && SimVars::getEngineFuelPressure(e) < 2000.0);
        const bool fire = SimVars::isEngineOnFire(e) != 0;
        setMessageActive(messages_[kMsgEngineFire + e], fire);
        if (fire) anyFire_ = 1;
        setMessageActive(messages_[kMsgGeneratorOff + e],
                         !takeoffInhibit_ && turning && !SimVars::isGeneratorSwitchOn(e));
    }
}

void EcamWarnings::updateAutoflightMemos() {
    const double now = SimVars::getSimulationTime();
    const AutoflightLogic* autoflight = object<AutoflightLogic>(kSlotAutoflightLogic);
    // Returning here leaves the memo flags and the remembered states as they were.
    if (!autoflight) return;

    // A/P OFF: the autopilot let go while the host's master is off, for 5 s.
    const int apState = autoflight->getAutopilotState();
    // Comparing with the last state catches the moment of release, so a state that stays 0 does
    // not restart the 5 s.
    if (apState != previousAutopilotState_ && apState == 0) {
        autopilotOffMemo_ = 1;
        autopilotOffStart_ = now;
    }
    // Tested in the same pass as the start, so with the host's autopilot on the memo is dropped
    // before it shows. After a release at 200.0 s it goes once the time is past 205.0.
    if (SimVars::isAutopilotOn() || now > autopilotOffStart_ + kMemoHoldSeconds) {
        autopilotOffMemo_ = 0;
        autopilotOffStart_ = 0.0;
    }
    previousAutopilotState_ = apState;

    // A/THR OFF: the disconnect with its sound above 50 ft, for 5 s unless A/THR comes back.
    if (previousAutothrustEngaged_ && autoflight->isAutothrustOff()) {
        // Power and height decide the sound alone; the memo starts at any height.
        if (isPowered() && SimVars::getRadioAltitudeFeetRounded() > 50) {
            if (SoundManager* s = object<SoundManager>(kSlotSoundManager)) s->playAthrDisengage();
        }
        autothrustOffMemo_ = 1;
        autothrustOffStart_ = now;
    }
    if (autoflight->isAutothrustActive() || now > autothrustOffStart_ + kMemoHoldSeconds) {
        autothrustOffMemo_ = 0;
        autothrustOffStart_ = 0.0;
    }
    previousAutothrustEngaged_ = autoflight->isAutothrustEngaged();
}

void EcamWarnings::updateTakeoffLandingMemos() {
    const double now = SimVars::getSimulationTime();
    const int radioAltitude = SimVars::getRadioAltitudeFeetRounded();
    const int onGround = SimVars::isOnGround() ? 1 : 0;
    const int fadec = fadecMode();

    // Passing 30 ft disarms the memo until all engines have been stopped again, so it does not
    // return while taxiing in after a landing.
    if (allEnginesStopped_) takeoffMemoArmed_ = 1;
    else if (radioAltitude > 30) takeoffMemoArmed_ = 0;

    // Must come before the next line, which clears thrustTriggeredTest_: idle ends a test that has
    // this flag set, while one without it lasts until the aircraft is above 50 ft.
    if (radioAltitude > 50 || (thrustTriggeredTest_ && fadec == ThrustLevers::kIdle)) takeoffConfigTest_ = 0;
    if (fadec == ThrustLevers::kIdle) thrustTriggeredTest_ = 0;

    // Once, 120 s after the first engine start on the ground.
    if (allEnginesStopped_) {
        takeoffMemoTimer_ = 0.0;
    } else if (takeoffMemoTimer_ == 0.0) {
        // 0.0 marks the timer as not started. With an engine started at 300 s the memo shows once
        // the time is past 420, provided the aircraft is on the ground and the memo is armed.
        takeoffMemoTimer_ = now;
    } else if (now - takeoffMemoTimer_ > kTakeoffMemoDelay && onGround && takeoffMemoArmed_) {
        takeoffMemoShown_ = 1;
        // Without this the memo would come back on a later pass after takeoff thrust had cleared
        // it and the levers had returned.
        takeoffMemoArmed_ = 0;
    }
    if (fadec >= ThrustLevers::kFlex || allEnginesStopped_) {
        takeoffMemoShown_ = 0;
        takeoffConfigButton_ = 0;
    }

    const int gearDown = SimVars::isGearDown() ? 1 : 0;
    if (!takeoffMemoShown_ && !takeoffInhibit_ && !onGround) {
        // At 1200 ft the memo can appear with the gear down; with the gear up it waits for 800.
        // Outside these limits the flag stays as it was.
        if ((radioAltitude <= 1500 && gearDown) || (radioAltitude <= 800 && !gearDown)) {
            landingMemoShown_ = fadec < ThrustLevers::kFlex ? 1 : 0;
        }
    }
    if (onGround && SimVars::getGroundVelocityKnots() < 80.0) {
        landingMemoShown_ = 0;
    } else if (radioAltitude > 1500 || fadec >= ThrustLevers::kFlex || anyWarning_) {
        // Runs after the memo was set above, so a warning or takeoff thrust wins in the same pass;
        // in flight the memo can return when the cause is gone.
        landingMemoShown_ = 0;
    }
}
