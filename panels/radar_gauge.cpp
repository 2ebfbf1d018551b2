// The "Radar" gauge: the weather radar's power switch.
#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/weather_radar_switch.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kFace = 5670, kNight = 5671, kSwitch = 5672;
constexpr int kWidth = 618, kHeight = 80, kSwitchX = 40, kSwitchY = 8, kSwitchW = 40, kSwitchH = 60;
constexpr std::uint32_t kLeftClick = platform::gauge::kMouseLeftSingle;

double now() { return panel::readHostToken(platform::gauge::token::kSimulationTime); }
double powerSwitch(ElementHeader*) { return weather_radar_switch::switchFrame(); }
// Passes the time of the click, on the same clock that the callback hands to update, so the two
// times can be compared.
bool toggle(const MouseRect*, std::uint32_t) {
    weather_radar_switch::toggle(now());
    return true;
}

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    // The first element added becomes the root, so the face must come first; the night image and
    // the switch become its children and draw over it in this order.
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNight, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kSwitch, kSwitchX, kSwitchY, kSwitchW, kSwitchH, 4, powerSwitch));
    return chain.list();
}

// No area covers the whole gauge: a click counts from x 40 to 80 and y 8 to 68, and has no handler
// elsewhere.
const MouseRect rects[] = {
    panel::area(kSwitchX, kSwitchY, kSwitchW, kSwitchH, "Weather Radar Switch"),
    panel::hit(kSwitchX, kSwitchY, kSwitchW, kSwitchH, panel::kCursorHand, kLeftClick, toggle),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

// Every call, without stepping the module: the warm-up runs on simulation time.
void radarGaugeCallback(GaugeHeader*, std::int32_t, std::uintptr_t) { weather_radar_switch::update(now()); }

}  // namespace

// The header keeps the pointer that buildElements returns, so the chain has to be defined earlier
// in this file and last as long as the header.
GaugeHeader radarGaugeHeader = {
    .name = "Radar",
    .elementList = buildElements(),
    .sizeXmm = 309,
    .mouseRects = rects,
    .callback = radarGaugeCallback,
};
