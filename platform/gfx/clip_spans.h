#pragma once
// The pixels an aliased clip keeps, row by row, exactly as Cairo keeps them.
// Cairo rasterises the clip once (so its curves are flattened as Cairo
// flattens them and its edges rounded as Cairo rounds them) and the result is
// read back as stretches of pixels. A stamp across the clip's edge is then
// blended in place over those stretches, instead of through Cairo's clipped
// mask. Kept per clip geometry: a display sets the same map outline many
// times a frame, each time as a new clip version.
#include "platform/gfx/draw_call.h"

#include <cairo.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {

// Sets `clip` on `cr` as a picture's canvas does: in device pixels (pixel
// (i, j) centred on (i, j)), aliased, even-odd, its shapes intersected.
void clipToDevice(cairo_t* cr, const DeviceClip& clip);

class ClipSpans {
 public:
  struct Span {
    std::int32_t from = 0, to = 0;  // the kept pixels [from, to) of a row
  };

  // Ready for the clip within a width x height picture; false when it cannot be told.
  bool use(const DeviceClip& clip, int width, int height);
  // The kept stretches of row y, left to right; none outside the picture.
  std::span<const Span> row(long y) const;
  // The clip in use, told apart from every other this has rasterised; 0 before any.
  std::uint64_t serial() const { return entries_.empty() ? 0 : entries_.front().serial; }

 private:
  struct Entry {
    std::vector<PathData> shapes;
    int width = 0, height = 0;
    std::uint64_t version = 0;
    std::uint64_t serial = 0;
    std::vector<std::uint32_t> rowStart;  // height + 1 offsets into spans
    std::vector<Span> spans;
  };
  static bool rasterise(const DeviceClip& clip, Entry& entry);

  // The few clips last used, the latest first.
  std::vector<Entry> entries_;
  std::uint64_t serials_ = 0;
};

}  // namespace platform::gfx
