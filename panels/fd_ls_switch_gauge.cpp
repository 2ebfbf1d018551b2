// The "FD-LS Switch" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/fd_ls_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;
using platform::gauge::MouseRectKind;

namespace {

constexpr int kBackground = 5130;
constexpr int kNightOverlay = 5131;
constexpr int kFdButton = 5133, kLsButton = 5134;
constexpr std::uint32_t kLeftClick = 0x20000000;

// Passes the chosen frame to setElementFlagIfOne before returning it, so both light callbacks
// treat the element alike.
double lightFrame(ElementHeader* e, bool lit) {
    const double frame = panel::lightFrame(lit);
    setElementFlagIfOne(e, frame);
    return frame;
}
double fdLight(ElementHeader* e) { return lightFrame(e, SimVars::isFlightDirectorOn() != 0); }
double lsLight(ElementHeader* e) { return lightFrame(e, sharedData().getInt(kSlotLsSwitch) != 0); }

ElementHeader element(ElementKind kind, int resource, int x, int y, int w, int h, int frames,
                    platform::gauge::ElementCallback callback) {
    return panel::makeElement(kind, resource, x, y, w, h, frames, callback);
}

// Listed from back to front: the face, its night overlay, then the two buttons on top. The chain
// refers to these entries by index, so a new element needs its own link there.
ElementHeader elements[] = {
    element(ElementKind::StaticImage, kBackground, 0, 0, 172, 60, 1, nullptr),
    element(ElementKind::Icon, kNightOverlay, 0, 0, 172, 60, 2, getLightingFrame),
    element(ElementKind::Icon, kFdButton, 20, 15, 50, 30, 4, fdLight),
    element(ElementKind::Icon, kLsButton, 100, 15, 50, 30, 4, lsLight),
};
// Each row is a null-terminated child list that leads to the next element; the last row is empty
// and ends the chain.
ElementHeader* chain[4][2] = {{&elements[1], nullptr}, {&elements[2], nullptr}, {&elements[3], nullptr}, {}};
// Runs once, while the gauge header below is initialised. The loop stops after three elements
// because the LS button has no child. The root list is static because the header keeps using the
// pointer after the function returns.
ElementHeader* const* linkChain() {
    for (int i = 0; i < 3; ++i) elements[i].children = chain[i];
    static ElementHeader* root[2] = {&elements[0], nullptr};
    return root;
}

bool pressFd(const MouseRect*, std::uint32_t) {
    fd_ls_panel::toggleFlightDirectorSwitch();
    return true;
}
bool pressLs(const MouseRect*, std::uint32_t) {
    fd_ls_panel::toggleIlsDisplaySwitch();
    return true;
}

// One parent covers the gauge; each pushbutton is a group inside it.
const MouseRect rects[] = {
    {MouseRectKind::Parent, 0, 0, 172, 60, 0, nullptr, 0, 0, nullptr},
    {MouseRectKind::Parent, 20, 15, 50, 30, 0, "FD Switch", 0, 0, nullptr},
    {MouseRectKind::Child, 20, 15, 50, 30, 1, nullptr, 0, kLeftClick, pressFd},
    {},
    {MouseRectKind::Parent, 100, 15, 50, 30, 0, "ILS Display Switch", 0, 0, nullptr},
    {MouseRectKind::Child, 100, 15, 50, 30, 1, nullptr, 0, kLeftClick, pressLs},
    {},
    {},
};

// State of one module load: the saved LS switch is read at the first connect
// of each load, and the hardware LS lamps follow once after it.
struct LoadState {
    panel::LightingWatch lightingWatch{false};
    bool connected = false;
    // Stays set until the hardware link exists and reports ready, which may be many draws after
    // the load.
    bool lampsPending = true;
};
LoadState load;
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

// Forwards every panel service to the module's spine before its own work.
void fdLsSwitchGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // Later connects in the same load skip the read, so a switch position changed in flight is not
    // overwritten by the saved one. If readIlsSwitch returns false, the shared slot keeps its
    // value.
    if (service == platform::gauge::kServiceConnectToWindow && !load.connected) {
        load.connected = true;
        int on = 0;
        if (SettingsStore::readIlsSwitch(&on)) sharedData().setInt(kSlotLsSwitch, on != 0 ? 1 : 0);
    }
    if (service == platform::gauge::kServicePreDraw) {
        // Tried before every draw until the link is ready; the null test must come before isReady.
        // After this one transfer the lamps follow the presses through toggleIlsDisplaySwitch.
        if (load.lampsPending && fcuHardwareLink() && fcuHardwareLink()->isReady()) {
            fd_ls_panel::sendLsLamps();
            load.lampsPending = false;
        }
        load.lightingWatch.beforeDraw(gauge);
    }
}
}  // namespace

GaugeHeader fdLsSwitchGaugeHeader = {
    .name = "FD-LS Switch",
    .elementList = linkChain(),
    .sizeXmm = 86,
    .mouseRects = rects,
    .callback = fdLsSwitchGaugeCallback,
};
