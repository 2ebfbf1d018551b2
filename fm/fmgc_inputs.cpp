#include "fm/fmgc_inputs.h"

#include "ecam/ecam_warnings.h"
#include "frame/shared_data.h"
#include "frame/sim_vars_getters.h"

FmgcInputs& fmgcInputs() {
    static FmgcInputs inputs;
    return inputs;
}

namespace fmgc_in {
namespace {
template <typename R, typename F, typename... A>
R read(const F& f, R neutral, A... args) {
    return f ? f(args...) : neutral;
}
}  // namespace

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
double reserveFuelPerMinute(int weightKg) { return read(fmgcInputs().reserveFuelPerMinute, 0.0, weightKg); }
// The FAC pushbuttons of the aircraft-systems object, unless a test wires its own.
bool isAnyFacEngaged() {
    if (fmgcInputs().isAnyFacEngaged) return fmgcInputs().isAnyFacEngaged();
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return systems && systems->isFacEngaged() != 0;
}
double greenDotSpeed(double w) { return read(fmgcInputs().greenDotSpeed, 0.0, w); }
double slatRetractionSpeed(double w) { return read(fmgcInputs().slatRetractionSpeed, 0.0, w); }
double flapRetractionSpeed(double w) { return read(fmgcInputs().flapRetractionSpeed, 0.0, w); }
void resetAlertCounters() {
    if (fmgcInputs().resetAlertCounters) fmgcInputs().resetAlertCounters();
}
void resetFuelUsed() {
    if (fmgcInputs().resetFuelUsed) fmgcInputs().resetFuelUsed();
}
}  // namespace fmgc_in
