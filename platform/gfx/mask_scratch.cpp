/*
 * Hands out A8 Cairo surfaces drawn straight into one reusable buffer, with a plain Cairo surface
 * as the fallback. `lent_` marks the surface that holds the buffer, so a second mask asked for
 * meanwhile gets memory of its own. Both ways of returning a mask destroy the surface, but the
 * context from `lend` stays the caller's to destroy.
 */
#include "platform/gfx/mask_scratch.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx {

cairo_surface_t* MaskScratch::lend(int width, int height, cairo_t*& cr) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
  cairo_surface_t* mask = nullptr;
  // Cairo gives a stride of -1 for a width it cannot take, so the sign is tested before the cast
  // to an unsigned size. A 256 x 256 mask just fits: 256 * 256 = 65536 bytes.
  if (!lent_ && stride > 0 && height > 0 && static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) <= kBytes) {
    if (!bytes_) bytes_.reset(new std::uint8_t[kBytes]());
    mask = cairo_image_surface_create_for_data(bytes_.get(), CAIRO_FORMAT_A8, width, height, stride);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
      lent_ = mask;
    } else {
      cairo_surface_destroy(mask);
      mask = nullptr;
    }
  }
  if (!mask) mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cr = cairo_create(mask);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  return mask;
}

void MaskScratch::giveBack(cairo_surface_t* mask, int left, int top, int right, int bottom) {
  if (mask == lent_) {
    // Drawing still pending in Cairo must land before the bytes are cleared behind its back.
    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int row = std::max(0, top); right >= left && row <= bottom; ++row)
      std::memset(bytes_.get() + static_cast<std::size_t>(row) * stride + left, 0, static_cast<std::size_t>(right - left + 1));
    lent_ = nullptr;
  }
  cairo_surface_destroy(mask);
}

void MaskScratch::giveBackWhole(cairo_surface_t* mask) {
  if (mask == lent_) {
    giveBack(mask, 0, 0, cairo_image_surface_get_stride(mask) - 1, cairo_image_surface_get_height(mask) - 1);
    return;
  }
  cairo_surface_destroy(mask);
}

}  // namespace platform::gfx
