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

// Two channels (bytes 0 and 2) times a of 255, each rounded a hair below the half.
std::uint32_t twoTimes(std::uint32_t x, std::uint32_t a) {
  const std::uint32_t t = (x & 0x00FF00FFu) * a + 0x007F007Fu;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Two channels' sums, each held to a byte.
std::uint32_t twoSums(std::uint32_t x, std::uint32_t y) {
  std::uint32_t t = x + y;
  t |= 0x01000100u - ((t >> 8) & 0x00FF00FFu);
  return t & 0x00FF00FFu;
}

// The source laid over a pixel by `a` of 255, as Cairo's span filler lays a
// side's pixel: each channel's two parts rounded a hair below the half (not
// the compositor's half), their sum held to a byte.
std::uint32_t spanBlend(std::uint32_t source, std::uint32_t a, std::uint32_t pixel) {
  const std::uint32_t rest = 0xFF - a;
  return twoSums(twoTimes(source, a), twoTimes(pixel, rest)) |
         twoSums(twoTimes(source >> 8, a), twoTimes(pixel >> 8, rest)) << 8;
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
  // A side's pixels mostly lie over one colour: the last blend is kept for the next.
  std::uint32_t lastA = 0, lastUnder = 0, lastOver = 0;
  auto blend = [&](std::uint32_t a, std::uint32_t& pixel) {
    if (!a) return;
    if (a != lastA || pixel != lastUnder) lastA = a, lastUnder = pixel, lastOver = spanBlend(source, a, pixel);
    pixel = lastOver;
  };
  for (long y = top; y < bottom; ++y) {
    const long down = share(box.y0, box.y1, y);
    std::uint32_t* row = rowOf(window, y);
    if (down == kOne) {
      fillPixels(row + full0, full1 - full0, source);
      // The sides' columns alone, by their share across.
      for (long x = left; x < full0; ++x) blend(static_cast<std::uint32_t>(std::min(255L, share(box.x0, box.x1, x))), row[x]);
      for (long x = full1; x < right; ++x) blend(static_cast<std::uint32_t>(std::min(255L, share(box.x0, box.x1, x))), row[x]);
      continue;
    }
    // A row the box covers in part: every column by its share across times the share down.
    for (long x = left; x < right; ++x)
      blend(static_cast<std::uint32_t>(std::min(255L, (share(box.x0, box.x1, x) * down) >> 8)), row[x]);
  }
  return true;
}

}  // namespace platform::gfx
