// The "Speed Brake Lever" gauge.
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

constexpr int kFace = 5626, kLever = 5625, kWidth = 110, kHeight = 240, kLeverHeight = 220;
constexpr std::uint32_t kLeftClick = 0x20000000;

// Fits the lever's frame to the callback form that an element needs; the element itself is not
// used.
double lever(ElementHeader*) { return levers_panel::speedBrakeFrame(); }

// Defined before the gauge header, whose initialiser calls buildElements and so needs a chain that
// is already constructed.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    chain.add(panel::makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    // The lever image is 20 pixels shorter than the face and shares its top left corner.
    chain.add(panel::makeElement(ElementKind::Icon, kLever, 0, 0, kWidth, kLeverHeight, 12, lever));
    return chain.list();
}

// The gauge is split at y = 120: a click in the upper half decreases the brakes and one in the
// lower half increases them. Each half is an area with its own tooltip and hit, closed by an end
// entry; the last two ends close the outer area and the list.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(0, 0, kWidth, kHeight / 2, "Decrease Speed Brakes"),
    panel::hit(0, 0, kWidth, kHeight / 2, panel::kCursorUp, kLeftClick, panel::press<levers_panel::decreaseSpeedBrakes>),
    panel::kAreaEnd,
    panel::area(0, kHeight / 2, kWidth, kHeight / 2, "Increase Speed Brakes"),
    panel::hit(0, kHeight / 2, kWidth, kHeight / 2, panel::kCursorDown, kLeftClick,
               panel::press<levers_panel::increaseSpeedBrakes>),
    panel::kAreaEnd,
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::LightingWatch lighting;
// Replaces the watch on a module load, so it does not carry over what it last saw.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(); });

// Forwards every panel service to the module's spine before its own work.
void speedBrakeLeverGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // Only the lighting watch runs here, and only before a draw, after the spine has handled the
    // same service.
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader speedBrakeLeverGaugeHeader = {
    .name = "Speed Brake Lever",
    .elementList = buildElements(),
    .sizeXmm = 102,
    .mouseRects = rects,
    .callback = speedBrakeLeverGaugeCallback,
};
