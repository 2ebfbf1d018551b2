// The "Flood Light" gauge: the main panel's flood-light knob.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/small_panels.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

// The knob covers x 25 to 94 and y 8 to 77 of the face. The picture and its mouse area share these
// constants, so they move together.
constexpr int kFace = 5653, kKnob = 5654, kWidth = 120, kHeight = 100, kKnobX = 25, kKnobY = 8, kKnobSize = 70;
// Both buttons are accepted by the one hit area and lead to the same turnFloodLight.
constexpr std::uint32_t kLeftClick = platform::gauge::kMouseLeftSingle, kRightClick = 0x80000000;

double knob(ElementHeader*) { return small_panels::floodLightFrame(); }

panel::ElementChain chain;
// The face is added before the knob so that the knob lies on top. The chain is file-wide because
// the header keeps using its list, and this must run only once.
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(panel::makeElement(ElementKind::Icon, kKnob, kKnobX, kKnobY, kKnobSize, kKnobSize, 4, knob));
    return chain.list();
}

const MouseRect rects[] = {
    panel::area(kKnobX, kKnobY, kKnobSize, kKnobSize, "Main Panel Flood Light"),
    panel::hit(kKnobX, kKnobY, kKnobSize, kKnobSize, panel::kCursorHand, kLeftClick | kRightClick,
               panel::press<small_panels::turnFloodLight>),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting;
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void floodLightGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // The lighting check comes after the spine has handled the service, and only before a draw.
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader floodLightGaugeHeader = {
    .name = "Flood Light",
    .elementList = buildElements(),
    .sizeXmm = 64,
    .mouseRects = rects,
    .callback = floodLightGaugeCallback,
};
