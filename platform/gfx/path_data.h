#pragma once
// Geometry as moves, lines, cubic Béziers and closes, in doubles. World paths
// become device paths by mapping their control points, which is exact for
// affine maps.
#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"

#include <vector>

namespace platform::gfx {

struct PathElement {
  enum class Kind { move, line, cubic, close };
  Kind kind = Kind::move;
  PointD p[3];  // move/line: p[0]; cubic: two controls then the end point
};

struct PathData {
  std::vector<PathElement> elements;

  void moveTo(PointD p) { elements.push_back({PathElement::Kind::move, {p, {}, {}}}); }
  void lineTo(PointD p) { elements.push_back({PathElement::Kind::line, {p, {}, {}}}); }
  void cubicTo(PointD c1, PointD c2, PointD p) { elements.push_back({PathElement::Kind::cubic, {c1, c2, p}}); }
  void close() { elements.push_back({PathElement::Kind::close, {}}); }
  bool empty() const { return elements.empty(); }
  void append(const PathData& other) { elements.insert(elements.end(), other.elements.begin(), other.elements.end()); }

  PathData transformed(const Affine& m) const;
};

// Bounding box of a device path's curve, tight enough for clip checks.
struct BoundsD {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool valid = false;
  void add(PointD p);
  void add(const BoundsD& b);
  void inflate(double d);
};
BoundsD pathBounds(const PathData& path);

// The closed outline of a rectangle, clockwise from its top-left corner.
PathData rectPath(const RectF& r);
// The same outline as a figure of its own at the end of a path.
void appendRectangle(PathData& path, const RectF& r);

// Appends an elliptical arc inscribed in `rect`. Angles in degrees are
// geometric: the arc starts where the ray from the centre at `startDeg` meets
// the ellipse and ends on the ray at startDeg + sweepDeg, going the sweep's
// way. abs(sweep) >= 360 is the full ellipse. With `connect` the arc joins the
// current figure with a line; otherwise it opens a new figure.
void appendArc(PathData& path, const RectF& rect, double startDeg, double sweepDeg, bool connect);
// The point where the arc starts or ends (the geometric-angle ray point).
PointD arcPoint(const RectF& rect, double angleDeg);

}  // namespace platform::gfx
