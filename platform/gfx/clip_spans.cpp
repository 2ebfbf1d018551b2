#include "platform/gfx/clip_spans.h"

#include "platform/gfx/cairo_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gfx {
namespace {

// A frame sets the map's outline, the compass's and a rectangle or two.
constexpr std::size_t kKeptClips = 4;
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
  // The clip painted into a picture of the same size, so every edge lands where it does in the picture.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, entry.width, entry.height);
  cairo_t* cr = cairo_create(mask);
  clipToDevice(cr, clip);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  if (drawn) {
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    int box[4];
    keptBox(clip, entry.width, entry.height, box);
    entry.rowStart.assign(1, 0);
    entry.spans.clear();
    for (int y = 0; y < entry.height && data; ++y) {
      const unsigned char* p = data + static_cast<long>(y) * stride;
      int x = box[0];
      while (y >= box[1] && y < box[3] && x < box[2]) {
        for (std::uint64_t eight; x + 8 <= box[2] && (std::memcpy(&eight, p + x, 8), eight == 0);) x += 8;
        while (x < box[2] && !p[x]) ++x;
        if (x == box[2]) break;
        const int from = x;
        while (x < box[2] && p[x]) ++x;
        entry.spans.push_back({from, x});
      }
      entry.rowStart.push_back(static_cast<std::uint32_t>(entry.spans.size()));
    }
    if (!data) entry.rowStart.assign(entry.height + 1, 0);
  }
  cairo_surface_destroy(mask);
  return drawn && entry.rowStart.size() == static_cast<std::size_t>(entry.height) + 1;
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
