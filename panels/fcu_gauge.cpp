// The "Flight Control Unit" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "panels/fcu_elements.h"
#include "panels/fcu_gauge_service.h"
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

namespace {
fcu_elements::ElementTree elements(false);
panel::LightingWatch lighting(true);
// A new load redraws for its first lighting level.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Forwards every panel service to the module's spine before its own work.
void fcuGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    fcu_panel::fcuGaugeService(gauge, service, lighting);
}
}  // namespace

GaugeHeader fcuGaugeHeader = {
    .name = "Flight Control Unit",
    .elementList = elements.list(),
    .sizeXmm = 575,
    .mouseRects = fcu_elements::mouseRects(false),
    .callback = fcuGaugeCallback,
};
