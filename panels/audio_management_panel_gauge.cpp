// The "Audio Management Panel" gauge.
#include "frame/base/gauge_service.h"
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

namespace {
// Forwards every panel service to the module's spine before its own work.
void audioManagementPanelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
}
}  // namespace

GaugeHeader audioManagementPanelGaugeHeader = {
    .name = "Audio Management Panel",
    .sizeXmm = 306,
    .callback = audioManagementPanelGaugeCallback,
};
