// The "DDRMI" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/standby_instruments.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

// Image numbers; the day and night cards are separate images drawn in the same place.
constexpr int kBackground = 5396, kOverlay = 5397, kCardDay = 5398, kCardNight = 5399, kNeedle1 = 5400,
              kNeedle2 = 5401;
constexpr int kSize = 220;

template <int Receiver>
double distance(ElementHeader* e) {
    // The result is the text, written straight into the element's own buffer and bounded by its
    // size. The number returned carries no distance.
    standby_instruments::ddrmiDistanceText(Receiver, e->text, sizeof e->text);
    return 0.0;
}
using standby_instruments::ddrmiCardDegrees;
template <int Receiver>
double needle(ElementHeader*) { return standby_instruments::ddrmiNeedleDegrees(Receiver); }

// Must stay above the gauge header: buildElements fills it while the header is initialised, and
// objects in one source file are initialised in order of declaration.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kOverlay, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    // The card is inset by 20 on each side (20 + 180 + 20 = 220) and the needles by 30, so they
    // share one centre. Both card copies take the same angle, and the template flag tells the day
    // one from the night one.
    chain.add(makeElement(ElementKind::Needle, kCardDay, 20, 20, 180, 180, 1, panel::lightingCopy<ddrmiCardDegrees, false>));
    chain.add(makeElement(ElementKind::Needle, kCardNight, 20, 20, 180, 180, 1, panel::lightingCopy<ddrmiCardDegrees, true>));
    chain.add(makeElement(ElementKind::Needle, kNeedle1, 30, 30, 160, 160, 1, needle<1>));
    chain.add(makeElement(ElementKind::Needle, kNeedle2, 30, 30, 160, 160, 1, needle<2>));
    ElementHeader left = panel::makeText(6, 4, 70, 20, distance<1>);
    // The right window mirrors the left: 144 + 70 leaves the same margin of 6 to the edge.
    ElementHeader right = panel::makeText(144, 4, 70, 20, distance<2>);
    left.textColor = right.textColor = 0x40C0FF;
    chain.add(left);
    chain.add(right);
    return chain.list();
}

const MouseRect rects[] = {panel::area(0, 0, kSize, kSize, "DDRMI"), panel::kAreaEnd, panel::kAreaEnd};

panel::LightingWatch lighting(true);
// The watch is rebuilt with the same argument, so nothing it noted before a module load carries
// over.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Forwards every panel service to the module's spine before its own work.
void ddrmiGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // The lighting check belongs to the pre-draw service; other services end with the forwarding
    // above.
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader ddrmiGaugeHeader = {
    .name = "DDRMI",
    .elementList = buildElements(),
    .sizeXmm = 110,
    .mouseRects = rects,
    .callback = ddrmiGaugeCallback,
};
