// The in-place blend of an opaque colour through coverage bytes: every way of
// the processor gives pixman's rounding, touches only the run's pixels, and
// a stamp's runs are cut to the window they may be blended in.
#include "platform/gfx/opaque_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform::gfx {
namespace {

// One channel as pixman rounds x * a / 255.
std::uint32_t timesRounded(std::uint32_t x, std::uint32_t a) {
  const std::uint32_t t = x * a + 0x80;
  return (t + (t >> 8)) >> 8;
}

std::uint32_t blendedPixel(std::uint32_t dest, std::uint32_t source, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = (source >> shift) & 0xFF, d = (dest >> shift) & 0xFF;
    out |= (timesRounded(s, a) + timesRounded(d, 255 - a)) << shift;
  }
  return out;
}

TEST(GfxOpaqueBlend, EveryPathGivesTheRoundedBlendOnEveryRunLength) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (BlendPath path : {BlendPath::avx2, BlendPath::sse2, BlendPath::scalar}) {
    if (!blendPathAvailable(path)) continue;
    for (long count = 1; count <= 41; ++count) {
      // Coverage of every kind: empty, full, partial, in stretches and alone.
      std::vector<unsigned char> mask(count);
      for (long i = 0; i < count; ++i) {
        const int kind = byte(random) % 4;
        mask[i] = static_cast<unsigned char>(kind == 0 ? 0 : kind == 1 ? 255 : byte(random));
      }
      // Guard pixels on both sides must keep their values.
      std::vector<std::uint32_t> row(count + 16);
      for (auto& p : row) p = 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFF);
      const std::vector<std::uint32_t> before = row;
      const std::uint32_t source = 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFF);
      blendOpaqueRowOn(path, mask.data(), row.data() + 8, count, source);
      for (long i = 0; i < static_cast<long>(row.size()); ++i) {
        const long at = i - 8;
        const std::uint32_t want = at >= 0 && at < count ? blendedPixel(before[i], source, mask[at]) : before[i];
        ASSERT_EQ(row[i], want) << "path " << static_cast<int>(path) << ", " << count << " pixels, at " << at;
      }
    }
  }
}

TEST(GfxOpaqueBlend, ColoursOfWholeChannelsBlendAsEveryOtherColour) {
  // White, black, green, cyan, ... take a shorter way on the wide path; near
  // them (one channel a step off full or empty), the general one. Both must
  // give pixman's rounding, through a row and through a stamp's runs.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint32_t> sources;
  for (std::uint32_t bits = 0; bits < 8; ++bits) {
    std::uint32_t pure = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
      if (bits & (1u << c)) pure |= 0xFFu << (8 * c);
    sources.push_back(pure);
    sources.push_back(pure ^ 0x01u);         // blue a step from 0 or 255
    sources.push_back(pure ^ 0x00010000u);   // red likewise
  }
  for (std::uint32_t source : sources) {
    for (BlendPath path : {BlendPath::avx2, BlendPath::sse2, BlendPath::scalar}) {
      if (!blendPathAvailable(path)) continue;
      for (long count : {1L, 5L, 8L, 13L, 16L, 37L}) {
        std::vector<unsigned char> mask(count);
        for (auto& m : mask) m = static_cast<unsigned char>(byte(random) % 3 == 0 ? 255 * (byte(random) & 1) : byte(random));
        std::vector<std::uint32_t> row(count + 16);
        for (auto& p : row) p = 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFF);
        const std::vector<std::uint32_t> before = row;
        blendOpaqueRowOn(path, mask.data(), row.data() + 8, count, source);
        for (long i = 0; i < static_cast<long>(row.size()); ++i) {
          const long at = i - 8;
          const std::uint32_t want = at >= 0 && at < count ? blendedPixel(before[i], source, mask[at]) : before[i];
          ASSERT_EQ(row[i], want) << std::hex << "colour " << source << std::dec << ", path " << static_cast<int>(path)
                                  << ", " << count << " pixels, at " << at;
        }
      }
    }
    // A stamp of runs short and long, blended eight wide, over a picture of every colour.
    constexpr int kWidth = 48, kHeight = 4;
    const std::vector<StampRun> runs = {{0, 1, 3, 0}, {0, 9, 21, 3}, {1, 0, 8, 24}, {2, 5, 40, 32}, {3, 40, 8, 72}};
    std::vector<std::uint8_t> coverage(80);
    for (auto& c : coverage) c = static_cast<std::uint8_t>(byte(random));
    coverage.resize(coverage.size() + kCoveragePad, 0);
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (auto& p : pixels) p = 0xFF000000u | static_cast<std::uint32_t>(random() & 0xFFFFFF);
    const std::vector<std::uint32_t> before = pixels;
    auto* rows = reinterpret_cast<std::uint8_t*>(pixels.data());
    blendOpaqueRuns(runs.data(), runs.size(), coverage.data(), 0, 0,
                    BlendWindow{rows, kWidth * 4, 0, 0, kWidth, kHeight, rows + pixels.size() * sizeof(std::uint32_t)},
                    source);
    std::vector<std::uint32_t> want = before;
    for (const StampRun& r : runs)
      for (int x = 0; x < r.length; ++x) {
        std::uint32_t& p = want[r.row * kWidth + r.x + x];
        p = blendedPixel(p, source, coverage[r.offset + x]);
      }
    for (int i = 0; i < kWidth * kHeight; ++i)
      ASSERT_EQ(pixels[i], want[i]) << std::hex << "colour " << source << std::dec << ", pixel " << i % kWidth << ","
                                    << i / kWidth;
  }
}

TEST(GfxOpaqueBlend, StampRunsAreCutToTheWindow) {
  // A 6 x 3 stamp of two runs on row 0 and one on row 2, with full coverage,
  // and the stamp's zero bytes after it. The short runs are read and blended
  // eight wide when the window says where the rows end: the full coverage of
  // the run after must not reach the pixels past a run, nor a store the
  // memory past the picture (a short run in the last row's last pixels).
  const std::vector<StampRun> runs = {{0, 0, 3, 0}, {0, 4, 2, 3}, {2, 1, 5, 5}};
  std::vector<std::uint8_t> coverage(10, 255);
  coverage.resize(coverage.size() + kCoveragePad, 0);
  constexpr int kWidth = 10, kHeight = 6;
  struct Case {
    long left, top, x0, y0, x1, y1;
  };
  const Case cases[] = {
      {2, 1, 0, 0, kWidth, kHeight},           // wholly inside
      {-2, 1, 0, 0, kWidth, kHeight},          // past the left edge
      {7, 4, 0, 0, kWidth, kHeight},           // past the right and bottom edges
      {2, 1, 4, 2, 6, 4},                      // a window smaller than the stamp
      {2, 1, 0, 0, 0, 0},                      // an empty window
      {kWidth - 6, kHeight - 1, 0, 0, kWidth, kHeight},  // the first row in the picture's last pixels
  };
  for (bool rowsEnd : {false, true})
    for (const Case& c : cases) {
      std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
      auto* rows = reinterpret_cast<std::uint8_t*>(pixels.data());
      blendOpaqueRuns(runs.data(), runs.size(), coverage.data(), c.left, c.top,
                      BlendWindow{rows, kWidth * 4, c.x0, c.y0, c.x1, c.y1,
                                  rowsEnd ? rows + pixels.size() * sizeof(std::uint32_t) : nullptr},
                      0xFFFFFFFFu);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          bool inked = false;
          for (const StampRun& r : runs)
            inked |= y == c.top + r.row && x >= c.left + r.x && x < c.left + r.x + r.length;
          const bool inWindow = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
          EXPECT_EQ(pixels[y * kWidth + x], inked && inWindow ? 0xFFFFFFFFu : 0xFF000000u)
              << (rowsEnd ? "eight wide" : "run by run") << ", stamp at " << c.left << "," << c.top << ", pixel "
              << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace platform::gfx
