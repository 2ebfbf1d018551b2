#pragma once
// The values the FMGC takes for the take-off and weight entries, typed on the
// MCDU or read back from its state file: what the aircraft can physically
// have. A value outside is refused on the MCDU ("ENTRY OUT OF RANGE") and
// reads as not entered from a file.
namespace fmgc_limits {

// V1, VR and V2: from below the lightest aircraft's minimum control speeds to
// well above the heaviest one's rotation speeds, in knots.
inline constexpr int kLowestTakeoffSpeedKt = 90;
inline constexpr int kHighestTakeoffSpeedKt = 250;
// A flexible take-off temperature above 0 and no higher than the engines'
// flat-rating range reaches, in degrees Celsius.
inline constexpr int kHighestFlexTempC = 80;
// The cost index the performance model is made for.
inline constexpr int kHighestCostIndex = 999;
// Transition and engine-out acceleration altitudes: up to the ceiling, in feet;
// no transition altitude lies below 1000 ft.
inline constexpr int kLowestTransitionAltitudeFt = 1000;
inline constexpr int kCeilingFt = 39000;
// Weights in kilograms: a zero-fuel weight between the empty aircraft and its
// structural limit, and no more block fuel than the tanks hold.
inline constexpr double kLowestZeroFuelWeightKg = 35000.0;
inline constexpr double kHighestZeroFuelWeightKg = 70000.0;
inline constexpr double kHighestBlockFuelKg = 20000.0;

inline bool isTakeoffSpeed(int knots) { return knots >= kLowestTakeoffSpeedKt && knots <= kHighestTakeoffSpeedKt; }
inline bool isFlexTemperature(int celsius) { return celsius > 0 && celsius <= kHighestFlexTempC; }
inline bool isCostIndex(int value) { return value >= 0 && value <= kHighestCostIndex; }
inline bool isTransitionAltitude(int feet) { return feet >= kLowestTransitionAltitudeFt && feet <= kCeilingFt; }
inline bool isAccelerationAltitude(int feet) { return feet >= 1 && feet <= kCeilingFt; }
inline bool isZeroFuelWeightKg(double kg) { return kg >= kLowestZeroFuelWeightKg && kg <= kHighestZeroFuelWeightKg; }
inline bool isBlockFuelKg(double kg) { return kg > 0.0 && kg <= kHighestBlockFuelKg; }

}  // namespace fmgc_limits
