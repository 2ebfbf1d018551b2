// The "Pedestal Back" gauge with its "Hide Pedestal" button.
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/small_panels.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kFace = 5650, kNight = 5651, kHide = 6688;
constexpr int kWidth = 600, kHeight = 120, kHideX = 560, kHideY = 10, kHideW = 27, kHideH = 25;
constexpr std::uint32_t kLeftClick = platform::gauge::kMouseLeftSingle, kRightClick = 0x80000000;

double now() { return panel::readHostToken(platform::gauge::token::kSimulationTime); }
double hide(ElementHeader*) { return small_panels::isHidePedestalPressed(); }
// Left and right clicks both reach this handler, and the left-click bit tells them apart: a right
// click alone passes false. The simulation time goes along, from the same clock that the pre-draw
// update uses.
bool pressHide(const MouseRect*, std::uint32_t flags) {
    small_panels::pressHidePedestal((flags & kLeftClick) != 0, now());
    return true;
}

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNight, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kHide, kHideX, kHideY, kHideW, kHideH, 2, hide));
    return chain.list();
}

// The button's area is nested in the whole-panel area, so three ends follow: one for the button's
// child, one for the panel's children and one for the list.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(kHideX, kHideY, kHideW, kHideH, "Hide Pedestal"),
    panel::hit(kHideX, kHideY, kHideW, kHideH, panel::kCursorHand, kLeftClick | kRightClick, pressHide),
    panel::kAreaEnd,
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::GaugeLoadState load;
// Replacing the whole state clears connected as well as the lighting levels, so the next connect
// releases the button again.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(); });

void pedestalBackGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    // firstConnect is true once per load, so a further connect to a window does not repeat the
    // release.
    if (load.firstConnect(service)) small_panels::releaseHidePedestal();
    if (service != platform::gauge::kServicePreDraw) return;
    // Runs at pre-draw, so the hide callback reads a state already brought up to date for this
    // drawing.
    small_panels::updateHidePedestal(now());
    load.lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader pedestalBackGaugeHeader = {
    .name = "Pedestal Back",
    .elementList = buildElements(),
    .sizeXmm = 1131,
    .mouseRects = rects,
    .callback = pedestalBackGaugeCallback,
};
