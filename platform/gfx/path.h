#pragma once
// A list of figures of lines and arcs in world units, filled with the
// alternate (even-odd) rule. Adds join the current figure with a line when the
// new start differs from its last point; closeFigure ends the figure closed,
// startFigure open.
#include "platform/gfx/geometry.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/status_holder.h"

#include <span>

namespace platform::gfx {

class Path : public StatusHolder {
 public:
  Path() = default;

  Status reset();
  Status addLine(PointF p1, PointF p2);
  Status addLines(std::span<const PointF> points);
  Status addArc(const RectF& rect, float startDeg, float sweepDeg);
  Status addRectangle(const RectF& rect);
  Status addEllipse(const RectF& rect);
  Status addPolygon(std::span<const PointF> points);
  Status closeFigure();
  // Ends the current figure open: the next add starts a figure of its own.
  Status startFigure();

  const PathData& data() const { return data_; }

 private:
  Status check() const { return liveness(); }
  void joinOrStart(PointD p);
  PathData data_;
  bool figureOpen_ = false;
};

}  // namespace platform::gfx
