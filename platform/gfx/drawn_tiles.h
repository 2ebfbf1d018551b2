#pragma once
// The parts of a picture drawn on since it was last cleared whole, kept as
// tiles of 32 x 8 pixels: the next clear to the same colour need refill only
// those. A mark may be larger than what was drawn, never smaller.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform::gfx {

// Device pixels [x0, x1) x [y0, y1).
struct PixelBox {
  long x0, y0, x1, y1;
};

class DrawnTiles {
 public:
  static constexpr int kTileWidth = 32;
  static constexpr int kTileHeight = 8;

  // A picture of this size with nothing drawn on it.
  void reset(int width, int height);
  // Pixels [x0, x1) x [y0, y1), cut to the picture.
  void mark(long x0, long y0, long x1, long y1);
  void markAll() { mark(0, 0, width_, height_); }
  // The tiles wholly inside pixels [x0, x1) x [y0, y1) no longer marked.
  void unmarkWithin(long x0, long y0, long x1, long y1);
  // Row y's pixels [x0, x1), cut to the picture: a large shape told stretch
  // by stretch, as a ring's box is mostly empty.
  void markStretch(long y, long x0, long x1) {
    x0 = std::max(0L, x0), x1 = std::min<long>(width_, x1);
    if (y < 0 || y >= height_ || x0 >= x1) return;
    const long first = x0 / kTileWidth, last = (x1 - 1) / kTileWidth;
    if (first / 64 != last / 64) return mark(x0, y, x1, y + 1);
    const long count = last - first + 1;
    const std::uint64_t bits = count == 64 ? ~0ULL : ((1ULL << count) - 1) << (first % 64);
    bits_[static_cast<std::size_t>(y / kTileHeight) * words_ + static_cast<std::size_t>(first / 64)] |= bits;
  }
  // The tiles `other` marks marked here too; all of them when its picture's size differs.
  void add(const DrawnTiles& other);
  void clear();
  // The share of the picture's tiles drawn on, 0 to 1.
  double share() const;

  // The drawn pixels as boxes [x0, x1) x [y0, y1) within the picture: each
  // band of tiles' runs of drawn tiles, top to bottom, left to right.
  template <class Fill>
  void forEachRun(Fill&& fill) const {
    for (int band = 0; band < bands_; ++band) {
      const long y0 = static_cast<long>(band) * kTileHeight;
      const long y1 = std::min<long>(height_, y0 + kTileHeight);
      runsOfBand(band, [&](long x0, long x1) { fill(x0, y0, x1, y1); });
    }
  }

  // The same pixels band by band, top to bottom: each band's rows [y0, y1)
  // with its stretches [x0, x1) left to right, so that a pass over them can
  // read the memory row by row, in the order it lies.
  using Stretch = std::pair<long, long>;
  template <class Fill>
  void forEachBand(Fill&& fill) const {
    std::vector<Stretch>& runs = bandRuns_;
    for (int band = 0; band < bands_; ++band) {
      runs.clear();
      runsOfBand(band, [&](long x0, long x1) { runs.emplace_back(x0, x1); });
      if (runs.empty()) continue;
      const long y0 = static_cast<long>(band) * kTileHeight;
      fill(y0, std::min<long>(height_, y0 + kTileHeight), std::span<const Stretch>(runs));
    }
  }

 private:
  // A band's runs of drawn tiles as pixel columns [x0, x1), left to right,
  // found a word of 64 tiles at a time; a run may go on into the next word.
  template <class Emit>
  void runsOfBand(int band, Emit&& emit) const {
    const std::uint64_t* words = bits_.data() + static_cast<std::size_t>(band) * words_;
    auto put = [&](long first, long end) {
      emit(first * kTileWidth, std::min<long>(width_, end * kTileWidth));
    };
    long start = -1;  // the column the open run began at
    for (int w = 0; w < words_; ++w) {
      const std::uint64_t word = words[w];
      int bit = 0;
      while (bit < 64) {
        if (start < 0) {
          const std::uint64_t drawnAbove = word >> bit;
          if (drawnAbove == 0) break;
          bit += std::countr_zero(drawnAbove);
          start = 64L * w + bit;
        }
        const std::uint64_t undrawnAbove = ~word >> bit;  // none past the word: the run goes on
        if (undrawnAbove == 0) break;
        bit += std::countr_zero(undrawnAbove);
        put(start, 64L * w + bit);
        start = -1;
      }
    }
    if (start >= 0) put(start, columns_);
  }

  int width_ = 0, height_ = 0;
  int columns_ = 0, bands_ = 0, words_ = 0;  // words of 64 tiles per band
  std::vector<std::uint64_t> bits_;
  mutable std::vector<Stretch> bandRuns_;  // forEachBand's, kept from band to band and call to call
};

}  // namespace platform::gfx
