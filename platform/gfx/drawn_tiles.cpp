/*
 * Keeps one bit per tile of a picture, packed into 64-bit words band by band, to tell which tiles
 * have been drawn on. reset fixes the size and layout that the other methods index by, so it comes
 * before any marking. Marking rounds a box outwards to whole tiles and unmarking rounds it
 * inwards, so a tile only partly unmarked stays marked.
 */
#include "platform/gfx/drawn_tiles.h"

#include <algorithm>
#include <bit>

namespace platform::gfx {

void DrawnTiles::reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  columns_ = (width_ + kTileWidth - 1) / kTileWidth;
  bands_ = (height_ + kTileHeight - 1) / kTileHeight;
  words_ = (columns_ + 63) / 64;
  bits_.assign(static_cast<std::size_t>(bands_) * words_, 0);
}

void DrawnTiles::clear() {
  std::fill(bits_.begin(), bits_.end(), 0);
}

void DrawnTiles::add(const DrawnTiles& other) {
  // Equal sizes mean equal tile layouts, so the words merge one for one; with different sizes the
  // same bit would stand for different pixels.
  if (other.width_ != width_ || other.height_ != height_) return markAll();
  for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
}

double DrawnTiles::share() const {
  if (columns_ == 0 || bands_ == 0) return 0;
  long drawn = 0;
  for (std::uint64_t word : bits_) drawn += std::popcount(word);
  return static_cast<double>(drawn) / (static_cast<double>(columns_) * bands_);
}

void DrawnTiles::unmarkWithin(long x0, long y0, long x1, long y1) {
  x0 = std::max(0L, x0), y0 = std::max(0L, y0);
  x1 = std::min<long>(width_, x1), y1 = std::min<long>(height_, y1);
  // A tile at the picture's right or bottom edge may be cut short by it.
  const long firstColumn = (x0 + kTileWidth - 1) / kTileWidth, firstBand = (y0 + kTileHeight - 1) / kTileHeight;
  // In a picture 200 wide, x from 10 to 100 gives firstColumn 41 / 32 = 1 and endColumn 100 / 32 =
  // 3: columns 1 and 2, pixels 32 to 95, are unmarked.
  const long endColumn = x1 == width_ ? columns_ : x1 / kTileWidth, endBand = y1 == height_ ? bands_ : y1 / kTileHeight;
  if (firstColumn >= endColumn || firstBand >= endBand) return;
  for (long band = firstBand; band < endBand; ++band) {
    std::uint64_t* words = bits_.data() + static_cast<std::size_t>(band) * words_;
    for (long word = firstColumn / 64; word <= (endColumn - 1) / 64; ++word) {
      const long from = std::max(firstColumn, word * 64) - word * 64, to = std::min(endColumn - 1, word * 64 + 63) - word * 64;
      // Bits 0 to `to` are set; 63 is a case of its own because shifting a 64-bit value by 64 is
      // undefined.
      const std::uint64_t high = to == 63 ? ~0ULL : (1ULL << (to + 1)) - 1;
      words[word] &= ~(high & ~((1ULL << from) - 1));
    }
  }
}

void DrawnTiles::mark(long x0, long y0, long x1, long y1) {
  x0 = std::max(0L, x0), y0 = std::max(0L, y0);
  x1 = std::min<long>(width_, x1), y1 = std::min<long>(height_, y1);
  if (x0 >= x1 || y0 >= y1) return;
  // x1 is exclusive, hence the minus 1: x from 10 to 96 ends in column 95 / 32 = 2, not in column
  // 3.
  const int firstColumn = static_cast<int>(x0 / kTileWidth), lastColumn = static_cast<int>((x1 - 1) / kTileWidth);
  const int firstBand = static_cast<int>(y0 / kTileHeight), lastBand = static_cast<int>((y1 - 1) / kTileHeight);
  for (int band = firstBand; band <= lastBand; ++band) {
    std::uint64_t* words = bits_.data() + static_cast<std::size_t>(band) * words_;
    for (int word = firstColumn / 64; word <= lastColumn / 64; ++word) {
      const int from = std::max(firstColumn, word * 64) - word * 64, to = std::min(lastColumn, word * 64 + 63) - word * 64;
      const std::uint64_t high = to == 63 ? ~0ULL : (1ULL << (to + 1)) - 1;
      words[word] |= high & ~((1ULL << from) - 1);
    }
  }
}

}  // namespace platform::gfx
