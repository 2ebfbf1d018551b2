#include "platform/gfx/box_fill.h"

#include "platform/gfx/pixel_fill.h"

#include <algorithm>

namespace platform::gfx {

using namespace cairo_fixed;

namespace {

// How much of the pixel [i, i + 1) the stretch [a, b) holds, in 256ths.
long share(Fixed a, Fixed b, long i) {
  const Fixed lo = std::max(a, static_cast<Fixed>(i) * kOne), hi = std::min(b, static_cast<Fixed>(i + 1) * kOne);
  return hi > lo ? static_cast<long>(hi - lo) : 0;
}

// The source laid over a pixel by `a` of 255, as Cairo's span filler lays a
// side's pixel: each channel's two parts rounded a hair below the half (not
// the compositor's half), their sum held to a byte.
std::uint32_t spanBlend(std::uint32_t source, std::uint32_t a, std::uint32_t pixel) {
  auto times = [](std::uint32_t v, std::uint32_t by) {
    const std::uint32_t t = v * by + 0x7F;
    return (t + (t >> 8)) >> 8;
  };
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = times((source >> shift) & 0xFF, a) + times((pixel >> shift) & 0xFF, 0xFF - a);
    out |= std::min(sum, 0xFFu) << shift;
  }
  return out;
}

std::uint32_t* rowOf(const BlendWindow& w, long y) {
  return reinterpret_cast<std::uint32_t*>(w.rows + y * w.stride);
}

}  // namespace

bool fillBox(const FixedBox& box, bool smoothed, const BlendWindow& window, std::uint32_t source, long& left,
             long& top, long& right, long& bottom) {
  if (!smoothed) {
    // The pixels whose centres the box holds, as the aliased rasteriser rounds its sides.
    left = std::max(window.x0, static_cast<long>(rounded(box.x0)));
    right = std::min(window.x1, static_cast<long>(rounded(box.x1)));
    top = std::max(window.y0, static_cast<long>(rounded(box.y0)));
    bottom = std::min(window.y1, static_cast<long>(rounded(box.y1)));
    if (left >= right || top >= bottom) return false;
    for (long y = top; y < bottom; ++y) fillPixels(rowOf(window, y) + left, right - left, source);
    return true;
  }
  left = std::max(window.x0, static_cast<long>(floorDiv(box.x0, kOne)));
  right = std::min(window.x1, static_cast<long>(floorDiv(box.x1 + kOne - 1, kOne)));
  top = std::max(window.y0, static_cast<long>(floorDiv(box.y0, kOne)));
  bottom = std::min(window.y1, static_cast<long>(floorDiv(box.y1 + kOne - 1, kOne)));
  if (left >= right || top >= bottom) return false;
  // The columns the box covers wholly.
  const long full0 = std::clamp(static_cast<long>(floorDiv(box.x0 + kOne - 1, kOne)), left, right);
  const long full1 = std::clamp(static_cast<long>(floorDiv(box.x1, kOne)), full0, right);
  for (long y = top; y < bottom; ++y) {
    const long down = share(box.y0, box.y1, y);
    std::uint32_t* row = rowOf(window, y);
    if (down == kOne) {
      fillPixels(row + full0, full1 - full0, source);
      // The sides' columns alone, by their share across.
      auto side = [&](long from, long to) {
        for (long x = from; x < to; ++x) {
          const auto a = static_cast<std::uint32_t>(std::min(255L, share(box.x0, box.x1, x)));
          if (a) row[x] = spanBlend(source, a, row[x]);
        }
      };
      side(left, full0);
      side(full1, right);
      continue;
    }
    // A row the box covers in part: every column by its share across times the share down.
    for (long x = left; x < right; ++x) {
      const auto a = static_cast<std::uint32_t>(std::min(255L, (share(box.x0, box.x1, x) * down) >> 8));
      if (a) row[x] = spanBlend(source, a, row[x]);
    }
  }
  return true;
}

}  // namespace platform::gfx
