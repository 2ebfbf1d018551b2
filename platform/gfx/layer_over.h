#pragma once
// A kept layer (premultiplied 32-bit pixels, mostly transparent: a dial's
// scale, a tape's marks) laid OVER a 32-bit picture in place, only where the
// layer has pixels, rounded as the back end's own OVER rounds it: the same
// pixels as Cairo's composite of the whole layer, which reads and writes
// every pixel of the layer's box.
#include "platform/gfx/surface.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class LayerOver {
 public:
  // The stretches of the layer's rows with some alpha, found again only when
  // the layer changed since (a layer is drawn once and laid many times). The
  // layer keeps its own (Surface::asLayer).
  void use(const Surface& layer);
  bool holds(const Surface& layer) const { return id_ == layer.id() && changes_ == layer.changes(); }

  // The layer's pixels laid with its corner at (left, top) over the rows of
  // `picture` (32-bit pixels), cut to [x0, x1) x [y0, y1). `note` is told the
  // boxes [x0, x1) x [y0, y1) drawn on: a few per eight rows, never less than
  // what changed. `use` must have been given this layer.
  template <class Note>
  void lay(const Surface& layer, std::uint8_t* picture, long stride, long left, long top, long x0, long y0, long x1,
           long y1, Note&& note) const {
    layRuns(layer, picture, stride, left, top, x0, y0, x1, y1);
    for (const Box& b : boxes_) {
      const long bx0 = std::max(x0, left + b.x0), by0 = std::max(y0, top + b.y0);
      const long bx1 = std::min(x1, left + b.x1), by1 = std::min(y1, top + b.y1);
      if (bx0 < bx1 && by0 < by1) note(bx0, by0, bx1, by1);
    }
  }

  // One row of `count` layer pixels over `dest`: what lay does for each stretch.
  static void overRow(const std::uint32_t* source, std::uint32_t* dest, long count);
  static void overRowScalar(const std::uint32_t* source, std::uint32_t* dest, long count);

 private:
  void layRuns(const Surface& layer, std::uint8_t* picture, long stride, long left, long top, long x0, long y0,
               long x1, long y1) const;
  struct Run {
    int row = 0, x = 0, length = 0;
  };
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  std::vector<Run> runs_;
  std::vector<Box> boxes_;
  int id_ = -1;
  std::uint64_t changes_ = 0;
};

}  // namespace platform::gfx
