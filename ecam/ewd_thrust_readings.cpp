// What the engine and warning display reads once per draw of the thrust
// levers, the FMGC's thrust limits, the autothrust, the fuel pumps and the
// flaps model.
#include "ecam/ecam_links.h"
#include "ecam/ewd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"
#include "systems/fuel_system.h"
#include "systems/thrust_levers.h"

// Collects one snapshot by value, so drawing code that uses it sees a single time and one set of
// limits. Each source is optional: without the levers, the links or a shared block pointer, the
// matching fields keep their EwdThrustReadings defaults. The three limits are taken together or
// not at all, so a missing flex limit also leaves limitsKnown unset, and users must test that flag
// before reading them. Likewise flexTemp falls back to 0, which hasFlexTemp tells apart from a
// real zero. Lever arrays are filled up to kEicasMaxEngines, whatever the aircraft's engine count.
EwdThrustReadings EwdDisplay::thrustReadings() const {
    EwdThrustReadings t;
    t.now = SimVars::getSimulationTime();
    if (const ThrustLevers* levers = engineControlObject()) {
        t.fadecMode = levers->getFadecMode();
        for (int e = 0; e < kEicasMaxEngines; ++e) {
            t.engineFadecMode[e] = levers->getEngineFadecMode(e);
            t.reverserState[e] = levers->getReverserState(e);
            t.leverValue[e] = levers->getEngineTla(e);
        }
        t.alphaFloor = levers->isAlphaFloor() != 0;
        t.thrustIdle = levers->isThrustIdle() != 0;
        t.unclampedDisplay = levers->isUnclampedEngineDisplay() != 0;
        t.targetN1 = levers->getTargetN1();
        t.idleN1 = levers->getIdleN1();
    }
    const EcamLinks& links = ecamLinks();
    if (links.thrustLimit && links.currentThrustLimit) {
        const auto takeoff = links.thrustLimit(ThrustLevers::kToga);
        const auto flex = links.thrustLimit(ThrustLevers::kFlex);
        const auto current = links.currentThrustLimit();
        if (takeoff && flex && current) {
            t.limitsKnown = true;
            t.takeoffLimit = *takeoff;
            t.flexLimit = *flex;
            t.currentLimit = *current;
        }
    }
    t.hasFlexTemp = links.hasFlexTemperature && links.hasFlexTemperature();
    t.flexTemp = ecam_link::flexTemperature().value_or(0);
    t.flightPhase = ecam_link::flightPhase();
    if (SharedData* block = sharedBlock()) {
        if (const auto* logic = block->getPointer<AutoflightLogic>(kSlotAutoflightLogic))
            t.athrEngaged = logic->isAutothrustEngaged() != 0;
        if (const auto* fuel = block->getPointer<FuelSystem>(kSlotFuelSystem))
            t.pumpOffWithFuel = fuel->isAnyPumpOffWithFuel() != 0;
        if (const auto* flaps = block->getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) {
            t.flapHandleIndex = flaps->getFlapHandleIndex();
            t.flapsExtended = flaps->isFlapsOrSlatsExtended();
        }
    }
    return t;
}
