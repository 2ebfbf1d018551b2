#include "fm/fmgc_inputs.h"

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

double simGrossWeightKg() { return read(fmgcInputs().simGrossWeightKg, 0.0); }
double simZeroFuelWeightKg() { return read(fmgcInputs().simZeroFuelWeightKg, 0.0); }
double simTotalFuelKg() { return read(fmgcInputs().simTotalFuelKg, 0.0); }
double magneticVariationDegrees() { return read(fmgcInputs().magneticVariationDegrees, 0.0); }
double simulationTime() { return read(fmgcInputs().simulationTime, 0.0); }
int userExperience() { return read(fmgcInputs().userExperience, 1); }
double reserveFuelPerMinute(int weightKg) { return read(fmgcInputs().reserveFuelPerMinute, 0.0, weightKg); }
bool isAnyFacEngaged() { return read(fmgcInputs().isAnyFacEngaged, false); }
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
