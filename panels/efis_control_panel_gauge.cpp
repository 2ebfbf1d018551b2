// The "EFIS Control Panel" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/efis_control_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;
using efis_panel::Filter;

namespace {

constexpr int kBackground = 5200, kNightOverlay = 5201, kModeKnob = 5202, kRangeKnob = 5203, kNavSelector = 5204;
constexpr int kFilterButton = 5205;   // five resources in the order of the filters
constexpr int kWidth = 426, kHeight = 120;
constexpr std::uint32_t kLeftClick = 0x20000000;

// The filter is a template argument because the element callback receives only the element; each
// button thereby gets a function of its own.
template <Filter F>
double filterLight(ElementHeader* e) {
    // The frame is worked out once and used twice, for the element's flag and as the return value,
    // so the two cannot disagree.
    const double frame = panel::lightFrame(efis_panel::isFilterOn(F));
    setElementFlagIfOne(e, frame);
    return frame;
}
// The count passed here must be half the element's frame count: 3 positions for the day and 3 for
// the night make the 6 frames given in buildElements.
double rightNav(ElementHeader*) { return panel::selectorFrame(getEfisRightNav(), 3); }
double leftNav(ElementHeader*) { return panel::selectorFrame(getEfisLeftNav(), 3); }
// Six positions, 0..5, against the 12 frames of the range knob's element.
double rangeKnob(ElementHeader*) { return panel::selectorFrame(getEfisRange(), 6); }
// Five positions, 0..4, against the 10 frames of the mode knob's element.
double modeKnob(ElementHeader*) { return panel::selectorFrame(getEfisMode(), 5); }

constexpr int kButtonY = 8, kButtonW = 44, kButtonH = 28;
// The enum value sets the place in the row, at a pitch of 46 (44 wide plus a gap of 2): Constraint
// starts at 99, Ndb at 99 + 3 * 46 = 237. Reordering the enum moves both the pictures and the
// click areas.
constexpr int buttonX(Filter f) { return 99 + static_cast<int>(f) * (kButtonW + 2); }

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    // The resource offset has to equal the filter's enum value, here 4 for Airport, or a button
    // would show another filter's picture over its own click area.
    chain.add(makeElement(ElementKind::Icon, kFilterButton + 4, buttonX(Filter::Airport), kButtonY, kButtonW, kButtonH, 4,
                          filterLight<Filter::Airport>));
    chain.add(makeElement(ElementKind::Icon, kFilterButton + 3, buttonX(Filter::Ndb), kButtonY, kButtonW, kButtonH, 4,
                          filterLight<Filter::Ndb>));
    chain.add(makeElement(ElementKind::Icon, kFilterButton + 2, buttonX(Filter::Vord), kButtonY, kButtonW, kButtonH, 4,
                          filterLight<Filter::Vord>));
    chain.add(makeElement(ElementKind::Icon, kFilterButton + 1, buttonX(Filter::Waypoint), kButtonY, kButtonW, kButtonH,
                          4, filterLight<Filter::Waypoint>));
    chain.add(makeElement(ElementKind::Icon, kFilterButton, buttonX(Filter::Constraint), kButtonY, kButtonW, kButtonH,
                          4, filterLight<Filter::Constraint>));
    // The positions and sizes of the selectors and knobs are repeated as plain numbers in `rects`;
    // a change here needs the same change there.
    chain.add(makeElement(ElementKind::Icon, kNavSelector, 250, 50, 64, 64, 6, rightNav));
    chain.add(makeElement(ElementKind::Icon, kNavSelector, 112, 50, 64, 64, 6, leftNav));
    chain.add(makeElement(ElementKind::Icon, kRangeKnob, 336, 28, 80, 80, 12, rangeKnob));
    chain.add(makeElement(ElementKind::Icon, kModeKnob, 10, 28, 80, 80, 10, modeKnob));
    return chain.list();
}

template <Filter F>
void toggle() { efis_panel::toggleFilter(F); }

// Expands to a complete group of area, hit and end. The hit covers the same rectangle as the
// lamp's element because both take it from buttonX.
#define EFIS_BUTTON(filter, tip)                                                                        \
    panel::area(buttonX(filter), kButtonY, kButtonW, kButtonH, tip),                                    \
        panel::hit(buttonX(filter), kButtonY, kButtonW, kButtonH, panel::kCursorHand, kLeftClick,       \
                   panel::press<toggle<filter>>),                                                              \
        panel::kAreaEnd
// A knob or selector: the left half turns down, the right half up.
#define EFIS_KNOB(x, y, s, tip, down, up)                                                               \
    panel::area(x, y, s, s, tip), panel::hit(x, y, s / 2, s, panel::kCursorDown, kLeftClick, panel::press<down>), \
        panel::hit(x + s / 2, y, s - s / 2, s, panel::kCursorUp, kLeftClick, panel::press<up>), panel::kAreaEnd

const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    EFIS_KNOB(10, 28, 80, "Change ND Mode", efis_panel::decrementEfisMode, efis_panel::incrementEfisMode),
    EFIS_KNOB(336, 28, 80, "Change ND Range", efis_panel::decrementEfisRange, efis_panel::incrementEfisRange),
    EFIS_BUTTON(Filter::Constraint, "Toggle Constraint Display"),
    EFIS_BUTTON(Filter::Waypoint, "Toggle Waypoint Display"),
    EFIS_BUTTON(Filter::Vord, "Toggle VOR/DME Display"),
    EFIS_BUTTON(Filter::Ndb, "Toggle NDB Display"),
    EFIS_BUTTON(Filter::Airport, "Toggle Airport Display"),
    EFIS_KNOB(112, 50, 64, "Change Navaid 1 Display", efis_panel::decrementEfisLeftNav,
              efis_panel::incrementEfisLeftNav),
    EFIS_KNOB(250, 50, 64, "Change Navaid 2 Display", efis_panel::decrementEfisRightNav,
              efis_panel::incrementEfisRightNav),
    panel::kAreaEnd,
};

// State of one module load: the saved panel is read at the first connect, and
// the hardware filter lamps follow once after it.
panel::GaugeLoadState load(true);
// The variable exists only so that the registration runs during static initialisation. The reset
// puts back a fresh state, so that the next load restores the panel again.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(true); });

// Forwards every panel service to the module's spine before its own work.
void efisControlPanelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (load.firstConnect(service)) efis_panel::restoreEfisPanel();
    if (service == platform::gauge::kServicePreDraw) {
        // The link may not exist yet, or not be ready, at the first draws, so this is tried again
        // at each pre-draw until it is.
        if (load.hardwarePending && fcuHardwareLink() && fcuHardwareLink()->isReady()) {
            efis_panel::sendEfisFilterLamps();
            // Cleared only after the lamps were sent; clearing it earlier would lose them when the
            // link comes up late.
            load.hardwarePending = false;
        }
        load.lighting.beforeDraw(gauge);
    }
}
}  // namespace

// buildElements runs while this header is initialised, so `chain` has to stay defined above it in
// the same source file.
GaugeHeader efisControlPanelGaugeHeader = {
    .name = "EFIS Control Panel",
    .elementList = buildElements(),
    .sizeXmm = 213,
    .mouseRects = rects,
    .callback = efisControlPanelGaugeCallback,
};
