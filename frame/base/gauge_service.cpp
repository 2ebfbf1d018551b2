#include "frame/base/gauge_service.h"

namespace {
// Constant-initialised, so a handler installed by any static initialiser is never overwritten.
constinit GaugeServiceHandler installedHandler = nullptr;
}  // namespace

bool setGaugeServiceHandler(GaugeServiceHandler handler) {
    installedHandler = handler;
    return true;
}

void handleGaugeService(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    if (installedHandler) installedHandler(gauge, service, extra);
}
