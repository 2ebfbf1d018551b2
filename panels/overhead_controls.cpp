// The overhead panel's table of controls and the two gauges' trees built from it.
#include "panels/overhead_controls.h"

#include <array>
#include <utility>

#include "panels/adirs_display.h"
#include "panels/cockpit_switches.h"
#include "panels/overhead_light_switches.h"
#include "panels/overhead_panel.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/host_tokens.h"

namespace overhead_controls {

namespace {

namespace op = overhead_panel;
namespace token = platform::gauge::token;
using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::MouseRect;

constexpr std::uint32_t kLeftClick = 0x20000000, kLeftRelease = 0x00020000;
constexpr bool k2d = false, kVc = true;   // whether the virtual-cockpit copy has the control too

constexpr int kButtonW = 54, kButtonH = 46, kKnob = 70, kSwitchW = 50, kSwitchH = 76;
constexpr int kTitleH = 18;
// Serves both as the button's picture number and as the mark by which mouseAction recognises its
// row.
constexpr int kHideButton = 6688;

// Stand in for a state or an action that a row does not have, so elementValue and mouseAction can
// call either one without testing for null.
constexpr int zero() { return 0; }
void nothing(int) {}

// The rows of the panel, top to bottom.
constexpr int kRow1 = 34, kRow2 = 192, kRow3 = 292, kRow4 = 412;

// A plain picture of one frame. It has no mouse handling, so build gives it no click area.
#define TITLE(res, x, y, w, vc) {nullptr, res, x, y, w, kTitleH, 1, Mouse::None, zero, nothing, 0, vc, nullptr}
// The lamp and action expressions are wrapped in lambdas, so they are evaluated at each draw and
// each click, not when the table is set up. The lambda ignores its direction argument, because a
// button has none.
#define BUTTON(tip, res, x, y, lamp, action, vc)                                                                 \
    {tip, res, x, y, kButtonW, kButtonH, 4, Mouse::Press, [] { return lamp; }, [](int) { action; }, 0, vc, nullptr}
// The click goes to the host as event ev and runs no code here, hence the empty action. The lamp
// is still read at each draw.
#define HOST_BUTTON(tip, res, x, y, lamp, ev, vc) \
    {tip, res, x, y, kButtonW, kButtonH, 4, Mouse::HostEvent, [] { return lamp; }, nothing, ev, vc, nullptr}
// The stepper expression is pasted into a lambda whose parameter is d, so it must use that name:
// +1 for a click on the right half, -1 on the left. One size serves as width and height.
#define KNOB(tip, res, x, y, size, positions, position, stepper, vc)                                              \
    {tip, res, x, y, size, size, positions, Mouse::LeftRight, [] { return position; },                            \
     [](int d) { stepper; }, 0, vc, nullptr}
// Like KNOB, the stepper uses d, here +1 for the upper half and -1 for the lower. These switches
// are fixed to the 2D panel by k2d.
#define SWITCH(tip, res, x, y, positions, position, stepper)                                                       \
    {tip, res, x, y, kSwitchW, kSwitchH, positions, Mouse::UpDown, [] { return position; }, [](int d) { stepper; }, \
     0, k2d, nullptr}
// Two positions and a host event; as with SWITCH, the virtual cockpit does not get it.
#define HOST_SWITCH(tip, res, x, y, position, ev) \
    {tip, res, x, y, kSwitchW, kSwitchH, 2, Mouse::HostEvent, [] { return position; }, nothing, ev, k2d, nullptr}

// Reduces the host value to 0 or 1, since it is used as a position of a two-position switch.
int hostFlag(int id) { return panel::readHostToken(id) != 0.0 ? 1 : 0; }
constexpr int kWingLightToken = 621, kRunwayTurnOffToken = 622;

// One row per control, and the source of both gauges. Row order is the order in which elements and
// mouse areas are added, and the row index ties a control to its generated callbacks. A row with a
// text function becomes a text window, and a row with neither text nor a picture number draws
// nothing and is only a mouse area. The ADIRS window needs two rows for this reason: its
// background picture first, then the text.
const Control kControls[] = {
    // ADIRS.
    TITLE(5570, 20, 12, 560, kVc),
    KNOB("IR1 Mode Selector", 5502, 30, kRow1, kKnob, 3, op::irModeSelector(0), op::stepIrMode(0, d), kVc),
    KNOB("IR2 Mode Selector", 5502, 110, kRow1, kKnob, 3, op::irModeSelector(1), op::stepIrMode(1, d), kVc),
    KNOB("IR3 Mode Selector", 5502, 190, kRow1, kKnob, 3, op::irModeSelector(2), op::stepIrMode(2, d), kVc),
    {nullptr, 5552, 38, 110, kButtonW, 30, 4, Mouse::None, op::alignLamp, nothing, 0, kVc, nullptr},
    {nullptr, 5552, 118, 110, kButtonW, 30, 4, Mouse::None, op::alignLamp, nothing, 0, kVc, nullptr},
    {nullptr, 5552, 198, 110, kButtonW, 30, 4, Mouse::None, op::alignLamp, nothing, 0, kVc, nullptr},
    {nullptr, 5426, 290, 32, 220, 40, 2, Mouse::None, zero, nothing, 0, kVc, nullptr},
    {nullptr, 0, 298, 40, 210, 22, 0, Mouse::None, zero, nothing, 0, kVc, adirs_display::format},
    KNOB("ADIRS Display", 5503, 300, 76, 80, 6, cockpit_switches::getAdirsDisplaySelector(), op::stepAdirsDisplay(d),
         kVc),
    KNOB("ADIRS System Selector", 5504, 420, 82, kKnob, 4, cockpit_switches::getAdirsSystemSelector(),
         op::stepAdirsSystem(d), k2d),
    // GPWS.
    TITLE(5571, 600, 12, 300, kVc),
    BUTTON("GPWS Terrain Alert", 5558, 605, kRow1, op::gpwsLamp(op::kGpwsTerrain), op::toggleGpws(op::kGpwsTerrain),
           kVc),
    BUTTON("GPWS Global System", 5559, 663, kRow1, op::gpwsLamp(op::kGpwsSystem), op::toggleGpws(op::kGpwsSystem),
           kVc),
    BUTTON("GPWS G/S Alert", 5560, 721, kRow1, op::gpwsLamp(op::kGpwsGlideSlope),
           op::toggleGpws(op::kGpwsGlideSlope), kVc),
    BUTTON("GPWS Flap Alert", 5561, 779, kRow1, op::gpwsLamp(op::kGpwsFlapAlert), op::toggleGpws(op::kGpwsFlapAlert),
           kVc),
    BUTTON("GPWS Flap Mode", 5562, 837, kRow1, op::gpwsLamp(op::kGpwsFlapMode), op::toggleGpws(op::kGpwsFlapMode),
           kVc),
    // Flight-control computers.
    TITLE(5572, 930, 12, 430, kVc),
    BUTTON("Elevator and Aileron Computer 1 Switch", 5545, 932, kRow1, op::computerLamp(op::kElac1),
           op::toggleComputer(op::kElac1), kVc),
    BUTTON("Spoiler and Elevator Computer 1 Switch", 5547, 990, kRow1, op::computerLamp(op::kSec1),
           op::toggleComputer(op::kSec1), kVc),
    BUTTON("Flight Augmentation Computer 1 Switch", 5550, 1048, kRow1, op::computerLamp(op::kFac1),
           op::toggleComputer(op::kFac1), kVc),
    BUTTON("Elevator and Aileron Computer 2 Switch", 5546, 1130, kRow1, op::computerLamp(op::kElac2),
           op::toggleComputer(op::kElac2), kVc),
    BUTTON("Spoiler and Elevator Computer 2 Switch", 5548, 1188, kRow1, op::computerLamp(op::kSec2),
           op::toggleComputer(op::kSec2), kVc),
    BUTTON("Spoiler and Elevator Computer 3 Switch", 5549, 1246, kRow1, op::computerLamp(op::kSec3),
           op::toggleComputer(op::kSec3), kVc),
    BUTTON("Flight Augmentation Computer 2 Switch", 5551, 1304, kRow1, op::computerLamp(op::kFac2),
           op::toggleComputer(op::kFac2), kVc),
    // Hydraulics.
    TITLE(5573, 20, 170, 310, kVc),
    BUTTON("Engine 1 Hydraulic Pump Switch", 5540, 25, kRow2, op::hydraulicPumpLamp(0), op::toggleHydraulicPump(0),
           kVc),
    BUTTON("Hydraulic Blue Electric Pump Switch", 5541, 85, kRow2, op::hydraulicPumpLamp(1),
           op::toggleHydraulicPump(1), kVc),
    BUTTON("Power Transfer Unit Switch", 5544, 145, kRow2, op::ptuLamp(), op::togglePtu(), kVc),
    BUTTON("Engine 2 Hydraulic Pump Switch", 5542, 205, kRow2, op::hydraulicPumpLamp(2), op::toggleHydraulicPump(2),
           kVc),
    BUTTON("Hydraulic Yellow Electric Pump", 5543, 265, kRow2, op::yellowElectricPumpLamp(),
           op::toggleYellowElectricPump(), kVc),
    // Fuel.
    TITLE(5574, 350, 170, 440, kVc),
    BUTTON("Left Fuel Pump 1 Switch", 5533, 355, kRow2, op::fuelPumpLamp(op::kLeft1), op::toggleFuelPump(op::kLeft1),
           kVc),
    BUTTON("Left Fuel Pump 2 Switch", 5534, 413, kRow2, op::fuelPumpLamp(op::kLeft2), op::toggleFuelPump(op::kLeft2),
           kVc),
    BUTTON("Center Fuel Pump 1 Switch", 5535, 471, kRow2, op::fuelPumpLamp(op::kCenter1),
           op::toggleFuelPump(op::kCenter1), kVc),
    HOST_BUTTON("Cross Feed Switch", 5539, 529, kRow2, op::crossFeedLamp(), 66596, kVc),
    BUTTON("Center Fuel Pump 2 Switch", 5536, 587, kRow2, op::fuelPumpLamp(op::kCenter2),
           op::toggleFuelPump(op::kCenter2), kVc),
    BUTTON("Right Fuel Pump 1 Switch", 5537, 645, kRow2, op::fuelPumpLamp(op::kRight1),
           op::toggleFuelPump(op::kRight1), kVc),
    BUTTON("Right Fuel Pump 2 Switch", 5538, 703, kRow2, op::fuelPumpLamp(op::kRight2),
           op::toggleFuelPump(op::kRight2), kVc),
    // Electrics.
    TITLE(5575, 810, 170, 380, kVc),
    {"Battery 1 Switch", 5520, 815, kRow2, kButtonW, kButtonH, 4, Mouse::Press, [] { return op::batteryLamp(0); },
     [](int) { op::toggleBattery(0); }, 0, kVc, nullptr},
    {"Battery 2 Switch", 5521, 873, kRow2, kButtonW, kButtonH, 4, Mouse::Press, [] { return op::batteryLamp(1); },
     [](int) { op::toggleBattery(1); }, 0, kVc, nullptr},
    {nullptr, 0, 819, 242, 50, 16, 0, Mouse::None, zero, nothing, 0, kVc,
     [](char* out, std::size_t n) { op::formatBatteryVoltage(0, out, n); }},
    {nullptr, 0, 877, 242, 50, 16, 0, Mouse::None, zero, nothing, 0, kVc,
     [](char* out, std::size_t n) { op::formatBatteryVoltage(1, out, n); }},
    BUTTON("Ground Power Unit Switch", 5522, 945, kRow2, op::externalPowerLamp(), op::pressExternalPower(), kVc),
    HOST_BUTTON("Engine 1 Generator", 5523, 1003, kRow2, op::generatorLamp(0), 66363, kVc),
    BUTTON("APU Generator Switch", 5525, 1061, kRow2, op::apuGeneratorLamp(), op::toggleApuGenerator(), kVc),
    HOST_BUTTON("Engine 2 Generator", 5524, 1119, kRow2, op::generatorLamp(1), 66364, kVc),
    // APU.
    TITLE(5576, 1210, 170, 130, kVc),
    BUTTON("APU Master Switch", 5530, 1212, kRow2, op::apuMasterLamp(), op::pressApuMaster(), kVc),
    BUTTON("APU Starter Switch", 5531, 1276, kRow2, op::apuStartLamp(), op::pressApuStart(), kVc),
    // Air conditioning and bleed.
    TITLE(5577, 20, 270, 830, kVc),
    KNOB("Pack Flow", 5505, 25, kRow3, kKnob, 3, cockpit_switches::getPackFlowSelector(), op::stepPackFlow(d), k2d),
    KNOB("Cross Bleed", 5506, 100, kRow3, kKnob, 3, op::crossBleedSelector(), op::stepCrossBleed(d), k2d),
    KNOB("Cockpit Air Conditionning", 5507, 175, kRow3, kKnob, 7,
         cockpit_switches::getTemperatureSelector(cockpit_switches::kCockpit),
         op::stepTemperature(cockpit_switches::kCockpit, d), k2d),
    KNOB("Forward Cabin Air Conditionning", 5508, 250, kRow3, kKnob, 7,
         cockpit_switches::getTemperatureSelector(cockpit_switches::kFwdCabin),
         op::stepTemperature(cockpit_switches::kFwdCabin, d), k2d),
    KNOB("Aft Cabin Air Conditionning", 5509, 325, kRow3, kKnob, 7,
         cockpit_switches::getTemperatureSelector(cockpit_switches::kAftCabin),
         op::stepTemperature(cockpit_switches::kAftCabin, d), k2d),
    BUTTON("Hot Air Switch", 5553, 410, kRow3 + 8, op::hotAirLamp(), op::toggleHotAir(), kVc),
    BUTTON("Pack 1 Switch", 5554, 468, kRow3 + 8, op::packLamp(0), op::togglePack(0), kVc),
    BUTTON("Pack 2 Switch", 5555, 526, kRow3 + 8, op::packLamp(1), op::togglePack(1), kVc),
    BUTTON("Engine 1 Bleed Switch", 5556, 584, kRow3 + 8, op::engineBleedLamp(0), op::toggleEngineBleed(0), kVc),
    BUTTON("APU Bleed Switch", 5532, 642, kRow3 + 8, op::apuBleedLamp(), op::toggleApuBleed(), kVc),
    BUTTON("Engine 2 Bleed Switch", 5557, 700, kRow3 + 8, op::engineBleedLamp(1), op::toggleEngineBleed(1), kVc),
    // Anti-ice and probe heat.
    TITLE(5578, 880, 270, 250, kVc),
    HOST_BUTTON("Wing Anti-Ice Switch", 5526, 882, kRow3 + 8, op::antiIceLamp(token::kWingAntiIce), 66337, kVc),
    HOST_BUTTON("Engine 1 Anti-Ice Switch", 5527, 940, kRow3 + 8,
                op::antiIceLamp(token::engine(token::kEngineEngineAntiIce, 0)), 66484, kVc),
    HOST_BUTTON("Engine 2 Anti-Ice Switch", 5528, 998, kRow3 + 8,
                op::antiIceLamp(token::engine(token::kEngineEngineAntiIce, 1)), 66485, kVc),
    {"Probe/Window Heat Switch", 5529, 1056, kRow3 + 8, kButtonW, kButtonH, 4, Mouse::Press, op::probeHeatLamp,
     [](int) { op::toggleProbeHeat(); }, 0, kVc, nullptr},
    // Exterior lights, signs and the manual V/S switch.
    TITLE(5579, 20, 390, 500, k2d),
    SWITCH("Strobe Lights", 5510, 25, kRow4, 3, op::strobeSwitch(), op::stepStrobe(d)),
    HOST_SWITCH("Beacon Light Switch", 5511, 85, kRow4, op::beaconLamp(), 66239),
    HOST_SWITCH("Wing Light Switch", 5512, 145, kRow4, hostFlag(kWingLightToken), 66378),
    HOST_SWITCH("Navigation Light Switch", 5513, 205, kRow4, op::navLightLamp(), 66379),
    HOST_SWITCH("Runway Turn Off Switch", 5514, 265, kRow4, hostFlag(kRunwayTurnOffToken), 66377),
    SWITCH("Nose Lights", 5515, 325, kRow4, 3, overhead_lights::getNoseLightSwitch(), op::stepNoseLight(d)),
    SWITCH("Landing Lights", 5516, 385, kRow4, 3, overhead_lights::getLandingLightSwitch(), op::stepLandingLight(d)),
    SWITCH("Landing Lights", 5516, 445, kRow4, 3, overhead_lights::getLandingLightSwitch(), op::stepLandingLight(d)),
    TITLE(5580, 560, 390, 140, k2d),
    SWITCH("Seat Belt Sign", 5517, 565, kRow4, 3, op::seatBeltsSwitch(), op::stepSeatBelts(d)),
    SWITCH("Seat Belt Sign", 5518, 635, kRow4, 3, op::noSmokingSwitch(), op::stepNoSmoking(d)),
    {"Manual V/S Control", 5519, 740, kRow4, kSwitchW, kSwitchH, 3, Mouse::Hold, op::getManualVsSwitch,
     [](int d) { op::holdManualVs(d > 0 ? 2 : (d < 0 ? 1 : 0)); }, 0, k2d, nullptr},
    // The hide button, and the two untitled light areas of the virtual cockpit.
    {"Hide Overhead", kHideButton, 1560, 8, 27, 25, 0, Mouse::Press, op::isHidePressed, nothing, 0, k2d, nullptr},
    {nullptr, 0, 1400, 40, 60, 60, 0, Mouse::HostOnly, zero, nothing, 66378, kVc, nullptr},
    {nullptr, 0, 1470, 40, 60, 60, 0, Mouse::HostOnly, zero, nothing, 66379, kVc, nullptr},
};

#undef TITLE
#undef BUTTON
#undef HOST_BUTTON
#undef KNOB
#undef SWITCH
#undef HOST_SWITCH

// Sizes the callback tables and the gauge buffers, so a new row needs no other count changed.
constexpr int kCount = static_cast<int>(std::size(kControls));

template <int I>
double elementValue(ElementHeader* e) {
    const Control& c = kControls[I];
    if (c.text) {
        // Formats straight into the element's own buffer and passes its size as the limit. Styling
        // follows at each draw as well.
        c.text(e->text, sizeof e->text);
        panel::styleWindowText(e);
        return 0.0;
    }
    // Rows with a frame count pass through selectorFrame, which has twice that many frames to
    // choose from, as build sets up. A count of 0, as on the hide button, passes the state on as
    // the frame itself.
    return c.frames > 0 ? panel::selectorFrame(c.state(), c.frames) : c.state();
}

// Direction is +1 for the upper or right half, -1 for the lower or left half, and 0 for a plain
// press.
template <int I, int Direction>
bool mouseAction(const MouseRect*, std::uint32_t flags) {
    const Control& c = kControls[I];
    // Handled ahead of the table's action, because pressHide needs the click flag and the time,
    // which act cannot carry; the row's own action is empty.
    if (c.resource == kHideButton) {
        // The hide button answers only the left click it registers.
        op::pressHide((flags & kLeftClick) != 0, panel::readHostToken(token::kSimulationTime));
        return true;
    }
    // Letting go of a held switch sends direction 0. For the manual V/S switch a press on the
    // upper half gives holdManualVs(2), one on the lower half holdManualVs(1), and the release
    // holdManualVs(0).
    if (c.mouse == Mouse::Hold && (flags & kLeftRelease)) {
        c.act(0);
        return false;
    }
    // Reached by presses of held switches and by the clicks of the other kinds that register a
    // callback.
    c.act(Direction);
    return true;
}

using Callback = platform::gauge::ElementCallback;
using MouseCallback = platform::gauge::MouseCallback;
// Expands the index sequence 0 to kCount - 1 into one function pointer per row, so that entry i
// belongs to kControls[i].
template <int... I>
constexpr std::array<Callback, kCount> elementCallbacks(std::integer_sequence<int, I...>) {
    return {elementValue<I>...};
}
// The same expansion for clicks, with the direction fixed for a whole table.
template <int Direction, int... I>
constexpr std::array<MouseCallback, kCount> mouseCallbacks(std::integer_sequence<int, I...>) {
    return {mouseAction<I, Direction>...};
}
// Turns the compile-time row index into something a loop can use: build picks the function for row
// i out of these arrays. The three click tables cover all rows, though a row uses only those that
// its mouse kind calls for.
constexpr auto kElementCallbacks = elementCallbacks(std::make_integer_sequence<int, kCount>{});
constexpr auto kPress = mouseCallbacks<0>(std::make_integer_sequence<int, kCount>{});
constexpr auto kUp = mouseCallbacks<+1>(std::make_integer_sequence<int, kCount>{});
constexpr auto kDown = mouseCallbacks<-1>(std::make_integer_sequence<int, kCount>{});

// The virtual cockpit takes the rows flagged for it. The 2D panel ignores the flag and takes
// everything except HostOnly rows, which are bare click areas over no picture.
bool included(const Control& c, bool vc) {
    if (vc) return c.inVirtualCockpit;
    return c.mouse != Mouse::HostOnly;
}

struct Gauge {
    // A row adds at most one element and build adds two for the background and its lighting, so
    // kCount + 4 leaves two spare.
    panel::BasicElementChain<kCount + 4> chain;
    // The largest row takes four entries: its area, two half areas and the end mark. The outer
    // area and the two closing marks add three, which fits in the extra four. A mouse kind that
    // needs more entries per row must raise the factor.
    std::array<MouseRect, 4 * kCount + 4> rects{};
    bool built = false;
};

// Fills the chain and the mouse table in one pass over the rows. It only ever appends to the
// chain, so it must run once per gauge; the built flag sees to that.
void build(Gauge& g, bool vc) {
    using panel::makeElement;
    g.chain.add(makeElement(ElementKind::StaticImage, 5500, 0, 0, kWidth, kHeight, 1, nullptr));
    // The lighting layer has two frames, and the lighting level itself is the frame number.
    g.chain.add(makeElement(ElementKind::Icon, 5501, 0, 0, kWidth, kHeight, 2,
                            [](ElementHeader*) -> double { return panel::lightingLevel(); }));
    // Next free entry in rects; each use advances it, so the entries stay without gaps.
    std::size_t r = 0;
    g.rects[r++] = panel::area(0, 0, kWidth, kHeight, nullptr);
    for (int i = 0; i < kCount; ++i) {
        const Control& c = kControls[i];
        if (!included(c, vc)) continue;
        // Text is tested before the picture number, because text rows carry the number 0 and would
        // otherwise get no element.
        if (c.text) {
            g.chain.add(panel::makeText(c.x, c.y, c.width, c.height, kElementCallbacks[i]));
        } else if (c.resource != 0) {
            // Room for two lighting sets: a knob of 3 positions has 6 pictures and a button of 4
            // states has 8. A count of 0 still gets 2, which the hide button uses for its own
            // state.
            const int frames = c.frames > 0 ? 2 * c.frames : 2;
            g.chain.add(makeElement(ElementKind::Icon, c.resource, c.x, c.y, c.width, c.height, frames,
                                    kElementCallbacks[i]));
        }
        // Titles, lamps and windows end here, after their element was added, and take no entry in
        // the mouse table.
        if (c.mouse == Mouse::None) continue;
        // Used by the split kinds. The second half is computed as the remainder, so an odd size
        // loses no pixel; a switch 76 high splits into 38 and 38.
        const int halfW = c.width / 2, halfH = c.height / 2;
        // Opens an area that carries the tooltip; the click entries that follow belong to it until
        // the kAreaEnd after the switch statement.
        g.rects[r++] = panel::area(c.x, c.y, c.width, c.height, c.tooltip);
        switch (c.mouse) {
            case Mouse::Press:
                g.rects[r++] = panel::hit(c.x, c.y, c.width, c.height, panel::kCursorHand, kLeftClick, kPress[i]);
                break;
            // The upper half steps up and the lower half steps down.
            case Mouse::UpDown:
                g.rects[r++] = panel::hit(c.x, c.y, c.width, halfH, panel::kCursorUp, kLeftClick, kUp[i]);
                g.rects[r++] =
                    panel::hit(c.x, c.y + halfH, c.width, c.height - halfH, panel::kCursorDown, kLeftClick, kDown[i]);
                break;
            // The left half steps down and the right half up. The up and down cursors are used
            // here too, to show the direction of the step.
            case Mouse::LeftRight:
                g.rects[r++] = panel::hit(c.x, c.y, halfW, c.height, panel::kCursorDown, kLeftClick, kDown[i]);
                g.rects[r++] =
                    panel::hit(c.x + halfW, c.y, c.width - halfW, c.height, panel::kCursorUp, kLeftClick, kUp[i]);
                break;
            // Split like UpDown, but the release is registered as well. Without it mouseAction
            // would not hear of the button being let go, and the switch would stay where it was
            // held.
            case Mouse::Hold:
                g.rects[r++] =
                    panel::hit(c.x, c.y, c.width, halfH, panel::kCursorUp, kLeftClick | kLeftRelease, kUp[i]);
                g.rects[r++] = panel::hit(c.x, c.y + halfH, c.width, c.height - halfH, panel::kCursorDown,
                                          kLeftClick | kLeftRelease, kDown[i]);
                break;
            // Both kinds send the row's event to the host without a callback; they differ only in
            // included, which keeps HostOnly out of the 2D panel.
            case Mouse::HostEvent:
            case Mouse::HostOnly:
                g.rects[r++] = panel::hostEvent(c.x, c.y, c.width, c.height, c.event);
                break;
            case Mouse::None: break;
        }
        // Closes the control's area, whichever kind it was, so that the next row starts directly
        // under the outer area.
        g.rects[r++] = panel::kAreaEnd;
    }
    // The first mark closes the outer area opened before the loop, the second ends the table.
    g.rects[r++] = panel::kAreaEnd;
    g.rects[r++] = panel::kAreaEnd;
    g.built = true;
}

// Builds on first use, so elementsFor and mouseRectsFor may be called in either order and share
// one result. The 2D panel and the virtual cockpit have separate storage, since their rows differ.
// The built flag is not locked, so calls must come from one thread.
Gauge& gauge(bool vc) {
    static Gauge gauges[2];
    Gauge& g = gauges[vc ? 1 : 0];
    if (!g.built) build(g, vc);
    return g;
}

}  // namespace

// A view of the table itself, which lives as long as the program; nothing is copied.
std::span<const Control> controls() { return kControls; }

// The gauges are static and are not rebuilt, so a gauge header can keep these pointers for good.
ElementHeader* const* elementsFor(bool virtualCockpit) { return gauge(virtualCockpit).chain.list(); }
const MouseRect* mouseRectsFor(bool virtualCockpit) { return gauge(virtualCockpit).rects.data(); }

}  // namespace overhead_controls
