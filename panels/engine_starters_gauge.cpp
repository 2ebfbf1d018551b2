// The "Engine Starters" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/engine_starters_logic.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5320, kNightOverlay = 5321, kModeSelector = 5322, kMasterSwitch = 5323;
constexpr int kWidth = 472, kHeight = 150;
constexpr int kSelectorX = 196, kSelectorY = 40, kSelectorSize = 80;
// The switch reaches from y 36 to 135; the halves meet at 86, where ENGINE_MASTER changes from on
// to off.
constexpr int kMasterY = 36, kMasterW = 60, kMasterH = 100;
// The two switches mirror each other about the middle of the gauge: 472 - 50 - 60 = 362.
constexpr int kMaster1X = 50, kMaster2X = 362;
// Single bits, so that one mouse area can accept both buttons by joining them with an or.
constexpr std::uint32_t kLeftClick = 0x20000000, kRightClick = 0x80000000;

// Three positions against the six frames of the element, one set for the day and one for the
// night; the masters likewise have two against four.
double selector(ElementHeader*) { return panel::selectorFrame(engine_starters::getIgnitionSwitch(), 3); }
template <int Engine>
double master(ElementHeader*) { return panel::selectorFrame(engine_starters::getMasterSwitch(Engine), 2); }

panel::ElementChain chain;
// Both master switches use the same resource; only their position and the engine number in the
// callback differ.
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kModeSelector, kSelectorX, kSelectorY, kSelectorSize, kSelectorSize, 6,
                          selector));
    chain.add(makeElement(ElementKind::Icon, kMasterSwitch, kMaster1X, kMasterY, kMasterW, kMasterH, 4, master<0>));
    chain.add(makeElement(ElementKind::Icon, kMasterSwitch, kMaster2X, kMasterY, kMasterW, kMasterH, 4, master<1>));
    return chain.list();
}

// A mouse callback has no argument for a direction, so each direction becomes its own instance, -1
// for the left half and +1 for the right.
template <int Direction>
bool step(const MouseRect*, std::uint32_t) {
    engine_starters::stepSelector(Direction);
    return true;
}
// Passes the wanted position rather than a toggle, so a click on the half that is already set
// changes nothing: setMaster returns before its sound and its event.
template <int Engine, int On>
bool masterTo(const MouseRect*, std::uint32_t) {
    engine_starters::setMaster(Engine, On);
    return true;
}

// A master switch: the upper half switches on (left or right click), the lower half off (right click).
#define ENGINE_MASTER(x, engine)                                                                              \
    panel::hit(x, kMasterY, kMasterW, kMasterH / 2, panel::kCursorUp, kLeftClick | kRightClick,              \
               masterTo<engine, 1>),                                                                          \
        panel::hit(x, kMasterY + kMasterH / 2, kMasterW, kMasterH / 2, panel::kCursorDown, kRightClick,       \
                   masterTo<engine, 0>)

// The selector's halves meet at x 236: 196..235 steps down and 236..275 steps up. The hits use the
// same constants as the elements, so picture and click area move together.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, "Engine Starters"),
    panel::hit(kSelectorX, kSelectorY, kSelectorSize / 2, kSelectorSize, panel::kCursorDown, kLeftClick, step<-1>),
    panel::hit(kSelectorX + kSelectorSize / 2, kSelectorY, kSelectorSize / 2, kSelectorSize, panel::kCursorUp,
               kLeftClick, step<+1>),
    ENGINE_MASTER(kMaster1X, 0),
    ENGINE_MASTER(kMaster2X, 1),
    panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::GaugeLoadState load(true);
// A new module load begins with a fresh state, so the first connect publishes the variables again;
// `registered` only makes the registration run at static initialisation.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(true); });

// Forwards every panel service to the module's spine before its own work.
void engineStartersGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // The named variables start from the switches, so that the bridge does not
    // move them to the host's fresh 0 at the next step.
    if (load.firstConnect(service)) engine_starters::publishEngineStarterVariables();
    if (service == platform::gauge::kServicePreDraw) load.lighting.beforeDraw(gauge);
}
}  // namespace

// The initialiser calls buildElements, which fills `chain`; the chain must therefore be defined
// earlier in this source file.
GaugeHeader engineStartersGaugeHeader = {
    .name = "Engine Starters",
    .elementList = buildElements(),
    .sizeXmm = 236,
    .mouseRects = rects,
    .callback = engineStartersGaugeCallback,
};
