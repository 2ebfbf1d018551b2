// The "Overhead" gauge.
#include "frame/base/module_load.h"
#include "panels/overhead_controls.h"
#include "panels/overhead_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;

namespace {

// The overhead does not step the module itself: the glareshield's gauges do.
void overheadGaugeCallback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    // The simulation time is read once per call and matters to the draw step, where it ages the
    // hide button's press.
    const double now = panel::readHostToken(platform::gauge::token::kSimulationTime);
    if (service == platform::gauge::kServiceConnectToWindow) overhead_panel::onFirstConnect();
    // Runs for whatever service arrives, because a restore that could not finish at connect is
    // retried here. It comes before the draw so that a frame follows the restore.
    overhead_panel::onService();
    if (service == platform::gauge::kServicePreDraw) overhead_panel::onDraw(now);
}

}  // namespace

GaugeHeader overheadGaugeHeader = {
    .name = "Overhead",
    .elementList = overhead_controls::elementsFor(false),
    .sizeXmm = 1600,
    .mouseRects = overhead_controls::mouseRectsFor(false),
    .callback = overheadGaugeCallback,
};
