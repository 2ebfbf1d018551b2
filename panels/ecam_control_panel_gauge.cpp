// The "ECAM Control Panel" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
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

constexpr int kBackground = 5240, kNightOverlay = 5241;
// Page 1 uses image 5243 and page 13 uses 5255, just below the first of the other keys. Page 12
// has no key, so its number is unused here.
constexpr int kPageKey = 5242;   // + page: one legend per key (pages 1..13)
constexpr int kTakeoffConfigKey = 5256, kClearKey = 5257, kRecallKey = 5258;
constexpr int kWidth = 644, kHeight = 124;
// Keys are 60 wide on a pitch of 64, which leaves a gap of 4 between neighbours.
constexpr int kKeyW = 60, kKeyH = 32;
constexpr std::uint32_t kLeftClick = 0x20000000;

// Where each page key sits: two rows of six.
struct Key {
    int page, x, y;
    const char* tooltip;
};
// The one place where page keys are positioned: both the lights and the mouse areas look them up
// here, so moving a key is a single edit.
constexpr Key kKeys[] = {
    {1, 130, 40, "Engine Page"},  {2, 194, 40, "Bleed Page"},  {3, 258, 40, "Cabin Pressure Page"},
    {4, 322, 40, "Electricity Page"}, {5, 386, 40, "Hydraulics Page"}, {6, 450, 40, "Fuel Page"},
    {7, 130, 82, "APU Page"},     {8, 194, 82, "Air Conditionning Page"}, {9, 258, 82, "Door Page"},
    {10, 322, 82, "Wheel Page"},  {11, 386, 82, "Flight Controls Page"}, {13, 450, 82, "Status page"},
};
// A page without an entry gets the first key's place, so the returned reference is always valid.
// Asking for page 12 would put the result on top of the Engine key.
constexpr const Key& key(int page) {
    for (const Key& k : kKeys) {
        if (k.page == page) return k;
    }
    return kKeys[0];
}

// A key's light: unlit without power, day or night.
template <int Page>
double pageLight(ElementHeader* e) {
    const double frame = panel::isAircraftPowered() ? panel::lightFrame(ecam_panel::isPageKeyLit(Page)) : 0.0;
    // The flag is worked out from the very frame returned, after the power test, so the two cannot
    // disagree.
    setElementFlagIfOne(e, frame);
    return frame;
}

// The page is a template argument because each light needs its own callback address; the callback
// has no other way to learn its page.
template <int Page>
void addPageKey(panel::ElementChain& chain) {
    // Page 5, for example, gets image 5247 at 386, 40.
    chain.add(panel::makeElement(ElementKind::Icon, kPageKey + Page, key(Page).x, key(Page).y, kKeyW, kKeyH, 4,
                                 pageLight<Page>));
}

// Needs to precede the gauge header, because buildElements adds to it while that header is being
// initialised.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    // The lights in the panel's drawing order.
    addPageKey<13>(chain); addPageKey<10>(chain); addPageKey<3>(chain); addPageKey<5>(chain);
    // Twelve lights are added over these lines, matching the twelve entries of kKeys. A page added
    // there needs a call here and a mouse entry as well.
    addPageKey<6>(chain); addPageKey<11>(chain); addPageKey<1>(chain); addPageKey<4>(chain);
    addPageKey<9>(chain); addPageKey<8>(chain); addPageKey<2>(chain); addPageKey<7>(chain);
    chain.add(makeElement(ElementKind::Icon, kTakeoffConfigKey, 20, 40, 90, kKeyH, 4, panel::unlitButtonFrame));
    // Both Clear keys use one image, placed 20 from the left and, at 534 + 90, 20 from the right
    // edge of 644. These four keys take their frame from unlitButtonFrame and not from the page
    // selection.
    chain.add(makeElement(ElementKind::Icon, kClearKey, 20, 82, 90, kKeyH, 4, panel::unlitButtonFrame));
    chain.add(makeElement(ElementKind::Icon, kClearKey, 534, 82, 90, kKeyH, 4, panel::unlitButtonFrame));
    chain.add(makeElement(ElementKind::Icon, kRecallKey, 534, 40, 90, kKeyH, 4, panel::unlitButtonFrame));
    return chain.list();
}

// One handler is generated per page, since the mouse callback is not told which key was hit.
template <int Page>
bool page(const MouseRect*, std::uint32_t) {
    ecam_panel::pressPageKey(Page);
    return true;
}

// Expands to a complete area with tooltip, click spot and end mark. The page serves as a template
// argument too, so it must be a compile-time constant.
#define ECAM_PAGE_KEY(p)                                                                                       \
    panel::area(key(p).x, key(p).y, kKeyW, kKeyH, key(p).tooltip),                                             \
        panel::hit(key(p).x, key(p).y, kKeyW, kKeyH, panel::kCursorHand, kLeftClick, page<p>), panel::kAreaEnd
// Unlike the page keys, these positions are written out both here and in buildElements, so moving
// such a key means changing both.
#define ECAM_KEY(x, y, tip, action)                                                                            \
    panel::area(x, y, 90, kKeyH, tip), panel::hit(x, y, 90, kKeyH, panel::kCursorHand, kLeftClick, panel::press<action>), \
        panel::kAreaEnd

// No two keys overlap, so their order does not decide which one a click reaches; it need not
// follow the drawing order.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    ECAM_PAGE_KEY(7), ECAM_PAGE_KEY(2), ECAM_PAGE_KEY(8), ECAM_PAGE_KEY(9), ECAM_PAGE_KEY(4), ECAM_PAGE_KEY(1),
    ECAM_PAGE_KEY(11), ECAM_PAGE_KEY(6), ECAM_PAGE_KEY(5), ECAM_PAGE_KEY(3), ECAM_PAGE_KEY(10), ECAM_PAGE_KEY(13),
    ECAM_KEY(20, 40, "Check T/O Configuration", ecam_panel::pressTakeoffConfig),
    ECAM_KEY(20, 82, "Clear Alerts", ecam_panel::pressClear),
    ECAM_KEY(534, 82, "Clear Alerts", ecam_panel::pressClear),
    ECAM_KEY(534, 40, "Recall Alerts", ecam_panel::pressRecall),
    panel::kAreaEnd,
};

panel::LightingWatch lighting(false);
// At a module load the watch starts afresh with its original argument, like a newly built gauge.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(false); });

// Forwards every panel service to the module's spine before its own work.
void ecamControlPanelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // The gauge is handed to the watch just before it draws, so a lighting change can take effect
    // in that draw.
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader ecamControlPanelGaugeHeader = {
    .name = "ECAM Control Panel",
    .elementList = buildElements(),
    .sizeXmm = 322,
    .mouseRects = rects,
    .callback = ecamControlPanelGaugeCallback,
};
