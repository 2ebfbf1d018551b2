#pragma once
// A clip area in world units: the intersection of its shapes, each filled with
// the alternate rule (open figures closed). Only intersection is offered; it is
// all the displays combine.
#include "platform/gfx/geometry.h"
#include "platform/gfx/path.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/status_holder.h"

#include <vector>

namespace platform::gfx {

class Region : public StatusHolder {
 public:
  explicit Region(const RectF& rect);
  explicit Region(const Path& path);

  Status intersect(const Region& other);
  Status intersect(const Path& path);
  Status intersect(const RectF& rect);

  const std::vector<PathData>& shapes() const { return shapes_; }

 private:
  std::vector<PathData> shapes_;
};

}  // namespace platform::gfx
