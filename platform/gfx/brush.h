#pragma once
// Fill paint: a solid colour, or an 8x8 hatch anchored to the target's pixel
// grid. Both brush kinds are one class; the kind says which fields apply.
#include "platform/gfx/geometry.h"
#include "platform/gfx/status_holder.h"

namespace platform::gfx {

enum class HatchStyle { forwardDiagonal = 2, lightVertical = 24 };

class Brush : public StatusHolder {
 public:
  enum class Kind { solid, hatch };

  Kind kind() const { return kind_; }
  Argb color() const { return color_; }
  Argb backColor() const { return back_; }
  int hatchStyle() const { return style_; }

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

 protected:
  Brush(Kind kind, Argb color, Argb back, int style) : kind_(kind), color_(color), back_(back), style_(style) {}
  Status recolor(Argb color) {
    if (Status s = liveness(); s != Status::ok) return note(s);
    color_ = color;
    return Status::ok;
  }

 private:
  Kind kind_;
  Argb color_;
  Argb back_;
  int style_;
  int tag_ = -1;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(Argb color) : Brush(Kind::solid, color, 0, 0) {}
  Status setColor(Argb color) { return recolor(color); }
};

class HatchBrush : public Brush {
 public:
  // Only styles 2 and 24 are drawn; others keep notImplemented and fill nothing.
  HatchBrush(int style, Argb fore, Argb back) : Brush(Kind::hatch, fore, back, style) {
    if (!supported(style)) fail(Status::notImplemented);
  }
  HatchBrush(HatchStyle style, Argb fore, Argb back) : HatchBrush(static_cast<int>(style), fore, back) {}
  static bool supported(int style) { return style == 2 || style == 24; }
  // Whether pattern pixel (x, y) of the 8x8 tile takes the fore colour.
  static bool isSet(int style, int x, int y);
};

}  // namespace platform::gfx
