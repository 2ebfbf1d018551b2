// A row converted to 16 bits and refilled must be the plain conversion
// whatever it held: stretches of the fill colour, ink, and a 16-bit row that
// already shows some of it (the last frame's), at every length and offset.
#include "platform/gfx/rgb565_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using platform::gfx::convertRowTo565;
using platform::gfx::convertBandsTo565;
using platform::gfx::convertStretchesTo565;
using platform::gfx::StretchBand;

std::uint16_t plain565(std::uint32_t p) {
  return static_cast<std::uint16_t>(((p >> 16 & 0xFF) >> 3) << 11 | ((p >> 8 & 0xFF) >> 2) << 5 | (p & 0xFF) >> 3);
}

TEST(Rgb565Rows, ARefilledRowIsThePlainConversionWhateverItHeld) {
  constexpr std::uint32_t kFill = 0xFF101820;
  std::mt19937 random(68);
  for (int count : {0, 1, 15, 16, 17, 31, 32, 33, 64, 100, 255})
    for (int offset : {0, 1, 7})
      for (int mix = 0; mix < 4; ++mix) {
        std::vector<std::uint32_t> from(static_cast<std::size_t>(offset + count + 8), 0xFFABCDEFu);
        std::vector<std::uint16_t> to(from.size(), 0x1234), expected;
        for (int i = 0; i < count; ++i) {
          // All fill; all ink; fill with specks of ink; ink in stretches of sixteen.
          const bool ink = mix == 1 || (mix == 2 && random() % 23 == 0) || (mix == 3 && (i / 16) % 2 == 0);
          from[offset + i] = ink ? 0xFF000000u | (random() & 0xFFFFFFu) : kFill;
          // The shown row holds this frame's pixel already in places, the fill in others, other ink elsewhere.
          const int shown = static_cast<int>(random() % 3);
          to[offset + i] = shown == 0 ? plain565(from[offset + i]) : shown == 1 ? plain565(kFill) : 0xF81F;
        }
        expected = to;
        for (int i = 0; i < count; ++i) expected[offset + i] = plain565(from[offset + i]);
        std::vector<std::uint32_t> refilled = from;
        for (int i = 0; i < count; ++i) refilled[offset + i] = kFill;
        std::vector<std::uint32_t> rows = from;
        std::vector<std::uint16_t> shownRows = to;
        convertRowTo565(from.data() + offset, to.data() + offset, count, &kFill);
        EXPECT_EQ(to, expected) << count << " from " << offset << ", mix " << mix;
        EXPECT_EQ(from, refilled) << count << " from " << offset << ", mix " << mix;
        // The same as one stretch of a one-row band.
        const std::pair<long, long> stretch{offset, offset + count};
        convertStretchesTo565(reinterpret_cast<std::uint8_t*>(rows.data()), rows.size() * 4,
                              reinterpret_cast<std::uint8_t*>(shownRows.data()), shownRows.size() * 2, 0, 1,
                              {&stretch, 1}, kFill);
        EXPECT_EQ(shownRows, expected) << count << " from " << offset << ", mix " << mix;
        EXPECT_EQ(rows, refilled) << count << " from " << offset << ", mix " << mix;
      }
}

// Many bands in one pass, each with stretches of its own (the rows ahead
// are fetched across the bands' edges): every band's rows are converted and
// refilled within its own stretches only, the rows between bands and the
// pixels beside the stretches left as they were.
TEST(Rgb565Rows, BandsInOnePassConvertOnlyTheirOwnStretches) {
  constexpr std::uint32_t kFill = 0xFF000000;
  constexpr long kWidth = 300, kHeight = 40;
  using Stretches = std::vector<std::pair<long, long>>;
  struct Case {
    const char* what;
    std::vector<std::pair<long, long>> rows;  // each band's rows [y0, y1)
    std::vector<Stretches> stretches;         // each band's stretches
  };
  const Case cases[] = {
      {"no bands", {}, {}},
      {"one band of one row", {{5, 6}}, {{{0, 32}}}},
      {"bands one after another, their stretches apart",
       {{0, 8}, {8, 16}, {16, 24}},
       {{{0, 32}, {64, 96}}, {{32, 64}}, {{256, 300}}}},
      {"bands with rows between them, one band a long stretch",
       {{0, 8}, {16, 24}, {32, 40}},
       {{{0, 300}}, {{96, 128}, {160, 192}, {224, 256}}, {{0, 32}, {288, 300}}}},
      {"bands shorter than the rows fetched ahead", {{3, 4}, {9, 10}, {20, 21}, {30, 31}},
       {{{0, 17}}, {{50, 51}}, {{100, 300}}, {{7, 9}}}},
  };
  std::mt19937 random(81);
  for (const Case& c : cases) {
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth * kHeight));
    std::vector<std::uint16_t> to(from.size());
    for (auto& p : from) p = random() % 3 ? 0xFF000000u | (random() & 0xFFFFFFu) : kFill;
    for (auto& p : to) p = static_cast<std::uint16_t>(random());
    std::vector<std::uint32_t> expectedFrom = from;
    std::vector<std::uint16_t> expectedTo = to;
    std::vector<StretchBand> bands;
    for (std::size_t b = 0; b < c.rows.size(); ++b) {
      bands.push_back({c.rows[b].first, c.rows[b].second, c.stretches[b]});
      for (long y = c.rows[b].first; y < c.rows[b].second; ++y)
        for (const auto& [x0, x1] : c.stretches[b])
          for (long x = x0; x < x1; ++x) {
            const auto at = static_cast<std::size_t>(y * kWidth + x);
            expectedTo[at] = plain565(from[at]);
            expectedFrom[at] = kFill;
          }
    }
    convertBandsTo565(reinterpret_cast<std::uint8_t*>(from.data()), kWidth * 4,
                      reinterpret_cast<std::uint8_t*>(to.data()), kWidth * 2, bands, kFill);
    EXPECT_EQ(to, expectedTo) << c.what;
    EXPECT_EQ(from, expectedFrom) << c.what;
  }
}

}  // namespace
