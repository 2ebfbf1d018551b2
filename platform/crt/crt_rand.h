#pragma once
// The C runtime generator the module's formulas were tuned for: 15-bit values,
// so rand() / 32767 lies in 0..1.
namespace platform::crt {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned seed);

}  // namespace platform::crt
