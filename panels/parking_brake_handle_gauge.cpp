// The "Parking Brake Handle" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "panels/brakes_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kFace = 5613, kHandle = 5612, kWidth = 100, kHeight = 140, kHandleHeight = 120;

double handle(ElementHeader*) { return brakes_panel::parkingBrakeFrame(); }

// Must stay above the header at the end: a file's objects initialise in order of definition, and
// buildElements fills the chain while the header is initialised.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(panel::makeElement(ElementKind::Icon, kHandle, 0, 0, kWidth, kHandleHeight, 4, handle));
    return chain.list();
}

// The child carries a key event and no callback, so no handler here runs on a click. The first end
// closes the parent's children, the second closes the list.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, "Set/Unset Parking Brake"),
    panel::hostEvent(0, 0, kWidth, kHeight, brakes_panel::kParkingBrakeEvent),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting;
// A fresh watch holds -1 as its last level, so the first pre-draw after the reset asks for a whole
// redraw.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void parkingBrakeHandleGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader parkingBrakeHandleGaugeHeader = {
    .name = "Parking Brake Handle",
    .elementList = buildElements(),
    .sizeXmm = 142,
    .mouseRects = rects,
    .callback = parkingBrakeHandleGaugeCallback,
};
