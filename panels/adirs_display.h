#pragma once
// The ADIRS control and display unit's window: empty unless the aircraft is
// powered with an IR selected, else the page of the display selector for that
// IR, each IR's figures off by its own small scatter.
#include <cstddef>

namespace adirs_display {

void format(char* out, std::size_t size);
// The scatter factor of IR n (0..2): drawn once per module load, 0.999 .. 1.001.
double scatter(int ir);
void setScatterForTest(double factor);

}  // namespace adirs_display
