// The "Baro" gauge.
#include <algorithm>
#include <cmath>

#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/baro_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5220, kNightOverlay = 5221, kUnitSwitch = 5222, kKnobDay = 5223, kKnobNight = 5224, kWindow = 5225;
constexpr int kWidth = 152, kHeight = 150;
constexpr std::uint32_t kLeftClick = 0x20000000, kRightClick = 0x80000000, kRepeat = 0x00200000;
// Both wheel bits reach onBaroKnobMouse, which tells them apart: 0x2000 steps down and 0x4000
// steps up. The release bits match no branch there and change nothing.
constexpr std::uint32_t kReleases = 0x00020000 | 0x00080000, kWheel = 0x00004000 | 0x00002000;

double unitSwitch(ElementHeader*) {
    // The unit picks the frame within a pair and the lighting level picks the pair: hPa is 0 and
    // inHg is 1, so inHg at level 1 gives 1 + 2 = 3.
    return (1 - (sharedData().getInt(kSlotBaroUnit) != 0 ? 1 : 0)) + 2 * panel::lightingLevel();
}
// The knob's pointer on its two-point scale: 948 hPa at -135 degrees, 1012 hPa upright.
double knobAngle() {
    double hpa = SimVars::getAltimeterSettingHpa();
    // Has to come before the clamp, which would let a NaN through to the needle. The substitute
    // 1013.25 leaves the pointer about 2.6 degrees right of upright.
    if (!std::isfinite(hpa)) hpa = 1013.25;
    // The stop is reached about 85 hPa either side of 1012: 1100 hPa would give 185.6 degrees and
    // is held at 180.
    return std::clamp((hpa - 1012.0) * (135.0 / 64.0), -180.0, 180.0);
}

// Constructed before the header below, whose initialiser fills it.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kWindow, 21, 22, 110, 34, 4, panel::unlitButtonFrame));
    chain.add(panel::makeText(16, 6, 120, 16, panel::windowText<baro_panel::labelText>));
    // This text callback does more than draw: in STD it also sends the host its standard setting,
    // so removing the element would stop that as well.
    chain.add(panel::makeText(26, 24, 100, 30, panel::windowText<baro_panel::settingWindowText>));
    chain.add(makeElement(ElementKind::Icon, kUnitSwitch, 8, 66, 40, 76, 4, unitSwitch));
    // The day and night knobs share one angle function, so they can't point differently.
    chain.add(makeElement(ElementKind::Needle, kKnobDay, 64, 66, 76, 76, 1, panel::lightingCopy<knobAngle, false>));
    chain.add(makeElement(ElementKind::Needle, kKnobNight, 64, 66, 76, 76, 1, panel::lightingCopy<knobAngle, true>));
    return chain.list();
}

// Passes the raw mouse flags on, because the knob's centre has to tell left, right and wheel
// apart, while the other spots each have a single action.
bool centre(const MouseRect*, std::uint32_t flags) {
    baro_panel::onBaroKnobMouse(flags);
    return true;
}

// The unit switch: inHg up, hPa down; the knob's centre first so that it wins over its halves.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(8, 104, 40, 38, "Millibars"), panel::hit(8, 104, 40, 38, panel::kCursorDown, kLeftClick, panel::press<baro_panel::selectBaroHpa>),
    panel::kAreaEnd,
    panel::area(8, 66, 40, 38, "Inches of Mercury"), panel::hit(8, 66, 40, 38, panel::kCursorUp, kLeftClick, panel::press<baro_panel::selectBaroInHg>),
    panel::kAreaEnd,
    panel::area(64, 66, 76, 76, "Reference Pressure Inc/Dec"),
    panel::hit(86, 88, 32, 32, panel::kCursorHand, kLeftClick | kRightClick | kReleases | kWheel, centre),
    panel::hit(64, 66, 38, 76, panel::kCursorDown, kLeftClick | kRepeat, panel::press<baro_panel::decrementBaro>),
    panel::hit(102, 66, 38, 76, panel::kCursorUp, kLeftClick | kRepeat, panel::press<baro_panel::incrementBaro>),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::GaugeLoadState load(true);
// A new load state on a module load makes the next first connect restore the saved panel again.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(true); });

// Forwards every panel service to the module's spine before its own work.
void baroGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // Runs before the pre-draw work, so a sync in this callback would send the restored unit and
    // STD flag, not the old ones.
    if (load.firstConnect(service)) baro_panel::restoreBaroPanel();
    if (service == platform::gauge::kServicePreDraw) {
        FcuHardwareLink* fcu = fcuHardwareLink();
        // The readiness test comes first because takeBaroHardwareSync forgets the request as it
        // reads it. Until the hardware is ready, the request and hardwarePending both stay set,
        // and a later draw sends the state.
        if (fcu && fcu->isReady() && (baro_panel::takeBaroHardwareSync() | load.hardwarePending)) {
            baro_panel::syncBaroToFcuHardware();
            load.hardwarePending = false;
        }
        load.lighting.beforeDraw(gauge);
    }
}
}  // namespace

GaugeHeader baroGaugeHeader = {
    .name = "Baro",
    .elementList = buildElements(),
    .sizeXmm = 76,
    .mouseRects = rects,
    .callback = baroGaugeCallback,
};
