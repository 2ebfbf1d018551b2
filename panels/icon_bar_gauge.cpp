// The "Icon Bar" gauge.
#include "frame/base/module_load.h"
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

// Six icons of 50 make the bar 300 wide; icon pictures are numbered upwards from kFirstIcon.
constexpr int kBar = 5640, kFirstIcon = 5641, kIconSize = 50, kWidth = 6 * kIconSize;
constexpr std::uint32_t kLeftClick = platform::gauge::kMouseLeftSingle, kRightClick = 0x80000000,
                        kMove = platform::gauge::kMouseMove;

double now() { return panel::readHostToken(platform::gauge::token::kSimulationTime); }

// The element callback receives no icon number, so the number is a template argument and each icon
// gets a function of its own. Numbers start at 1.
template <int Icon>
double icon(ElementHeader*) { return small_panels::iconFrame(Icon); }
// The mouse area registers left and right clicks alike. The second argument is true for a left
// click, so false stands for the right one.
template <int Icon>
bool pressIcon(const MouseRect*, std::uint32_t flags) {
    small_panels::pressIcon(Icon, (flags & kLeftClick) != 0, now());
    return true;
}
// Answers mouse movement over the whole bar by handing the module the current simulation time, the
// same clock that the fading at each draw uses.
bool touchBar(const MouseRect*, std::uint32_t) {
    small_panels::touchIconBar(now());
    return true;
}

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBar, 0, 0, kWidth, kIconSize, 1, nullptr));
    // The picture offset counts from 0 while the callback's icon number counts from 1, so offset 0
    // belongs to icon<1> and offset 5 to icon<6>. Keep the two in step when adding an icon.
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 0, 0 * kIconSize, 0, kIconSize, kIconSize, 3, icon<1>));
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 1, 1 * kIconSize, 0, kIconSize, kIconSize, 3, icon<2>));
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 2, 2 * kIconSize, 0, kIconSize, kIconSize, 3, icon<3>));
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 3, 3 * kIconSize, 0, kIconSize, kIconSize, 3, icon<4>));
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 4, 4 * kIconSize, 0, kIconSize, kIconSize, 3, icon<5>));
    chain.add(makeElement(ElementKind::Icon, kFirstIcon + 5, 5 * kIconSize, 0, kIconSize, kIconSize, 3, icon<6>));
    return chain.list();
}

// Expands to three entries: the tooltip area, its click area and the end of that area. Icon i
// starts at (i - 1) * 50, so icon 4 covers x 150 to 200, matching the fourth picture in
// buildElements.
#define ICON(i, tooltip)                                                                                      \
    panel::area((i - 1) * kIconSize, 0, kIconSize, kIconSize, tooltip),                                       \
        panel::hit((i - 1) * kIconSize, 0, kIconSize, kIconSize, panel::kCursorHand, kLeftClick | kRightClick, \
                   pressIcon<i>),                                                                             \
        panel::kAreaEnd

// The icons first, so that their events reach them before the bar's own area.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kIconSize, nullptr),
    ICON(1, "Show/Hide Overhead"),
    ICON(2, "Show/Hide Pedestal"),
    ICON(3, "Show/Hide MCDU"),
    ICON(4, "Zoom Panel"),
    ICON(5, "Left Passenger View"),
    ICON(6, "Right Passenger View"),
    panel::hit(0, 0, kWidth, kIconSize, 0, kMove, touchBar),
    panel::kAreaEnd,
    panel::kAreaEnd,
};
#undef ICON

// The bar does not step the module; it fades its icons at each draw.
panel::GaugeLoadState load;
// A new GaugeLoadState forgets the previous load, so firstConnect judges the next one afresh and
// the bar can be reset again.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(); });

// firstConnect sees every service number, not just the pre-draw one, and decides for itself when
// the bar is to be reset. Fading happens on pre-draw alone, with the simulation time as its clock.
void iconBarGaugeCallback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
    if (load.firstConnect(service)) small_panels::resetIconBar();
    if (service == platform::gauge::kServicePreDraw) small_panels::fadeIconBar(now());
}
}  // namespace

GaugeHeader iconBarGaugeHeader = {
    .name = "Icon Bar",
    .elementList = buildElements(),
    .sizeXmm = 54,
    .mouseRects = rects,
    .callback = iconBarGaugeCallback,
};
