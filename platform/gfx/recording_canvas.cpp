/*
 * Turns a draw call into a record that can be read after the call is over, and appends it to the
 * surface's recorder. The logging step decides whether the call is kept; the building step copies
 * the call's values, maps its key points and bounds through its matrix into device pixels, and
 * describes the tools, text and clip. Layout coordinates come last, because they are the finished
 * device values divided by the surface's layout scale.
 */
#include "platform/gfx/recording_canvas.h"

#include <cmath>

namespace platform::gfx {
namespace {

// A cubic contributes its end point, p[2], and not its two control points, which need not lie on
// the curve. Other kinds of element add nothing.
void addOnCurvePoints(const PathData& device, std::vector<PointD>& out) {
  for (const PathElement& e : device.elements) {
    if (e.kind == PathElement::Kind::move || e.kind == PathElement::Kind::line) out.push_back(e.p[0]);
    if (e.kind == PathElement::Kind::cubic) out.push_back(e.p[2]);
  }
}

// With sx = 2, a device span of 10 to 30 becomes 5 to 15. The valid flag is copied along, so an
// empty box stays empty. Min and max keep their order for positive scales.
BoundsD toLayout(const BoundsD& b, double sx, double sy) {
  BoundsD out = b;
  out.minX /= sx;
  out.maxX /= sx;
  out.minY /= sy;
  out.maxY /= sy;
  return out;
}

}  // namespace

DrawRecord RecordingCanvas::buildRecord(const DrawCall& call, Status status) {
  DrawRecord r;
  const Surface* s = call.target;
  // A call without a target leaves the surface fields at their defaults; the clear and layout
  // steps below test for it again.
  if (s) {
    r.surfaceId = s->id();
    r.surfaceName = s->name();
    r.surfaceWidth = s->width();
    r.surfaceHeight = s->height();
    r.surfaceFormat = s->format();
  }
  r.op = call.op;
  r.status = status;
  r.localPoints = call.points;
  r.hasLocalRect = call.hasRect;
  r.localRect = call.rect;
  r.startAngle = call.start;
  r.sweepAngle = call.sweep;
  r.matrix = call.matrix;
  r.depth = call.depth;
  const Affine& m = call.matrix;
  auto dev = [&](double x, double y) { return m.apply({x, y}); };

  // Picks the few points that identify each kind of call, for searches by position. Operations not
  // listed get no device points.
  switch (call.op) {
    case RecordOp::line:
    case RecordOp::lines:
    case RecordOp::polygon:
    case RecordOp::fillPolygon:
      for (const PointF& p : call.points) r.devicePoints.push_back(dev(p.x, p.y));
      break;
    case RecordOp::rect:
    case RecordOp::fillRect: {
      const RectF& q = call.rect;
      // All four corners are mapped, since the matrix may rotate or skew. Widening before the sum
      // keeps small sizes at large offsets: as floats, 16777216 + 1 stays 16777216.
      r.devicePoints = {dev(q.x, q.y), dev(double(q.x) + q.width, q.y), dev(double(q.x) + q.width, double(q.y) + q.height),
                        dev(q.x, double(q.y) + q.height)};
      break;
    }
    case RecordOp::ellipse:
    case RecordOp::fillEllipse:
      // The key point is the centre: a rect at 10, 20 sized 40 by 30 gives 30, 35 before the
      // matrix.
      r.devicePoints.push_back(dev(call.rect.x + call.rect.width / 2.0, call.rect.y + call.rect.height / 2.0));
      break;
    case RecordOp::arc:
    case RecordOp::fillPie: {
      // The key points are the two ends: start 30 with sweep 90 takes the points at 30 and 120.
      PointD a = arcPoint(call.rect, call.start), b = arcPoint(call.rect, double(call.start) + call.sweep);
      r.devicePoints = {dev(a.x, a.y), dev(b.x, b.y)};
      break;
    }
    case RecordOp::path:
    case RecordOp::fillPath:
      addOnCurvePoints(call.world.transformed(m), r.devicePoints);
      break;
    case RecordOp::string:
    case RecordOp::measure:
      r.devicePoints.push_back(call.textInRect ? dev(call.rect.x, call.rect.y) : dev(call.anchor.x, call.anchor.y));
      break;
    case RecordOp::image:
      // This position is already in device pixels, so the matrix is not applied to it.
      r.devicePoints.push_back(call.imageDevice);
      break;
    default:
      break;
  }

  if (!call.world.empty()) {
    r.deviceBox = pathBounds(call.world.transformed(m));
    if (call.stroke) {
      bool arrow = call.pen && call.pen->endCap() == LineCap::arrow;
      // A stroke reaches half its width to either side of the outline, and an arrow cap spreads
      // wider. For a pen 4 pixels wide the box is inflated by 2, or by 4.8 with an arrow.
      r.deviceBox.inflate(call.penDeviceWidth * (arrow ? 1.2 : 0.5));
    }
  }
  if (call.op == RecordOp::image && call.image) {
    r.deviceBox.add(call.imageDevice);
    // The box runs from the first pixel to the last, hence the minus one: an image 10 wide at x =
    // 5 ends at 14.
    r.deviceBox.add(PointD{call.imageDevice.x + call.image->width() - 1, call.imageDevice.y + call.image->height() - 1});
    r.imageSource = call.image->id();
    r.imageDest = call.anchor;
  }
  if (call.op == RecordOp::clear) {
    r.clearArgb = call.clearColor;
    if (s) {
      r.deviceBox.add(PointD{0, 0});
      r.deviceBox.add(PointD{double(s->width() - 1), double(s->height() - 1)});
    }
  }

  if (call.pen) {
    const Pen& p = *call.pen;
    r.pen.present = true;
    r.pen.argb = p.color();
    r.pen.width = p.width();
    r.pen.deviceWidth = call.penDeviceWidth;
    r.pen.dash = p.dashPattern();
    r.pen.endCap = static_cast<int>(p.endCap());
    r.pen.tag = p.tag();
  }
  if (call.brush) {
    const Brush& b = *call.brush;
    r.brush.present = true;
    r.brush.hatch = b.kind() == Brush::Kind::hatch;
    r.brush.argb = b.color();
    r.brush.hatchStyle = b.hatchStyle();
    r.brush.back = b.backColor();
    r.brush.tag = b.tag();
  }
  if (call.font) {
    const Font& f = *call.font;
    r.font.present = true;
    r.font.family = f.family();
    r.font.face = f.faceName();
    r.font.size = f.size();
    r.font.style = f.style();
    r.font.tag = f.tag();
  }
  if (call.op == RecordOp::string || call.op == RecordOp::measure) {
    RecordedText& t = r.text;
    t.present = true;
    t.text = std::u16string(call.text);
    t.length = call.length;
    t.hasFormat = call.format != nullptr;
    if (call.format) {
      t.alignment = static_cast<int>(call.format->alignment());
      t.lineAlignment = static_cast<int>(call.format->lineAlignment());
    }
    t.inRect = call.textInRect;
    t.point = call.anchor;
    t.rect = call.rect;
    // Without a layout, the shown text, the boxes and the line count stay at their defaults.
    if (call.layout) {
      t.shown = call.layout->shownUtf8;
      t.box = call.layout->box;
      t.lineCount = static_cast<int>(call.layout->lines.size());
      const RectF& b = t.box;
      // After a rotation any corner can be the outermost, so the device box is gathered from all
      // four.
      for (PointD p : {PointD{b.x, b.y}, PointD{double(b.x) + b.width, b.y}, PointD{b.x, double(b.y) + b.height},
                       PointD{double(b.x) + b.width, double(b.y) + b.height}})
        t.deviceBox.add(m.apply(p));
      // A measure call paints nothing, so its extent stays in the text part.
      if (call.op == RecordOp::string) r.deviceBox = t.deviceBox;
    }
  }

  r.smoothing = static_cast<int>(call.smoothing);
  r.textHint = static_cast<int>(call.hint);
  if (!call.clip.none()) {
    r.clipped = true;
    r.clipShapes = static_cast<int>(call.clip.shapes->size());
    // The clip box is the intersection of the shapes' boxes.
    bool first = true;
    for (const PathData& shape : *call.clip.shapes) {
      BoundsD b = pathBounds(shape);
      // A shape without points counts as a zero-sized box at the origin, so the min and max below
      // have numbers to work on.
      if (!b.valid) b = BoundsD{0, 0, 0, 0, true};
      if (first) {
        r.clipBox = b;
        first = false;
      } else {
        // Spans 0 to 10 and 5 to 20 give 5 to 10. Shapes that do not meet leave min above max: 0
        // to 10 and 20 to 30 give 20 and 10.
        r.clipBox.minX = std::max(r.clipBox.minX, b.minX);
        r.clipBox.minY = std::max(r.clipBox.minY, b.minY);
        r.clipBox.maxX = std::min(r.clipBox.maxX, b.maxX);
        r.clipBox.maxY = std::min(r.clipBox.maxY, b.maxY);
      }
    }
  }

  if (s && s->hasLayoutSize()) {
    double sx = s->layoutScaleX(), sy = s->layoutScaleY();
    r.hasLayout = true;
    for (const PointD& p : r.devicePoints) r.layoutPoints.push_back({p.x / sx, p.y / sy});
    r.layoutBox = toLayout(r.deviceBox, sx, sy);
    r.text.layoutBox = toLayout(r.text.deviceBox, sx, sy);
  }
  return r;
}

// Both tests come before the record is built, so a call that is not kept costs little. In
// texts-only mode measure calls are dropped as well as shapes.
void RecordingCanvas::log(const DrawCall& call, Status status) {
  if (!surface_.recorder()) return;
  if (call.op != RecordOp::string && surface_.recorder()->textsOnly()) return;
  surface_.recorder()->append(buildRecord(call, status));
}

}  // namespace platform::gfx
