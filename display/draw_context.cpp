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

DrawContext::DrawContext(gfx::DeviceContext dc) : dc_(dc), onScreen_(gfx::Graphics::fromDeviceContext(dc)) {}

DrawContext::DrawContext(gfx::DeviceContext dc, int width, int height, bool rgb24) : DrawContext(dc) {
    // A size the layer refuses leaves an invalid bitmap whose graphics draws
    // nothing; the context then behaves as a display that is not shown.
    bitmap_ = std::make_unique<gfx::Bitmap>(width, height, rgb24 ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565);
    offScreen_ = std::make_unique<gfx::Graphics>(*bitmap_);
}
