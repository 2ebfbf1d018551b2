/*
 * Builds the element trees and mouse areas of the left and right radio panels from one set of
 * templates. Element and mouse callbacks get no side argument, so the side is a template parameter
 * and each side has its own instantiations. While drawing, the callbacks ask rmp_panel, SimVars
 * and the panel lighting for a frame or text; clicks go the other way, through press and turn into
 * rmp_panel actions. A gauge takes its tree and areas at initialisation and then calls
 * afterService for each service.
 */
#include "panels/rmp_elements.h"

#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "frame/base/sim_vars.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/service_ids.h"

namespace rmp_elements {

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::MouseRect;
using rmp_panel::Side;

// Indexed by Side, whose values must therefore stay 0 and 1.
constexpr int kBackground[2] = {5420, 5422}, kNightOverlay[2] = {5421, 5423};
constexpr int kLampKey = 5410;   // + lamp: one legend per key
constexpr int kKnob = 5424, kTransferKey = 5425, kWindow = 5426, kMasterSwitch = 5427;
constexpr int kWidth = 616, kHeight = 150;
constexpr int kKeyW = 56, kKeyH = 30;
// The fine area is a 40 pixel square centred in the 80 pixel knob, spanning x 460 to 500 and y 82
// to 122. A click at (470, 100) lies in both the fine and the coarse down areas, so their order in
// the list decides.
constexpr int kKnobX = 440, kKnobY = 62, kKnobSize = 80, kFine = 40;
constexpr std::uint32_t kLeftClick = 0x20000000;

struct KeyPlace {
    int x, y;
};
// The Lamp value picks both the place here and the bitmap: a lamp of value 2 sits at (86, 108) and
// uses resource 5412. Renumbering the enum would move keys and swap legends.
constexpr KeyPlace kKeys[6] = {{20, 66}, {86, 66}, {86, 108}, {218, 108}, {152, 108}, {20, 108}};   // by Lamp

template <Side S>
void activeText(char* out, std::size_t size) { rmp_panel::activeWindowText(S, out, size); }
template <Side S>
void standbyText(char* out, std::size_t size) { rmp_panel::standbyWindowText(S, out, size); }
template <Side S, rmp_panel::Lamp L>
double lamp(ElementHeader* e) {
    // Read once, so the flag and the returned frame rest on the same value.
    const double frame = rmp_panel::lampFrame(S, L);
    setElementFlagIfOne(e, frame);
    return frame;
}
// Gives 0 by day and 2 by night, the unlit frames of a four-frame image laid out as lightFrame
// numbers them.
double unlit(ElementHeader*) { return 2.0 * panel::lightingLevel(); }
double knob(ElementHeader*) { return panel::lightingLevel(); }
// The master switch stands on while the radios have their avionics power.
double master(ElementHeader*) { return panel::selectorFrame(SimVars::isAvionicsMasterOn() ? 1 : 0, 2); }

// The lamp is a template argument of its callback, so each one is named at compile time rather
// than looped over at run time.
template <Side S>
void addLamps(panel::ElementChain& chain) {
    using rmp_panel::Lamp;
    auto add = [&chain](Lamp l, platform::gauge::ElementCallback cb) {
        chain.add(panel::makeElement(ElementKind::Icon, kLampKey + l, kKeys[l].x, kKeys[l].y, kKeyW, kKeyH, 4, cb));
    };
    add(rmp_panel::kLampVhf1, lamp<S, rmp_panel::kLampVhf1>);
    add(rmp_panel::kLampVhf2, lamp<S, rmp_panel::kLampVhf2>);
    add(rmp_panel::kLampVor, lamp<S, rmp_panel::kLampVor>);
    add(rmp_panel::kLampAdf, lamp<S, rmp_panel::kLampAdf>);
    add(rmp_panel::kLampIls, lamp<S, rmp_panel::kLampIls>);
    add(rmp_panel::kLampNav, lamp<S, rmp_panel::kLampNav>);
}

// Call once per side: the add calls run on every call and would append a second set to the same
// chain. Each instantiation has its own chain, so the sides do not mix, and the 15 elements fit
// well within its capacity of 40.
template <Side S>
ElementHeader* const* build() {
    // A local static is constructed when control first reaches it. A gauge header in another
    // source may call this during its own initialisation, before the namespace-scope objects of
    // this file are ready.
    static panel::ElementChain chain;   // built on the first ask, whichever gauge asks first
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground[S], 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay[S], 0, 0, kWidth, kHeight, 2, getLightingFrame));
    // The window images go in before the texts so that the digits draw over them; the texts start
    // 4 pixels further right.
    chain.add(makeElement(ElementKind::Icon, kWindow, 20, 14, 220, 40, 4, unlit));
    chain.add(makeElement(ElementKind::Icon, kWindow, 368, 14, 220, 40, 4, unlit));
    chain.add(makeElement(ElementKind::Icon, kMasterSwitch, 550, 70, 50, 60, 4, master));
    chain.add(panel::makeText(24, 14, 220, 40, panel::windowText<activeText<S>>));
    chain.add(panel::makeText(372, 14, 220, 40, panel::windowText<standbyText<S>>));
    chain.add(makeElement(ElementKind::Icon, kTransferKey, 270, 20, 76, kKeyH, 4, unlit));
    chain.add(makeElement(ElementKind::Icon, kKnob, kKnobX, kKnobY, kKnobSize, kKnobSize, 2, knob));
    addLamps<S>(chain);
    return chain.list();
}

template <Side S, void (*Action)(Side)>
bool press(const MouseRect*, std::uint32_t) {
    Action(S);
    return true;
}
// Each knob area fixes its ring and direction at compile time, so the handler ignores the
// rectangle and the flags.
template <Side S, bool Coarse, int Direction>
bool turn(const MouseRect*, std::uint32_t) {
    rmp_panel::turnKnob(S, Coarse, Direction);
    return true;
}

// Expands to three entries, a parent, its child and an end, so the list stays balanced however
// many keys are added. The whole-panel area that opens the list is closed by the second to last
// end.
#define RMP_KEY(S, lampId, tip, action)                                                                       \
    panel::area(kKeys[lampId].x, kKeys[lampId].y, kKeyW, kKeyH, tip),                                         \
        panel::hit(kKeys[lampId].x, kKeys[lampId].y, kKeyW, kKeyH, panel::kCursorHand, kLeftClick,            \
                   press<S, action>),                                                                         \
        panel::kAreaEnd
// The knob: the inner (fine) ring first, so that it wins over the outer (coarse) one.
#define RMP_RECTS(S, vorTip)                                                                                  \
    {panel::area(0, 0, kWidth, kHeight, nullptr),                                                             \
     RMP_KEY(S, rmp_panel::kLampVhf1, "Set COM1 Frequency", rmp_panel::selectVhf1),                          \
     RMP_KEY(S, rmp_panel::kLampVhf2, "Set COM2 Frequency", rmp_panel::selectVhf2),                          \
     RMP_KEY(S, rmp_panel::kLampNav, "Lock/Unlock NAV", rmp_panel::toggleNav),                               \
     RMP_KEY(S, rmp_panel::kLampVor, vorTip, rmp_panel::selectVor),                                          \
     RMP_KEY(S, rmp_panel::kLampIls, "Set ILS Frequency", rmp_panel::selectIls),                             \
     RMP_KEY(S, rmp_panel::kLampAdf, "Set ADF Frequency", rmp_panel::selectAdf),                             \
     panel::area(270, 20, 76, kKeyH, "Swap Frequencies"),                                                     \
     panel::hit(270, 20, 76, kKeyH, panel::kCursorHand, kLeftClick, press<S, rmp_panel::pressTransfer>),      \
     panel::kAreaEnd,                                                                                         \
     panel::area(kKnobX, kKnobY, kKnobSize, kKnobSize, nullptr),                                              \
     panel::hit(kKnobX + 20, kKnobY + 20, kFine / 2, kFine, panel::kCursorDown, kLeftClick, turn<S, false, -1>), \
     panel::hit(kKnobX + 40, kKnobY + 20, kFine / 2, kFine, panel::kCursorUp, kLeftClick, turn<S, false, +1>), \
     panel::hit(kKnobX, kKnobY, kKnobSize / 2, kKnobSize, panel::kCursorDown, kLeftClick, turn<S, true, -1>), \
     panel::hit(kKnobX + 40, kKnobY, kKnobSize / 2, kKnobSize, panel::kCursorUp, kLeftClick, turn<S, true, +1>), \
     panel::kAreaEnd,                                                                                         \
     panel::area(550, 70, 50, 60, "RMP Master Switch"),                                                       \
     panel::hit(550, 70, 50, 60, panel::kCursorHand, kLeftClick, press<S, rmp_panel::pressMaster>),           \
     panel::kAreaEnd,                                                                                         \
     panel::kAreaEnd}

// The two lists share one layout and differ in the side bound into their handlers and in the VOR
// tooltip.
const MouseRect kLeftRects[] = RMP_RECTS(rmp_panel::kLeft, "Set VOR1 Frequency");
const MouseRect kRightRects[] = RMP_RECTS(rmp_panel::kRight, "Set VOR2 Frequency");

struct LoadState {
    // One watch per side, because a watch reports a change once: with a shared one, the first
    // gauge drawn would use it up and the other would miss its redraw.
    panel::LightingWatch lighting[2] = {panel::LightingWatch(false), panel::LightingWatch(false)};
};
LoadState load;
// The new watches start from -1, so both panels ask for a redraw at their next pre-draw.
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

}  // namespace

// Any side other than kRight gets the left tree; mouseRects and afterService split the sides the
// same way.
ElementHeader* const* buildElements(Side side) {
    return side == rmp_panel::kRight ? build<rmp_panel::kRight>() : build<rmp_panel::kLeft>();
}
const MouseRect* mouseRects(Side side) { return side == rmp_panel::kRight ? kRightRects : kLeftRects; }

// Services other than pre-draw pass through without effect.
void afterService(Side side, platform::gauge::GaugeHeader* gauge, std::int32_t service) {
    if (service == platform::gauge::kServicePreDraw) load.lighting[side == rmp_panel::kRight ? 1 : 0].beforeDraw(gauge);
}

}  // namespace rmp_elements
