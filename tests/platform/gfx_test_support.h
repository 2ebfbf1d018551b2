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

// How a drawing differs from the one it is held against, pixel by pixel.
struct PixelDifference {
  long pixels = 0;  // differing at all
  long far = 0;     // by more than the threshold in a channel
  long ink = 0;     // pixels the reference inked (not `background`)
  int largest = 0;  // the largest difference in a channel
};

inline PixelDifference pixelDifference(const Surface& drawn, const Surface& reference, Argb background,
                                       int farThreshold) {
  PixelDifference d;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const Argb p = drawn.pixel(x, y), q = reference.pixel(x, y);
      if (q != background) ++d.ink;
      if (p == q) continue;
      ++d.pixels;
      int largest = 0;
      for (int shift : {0, 8, 16})
        largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      d.largest = std::max(d.largest, largest);
      if (largest > farThreshold) ++d.far;
    }
  return d;
}

}  // namespace gfxtest
