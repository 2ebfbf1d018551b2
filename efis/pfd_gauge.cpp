// The "Primary Flight Display" gauge: the shell of the aircraft's primary
// flight display, drawn into one 24-bit picture.
#include "efis/display_shell.h"
#include "efis/efis_gauges.h"
#include "efis/pfd_display.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;

namespace {

DisplayShell& shell() {
    static DisplayShell instance(displayShellRow<PfdDisplay>());
    return instance;
}

bool pfdMouseCallback(const platform::gauge::MouseRect*, std::uint32_t flags) { return shell().mouse(flags); }

DisplayGaugeRecords records("Primary Flight Display",
                            platform::gauge::kImageHoldsItself | platform::gauge::kImage24Bit |
                                platform::gauge::kImageBright,
                            pfdMouseCallback, 25);

}  // namespace

void pfdGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) { shell().service(gauge, service); }

PfdDisplay* pfdDisplay() { return static_cast<PfdDisplay*>(shell().display()); }

GaugeHeader pfdGaugeHeader = {
    .name = "Primary Flight Display",
    .elementList = records.elements,
    .sizeXmm = 100,
    .mouseRects = records.rects,
    .callback = pfdGaugeCallback,
};
