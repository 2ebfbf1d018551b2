// The "Gear Lever" gauge.
#include "frame/base/module_load.h"
#include "panels/levers_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

// The lever picture is 90 wide and the red light starts at x 100, so the two do not overlap on the
// 150 wide face.
constexpr int kFace = 5624, kLever = 5622, kRedLight = 5623;
constexpr int kWidth = 150, kHeight = 220, kLeverWidth = 90, kLeverHeight = 200;

double lever(ElementHeader*) { return levers_panel::gearLeverFrame(); }
double redLight(ElementHeader*) { return levers_panel::gearRedLightFrame(); }

panel::ElementChain chain;
// Runs once, while the header at the end of the file is initialised; the chain has to be declared
// above that header so that it is constructed first.
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(panel::makeElement(ElementKind::Icon, kLever, 0, 0, kLeverWidth, kLeverHeight, 6, lever));
    // The light gives 0 or 1 and the lighting offset adds 0, 2 or 4, so the values run from 0 to 5
    // and need six frames.
    chain.add(panel::makeElement(ElementKind::Icon, kRedLight, 100, 20, 40, 30, 6, redLight));
    return chain.list();
}

const MouseRect rects[] = {
    panel::area(0, 0, kLeverWidth, kLeverHeight, "Gear Lever"),
    panel::hostEvent(0, 0, kLeverWidth, kLeverHeight, levers_panel::kGearToggleEvent),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting(true);
// The constant exists for its initialiser, which registers the reset; a module load then starts
// with a new watch instead of the state of the previous one.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

void gearLeverGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader gearLeverGaugeHeader = {
    .name = "Gear Lever",
    .elementList = buildElements(),
    .sizeXmm = 84,
    .mouseRects = rects,
    .callback = gearLeverGaugeCallback,
};
