#pragma once
// How a device-space box lies against a clip (the intersection of even-odd
// shapes, a pixel being in when its centre is): wholly in, wholly out, or
// across its edge. A call wholly in draws without the clip, which Cairo would
// otherwise rasterise over the call's whole extent; a call wholly out draws
// nothing at all. The answer is conservative: a box near an edge is "across".
#include "platform/gfx/draw_call.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class ClipCover {
 public:
  enum class Cover { inside, outside, across };

  // Flattens the clip's shapes once per version.
  void use(const DeviceClip& clip);
  // The box's pixel centres, from (x0, y0) to (x1, y1) in device pixels.
  Cover of(double x0, double y0, double x1, double y1) const;
  // A box holding every pixel centre the clip keeps, or false if none can be told.
  bool bounds(double box[4]) const;

 private:
  struct Edge {
    PointD a, b;
  };
  // A shape's edges, and for each of its bands of rows the edges reaching into
  // it: a box meets the few edges of its own bands, not every chord of a
  // circle (a map's clip has some hundred), and the corner's ray the edges of one.
  struct Shape {
    std::vector<Edge> edges;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double bandScale = 0;                  // bands per device unit down from minY
    std::vector<std::uint32_t> bandStart;  // band b's edges: bandEdges[bandStart[b], bandStart[b + 1])
    std::vector<std::uint32_t> bandEdges;
    // The band of a row, -1 above the first and the count below the last.
    long bandOf(double y) const {
      const double b = (y - minY) * bandScale;
      const long count = static_cast<long>(bandStart.size()) - 1;
      return b < 0 ? -1 : b >= static_cast<double>(count) ? count : static_cast<long>(b);
    }
    void band();
  };
  // The last few clips read, by version: a display sets several in turn each frame.
  struct Read {
    std::uint64_t version = 0;
    bool filled = false;
    bool valid = false;
    std::vector<Shape> shapes;
  };
  static constexpr std::size_t kKept = 4;
  Read read_[kKept];
  std::size_t current_ = 0, next_ = 0;
};

}  // namespace platform::gfx
