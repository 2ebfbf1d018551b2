// The system pages' readings from the live objects of the shared block: the
// APU, the warning engine's switches and the aircraft state, taken by the
// update for the page shown. A missing object reads as a system that is off.
#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "ecam/sd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/thrust_levers.h"

namespace {

// Collects the readings the system pages draw from, taking them from shared-block objects,
// simulator variables and the link functions. The update calls copySystemReadings, which picks one
// builder by the current page and stores its record in systemNow_. Each builder starts from a
// default record and overwrites just the fields whose source exists, so the defaults in the record
// types decide what a page shows for a missing object. The slot lookup gives null when there is no
// block, which lets the builders test the object alone.
template <typename T>
T* object(SharedData* block, int slot) {
    return block ? block->getPointer<T>(slot) : nullptr;
}

}  // namespace

// Only the record of the page shown is replaced; the others keep their values from the last time
// their page was current. A new system page needs a case here, or its record is never refreshed.
void SdDisplay::copySystemReadings() {
    switch (page_.load()) {
    case kSdPageApu: systemNow_.apu = apuReadings(); break;
    case kSdPageElec: systemNow_.elec = elecReadings(); break;
    case kSdPageHyd: systemNow_.hyd = hydReadings(); break;
    case kSdPagePress: systemNow_.press = pressReadings(); break;
    case kSdPageBleed: systemNow_.bleed = bleedReadings(); break;
    case kSdPageCond: systemNow_.cond = condReadings(); break;
    default: break;
    }
}

SdApuReadings SdDisplay::apuReadings() const {
    SdApuReadings r;
    // Without the object the record stays at its defaults: flags off and numbers zero, including
    // the temperature limit.
    if (const Apu* apu = object<Apu>(sharedBlock(), kSlotApu)) {
        r.available = apu->isAvailable() != 0;
        r.generatorOn = apu->isGeneratorOn() != 0;
        r.generatorLoad = apu->getGeneratorLoad();
        r.bleedOn = apu->isBleedOn() != 0;
        r.fuelValveOpen = apu->isFuelValveOpen() != 0;
        r.n = apu->getN();
        r.egt = apu->getEgt();
        r.egtLimit = apu->getEgtLimit();
    }
    return r;
}

SdElecReadings SdDisplay::elecReadings() const {
    SdElecReadings r;
    SharedData* block = sharedBlock();
    // These switches come from the simulator variables, so they are filled even when there is no
    // shared block.
    for (int e = 0; e < 2; ++e) {
        r.engineTurning[e] = SimVars::isEngineTurning(e) != 0;
        r.generatorSwitch[e] = SimVars::isGeneratorSwitchOn(e) != 0;
    }
    if (const Apu* apu = object<Apu>(block, kSlotApu)) {
        // The generator counts as on only if the unit is also available. The load below is copied
        // regardless of this flag, so a reader must check the flag before treating the load as
        // supplied power.
        r.apuGeneratorOn = apu->isAvailable() && apu->isGeneratorOn();
        r.apuGeneratorLoad = apu->getGeneratorLoad();
    }
    if (AircraftSystems* w = object<AircraftSystems>(block, kSlotAircraftSystems)) {
        r.externalPower = w->getExternalPowerSwitch() != 0;
        for (int b = 0; b < 2; ++b) r.batteryVoltage[b] = w->getBatteryVoltage(b);
    }
    if (const AircraftState* s = object<AircraftState>(block, kSlotAircraftState))
        for (int e = 0; e < 2; ++e) r.idgTemperature[e] = s->getIdgTemperature(e);
    return r;
}

SdHydReadings SdDisplay::hydReadings() const {
    SdHydReadings r;
    SharedData* block = sharedBlock();
    if (AircraftState* s = object<AircraftState>(block, kSlotAircraftState)) {
        for (int i = 0; i < 3; ++i) {
            r.quantity[i] = s->getHydraulicQuantity(i);
            r.capacity[i] = s->getReservoirCapacity(i);
            r.pressure[i] = s->getHydraulicPressure(i);
        }
        r.ptuDirection = s->getPtuDirection();
    }
    if (const AircraftSystems* w = object<AircraftSystems>(block, kSlotAircraftSystems)) {
        for (int i = 0; i < 3; ++i) r.pumpSwitch[i] = w->getHydPumpSwitch(i);
        r.ptuSwitch = w->getPtuSwitch();
        r.yellowElecPumpSwitch = w->getYellowElecPumpSwitch();
    }
    // Index 2 is the yellow system. This pressure comes from the simulator and is kept apart from
    // pressure[2], which comes from the aircraft state, so the two can differ.
    r.yellowElecPressure = SimVars::getHydraulicPressure(2);
    r.engineCount = SimVars::getEngineCount();
    for (int e = 0; e < 2; ++e) r.engineN2[e] = SimVars::getEngineN2(e);
    return r;
}

SdPressReadings SdDisplay::pressReadings() const {
    SdPressReadings r;
    SharedData* block = sharedBlock();
    // The separate flag distinguishes no elevation from an elevation of zero: the page prints
    // dashes for the first and 0 for the second.
    if (const std::optional<double> elevation = ecam_link::landingElevation()) {
        r.hasLandingElevation = true;
        r.landingElevation = *elevation;
    }
    // If the state object is missing, the three values stay zero, and the dials show zero as a
    // normal reading rather than "XX", which needs a value that is not finite or is too large.
    if (AircraftState* s = object<AircraftState>(block, kSlotAircraftState)) {
        r.differentialPressure = s->getDifferentialPressure();
        r.cabinRate = s->getCabinRate();
        r.cabinAltitude = s->getCabinAltitude();
    }
    r.onGround = SimVars::isOnGround() != 0;
    // With no lever object the mode stays 0, which is below the page's limit of 4, so on the
    // ground the inlet and extract valves are drawn open.
    if (const ThrustLevers* levers = engineControlObject()) r.fadecMode = levers->getFadecMode();
    if (const AircraftSystems* w = object<AircraftSystems>(block, kSlotAircraftSystems))
        for (int p = 0; p < 2; ++p) r.packSwitch[p] = w->getPackSwitch(p);
    return r;
}

SdBleedReadings SdDisplay::bleedReadings() const {
    SdBleedReadings r;
    SharedData* block = sharedBlock();
    if (const Apu* apu = object<Apu>(block, kSlotApu)) r.apuBleedOn = apu->isBleedOn() != 0;
    // Without this object the cross-bleed selector keeps its default of 1, auto, while the engine
    // bleed switches read 0.
    if (const AircraftSystems* w = object<AircraftSystems>(block, kSlotAircraftSystems)) {
        r.crossBleedSelector = w->getCrossBleedSelector();
        for (int e = 0; e < 2; ++e) r.engineBleedSwitch[e] = w->getEngineBleedSwitch(e);
    }
    if (const AircraftState* s = object<AircraftState>(block, kSlotAircraftState))
        r.groundAirConnected = s->isGpuConnected() != 0;
    r.wingAntiIce = SimVars::isWingAntiIceOn() != 0;
    // Valve state and spool speed come from the simulator for both engines, independently of the
    // bleed switches above.
    for (int e = 0; e < 2; ++e) {
        r.hpValveState[e] = SimVars::getEngineBleedValveState(e);
        r.engineN2[e] = SimVars::getEngineN2(e);
    }
    return r;
}

SdCondReadings SdDisplay::condReadings() const {
    SdCondReadings r;
    SharedData* block = sharedBlock();
    if (const AircraftSystems* w = object<AircraftSystems>(block, kSlotAircraftSystems))
        r.hotAir = w->getHotAirSwitch() != 0;
    // The index order is cockpit, forward cabin, aft cabin, and the reader relies on it. Without
    // the state object each zone keeps the default of 24 degrees.
    if (const AircraftState* s = object<AircraftState>(block, kSlotAircraftState)) {
        r.zoneTemperature[0] = s->getCockpitTemperature();
        r.zoneTemperature[1] = s->getFwdCabinTemperature();
        r.zoneTemperature[2] = s->getAftCabinTemperature();
    }
    return r;
}
