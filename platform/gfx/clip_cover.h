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
  struct Shape {
    std::vector<Edge> edges;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  std::uint64_t version_ = 0;
  bool valid_ = false;
  std::vector<Shape> shapes_;
};

}  // namespace platform::gfx
