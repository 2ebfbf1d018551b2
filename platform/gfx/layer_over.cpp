#include "platform/gfx/layer_over.h"

#include "platform/gfx/channel_rounding.h"
#include "platform/gfx/cpu_features.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELTRA_X86_LAYER 1
#endif

namespace platform::gfx {
namespace {

// Transparent stretches shorter than this are laid through: their pixels
// come out as they were, and a new run costs more than a few pixels.
constexpr int kRunGap = 8;
// The drawn boxes: rows in groups of a tile's height, stretches joined
// across gaps narrower than a tile.
constexpr int kBoxRows = DrawnTiles::kTileHeight;
constexpr int kBoxGap = DrawnTiles::kTileWidth;

// Byte by byte, saturated as the back end adds.
std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
    out |= std::min<std::uint32_t>(sum, 0xFF) << shift;
  }
  return out;
}

#if VELTRA_X86_LAYER
__attribute__((target("avx2"))) inline __m256i timesAvx2(__m256i v, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(v, a), _mm256_set1_epi16(0x80)),
                            _mm256_set1_epi16(0x0101));
}

// Eight pixels: s + d * (255 - alpha of s), every channel (the x byte of a
// 24-bit picture too, as the back end's wide path computes it).
__attribute__((target("avx2"))) inline __m256i overEight(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(0xFF);
  // Each pixel's alpha over its four channel words, in the unpacks' order.
  const __m256i alphaLow = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,  //
                                            3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i alphaHigh = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,  //
                                             11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m256i invLow = _mm256_sub_epi16(full, _mm256_shuffle_epi8(s, alphaLow));
  const __m256i invHigh = _mm256_sub_epi16(full, _mm256_shuffle_epi8(s, alphaHigh));
  const __m256i low = timesAvx2(_mm256_unpacklo_epi8(d, zero), invLow);
  const __m256i high = timesAvx2(_mm256_unpackhi_epi8(d, zero), invHigh);
  return _mm256_adds_epu8(s, _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) void overRowAvx2(const std::uint32_t* source, std::uint32_t* dest, long count) {
  long x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
    if (_mm256_testz_si256(s, s)) continue;  // nothing of the layer here: the pixels stay
    __m256i* at = reinterpret_cast<__m256i*>(dest + x);
    _mm256_storeu_si256(at, overEight(s, _mm256_loadu_si256(at)));
  }
  if (x == count) return;
  // The last few through lane masks: nothing past the row is read or written.
  const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count - x)),
                                           _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + x), lanes);
  int* at = reinterpret_cast<int*>(dest + x);
  _mm256_maskstore_epi32(at, lanes, overEight(s, _mm256_maskload_epi32(at, lanes)));
}
#endif

}  // namespace

void LayerOver::overRowScalar(const std::uint32_t* source, std::uint32_t* dest, long count) {
  for (long x = 0; x < count; ++x) {
    const std::uint32_t s = source[x];
    if (s == 0) continue;
    dest[x] = addSaturated(s, timesAlpha(dest[x], 0xFF - (s >> 24)));
  }
}

void LayerOver::overRow(const std::uint32_t* source, std::uint32_t* dest, long count) {
#if VELTRA_X86_LAYER
  if (haveAvx2()) return overRowAvx2(source, dest, count);
#endif
  overRowScalar(source, dest, count);
}

void LayerOver::use(const Surface& layer) {
  if (holds(layer)) return;
  runs_.clear();
  boxes_.clear();
  id_ = layer.id();
  changes_ = layer.changes();
  if (!layer.hasPixels() || layer.format() != PixelFormat::argb32) return;
  const int w = layer.width(), h = layer.height();
  // Each group of rows' stretches, joined into its boxes once the group ends.
  std::vector<std::pair<int, int>> group;
  auto closeGroup = [&](int groupTop) {
    if (group.empty()) return;
    std::sort(group.begin(), group.end());
    Box box{group.front().first, groupTop, group.front().second, std::min(h, groupTop + kBoxRows)};
    for (const auto& [from, to] : group) {
      if (from > box.x1 + kBoxGap) {
        boxes_.push_back(box);
        box.x0 = from;
        box.x1 = to;
      } else {
        box.x1 = std::max(box.x1, to);
      }
    }
    boxes_.push_back(box);
    group.clear();
  };
  for (int y = 0; y < h; ++y) {
    if (y % kBoxRows == 0) closeGroup(y - kBoxRows);
    const auto* row = reinterpret_cast<const std::uint32_t*>(layer.data() + static_cast<long>(y) * layer.stride());
    int x = 0;
    while (x < w) {
      while (x < w && row[x] == 0) ++x;
      if (x == w) break;
      int end = x + 1;
      for (int k = x + 1; k < w && k - end < kRunGap; ++k)
        if (row[k] != 0) end = k + 1;
      runs_.push_back({y, x, end - x});
      group.emplace_back(x, end);
      x = end;
    }
  }
  closeGroup((h - 1) / kBoxRows * kBoxRows);
}

void LayerOver::layRuns(const Surface& layer, std::uint8_t* picture, long stride, long left, long top, long x0,
                        long y0, long x1, long y1) const {
  const std::uint8_t* source = layer.data();
  const long sourceStride = layer.stride();
  // The runs a batch at a time, every row's pixels of the batch asked for at
  // once: a layer's runs lie on rows apart, each waiting on memory alone.
  constexpr std::size_t kBatch = 32;
  struct Span {
    const std::uint32_t* from;
    std::uint32_t* to;
    long count;
  } spans[kBatch];
  for (std::size_t first = 0; first < runs_.size(); first += kBatch) {
    std::size_t n = 0;
    for (std::size_t i = first; i < std::min(runs_.size(), first + kBatch); ++i) {
      const Run& run = runs_[i];
      const long y = top + run.row;
      if (y < y0 || y >= y1) continue;
      const long from = std::max(x0, left + run.x), to = std::min(x1, left + run.x + run.length);
      if (from >= to) continue;
      Span& s = spans[n++];
      s = {reinterpret_cast<const std::uint32_t*>(source + run.row * sourceStride) + (from - left),
           reinterpret_cast<std::uint32_t*>(picture + y * stride) + from, to - from};
      __builtin_prefetch(s.to, 1);
      __builtin_prefetch(s.to + s.count - 1, 1);
      __builtin_prefetch(s.from);
    }
    for (std::size_t k = 0; k < n; ++k) overRow(spans[k].from, spans[k].to, spans[k].count);
  }
}

}  // namespace platform::gfx
