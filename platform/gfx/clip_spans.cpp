#include "platform/gfx/clip_spans.h"

#include "platform/gfx/cairo_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gfx {
namespace {

// A frame sets the map's outline, the compass's and a rectangle or two on the
// ND, and on the PFD the tapes', the attitude's, the pitch ladder's and the
// altitude window's, with a flag's at times: every clip of a frame must be
// kept, or each pushes out one the frame sets again and all are rasterised
// every frame.
constexpr std::size_t kKeptClips = 16;
// Larger pictures are left to Cairo rather than rasterised whole.
constexpr long kMaxPixels = 1L << 24;

bool samePoint(PointD a, PointD b) { return a.x == b.x && a.y == b.y; }

bool samePath(const PathData& a, const PathData& b) {
  if (a.elements.size() != b.elements.size()) return false;
  for (std::size_t i = 0; i < a.elements.size(); ++i) {
    const PathElement &x = a.elements[i], &y = b.elements[i];
    if (x.kind != y.kind) return false;
    const int points = x.kind == PathElement::Kind::cubic ? 3 : x.kind == PathElement::Kind::close ? 0 : 1;
    for (int k = 0; k < points; ++k)
      if (!samePoint(x.p[k], y.p[k])) return false;
  }
  return true;
}

bool sameShapes(const std::vector<PathData>& a, const std::vector<PathData>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), samePath);
}

// The rows and columns the clip can keep, from its points and curves' control points (a curve stays
// within them), the shapes intersected, clamped to the picture; all of it if a point cannot be read.
void keptBox(const DeviceClip& clip, int width, int height, int box[4]) {
  double x0 = 0, y0 = 0, x1 = width, y1 = height;
  for (const PathData& shape : *clip.shapes) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const PathElement& e : shape.elements)
      for (int k = 0; k < (e.kind == PathElement::Kind::cubic ? 3 : e.kind == PathElement::Kind::close ? 0 : 1); ++k)
        minX = std::min(minX, e.p[k].x), maxX = std::max(maxX, e.p[k].x), minY = std::min(minY, e.p[k].y),
        maxY = std::max(maxY, e.p[k].y);
    if (!(minX <= maxX && minY <= maxY) || !std::isfinite(minX + maxX + minY + maxY)) continue;
    // Pixel centres sit on whole device coordinates: a pixel or two of margin holds every rounding.
    x0 = std::max(x0, std::floor(minX) - 2), x1 = std::min(x1, std::ceil(maxX) + 2);
    y0 = std::max(y0, std::floor(minY) - 2), y1 = std::min(y1, std::ceil(maxY) + 2);
  }
  x0 = std::clamp(x0, 0.0, static_cast<double>(width)), x1 = std::clamp(x1, x0, static_cast<double>(width));
  y0 = std::clamp(y0, 0.0, static_cast<double>(height)), y1 = std::clamp(y1, y0, static_cast<double>(height));
  box[0] = static_cast<int>(x0), box[1] = static_cast<int>(y0), box[2] = static_cast<int>(x1), box[3] = static_cast<int>(y1);
}

}  // namespace

void clipToDevice(cairo_t* cr, const DeviceClip& clip) {
  cairo_reset_clip(cr);
  if (clip.none()) return;
  const cairo_matrix_t shift{1, 0, 0, 1, 0.5, 0.5};
  cairo_set_matrix(cr, &shift);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const PathData& shape : *clip.shapes) {
    cairo_new_path(cr);
    appendPathTo(cr, shape);
    cairo_clip(cr);
  }
}

bool ClipSpans::rasterise(const DeviceClip& clip, Entry& entry) {
  // Only the box the clip can keep is painted, into a mask shifted by whole pixels so that every
  // edge lands on the pixels it does in the picture: rasterising the whole picture cost more than
  // the clip's own edges when a frame's clips change.
  int box[4];
  keptBox(clip, entry.width, entry.height, box);
  entry.rowStart.assign(static_cast<std::size_t>(entry.height) + 1, 0);
  entry.spans.clear();
  const int boxWidth = box[2] - box[0], boxHeight = box[3] - box[1];
  if (boxWidth <= 0 || boxHeight <= 0) return true;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, boxWidth, boxHeight);
  cairo_surface_set_device_offset(mask, -box[0], -box[1]);
  cairo_t* cr = cairo_create(mask);
  clipToDevice(cr, clip);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const unsigned char* data = drawn ? cairo_image_surface_get_data(mask) : nullptr;
  drawn = drawn && data;
  if (drawn) {
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < entry.height; ++y) {
      if (y >= box[1] && y < box[3]) {
        const unsigned char* p = data + static_cast<long>(y - box[1]) * stride;
        int x = 0;
        while (x < boxWidth) {
          for (std::uint64_t eight; x + 8 <= boxWidth && (std::memcpy(&eight, p + x, 8), eight == 0);) x += 8;
          while (x < boxWidth && !p[x]) ++x;
          if (x == boxWidth) break;
          const int from = x;
          while (x < boxWidth && p[x]) ++x;
          entry.spans.push_back({from + box[0], x + box[0]});
        }
      }
      entry.rowStart[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(entry.spans.size());
    }
  }
  cairo_surface_destroy(mask);
  return drawn;
}

bool ClipSpans::use(const DeviceClip& clip, int width, int height) {
  if (clip.none() || width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxPixels) return false;
  auto same = [&](const Entry& e) {
    return e.width == width && e.height == height && (e.version == clip.version || sameShapes(e.shapes, *clip.shapes));
  };
  auto found = std::find_if(entries_.begin(), entries_.end(), same);
  if (found != entries_.end()) {
    found->version = clip.version;
    std::rotate(entries_.begin(), found, found + 1);
    return true;
  }
  Entry entry;
  entry.shapes = *clip.shapes;
  entry.width = width, entry.height = height;
  entry.version = clip.version;
  if (!rasterise(clip, entry)) return false;
  entry.serial = ++serials_;
  if (entries_.size() == kKeptClips) entries_.pop_back();
  entries_.insert(entries_.begin(), std::move(entry));
  return true;
}

std::span<const ClipSpans::Span> ClipSpans::row(long y) const {
  if (entries_.empty()) return {};
  const Entry& e = entries_.front();
  if (y < 0 || y >= e.height) return {};
  return {e.spans.data() + e.rowStart[y], e.spans.data() + e.rowStart[y + 1]};
}

}  // namespace platform::gfx
