/*
 * Holds a stroke's settings. Setters test liveness first, and a refused value leaves the previous
 * setting in place.
 */
#include "platform/gfx/pen.h"

namespace platform::gfx {

Pen::Pen(Argb color, float width) : color_(color), width_(width) {
  // A bad width is replaced by 0 as well as reported, so width() stays finite and non-negative.
  if (!std::isfinite(width) || width < 0) {
    width_ = 0;
    fail(Status::invalidArgument);
  }
}

Status Pen::setColor(Argb color) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  color_ = color;
  return Status::ok;
}

Status Pen::setDashPattern(std::initializer_list<float> pattern) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  // Lengths come in dash and gap pairs, hence an even count.
  if (pattern.size() == 0 || pattern.size() % 2 != 0) return note(Status::invalidArgument);
  for (float v : pattern)
    if (!std::isfinite(v) || v <= 0) return note(Status::invalidArgument);
  dash_.assign(pattern.begin(), pattern.end());
  return Status::ok;
}

Status Pen::setSolid() {
  if (Status s = liveness(); s != Status::ok) return note(s);
  // An empty pattern is what stands for a solid line.
  dash_.clear();
  return Status::ok;
}

Status Pen::setEndCap(LineCap cap) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  if (cap != LineCap::flat && cap != LineCap::arrow) return note(Status::invalidArgument);
  cap_ = cap;
  return Status::ok;
}

}  // namespace platform::gfx
