/*
 * Builds a clip area by collecting shapes: intersecting just appends to the list, and the area is
 * what lies inside all of them. Each intersect checks liveness first and leaves the list alone
 * when a check fails.
 */
#include "platform/gfx/region.h"

namespace platform::gfx {

Region::Region(const RectF& rect) {
  if (!isFinite(rect)) {
    fail(Status::invalidArgument);
    shapes_.push_back(PathData{});  // nothing inside
    return;
  }
  shapes_.push_back(rectPath(rect));
}

Region::Region(const Path& path) { shapes_.push_back(path.data()); }

Status Region::intersect(const Region& other) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  shapes_.insert(shapes_.end(), other.shapes_.begin(), other.shapes_.end());
  return Status::ok;
}

Status Region::intersect(const Path& path) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  shapes_.push_back(path.data());
  return Status::ok;
}

Status Region::intersect(const RectF& rect) {
  if (Status s = liveness(); s != Status::ok) return note(s);
  // Unlike the constructor, which puts in an empty shape, a bad rect here leaves the area as it
  // was.
  if (!isFinite(rect)) return note(Status::invalidArgument);
  shapes_.push_back(rectPath(rect));
  return Status::ok;
}

}  // namespace platform::gfx
