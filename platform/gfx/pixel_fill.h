#pragma once
// A row's stretch of 32-bit pixels set to one value. The C library's wide
// memset stores it as its memset stores bytes (aligned, as wide as the
// processor stores); a plain loop stores a pixel at a time, and stores that
// straddle cache lines cost a stretch that starts mid-line twice.
#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gfx {

inline void fillPixels(std::uint32_t* at, long count, std::uint32_t value) {
  if (count <= 0) return;
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(value), static_cast<std::size_t>(count));
    return;
  }
  long x = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(value));
  for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at + x), four);
#endif
  for (; x < count; ++x) at[x] = value;
}

}  // namespace platform::gfx
