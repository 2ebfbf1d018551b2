// The memory lent to new stamps' masks: every mask lent is wholly zero,
// whatever the masks before it inked and however they were given back, and
// a mask lent while another is out, or too large, has memory of its own.
#include "platform/gfx/mask_scratch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::gfx {
namespace {

bool allZero(cairo_surface_t* mask) {
  cairo_surface_flush(mask);
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (data[y * stride + x]) return false;
  return true;
}

// Ink over the mask's middle, and the box it reached (inclusive).
void ink(cairo_t* cr, cairo_surface_t* mask, int box[4]) {
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  cairo_rectangle(cr, w / 4.0 + 0.3, h / 4.0, w / 2.0, h / 2.0 + 0.5);
  cairo_fill(cr);
  cairo_surface_flush(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  box[0] = w, box[1] = h, box[2] = -1, box[3] = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (data[y * stride + x]) box[0] = std::min(box[0], x), box[1] = std::min(box[1], y), box[2] = std::max(box[2], x), box[3] = y;
}

TEST(GfxMaskScratch, EveryMaskLentIsZeroAfterTheInkOfTheOnesBefore) {
  MaskScratch scratch;
  const int sizes[][2] = {{120, 90}, {37, 200}, {250, 250}, {1, 1}, {64, 64}, {300, 300}, {90, 120}};
  for (bool whole : {false, true})
    for (const auto& size : sizes) {
      cairo_t* cr = nullptr;
      cairo_surface_t* mask = scratch.lend(size[0], size[1], cr);
      ASSERT_EQ(cairo_image_surface_get_width(mask), size[0]);
      ASSERT_EQ(cairo_image_surface_get_height(mask), size[1]);
      EXPECT_TRUE(allZero(mask)) << size[0] << " x " << size[1];
      int box[4];
      ink(cr, mask, box);
      ASSERT_GE(box[2], box[0]);
      cairo_destroy(cr);
      if (whole) scratch.giveBackWhole(mask);
      else scratch.giveBack(mask, box[0], box[1], box[2], box[3]);
    }
}

TEST(GfxMaskScratch, AMaskLentWhileAnotherIsOutHasItsOwnMemory) {
  MaskScratch scratch;
  cairo_t *first = nullptr, *second = nullptr;
  cairo_surface_t* a = scratch.lend(50, 40, first);
  cairo_surface_t* b = scratch.lend(50, 40, second);
  EXPECT_NE(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b));
  int box[4];
  ink(second, b, box);
  EXPECT_TRUE(allZero(a));
  cairo_destroy(first);
  cairo_destroy(second);
  scratch.giveBack(b, box[0], box[1], box[2], box[3]);
  scratch.giveBackWhole(a);
  cairo_t* cr = nullptr;
  cairo_surface_t* c = scratch.lend(50, 40, cr);
  EXPECT_TRUE(allZero(c));
  cairo_destroy(cr);
  scratch.giveBackWhole(c);
}

}  // namespace
}  // namespace platform::gfx
