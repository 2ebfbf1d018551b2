#pragma once
// Real numbers from the host or the control loops turned into ints without
// undefined behaviour: out-of-range values saturate and NaN has a set result.

namespace number_conversion {

// Truncates toward zero; saturates at +-2e9; NaN gives 0.
int saturatedInt(double value);

// Truncates toward zero, limited to [low, high]; NaN gives `low`.
int clampedInt(double value, int low, int high);

// Rounds half up (floor of value + 0.5), limited to [low, high]; NaN gives `low`.
int roundedClampedInt(double value, int low, int high);

// Integer views of host doubles: truncates toward zero; a value beyond the int
// range stops at its end; NaN and the infinities read 0.
int truncToInt(double value);
// The same after rounding half up.
int roundToInt(double value);

// |a - b| of two outside ints, computed wide and stopped at the int range's top.
int saturatedDistance(int a, int b);

}  // namespace number_conversion
