/*
 * Collects figures into one PathData, with figureOpen_ telling whether the next line or arc
 * continues the last figure. Lines and arcs enter through joinOrStart; rectangles, ellipses and
 * polygons bring their own move and close and leave no figure open. The adds test liveness, then
 * their input, and append only once both pass, so a refused call leaves the geometry as it was.
 */
#include "platform/gfx/path.h"

namespace platform::gfx {

// While figureOpen_ is set the last element is a move, line or cubic, never a close, so it has an
// end point to read. The comparison is exact: after a line to (10, 0), a figure going on from (10,
// 0) gets no extra line.
void Path::joinOrStart(PointD p) {
  if (!figureOpen_) {
    data_.moveTo(p);
    figureOpen_ = true;
    return;
  }
  const PathElement& last = data_.elements.back();
  PointD end = last.kind == PathElement::Kind::cubic ? last.p[2] : last.p[0];
  if (end.x != p.x || end.y != p.y) data_.lineTo(p);
}

Status Path::reset() {
  if (Status s = check(); s != Status::ok) return note(s);
  data_.elements.clear();
  figureOpen_ = false;
  return Status::ok;
}

Status Path::addLine(PointF p1, PointF p2) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (!isFinite(p1) || !isFinite(p2)) return note(Status::invalidArgument);
  joinOrStart({p1.x, p1.y});
  data_.lineTo({p2.x, p2.y});
  return Status::ok;
}

Status Path::addLines(std::span<const PointF> points) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (points.empty()) return note(Status::invalidArgument);
  for (const PointF& p : points)
    if (!isFinite(p)) return note(Status::invalidArgument);
  joinOrStart({points[0].x, points[0].y});
  for (std::size_t i = 1; i < points.size(); ++i) data_.lineTo({points[i].x, points[i].y});
  return Status::ok;
}

Status Path::addArc(const RectF& rect, float startDeg, float sweepDeg) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (!isFinite(rect) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return note(Status::invalidArgument);
  PathData arc;
  appendArc(arc, rect, startDeg, sweepDeg, false);
  // The arc's own leading move is replaced by joinOrStart, so copying begins at its second
  // element. A zero sweep yields the move alone and copies nothing more.
  joinOrStart(arc.elements.front().p[0]);
  data_.elements.insert(data_.elements.end(), arc.elements.begin() + 1, arc.elements.end());
  return Status::ok;
}

Status Path::addRectangle(const RectF& r) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (!isFinite(r)) return note(Status::invalidArgument);
  appendRectangle(data_, r);
  figureOpen_ = false;
  return Status::ok;
}

Status Path::addEllipse(const RectF& r) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (!isFinite(r)) return note(Status::invalidArgument);
  appendArc(data_, r, 0, 360, false);
  data_.close();
  figureOpen_ = false;
  return Status::ok;
}

Status Path::addPolygon(std::span<const PointF> points) {
  if (Status s = check(); s != Status::ok) return note(s);
  if (points.size() < 3) return note(Status::invalidArgument);
  for (const PointF& p : points)
    if (!isFinite(p)) return note(Status::invalidArgument);
  data_.moveTo({points[0].x, points[0].y});
  for (std::size_t i = 1; i < points.size(); ++i) data_.lineTo({points[i].x, points[i].y});
  data_.close();
  figureOpen_ = false;
  return Status::ok;
}

Status Path::closeFigure() {
  if (Status s = check(); s != Status::ok) return note(s);
  // Without this test a second call would append another close.
  if (figureOpen_) data_.close();
  figureOpen_ = false;
  return Status::ok;
}

Status Path::startFigure() {
  if (Status s = check(); s != Status::ok) return note(s);
  figureOpen_ = false;
  return Status::ok;
}

}  // namespace platform::gfx
