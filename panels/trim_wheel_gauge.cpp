// The "Trim wheel" gauge: the pitch-trim indicator and the two thrust-lever sliders.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "panels/levers_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;

namespace {

constexpr int kFace = 5631, kIndicator = 5632, kLeverDay = 5633, kLeverNight = 5634;
constexpr int kWidth = 160, kHeight = 300;
constexpr double kDegreesPerUnit = 60.0;   // idle stands back, full thrust forward

double indicator(ElementHeader*) { return levers_panel::pitchTrimFrame(); }
// Centres the slider on zero before scaling: 0 gives -30 degrees, 0.5 gives 0 and 1 gives +30. The
// engine is a template argument because lightingCopy takes the function itself as one.
template <int Engine>
double leverAngle() { return (levers_panel::thrustLeverSlider(Engine) - 0.5) * kDegreesPerUnit; }

// Defined before trimWheelGaugeHeader, whose initializer fills it through buildElements; the order
// within the file guarantees that it is constructed first.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    // The trim indicator is a strip of 22 frames chosen by pitchTrimFrame, unlike the levers,
    // which are images turned by an angle.
    chain.add(makeElement(ElementKind::Icon, kIndicator, 8, 30, 40, 220, 22, indicator));
    // Each lever is two needles at one place, a day and a night image, sharing one angle function
    // so that they cannot drift apart; lightingCopy's last argument tells them apart. Engine 0
    // stands at y = 20 and engine 1 at y = 150.
    chain.add(makeElement(ElementKind::Needle, kLeverDay, 40, 20, 120, 120, 1, panel::lightingCopy<leverAngle<0>, false>));
    chain.add(makeElement(ElementKind::Needle, kLeverNight, 40, 20, 120, 120, 1, panel::lightingCopy<leverAngle<0>, true>));
    chain.add(makeElement(ElementKind::Needle, kLeverDay, 40, 150, 120, 120, 1, panel::lightingCopy<leverAngle<1>, false>));
    chain.add(makeElement(ElementKind::Needle, kLeverNight, 40, 150, 120, 120, 1, panel::lightingCopy<leverAngle<1>, true>));
    return chain.list();
}

panel::LightingWatch lighting;
// Gives the next module load a new lighting watch, with nothing remembered from the last one.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void trimWheelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

// No mouse rectangles are given, so the gauge only displays the trim and the levers.
GaugeHeader trimWheelGaugeHeader = {
    .name = "Trim wheel",
    .elementList = buildElements(),
    .sizeXmm = 475,
    .callback = trimWheelGaugeCallback,
};
