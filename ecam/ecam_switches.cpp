// The cockpit switches the warning engine keeps, and how each frame holds the
// host's gear, strobes, probe heat, batteries and cabin signs in step with
// them; the two autobrake disarm rules and the cold-and-dark set-up.
#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/named_variable.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/crt_rand.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/fuel_system.h"
#include "systems/host_engines.h"
#include "systems/sound_manager.h"
#include "systems/switch_toggle_sync.h"

namespace {

// Cold and dark: the four engine positions, the generators, masters and lights.
constexpr std::uint32_t kEvEngineCutoff[4] = {65987, 65992, 65997, 66002};
constexpr std::uint32_t kEvGeneratorToggle = 66363;   // + engine index
constexpr std::uint32_t kEvAvionicsMasterToggle = 66293;
constexpr std::uint32_t kEvLandingLightsOff = 66060;
constexpr std::uint32_t kEvNavLightToggle = 66379;
// Lights read on call (beacon, wing, taxi, runway turn-off) and the toggle each takes.
constexpr struct {
    std::int32_t token;
    std::uint32_t toggle;
} kCallLights[] = {{368, 66239}, {621, 66378}, {369, 66240}, {622, 66377}};

constexpr double kAutoSignsAltitudeFt = 10000.0;
// Seconds of simulation time for which the disarm conditions must hold without a break.
constexpr double kAutobrakeDisarmDelay = 10.0;
// Off is 1 on this scale, not 0, so settings are compared with this constant and never tested
// against zero.
constexpr int kAutobrakeOff = 1;

void send(std::uint32_t event) { platform::gauge::sendHostKeyEvent(event, 0); }

// Reads a host variable by its token: the lookup works on the record's id, and any value other
// than zero counts as on.
bool hostTokenSet(std::int32_t id) {
    platform::gauge::HostTokenVar record;
    record.id = id;
    platform::gauge::lookupModuleVariable(record);
    return record.asDouble() != 0.0;
}

AircraftState* aircraftState() { return sharedData().getPointer<AircraftState>(kSlotAircraftState); }

// Two degrees a step from 18, so position 3 gives 24. Nothing is limited here; the setters clamp
// the position first.
int temperatureTarget(int position) { return 18 + 2 * position; }

// A missing sync object reads as no AC power, which makes syncStrobes() put lit strobes out and
// keeps it from lighting them.
bool acPowerAvailable() {
    const SwitchToggleSync* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync);
    return sync && sync->isAcPowerAvailable();
}

}  // namespace

// The position is kept even without an aircraft state object. update() sends it again every frame,
// so an object created later still receives it.
void EcamWarnings::setPtuSwitch(int on) {
    ptu_ = on;
    if (AircraftState* state = aircraftState()) state->setPtuSwitch(on);
}

void EcamWarnings::setFloodLight(int level) {
    floodLight_ = level;
    setNamedVariable("LV_FloodLight", level);
}

// The clamped position is stored and the target derived from it, so the two agree. Unlike the PTU
// switch, the target is not repeated by update(): an aircraft state object that appears after this
// call has to wait for the next turn of the selector.
void EcamWarnings::setCockpitTempSelector(int position) {
    cockpitTemp_ = clampPosition(position, kTemperaturePositions);
    if (AircraftState* state = aircraftState()) state->setCockpitTargetTemperature(temperatureTarget(cockpitTemp_));
}
void EcamWarnings::setFwdCabinTempSelector(int position) {
    fwdCabinTemp_ = clampPosition(position, kTemperaturePositions);
    if (AircraftState* state = aircraftState()) state->setFwdCabinTargetTemperature(temperatureTarget(fwdCabinTemp_));
}
void EcamWarnings::setAftCabinTempSelector(int position) {
    aftCabinTemp_ = clampPosition(position, kTemperaturePositions);
    if (AircraftState* state = aircraftState()) state->setAftCabinTargetTemperature(temperatureTarget(aftCabinTemp_));
}

// Both batteries share the host's single voltage, and a fixed factor per battery sets their
// readings apart. With 24 V from the host and a factor of 1.05 the result is (24 + 2) * 1.05 =
// 27.3 V. A battery that is switched off reads 0. The index goes straight into the factor array,
// so it must be a valid battery.
float EcamWarnings::getBatteryVoltage(int battery) {
    // Factors between 1.0 and 1.1 are drawn once and kept. Drawing them on each call would make
    // the reading jump from frame to frame.
    if (!batteryFactorsDrawn_) {
        batteryFactorsDrawn_ = true;
        for (double& f : batteryFactor_) f = 1.0 + platform::crt::rand() / static_cast<double>(platform::crt::kRandMax) * 0.1;
    }
    if (!isBatteryOn(battery)) return 0.0f;
    return static_cast<float>((SimVars::getBatteryVoltage() + 2.0) * batteryFactor_[battery]);
}

// A locked lever ignores the request altogether; nothing is remembered for when the lock opens.
void EcamWarnings::toggleGearLever() {
    if (!gearLeverLock_) gearLever_ = !gearLever_;
}

void EcamWarnings::setGearLever(int down) {
    if (!gearLeverLock_) gearLever_ = down != 0 ? 1 : 0;
}

// Compares the lever with the host's handle and sends at most one event a frame. The lock is set
// first and opened again only in the last branch, where nothing had to be sent, so the lever
// cannot be moved while the host still has to catch up.
void EcamWarnings::syncGearLever() {
    const double handle = SimVars::getGearHandlePosition();
    // Once, the host's handle overrules the lever. This comes before the comparison below, which
    // would otherwise work with the old lever position and could move the host's gear to match it.
    if (gearLeverFromHost_) {
        gearLever_ = handle > 0.0 ? 1 : 0;
        gearLeverFromHost_ = false;
    }
    const double speed = SimVars::getIndicatedAirspeedKnots();
    gearLeverLock_ = 1;
    // Raises the host's handle but leaves the lever down. At 270 kt the gear goes up; once the
    // speed falls to 255 kt, the next branch finds the lever still down and sends gear down. At
    // exactly 260 kt neither branch acts.
    if (!SimVars::isGearDown() && gearLever_ && handle > 0.0 && speed > kGearSpeedLimitKnots) {
        // The gear does not extend above 260 kt.
        send(kEvGearUp);
    } else if (SimVars::isGearUp() && gearLever_ && handle == 0.0 && speed < kGearSpeedLimitKnots) {
        send(kEvGearDown);
    } else if (!gearLever_ && handle > 0.0) {
        // The handle is known to be down here, so a toggle can only raise it.
        send(kEvGearToggle);
    } else {
        gearLeverLock_ = 0;
    }
}

// Position 0 is off, 1 lights the strobes in the air only and 2 is on; either of the last two
// needs AC power. Events go out only when the host disagrees, so a settled state sends nothing.
void EcamWarnings::syncStrobes() {
    strobeEventFromSync_ = 0;
    const bool hostOn = SimVars::isStrobeLightOn() != 0;
    const bool airborne = !SimVars::isOnGround();
    const bool ac = acPowerAvailable();
    if (!hostOn && ac && (strobe_ == 2 || (strobe_ == 1 && airborne))) {
        // Marks the coming event as this method's own. It is set before the send so that whatever
        // handles the event finds it in place, and cleared at the start of the next pass.
        strobeEventFromSync_ = 1;
        send(kEvStrobesOn);
    } else if (hostOn && (!ac || strobe_ == 0 || (strobe_ == 1 && !airborne))) {
        strobeEventFromSync_ = 1;
        send(kEvStrobesOff);
    }
}

// With the switch off, the heat follows it on the ground only; in the air it is turned on
// regardless. An off selection made in flight therefore takes effect after landing.
void EcamWarnings::syncProbeHeat() {
    const bool hostOn = SimVars::isPitotHeatOn() != 0;
    if (probeHeat_) {
        if (!hostOn) send(kEvPitotHeatOn);
    } else if (SimVars::isOnGround()) {
        if (hostOn) send(kEvPitotHeatOff);
    } else if (!hostOn) {
        send(kEvPitotHeatOn);
    }
}

void EcamWarnings::syncBatteries() {
    batteryEventFromSync_ = 0;
    const double volts = SimVars::getBatteryVoltage();
    // A battery that is switched off counts as healthy, so low voltage marks only those in use.
    // Both are judged by the same host voltage.
    for (int i = 0; i < 2; ++i) batteryHealthy_[i] = !battery_[i] || volts >= 10.0 ? 1 : 0;
    const bool master = SimVars::isBatteryMasterOn() != 0;
    // The host has one master for two switches: it should be on while either battery is. As the
    // event is a toggle, it may go out only on a mismatch. Switching off one battery while the
    // other stays on sends nothing.
    const bool anyOn = battery_[0] || battery_[1];
    if ((anyOn && !master) || (!anyOn && master)) {
        batteryEventFromSync_ = 1;
        send(kEvBatteryMasterToggle);
    }
}

// A latch, so the signs hold between their on and off conditions. Taxiing above 1 kt sets it, and
// it stays set when the aircraft stops with engines running. Climbing past 10000 ft releases it,
// descending below sets it again, and at exactly 10000 ft it keeps its state. On the ground it
// takes stopped engines and the parking brake to release it.
int EcamWarnings::getAutoSignsState() {
    const bool onGround = SimVars::isOnGround() != 0;
    const double altitude = SimVars::getBaroAltitudeFeet();
    if (autoSignsLatch_ == 0) {
        if ((onGround && SimVars::getGroundSpeedKnots() > 1.0) || (!onGround && altitude < kAutoSignsAltitudeFt)) {
            autoSignsLatch_ = 1;
        }
    } else if ((!onGround && altitude > kAutoSignsAltitudeFt) ||
               (onGround && allEnginesStopped_ && SimVars::isParkingBrakeSet())) {
        autoSignsLatch_ = 0;
    }
    return autoSignsLatch_;
}

void EcamWarnings::updateCabinSigns() {
    const int belts = seatBelts_ == 0 ? 0 : (seatBelts_ == 1 ? getAutoSignsState() : 1);
    const int smoking = noSmoking_ == 0 ? 0 : 1;
    SimVars::setSeatBeltSign(belts);
    SimVars::setNoSmokingSign(smoking);
    // The chime needs power, but the previous states are stored below either way. A change made
    // without power is thus not chimed later, when power returns.
    if (isPowered() && (belts != previousSeatBeltSign_ || smoking != previousNoSmokingSign_)) {
        if (SoundManager* s = sharedData().getPointer<SoundManager>(kSlotSoundManager)) s->playSigns();
    }
    previousSeatBeltSign_ = belts;
    previousNoSmokingSign_ = smoking;
}

void EcamWarnings::disarmAutobrakeOnBraking() {
    // An empty phase link reads as phase 0, so without it this rule never disarms.
    if (ecam_link::flightPhase() > 2 && SimVars::isManualBrakingAbove30Knots() &&
        SimVars::getAutobrakeSetting() != kAutobrakeOff) {
        SimVars::setAutobrakeSetting(kAutobrakeOff);
    }
}

void EcamWarnings::disarmAutobrakeAfterTakeoff() {
    // Ground contact arms the rule and firing it disarms it. A setting chosen later in the same
    // flight therefore stays until the aircraft has been on the ground again.
    if (SimVars::isOnGround()) autobrakeArmed_ = 1;
    // Losing any one condition, even for a single frame, restarts the delay from zero.
    if (!(SimVars::isGearUp() && SimVars::getAutobrakeSetting() != kAutobrakeOff && autobrakeArmed_)) {
        autobrakeStart_ = 0.0;
        return;
    }
    const double now = SimVars::getSimulationTime();
    // Zero stands for a delay that is not running. If it starts at 100.0 s, the autobrake goes off
    // in the first frame later than 110.0 s.
    if (autobrakeStart_ == 0.0) {
        autobrakeStart_ = now;
        return;
    }
    if (now > autobrakeStart_ + kAutobrakeDisarmDelay) {
        SimVars::setAutobrakeSetting(kAutobrakeOff);
        autobrakeArmed_ = 0;
        autobrakeStart_ = 0.0;
    }
}

// Plain off events are sent without looking, but each toggle is sent only after reading that its
// item is on, since a blind toggle would switch on whatever was already off.
void EcamWarnings::setColdAndDark() {
    for (std::uint32_t event : kEvEngineCutoff) send(event);
    ecam_link::call(ecamLinks().resetEngineStarters);
    if (Apu* apu = sharedData().getPointer<Apu>(kSlotApu)) {
        apu->shutDown();
        apu->setMasterSwitch(0);
    }
    externalPower_ = 0;
    const int engines = hostEngineCount();
    for (int e = 0; e < engines; ++e) {
        if (SimVars::isGeneratorSwitchOn(e)) send(kEvGeneratorToggle + static_cast<std::uint32_t>(e));
    }
    if (SimVars::isBatteryMasterOn()) send(kEvBatteryMasterToggle);
    if (SimVars::isAvionicsMasterOn()) send(kEvAvionicsMasterToggle);
    send(kEvLandingLightsOff);
    send(kEvPanelLightsOff);
    send(kEvStrobesOff);
    if (SimVars::isNavLightOn()) send(kEvNavLightToggle);
    for (const auto& light : kCallLights) {
        if (hostTokenSet(light.token)) send(light.toggle);
    }
    // The kept switch must go off too: left at 2 with AC power present, it would make
    // syncStrobes() light the strobes again on the next frame.
    strobe_ = 0;
    ecam_link::call(ecamLinks().setLandingLightSwitch, 0);
    send(kEvColdAndDarkDone);
    if (FuelSystem* fuel = sharedData().getPointer<FuelSystem>(kSlotFuelSystem)) {
        fuel->setLeftPump1(0);
        fuel->setLeftPump2(0);
        fuel->setRightPump1(0);
        fuel->setRightPump2(0);
        fuel->setCenterPump1(0);
        fuel->setCenterPump2(0);
    }
}
