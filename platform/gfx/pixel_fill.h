#pragma once
// A row's stretch of 32-bit pixels set to one value, four at a time where
// there are SSE2 stores: the compiler leaves such a loop a pixel at a time.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gfx {

inline void fillPixels(std::uint32_t* at, long count, std::uint32_t value) {
  long x = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; x + 8 <= count; x += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + x), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + x + 4), four);
  }
  for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at + x), four);
#endif
  for (; x < count; ++x) at[x] = value;
}

}  // namespace platform::gfx
