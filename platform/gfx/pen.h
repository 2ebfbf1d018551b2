#pragma once
// Stroke colour and width in world units (scaled by the transform), miter
// joins, flat caps, solid or dashed in multiples of the width, optional arrow
// head at the end of open figures.
#include "platform/gfx/geometry.h"
#include "platform/gfx/status_holder.h"

#include <initializer_list>
#include <vector>

namespace platform::gfx {

enum class LineCap { flat = 0, arrow = 20 };

class Pen : public StatusHolder {
 public:
  Pen(Argb color, float width);

  Status setColor(Argb color);
  Argb color() const { return color_; }
  float width() const { return width_; }

  // Dash and gap lengths in multiples of the effective width.
  Status setDashPattern(std::initializer_list<float> pattern);
  Status setSolid();
  const std::vector<float>& dashPattern() const { return dash_; }

  Status setEndCap(LineCap cap);
  LineCap endCap() const { return cap_; }

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

 private:
  Argb color_;
  float width_;
  std::vector<float> dash_;
  LineCap cap_ = LineCap::flat;
  int tag_ = -1;
};

}  // namespace platform::gfx
