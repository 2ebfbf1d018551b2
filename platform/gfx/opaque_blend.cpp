#include "platform/gfx/opaque_blend.h"

#include "platform/gfx/channel_rounding.h"
#include "platform/gfx/cpu_features.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VELTRA_X86_BLEND 1
#endif

namespace platform::gfx {
namespace {

void blendScalar(const unsigned char* mask, std::uint32_t* dest, long count, std::uint32_t source) {
  for (long x = 0; x < count; ++x) {
    const std::uint32_t a = mask[x];
    if (a == 0) continue;
    // Channel sums stay within a byte: s + d <= 255 for each.
    dest[x] = timesAlpha(source, a) + timesAlpha(dest[x], 0xFF - a);
  }
}

// A run of a stamp at (left, top) cut to the window: its coverage, its pixels
// and their count, or false when nothing of it is inside.
struct RunSpan {
  const std::uint8_t* mask;
  std::uint32_t* dest;
  long count;
};

inline bool cutRun(const StampRun& run, const std::uint8_t* coverage, long left, long top, const BlendWindow& w,
                   RunSpan& span) {
  const long y = top + run.row;
  if (y < w.y0 || y >= w.y1) return false;
  const long from = std::max(w.x0, left + run.x), to = std::min(w.x1, left + run.x + run.length);
  if (from >= to) return false;
  span = {coverage + run.offset + (from - left - run.x), reinterpret_cast<std::uint32_t*>(w.rows + y * w.stride) + from,
          to - from};
  return true;
}

#if VELTRA_X86_BLEND
// Four pixels a step, runs of empty or full coverage sixteen at a time.
void blendSse2(const unsigned char* mask, std::uint32_t* dest, long count, std::uint32_t source) {
  long x = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x80), scale = _mm_set1_epi16(0x0101), full = _mm_set1_epi16(0xFF);
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
  auto times = [&](__m128i v, __m128i a) {
    return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(v, a), half), scale);
  };
  for (; x + 4 <= count; x += 4) {
    while (x + 16 <= count) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + x));
      const int empty = _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, zero));
      if (empty == 0xFFFF) {
        x += 16;
        continue;
      }
      if (empty == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(-1))) == 0xFFFF) {
        const __m128i fill = _mm_set1_epi32(static_cast<int>(source));
        for (int k = 0; k < 16; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + x + k), fill);
        x += 16;
        continue;
      }
      break;
    }
    if (x + 4 > count) break;
    std::uint32_t four;
    std::memcpy(&four, mask + x, 4);
    if (four == 0) continue;
    if (four == 0xFFFFFFFFu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + x), _mm_set1_epi32(static_cast<int>(source)));
      continue;
    }
    // Each pixel's mask byte over its four channels, for two pixels a register.
    __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);  // m0..m3 as words
    m = _mm_unpacklo_epi16(m, m);                                                      // m0 m0 m1 m1 m2 m2 m3 m3
    const __m128i mLow = _mm_unpacklo_epi32(m, m), mHigh = _mm_unpackhi_epi32(m, m);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + x));
    const __m128i dLow = _mm_unpacklo_epi8(d, zero), dHigh = _mm_unpackhi_epi8(d, zero);
    const __m128i low = _mm_adds_epu16(times(colour, mLow), times(dLow, _mm_sub_epi16(full, mLow)));
    const __m128i high = _mm_adds_epu16(times(colour, mHigh), times(dHigh, _mm_sub_epi16(full, mHigh)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + x), _mm_packus_epi16(low, high));
  }
  blendScalar(mask + x, dest + x, count - x, source);
}

// Every pixel of the row is blended, empty and full coverage alike: both give
// the exact result (an empty byte keeps the pixel, a full one takes the
// colour), and a text's coverage changes too often from pixel to pixel for
// tests on it to pay for their mispredicted branches.
__attribute__((target("avx2"))) inline __m256i timesAvx2(__m256i v, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(v, a), _mm256_set1_epi16(0x80)),
                            _mm256_set1_epi16(0x0101));
}

// Each pixel's coverage byte spread over its four channel words, for the
// pixels the unpacks below put in each half: 0,1 | 4,5 and 2,3 | 6,7.
__attribute__((target("avx2"))) inline __m256i coverageWords(__m256i eight, int first) {
  const char a = static_cast<char>(first), b = static_cast<char>(first + 1);
  const char c = static_cast<char>(first + 4), d = static_cast<char>(first + 5);
  const __m256i spread = _mm256_setr_epi8(a, -1, a, -1, a, -1, a, -1, b, -1, b, -1, b, -1, b, -1,  //
                                          c, -1, c, -1, c, -1, c, -1, d, -1, d, -1, d, -1, d, -1);
  return _mm256_shuffle_epi8(eight, spread);
}

// Eight pixels `d` under the colour through their eight coverage bytes. A
// colour whose channels are all 0 or 255 (white, green, cyan, magenta, ...,
// most of the displays' symbols and texts) times a coverage is that coverage
// or nothing, exactly as rounded: `colour` is then each channel's mask of
// all ones or zeros, and its product is left out.
template <bool kPure>
__attribute__((target("avx2"), always_inline)) inline __m256i blendEight(long long bytes, __m256i d, __m256i colour) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(0xFF);
  const __m256i eight = _mm256_set1_epi64x(bytes);
  const __m256i mLow = coverageWords(eight, 0), mHigh = coverageWords(eight, 2);
  const __m256i dLow = _mm256_unpacklo_epi8(d, zero), dHigh = _mm256_unpackhi_epi8(d, zero);
  const __m256i sLow = kPure ? _mm256_and_si256(colour, mLow) : timesAvx2(colour, mLow);
  const __m256i sHigh = kPure ? _mm256_and_si256(colour, mHigh) : timesAvx2(colour, mHigh);
  const __m256i low = _mm256_adds_epu16(sLow, timesAvx2(dLow, _mm256_sub_epi16(full, mLow)));
  const __m256i high = _mm256_adds_epu16(sHigh, timesAvx2(dHigh, _mm256_sub_epi16(full, mHigh)));
  return _mm256_packus_epi16(low, high);
}

// Every channel of the opaque colour 0 or 255.
inline bool pureColour(std::uint32_t source) {
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (source >> shift) & 0xFF;
    if (c != 0 && c != 0xFF) return false;
  }
  return true;
}

// The colour as blendEight takes it: its channels as words, or a pure one's as masks of them.
template <bool kPure>
__attribute__((target("avx2"), always_inline)) inline __m256i colourWords(std::uint32_t source) {
  const __m256i bytes = _mm256_set1_epi32(static_cast<int>(source));
  return _mm256_unpacklo_epi8(bytes, kPure ? bytes : _mm256_setzero_si256());
}

// `wide`: a short run may read eight coverage bytes and blend eight pixels.
template <bool kPure>
__attribute__((target("avx2"), always_inline)) inline void blendAvx2(const unsigned char* mask, std::uint32_t* dest,
                                                                    long count, __m256i colour, bool wide = false) {
  if (count < 8 && wide) {
    // The bytes past the run count as none: their pixels are stored as they were.
    long long bytes;
    std::memcpy(&bytes, mask, 8);
    bytes &= static_cast<long long>((1ULL << (8 * count)) - 1);
    __m256i* at = reinterpret_cast<__m256i*>(dest);
    _mm256_storeu_si256(at, blendEight<kPure>(bytes, _mm256_loadu_si256(at), colour));
    return;
  }
  if (count < 8) {
    // A short run through lane masks: nothing past it is read or written.
    long long bytes = 0;
    for (long i = 0; i < count; ++i) bytes |= static_cast<long long>(mask[i]) << (8 * i);
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count)),
                                             _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* at = reinterpret_cast<int*>(dest);
    _mm256_maskstore_epi32(at, lanes, blendEight<kPure>(bytes, _mm256_maskload_epi32(at, lanes), colour));
    return;
  }
  // The last eight pixels are blended from their values before the row, and
  // stored last: where they overlap the steps of eight, they are the same.
  long long lastBytes;
  std::memcpy(&lastBytes, mask + count - 8, 8);
  const __m256i last = blendEight<kPure>(lastBytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + count - 8)), colour);
  // Eight pixels of full coverage take the colour itself, as the blend
  // would give them: the inside of a filled shape is a plain store.
  const __m256i solid = blendEight<kPure>(-1LL, _mm256_setzero_si256(), colour);
  for (long x = 0; x + 8 <= count; x += 8) {
    long long bytes;
    std::memcpy(&bytes, mask + x, 8);
    if (bytes == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + x), solid);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + x), blendEight<kPure>(bytes, d, colour));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + count - 8), last);
}

template <bool kPure>
__attribute__((target("avx2"))) void blendRunsAvx2(const StampRun* runs, std::size_t count,
                                                   const std::uint8_t* coverage, long left, long top,
                                                   const BlendWindow& window, std::uint32_t source) {
  const __m256i colour = colourWords<kPure>(source);
  const std::uint8_t* wideEnd = window.end ? window.end - 8 * sizeof(std::uint32_t) : nullptr;
  // The runs cut to the window a batch at a time, and every row's pixels of
  // the batch asked for at once, rather than each row's when it is blended.
  constexpr std::size_t kBatch = 64;
  RunSpan spans[kBatch];
  for (std::size_t first = 0; first < count; first += kBatch) {
    std::size_t n = 0;
    for (std::size_t i = first; i < std::min(count, first + kBatch); ++i)
      if (cutRun(runs[i], coverage, left, top, window, spans[n])) {
        __builtin_prefetch(spans[n].dest, 1);
        __builtin_prefetch(spans[n].dest + spans[n].count - 1, 1);
        ++n;
      }
    for (std::size_t k = 0; k < n; ++k)
      blendAvx2<kPure>(spans[k].mask, spans[k].dest, spans[k].count, colour,
                       wideEnd && reinterpret_cast<const std::uint8_t*>(spans[k].dest) <= wideEnd);
  }
}

__attribute__((target("avx2"))) void blendRowAvx2(const unsigned char* mask, std::uint32_t* dest, long count,
                                                  std::uint32_t source) {
  if (pureColour(source)) blendAvx2<true>(mask, dest, count, colourWords<true>(source));
  else blendAvx2<false>(mask, dest, count, colourWords<false>(source));
}

#endif

}  // namespace

bool blendPathAvailable(BlendPath path) {
#if VELTRA_X86_BLEND
  return path != BlendPath::avx2 || haveAvx2();
#else
  return path == BlendPath::scalar;
#endif
}

void blendOpaqueRowOn(BlendPath path, const unsigned char* mask, std::uint32_t* dest, long count,
                      std::uint32_t source) {
  if (!blendPathAvailable(path)) path = BlendPath::scalar;
  switch (path) {
#if VELTRA_X86_BLEND
    case BlendPath::avx2: blendRowAvx2(mask, dest, count, source); return;
    case BlendPath::sse2: blendSse2(mask, dest, count, source); return;
#endif
    default: blendScalar(mask, dest, count, source); return;
  }
}

void blendOpaqueRuns(const StampRun* runs, std::size_t count, const std::uint8_t* coverage, long left, long top,
                     const BlendWindow& window, std::uint32_t source) {
#if VELTRA_X86_BLEND
  // The whole stamp in one function: each switch between the wide and the
  // narrow registers' code costs more than a short row.
  if (haveAvx2()) {
    if (pureColour(source)) blendRunsAvx2<true>(runs, count, coverage, left, top, window, source);
    else blendRunsAvx2<false>(runs, count, coverage, left, top, window, source);
    return;
  }
#endif
  // Without AVX2, run by run through SSE2 (or one pixel at a time where there is none).
  RunSpan span;
  for (std::size_t i = 0; i < count; ++i)
    if (cutRun(runs[i], coverage, left, top, window, span))
      blendOpaqueRowOn(BlendPath::sse2, span.mask, span.dest, span.count, source);
}

}  // namespace platform::gfx
