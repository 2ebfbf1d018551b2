#pragma once
// The aircraft's reference speeds as functions of weight, altitude, flap
// configuration and cost index: ECON speeds and Mach numbers, the take-off
// V1/VR/V2 tables, the flap (F) and slat (S) retraction speeds, the stall
// speeds per configuration, the maximum flap-extended speeds and green dot.
// Speeds in knots, weights in kilograms unless a name says otherwise; a
// weight of 0 or less means the simulator's present gross weight.

// ECON speeds and Mach numbers for a cruise altitude (ft) and a cost index.
// A null output is skipped.
void computeEconSpeeds(int cruiseAltitudeFt, int costIndex, int* climbSpeed, double* climbMach, int* cruiseSpeed,
                       double* cruiseMach, int* descentSpeed, double* descentMach);

// Take-off speeds for a flap configuration at the simulator's gross weight;
// 0 for every configuration without a table (only 2, 3 and 4 have one).
int getTakeoffV1(int config);
int getTakeoffVr(int config);
int getTakeoffV2(int config);

// F and S speeds; 0 below 40 t.
int getFlapRetractionSpeed(double weightKg);
int getSlatRetractionSpeed(double weightKg);

// The six stall speeds (configurations 0..5) for a weight. The array is
// module-wide and overwritten by every call.
const float* getStallSpeedsForWeight(double weightKg);

// The six maximum flap-extended speeds, configurations 0..5.
const float* getVfeTable();

// Maximum speed with the gear not up.
int getGearDownMaxSpeed();

// Green-dot speed for a weight at the present barometric altitude.
int getGreenDotSpeed(double weightKg);
