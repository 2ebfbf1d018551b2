#include "platform/gfx/surface.h"

#include "platform/gfx/layer_over.h"
#include "platform/gfx/pixel_fill.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/rgb565_rows.h"
#include "platform/gfx/stamp_cache.h"

#include <dlfcn.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <span>
#include <unordered_map>

namespace {

// The live surfaces by device context, one table for the whole process as the
// system's device contexts are: a module loaded as a shared library carries a
// copy of this layer, and it must reach the surfaces the host made. The host
// program exports its table under this name; a copy that finds it uses it.
struct SurfaceRegistry {
  std::atomic<int> nextId{1};
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, platform::gfx::Surface*> live;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void* veltra_gfx_surface_registry() {
  static SurfaceRegistry registry;
  return &registry;
}

namespace platform::gfx {

bool Surface::recordsEveryCall() const { return records() && !recorder_->textsOnly(); }

namespace {

SurfaceRegistry& registry() {
  static SurfaceRegistry* const shared = [] {
    void* found = dlsym(RTLD_DEFAULT, "veltra_gfx_surface_registry");
    auto* own = reinterpret_cast<void*>(&veltra_gfx_surface_registry);
    auto* entry = reinterpret_cast<void* (*)()>(found && found != own ? found : own);
    return static_cast<SurfaceRegistry*>(entry());
  }();
  return *shared;
}

// A picture's pixels, zero-filled. A large one lies in pages of 2 MB where the
// system gives them: a 1024 x 1024 picture then takes two pages, not a
// thousand, and a pass over it (a blend down a stamp's rows, a conversion,
// a clear) no longer waits for the processor to find a page at every row.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::uint8_t* allocatePixels(std::size_t bytes) {
  void* p = nullptr;
  if (bytes >= kLargePage) {
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    p = std::aligned_alloc(kLargePage, rounded);
#if defined(MADV_HUGEPAGE)
    if (p) madvise(p, rounded, MADV_HUGEPAGE);
#endif
  } else {
    p = std::malloc(bytes ? bytes : 1);
  }
  if (p) std::memset(p, 0, bytes);
  return static_cast<std::uint8_t*>(p);
}

cairo_format_t cairoFormat(PixelFormat f) {
  switch (f) {
    case PixelFormat::rgb24: return CAIRO_FORMAT_RGB24;
    case PixelFormat::argb32: return CAIRO_FORMAT_ARGB32;
    case PixelFormat::rgb565: return CAIRO_FORMAT_RGB16_565;
  }
  return CAIRO_FORMAT_RGB24;
}

}  // namespace

void Surface::FreePixels::operator()(std::uint8_t* p) const { std::free(p); }

const char* pixelFormatName(PixelFormat f) {
  switch (f) {
    case PixelFormat::rgb24: return "rgb24";
    case PixelFormat::argb32: return "argb32";
    case PixelFormat::rgb565: return "rgb565";
  }
  return "?";
}

Surface::Surface(int width, int height, PixelFormat format, std::string name, CanvasMode mode,
                 std::shared_ptr<Recorder> recorder)
    : id_(registry().nextId.fetch_add(1)), name_(std::move(name)), width_(width), height_(height), format_(format),
      mode_(mode), recorder_(std::move(recorder)) {
  if (name_.empty()) name_ = "surface#" + std::to_string(id_);
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    width_ = height_ = 0;
    return;
  }
  valid_ = true;
  if (mode_ == CanvasMode::record && recorder_) {
    // A recording-only surface keeps no pixels.
  } else {
    if (mode_ == CanvasMode::record) mode_ = CanvasMode::pixels;  // nothing to record into
    cairo_format_t cf = cairoFormat(format);
    stride_ = cairo_format_stride_for_width(cf, width);
    pixels_.reset(allocatePixels(static_cast<std::size_t>(stride_) * height));
    if (!pixels_) {
      valid_ = false;
      return;
    }
    cairo_ = cairo_image_surface_create_for_data(pixels_.get(), cf, width, height, stride_);
    if (cairo_surface_status(cairo_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(cairo_);
      cairo_ = nullptr;
      valid_ = false;
      return;
    }
  }
  std::lock_guard lock(registry().mutex);
  registry().live.emplace(static_cast<std::uintptr_t>(id_), this);
}

Surface::~Surface() {
  alive_->store(false);
  {
    std::lock_guard lock(registry().mutex);
    registry().live.erase(static_cast<std::uintptr_t>(id_));
  }
  if (cairo_) {
    cairo_surface_finish(cairo_);
    cairo_surface_destroy(cairo_);
  }
}

void Surface::noteCleared(Argb colour) {
  cleared_ = false;
  ++changes_;
  if (!cairo_ || !pixels_ || (format_ != PixelFormat::rgb24 && format_ != PixelFormat::argb32)) return;
  cairo_surface_flush(cairo_);
  std::memcpy(&clearedPixel_, pixels_.get(), sizeof clearedPixel_);
  clearedColour_ = colour;
  drawn_.reset(width_, height_);
  cleared_ = true;
}

bool Surface::clearDrawn(Argb colour, std::span<const PixelBox> covered) {
  // Refilled tile by tile, the rows' stretches cost more than a sweep of the
  // whole picture does once more than about 60 % of it was drawn on.
  constexpr double kMostDrawnShare = 0.6;
  if (!cleared_ || colour != clearedColour_) return false;
  for (const PixelBox& b : covered) drawn_.unmarkWithin(b.x0, b.y0, b.x1, b.y1);
  if (drawn_.share() > kMostDrawnShare) return false;
  cairo_surface_flush(cairo_);
  // Row by row, each row's stretches left to right: the memory in the order
  // it lies. A pixel of four equal bytes (black) goes through memset, which
  // fills a map's half-drawn picture in about two thirds of the time.
  const std::uint32_t p = clearedPixel_;
  const bool bytewise = p == (p & 0xFFu) * 0x01010101u;
  drawn_.forEachBand([&](long y0, long y1, std::span<const DrawnTiles::Stretch> stretches) {
    for (long y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels_.get() + y * stride_);
      for (const auto& [x0, x1] : stretches) {
        if (bytewise) std::memset(row + x0, static_cast<int>(p & 0xFFu), static_cast<std::size_t>(x1 - x0) * 4);
        else fillPixels(row + x0, x1 - x0, p);
      }
    }
  });
  cairo_surface_mark_dirty(cairo_);
  drawn_.clear();
  ++changes_;
  return true;
}

StampCache& Surface::stamps() {
  if (!stamps_) stamps_ = std::make_unique<StampCache>();
  return *stamps_;
}

const LayerOver& Surface::asLayer() const {
  if (!layer_) layer_ = std::make_unique<LayerOver>();
  layer_->use(*this);
  return *layer_;
}

Surface* Surface::fromDeviceContext(DeviceContext dc) {
  SurfaceRegistry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.live.find(reinterpret_cast<std::uintptr_t>(dc));
  return it == r.live.end() ? nullptr : it->second;
}

void Surface::setLayoutSize(float sizeX, float sizeY) {
  if (std::isfinite(sizeX) && std::isfinite(sizeY) && sizeX > 0 && sizeY > 0) {
    layoutX_ = sizeX;
    layoutY_ = sizeY;
  } else {
    layoutX_ = layoutY_ = 0;
  }
}

Argb Surface::pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (cairo_) cairo_surface_flush(cairo_);
  const std::uint8_t* row = pixels_.get() + static_cast<std::size_t>(y) * stride_;
  if (format_ == PixelFormat::rgb565) {
    std::uint16_t v;
    std::memcpy(&v, row + 2 * x, 2);
    unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    return makeArgb(255, (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
  }
  std::uint32_t v;
  std::memcpy(&v, row + 4 * x, 4);
  if (format_ == PixelFormat::rgb24) return v | 0xFF000000u;
  // Premultiplied in memory; give the straight colour back.
  unsigned a = v >> 24;
  if (a == 0) return 0;
  auto un = [a](unsigned c) { return (c * 255 + a / 2) / a; };
  return makeArgb(a, un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF));
}

Status Surface::writePng(const std::string& path) const {
  if (!cairo_) return Status::wrongState;
  cairo_surface_flush(cairo_);
  cairo_status_t st;
  if (format_ == PixelFormat::rgb565) {
    // The PNG writer takes 32-bit formats only.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, cairo_, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    st = cairo_surface_write_to_png(copy, path.c_str());
    cairo_surface_destroy(copy);
  } else {
    st = cairo_surface_write_to_png(cairo_, path.c_str());
  }
  return st == CAIRO_STATUS_SUCCESS ? Status::ok : Status::genericError;
}

namespace {

// The 24-bit to 16-bit copy row by row, where the processor has the wide way; false when it has not
// (the back end's composite is as fast as the plain loop).
bool convertRgb24To565Directly(Surface& from, Surface& to, const Argb* refill) {
  if (!convertsRowsWide()) return false;
  cairo_surface_flush(from.cairoSurface());
  cairo_surface_flush(to.cairoSurface());
  const std::uint32_t fill = refill ? (*refill | 0xFF000000u) : 0u;
  for (int y = 0; y < from.height(); ++y) {
    auto* source = reinterpret_cast<std::uint32_t*>(from.data() + static_cast<std::size_t>(y) * from.stride());
    auto* target = reinterpret_cast<std::uint16_t*>(to.data() + static_cast<std::size_t>(y) * to.stride());
    convertRowTo565(source, target, from.width(), refill ? &fill : nullptr);
  }
  to.markDirty();
  if (refill) from.markDirty();
  return true;
}

void paintWith(cairo_surface_t* target, cairo_surface_t* source, const Argb* colour, cairo_status_t& st) {
  if (st != CAIRO_STATUS_SUCCESS) return;
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (source) {
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  } else {
    cairo_set_source_rgb(cr, ((*colour >> 16) & 0xFF) / 255.0, ((*colour >> 8) & 0xFF) / 255.0, (*colour & 0xFF) / 255.0);
  }
  cairo_paint(cr);
  st = cairo_status(cr);
  cairo_destroy(cr);
}

}  // namespace

Status copyPixels(Surface& from, Surface& to, const Argb* refill) {
  cairo_surface_t* source = from.cairoSurface();
  cairo_surface_t* target = to.cairoSurface();
  if (!source || !target || source == target || from.width() != to.width() || from.height() != to.height())
    return Status::wrongState;
  if (from.format() == PixelFormat::rgb24 && to.format() == PixelFormat::rgb565 &&
      convertRgb24To565Directly(from, to, refill))
    return Status::ok;
  cairo_status_t st = CAIRO_STATUS_SUCCESS;
  paintWith(target, source, nullptr, st);
  to.markDirty();
  if (refill) {
    paintWith(source, nullptr, refill, st);
    from.markDirty();
  }
  return st == CAIRO_STATUS_SUCCESS ? Status::ok : Status::genericError;
}

}  // namespace platform::gfx
