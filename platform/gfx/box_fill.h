#pragma once
// An opaque box on the device's axes (a tape's background, a bar's block)
// filled in the picture's own pixels as Cairo fills it: aliased, the pixels
// whose centres it holds; smoothed, each pixel it covers wholly set to the
// colour and each pixel along its sides blended by the share of it the box
// covers, as Cairo's rectangular rasteriser shares it (the share across
// times the share down, in 256ths). Cairo's way to the same pixels costs it a
// scan conversion and a span at a time.
#include "platform/gfx/cairo_fixed.h"
#include "platform/gfx/opaque_blend.h"

#include <cstdint>

namespace platform::gfx {

struct FixedBox {
  cairo_fixed::Fixed x0, y0, x1, y1;  // Cairo's 256ths of a pixel, x0 < x1 and y0 < y1
};

// Fills the box with the opaque `source` within the window's pixels; false
// when it reaches none of them, else the pixels it drew in as [left, right) x
// [top, bottom).
bool fillBox(const FixedBox& box, bool smoothed, const BlendWindow& window, std::uint32_t source, long& left,
             long& top, long& right, long& bottom);

}  // namespace platform::gfx
