// The "Rudder Trim" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "panels/levers_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kFace = 5627, kSwitch = 5628, kReset = 5629, kWindow = 5630;
constexpr int kWidth = 200, kHeight = 110;
constexpr int kSwitchX = 118, kSwitchY = 12, kSwitchSize = 70, kResetX = 24, kResetY = 58, kResetW = 54, kResetH = 30;
constexpr std::uint32_t kLeftClick = 0x20000000, kLeftRelease = 0x00020000;

double trimSwitch(ElementHeader*) { return panel::selectorFrame(levers_panel::rudderTrimSwitch(), 3); }
// Frames go in steps of two, as if the lit bit were always 0: level 1 shows frame 2.
double window(ElementHeader*) { return 2 * panel::lightingLevel(); }

// Must stay above the gauge header: buildElements fills the chain while that header is
// initialised, and such objects in one file are initialised in the order of their definitions.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kWindow, 14, 14, 84, 36, 4, window));
    // The text box, 28 to 88 across and 20 to 44 down, lies inside the window icon added just
    // before it.
    chain.add(panel::makeText(28, 20, 60, 24, panel::windowText<levers_panel::formatRudderTrim>));
    chain.add(makeElement(ElementKind::Icon, kSwitch, kSwitchX, kSwitchY, kSwitchSize, kSwitchSize, 6, trimSwitch));
    chain.add(makeElement(ElementKind::Icon, kReset, kResetX, kResetY, kResetW, kResetH, 4, panel::unlitButtonFrame));
    return chain.list();
}

// A click holds the switch to its side; the release lets it spring back.
template <int Side>
bool adjust(const MouseRect*, std::uint32_t flags) {
    // The release flag wins over the side, so either half returns the switch to 1, the middle. A
    // plain left click gives 0 on the left half and 2 on the right.
    levers_panel::holdRudderTrim((flags & kLeftRelease) ? 1 : Side);
    return true;
}

// The areas nest: the outer one holds the switch and reset areas, and an end entry closes each of
// them, with one more to end the list. The switch is split at x = 118 + 35 = 153 into its two hit
// halves, which take the release as well as the click; the reset button takes the click alone.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(kSwitchX, kSwitchY, kSwitchSize, kSwitchSize, "Adjust Rudder Trim"),
    panel::hit(kSwitchX, kSwitchY, kSwitchSize / 2, kSwitchSize, panel::kCursorDown, kLeftClick | kLeftRelease,
               adjust<0>),
    panel::hit(kSwitchX + kSwitchSize / 2, kSwitchY, kSwitchSize / 2, kSwitchSize, panel::kCursorUp,
               kLeftClick | kLeftRelease, adjust<2>),
    panel::kAreaEnd,
    panel::area(kResetX, kResetY, kResetW, kResetH, "Center Rudder Trim"),
    panel::hit(kResetX, kResetY, kResetW, kResetH, panel::kCursorHand, kLeftClick,
               panel::press<levers_panel::startRudderTrimCentring>),
    panel::kAreaEnd,
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting;
// A fresh watch on module load keeps no lighting level from the previous load.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void rudderTrimGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service != platform::gauge::kServicePreDraw) return;
    lighting.beforeDraw(gauge);
    // Centring started by the reset button advances one step at each pre-draw of this gauge, so
    // its pace here follows the drawing.
    levers_panel::stepRudderTrimCentring();
}
}  // namespace

GaugeHeader rudderTrimGaugeHeader = {
    .name = "Rudder Trim",
    .elementList = buildElements(),
    .sizeXmm = 163,
    .mouseRects = rects,
    .callback = rudderTrimGaugeCallback,
};
