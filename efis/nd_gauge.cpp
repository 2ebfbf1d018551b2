// The "Navigation Display" gauge: one 1024 x 1024 picture drawn by the
// navigation display, which the first connect creates and the last
// disconnect destroys. Until the airliner's own display takes its place the
// gauge shows the generic one, laid out by the "ND" section of the data file.
#include <cstdint>
#include <memory>

#include "display/nd_display_base.h"
#include "efis/efis_gauges.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::GaugeHeader;

namespace {

constexpr int kPictureSide = 1024;

ElementHeader ndPicture = {
    .width = kPictureSide,
    .height = kPictureSide,
    .imageFlags = platform::gauge::kImageHoldsItself | platform::gauge::kImage24Bit | platform::gauge::kImageBright,
};
ElementHeader* ndElements[] = {&ndPicture, nullptr};

struct NdShell {
    std::unique_ptr<NdDisplayBase> display;
    int connections = 0;
    double lastTime = -1.0;
};

NdShell& shell() {
    static NdShell instance;
    return instance;
}

void ndGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    using namespace platform::gauge;
    NdShell& s = shell();
    if (s.display) {
        const double now = SimVars::getSimulationTime();
        if (now != s.lastTime) s.display->stepPowerFade();
        s.lastTime = now;
    }
    switch (service) {
    case kServiceConnectToWindow:
        if (s.connections++ == 0) s.display = std::make_unique<NdDisplayBase>();
        break;
    case kServiceDisconnect:
        if (s.connections > 0 && --s.connections == 0) s.display.reset();
        break;
    default:
        break;
    }
    if (!s.display) return;
    switch (service) {
    case kServicePreUpdate: s.display->processPanelEvents(); break;
    case kServicePreDraw: s.display->redraw(gauge); break;
    case kServicePreKill: s.display->markNextContext2d(); break;
    case kServicePanelOpen: s.display->onPanelOpen(gauge); break;
    case kServicePanelClose: s.display->onPanelClose(gauge); break;
    default: break;
    }
}

}  // namespace

GaugeHeader ndGaugeHeader = {
    .name = "Navigation Display",
    .elementList = ndElements,
    .sizeXmm = 100,
    .callback = ndGaugeCallback,
};
