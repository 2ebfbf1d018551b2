// The "Analog Clock" gauge.
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/clock_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5360, kNightOverlay = 5361, kHandDay = 5362, kHandNight = 5363;
constexpr int kSize = 240;
constexpr std::uint32_t kLeftClick = 0x20000000;

// The hand's seconds as degrees from 3 o'clock, as the pointer artwork lies.
double handAngle() { return clock_panel::clockChronoHand() * 6.0 - 90.0; }

// Must stay defined above the gauge header: the header's initialiser calls buildElements, and
// objects in one file are initialised from top to bottom.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kSize, kSize, 2, getLightingFrame));
    chain.add(panel::makeText(100, 50, 44, 24, panel::windowText<clock_panel::clockChronoText>));
    chain.add(panel::makeText(84, 150, 76, 24, panel::windowText<clock_panel::clockTimeText>));
    chain.add(panel::makeText(126, 182, 36, 22, panel::windowText<clock_panel::clockUtcMinuteText>));
    chain.add(panel::makeText(82, 182, 36, 22, panel::windowText<clock_panel::clockUtcHourText>));
    // The two hands share handAngle, so the day and night artwork point the same way: 0 seconds
    // gives -90 degrees (straight up), 15 gives 0 and 45 gives 180. A change to the angle belongs
    // in that function, not in one copy.
    chain.add(makeElement(ElementKind::Needle, kHandDay, 20, 20, 200, 200, 1, panel::lightingCopy<handAngle, false>));
    chain.add(makeElement(ElementKind::Needle, kHandNight, 20, 20, 200, 200, 1, panel::lightingCopy<handAngle, true>));
    return chain.list();
}


// The whole face is one click spot, so a click on any of the readouts also works the chronometer.
const MouseRect rects[] = {
    panel::area(0, 0, kSize, kSize, "Clock"),
    panel::hit(0, 0, kSize, kSize, panel::kCursorHand, kLeftClick, panel::press<clock_panel::pressClockChrono>),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting(true);
// Replaces the watch on a module load, so that no lighting state carries over. The argument must
// match the one in the definition above.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Not a spine gauge: the clock only redraws for the lighting.
void analogClockGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

// Initialising this header runs buildElements once, which fills the chain before the gauge is
// used.
GaugeHeader analogClockGaugeHeader = {
    .name = "Analog Clock",
    .elementList = buildElements(),
    .sizeXmm = 200,
    .mouseRects = rects,
    .callback = analogClockGaugeCallback,
};
