#pragma once
// A pixel's four channels times a coverage or alpha byte, x * a / 255 each,
// rounded as pixman rounds it: what the in-place blends must give to match
// the back end's own compositing to the bit.
#include <cstdint>

namespace platform::gfx {

inline std::uint32_t timesAlpha(std::uint32_t x, std::uint32_t a) {
  std::uint32_t lo = (x & 0x00FF00FFu) * a + 0x00800080u;
  lo = ((lo + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t hi = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  hi = (hi + ((hi >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return lo | hi;
}

}  // namespace platform::gfx
