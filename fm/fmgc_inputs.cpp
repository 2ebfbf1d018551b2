/*
 * Gives the FMGC one point of access to what it needs from other parts of the module, so that a
 * test can replace a source without touching the callers. Each function in fmgc_in first looks at
 * its slot in the shared FmgcInputs table and, when that slot holds a function, uses its result
 * alone. Otherwise it goes to SimVars, a performance or speed table, or an object fetched from the
 * shared data. The slot test has to come first, because calling an empty std::function throws.
 */
#include "fm/fmgc_inputs.h"

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/fuel_system.h"
#include "systems/performance_tables.h"
#include "systems/reference_speeds.h"

FmgcInputs& fmgcInputs() {
    // Built on the first call and shared by the whole process, so a source wired by one test stays
    // in force until it is replaced or emptied.
    static FmgcInputs inputs;
    return inputs;
}

namespace fmgc_in {
double simGrossWeightKg() {
    return fmgcInputs().simGrossWeightKg ? fmgcInputs().simGrossWeightKg() : SimVars::getGrossWeightKg();
}
double simZeroFuelWeightKg() {
    return fmgcInputs().simZeroFuelWeightKg ? fmgcInputs().simZeroFuelWeightKg() : SimVars::getZeroFuelWeightKg();
}
double simTotalFuelKg() { return fmgcInputs().simTotalFuelKg ? fmgcInputs().simTotalFuelKg() : SimVars::getTotalFuelKg(); }
// The host quantities come from the variable layer unless a test wires its own.
double magneticVariationDegrees() {
    return fmgcInputs().magneticVariationDegrees ? fmgcInputs().magneticVariationDegrees()
                                                 : SimVars::getMagneticVariationDegrees();
}
double simulationTime() {
    return fmgcInputs().simulationTime ? fmgcInputs().simulationTime() : SimVars::getSimulationTime();
}
int userExperience() {
    return fmgcInputs().userExperience ? fmgcInputs().userExperience() : SimVars::getUserExperience();
}
// The reserve rate and the FAC speeds come from the performance and reference-speed tables.
double reserveFuelPerMinute(int weightKg) {
    return fmgcInputs().reserveFuelPerMinute ? fmgcInputs().reserveFuelPerMinute(weightKg)
                                             : getReserveFuelPerMinute(weightKg);
}
// The FAC pushbuttons of the aircraft-systems object, unless a test wires its own.
bool isAnyFacEngaged() {
    if (fmgcInputs().isAnyFacEngaged) return fmgcInputs().isAnyFacEngaged();
    // The object is looked up on each call, not kept, and may be absent; without it the FACs count
    // as not engaged.
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return systems && systems->isFacEngaged() != 0;
}
double greenDotSpeed(double w) {
    return fmgcInputs().greenDotSpeed ? fmgcInputs().greenDotSpeed(w) : getGreenDotSpeed(w);
}
double slatRetractionSpeed(double w) {
    return fmgcInputs().slatRetractionSpeed ? fmgcInputs().slatRetractionSpeed(w) : getSlatRetractionSpeed(w);
}
double flapRetractionSpeed(double w) {
    return fmgcInputs().flapRetractionSpeed ? fmgcInputs().flapRetractionSpeed(w) : getFlapRetractionSpeed(w);
}
void resetAlertCounters() {
    // A wired source replaces the reset completely: the aircraft-systems object is then not
    // touched.
    if (fmgcInputs().resetAlertCounters) return fmgcInputs().resetAlertCounters();
    if (auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems)) systems->resetAlertCounters();
}
void resetFuelUsed() {
    if (fmgcInputs().resetFuelUsed) return fmgcInputs().resetFuelUsed();
    // Without a fuel system object the request does nothing.
    if (auto* fuel = sharedData().getPointer<FuelSystem>(kSlotFuelSystem)) fuel->resetFuelUsed();
}
}  // namespace fmgc_in
