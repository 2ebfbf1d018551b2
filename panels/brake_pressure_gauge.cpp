// The "Brake Pressure" gauge.
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/brakes_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kDial = 5600, kLighting = 5601, kNeedleDay = 5602, kNeedleNight = 5603;
// A needle box of 130 placed at 10 has its centre at 10 + 65 = 75, the middle of the 150 dial.
// Change one of these and the others must follow.
constexpr int kSize = 150, kNeedleAt = 10, kNeedleSize = 130;
constexpr double kDegreesPerUnit = 30.0;

// Both needles start level (left at 9 o'clock, right at 3 o'clock) and rise to the top at 3.
double leftAngle() { return 180.0 + (3.0 - brakes_panel::leftNeedleValue()) * kDegreesPerUnit; }
// No pressure gives 0 degrees and full pressure -90. The left side runs from 180 to 270, which is
// the same direction as -90, so both meet at the top; at half scale they stand at -45 and 225.
double rightAngle() { return -brakes_panel::rightNeedleValue() * kDegreesPerUnit; }

// Filled while the header below is initialised, so it must be defined before it.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kDial, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kLighting, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    // Both sides use the same two needle pictures and differ only in the angle function. Each has
    // a day and a night copy, and the two copies must keep the same function and position.
    chain.add(makeElement(ElementKind::Needle, kNeedleDay, kNeedleAt, kNeedleAt, kNeedleSize, kNeedleSize, 1,
                          panel::lightingCopy<leftAngle, false>));
    chain.add(makeElement(ElementKind::Needle, kNeedleNight, kNeedleAt, kNeedleAt, kNeedleSize, kNeedleSize, 1,
                          panel::lightingCopy<leftAngle, true>));
    chain.add(makeElement(ElementKind::Needle, kNeedleDay, kNeedleAt, kNeedleAt, kNeedleSize, kNeedleSize, 1,
                          panel::lightingCopy<rightAngle, false>));
    chain.add(makeElement(ElementKind::Needle, kNeedleNight, kNeedleAt, kNeedleAt, kNeedleSize, kNeedleSize, 1,
                          panel::lightingCopy<rightAngle, true>));
    return chain.list();
}

// A tooltip area without a click spot, as the indicator has nothing to operate.
const MouseRect rects[] = {panel::area(0, 0, kSize, kSize, "Brake Pressure"), panel::kAreaEnd, panel::kAreaEnd};

panel::LightingWatch lighting(true);
// Gives each module load a watch without lighting state from the one before.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Acts on pre-draw alone; the needles need no work here because their angle functions read the
// brakes when called.
void brakePressureGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader brakePressureGaugeHeader = {
    .name = "Brake Pressure",
    .elementList = buildElements(),
    .sizeXmm = 150,
    .mouseRects = rects,
    .callback = brakePressureGaugeCallback,
};
