#include "display/draw_context.h"

#include <cairo.h>

#include <cstring>

namespace gfx = platform::gfx;
using platform::gauge::ElementHeader;
using platform::gauge::GaugeHeader;

namespace {
constexpr std::uint32_t kHoldsImageItself = 0x20;
}

ElementHeader* findImageElement(const GaugeHeader* gauge) {
    if (!gauge || !gauge->elementList) return nullptr;
    ElementHeader* first = gauge->elementList[0];
    if (!first) return nullptr;
    if (first->imageFlags & kHoldsImageItself) return first;
    return first->children ? first->children[0] : nullptr;
}

namespace {

// A 24-bit picture to draw a 16-bit one's frames through; null when the
// picture is not a 16-bit one with pixels, or one that records every call.
// The texts of a picture that records them are recorded from the 24-bit one.
std::unique_ptr<gfx::Surface> deepBufferFor(const gfx::Surface* picture) {
    if (!picture || !picture->valid() || picture->format() != gfx::PixelFormat::rgb565 ||
        picture->recordsEveryCall() || !picture->hasPixels())
        return nullptr;
    auto deep = picture->records()
                    ? std::make_unique<gfx::Surface>(picture->width(), picture->height(), gfx::PixelFormat::rgb24,
                                                     "deep buffer", gfx::CanvasMode::both, picture->recorder())
                    : std::make_unique<gfx::Surface>(picture->width(), picture->height(), gfx::PixelFormat::rgb24,
                                                     "deep buffer");
    if (!deep->valid()) return nullptr;
    return deep;
}

}  // namespace

DrawContext::DrawContext(gfx::DeviceContext dc, bool deepBuffer)
    : dc_(dc), onScreen_(gfx::Graphics::fromDeviceContext(dc)) {
    if (deepBuffer) deep_ = deepBufferFor(gfx::Surface::fromDeviceContext(dc));
    if (deep_) deepGraphics_ = std::make_unique<gfx::Graphics>(*deep_);
}

void DrawContext::presentDeepBuffer() {
    if (!deep_) return;
    preparedBackground_.reset();
    gfx::Surface* target = offScreen_ ? &bitmap_->surface() : gfx::Surface::fromDeviceContext(dc_);
    if (!target || !target->hasPixels() || target->width() != deep_->width() || target->height() != deep_->height()) {
        // A picture that is no longer the one the 24-bit picture was made for: what the layer makes of it.
        if (offScreen_) offScreen_->drawImage(*deep_, 0, 0);
        else onScreen_->drawImage(*deep_, 0, 0);
        frameBackground_.reset();
        return;
    }
    const gfx::Argb* refill = frameBackground_ && !deepGraphics_->hasClip() ? &*frameBackground_ : nullptr;
    if (deepCopy_.copy(*deep_, *target, refill) == gfx::Status::ok && refill) preparedBackground_ = *refill;
    frameBackground_.reset();
}

void DrawContext::clearFrame(gfx::Graphics& g, gfx::Argb colour) {
    if (!deep_ || &g != deepGraphics_.get()) {
        g.clear(colour);
        return;
    }
    // A clear under a clip leaves the rest of the last frame: the next frame
    // must find it too.
    frameBackground_.reset();
    if (!g.hasClip() && (colour >> 24) == 0xFF) frameBackground_ = colour;
    const bool prepared = preparedBackground_ && *preparedBackground_ == colour;
    preparedBackground_.reset();
    if (!prepared) g.clear(colour);
}

void DrawContext::takeBitmapPixels(int x, int y, int width, int height) {
    if (!deep_ || !bitmap_ || width <= 0 || height <= 0) return;
    cairo_surface_t* from = bitmap_->surface().cairoSurface();
    cairo_surface_t* to = deep_->cairoSurface();
    if (!from || !to) return;
    cairo_surface_flush(from);
    cairo_t* cr = cairo_create(to);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    deep_->markDirty();
}

namespace {
// The host's picture an off-screen bitmap can be copied onto row by row: same
// size and format, neither one recording every call (such a log keeps the
// copy as a call) nor lent out; otherwise the layer's image copy decides.
gfx::Surface* rowCopyTarget(gfx::Bitmap* bitmap, gfx::DeviceContext dc) {
    gfx::Surface* host = gfx::Surface::fromDeviceContext(dc);
    if (!bitmap || !host || !host->hasPixels() || !bitmap->surface().hasPixels()) return nullptr;
    if (host->recordsEveryCall() || bitmap->surface().recordsEveryCall() || host->locked() || bitmap->surface().locked())
        return nullptr;
    const gfx::Surface& from = bitmap->surface();
    if (from.width() != host->width() || from.height() != host->height() || from.format() != host->format())
        return nullptr;
    return host;
}

std::size_t rowBytes(const gfx::Surface& s) {
    return static_cast<std::size_t>(s.width()) * (s.format() == gfx::PixelFormat::rgb565 ? 2 : 4);
}
}  // namespace

void DrawContext::noteChangedRows() {
    changedRows_.clear();
    gfx::Surface* host = rowCopyTarget(bitmap_.get(), dc_);
    if (!host) return;
    gfx::Surface& from = bitmap_->surface();
    cairo_surface_flush(from.cairoSurface());
    cairo_surface_flush(host->cairoSurface());
    const std::size_t bytes = rowBytes(from);
    changedRows_.resize(static_cast<std::size_t>(from.height()));
    for (int y = 0; y < from.height(); ++y)
        changedRows_[static_cast<std::size_t>(y)] =
            std::memcmp(from.data() + static_cast<std::size_t>(y) * from.stride(),
                        host->data() + static_cast<std::size_t>(y) * host->stride(), bytes) != 0;
}

bool DrawContext::presentOffScreen() {
    if (!bitmap_) return false;
    gfx::Surface* host = rowCopyTarget(bitmap_.get(), dc_);
    if (!host || changedRows_.size() != static_cast<std::size_t>(host->height())) {
        onScreen_->drawImage(*bitmap_, 0, 0);
    } else {
        gfx::Surface& from = bitmap_->surface();
        cairo_surface_flush(from.cairoSurface());
        cairo_surface_flush(host->cairoSurface());
        const std::size_t bytes = rowBytes(from);
        for (int y = 0; y < from.height(); ++y) {
            if (!changedRows_[static_cast<std::size_t>(y)]) continue;
            std::memcpy(host->data() + static_cast<std::size_t>(y) * host->stride(),
                        from.data() + static_cast<std::size_t>(y) * from.stride(), bytes);
        }
        host->markDirty();
    }
    // Known again only after the next frame's note.
    changedRows_.clear();
    return true;
}

void DrawContext::clearToBlack() {
    constexpr gfx::Argb kOpaqueBlack = 0xFF000000u;
    onScreen_->clear(kOpaqueBlack);
    if (deepGraphics_) deepGraphics_->clear(kOpaqueBlack);
    frameBackground_.reset();
    preparedBackground_.reset();
    changedRows_.clear();
}

DrawContext::DrawContext(gfx::DeviceContext dc, int width, int height, bool rgb24, bool deepBuffer)
    : DrawContext(dc) {
    // A size the layer refuses leaves an invalid bitmap whose graphics draws
    // nothing; the context then behaves as a display that is not shown.
    bitmap_ = std::make_unique<gfx::Bitmap>(width, height, rgb24 ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565);
    offScreen_ = std::make_unique<gfx::Graphics>(*bitmap_);
    if (deepBuffer) deep_ = deepBufferFor(&bitmap_->surface());
    if (deep_) deepGraphics_ = std::make_unique<gfx::Graphics>(*deep_);
}
