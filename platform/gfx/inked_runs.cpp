#include "platform/gfx/inked_runs.h"

#include "platform/gfx/cpu_features.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELTRA_X86_INK 1
#endif

namespace platform::gfx {
namespace {

#if VELTRA_X86_INK
// The row's first whole steps of 32 bytes as bits; the columns done.
__attribute__((target("avx2"))) int inkBitsAvx2(const unsigned char* p, int width, std::uint64_t* bits) {
  const __m256i zero = _mm256_setzero_si256();
  int col = 0;
  for (; col + 32 <= width; col += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + col));
    const auto empty = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
    bits[col >> 6] |= static_cast<std::uint64_t>(~empty) << (col & 63);
  }
  return col;
}
#endif

// Bit i set where byte i of the row is not zero; none past the width.
void inkBits(const unsigned char* p, int width, std::vector<std::uint64_t>& bits) {
  bits.assign(static_cast<std::size_t>(width + 63) / 64, 0);
  int col = 0;
#if VELTRA_X86_INK
  if (haveAvx2()) col = inkBitsAvx2(p, width, bits.data());
#endif
  for (; col < width; ++col)
    if (p[col]) bits[col >> 6] |= std::uint64_t{1} << (col & 63);
}

// The first column at or after `from` whose bit is `set`, or the width.
int nextBit(const std::vector<std::uint64_t>& bits, int from, int width, bool set) {
  if (from >= width) return width;
  std::size_t i = static_cast<std::size_t>(from) >> 6;
  std::uint64_t w = (set ? bits[i] : ~bits[i]) & (~std::uint64_t{0} << (from & 63));
  while (w == 0) {
    if (++i == bits.size()) return width;
    w = set ? bits[i] : ~bits[i];
  }
  return std::min(width, static_cast<int>(i * 64) + __builtin_ctzll(w));
}

}  // namespace

void addInkedRuns(const unsigned char* data, int stride, int width, int height, Stamp& stamp, int& left, int& top,
                  int& right, int& bottom) {
  left = width, right = -1, top = height, bottom = -1;
  std::vector<std::uint64_t> bits;
  for (int row = 0; row < height; ++row) {
    const unsigned char* p = data + static_cast<std::ptrdiff_t>(row) * stride;
    inkBits(p, width, bits);
    int col = nextBit(bits, 0, width, true);
    while (col < width) {
      // Inked stretches joined across gaps shorter than the run gap.
      int end = nextBit(bits, col, width, false);
      int next = nextBit(bits, end, width, true);
      while (next < width && next - end < kInkedRunGap) {
        end = nextBit(bits, next, width, false);
        next = nextBit(bits, end, width, true);
      }
      stamp.runs.push_back({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col),
                            static_cast<std::uint16_t>(end - col), static_cast<std::uint32_t>(stamp.coverage.size())});
      stamp.coverage.insert(stamp.coverage.end(), p + col, p + end);
      left = std::min(left, col), right = std::max(right, end - 1);
      top = std::min(top, row), bottom = row;
      col = next;
    }
  }
}

}  // namespace platform::gfx
