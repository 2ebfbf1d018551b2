// The "MCDU" gauge: the clickable MCDU with its screen, keys, brightness
// rocker and hide button. Every instance shares the one McduDisplay.
#include "mcdu/mcdu_gauge.h"

#include <array>
#include <utility>

#include "display/display_sim_readings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/module_load.h"
#include "frame/base/pc_keyboard.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauges.h"
#include "resources/mcdu_key_areas.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;
using platform::gauge::MouseRectKind;
namespace gauge = platform::gauge;

namespace {

constexpr std::int32_t kMcduWindow = 9995;
constexpr double kHidePressSeconds = 3.0;
constexpr float kBrightnessStep = 0.05f;
constexpr float kMaxBrightness = 1.8f;
constexpr int kCursorHand = 1, kCursorUp = 2, kCursorDown = 3;

// One set per module load.
struct GaugeStatics {
    // Made by the first connect and deleted by the last disconnect or a module load reset. The
    // wiring lambdas read it again at each call instead of keeping a copy.
    McduDisplay* display = nullptr;
    int references = 0;
    // 2 while the hide button is drawn pressed, 0 otherwise.
    int hidePressState = 0;
    double hidePressTime = 0.0;
    double lastTime = -1.0;
    int lightingDrawn[2] = {-1, -1};
    bool firstConnectDone = false;
    bool wired = false;
};
GaugeStatics statics;

void unwire();
// Unwiring comes first because it still needs the wired flag, and because the key input was given
// a plain pointer to the display about to be deleted.
const bool registered = registerModuleLoadReset([] {
    unwire();
    delete statics.display;
    statics = GaugeStatics{};
});

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

}  // namespace

void pressMcduKey(McduKey key) {
    McduDisplay* d = statics.display;
    if (!d) return;
    switch (key) {
    case McduKey::Init: d->pressInitKey(); break;
    case McduKey::Dir: d->pressDirKey(); break;
    case McduKey::Perf: d->pressPerfKey(); break;
    case McduKey::Prog: d->showProgress(); break;
    case McduKey::Data: d->showDataIndex(); break;
    case McduKey::Fpln: d->pressFlightPlanKey(); break;
    case McduKey::RadNav: d->showRadioNav(); break;
    case McduKey::FuelPred: d->showFuelPrediction(); break;
    case McduKey::Menu: d->showMcduMenu(); break;
    case McduKey::NextPage: d->pressNextPageKey(); break;
    case McduKey::UpArrow: d->pressUpArrow(); break;
    case McduKey::DownArrow: d->pressDownArrow(); break;
    }
}

namespace {

// The FMGC, the key commands and the state files reach the display only
// while it exists: filled when it is made, emptied before it goes.
void wire() {
    Fmgc* f = fmgc();
    // Called on connect and again before each draw, since the FMGC may appear after the gauge. The
    // wired flag keeps a finished wiring from being repeated; a missing display or FMGC leaves it
    // false for the next try.
    if (statics.wired || !statics.display || !f) return;
    Fmgc::FrameLinks links;
    // The MCDU links capture nothing and look at the display when they are called, so a link used
    // after the display has gone does nothing.
    links.mcduExists = [] { return statics.display != nullptr; };
    links.mcduStepPowerFade = [] { if (statics.display) statics.display->stepPowerFade(); };
    links.mcduRestorePageState = [] { if (statics.display) statics.display->restoreMcduState(); };
    links.mcduRecordWind = [](int slot, int direction, int speed) {
        if (statics.display) statics.display->recordCruiseWind(slot, direction, speed);
    };
    links.mcduAutotuneIls = [](std::u16string_view ident, const char* frequency, int course) {
        if (statics.display) statics.display->autotuneIls(ident, frequency, course);
    };
    links.mcduResumeVorAutotune = [] { if (statics.display) statics.display->resumeVorAutotune(); };
    links.mcduResetAfterFlight = [] { if (statics.display) statics.display->resetPagesForNewFlight(); };
    links.loadState = [] {
        if (Fmgc* fm = fmgc()) loadFmgcState(*fm, SettingsStore::getFmgcLoadPath().c_str());
    };
    links.mcduSetCruiseFlightLevelEntered = [](int feet) {
        if (statics.display) statics.display->restoreCruiseLevel(feet);
    };
    f->setFrameLinks(std::move(links));
    f->setTemporaryPlanShownTest([] { return statics.display && statics.display->hasTemporaryPlan(); });
    f->setVorAutotuneHandler([](int receiver, const NavItem& station, int course) {
        if (!statics.display) return;
        if (receiver == 1) statics.display->autotuneVor1(station, course);
        else if (receiver == 2) statics.display->autotuneVor2(station, course);
    });
    // No display counts as a successful write, because there is no page state to save.
    setMcduStateWriter([](const char* path) { return !statics.display || statics.display->saveMcduState(path); });
    setMcduKeyInput(statics.display);   // the PC keyboard types into it
    statics.wired = true;
}

void unwire() {
    if (!statics.wired) return;
    // If the FMGC has already gone there is nothing on it to empty, but the state writer and the
    // key input are separate and must still be reset.
    if (Fmgc* f = fmgc()) {
        f->setFrameLinks({});
        f->setTemporaryPlanShownTest({});
        f->setVorAutotuneHandler({});
    }
    setMcduStateWriter({});
    setMcduKeyInput(nullptr);
    statics.wired = false;
}

// Elements -------------------------------------------------------------------

double hideButtonFrame(ElementHeader*) { return isMcduHideButtonDown(); }

// Both arrays end in a null pointer and hold addresses of this object's own members, so the object
// must stay where it was built; a copy would still point into the original.
struct Elements {
    ElementHeader background, screen, overlay, hide;
    ElementHeader* children[4] = {&screen, &overlay, &hide, nullptr};
    ElementHeader* list[2] = {&background, nullptr};
    Elements() {
        using mcdu_keys::kGaugeHeight;
        using mcdu_keys::kGaugeWidth;
        background = panel::makeElement(ElementKind::StaticImage, kMcduBackgroundBitmap, 0, 0, kGaugeWidth,
                                        kGaugeHeight, 1, nullptr);
        // The screen has no artwork of its own on the panel: the display draws into it.
        screen = panel::makeElement(ElementKind::StaticImage, 0, mcdu_keys::kScreen.x, mcdu_keys::kScreen.y,
                                    mcdu_keys::kScreen.width, mcdu_keys::kScreen.height, 1, nullptr);
        screen.imageFlags |= gauge::kImage24Bit;
        overlay = panel::makeElement(ElementKind::Icon, kMcduNightBitmap, 0, 0, kGaugeWidth, kGaugeHeight, 2,
                                     getLightingFrame);
        hide = panel::makeElement(ElementKind::Icon, kMcduHideBitmap, mcdu_keys::kHideButton.x, mcdu_keys::kHideButton.y,
                                  mcdu_keys::kHideButton.width, mcdu_keys::kHideButton.height, 2, hideButtonFrame);
        // The children are attached after makeElement's result is assigned, as that assignment
        // overwrites the whole header.
        background.children = children;
    }
};
Elements elements;

// Mouse areas ----------------------------------------------------------------

bool onLetterCell(int cell, std::uint32_t flags) {
    McduDisplay* d = statics.display;
    if (!d) return true;
    // The letter cells also report the release of the button. CLR needs it to end a hold; for the
    // other cells it must be dropped here, or one click would type twice.
    if (flags & gauge::kMouseLeftRelease) {
        if (cell == 29) d->releaseClr();
        return true;
    }
    // Cells 0 to 25 are A to Z, so cell 4 gives 'A' + 4 = 'E'; 26 to 28 go to typeSpecialKey. The
    // 1 passed to pressClr lets it note the time from which checkClrHold measures the hold.
    if (cell == 29) d->pressClr(1);
    else if (cell >= 0 && cell <= 25) d->typeCharacter(static_cast<char16_t>(u'A' + cell));
    else d->typeSpecialKey(cell);
    return true;
}

// Indexed by cell in the order of the pad's labels, so cell 9 is the point and cell 10 the zero.
constexpr char16_t kDigitCellChars[12] = {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'.', u'0', u'/'};
bool onDigitCell(int cell) {
    if (statics.display && cell >= 0 && cell < 12) statics.display->typeCharacter(kDigitCellChars[cell]);
    return true;
}

// The callback is not handed a cell number, so the number is built into the function and each cell
// gets its own instance.
template <int Cell>
bool letterCell(const MouseRect*, std::uint32_t flags) { return onLetterCell(Cell, flags); }
template <int Cell>
bool digitCell(const MouseRect*, std::uint32_t) { return onDigitCell(Cell); }
template <int Field>
bool lineSelectKey(const MouseRect*, std::uint32_t) {
    pressMcduLineSelectKey(Field);
    return true;
}
template <void (McduDisplay::*Key)()>
bool pageKey(const MouseRect*, std::uint32_t) {
    if (statics.display) (statics.display->*Key)();
    return true;
}
bool dimKey(const MouseRect*, std::uint32_t) {
    dimMcdu();
    return true;
}
bool brightKey(const MouseRect*, std::uint32_t) {
    brightenMcdu();
    return true;
}
bool screenMouse(const MouseRect*, std::uint32_t flags) {
    onMcduScreenMouse(flags);
    return true;
}
bool hideButton(const MouseRect*, std::uint32_t flags) {
    onMcduHideButton(flags);
    return true;
}

constexpr std::uint32_t kClick = gauge::kMouseLeftSingle;
constexpr std::uint32_t kHeld = gauge::kMouseLeftSingle | gauge::kMouseDownRepeat;

MouseRect child(const mcdu_keys::Box& b, int cursor, std::uint32_t flags, gauge::MouseCallback cb,
                const char* tooltip = nullptr) {
    return MouseRect{MouseRectKind::Child, b.x, b.y, b.width, b.height, cursor, tooltip, 0, flags, cb};
}
// Expands 0 to N - 1 into an array in which entry i is the callback of cell i, so makeRects can
// pick callbacks in a loop although they differ by a template argument.
template <std::size_t... I>
constexpr std::array<gauge::MouseCallback, sizeof...(I)> letterCallbacks(std::index_sequence<I...>) {
    return {letterCell<I>...};
}
template <std::size_t... I>
constexpr std::array<gauge::MouseCallback, sizeof...(I)> digitCallbacks(std::index_sequence<I...>) {
    return {digitCell<I>...};
}
template <std::size_t... I>
constexpr std::array<gauge::MouseCallback, sizeof...(I)> lineKeyCallbacks(std::index_sequence<I...>) {
    return {lineSelectKey<I>...};
}

// Builds one parent with the clickable areas as its children. 73 entries are used: the parent, the
// hide button, the screen, 30 letters, 12 digits, 12 line keys, 15 page keys and the closing
// entry; the other 7 stay default. New areas must fit in that room, as n is not checked against
// the size.
std::array<MouseRect, 80> makeRects() {
    std::array<MouseRect, 80> r{};
    std::size_t n = 0;
    r[n++] = MouseRect{MouseRectKind::Parent, 0, 0, mcdu_keys::kGaugeWidth, mcdu_keys::kGaugeHeight, 0, nullptr, 0, 0,
                       nullptr};
    // Mouse movement over the button is reported too; onMcduHideButton lights the button on such
    // an event without closing the window.
    r[n++] = child(mcdu_keys::kHideButton, kCursorHand, kClick | gauge::kMouseMove, hideButton, "Hide MCDU");
    r[n++] = child(mcdu_keys::kScreen, 0, gauge::kMouseMiddleSingle | gauge::kMouseWheelUp | gauge::kMouseWheelDown,
                   screenMouse);
    const auto letters = letterCallbacks(std::make_index_sequence<30>{});
    for (int cell = 0; cell < 30; ++cell) {
        r[n++] = child(mcdu_keys::cellBox(mcdu_keys::kLetterPad, mcdu_keys::kLetterColumns, mcdu_keys::kLetterRows, cell),
                       kCursorHand, kClick | gauge::kMouseLeftRelease, letters[cell]);
    }
    const auto digits = digitCallbacks(std::make_index_sequence<12>{});
    for (int cell = 0; cell < 12; ++cell) {
        r[n++] = child(mcdu_keys::cellBox(mcdu_keys::kDigitPad, mcdu_keys::kDigitColumns, mcdu_keys::kDigitRows, cell),
                       kCursorHand, kClick, digits[cell]);
    }
    const auto lines = lineKeyCallbacks(std::make_index_sequence<12>{});
    for (int i = 0; i < 12; ++i) {
        // Fields 0 to 5 sit in the left column and 6 to 11 in the right one. Field 8 is in the
        // right column at row 8 % 6 = 2, the third key.
        const int x = i < 6 ? mcdu_keys::kLeftLineKeyX : mcdu_keys::kRightLineKeyX;
        r[n++] = child({x, mcdu_keys::kLineKeyRows[i % 6], mcdu_keys::kLineKeyWidth, mcdu_keys::kLineKeyHeight},
                       kCursorHand, kClick, lines[i]);
    }
    // The order must match mcdu_keys::kPageKeys entry by entry, because the boxes are taken by the
    // same index. The assertion below compares the counts but cannot notice two swapped keys. The
    // loop's tests for repeat and cursor also depend on these positions.
    const gauge::MouseCallback pageCallbacks[] = {
        pageKey<&McduDisplay::pressDirKey>,       pageKey<&McduDisplay::showProgress>,
        pageKey<&McduDisplay::pressPerfKey>,      pageKey<&McduDisplay::pressInitKey>,
        pageKey<&McduDisplay::showDataIndex>,     pageKey<&McduDisplay::pressFlightPlanKey>,
        pageKey<&McduDisplay::showRadioNav>,      pageKey<&McduDisplay::showFuelPrediction>,
        pageKey<&McduDisplay::showMcduMenu>,      pageKey<&McduDisplay::pressAirportKey>,
        pageKey<&McduDisplay::pressNextPageKey>,  pageKey<&McduDisplay::pressUpArrow>,
        pageKey<&McduDisplay::pressDownArrow>,    dimKey,
        brightKey,
    };
    static_assert(std::size(pageCallbacks) == std::size(mcdu_keys::kPageKeys));
    for (std::size_t k = 0; k < std::size(pageCallbacks); ++k) {
        const bool repeats = k >= 11;   // the arrows and the rocker repeat while held
        const int cursor = k == 13 ? kCursorDown : k == 14 ? kCursorUp : kCursorHand;
        r[n++] = child(mcdu_keys::kPageKeys[k].box, cursor, repeats ? kHeld : kClick, pageCallbacks[k]);
    }
    r[n++] = MouseRect{};   // closes the gauge's parent
    return r;
}
const std::array<MouseRect, 80> kRects = makeRects();

// Services ---------------------------------------------------------------------

void mcduGaugeService(GaugeHeader* g, std::int32_t service) {
    switch (service) {
    case gauge::kServiceConnectToWindow:
        // Counted for each connect, so the display lives until the last connected gauge has gone.
        ++statics.references;
        if (!statics.display) statics.display = new McduDisplay();
        wire();
        break;
    case gauge::kServiceDisconnect:
        // The count is tested first, so a disconnect without a connect cannot take it below 0. The
        // links are emptied before the display they reach is deleted.
        if (statics.references > 0 && --statics.references == 0) {
            unwire();
            delete statics.display;
            statics.display = nullptr;
        }
        break;
    case gauge::kServicePreUpdate:
        if (statics.display) statics.display->processPanelEvents();
        break;
    case gauge::kServicePreDraw:
        wire();
        if (statics.display) statics.display->redraw(g);
        break;
    case gauge::kServicePreKill:
        if (statics.display) statics.display->markNextContext2d();
        break;
    case gauge::kServicePanelOpen:
        if (statics.display) statics.display->onPanelOpen(g);
        break;
    case gauge::kServicePanelClose:
        if (statics.display) statics.display->onPanelClose(g);
        break;
    default:
        break;
    }
}

// Runs the service first and the timed work after it, so a display made by this very connect is
// already there, and one deleted by a disconnect is null when tested below.
void mcduGaugeCallback(GaugeHeader* g, std::int32_t service, std::uintptr_t) {
    mcduGaugeService(g, service);
    // Done once per module load, so a gauge that connects later does not put out a hide button
    // that is still lit.
    if (service == gauge::kServiceConnectToWindow && !statics.firstConnectDone) {
        statics.firstConnectDone = true;
        statics.hidePressState = 0;
        statics.hidePressTime = 0.0;
    }
    const double now = displaySimulationTime();
    // The button goes dark at the first draw more than 3 seconds of simulation time after its last
    // mouse event: an event at 100.0 keeps it lit up to and including 103.0.
    if (service == gauge::kServicePreDraw && statics.hidePressState == 2 && now > statics.hidePressTime + kHidePressSeconds) {
        statics.hidePressState = 0;
        statics.hidePressTime = 0.0;
    }
    // The callback can run several times at the same simulation time, for different services and
    // gauges; the hold check is made once for each new time.
    if (now != statics.lastTime) {
        statics.lastTime = now;
        if (statics.display) statics.display->checkClrHold();
    }
    if (service == gauge::kServicePreDraw) {
        if (statics.display) statics.display->retryFmgcSave();
        const int a = sharedData().getInt(kSlotPanelLighting), b = sharedData().getInt(kSlotPanelLighting2);
        if (a != statics.lightingDrawn[0] || b != statics.lightingDrawn[1]) {
            if (g && g->elementList && g->elementList[0]) g->elementList[0]->imageFlags &= ~gauge::kImageOnScreen;
            statics.lightingDrawn[0] = a;
            statics.lightingDrawn[1] = b;
        }
    }
}

}  // namespace

McduDisplay* mcduDisplay() { return statics.display; }
int mcduDisplayReferences() { return statics.references; }

void pressMcduLineSelectKey(int field) {
    if (statics.display) statics.display->dispatchLineSelectKey(field);
}

void dimMcdu() {
    // A brightness of 0 or less is left as it is, so a held key stops stepping there.
    const float value = sharedData().getFloat(kSlotMcduBrightness);
    if (value > 0.0f) sharedData().setFloat(kSlotMcduBrightness, value - kBrightnessStep);
}

void brightenMcdu() {
    const float value = sharedData().getFloat(kSlotMcduBrightness);
    if (value < kMaxBrightness) sharedData().setFloat(kSlotMcduBrightness, value + kBrightnessStep);
}

void onMcduScreenMouse(std::uint32_t flags) {
    // Tested in this order, so an event with several flags set does one thing, the reset taking
    // precedence over the wheel.
    if (flags & gauge::kMouseMiddleSingle) {
        if (statics.display) statics.display->resetBrightness();
    } else if (flags & gauge::kMouseWheelUp) {
        brightenMcdu();
    } else if (flags & gauge::kMouseWheelDown) {
        dimMcdu();
    }
}

void onMcduHideButton(std::uint32_t flags) {
    // Any event sent here, a mere mouse move included, lights the button and restarts its 3
    // seconds; closing the window takes a left click.
    statics.hidePressState = 2;
    statics.hidePressTime = displaySimulationTime();
    if (flags & gauge::kMouseLeftSingle) gauge::closePanelWindow(kMcduWindow);
}

int isMcduHideButtonDown() { return statics.hidePressState == 2 ? 1 : 0; }

// The header points into elements and kRects, which have static storage, so both addresses hold
// for as long as the module is loaded.
GaugeHeader mcduGaugeHeader = {
    .name = "MCDU",
    .elementList = elements.list,
    .sizeXmm = 493,
    .mouseRects = kRects.data(),
    .callback = mcduGaugeCallback,
};
