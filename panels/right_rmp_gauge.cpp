// The "Right RMP" gauge.
#include "frame/base/gauge_service.h"
#include "panels/panel_gauges.h"
#include "panels/rmp_elements.h"

using platform::gauge::GaugeHeader;

namespace {
// Forwards every panel service to the module's spine before its own work.
void rightRmpGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    rmp_elements::afterService(rmp_panel::kRight, gauge, service);
}
}  // namespace

GaugeHeader rightRmpGaugeHeader = {
    .name = "Right RMP",
    .elementList = rmp_elements::buildElements(rmp_panel::kRight),
    .sizeXmm = 308,
    .mouseRects = rmp_elements::mouseRects(rmp_panel::kRight),
    .callback = rightRmpGaugeCallback,
};
