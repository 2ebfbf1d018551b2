// The "Primary Flight Display" gauge: one 1024 x 1024 picture drawn by the
// primary flight display, which the first connect creates and the last
// disconnect destroys. Until the airliner's own display takes its place the
// gauge shows the generic one, laid out by the "PFD" section of the data file.
#include <cstdint>
#include <memory>

#include "display/pfd_display_base.h"
#include "efis/efis_gauges.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::GaugeHeader;

namespace {

constexpr int kPictureSide = 1024;

ElementHeader pfdPicture = {
    .width = kPictureSide,
    .height = kPictureSide,
    .imageFlags = platform::gauge::kImageHoldsItself | platform::gauge::kImage24Bit | platform::gauge::kImageBright,
};
ElementHeader* pfdElements[] = {&pfdPicture, nullptr};

struct PfdShell {
    std::unique_ptr<PfdDisplayBase> display;
    int connections = 0;
    double lastTime = -1.0;
};

PfdShell& shell() {
    static PfdShell instance;
    return instance;
}

void pfdGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    using namespace platform::gauge;
    PfdShell& s = shell();
    if (s.display) {
        const double now = SimVars::getSimulationTime();
        if (now != s.lastTime) s.display->stepPowerFade();
        s.lastTime = now;
    }
    switch (service) {
    case kServiceConnectToWindow:
        if (s.connections++ == 0) s.display = std::make_unique<PfdDisplayBase>();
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

GaugeHeader pfdGaugeHeader = {
    .name = "Primary Flight Display",
    .elementList = pfdElements,
    .sizeXmm = 100,
    .callback = pfdGaugeCallback,
};
