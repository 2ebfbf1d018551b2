/*
 * Flattens a clip's shapes into straight edges and tests device boxes against them. use() has to
 * come first: it selects or fills one of the kept reads, and of() and bounds() answer from the
 * read it left current. Each shape's edges are indexed by bands of rows, so of() visits only those
 * near the box. A clip with a coordinate that is not finite gives across from of() and false from
 * bounds().
 */
#include "platform/gfx/clip_cover.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {
namespace {

// Curves are flattened in this many chords; the margin below covers the chords' sag.
constexpr int kChords = 16;
// In device pixels; of() grows the asked box by it and bounds() grows its result, so errors lean
// towards across and towards a larger box.
constexpr double kMargin = 2.0;

PointD cubicAt(PointD p0, PointD p1, PointD p2, PointD p3, double t) {
  const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The sign tells which side of the line through a and b the point lies on, zero meaning on it: a
// (0, 0), b (4, 0), p (1, 2) gives 4 * 2 - 0 * 1 = 8.
double side(PointD a, PointD b, PointD p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// First rules out an edge wholly beyond one side of the box, then one whose line has all four
// corners strictly on the same side. Touching counts as crossing.
bool crossesBox(PointD a, PointD b, double x0, double y0, double x1, double y1) {
  if ((a.x < x0 && b.x < x0) || (a.x > x1 && b.x > x1) || (a.y < y0 && b.y < y0) || (a.y > y1 && b.y > y1))
    return false;
  const double s[4] = {side(a, b, {x0, y0}), side(a, b, {x1, y0}), side(a, b, {x0, y1}), side(a, b, {x1, y1})};
  const bool anyAbove = std::any_of(s, s + 4, [](double v) { return v >= 0; });
  const bool anyBelow = std::any_of(s, s + 4, [](double v) { return v <= 0; });
  return anyAbove && anyBelow;
}

}  // namespace

void ClipCover::use(const DeviceClip& clip) {
  // A clip that could not be read is read again at each use, as it was first.
  for (std::size_t i = 0; i < kKept; ++i)
    if (read_[i].filled && read_[i].valid && read_[i].version == clip.version) {
      current_ = i;
      return;
    }
  // Slots are refilled in turn, whatever was used last, so a fifth distinct version replaces the
  // first.
  current_ = next_;
  next_ = (next_ + 1) % kKept;
  Read& read = read_[current_];
  read.version = clip.version;
  read.filled = true;
  read.valid = true;
  read.shapes.clear();
  // With no shapes kept, of() answers inside for a finite box and bounds() answers false.
  if (clip.none()) return;
  for (const PathData& path : *clip.shapes) {
    Shape shape;
    PointD start{}, at{};
    bool open = false;
    // A figure left open is closed with a straight edge, since the even-odd count needs closed
    // outlines; no edge is added when it already ends at its start.
    auto closeFigure = [&] {
      if (open && (at.x != start.x || at.y != start.y)) shape.edges.push_back({at, start});
      open = false;
    };
    for (const PathElement& e : path.elements) {
      switch (e.kind) {
        case PathElement::Kind::move:
          closeFigure();
          start = at = e.p[0];
          open = true;
          break;
        case PathElement::Kind::line:
          // Drawing on after a close without a move begins a new figure at the point the close
          // returned to.
          if (!open) start = at, open = true;
          shape.edges.push_back({at, e.p[0]});
          at = e.p[0];
          break;
        case PathElement::Kind::cubic:
          if (!open) start = at, open = true;
          for (int k = 1; k <= kChords; ++k) {
            const PointD next = cubicAt(at, e.p[0], e.p[1], e.p[2], static_cast<double>(k) / kChords);
            // Each chord starts where the last one ended, leaving no gap; at k = 16, t is exactly
            // 1 and the curve's end point is met.
            shape.edges.push_back({k == 1 ? at : shape.edges.back().b, next});
          }
          at = e.p[2];
          break;
        case PathElement::Kind::close: closeFigure(); at = start; break;
      }
    }
    closeFigure();
    // A shape without edges keeps these reversed bounds, so of() finds every finite box outside
    // it.
    shape.minX = shape.minY = 1e300;
    shape.maxX = shape.maxY = -1e300;
    for (const Edge& edge : shape.edges)
      for (PointD p : {edge.a, edge.b}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
          read.valid = false;  // a shape we cannot reason about: every box is across it
          return;
        }
        shape.minX = std::min(shape.minX, p.x), shape.maxX = std::max(shape.maxX, p.x);
        shape.minY = std::min(shape.minY, p.y), shape.maxY = std::max(shape.maxY, p.y);
      }
    shape.band();
    read.shapes.push_back(std::move(shape));
  }
}

// Builds the index in two passes: count the edges per band and sum the counts into bandStart, then
// write each edge's index into every band it reaches.
void ClipCover::Shape::band() {
  // About two edges a band: a box's few rows then meet a handful.
  const std::size_t bands = std::clamp<std::size_t>(edges.size() / 2, 1, 256);
  // Eight edges over y 0 to 100 give 4 bands and a scale of 0.04, so an edge from y 30 to 60 goes
  // in bands 1 and 2. A shape of no height gets scale 0 and puts everything in band 0.
  bandScale = maxY > minY ? static_cast<double>(bands) / (maxY - minY) : 0.0;
  std::vector<std::uint32_t> counts(bands + 1, 0);
  auto span = [&](const Edge& e, long& first, long& last) {
    // The clamp matters at maxY, where bandOf gives the band count, one past the last band.
    first = std::clamp<long>(bandOf(std::min(e.a.y, e.b.y)), 0, static_cast<long>(bands) - 1);
    last = std::clamp<long>(bandOf(std::max(e.a.y, e.b.y)), 0, static_cast<long>(bands) - 1);
  };
  bandStart.assign(bands + 1, 0);
  for (const Edge& e : edges) {
    long first, last;
    span(e, first, last);
    for (long b = first; b <= last; ++b) ++counts[static_cast<std::size_t>(b)];
  }
  for (std::size_t b = 0; b < bands; ++b) bandStart[b + 1] = bandStart[b] + counts[b];
  bandEdges.assign(bandStart[bands], 0);
  // The next free place in each band's part of bandEdges, moved on as edges are written.
  std::vector<std::uint32_t> next(bandStart.begin(), bandStart.end() - 1);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    long first, last;
    span(edges[i], first, last);
    for (long b = first; b <= last; ++b) bandEdges[next[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
  }
}

ClipCover::Cover ClipCover::of(double x0, double y0, double x1, double y1) const {
  const Read& read = read_[current_];
  if (!read.filled || !read.valid) return Cover::across;
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return Cover::across;
  x0 -= kMargin, y0 -= kMargin, x1 += kMargin, y1 += kMargin;
  bool inAll = true;
  for (const Shape& shape : read.shapes) {
    // The clip is an intersection, so missing one shape's bounds is enough to be outside.
    if (x1 < shape.minX || x0 > shape.maxX || y1 < shape.minY || y0 > shape.maxY) return Cover::outside;
    // Only an edge reaching into the box's rows can cross it; each is in every band its rows reach.
    const long bands = static_cast<long>(shape.bandStart.size()) - 1;
    const long first = std::clamp(shape.bandOf(y0), 0L, bands - 1), last = std::clamp(shape.bandOf(y1), 0L, bands - 1);
    for (long b = first; b <= last; ++b)
      for (std::uint32_t k = shape.bandStart[b]; k < shape.bandStart[b + 1]; ++k) {
        const Edge& e = shape.edges[shape.bandEdges[k]];
        if (crossesBox(e.a, e.b, x0, y0, x1, y1)) return Cover::across;
      }
    // No edge crosses the box: one corner tells for all of it, by the edges across its row,
    // all of them in its one band (above or below the shape, the nearest band's: none crosses).
    bool in = false;
    const PointD p{x0, y0};
    const long row = std::clamp(shape.bandOf(p.y), 0L, bands - 1);
    for (std::uint32_t k = shape.bandStart[row]; k < shape.bandStart[row + 1]; ++k) {
      const Edge& e = shape.edges[shape.bandEdges[k]];
      // Counts edges crossed by a ray going right from the corner; an odd count is in. Comparing
      // with > on both ends counts a vertex passed between two edges once and skips level edges,
      // which would divide by zero.
      if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y)) in = !in;
    }
    if (!in) return Cover::outside;
    inAll = inAll && in;
  }
  return inAll ? Cover::inside : Cover::outside;
}

// Intersects the shapes' bounding boxes, so the result may be larger than the clip itself. Shapes
// far apart give a reversed, empty box: x 0 to 10 and 50 to 60 yield 48 to 12.
bool ClipCover::bounds(double box[4]) const {
  const Read& read = read_[current_];
  if (!read.filled || !read.valid || read.shapes.empty()) return false;
  double x0 = -1e300, y0 = -1e300, x1 = 1e300, y1 = 1e300;
  for (const Shape& shape : read.shapes) {
    x0 = std::max(x0, shape.minX), y0 = std::max(y0, shape.minY);
    x1 = std::min(x1, shape.maxX), y1 = std::min(y1, shape.maxY);
  }
  box[0] = x0 - kMargin, box[1] = y0 - kMargin, box[2] = x1 + kMargin, box[3] = y1 + kMargin;
  return true;
}

}  // namespace platform::gfx
