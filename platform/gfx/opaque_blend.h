#pragma once
// An opaque colour laid OVER a row of 32-bit pixels through a row of coverage
// bytes, rounded as the back end's own compositing rounds it, so a blended
// stamp and the same mask composited by Cairo give the same pixels.
#include "platform/gfx/stamp_cache.h"

#include <cstddef>
#include <cstdint>

namespace platform::gfx {

// The ways this processor can blend a row, all giving the same pixels: the
// drawing takes the widest; tests hold the others to it. A row is blended as
// dest[i] = source * mask[i] + dest[i] * (255 - mask[i]), each channel
// rounded to the nearest; `source` must be opaque.
enum class BlendPath { avx2, sse2, scalar };
bool blendPathAvailable(BlendPath path);
void blendOpaqueRowOn(BlendPath path, const unsigned char* mask, std::uint32_t* dest, long count,
                      std::uint32_t source);

// Where a stamp may be blended: 32-bit rows, and the pixels [x0, x1) x [y0, y1) of them.
struct BlendWindow {
  std::uint8_t* rows = nullptr;
  long stride = 0;
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The end of the rows' memory, or null. Given, a run shorter than eight
  // pixels is blended eight wide, the pixels past it through no coverage and
  // so unchanged: a partial store costs a short run more than its blend.
  const std::uint8_t* end = nullptr;
};

// With a window's end, a stamp's coverage is read up to this many bytes past
// its last run: the stamp keeps them, and keeps them zero.
inline constexpr std::size_t kCoveragePad = 7;

// A stamp's inked runs blended with its corner at (left, top), inside the window.
void blendOpaqueRuns(const StampRun* runs, std::size_t count, const std::uint8_t* coverage, long left, long top,
                     const BlendWindow& window, std::uint32_t source);

}  // namespace platform::gfx
