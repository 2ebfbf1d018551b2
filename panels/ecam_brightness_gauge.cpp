// The "ECAM Brightness" gauge.
#include <algorithm>
#include <cmath>

#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "panels/ecam_control_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5260, kNightOverlay = 5261, kKnob = 5262;
// The knobs are square; the width of 70 is also what the mouse table halves into its two click
// zones.
constexpr int kWidth = 214, kHeight = 100, kKnobSize = 70;
constexpr std::uint32_t kLeftClick = 0x20000000;

// Seven frames a lighting set: the brightness 0 to 2 in thirds of a frame step.
template <int Slot>
double knob(ElementHeader*) {
    // The slot is a template argument because an element callback receives nothing but its
    // element; each knob thus gets a function of its own.
    double b = sharedData().getFloat(Slot);
    // A non-finite brightness is replaced before the clamp, which needs a value that can be
    // ordered.
    if (!std::isfinite(b)) b = 0.0;
    // Brightness 0 to 2 gives 0 to 6, the first seven of the 14 frames. A brightness of 1.0 gives
    // 3, or 10 when the lighting level is 1, since the second set starts at 7.
    return std::clamp(b, 0.0, 2.0) * 3.0 + 7.0 * panel::lightingLevel();
}

// Declared before the gauge header, whose initialisation calls buildElements and so needs the
// chain already constructed.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kKnob, 18, 20, kKnobSize, kKnobSize, 14, knob<kSlotEwdBrightness>));
    chain.add(makeElement(ElementKind::Icon, kKnob, 126, 20, kKnobSize, kKnobSize, 14, knob<kSlotSdBrightness>));
    return chain.list();
}

// The step function and its direction are template arguments, so each click zone gets a plain
// function with the signature the mouse table expects.
template <void (*Step)(int), int Direction>
bool turn(const MouseRect*, std::uint32_t) {
    Step(Direction);
    return true;
}

// One knob is an area with two halves: left steps down, right steps up. For x = 18 the halves are
// 18 to 53 and 53 to 88. The macro closes its own area, so the table adds just the final end mark.
#define BRIGHTNESS_KNOB(x, tip, step)                                                                        \
    panel::area(x, 20, kKnobSize, kKnobSize, tip),                                                           \
        panel::hit(x, 20, kKnobSize / 2, kKnobSize, panel::kCursorDown, kLeftClick, turn<step, -1>),        \
        panel::hit(x + kKnobSize / 2, 20, kKnobSize / 2, kKnobSize, panel::kCursorUp, kLeftClick, turn<step, +1>), \
        panel::kAreaEnd

// The outer area has no tooltip of its own; the knob areas supply theirs. The x values 18 and 126
// have to match the knob elements in buildElements.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    BRIGHTNESS_KNOB(18, "Increase/Decrease Upper ECAM Brightness", ecam_panel::stepUpperBrightness),
    BRIGHTNESS_KNOB(126, "Increase/Decrease Lower ECAM Brightness", ecam_panel::stepLowerBrightness),
    panel::kAreaEnd,
};

panel::LightingWatch lighting(false);
// The module load reset replaces the watch, so the first draw afterwards is judged without earlier
// lighting state.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(false); });

// Forwards every panel service to the module's spine before its own work.
void ecamBrightnessGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader ecamBrightnessGaugeHeader = {
    .name = "ECAM Brightness",
    .elementList = buildElements(),
    .sizeXmm = 107,
    .mouseRects = rects,
    .callback = ecamBrightnessGaugeCallback,
};
