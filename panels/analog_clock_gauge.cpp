// The "Analog Clock" gauge.
#include "frame/gauge_table.h"
#include "frame/module_load.h"
#include "frame/shared_elements.h"
#include "panels/clock_panel.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5360, kNightOverlay = 5361, kHandDay = 5362, kHandNight = 5363;
constexpr int kSize = 240;
constexpr std::uint32_t kLeftClick = 0x20000000;

template <void (*Format)(char*, std::size_t)>
double window(ElementHeader* e) {
    Format(e->text, sizeof e->text);
    if (e->text[0] != '\0') styleAmberTextElement(e);
    return 0.0;
}
// The hand's seconds as degrees from 3 o'clock, as the pointer artwork lies.
double handAngle() { return clock_panel::clockChronoHand() * 6.0 - 90.0; }
double handDay(ElementHeader* e) {
    panel::showForLighting(e, false);
    return handAngle();
}
double handNight(ElementHeader* e) {
    panel::showForLighting(e, true);
    return handAngle();
}

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kSize, kSize, 2, getLightingFrame));
    chain.add(panel::makeText(100, 50, 44, 24, window<clock_panel::clockChronoText>));
    chain.add(panel::makeText(84, 150, 76, 24, window<clock_panel::clockTimeText>));
    chain.add(panel::makeText(126, 182, 36, 22, window<clock_panel::clockUtcMinuteText>));
    chain.add(panel::makeText(82, 182, 36, 22, window<clock_panel::clockUtcHourText>));
    chain.add(makeElement(ElementKind::Needle, kHandDay, 20, 20, 200, 200, 1, handDay));
    chain.add(makeElement(ElementKind::Needle, kHandNight, 20, 20, 200, 200, 1, handNight));
    return chain.list();
}

bool pressChrono(const MouseRect*, std::uint32_t) {
    clock_panel::pressClockChrono();
    return true;
}

const MouseRect rects[] = {
    panel::area(0, 0, kSize, kSize, "Clock"),
    panel::hit(0, 0, kSize, kSize, panel::kCursorHand, kLeftClick, pressChrono),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting(true);
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Not a spine gauge: the clock only redraws for the lighting.
void analogClockGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader analogClockGaugeHeader = {
    .name = "Analog Clock",
    .elementList = buildElements(),
    .sizeXmm = 200,
    .mouseRects = rects,
    .callback = analogClockGaugeCallback,
};
