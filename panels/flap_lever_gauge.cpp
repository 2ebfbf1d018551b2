// The "Flap Lever" gauge.
#include "frame/base/gauge_service.h"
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

// The lever picture is 220 high on a face of 240, so the bottom 20 rows show the face alone.
constexpr int kFace = 5621, kLever = 5620, kWidth = 120, kHeight = 240, kLeverHeight = 220;

double lever(ElementHeader*) { return levers_panel::flapLeverFrame(); }

panel::ElementChain chain;
// Called once from the header's initialiser; a second call would add both elements again. The face
// goes in first, so that the lever lies over it.
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(panel::makeElement(ElementKind::Icon, kLever, 0, 0, kWidth, kLeverHeight, 10, lever));
    return chain.list();
}

// The halves meet at 120: rows 0 to 119 send flaps up and rows 120 to 239 flaps down. The first
// two end marks close the halves, the third closes the outer area and the last ends the table.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(0, 0, kWidth, kHeight / 2, "Decrease Flap Position"),
    panel::hostEvent(0, 0, kWidth, kHeight / 2, levers_panel::kFlapsUpEvent),
    panel::kAreaEnd,
    panel::area(0, kHeight / 2, kWidth, kHeight / 2, "Increase Flap Position"),
    panel::hostEvent(0, kHeight / 2, kWidth, kHeight / 2, levers_panel::kFlapsDownEvent),
    panel::kAreaEnd,
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting;
// A new module load starts with a fresh watch, so no lighting state carries over from the previous
// one.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void flapLeverGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader flapLeverGaugeHeader = {
    .name = "Flap Lever",
    .elementList = buildElements(),
    .sizeXmm = 111,
    .mouseRects = rects,
    .callback = flapLeverGaugeCallback,
};
