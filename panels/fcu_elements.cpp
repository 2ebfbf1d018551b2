/*
 * Describes the FCU gauge to the host: the tree of pictures and texts it draws, and the mouse
 * areas it accepts. Element callbacks read the autoflight logic, the FCU panel state and the
 * aircraft's power at each call and return a frame number or fill a text; they keep no state here.
 * Mouse callbacks change nothing themselves but pass the knob, direction and event flags, or a
 * button action, to fcu_panel. The same layout serves the 2D panel and the virtual cockpit, with
 * small shifts in the legends and smaller knob areas for the latter.
 */
#include "panels/fcu_elements.h"

#include <cstring>

#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "frame/base/sim_vars.h"
#include "panels/fcu_panel.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/service_ids.h"
#include "systems/autoflight_logic.h"

namespace fcu_elements {

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::MouseRect;
using platform::gauge::MouseRectKind;
using fcu_panel::Knob;

constexpr std::uint32_t kTextColour = 0x0096DC;
constexpr int kCursorHand = 1, kCursorUp = 2, kCursorDown = 3;

// Looked up at each use and possibly null; the callbacks below test it and fall back to an unlit
// lamp, a blank or a default legend.
AutoflightLogic* logic() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }
bool powered() { return panel::isAircraftPowered(); }

// A text element's own buffer; empty without power, amber-styled with it.
template <void (*Format)(char*, std::size_t)>
double windowText(ElementHeader* e) {
    // The formatter writes straight into the element's own array, so `text` must remain an array
    // for sizeof to give its capacity.
    Format(e->text, sizeof e->text);
    if (e->text[0] != '\0') styleAmberTextElement(e);
    // The text is the output of these elements; the returned number carries nothing.
    return 0.0;
}

void putLegend(ElementHeader* e, const char* text) {
    std::strncpy(e->text, powered() ? text : "", sizeof e->text - 1);
    // strncpy writes no terminator when the text fills the space it is given, so the last byte is
    // set by hand.
    e->text[sizeof e->text - 1] = '\0';
    if (e->text[0] != '\0') styleAmberTextElement(e);
}

double altitudeLegend(ElementHeader* e) { putLegend(e, "ALT              LVL/CH"); return 0.0; }
double lateralLegend(ElementHeader* e) { putLegend(e, "LAT"); return 0.0; }
double speedLegend(ElementHeader* e) {
    // The leading blanks place MACH to the right of where SPD stands, within the same text field.
    putLegend(e, sharedData().getInt(kSlotFcuSpeedShowsMach) ? "         MACH" : "SPD");
    return 0.0;
}
double hdgVsLegend(ElementHeader* e) {
    AutoflightLogic* af = logic();
    // This legend and trkFpaLegend exclude each other: one is blank whenever the other shows.
    // Without the autoflight logic both are blank.
    putLegend(e, af && !af->isTrackMode() ? "HDG        V/S" : "");
    return 0.0;
}
double trkFpaLegend(ElementHeader* e) {
    AutoflightLogic* af = logic();
    putLegend(e, af && af->isTrackMode() ? "TRK        FPA" : "");
    return 0.0;
}
double verticalLegend(ElementHeader* e) {
    AutoflightLogic* af = logic();
    // Depends on the FPA mode, not on the track mode that the other legends test. Without the
    // logic it falls back to V/S, as headingLegend falls back to HDG.
    putLegend(e, af && af->isFpaMode() ? "        FPA" : "V/S");
    return 0.0;
}
double headingLegend(ElementHeader* e) {
    AutoflightLogic* af = logic();
    putLegend(e, af && af->isTrackMode() ? "         TRK" : "HDG");
    return 0.0;
}

// Each knob's frames: its positions (step, push state, turn frame) for the day, then again for the night.
double vsKnobFrame(ElementHeader*) { return panel::selectorFrame(fcu_panel::knobPushState(Knob::VerticalSpeed), 3); }
double altitudeKnobFrame(ElementHeader*) {
    // Two step positions times three push states give 6 positions. Step 1 with push state 2 is 1 +
    // 2 * 2 = 5, the last one.
    return panel::selectorFrame(fcu_panel::altitudeStep() + 2 * fcu_panel::knobPushState(Knob::Altitude), 6);
}
double speedKnobFrame(ElementHeader*) { return panel::selectorFrame(fcu_panel::knobPushState(Knob::Speed), 3); }
double headingKnobFrame(ElementHeader*) {
    // Eight turn frames for each of three push states give 24 positions: turn frame 5 in push
    // state 2 is 5 + 8 * 2 = 21. A turn frame above 7 would run into the next push state.
    return panel::selectorFrame(fcu_panel::headingTurnFrame() + 8 * fcu_panel::knobPushState(Knob::Heading), 24);
}

double legendIconFrame(ElementHeader* e) {
    // Hidden without power, since an icon, unlike a text, cannot be blanked by emptying its
    // buffer.
    panel::setHidden(e, !powered());
    return SimVars::getTimeOfDay() == 4 ? 1.0 : 0.0;
}

template <bool (*Lit)()>
double managedDot(ElementHeader* e) {
    const bool on = powered();
    panel::setHidden(e, !on);
    // Frame 0 is the dark dot; a lit one uses frame 1, or 2 when the lighting level is not zero.
    // Power is tested before Lit, so an unpowered dot stays at 0.
    return on && Lit() ? (panel::lightingLevel() ? 2.0 : 1.0) : 0.0;
}
// The altitude dot takes its state from fcu_panel, while the speed and heading dots ask the
// autoflight logic directly.
bool altitudeDotLit() { return fcu_panel::isFcuAltitudeDotLit(); }
bool speedDotLit() {
    AutoflightLogic* af = logic();
    return af && af->isManagedSpeed();
}
bool headingDotLit() {
    AutoflightLogic* af = logic();
    return af && af->isManagedHeading();
}

template <bool (*Lit)()>
double light(ElementHeader* e) {
    // One value serves both the element's flag and the returned frame, which keeps them in step.
    const double frame = panel::lightFrame(Lit());
    setElementFlagIfOne(e, frame);
    return frame;
}
bool expedLit() {
    AutoflightLogic* af = logic();
    return af && af->isExpediteMode();
}
bool apprLit() { return fcu_panel::isFcuApprLightOn(); }
bool locLit() { return fcu_panel::isFcuLocLightOn(); }
bool athrLit() {
    AutoflightLogic* af = logic();
    return af && af->isAutothrustEngaged();
}
bool ap2Lit() {
    AutoflightLogic* af = logic();
    // State 3 lights both autopilot buttons; 1 lights only AP1 and 2 only AP2.
    return af && (af->getAutopilotState() == 2 || af->getAutopilotState() == 3);
}
bool ap1Lit() {
    AutoflightLogic* af = logic();
    return af && (af->getAutopilotState() == 1 || af->getAutopilotState() == 3);
}

double unlitButton(ElementHeader*) { return panel::lightFrame(false); }
// The altitude step selector: its chosen side shows lit.
double step100Frame(ElementHeader*) { return panel::lightFrame(fcu_panel::altitudeStep() == 0); }
// The step is 0 or 1, so one of the two sides is lit and the other dark.
double step1000Frame(ElementHeader*) { return panel::lightFrame(fcu_panel::altitudeStep() == 1); }

ElementHeader image(ElementKind kind, int resource, int x, int y, int w, int h, int frames,
                    platform::gauge::ElementCallback callback) {
    return panel::makeElement(kind, resource, x, y, w, h, frames, callback);
}

// A text needs no resource and has a single frame; its callback supplies the content.
ElementHeader text(int x, int y, int w, int h, platform::gauge::ElementCallback callback) {
    ElementHeader e = image(ElementKind::String, 0, x, y, w, h, 1, callback);
    e.textColor = kTextColour;
    return e;
}

// Mouse handlers.
template <Knob K, int Direction>
bool turn(const MouseRect*, std::uint32_t flags) {
    // The flags go along because one area accepts left clicks, right clicks and repeats, and this
    // handler does not tell them apart.
    fcu_panel::turnKnob(K, Direction, flags);
    return true;
}
template <Knob K>
bool centre(const MouseRect*, std::uint32_t flags) {
    fcu_panel::knobCentre(K, flags);
    return true;
}
// Drops the flags: the areas that use it accept only the left click, so there is nothing to
// distinguish.
template <void (*Action)()>
bool press(const MouseRect*, std::uint32_t) {
    Action();
    return true;
}
void step100() { fcu_panel::selectAltitudeStep(0); }
void step1000() { fcu_panel::selectAltitudeStep(1); }

// Includes the repeat event, so that holding the button on a knob's half keeps turning it.
constexpr std::uint32_t kStepEvents = fcu_panel::kLeftClick | fcu_panel::kRightClick | fcu_panel::kRepeat;
// Takes the releases as well as the presses, and the wheel, but no repeat: holding the centre does
// not send a stream of pushes.
constexpr std::uint32_t kCentreEvents = fcu_panel::kLeftClick | fcu_panel::kRightClick | fcu_panel::kLeftRelease |
                                        fcu_panel::kRightRelease | fcu_panel::kWheelUp | fcu_panel::kWheelDown;
constexpr std::uint32_t kClick = fcu_panel::kLeftClick;

// A parent carries the tooltip but no event flags and no callback; the children inside it do the
// work.
MouseRect parent(int x, int y, int w, int h, const char* tooltip) {
    return MouseRect{MouseRectKind::Parent, x, y, w, h, 0, tooltip, 0, 0, nullptr};
}
// The opposite of a parent: cursor, events and callback, but no tooltip of its own.
MouseRect child(int x, int y, int w, int h, int cursor, std::uint32_t flags, platform::gauge::MouseCallback cb) {
    return MouseRect{MouseRectKind::Child, x, y, w, h, cursor, nullptr, 0, flags, cb};
}
// A value-initialised entry closes the group opened by the latest parent still open. Each control
// needs one, and the outer parent takes the last.
constexpr MouseRect kEnd{};

// A pushbutton: its parent, one hand-cursor child, its end.
#define FCU_BUTTON(x, y, tip, action) parent(x, y, 50, 30, tip), child(x, y, 50, 30, kCursorHand, kClick, press<action>), kEnd
// A knob turning left/right: the centre first, so that it wins over the halves.
#define FCU_KNOB(x, y, s, c, tip, knob)                                                                      \
    parent(x, y, s, s, tip), child(x + (s - c) / 2, y + (s - c) / 2, c, c, kCursorHand, kCentreEvents, centre<knob>), \
        child(x, y, s / 2, s, kCursorDown, kStepEvents, turn<knob, -1>),                                      \
        child(x + s / 2, y, s - s / 2, s, kCursorUp, kStepEvents, turn<knob, +1>), kEnd
// The V/S knob turns up and down.
#define FCU_VS_KNOB(x, y, s, c, tip)                                                                          \
    parent(x, y, s, s, tip),                                                                                  \
        child(x + (s - c) / 2, y + (s - c) / 2, c, c, kCursorHand, kCentreEvents, centre<Knob::VerticalSpeed>),  \
        child(x, y, s, s / 2, kCursorUp, kStepEvents, turn<Knob::VerticalSpeed, +1>),                         \
        child(x, y + s / 2, s, s - s / 2, kCursorDown, kStepEvents, turn<Knob::VerticalSpeed, -1>), kEnd

// The host shows its own tooltip for help-id areas (ids 43790, 44419, 44433); null here.
// One parent covers the whole gauge; each control is a group inside it.
#define FCU_RECTS(S, C)                                                                                      \
    {parent(0, 0, kWidth, kHeight, nullptr),                                                                 \
     FCU_BUTTON(600, 20, nullptr, fcu_panel::pressAp1),                                                     \
     FCU_BUTTON(660, 20, "Autopilot 2 Master Switch", fcu_panel::pressAp2),                                 \
     FCU_BUTTON(630, 100, nullptr, fcu_panel::pressAutothrust),                                             \
     FCU_BUTTON(520, 100, "Localizer Switch", fcu_panel::pressLocalizer),                                   \
     FCU_BUTTON(940, 100, nullptr, fcu_panel::pressApproach),                                               \
     FCU_BUTTON(740, 100, "Expedite Mode", fcu_panel::pressExpedite),                                       \
     FCU_BUTTON(40, 100, "Speed Kts/Mach", fcu_panel::pressSpeedMach),                                      \
     FCU_KNOB(120, 80, S, C, "Speed Inc/Dec - Select/Manage", Knob::Speed),                                 \
     FCU_BUTTON(420, 100, "Heading - VS / Track - FPA", fcu_panel::pressTrackMode),                        \
     FCU_KNOB(320, 80, S, C, "Heading or Track Inc/Dec - Select/Manage", Knob::Heading),                    \
     FCU_BUTTON(715, 20, "Metric Altitude", fcu_panel::pressMetricAltitude),                                \
     parent(700, 60, 30, 20, "Altitude change by 100"), child(700, 60, 30, 20, kCursorHand, kClick, press<step100>), kEnd, \
     parent(740, 60, 30, 20, "Altitude change by 1000"), child(740, 60, 30, 20, kCursorHand, kClick, press<step1000>), kEnd, \
     FCU_KNOB(820, 80, S, C, "Altitude Inc/Dec", Knob::Altitude),                                           \
     FCU_VS_KNOB(1040, 80, S, C, "Vertical Speed Inc/Dec"),                                                 \
     kEnd}

// A knob of 60 with a centre of 24 leaves a margin of (60 - 24) / 2 = 18: the speed knob's centre
// starts at x 138, and its halves meet at x 150.
const MouseRect kPanelRects[] = FCU_RECTS(60, 24);
// Same top left corners, but with 50 and 20 the margin is 15: the speed knob's centre starts at x
// 135, and its halves meet at x 145.
const MouseRect kVirtualCockpitRects[] = FCU_RECTS(50, 20);

}  // namespace

// The tree links its elements by address, so a memberwise copy would still point into the object
// it was copied from.
ElementTree::ElementTree(bool vc) {
    const int legendShift = vc ? 4 : 0;
    int n = 0;
    // The order of these assignments is the drawing order. The background must stay first and the
    // night overlay second, or they would cover the controls. With 32 elements in all, a new one
    // needs room in the arrays of the class.
    elements_[n++] = image(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr);
    elements_[n++] = image(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame);
    // The pushbuttons without a light of their own show their unlit frame.
    elements_[n++] = image(ElementKind::Icon, kSpeedMachButton, 40, 100, 50, 30, 4, unlitButton);
    elements_[n++] = image(ElementKind::Icon, kTrackModeButton, 420, 100, 50, 30, 4, unlitButton);
    elements_[n++] = image(ElementKind::Icon, kMetricButton, 715, 20, 50, 30, 4, unlitButton);
    elements_[n++] = image(ElementKind::Icon, kStep100Button, 700, 60, 30, 20, 4, step100Frame);
    elements_[n++] = image(ElementKind::Icon, kStep1000Button, 740, 60, 30, 20, 4, step1000Frame);
    // The knobs' frame counts are twice the positions their callbacks pass to selectorFrame: 6 for
    // 3, 12 for 6 and 48 for 24.
    elements_[n++] = image(ElementKind::Icon, kVsKnob, 1040, 80, 60, 60, 6, vsKnobFrame);
    elements_[n++] = image(ElementKind::Icon, kAltitudeKnob, 820, 80, 60, 60, 12, altitudeKnobFrame);
    elements_[n++] = image(ElementKind::Icon, kSpeedKnob, 120, 80, 60, 60, 6, speedKnobFrame);
    elements_[n++] = image(ElementKind::Icon, kHeadingKnob, 320, 80, 60, 60, 48, headingKnobFrame);
    // The four windows get their text from fcu_panel's formatters, each bound as a template
    // argument to its own instance of windowText.
    elements_[n++] = text(1020, 40, 100, 30, windowText<fcu_panel::verticalSpeedWindowText>);
    elements_[n++] = text(800, 40, 100, 30, windowText<fcu_panel::altitudeWindowText>);
    elements_[n++] = text(310, 40, 80, 30, windowText<fcu_panel::headingWindowText>);
    elements_[n++] = text(110, 40, 80, 30, windowText<fcu_panel::speedWindowText>);
    elements_[n++] = image(ElementKind::Icon, kLegendIcon, 600, 2, 110, 18, 2, legendIconFrame);
    elements_[n++] = text(780 + legendShift, 10, 220, 20, altitudeLegend);
    // "LAT" stands a blank clear of the heading legend's "TRK", whose leading blanks reach toward it.
    elements_[n++] = text(440, 10, 40, 20, lateralLegend);
    // One picture and one callback template serve the three dots; only the position and the lit
    // test differ.
    elements_[n++] = image(ElementKind::Icon, kManagedDot, 900, 45, 10, 10, 3, managedDot<altitudeDotLit>);
    elements_[n++] = image(ElementKind::Icon, kManagedDot, 190, 45, 10, 10, 3, managedDot<speedDotLit>);
    elements_[n++] = image(ElementKind::Icon, kManagedDot, 390, 45, 10, 10, 3, managedDot<headingDotLit>);
    elements_[n++] = text(110, 10, 100, 20, speedLegend);
    // The mode legends sit in the middle under "LAT", clear of the altitude legend's "LVL/CH".
    elements_[n++] = text(450 + legendShift, 40, 140, 20, hdgVsLegend);
    // In the virtual cockpit the shift moves this legend right and up, from 450, 56 to 454, 52. It
    // may stand close to the one above, as only one of them has text at a time.
    elements_[n++] = text(450 + legendShift, 56 - legendShift, 140, 20, trkFpaLegend);
    elements_[n++] = text(1020, 10, 100, 20, verticalLegend);
    elements_[n++] = text(310, 10, 100, 20, headingLegend);
    elements_[n++] = image(ElementKind::Icon, kExpedButton, 740, 100, 50, 30, 4, light<expedLit>);
    elements_[n++] = image(ElementKind::Icon, kApprButton, 940, 100, 50, 30, 4, light<apprLit>);
    elements_[n++] = image(ElementKind::Icon, kLocButton, 520, 100, 50, 30, 4, light<locLit>);
    elements_[n++] = image(ElementKind::Icon, kAutothrustButton, 630, 100, 50, 30, 4, light<athrLit>);
    elements_[n++] = image(ElementKind::Icon, kAp2Button, 660, 20, 50, 30, 4, light<ap2Lit>);
    elements_[n++] = image(ElementKind::Icon, kAp1Button, 600, 20, 50, 30, 4, light<ap1Lit>);
    // Each element draws over the one before it: the next is its only child.
    for (int i = 0; i + 1 < n; ++i) {
        // The loop stops one short, because the last element has no successor to link to.
        children_[i][0] = &elements_[i + 1];
        elements_[i].children = children_[i];
    }
    // One root entry is enough: the rest of the tree hangs below the background.
    root_[0] = &elements_[0];
}

// The flag has to match the one given to ElementTree, so that the areas and the drawing belong to
// the same view.
const MouseRect* mouseRects(bool vc) { return vc ? kVirtualCockpitRects : kPanelRects; }

}  // namespace fcu_elements
