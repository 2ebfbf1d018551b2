// The "Left Arrow" gauge: one button back to the front view.
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/small_panels.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kArrow = 5648, kSize = 40;

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kArrow, 0, 0, kSize, kSize, 1, nullptr));
    return chain.list();
}

const MouseRect rects[] = {
    panel::area(0, 0, kSize, kSize, "Front View"),
    panel::hostEvent(0, 0, kSize, kSize, small_panels::kFrontViewEvent),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

}  // namespace

GaugeHeader leftArrowGaugeHeader = {
    .name = "Left Arrow",
    .elementList = buildElements(),
    .sizeXmm = 27,
    .mouseRects = rects,
};
