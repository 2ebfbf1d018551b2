// A mask's inked runs: every inked byte in exactly one run, runs joined
// across gaps shorter than the run gap and split at the gap itself, each
// run's coverage the mask's bytes, whatever the row's width and wherever the
// ink lies against the steps of 32 bytes the rows are read in.
#include "platform/gfx/inked_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform::gfx {
namespace {

struct Found {
  std::vector<StampRun> runs;
  std::vector<std::uint8_t> coverage;
  int left, top, right, bottom;
};

Found runsOf(const std::vector<std::uint8_t>& mask, int stride, int width, int height) {
  Found f;
  Stamp stamp;
  addInkedRuns(mask.data(), stride, width, height, stamp, f.left, f.top, f.right, f.bottom);
  f.runs = stamp.runs;
  f.coverage = stamp.coverage;
  return f;
}

// The runs one byte at a time: a run starts at an inked byte and ends after
// the last inked byte before kInkedRunGap empty ones or the row's end.
Found expectedRuns(const std::vector<std::uint8_t>& mask, int stride, int width, int height) {
  Found f{{}, {}, width, height, -1, -1};
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* p = mask.data() + row * stride;
    int col = 0;
    while (col < width) {
      if (!p[col]) {
        ++col;
        continue;
      }
      int end = col + 1;
      for (int k = end; k < width && k - end < kInkedRunGap; ++k)
        if (p[k]) end = k + 1;
      f.runs.push_back({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col),
                        static_cast<std::uint16_t>(end - col), static_cast<std::uint32_t>(f.coverage.size())});
      f.coverage.insert(f.coverage.end(), p + col, p + end);
      f.left = std::min(f.left, col), f.right = std::max(f.right, end - 1);
      f.top = std::min(f.top, row), f.bottom = row;
      col = end;
    }
  }
  return f;
}

void expectSame(const Found& got, const Found& want, const std::string& what) {
  ASSERT_EQ(got.runs.size(), want.runs.size()) << what;
  for (std::size_t i = 0; i < got.runs.size(); ++i) {
    const StampRun &a = got.runs[i], &b = want.runs[i];
    ASSERT_TRUE(a.row == b.row && a.x == b.x && a.length == b.length && a.offset == b.offset)
        << what << ", run " << i << ": row " << a.row << " x " << a.x << " length " << a.length << " against row "
        << b.row << " x " << b.x << " length " << b.length;
  }
  EXPECT_EQ(got.coverage, want.coverage) << what;
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST(GfxInkedRuns, GapsShorterThanTheRunGapJoinAndTheRunGapSplits) {
  // One row: ink at 3, then again after gaps of 15, 16 and 17 empty bytes.
  constexpr int kWidth = 120;
  std::vector<std::uint8_t> mask(kWidth, 0);
  mask[3] = 200;
  mask[3 + 1 + 15] = 10;       // 19: joined to the first
  mask[19 + 1 + 16] = 255;     // 36: a run of its own
  mask[36 + 1 + 17] = 1;       // 54: a run of its own
  mask[kWidth - 1] = 7;        // the row's last byte
  const Found f = runsOf(mask, kWidth, kWidth, 1);
  ASSERT_EQ(f.runs.size(), 4u);
  EXPECT_EQ(f.runs[0].x, 3);
  EXPECT_EQ(f.runs[0].length, 17);
  EXPECT_EQ(f.runs[1].x, 36);
  EXPECT_EQ(f.runs[1].length, 1);
  EXPECT_EQ(f.runs[2].x, 54);
  EXPECT_EQ(f.runs[3].x, kWidth - 1);
  EXPECT_EQ(f.right, kWidth - 1);
  expectSame(f, expectedRuns(mask, kWidth, kWidth, 1), "one row");
}

TEST(GfxInkedRuns, EveryWidthAndInkGivesTheRunsReadByteByByte) {
  std::mt19937 random(5);
  for (int width = 1; width <= 150; width += (width < 70 ? 1 : 7)) {
    const int stride = (width + 3) / 4 * 4, height = 6;
    for (int density : {0, 2, 30, 90, 100}) {
      std::vector<std::uint8_t> mask(static_cast<std::size_t>(stride) * height, 0);
      // Ink in stretches and alone, the bytes past the width left empty as Cairo leaves them.
      for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
          if (static_cast<int>(random() % 100) < density) mask[row * stride + col] = static_cast<std::uint8_t>(1 + random() % 255);
      expectSame(runsOf(mask, stride, width, height), expectedRuns(mask, stride, width, height),
                 "width " + std::to_string(width) + ", density " + std::to_string(density));
    }
  }
}

}  // namespace
}  // namespace platform::gfx
