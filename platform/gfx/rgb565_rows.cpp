/*
 * Converts 32-bit pixels to 16-bit 565 and can overwrite the source with a fill colour in the same
 * pass. The public calls test for AVX2 at run time and take either the sixteen-pixel way or the
 * plain loop, with the same result. A call for one set of stretches becomes a single band and
 * joins the path for many bands. Strides count bytes, while stretches count pixels.
 */
#include "platform/gfx/rgb565_rows.h"

#include "platform/gfx/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform::gfx {
namespace {

// Each shift brings a channel's top bits to their place and the mask drops the rest, the top byte
// included. 0x00FF8040 gives 0xF800, 0x0400 and 0x0008, together 0xFC08.
inline std::uint16_t to565(std::uint32_t p) {
  return static_cast<std::uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
}

void convertRowPlain(std::uint32_t* from, std::uint16_t* to, int count, const std::uint32_t* refill) {
  for (int i = 0; i < count; ++i) {
    to[i] = to565(from[i]);
    // The pixel must be read before it is overwritten. A null refill leaves the source as it was.
    if (refill) from[i] = *refill;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The same shifts for eight pixels at once. Each result stays below 0x10000 in its 32-bit lane, so
// the unsigned pack that follows narrows it without saturating.
__attribute__((target("avx2"))) inline __m256i rgb565Lanes(__m256i p) {
  const __m256i red = _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xF800));
  const __m256i green = _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0));
  const __m256i blue = _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F));
  return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

__attribute__((target("avx2"))) inline void convertRowAvx2(std::uint32_t* from, std::uint16_t* to, int count,
                                                    const std::uint32_t* refill) {
  const __m256i fill = _mm256_set1_epi32(static_cast<int>(refill ? *refill : 0u));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    // Unaligned loads and stores, because a stretch may begin at any pixel.
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 8));
    // The pack works within each 128-bit half: put the four quarters back in order.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(rgb565Lanes(a), rgb565Lanes(b)), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), packed);
    // Both source blocks are already in registers here, so overwriting them loses nothing.
    if (refill) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(from + i), fill);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(from + i + 8), fill);
    }
  }
  // Fewer than sixteen pixels are left: of 37, the loop above does 32 and this does 5.
  convertRowPlain(from + i, to + i, count - i, refill);
}

__attribute__((target("avx2"))) void convertBandsAvx2(std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                                                      std::size_t toStride, std::span<const StretchBand> bands,
                                                      std::uint32_t refill) {
  // Short stretches give the processor's own prefetching no stream to
  // follow: the rows ahead are fetched while this one is converted, band
  // after band as if one.
  constexpr int kAhead = 2;
  constexpr long kStream = 256;  // pixels: a stretch this long is a stream of its own
  std::size_t aheadBand = 0;
  long aheadY = bands.empty() ? 0 : bands[0].y0;
  // Moves the look-ahead one row down, and from a band's last row to the first row of the next.
  // With bands [0, 2) and [10, 12), row 10 is fetched during row 0 and row 11 during row 1; past
  // the last band fetching stops.
  auto stepAhead = [&] {
    if (aheadBand < bands.size() && ++aheadY >= bands[aheadBand].y1 && ++aheadBand < bands.size())
      aheadY = bands[aheadBand].y0;
  };
  for (int i = 0; i < kAhead; ++i) stepAhead();
  for (const StretchBand& band : bands) {
    for (long y = band.y0; y < band.y1; ++y) {
      if (aheadBand < bands.size()) {
        const auto& ahead = bands[aheadBand].stretches;
        const bool streams = ahead.size() == 1 && ahead[0].second - ahead[0].first >= kStream;
        if (!streams) {
          const std::uint8_t* sourceAhead = from + static_cast<std::size_t>(aheadY) * fromStride;
          const std::uint8_t* targetAhead = to + static_cast<std::size_t>(aheadY) * toStride;
          for (const auto& [x0, x1] : ahead) {
            // Here x counts bytes, four to a source pixel and two to a target pixel, in steps of a
            // 64-byte cache line. Stretch 10 to 30 is bytes 40 to 120 of the source, fetched at 40
            // and 104.
            for (long x = x0 * 4; x < x1 * 4; x += 64) _mm_prefetch(reinterpret_cast<const char*>(sourceAhead + x), _MM_HINT_T0);
            for (long x = x0 * 2; x < x1 * 2; x += 64) _mm_prefetch(reinterpret_cast<const char*>(targetAhead + x), _MM_HINT_T0);
          }
        }
        // One step for each converted row keeps the distance constant.
        stepAhead();
      }
      auto* source = reinterpret_cast<std::uint32_t*>(from + static_cast<std::size_t>(y) * fromStride);
      auto* target = reinterpret_cast<std::uint16_t*>(to + static_cast<std::size_t>(y) * toStride);
      for (const auto& [x0, x1] : band.stretches)
        convertRowAvx2(source + x0, target + x0, static_cast<int>(x1 - x0), &refill);
    }
  }
}
#endif

}  // namespace

bool convertsRowsWide() { return haveAvx2(); }

void convertRowTo565(std::uint32_t* from, std::uint16_t* to, int count, const std::uint32_t* refill) {
#if defined(__x86_64__) || defined(__i386__)
  // The wide functions are compiled for AVX2 whatever the build's own target, so this test must
  // come first: a processor without it would stop on an illegal instruction.
  if (haveAvx2()) return convertRowAvx2(from, to, count, refill);
#endif
  convertRowPlain(from, to, count, refill);
}

void convertStretchesTo565(std::uint8_t* from, std::size_t fromStride, std::uint8_t* to, std::size_t toStride, long y0,
                           long y1, std::span<const std::pair<long, long>> stretches, std::uint32_t refill) {
  // The band lives on the stack, which is enough because the conversion is finished before this
  // returns.
  const StretchBand band{y0, y1, stretches};
  convertBandsTo565(from, fromStride, to, toStride, {&band, 1}, refill);
}

void convertBandsTo565(std::uint8_t* from, std::size_t fromStride, std::uint8_t* to, std::size_t toStride,
                       std::span<const StretchBand> bands, std::uint32_t refill) {
#if defined(__x86_64__) || defined(__i386__)
  if (haveAvx2()) return convertBandsAvx2(from, fromStride, to, toStride, bands, refill);
#endif
  for (const StretchBand& band : bands)
    for (long y = band.y0; y < band.y1; ++y)
      for (const auto& [x0, x1] : band.stretches)
        convertRowPlain(reinterpret_cast<std::uint32_t*>(from + static_cast<std::size_t>(y) * fromStride) + x0,
                        reinterpret_cast<std::uint16_t*>(to + static_cast<std::size_t>(y) * toStride) + x0,
                        static_cast<int>(x1 - x0), &refill);
}

}  // namespace platform::gfx
