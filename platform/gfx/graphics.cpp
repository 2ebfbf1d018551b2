/*
 * Turns drawing requests into DrawCalls and hands them to the surface's canvas. A drawing method
 * checks that its target is attached, fills a call from state_ (matrix, clip, quality), adds the
 * arguments and the geometry, and submits it; a call that fails a later check is still submitted,
 * with the reason in its status. Transform, clip, quality and container methods edit state_ and
 * stack_, and the canvas hears of them only if it asks to. Shapes and text share call_, so one
 * must be submitted before the next is begun; clears and images build their own.
 */
#include "platform/gfx/graphics.h"

#include "platform/gfx/text_layout.h"
#include "platform/gfx/wide_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform::gfx {
namespace {

// Shared by all Graphics objects, so two clips made on different surfaces never carry the same
// version. The first clip made gets 1, which leaves 0 to a default DeviceClip.
std::atomic<std::uint64_t> gClipVersion{0};

DeviceClip makeClip(std::vector<PathData> shapes) {
  DeviceClip c;
  c.shapes = std::make_shared<const std::vector<PathData>>(std::move(shapes));
  c.version = gClipVersion.fetch_add(1) + 1;
  return c;
}

// When only one side has shapes it is returned as it is, version included, so a cache keyed by
// version still recognises it. A new version is made only when both lists are joined: two shapes
// and one give a clip of three.
DeviceClip combine(const DeviceClip& a, const DeviceClip& b) {
  if (a.none()) return b;
  if (b.none()) return a;
  std::vector<PathData> shapes(*a.shapes);
  shapes.insert(shapes.end(), b.shapes->begin(), b.shapes->end());
  return makeClip(std::move(shapes));
}

#if defined(__x86_64__) && defined(__GLIBCXX__)
// reusedCall resets a call field by field: a field added to DrawCall needs its line there.
static_assert(sizeof(DrawCall) == 336, "reset the new DrawCall field in Graphics::reusedCall");
#endif

// True for an empty span, so callers that need points test the count as well.
bool allFinite(std::span<const PointF> pts) {
  for (const PointF& p : pts)
    if (!isFinite(p)) return false;
  return true;
}

}  // namespace

// The result is never null: a bad device context gives a Graphics without a canvas, whose status
// tells the failure and whose drawing calls return an error.
std::unique_ptr<Graphics> Graphics::fromDeviceContext(DeviceContext dc) {
  std::unique_ptr<Graphics> g(new Graphics());
  Surface* s = Surface::fromDeviceContext(dc);
  if (!s || !s->valid()) {
    g->fail(Status::invalidArgument);
    return g;
  }
  g->attach(s);
  return g;
}

Graphics::Graphics(Bitmap& bitmap) { attach(&bitmap.surface()); }

Graphics::Graphics(Surface& surface) { attach(&surface); }

Graphics::~Graphics() = default;

// An invalid surface is refused before anything is stored, so surface_ and canvas_ are either both
// set here or both left alone.
void Graphics::attach(Surface* surface) {
  if (!surface->valid()) {
    fail(Status::invalidArgument);
    return;
  }
  surface_ = surface;
  surfaceAlive_ = surface->aliveFlag();
  canvas_ = makeCanvas(*surface);
}

bool Graphics::attached() const {
  // The host may drop a surface while a display still holds its Graphics.
  return surface_ && canvas_ && surfaceAlive_ && surfaceAlive_->load();
}

// The order decides which error is reported: first this object's own lifetime, then a target that
// was never attached (invalidArgument), then one that was attached and has since gone
// (wrongState).
Status Graphics::stateUsable() const {
  if (Status s = liveness(); s != Status::ok) return s;
  if (!surface_ || !canvas_) return Status::invalidArgument;
  if (!attached()) return Status::wrongState;
  return Status::ok;
}

// stateUsable comes first because locked() reads the surface, which must be known to exist by
// then. State changes ask stateUsable alone, so a transform or clip can be set while the pixels
// are lent out.
Status Graphics::usable() const {
  if (Status s = stateUsable(); s != Status::ok) return s;
  // Nothing draws into pixels that are lent out.
  if (surface_->locked()) return Status::wrongState;
  return Status::ok;
}

// Leaves out the attached() test that stateUsable makes, for callers that have just made it.
// Called without that test, it would let attachedUsable read a surface that is gone.
Status Graphics::attachedStateUsable() const {
  if (Status s = liveness(); s != Status::ok) return s;
  if (!surface_ || !canvas_) return Status::invalidArgument;
  return Status::ok;
}

Status Graphics::attachedUsable() const {
  if (Status s = attachedStateUsable(); s != Status::ok) return s;
  if (surface_->locked()) return Status::wrongState;
  return Status::ok;
}

Affine Graphics::transform() const { return Affine::compose(state_.local, state_.base); }

// Sets the fields that come from the Graphics rather than from the arguments. The clip is compared
// before it is assigned, which spares the shared pointer's reference counting when nothing has
// changed.
void Graphics::fillCall(DrawCall& c, RecordOp op) const {
  c.op = op;
  c.target = surface_;
  c.matrix = transform();
  c.depth = state_.depth;
  // A call kept from the last one most often has this clip already.
  if (c.clip.version != state_.effective.version || c.clip.shapes != state_.effective.shapes) c.clip = state_.effective;
  c.smoothing = state_.smoothing;
  c.hint = state_.hint;
}

// Gives a call of its own, leaving call_ untouched; used where calls are rarer or only reported.
DrawCall Graphics::makeCall(RecordOp op) const {
  DrawCall c;
  fillCall(c, op);
  return c;
}

// Returns call_ itself, so the next use overwrites what the last one set. The pen, brush, font and
// image are reset to null because they point at the caller's objects, which need not outlive the
// call.
DrawCall& Graphics::reusedCall(RecordOp op) {
  // Field by field rather than from a fresh call: the vectors keep their storage,
  // the clip is most often the one this call is drawn under again, and a whole
  // fresh call costs more to clear than the fields do.
  DrawCall& c = call_;
  c.status = Status::ok;
  c.points.clear();
  c.hasRect = false;
  c.rect = {};
  c.start = c.sweep = 0;
  c.world.elements.clear();
  c.stroke = c.fill = false;
  c.pen = nullptr;
  c.penWorldWidth = c.penDeviceWidth = 0;
  c.brush = nullptr;
  c.font = nullptr;
  c.layout = nullptr;
  c.text = {};
  c.length = 0;
  c.format = nullptr;
  c.anchor = {};
  c.textInRect = false;
  c.image = nullptr;
  c.imageDevice = {};
  c.clearColor = 0;
  c.clearCovered = {};
  fillCall(c, op);  // op, target, matrix, depth, clip, smoothing, hint
  return c;
}

// The canvas is given failed calls too and finds the reason in call.status. What it returns is
// what the caller gets, after passing through note.
Status Graphics::submit(DrawCall& call) {
  Status s = canvas_->submit(call);
  return note(s);
}

// Reports a state change without letting the report affect it: the canvas's own result is dropped
// and the caller gets the status passed in. attached() comes first since canvas_ may be null.
Status Graphics::stateCall(RecordOp op, Status status) {
  if (attached() && canvas_->wantsStateCalls()) {
    DrawCall c = makeCall(op);
    c.status = status;
    canvas_->submit(c);
  }
  return note(status);
}

// ---- transform -------------------------------------------------------------

Status Graphics::prependLocal(const Affine& op) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::transform, s);
  // Refused before composing, as one NaN or infinity would spread into state_.local and remain
  // there for later calls.
  if (!op.isFinite()) return stateCall(RecordOp::transform, Status::invalidArgument);
  state_.local = Affine::compose(op, state_.local);
  return stateCall(RecordOp::transform, Status::ok);
}

Status Graphics::resetTransform() {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::transform, s);
  // Only the local part is reset. Inside a container, state_.base still holds the matrix that was
  // in force when it began.
  state_.local = Affine{};
  return stateCall(RecordOp::transform, Status::ok);
}

Status Graphics::translate(float dx, float dy) { return prependLocal(Affine::translation(dx, dy)); }
Status Graphics::scale(float sx, float sy) { return prependLocal(Affine::scaling(sx, sy)); }
Status Graphics::rotate(float degrees) {
  // A matrix holding NaN sends the bad angle through prependLocal's own checks, so an unusable
  // target is still reported ahead of the argument.
  if (!std::isfinite(degrees)) return prependLocal(Affine{NAN, 0, 0, 0, 0, 0});
  return prependLocal(Affine::rotation(degrees));
}

Status Graphics::setTransform(const Matrix& local) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::transform, s);
  state_.local = local.affine();
  return stateCall(RecordOp::transform, Status::ok);
}

Status Graphics::multiplyTransform(const Matrix& op) { return prependLocal(op.affine()); }

// ---- containers and saved states --------------------------------------------

GraphicsContainer Graphics::beginContainer() {
  if (Status s = stateUsable(); s != Status::ok) {
    stateCall(RecordOp::beginContainer, s);
    return 0;
  }
  unsigned token = nextToken_++;
  // The whole state is pushed before it is replaced, so ending the container brings back matrix,
  // clips, quality and depth together.
  stack_.push_back({token, state_});
  State next;
  // The matrix so far becomes the container's base and its local matrix starts afresh, so
  // resetTransform inside cannot undo what was set outside.
  next.base = transform();
  // The clip in force becomes the container's outer clip, which the container can narrow but not
  // widen. With A outside and B set inside, A and B both apply; resetClip inside goes back to A.
  next.outer = state_.effective;
  next.effective = state_.effective;
  next.depth = state_.depth + 1;
  // Quality does not carry into a container.
  state_ = next;
  stateCall(RecordOp::beginContainer, Status::ok);
  return token;
}

GraphicsState Graphics::save() {
  if (Status s = stateUsable(); s != Status::ok) {
    stateCall(RecordOp::save, s);
    return 0;
  }
  // Saved states and containers share one stack and one run of tokens, so undoing either also
  // drops whichever kind was pushed later. Unlike beginContainer, this leaves the current state as
  // it is.
  unsigned token = nextToken_++;
  stack_.push_back({token, state_});
  stateCall(RecordOp::save, Status::ok);
  return token;
}

Status Graphics::popTo(unsigned token, RecordOp op) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(op, s);
  // Searched from the top down. With tokens 5, 6 and 7 on the stack, popping 6 takes its state and
  // leaves only 5; popping 7 afterwards finds nothing, returns wrongState and changes no state.
  for (std::size_t i = stack_.size(); i-- > 0;) {
    if (stack_[i].token != token) continue;
    // Whatever was pushed after it goes too.
    state_ = stack_[i].state;
    // Done after the copy, because entry i is itself among those removed.
    stack_.resize(i);
    return stateCall(op, Status::ok);
  }
  return stateCall(op, Status::wrongState);
}

Status Graphics::endContainer(GraphicsContainer token) { return popTo(token, RecordOp::endContainer); }
Status Graphics::restore(GraphicsState token) { return popTo(token, RecordOp::restore); }

// ---- quality -----------------------------------------------------------------

Status Graphics::setSmoothing(Smoothing mode) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::hint, s);
  // An enum can hold a number that names no enumerator, so the value is tested; a refused mode
  // leaves the old one in force.
  if (mode != Smoothing::none && mode != Smoothing::antiAlias) return stateCall(RecordOp::hint, Status::invalidArgument);
  state_.smoothing = mode;
  return stateCall(RecordOp::hint, Status::ok);
}

Status Graphics::setTextHint(TextHint hint) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::hint, s);
  switch (hint) {
    case TextHint::systemDefault:
    case TextHint::singleBitGridFit:
    case TextHint::antiAlias:
    case TextHint::clearTypeGridFit:
      state_.hint = hint;
      return stateCall(RecordOp::hint, Status::ok);
  }
  // Reached when the value matches none of the cases above; the previous hint stays.
  return stateCall(RecordOp::hint, Status::invalidArgument);
}

// ---- clipping ----------------------------------------------------------------

void Graphics::refreshEffectiveClip() { state_.effective = combine(state_.outer, state_.localClip); }

Status Graphics::setClip(const Region& region, CombineMode mode) {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::setClip, s);
  if (!region.alive()) return stateCall(RecordOp::setClip, Status::notStarted);
  if (mode != CombineMode::replace && mode != CombineMode::intersect)
    return stateCall(RecordOp::setClip, Status::invalidArgument);
  // The region is taken to device coordinates now, with the matrix of this moment, so later
  // changes of transform do not move a clip already set.
  Affine m = transform();
  std::vector<PathData> shapes;
  // Intersecting keeps the earlier local shapes and adds to them, since a clip is the intersection
  // of its list. Replacing starts from an empty list, but only for the local clip:
  // refreshEffectiveClip joins the container's outer clip in both modes.
  if (mode == CombineMode::intersect && !state_.localClip.none()) shapes = *state_.localClip.shapes;
  for (const PathData& shape : region.shapes()) shapes.push_back(shape.transformed(m));
  state_.localClip = makeClip(std::move(shapes));
  refreshEffectiveClip();
  return stateCall(RecordOp::setClip, Status::ok);
}

Status Graphics::resetClip() {
  if (Status s = stateUsable(); s != Status::ok) return stateCall(RecordOp::resetClip, s);
  // With no local clip left, combine returns the outer clip under its old version.
  state_.localClip = DeviceClip{};
  refreshEffectiveClip();
  return stateCall(RecordOp::resetClip, Status::ok);
}

// ---- drawing -----------------------------------------------------------------

Status Graphics::clear(Argb color) { return clear(color, {}); }

Status Graphics::clear(Argb color, std::span<const PixelBox> coveredAfter) {
  // With no live target there is nothing to submit to, so usable() is asked only for the reason.
  // The other drawing methods open the same way.
  if (!attached()) return note(usable());
  DrawCall c = makeCall(RecordOp::clear);
  c.clearColor = color;
  // Only a view of the caller's boxes is stored, so they must stay in place until submit returns.
  c.clearCovered = coveredAfter;
  c.status = usable();
  return submit(c);
}

Status Graphics::checkPen(const Pen& pen) const {
  if (!pen.alive()) return Status::notStarted;
  return Status::ok;
}

Status Graphics::checkBrush(const Brush& brush) const {
  if (!brush.alive()) return Status::notStarted;
  // An unsupported hatch style gets its own status, apart from that of a brush no longer alive.
  if (brush.kind() == Brush::Kind::hatch && !HatchBrush::supported(brush.hatchStyle())) return Status::notImplemented;
  return Status::ok;
}

Status Graphics::strokeShape(const Pen& pen, DrawCall& c) {
  c.pen = &pen;
  c.stroke = true;
  // An earlier failure is kept, so the pen is checked only when target and arguments have passed.
  if (c.status == Status::ok) c.status = checkPen(pen);
  // The square root of the determinant's size gives one scale for both axes, and fabs lets
  // mirrored transforms through. Scaling by 2 and 8 gives a determinant of 16 and a factor of 4: a
  // pen 3 wide is 12 pixels wide, and one 0.1 wide comes to 0.4 and is raised to 1 pixel, or 0.25
  // world units.
  double scaleFactor = std::sqrt(std::fabs(c.matrix.determinant()));
  double wd = pen.width() * scaleFactor;
  // NaN fails the first comparison and infinity the second, so neither can reach the division
  // below.
  if (scaleFactor > 0 && std::isfinite(scaleFactor)) {
    // Narrower than a device pixel (width 0 included) is drawn one pixel wide.
    if (wd < 1) {
      c.penWorldWidth = 1 / scaleFactor;
      c.penDeviceWidth = 1;
    } else {
      c.penWorldWidth = pen.width();
      c.penDeviceWidth = wd;
    }
  } else {
    // A collapsed transform leaves nothing to see.
    c.world.elements.clear();
  }
  return submit(c);
}

Status Graphics::fillShape(const Brush& brush, DrawCall& c) {
  c.brush = &brush;
  c.fill = true;
  // As for pens, a failure found earlier is not overwritten.
  if (c.status == Status::ok) c.status = checkBrush(brush);
  return submit(c);
}

DrawCall& Graphics::shapeCall(RecordOp op, bool argumentsValid) {
  // Every drawing call has found its target attached before it gets here.
  DrawCall& c = reusedCall(op);
  c.status = attachedUsable();
  // A fault of the target outranks one of the arguments: bad points on a locked surface report
  // wrongState.
  if (c.status == Status::ok && !argumentsValid) c.status = Status::invalidArgument;
  return c;
}

namespace {

void addPolyline(PathData& path, std::span<const PointF> points, bool closed) {
  // Reads points[0] unchecked, so the span must not be empty; the callers' minimum counts of two
  // or three see to that.
  path.moveTo({points[0].x, points[0].y});
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo({points[i].x, points[i].y});
  if (closed) path.close();
}

void addEllipse(PathData& path, const RectF& rect) {
  appendArc(path, rect, 0, 360, false);
  // The full turn is closed into one figure, where drawArc leaves its curve open.
  path.close();
}

}  // namespace

Status Graphics::drawLine(const Pen& pen, PointF p1, PointF p2) {
  if (!attached()) return note(usable());
  const bool valid = isFinite(p1) && isFinite(p2);
  DrawCall& c = shapeCall(RecordOp::line, valid);
  c.points = {p1, p2};
  // The points are recorded as passed even when they are bad, so the log can show them, but
  // geometry is built only from finite ones. Otherwise world stays empty.
  if (valid) {
    c.world.moveTo({p1.x, p1.y});
    c.world.lineTo({p2.x, p2.y});
  }
  return strokeShape(pen, c);
}

Status Graphics::drawLines(const Pen& pen, std::span<const PointF> points) {
  if (!attached()) return note(usable());
  // The count matters for more than meaning: allFinite accepts an empty span, and addPolyline
  // could not take one.
  const bool valid = points.size() >= 2 && allFinite(points);
  DrawCall& c = shapeCall(RecordOp::lines, valid);
  c.points.assign(points.begin(), points.end());
  if (valid) addPolyline(c.world, points, false);
  return strokeShape(pen, c);
}

Status Graphics::drawRectangle(const Pen& pen, const RectF& rect) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::rect, isFinite(rect));
  c.hasRect = true;
  c.rect = rect;
  if (isFinite(rect)) appendRectangle(c.world, rect);
  return strokeShape(pen, c);
}

Status Graphics::fillRectangle(const Brush& brush, const RectF& rect) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::fillRect, isFinite(rect));
  c.hasRect = true;
  c.rect = rect;
  if (isFinite(rect)) appendRectangle(c.world, rect);
  return fillShape(brush, c);
}

Status Graphics::drawEllipse(const Pen& pen, const RectF& rect) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::ellipse, isFinite(rect));
  c.hasRect = true;
  c.rect = rect;
  if (isFinite(rect)) addEllipse(c.world, rect);
  return strokeShape(pen, c);
}

Status Graphics::fillEllipse(const Brush& brush, const RectF& rect) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::fillEllipse, isFinite(rect));
  c.hasRect = true;
  c.rect = rect;
  if (isFinite(rect)) addEllipse(c.world, rect);
  return fillShape(brush, c);
}

Status Graphics::drawPolygon(const Pen& pen, std::span<const PointF> points) {
  if (!attached()) return note(usable());
  // Two points enclose nothing, so a polygon asks for one more than drawLines does.
  const bool valid = points.size() >= 3 && allFinite(points);
  DrawCall& c = shapeCall(RecordOp::polygon, valid);
  c.points.assign(points.begin(), points.end());
  if (valid) addPolyline(c.world, points, true);
  return strokeShape(pen, c);
}

Status Graphics::fillPolygon(const Brush& brush, std::span<const PointF> points) {
  if (!attached()) return note(usable());
  const bool valid = points.size() >= 3 && allFinite(points);
  DrawCall& c = shapeCall(RecordOp::fillPolygon, valid);
  c.points.assign(points.begin(), points.end());
  if (valid) addPolyline(c.world, points, true);
  return fillShape(brush, c);
}

Status Graphics::drawArc(const Pen& pen, const RectF& rect, float startDeg, float sweepDeg) {
  if (!attached()) return note(usable());
  const bool valid = isFinite(rect) && std::isfinite(startDeg) && std::isfinite(sweepDeg);
  DrawCall& c = shapeCall(RecordOp::arc, valid);
  c.hasRect = true;
  c.rect = rect;
  c.start = startDeg;
  c.sweep = sweepDeg;
  // A sweep of 0 draws nothing.
  if (valid && sweepDeg != 0) appendArc(c.world, rect, startDeg, sweepDeg, false);
  // An arc with no sweep is still submitted, with an empty world and its angles recorded.
  return strokeShape(pen, c);
}

Status Graphics::fillPie(const Brush& brush, const RectF& rect, float startDeg, float sweepDeg) {
  if (!attached()) return note(usable());
  const bool valid = isFinite(rect) && std::isfinite(startDeg) && std::isfinite(sweepDeg);
  DrawCall& c = shapeCall(RecordOp::fillPie, valid);
  c.hasRect = true;
  c.rect = rect;
  c.start = startDeg;
  c.sweep = sweepDeg;
  if (valid && sweepDeg != 0) {
    // Centre, along the arc, back to the centre.
    c.world.moveTo({rect.x + rect.width / 2.0, rect.y + rect.height / 2.0});
    // The last argument is true here, unlike for arcs and ellipses, because the figure already has
    // a current point at the centre that the arc must join.
    appendArc(c.world, rect, startDeg, sweepDeg, true);
    c.world.close();
  }
  return fillShape(brush, c);
}

Status Graphics::drawPath(const Pen& pen, const Path& path) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::path, true);
  // Copied into the call's own vector, whose storage is kept from one shape to the next.
  c.world.elements.assign(path.data().elements.begin(), path.data().elements.end());
  return strokeShape(pen, c);
}

Status Graphics::fillPath(const Brush& brush, const Path& path) {
  if (!attached()) return note(usable());
  DrawCall& c = shapeCall(RecordOp::fillPath, true);
  c.world.elements.assign(path.data().elements.begin(), path.data().elements.end());  // open figures are closed by the fill
  return fillShape(brush, c);
}

// ---- text --------------------------------------------------------------------

Status Graphics::text(const char16_t* textPtr, int length, const Font& font, PointF origin, const RectF* rect,
                      const StringFormat* format, const Brush* brush, RectF* measured) {
  // The brush alone tells the two uses apart: with one the text is drawn, without one it is only
  // measured.
  const RecordOp op = brush ? RecordOp::string : RecordOp::measure;
  // Set before any check, so a failed measurement gives an empty box at the origin rather than
  // whatever the caller's variable held.
  if (measured) *measured = RectF{origin.x, origin.y, 0, 0};
  if (!attached()) return note(usable());
  // Measuring does not touch the pixels, so a locked target does not matter.
  Status s = brush ? attachedUsable() : attachedStateUsable();
  DrawCall& c = reusedCall(op);
  c.font = &font;
  c.brush = brush;
  c.length = length;
  c.format = format;
  c.anchor = origin;
  c.textInRect = rect != nullptr;
  if (rect) {
    c.rect = *rect;
    c.hasRect = true;
  }
  std::u16string_view text = wideSpan(textPtr, length);
  c.text = text;
  // From here on a check runs only while s is ok, so the first failure is the one reported, and
  // layout is done only once they have all passed.
  if (s == Status::ok) {
    if (!font.alive()) s = Status::notStarted;
    else if (brush) s = checkBrush(*brush);
  }
  // A length of 0 may come with a null pointer; -1 is accepted but needs a pointer, and anything
  // lower is refused.
  if (s == Status::ok && (length < -1 || (length != 0 && textPtr == nullptr))) s = Status::invalidArgument;
  if (s == Status::ok && (!isFinite(origin) || (rect && !isFinite(*rect)))) s = Status::invalidArgument;
  // A font whose family was missing still passes, as its fallback face makes it usable.
  if (s == Status::ok && !font.usable()) s = Status::invalidArgument;
  if (s == Status::ok) {
    // The layout lives in a member, so c.layout points at something that lasts through the submit;
    // the next text call overwrites it. On failure c.layout stays null.
    layoutText(layout_, layoutWork_, text, font, origin, rect, format);
    c.layout = &layout_;
    if (measured) *measured = layout_.box;
  }
  c.status = s;
  if (!brush) {
    // The canvas's answer is ignored, so measuring gives the same result whether or not it is
    // logged.
    if (canvas_->wantsStateCalls()) canvas_->submit(c);
    return note(s);  // measuring leaves no pixels and no default record
  }
  return submit(c);
}

Status Graphics::drawString(const char16_t* t, int length, const Font& font, PointF origin, const StringFormat* format,
                            const Brush& brush) {
  return text(t, length, font, origin, nullptr, format, &brush, nullptr);
}

Status Graphics::drawString(const char16_t* t, int length, const Font& font, const RectF& rect,
                            const StringFormat* format, const Brush& brush) {
  // The corner is passed as the origin too, so anchor is filled in whether or not the text has a
  // rectangle.
  return text(t, length, font, PointF{rect.x, rect.y}, &rect, format, &brush, nullptr);
}

Status Graphics::measureString(const char16_t* t, int length, const Font& font, PointF origin,
                               const StringFormat* format, RectF& box) {
  return text(t, length, font, origin, nullptr, format, nullptr, &box);
}

// ---- images ------------------------------------------------------------------

Status Graphics::drawImage(Bitmap& bitmap, float x, float y) {
  if (!attached()) return note(usable());
  // A bitmap that is no longer alive is still submitted, with notStarted, and never gets as far as
  // the overload that examines its surface.
  if (bitmap.liveness() != Status::ok) {
    DrawCall c = makeCall(RecordOp::image);
    c.anchor = {x, y};
    c.image = &bitmap.surface();
    c.imageDevice = c.matrix.apply({x, y});
    c.status = Status::notStarted;
    return submit(c);
  }
  return drawImage(bitmap.surface(), x, y);
}

Status Graphics::drawImage(const Surface& source, float x, float y) {
  if (!attached()) return note(usable());
  Status s = usable();
  DrawCall c = makeCall(RecordOp::image);
  c.anchor = {x, y};
  c.image = &source;
  // valid() is asked before locked(), and both only while the target itself is usable.
  if (s == Status::ok && !source.valid()) s = Status::invalidArgument;
  if (s == Status::ok && source.locked()) s = Status::wrongState;
  // Copying an image onto itself has no defined result.
  if (s == Status::ok && &source == surface_) s = Status::invalidArgument;
  if (s == Status::ok && (!std::isfinite(x) || !std::isfinite(y))) s = Status::invalidArgument;
  // Only the image's corner is mapped here. It is computed even for a refused call, so the record
  // shows where the image would have gone.
  c.imageDevice = c.matrix.apply({x, y});
  c.status = s;
  return submit(c);
}

Status Graphics::drawLayerAt(const Surface& source, int x, int y) {
  if (!attached()) return note(usable());
  Status s = usable();
  DrawCall c = makeCall(RecordOp::image);
  c.image = &source;
  if (s == Status::ok && !source.valid()) s = Status::invalidArgument;
  if (s == Status::ok && source.locked()) s = Status::wrongState;
  if (s == Status::ok && &source == surface_) s = Status::invalidArgument;
  c.anchor = {static_cast<float>(x), static_cast<float>(y)};
  // The position is already in device pixels and skips the matrix. Under a plain scale of 2,
  // drawImage at (10, 20) lands at (20, 40), while a layer lands at (10, 20). The clip from
  // makeCall still goes with the call.
  c.imageDevice = {static_cast<double>(x), static_cast<double>(y)};
  c.imageIsLayer = true;
  c.status = s;
  return submit(c);
}

}  // namespace platform::gfx
