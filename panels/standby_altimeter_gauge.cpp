// The "Standby Altimeter" gauge.
#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/standby_instruments.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5385, kOverlay = 5386, kNeedleDay = 5387, kNeedleNight = 5388;
constexpr int kSize = 178;

// The reading goes straight into the element's own text buffer, and the returned 0.0 carries no
// value. Taking sizeof works only while text is an array; for a pointer it would give the
// pointer's size.
double counter(ElementHeader* e) {
    standby_instruments::altitudeCounterText(e->text, sizeof e->text);
    return 0.0;
}
using standby_instruments::altimeterNeedleDegrees;

// Has to precede the gauge header, which fills this chain during its own initialisation.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kOverlay, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    ElementHeader text = panel::makeText(56, 100, 70, 22, counter);
    // White is set on the local element first, so it is in place when the element joins the chain.
    text.textColor = 0xFFFFFF;
    chain.add(text);
    // The day and night needles turn by the same function, so a change to the scale reaches both.
    chain.add(makeElement(ElementKind::Needle, kNeedleDay, 14, 14, 150, 150, 1, panel::lightingCopy<altimeterNeedleDegrees, false>));
    chain.add(makeElement(ElementKind::Needle, kNeedleNight, 14, 14, 150, 150, 1, panel::lightingCopy<altimeterNeedleDegrees, true>));
    return chain.list();
}

const MouseRect rects[] = {panel::area(0, 0, kSize, kSize, "Standby Altimeter"), panel::kAreaEnd, panel::kAreaEnd};
}  // namespace

// No callback is given, so this gauge runs no lighting watch of its own.
GaugeHeader standbyAltimeterGaugeHeader = {
    .name = "Standby Altimeter",
    .elementList = buildElements(),
    .sizeXmm = 89,
    .mouseRects = rects,
};
