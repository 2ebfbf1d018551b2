/*
 * Exports a parked check that also resets the aircraft, and the flight reset it ends with. Objects
 * absent from the shared data are skipped.
 */
#include "frame/flight_exports.h"

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/data_file_loader.h"
#include "frame/shared_data.h"
#include "frame/sim_vars_getters.h"
#include "panels/engine_starters_logic.h"

extern "C" {

std::int32_t AircraftParked() {
    // The negated comparison makes a NaN ground speed count as not parked.
    if (!SimVars::isOnGround() || !SimVars::isParkingBrakeSet() || !(SimVars::getGroundSpeedKnots() < 1.0)) return 0;
    if (auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems)) systems->setColdAndDark();
    engine_starters::resetEngineStarters();
    ResetFlight();
    return 1;
}

void ResetFlight() {
    DataFileLoader::resetConsumers();
    if (Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc)) fmgc->resetFlight(0);
}

}
