#pragma once
// The memory a new stamp's A8 mask is drawn into, kept by the canvas and
// lent to one mask at a time: a shape that moves every frame (a gauge's pie,
// a needle) makes a new stamp every frame, and a mask of its own each time
// would be allocated and zeroed whole. Given back, only the rows' stretch
// that holds ink is zeroed again. A mask larger than the memory gets its own.
#include <cairo.h>

#include <cstdint>
#include <memory>

namespace platform::gfx {

class MaskScratch {
 public:
  static constexpr std::size_t kBytes = std::size_t{1} << 16;

  MaskScratch() = default;
  MaskScratch(const MaskScratch&) = delete;
  MaskScratch& operator=(const MaskScratch&) = delete;

  // A zeroed A8 surface of this size, and a context on it in an opaque source.
  cairo_surface_t* lend(int width, int height, cairo_t*& cr);
  // The mask, its ink within columns [left, right] and rows [top, bottom]
  // (right < left when it has none), ended: the memory zero again.
  void giveBack(cairo_surface_t* mask, int left, int top, int right, int bottom);
  // The same when where its ink lies is not known.
  void giveBackWhole(cairo_surface_t* mask);

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  cairo_surface_t* lent_ = nullptr;
};

}  // namespace platform::gfx
