#pragma once
// What the FMGC reads from the rest of the module: host quantities, the
// user-experience level, performance tables, the flight augmentation
// computers, and the two counters it resets in other objects. The host
// quantities and the user experience come from the variable layer, the
// reserve rate and the green-dot, S and F speeds from the performance and
// reference-speed tables, the FAC engagement from the aircraft-systems
// object, the alert counters reset on the warning engine; the others read as
// a neutral value until their owners exist. A
// test may put its own source in any place.
#include <functional>

struct FmgcInputs {
    std::function<double()> simGrossWeightKg;
    std::function<double()> simZeroFuelWeightKg;
    std::function<double()> simTotalFuelKg;
    std::function<double()> magneticVariationDegrees;
    std::function<double()> simulationTime;
    std::function<int()> userExperience;
    // Reserve fuel per minute in kg at a landing weight in whole kilograms.
    std::function<double(int weightKg)> reserveFuelPerMinute;
    std::function<bool()> isAnyFacEngaged;
    std::function<double(double weightKg)> greenDotSpeed;
    std::function<double(double weightKg)> slatRetractionSpeed;
    std::function<double(double weightKg)> flapRetractionSpeed;
    std::function<void()> resetAlertCounters;
    std::function<void()> resetFuelUsed;
};

FmgcInputs& fmgcInputs();

// Reads through the table, with the neutral value when an input is not wired.
namespace fmgc_in {
double simGrossWeightKg();
double simZeroFuelWeightKg();
double simTotalFuelKg();
double magneticVariationDegrees();
double simulationTime();
int userExperience();
double reserveFuelPerMinute(int weightKg);
bool isAnyFacEngaged();
double greenDotSpeed(double weightKg);
double slatRetractionSpeed(double weightKg);
double flapRetractionSpeed(double weightKg);
void resetAlertCounters();
void resetFuelUsed();
}  // namespace fmgc_in
