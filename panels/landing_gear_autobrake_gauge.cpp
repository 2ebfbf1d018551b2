// The "Landing Gear Autobrake" gauge.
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

constexpr int kFace = 5605, kLighting = 5606, kGearLight = 5607;
constexpr int kLowButton = 5608, kMediumButton = 5609, kMaxButton = 5610;
constexpr int kWidth = 360, kHeight = 150;
// Sizes shared by the pictures and the click areas, so changing one here moves both together.
constexpr int kLegW = 50, kLegH = 34, kButtonW = 54, kButtonH = 46, kButtonY = 40;
// Buttons are 54 wide and 62 apart, which leaves gaps of 8: the first ends at 224 and the next
// begins at 232. The last ends at 348, inside the 360 wide face.
constexpr int kLowX = 170, kMediumX = 232, kMaxX = 294;
constexpr std::uint32_t kLeftClick = 0x20000000;

// One function per leg, because an element callback has no parameter that could carry the index.
template <int Leg>
double leg(ElementHeader*) { return brakes_panel::gearLight(Leg); }
template <int Button>
double autobrake(ElementHeader*) { return brakes_panel::autobrakeLight(Button); }

panel::ElementChain chain;
// Called from the initialiser of the header below, so the chain must stay declared above that
// header.
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kLighting, 0, 0, kWidth, kHeight, 3, getThreeStateLightingFrame));
    // The three legs share one picture and differ by position and index: 0 on the left, 1 in the
    // middle and higher up, 2 on the right.
    chain.add(makeElement(ElementKind::Icon, kGearLight, 20, 70, kLegW, kLegH, 4, leg<0>));
    chain.add(makeElement(ElementKind::Icon, kGearLight, 65, 24, kLegW, kLegH, 4, leg<1>));
    chain.add(makeElement(ElementKind::Icon, kGearLight, 110, 70, kLegW, kLegH, 4, leg<2>));
    // Indexes 0, 1 and 2 select the lamps of the buttons whose click areas call pressLow,
    // pressMedium and pressMax. The order here must agree with those actions, or a button would
    // show another one's lamp.
    chain.add(makeElement(ElementKind::Icon, kLowButton, kLowX, kButtonY, kButtonW, kButtonH, 4, autobrake<0>));
    chain.add(makeElement(ElementKind::Icon, kMediumButton, kMediumX, kButtonY, kButtonW, kButtonH, 4, autobrake<1>));
    chain.add(makeElement(ElementKind::Icon, kMaxButton, kMaxX, kButtonY, kButtonW, kButtonH, 4, autobrake<2>));
    return chain.list();
}

// The action is a template argument of panel::press, so it must be a function known at compile
// time. The closing kAreaEnd ends the button's own area, not the enclosing one.
#define AUTOBRAKE_BUTTON(x, tooltip, action)                                                                    \
    panel::area(x, kButtonY, kButtonW, kButtonH, tooltip),                                                       \
        panel::hit(x, kButtonY, kButtonW, kButtonH, panel::kCursorHand, kLeftClick, panel::press<action>), \
        panel::kAreaEnd

const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    AUTOBRAKE_BUTTON(kLowX, "Autobrake LOW", brakes_panel::pressLow),
    AUTOBRAKE_BUTTON(kMediumX, "Autobrake MED", brakes_panel::pressMedium),
    AUTOBRAKE_BUTTON(kMaxX, "Autobrake HIGH", brakes_panel::pressMax),
    panel::kAreaEnd,
    panel::kAreaEnd,
};
#undef AUTOBRAKE_BUTTON

panel::LightingWatch lighting(true);
// Registers the reset as a side effect of initialisation, so that each module load begins with a
// new lighting watch.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(true); });

// Lighting is looked at just before a draw; other services need no work here.
void landingGearAutobrakeGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader landingGearAutobrakeGaugeHeader = {
    .name = "Landing Gear Autobrake",
    .elementList = buildElements(),
    .sizeXmm = 113,
    .mouseRects = rects,
    .callback = landingGearAutobrakeGaugeCallback,
};
