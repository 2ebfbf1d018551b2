#pragma once
// A rendered A8 mask as a stamp's runs: the inked stretches of each row, an
// empty gap shorter than kInkedRunGap blended through with its run. The rows
// are read as bits of ink, 32 bytes a step where the processor can, and the
// runs found from those bits, not byte by byte: a mask is read once per new
// stamp, and a moving shape (a gauge's pie, a needle) makes one every frame.
#include "platform/gfx/stamp_cache.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

inline constexpr int kInkedRunGap = 16;

// The inked stretches of the mask's rows added to the stamp's runs and
// coverage, at their rows and columns in the mask; the box of the ink
// (right and bottom inclusive), right < 0 when there is none.
void addInkedRuns(const unsigned char* data, int stride, int width, int height, Stamp& stamp, int& left, int& top,
                  int& right, int& bottom);

}  // namespace platform::gfx
