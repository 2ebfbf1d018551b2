// The "Trim wheel" gauge.
#include "frame/base/gauge_service.h"
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

namespace {
// Forwards every panel service to the module's spine before its own work.
void trimWheelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
}
}  // namespace

GaugeHeader trimWheelGaugeHeader = {
    .name = "Trim wheel",
    .sizeXmm = 475,
    .callback = trimWheelGaugeCallback,
};
