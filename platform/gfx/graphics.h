#pragma once
// The drawing front end. It holds the state (matrix and container stack,
// clips, quality), checks every call, turns it into world geometry under the
// effective matrix and hands it to the surface's canvas.
//
// The state is a stack of levels. Each level has a base matrix B (the device
// matrix when it began), a local matrix L, an outer clip O (the effective clip
// when it began), a local clip C and quality. Effective matrix M = B.L (points
// through L first); effective clip = O intersected with C.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_call.h"
#include "platform/gfx/font.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/region.h"
#include "platform/gfx/status_holder.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/surface.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace platform::gfx {

enum class CombineMode { replace = 0, intersect = 1 };
using GraphicsState = unsigned;
using GraphicsContainer = unsigned;

class Graphics : public StatusHolder {
 public:
  // Never null; a handle that is not a live surface gives an inert Graphics
  // whose calls return invalidArgument.
  static std::unique_ptr<Graphics> fromDeviceContext(DeviceContext dc);
  explicit Graphics(Bitmap& bitmap);
  explicit Graphics(Surface& surface);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Transform. Operations are prepended: they act on points before the
  // current local matrix. resetTransform goes back to the container's frame.
  Status resetTransform();
  Status translate(float dx, float dy);
  Status rotate(float degrees);
  Status scale(float sx, float sy);
  Status setTransform(const Matrix& local);
  Status multiplyTransform(const Matrix& op);
  Affine transform() const;  // effective matrix M
  int containerDepth() const { return state_.depth; }

  GraphicsContainer beginContainer();
  Status endContainer(GraphicsContainer token);
  GraphicsState save();
  Status restore(GraphicsState token);

  Status setSmoothing(Smoothing mode);
  Smoothing smoothing() const { return state_.smoothing; }
  Status setTextHint(TextHint hint);
  TextHint textHint() const { return state_.hint; }

  // The region is taken to device space with M at this moment and stays fixed
  // on the device afterwards.
  Status setClip(const Region& region, CombineMode mode = CombineMode::replace);
  Status resetClip();
  bool hasClip() const { return !state_.effective.none(); }

  Status clear(Argb color);
  // The same, where the calls that follow cover the device pixels of
  // `coveredAfter` with an opaque colour before the picture is read: their
  // whole tiles may be left as the last frame left them.
  Status clear(Argb color, std::span<const PixelBox> coveredAfter);

  Status drawLine(const Pen& pen, PointF p1, PointF p2);
  Status drawLines(const Pen& pen, std::span<const PointF> points);
  Status drawRectangle(const Pen& pen, const RectF& rect);
  Status fillRectangle(const Brush& brush, const RectF& rect);
  Status drawEllipse(const Pen& pen, const RectF& rect);
  Status fillEllipse(const Brush& brush, const RectF& rect);
  Status drawPolygon(const Pen& pen, std::span<const PointF> points);
  Status fillPolygon(const Brush& brush, std::span<const PointF> points);
  Status drawArc(const Pen& pen, const RectF& rect, float startDeg, float sweepDeg);
  Status fillPie(const Brush& brush, const RectF& rect, float startDeg, float sweepDeg);
  Status drawPath(const Pen& pen, const Path& path);
  Status fillPath(const Brush& brush, const Path& path);

  // Text: length counts UTF-16 units, -1 runs to the terminating 0. A null
  // format is near / near.
  Status drawString(const char16_t* text, int length, const Font& font, PointF origin, const StringFormat* format,
                    const Brush& brush);
  Status drawString(const char16_t* text, int length, const Font& font, const RectF& layoutRect,
                    const StringFormat* format, const Brush& brush);
  Status measureString(const char16_t* text, int length, const Font& font, PointF origin, const StringFormat* format,
                       RectF& box);

  // The image at its natural pixel size, top-left at the device point of (x, y).
  Status drawImage(Bitmap& bitmap, float x, float y);
  // The same from any surface (host artwork, text elements).
  Status drawImage(const Surface& source, float x, float y);
  // A layer composited in place: the whole source blended over the target's
  // device pixels from (x, y), under the clip; the transform plays no part.
  // Whatever falls outside the target is left out.
  Status drawLayerAt(const Surface& source, int x, int y);

  // The target, or null once it is gone.
  Surface* surface() const { return attached() ? surface_ : nullptr; }

 private:
  struct State {
    Affine base;
    Affine local;
    DeviceClip outer;
    DeviceClip localClip;
    DeviceClip effective;
    Smoothing smoothing = Smoothing::none;
    TextHint hint = TextHint::systemDefault;
    int depth = 0;
  };
  struct Entry {
    unsigned token;
    State state;
  };

  Graphics() = default;
  void attach(Surface* surface);
  bool attached() const;
  Status stateUsable() const;  // for state changes and measuring
  Status usable() const;       // for drawing
  // The same two for a Graphics known to be attached.
  Status attachedStateUsable() const;
  Status attachedUsable() const;
  void fillCall(DrawCall& call, RecordOp op) const;
  DrawCall makeCall(RecordOp op) const;
  // makeCall into the call kept from the last one, whose storage it reuses.
  DrawCall& reusedCall(RecordOp op);
  Status submit(DrawCall& call);
  Status stateCall(RecordOp op, Status status);
  DrawCall& shapeCall(RecordOp op, bool argumentsValid);
  Status strokeShape(const Pen& pen, DrawCall& call);
  Status fillShape(const Brush& brush, DrawCall& call);
  Status checkPen(const Pen& pen) const;
  Status checkBrush(const Brush& brush) const;
  Status prependLocal(const Affine& op);
  Status popTo(unsigned token, RecordOp op);
  void refreshEffectiveClip();
  Status text(const char16_t* text, int length, const Font& font, PointF origin, const RectF* rect,
              const StringFormat* format, const Brush* brush, RectF* measured);

  Surface* surface_ = nullptr;
  std::shared_ptr<const std::atomic<bool>> surfaceAlive_;
  std::unique_ptr<Canvas> canvas_;
  State state_;
  std::vector<Entry> stack_;
  unsigned nextToken_ = 1;
  // Each drawing call fills these anew; they keep their storage for the next.
  DrawCall call_;
  TextLayout layout_;
  TextLayoutWork layoutWork_;
};

}  // namespace platform::gfx
