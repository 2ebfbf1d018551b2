// The "Transponder" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "panels/transponder_panel.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;
namespace xpdr = transponder_panel;

namespace {

// Image numbers. The nine keys take kKey + 0 to kKey + 8, that is 5288 to 5296, which is why
// kIdentKey starts at 5297; another key image would collide with it.
constexpr int kBackground = 5280, kNightOverlay = 5281, kAdvisorySelector = 5282, kTcasSelector = 5283;
constexpr int kMasterSwitch = 5284, kChannelSwitch = 5285, kModeSelector = 5286, kCodeWindow = 5287;
constexpr int kKey = 5288;   // the keys 1 to 7, 0 and CLR in keypad order
constexpr int kIdentKey = 5297;
constexpr int kWidth = 616, kHeight = 130;
constexpr std::uint32_t kLeftClick = 0x20000000, kWheel = 0x00004000 | 0x00002000;

// The second argument is the selector's number of positions. Each of these icons is built below
// with twice that many frames (3 positions and 6 frames here), so a selector that gains a position
// needs both numbers changed.
double advisory(ElementHeader*) { return panel::selectorFrame(xpdr::getTcasAdvisory(), 3); }
double tcasMode(ElementHeader*) { return panel::selectorFrame(xpdr::getTcasMode(), 4); }
double master(ElementHeader*) { return panel::selectorFrame(xpdr::getMaster(), 2); }
// Channels count from 1 and frames from 0, so channel 1 becomes position 0 and channel 2 position
// 1.
double channel(ElementHeader*) { return panel::selectorFrame(xpdr::getChannel() - 1, 2); }
double mode(ElementHeader*) { return panel::selectorFrame(xpdr::getTransponderMode(), 3); }

// The keypad: 1 to 7 in rows of three, then 0 and CLR.
constexpr int kKeyW = 30, kKeyH = 22;
// Key 7, the digit 0, has column 7 % 3 = 1 and row 7 / 3 = 2, so it stands at x = 236 + 38 = 274
// and y = 50 + 52 = 102. The images and the click areas both take their places from these two
// functions and so stay aligned.
constexpr int keyX(int i) { return 236 + (i % 3) * 38; }
constexpr int keyY(int i) { return 50 + (i / 3) * 26; }

// Must stay above transponderGaugeHeader, whose initializer calls buildElements: objects in one
// file are initialised in the order they are defined, so the chain exists before it is filled.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    chain.add(makeElement(ElementKind::Icon, kCodeWindow, 236, 13, 110, 32, 4, panel::unlitButtonFrame));
    // The loop index is the key's place on the pad, not its digit. XPDR_KEY uses the same index,
    // so image and click area agree while the digit is chosen separately.
    for (int i = 0; i < 9; ++i) chain.add(makeElement(ElementKind::Icon, kKey + i, keyX(i), keyY(i), kKeyW, kKeyH, 4, panel::unlitButtonFrame));
    chain.add(makeElement(ElementKind::Icon, kIdentKey, 360, 84, 50, 30, 4, panel::unlitButtonFrame));
    // The text lies over the kCodeWindow icon added above; the two have separate coordinates and
    // have to be moved together.
    chain.add(panel::makeText(240, 14, 110, 30, panel::windowText<xpdr::codeWindowText>));
    chain.add(makeElement(ElementKind::Icon, kAdvisorySelector, 520, 30, 80, 80, 6, advisory));
    chain.add(makeElement(ElementKind::Icon, kTcasSelector, 430, 30, 80, 80, 8, tcasMode));
    chain.add(makeElement(ElementKind::Icon, kMasterSwitch, 120, 70, 40, 50, 4, master));
    chain.add(makeElement(ElementKind::Icon, kChannelSwitch, 120, 12, 40, 50, 4, channel));
    chain.add(makeElement(ElementKind::Icon, kModeSelector, 20, 30, 80, 80, 6, mode));
    return chain.list();
}

// A mouse callback receives only the rectangle and the event flags, so the function to call and
// its direction are fixed as template arguments, giving each click area its own callback.
template <void (*Step)(int), int Direction>
bool step(const MouseRect*, std::uint32_t) {
    Step(Direction);
    return true;
}
template <int Digit>
bool digit(const MouseRect*, std::uint32_t) {
    xpdr::pressDigit(Digit);
    return true;
}

// Makes one key's area from its pad index: the area, a single hit of the same size and the closing
// entry. Places 0 to 6 carry the digits 1 to 7, place 7 carries 0 and place 8 clears.
#define XPDR_KEY(i, cb) panel::area(keyX(i), keyY(i), kKeyW, kKeyH, nullptr), \
    panel::hit(keyX(i), keyY(i), kKeyW, kKeyH, panel::kCursorHand, kLeftClick, cb), panel::kAreaEnd
// Splits the 80 wide selector into two halves of 40. With x = 20, a click from 20 up to 60 steps
// by -1 and one from 60 up to 100 steps by +1. The top edge 30 and the size repeat the values in
// buildElements.
#define XPDR_SELECTOR(x, tip, fn)                                                                  \
    panel::area(x, 30, 80, 80, tip), panel::hit(x, 30, 40, 80, panel::kCursorDown, kLeftClick, step<fn, -1>), \
        panel::hit(x + 40, 30, 40, 80, panel::kCursorUp, kLeftClick, step<fn, +1>), panel::kAreaEnd

// Apart from the keypad, positions are written out here and again in buildElements, so moving a
// picture means changing both. The channel and master switches have two positions and simply
// toggle, so a click and either wheel flag share one callback.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    XPDR_SELECTOR(20, "Transponder Mode", xpdr::stepTransponderMode),
    panel::area(120, 12, 40, 50, "Change Channel"),
    panel::hit(120, 12, 40, 50, panel::kCursorHand, kLeftClick | kWheel, panel::press<xpdr::toggleChannel>), panel::kAreaEnd,
    panel::area(120, 70, 40, 50, "Master Switch"),
    panel::hit(120, 70, 40, 50, panel::kCursorHand, kLeftClick | kWheel, panel::press<xpdr::toggleMaster>), panel::kAreaEnd,
    XPDR_KEY(0, digit<1>), XPDR_KEY(1, digit<2>), XPDR_KEY(2, digit<3>),
    XPDR_KEY(3, digit<4>), XPDR_KEY(4, digit<5>), XPDR_KEY(5, digit<6>),
    XPDR_KEY(6, digit<7>), XPDR_KEY(7, digit<0>), XPDR_KEY(8, panel::press<xpdr::pressClear>),
    XPDR_SELECTOR(430, "TCAS Mode", xpdr::stepTcasMode),
    XPDR_SELECTOR(520, "TCAS Advisory", xpdr::stepTcasAdvisory),
    panel::area(360, 84, 50, 30, "Ident"),
    panel::hit(360, 84, 50, 30, panel::kCursorHand, kLeftClick, panel::press<xpdr::pressIdent>), panel::kAreaEnd,
    panel::kAreaEnd,
};

panel::GaugeLoadState load;
// A fresh load state makes firstConnect and the lighting watch start over instead of carrying on
// from the previous module load.
const bool registered = registerModuleLoadReset([] { load = panel::GaugeLoadState(); });

// Forwards every panel service to the module's spine before its own work.
void transponderGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    // The TCAS variables are otherwise published only when a selector changes, so this gives them
    // the starting positions before anyone touches the panel.
    if (load.firstConnect(service)) xpdr::publishTcasVariables();
    if (service == platform::gauge::kServicePreDraw) load.lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader transponderGaugeHeader = {
    .name = "Transponder",
    .elementList = buildElements(),
    .sizeXmm = 308,
    .mouseRects = rects,
    .callback = transponderGaugeCallback,
};
