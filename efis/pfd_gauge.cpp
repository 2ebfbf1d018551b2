// The "Primary Flight Display" gauge: the shell of the aircraft's primary
// flight display, drawn into one 24-bit picture.
#include "display/display_shell.h"
#include "efis/efis_gauges.h"
#include "efis/pfd_display.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;
using PfdGauge = DisplayGauge<PfdDisplay>;

void pfdGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    PfdGauge::callback(gauge, service, extra);
}

PfdDisplay* pfdDisplay() { return PfdGauge::display(); }

GaugeHeader pfdGaugeHeader = PfdGauge::header("Primary Flight Display", kShellImageFlags | platform::gauge::kImage24Bit);
