// The "Chrono" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/clock_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5370, kNightOverlay = 5371;
constexpr int kWidth = 108, kHeight = 60;
constexpr std::uint32_t kLeftClick = 0x20000000;

// Stays above the header, because initialising the header calls buildElements, which adds to this
// chain.
panel::ElementChain chain;
// No element here shows a time: the gauge draws a background and its night overlay, and its part
// in the chronometer is the click and the update before each draw.
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(panel::makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    return chain.list();
}


// One click spot covers the whole gauge, so there is a single action, pressNavChrono.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, "Navigation Chronometer"),
    panel::hit(0, 0, kWidth, kHeight, panel::kCursorHand, kLeftClick, panel::press<clock_panel::pressNavChrono>),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting(true);
// Starts a module load with a fresh watch; keep its argument equal to the one above.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Forwards every panel service to the module's spine before its own work.
void chronoGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) {
        // The chronometer's update hangs on this gauge's pre-draw service, so dropping the call
        // would leave clicks registered but this update undone.
        clock_panel::updateNavChrono();
        lighting.beforeDraw(gauge);
    }
}
}  // namespace

GaugeHeader chronoGaugeHeader = {
    .name = "Chrono",
    .elementList = buildElements(),
    .sizeXmm = 54,
    .mouseRects = rects,
    .callback = chronoGaugeCallback,
};
