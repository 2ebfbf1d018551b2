// The "Standby Airspeed" gauge.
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

// Day and night needles are separate images, while one overlay icon covers the lighting states
// with its three frames.
constexpr int kBackground = 5380, kOverlay = 5381, kNeedleDay = 5382, kNeedleNight = 5383;
constexpr int kSize = 178;

// The dial's scale: 60 kt just right of the top, 400 kt at the bottom left; degrees from 3 o'clock.
double needleAngle() { return -90.0 + (standby_instruments::airspeedNeedleKnots() - 40.0) * 0.9; }

// Constructed before the gauge header below asks buildElements to fill it.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kOverlay, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    // Both needles use the same angle and box; only the lighting flag differs. At 60 kt the angle
    // is -90 + 20 * 0.9 = -72 degrees, at 400 kt it is 234. The 150-pixel box at 14 is centred on
    // 89, the middle of the 178-pixel dial.
    chain.add(makeElement(ElementKind::Needle, kNeedleDay, 14, 14, 150, 150, 1, panel::lightingCopy<needleAngle, false>));
    chain.add(makeElement(ElementKind::Needle, kNeedleNight, 14, 14, 150, 150, 1, panel::lightingCopy<needleAngle, true>));
    return chain.list();
}

// There is a tooltip area but no hit entry, so a click does nothing here.
const MouseRect rects[] = {panel::area(0, 0, kSize, kSize, "Standby Airspeed"), panel::kAreaEnd, panel::kAreaEnd};

panel::LightingWatch lighting(true);
// The reset has to pass true again; a default watch would not match the one built above.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

void standbyAirspeedGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader standbyAirspeedGaugeHeader = {
    .name = "Standby Airspeed",
    .elementList = buildElements(),
    .sizeXmm = 89,
    .mouseRects = rects,
    .callback = standbyAirspeedGaugeCallback,
};
