// The overhead panel by clicks on the stand-in host: selectors and switches
// that stop at their ends without a click, the lamps of the electrics, APU,
// fuel, hydraulics and computers, the ADIRS display texts, the published
// "LV_" variables and their setters, and the hide button.
#include <cmath>
#include <functional>
#include <limits>

#include "fm/fmgc.h"
#include "panels/adirs_display.h"
#include "panels/cockpit_switches.h"
#include "panels/overhead_light_switches.h"
#include "panels/overhead_panel.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
constexpr const char* kOverhead = "Overhead";

// Click points: a button's face, a knob's halves, a switch's halves.
struct Point {
    int x, y;
};
// The offsets lead from a bitmap's top left corner to a point inside it, so tests name the same
// coordinates for clicking and for reading the lamp: button(815, 192) clicks at (842, 222).
constexpr Point button(int x, int y) { return {x + 27, y + 30}; }
// A quarter of the width lies in the left half and three quarters in the right. With size 80,
// knobLeft(300, 76, 80) is (320, 116) and knobRight would be (360, 116); at the default 70 the
// integer division gives offsets of 17 and 52.
constexpr Point knobLeft(int x, int y, int size = 70) { return {x + size / 4, y + size / 2}; }
constexpr Point knobRight(int x, int y, int size = 70) { return {x + 3 * size / 4, y + size / 2}; }
constexpr Point switchUp(int x, int y) { return {x + 25, y + 15}; }
constexpr Point switchDown(int x, int y) { return {x + 25, y + 60}; }

// Runs the overhead together with the flap lever, which drives the module, so that clicks, systems
// and lamps can be checked against each other.
class OverheadPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({"Flap Lever", kOverhead});   // the flap lever steps the module
        // Pins the factors that spread the displayed values between the IRs, so that the display
        // texts can be compared exactly.
        adirs_display::setScatterForTest(1.0);
    }
    // The default is a press of the left button; a release has to be asked for with its own flag.
    void clickAt(Point p, std::uint32_t flags = kLeft) { click(kOverhead, p.x, p.y, flags); }
    // Returns the frame number drawn for a bitmap at a position, which is how a lamp's state or a
    // selector's position is read.
    double lamp(int resource, int x, int y) { return frame(kOverhead, resource, x, y); }
    Fmgc& fmgc() { return object<Fmgc>(kSlotFmgc); }
    std::string adirs() { return text(kOverhead, 298, 40); }
};

TEST_F(OverheadPanelTest, SelectorsAndSwitchesStepToTheirEndsWithoutAClickThere) {
    // One click and what must hold after it. The position is a getter and not a value, because it
    // has to be read after the click.
    struct Case {
        const char* what;
        Point at;
        std::function<int()> position;
        int expected;
        bool click;
        const char* variable;   // the published position, or null
    };
    auto* s = &systems;
    // Asserted, because the IR2 and cross bleed rows expect a single step from 1 to reach the end
    // at 2.
    ASSERT_EQ(fmgc().getIrsSwitch(1), 1) << "the IRs at NAV";
    ASSERT_EQ(s->getCrossBleedSelector(), 1) << "cross bleed at AUTO";
    // The rows share one set of switches and run in order, each starting where the one before it
    // left off. The strobe goes 0, 1, 2 and then stays at 2 without a click; the landing lights go
    // 0, 1, 2 although the two upward clicks hit different areas. Reordering rows of the same
    // switch changes the expected values.
    const Case cases[] = {
        {"strobe up", switchUp(25, 412), [s] { return s->getStrobeSwitch(); }, 1, true, nullptr},
        {"strobe up", switchUp(25, 412), [s] { return s->getStrobeSwitch(); }, 2, true, nullptr},
        {"strobe at ON", switchUp(25, 412), [s] { return s->getStrobeSwitch(); }, 2, false, nullptr},
        {"landing down at OFF", switchDown(385, 412), overhead_lights::getLandingLightSwitch, 0, false,
         "LV_LandingLight"},
        {"landing up", switchUp(445, 412), overhead_lights::getLandingLightSwitch, 1, true, "LV_LandingLight"},
        {"landing up, other area", switchUp(385, 412), overhead_lights::getLandingLightSwitch, 2, true,
         "LV_LandingLight"},
        {"seat belts up", switchUp(565, 412), [s] { return s->getSeatBeltsSwitch(); }, 1, true, "LV_SeatBelts"},
        {"no smoking up", switchUp(635, 412), [s] { return s->getNoSmokingSwitch(); }, 1, true, "LV_NoSmoking"},
        {"no smoking down", switchDown(635, 412), [s] { return s->getNoSmokingSwitch(); }, 0, true, "LV_NoSmoking"},
        {"no smoking at OFF", switchDown(635, 412), [s] { return s->getNoSmokingSwitch(); }, 0, false,
         "LV_NoSmoking"},
        {"ADIRS display left", knobLeft(300, 76, 80), cockpit_switches::getAdirsDisplaySelector, 1, true,
         "LV_AdirsDisplay"},
        {"ADIRS display left", knobLeft(300, 76, 80), cockpit_switches::getAdirsDisplaySelector, 0, true,
         "LV_AdirsDisplay"},
        {"ADIRS display at TEST", knobLeft(300, 76, 80), cockpit_switches::getAdirsDisplaySelector, 0, false,
         "LV_AdirsDisplay"},
        {"ADIRS system right", knobRight(420, 82), cockpit_switches::getAdirsSystemSelector, 2, true,
         "LV_AdirsSystem"},
        {"IR2 right", knobRight(110, 34), [this] { return fmgc().getIrsSwitch(1); }, 2, true, "LV_CenterAdirsMode"},
        {"IR2 at ATT", knobRight(110, 34), [this] { return fmgc().getIrsSwitch(1); }, 2, false, "LV_CenterAdirsMode"},
        {"cross bleed right", knobRight(100, 292), [s] { return s->getCrossBleedSelector(); }, 2, true, "LV_XBleed"},
        {"cross bleed at OPEN", knobRight(100, 292), [s] { return s->getCrossBleedSelector(); }, 2, false,
         "LV_XBleed"},
        {"aft cabin right", knobRight(325, 292), [] { return cockpit_switches::getTemperatureSelector(2); }, 4, true,
         "LV_AftCabinAC"},
    };
    for (const Case& c : cases) {
        // Drops the clicks recorded so far, so that the count below belongs to this row alone.
        settle();
        clickAt(c.at);
        EXPECT_EQ(c.position(), c.expected) << c.what;
        EXPECT_EQ(clicks().size(), c.click ? 1u : 0u) << c.what;
        if (c.variable) {
            // Checked at the end stops too: a click that moves nothing must still leave the
            // variable equal to the switch.
            EXPECT_EQ(named(c.variable), c.expected) << c.what;
        }
    }
    // A selector's frame is its position plus its positions times the lighting.
    sharedData().setInt(kSlotPanelLighting, 1);
    // The strobe has three positions, so position 2 with lighting is frame 5.
    EXPECT_EQ(lamp(5510, 25, 412), 2 + 3);
    // The ADIRS display selector has six positions and stands at 0 after the rows above, which
    // makes 6 its first lighted frame.
    EXPECT_EQ(lamp(5503, 300, 76), 0 + 6);
    sharedData().setInt(kSlotPanelLighting, 0);
}

TEST_F(OverheadPanelTest, PackFlowAtItsEndPublishesWithoutAClick) {
    clickAt(knobRight(25, 292));
    EXPECT_EQ(cockpit_switches::getPackFlowSelector(), 2);
    settle();
    // No refresh may follow this write. A refresh would carry the 0 into the selector, and the
    // next click would be an ordinary step from 0 to 1 instead of one against the end stop.
    sim->named().setByName("LV_PackFlow", 0);   // something else wrote the variable
    clickAt(knobRight(25, 292));
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(cockpit_switches::getPackFlowSelector(), 2);
    EXPECT_EQ(named("LV_PackFlow"), 2.0) << "published at the end stop";
}

// The switch rests at 0, reads 2 while held up and 1 while held down. The release is sent at the
// same point as the press, and the last press is deliberately not released, so the switch is read
// while held.
TEST_F(OverheadPanelTest, ManualVsSwitchHoldsWhilePressedAndSpringsBack) {
    clickAt(switchUp(740, 412));
    EXPECT_EQ(overhead_panel::getManualVsSwitch(), 2);
    clickAt(switchUp(740, 412), kLeftRelease);
    EXPECT_EQ(overhead_panel::getManualVsSwitch(), 0);
    clickAt(switchDown(740, 412));
    EXPECT_EQ(overhead_panel::getManualVsSwitch(), 1);
}

TEST_F(OverheadPanelTest, ElectricsApuAndFuelButtonsAndTheirLamps) {
    // Batteries toggle without a click; off shows OFF.
    EXPECT_EQ(lamp(5520, 815, 192), 1);
    settle();
    clickAt(button(815, 192));
    EXPECT_EQ(systems.isBatteryOn(0), 1);
    EXPECT_TRUE(clicks().empty());
    // The voltage is a host value that reaches the panel with the next refresh, so a refresh has
    // to come before the lamp and the text are read.
    sim->tokens().setDouble(token::kMainBusVoltage, 28.0);
    refresh();
    EXPECT_EQ(lamp(5520, 815, 192), 0);
    EXPECT_EQ(text(kOverhead, 819, 242), "28.0 ");
    // The bus is at 28 V here, so the zeros come from this battery's own switch and not from the
    // voltage.
    EXPECT_EQ(text(kOverhead, 877, 242), "00.0 ") << "battery 2 off";
    sim->tokens().setDouble(token::kMainBusVoltage, 8.0);
    refresh();
    EXPECT_EQ(lamp(5520, 815, 192), 2) << "on with a flat bus: FAULT";

    // Ground power: no unit connected, the click sounds and nothing changes.
    state().setGpuConnected(0);
    settle();
    clickAt(button(945, 192));
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(systems.getExternalPowerSwitch(), 0);
    EXPECT_EQ(lamp(5522, 945, 192), 0);
    state().setGpuConnected(1);
    // No refresh is needed: the lamp follows the connection state directly. Frame 2 offers the
    // unit, and frame 1 takes its place once the switch is on, although the unit is still
    // connected.
    EXPECT_EQ(lamp(5522, 945, 192), 2) << "AVAIL";
    clickAt(button(945, 192));
    EXPECT_EQ(systems.getExternalPowerSwitch(), 1);
    EXPECT_EQ(lamp(5522, 945, 192), 1) << "ON";
    clickAt(button(945, 192));
    EXPECT_EQ(systems.getExternalPowerSwitch(), 0);

    // APU master, start, generator and bleed.
    clickAt(button(1212, 192));
    EXPECT_EQ(apu().isMasterSwitchOn(), 1);
    EXPECT_EQ(lamp(5530, 1212, 192), 1);
    clickAt(button(1276, 192));
    // The start lamp is read after a refresh, so the systems have run once with the button
    // pressed.
    refresh();
    EXPECT_EQ(lamp(5531, 1276, 192), 1) << "starting";
    clickAt(button(1061, 192));
    // The generator switch was on before the click, so one press turns it off and lights frame 1.
    EXPECT_EQ(apu().isGeneratorOn(), 0);
    EXPECT_EQ(lamp(5525, 1061, 192), 1);

    // Fuel pumps: OFF when off.
    const bool wasOn = fuel().isCenterPump2On() != 0;
    clickAt(button(587, 192));
    EXPECT_EQ(fuel().isCenterPump2On() != 0, !wasOn);
    EXPECT_EQ(lamp(5536, 587, 192), wasOn ? 1 : 0);

    // Without power every powered lamp is dark, while the buttons still work.
    systems.powered = 0;
    EXPECT_EQ(lamp(5530, 1212, 192), 0);
    EXPECT_EQ(lamp(5536, 587, 192), 0);
    EXPECT_EQ(lamp(5520, 815, 192), 0);
    EXPECT_EQ(text(kOverhead, 819, 242), "");
    clickAt(button(1212, 192));
    EXPECT_EQ(apu().isMasterSwitchOn(), 0);
    // The switch moves while its lamp is dark; the new position becomes visible when power
    // returns, as the last line checks.
    clickAt(button(1056, 300));
    EXPECT_EQ(cockpit_switches::getProbeHeatSwitch(), 1);
    systems.powered = 1;
    EXPECT_EQ(lamp(5529, 1056, 300), 1);
}

TEST_F(OverheadPanelTest, HydraulicFaultFramesAndTheComputersWithoutPower) {
    // With N2 at zero nothing drives the pumps, and the refresh lets the pressure follow before it
    // is read.
    for (int e = 0; e < 2; ++e) setN2(e, 0.0);
    refresh();
    // Asserted, because the fault frames below depend on the pressure being under this limit.
    ASSERT_LT(state().getHydraulicPressure(0), 1450.0) << "engine 1 stopped: no green pressure";
    EXPECT_EQ(lamp(5540, 25, 192), 2) << "pump on, low pressure: FAULT";
    settle();
    clickAt(button(25, 192));
    EXPECT_EQ(systems.getHydPumpSwitch(0), 0);
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(lamp(5540, 25, 192), 3) << "pump off, low pressure: FAULT and OFF";
    sharedData().setInt(kSlotPanelLighting, 1);
    // The frame is a sum: 1 for OFF, 2 for FAULT and 4 for the lighting. Off, without pressure and
    // lighted gives 1 + 2 + 4 = 7.
    EXPECT_EQ(lamp(5540, 25, 192), 3 + 4);
    sharedData().setInt(kSlotPanelLighting, 0);

    // Unpowered, a pump does not change; the computers do, silently, and show OFF.
    systems.powered = 0;
    clickAt(button(25, 192));
    EXPECT_EQ(systems.getHydPumpSwitch(0), 0);
    // Separates the pump click from the three computer clicks, so the empty list below speaks for
    // the computers alone.
    settle();
    clickAt(button(932, 34));
    clickAt(button(1246, 34));
    clickAt(button(1304, 34));
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(cockpit_switches::isElacOn(0), 0);
    EXPECT_EQ(cockpit_switches::isSecOn(2), 0);
    EXPECT_EQ(systems.isFacOn(1), 0);
    // Unlike the electrical and fuel lamps, which go dark without power, these show OFF here,
    // because the computers count as off and the lamp does not wait for supply.
    EXPECT_EQ(lamp(5545, 932, 34), 1);
    EXPECT_EQ(lamp(5551, 1304, 34), 1);
    EXPECT_EQ(lamp(5547, 990, 34), 0) << "SEC 1 still on";
}

TEST_F(OverheadPanelTest, AdirsDisplayTextsFollowTheSelectorsAndTheAlignment) {
    // Set before the alignment starts: the 60 seconds decide both the minutes shown and how long
    // the test has to run.
    state().setIrsAlignmentTime(60);
    // STS before, during and after the alignment.
    cockpit_switches::setAdirsDisplaySelector(5);
    EXPECT_EQ(adirs(), "STS-ENTER PPOS ");
    for (int ir = 0; ir < 3; ++ir) fmgc().setIrsSwitch(ir, 1);
    // Entering the position starts the alignment, for which the three IRs were put to NAV just
    // above. Until then the page asks for the present position.
    fmgc().runIrsAlignment(45.5, 7.25);
    seconds(2.0);
    setGroundSpeedKnots(0.5);   // about 0.26 m/s
    refresh();
    // Two of the 60 seconds have passed, so 58 remain: 0 full minutes, plus one, shows 1. The half
    // knot of movement is still tolerated.
    EXPECT_EQ(adirs(), "STS-ALIGN 1 ") << "the minutes left, truncated, plus one";
    // Three knots are about 1.5 m/s, enough for the motion message to replace the minutes.
    setGroundSpeedKnots(3.0);
    refresh();
    EXPECT_EQ(adirs(), "STS-EXCESS MOTION ");
    // The aircraft is stopped before the remaining time runs, so that the alignment can complete.
    setGroundSpeedKnots(0.0);
    seconds(60.0);
    // Asserted, because the position and heading pages below need aligned IRs.
    ASSERT_EQ(fmgc().getIrsAlignmentState(), 2);
    EXPECT_EQ(adirs(), "STS- --- ");

    struct Case {
        int display, system;
        const char* shown;
    };
    // Written straight into the position, so the texts have known numbers. The sign picks the
    // letter and the digits are decimal degrees with three places: 45.5 becomes N 45500 and -7.25
    // becomes W 07250.
    fmgc().position.latitude = 45.5;
    fmgc().position.longitude = -7.25;
    // The display selector picks the page and the system selector the IR. System 0 overrides the
    // page, even the test pattern of display 0, which the last row shows.
    const Case cases[] = {
        {0, 1, "888888888888888888 "},
        {2, 1, "N 45500   W 07250 "},
        {2, 0, ""},   // no IR selected: empty whatever the display selector
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        cockpit_switches::setAdirsDisplaySelector(c.display);
        cockpit_switches::setAdirsSystemSelector(c.system);
        EXPECT_EQ(adirs(), c.shown) << c.display << " " << c.system;
    }
    // The heading page: the magnetic heading less the variation, within 000 .. 359.
    sim->tokens().setDouble(token::kMagneticHeading, 5.0);
    sim->tokens().setDouble(token::kMagneticVariation, 10.0);
    refresh();
    cockpit_switches::setAdirsDisplaySelector(4);
    cockpit_switches::setAdirsSystemSelector(3);
    EXPECT_EQ(adirs(), "HDG 355 ");
    // IR 2 off loses its alignment: its PPOS page shows dashes.
    fmgc().setIrsSwitch(1, 0);
    cockpit_switches::setAdirsDisplaySelector(2);
    cockpit_switches::setAdirsSystemSelector(2);
    EXPECT_EQ(adirs(), "- -----   - ----- ");
    cockpit_switches::setAdirsDisplaySelector(1);
    EXPECT_EQ(adirs(), "TRK ---    GS --- ");
    // Unpowered the display is empty.
    cockpit_switches::setAdirsSystemSelector(1);
    systems.powered = 0;
    EXPECT_EQ(adirs(), "");
    systems.powered = 1;
    // The scatter factors lie within a tenth of a percent.
    for (int ir = 0; ir < 3; ++ir) {
        EXPECT_GE(adirs_display::scatter(ir), 0.999);
        EXPECT_LE(adirs_display::scatter(ir), 1.001);
    }
}

// Writes the variables as another gauge or the hardware would and checks what reaches the
// switches. Most out-of-range values are refused and leave the switch where it was, but the pack
// flow is limited to its nearest end.
TEST_F(OverheadPanelTest, NamedVariablesAreKeptWithinTheirSelectors) {
    struct Case {
        const char* variable;
        double value;
        std::function<int()> position;
        int expected;
    };
    auto* s = &systems;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rows on the same variable build on each other, since a refused value is recognised by the
    // previous one remaining. After 3, writing -1 leaves 3, where limiting would give 0; after 0,
    // cross bleed 3 leaves 0, where limiting would give 2. NaN and 1e300 have no int value, so
    // they have to be caught before the conversion.
    const Case cases[] = {
        {"LV_AdirsSystem", 3, cockpit_switches::getAdirsSystemSelector, 3},
        {"LV_AdirsSystem", 7, cockpit_switches::getAdirsSystemSelector, 3},   // refused: no IR 7
        {"LV_AdirsSystem", -1, cockpit_switches::getAdirsSystemSelector, 3},
        {"LV_AdirsSystem", nan, cockpit_switches::getAdirsSystemSelector, 3},
        {"LV_PackFlow", 5, cockpit_switches::getPackFlowSelector, 2},         // limited to 0..2
        {"LV_PackFlow", 0, cockpit_switches::getPackFlowSelector, 0},
        {"LV_SeatBelts", 2, [s] { return s->getSeatBeltsSwitch(); }, 2},
        {"LV_SeatBelts", 9, [s] { return s->getSeatBeltsSwitch(); }, 2},
        {"LV_CockpitAC", 6, [] { return cockpit_switches::getTemperatureSelector(0); }, 6},
        {"LV_CockpitAC", 40, [] { return cockpit_switches::getTemperatureSelector(0); }, 6},
        {"LV_LeftAdirsMode", 1, [this] { return fmgc().getIrsSwitch(0); }, 1},
        {"LV_LeftAdirsMode", 1e300, [this] { return fmgc().getIrsSwitch(0); }, 1},
        {"LV_XBleed", 0, [s] { return s->getCrossBleedSelector(); }, 0},
        {"LV_XBleed", 3, [s] { return s->getCrossBleedSelector(); }, 0},
    };
    for (const Case& c : cases) {
        sim->named().setByName(c.variable, c.value);
        // The variable is taken over during a refresh, so the position is read after it.
        refresh();
        EXPECT_EQ(c.position(), c.expected) << c.variable << " " << c.value;
    }
    // The selector frames stay within their bitmaps.
    EXPECT_EQ(lamp(5504, 420, 82), 3);
}

TEST_F(OverheadPanelTest, HideButtonTogglesTheOverheadWindowAndSpringsBack) {
    // The window is registered with the host first, so the button has something to hide.
    sim->windows().add({overhead_panel::kOverheadWindow, false, true, "Overhead"});
    clickAt({1570, 18});
    // The toggle is looked at after one more frame of the host.
    sim->runFrames(1);
    EXPECT_FALSE(sim->windows().isVisible(overhead_panel::kOverheadWindow));
    EXPECT_EQ(lamp(6688, 1560, 8), 1);
    // The lamp shows the button pressed at 2.5 s and released at 3.5 s, one reading on either side
    // of the 3 s limit. It is read from the drawing even though the window is hidden.
    seconds(2.5);
    EXPECT_EQ(lamp(6688, 1560, 8), 1);
    seconds(1.0);
    EXPECT_EQ(lamp(6688, 1560, 8), 0) << "released 3 s later";
}

}  // namespace

namespace {

// Derives from the plain fixture, because OverheadPanelTest starts the overhead in its SetUp.
class OverheadAbsentTest : public panels_test::PanelsTest {};

// Without the overhead on the panel nobody publishes its selectors: the
// variables the bridge creates hold no one's value and move nothing, until
// another gauge or the hardware writes them.
TEST_F(OverheadAbsentTest, UnpublishedSelectorVariablesLeaveTheSwitchesAlone) {
    startPanels({"Flap Lever"});
    // A second of frames gives the bridge time to create the variables and, if it wrongly took
    // them as commands, to move the switches.
    seconds(1.0);
    // The three switches start at 1, so an unwritten variable taken as 0 would show up here.
    EXPECT_EQ(systems.getCrossBleedSelector(), 1);
    EXPECT_EQ(cockpit_switches::getAdirsSystemSelector(), 1);
    EXPECT_EQ(sharedData().getPointer<Fmgc>(kSlotFmgc)->getIrsSwitch(0), 1);
    // Once something writes them the same variables do move the switches, so being unpublished
    // does not disconnect them for good.
    sim->named().setByName("LV_XBleed", 2);
    sim->named().setByName("LV_AdirsSystem", 3);
    seconds(0.2);
    EXPECT_EQ(systems.getCrossBleedSelector(), 2);
    EXPECT_EQ(cockpit_switches::getAdirsSystemSelector(), 3);
}

}  // namespace
