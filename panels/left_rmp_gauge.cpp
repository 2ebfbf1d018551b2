// The "Left RMP" gauge.
#include "frame/base/gauge_service.h"
#include "panels/panel_gauges.h"
#include "panels/rmp_elements.h"
#include "panels/rmp_hardware_mirror.h"

using platform::gauge::GaugeHeader;

namespace {
// Forwards every panel service to the module's spine before its own work.
void leftRmpGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    rmp_elements::afterService(rmp_panel::kLeft, gauge, service);
    rmp_hardware_mirror::afterService(service);
}
}  // namespace

GaugeHeader leftRmpGaugeHeader = {
    .name = "Left RMP",
    .elementList = rmp_elements::buildElements(rmp_panel::kLeft),
    .sizeXmm = 308,
    .mouseRects = rmp_elements::mouseRects(rmp_panel::kLeft),
    .callback = leftRmpGaugeCallback,
};
