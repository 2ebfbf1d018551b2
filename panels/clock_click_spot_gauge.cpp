// The "Clock ClickSpot" gauge: an invisible button that shows or hides the clock window.
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/panel_services.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kImage = 5375;
constexpr int kClockWindow = 11003;
constexpr int kSize = 20;

ElementHeader image = panel::makeElement(ElementKind::StaticImage, kImage, 0, 0, kSize, kSize, 1, nullptr);
// The null pointer marks the end of the list, so the array needs one slot more than it has
// elements.
ElementHeader* elements[2] = {&image, nullptr};

// The window is flipped from whatever state it is in; nothing here remembers whether it is open.
bool toggleClock(const MouseRect*, std::uint32_t) {
    platform::gauge::togglePanelWindow(kClockWindow);
    return true;
}

// The tooltip area and the click spot cover the same square as the image. The first end mark
// closes the area, the second the table.
const MouseRect rects[] = {
    panel::area(0, 0, kSize, kSize, "Show/Hide Clock"),
    panel::hit(0, 0, kSize, kSize, panel::kCursorHand, 0x20000000, toggleClock),
    panel::kAreaEnd,
    panel::kAreaEnd,
};
}  // namespace

GaugeHeader clockClickSpotGaugeHeader = {
    .name = "Clock ClickSpot",
    .elementList = elements,
    .sizeXmm = 10,
    .mouseRects = rects,
};
