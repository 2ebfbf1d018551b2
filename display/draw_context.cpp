#include "display/draw_context.h"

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

DrawContext::DrawContext(gfx::DeviceContext dc, bool deepBuffer)
    : dc_(dc), onScreen_(gfx::Graphics::fromDeviceContext(dc)) {
    const gfx::Surface* picture = gfx::Surface::fromDeviceContext(dc);
    if (!deepBuffer || !picture || !picture->valid() || picture->format() != gfx::PixelFormat::rgb565 ||
        picture->records() || !picture->hasPixels())
        return;
    deep_ = std::make_unique<gfx::Surface>(picture->width(), picture->height(), gfx::PixelFormat::rgb24, "deep buffer");
    if (!deep_->valid()) {
        deep_.reset();
        return;
    }
    deepGraphics_ = std::make_unique<gfx::Graphics>(*deep_);
}

void DrawContext::presentDeepBuffer() {
    if (deep_) onScreen_->drawImage(*deep_, 0, 0);
}

void DrawContext::clearToBlack() {
    constexpr gfx::Argb kOpaqueBlack = 0xFF000000u;
    onScreen_->clear(kOpaqueBlack);
    if (deepGraphics_) deepGraphics_->clear(kOpaqueBlack);
}

DrawContext::DrawContext(gfx::DeviceContext dc, int width, int height, bool rgb24) : DrawContext(dc) {
    // A size the layer refuses leaves an invalid bitmap whose graphics draws
    // nothing; the context then behaves as a display that is not shown.
    bitmap_ = std::make_unique<gfx::Bitmap>(width, height, rgb24 ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565);
    offScreen_ = std::make_unique<gfx::Graphics>(*bitmap_);
}
