#pragma once
// Shared helpers of the drawing-layer tests: a fixture that starts the layer,
// and ink scanning over a surface's pixels.
#include "platform/gfx/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gfxtest {

using namespace platform::gfx;

class GfxTest : public ::testing::Test {
 protected:
  // Started in the constructor so the fixture's own drawing objects are live.
  GfxTest() : token_(startup()) {}
  ~GfxTest() override { shutdown(token_); }
  StartupToken token_;
};

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00FF00;
constexpr Argb kBlue = 0xFF0000FF;

struct InkBox {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  long count = 0;
  bool any() const { return count > 0; }
};

// Pixels that differ from `background`.
inline InkBox inkBox(const Surface& s, Argb background = kBlack) {
  InkBox b;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != background) {
        b.minX = std::min(b.minX, x);
        b.minY = std::min(b.minY, y);
        b.maxX = std::max(b.maxX, x);
        b.maxY = std::max(b.maxY, y);
        ++b.count;
      }
  return b;
}

inline const char* formatName(PixelFormat f) { return pixelFormatName(f); }

}  // namespace gfxtest
