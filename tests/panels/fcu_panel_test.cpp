// The FCU gauges on the stand-in host: window texts, knob turns, pushes and
// pulls, the value commands and a click through the host's mouse areas.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "host/gauge_renderer.h"
#include "panels/fcu_panel.h"
#include "panels/fd_ls_panel.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"
#include "tests/systems/autoflight_fixture.h"
#include "tests/systems/test_cockpit.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;
using AF = AutoflightLogic;
using fcu_panel::Knob;
using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;

using test_cockpit::PoweredSystems;

// Drives the FCU and FD-LS panels on a running cockpit and checks the window texts, the selected
// targets and the key events sent to the host. A typical test sets a host token, calls refresh()
// so that the autoflight logic takes it up, calls mark() to leave earlier events out, then turns
// or clicks a knob and reads the last value sent. Some tests call the panel functions directly,
// others go through the host's mouse areas and the instance's own elements. Panel state, shared
// slots and host tokens are common to all of these, so SetUp puts them at known values first.
class FcuPanelTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        startRunning(true, 10000);
        // The slot holds a heap object from the base fixture; it has to be deleted before the
        // pointer is overwritten, or nothing could free it.
        delete sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, &systems);
        // Knob states, step selector and turn frame are not held in the fixture, so an earlier
        // test's values would otherwise carry over.
        fcu_panel::resetPanelState();
        sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
        sim->tokens().setDouble(token::kAutopilotSpeed, 250);
        sim->tokens().setDouble(token::kAutopilotHeading, 90);
        setIas(250);   // well above VLS: no speed protection takes the V/S away
        refresh();
        mark();
    }
    void TearDown() override {
        // systems is a member of the fixture and must not be deleted through the slot, so the slot
        // is emptied before the base class tears down.
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, nullptr);
        AutoflightTest::TearDown();
    }
    using Format = void (*)(char*, std::size_t);
    static std::string text(Format format) {
        char out[64];
        format(out, sizeof out);
        return out;
    }
    // The instance's own copy of the text element at (x, y), drawn as the host draws it.
    std::string elementText(long instance, int x, int y) {
        for (const auto& e : sim->instance(instance).elements->elements()) {
            if (e->kind == ElementKind::String && e->x == x && e->y == y) {
                // The callback fills in the element's text, so it has to run before the text is
                // read.
                e->callback(e.get());
                return e->text;
            }
        }
        ADD_FAILURE() << "no text at " << x << "," << y;
        return {};
    }
    // The frame the instance's element at (x, y) of `resource` shows now.
    double elementFrame(long instance, int resource, int x, int y, ElementHeader** found = nullptr) {
        // Position and resource must match exactly. The callback's return value is the frame, and
        // running it also updates the image flags, which a caller can read through found
        // afterwards. Without a match found is left untouched, so callers start it at null.
        for (const auto& e : sim->instance(instance).elements->elements()) {
            if (e->resourceId == resource && e->x == x && e->y == y) {
                if (found) *found = e.get();
                return e->callback(e.get());
            }
        }
        ADD_FAILURE() << "no element " << resource << " at " << x << "," << y;
        return -1;
    }
    PoweredSystems systems;
};

// V/S is shown as a sign, two digits of hundreds and two small zeros, so -700 gives "-07oo". A
// flight path angle has a leading blank, a sign and one decimal.
TEST_F(FcuPanelTest, TheVerticalSpeedWindowFormats) {
    struct Case {
        int vs;
        float fpa;
        bool fpaMode, dashed;
        const char* shown;
    };
    for (Case c : {Case{1000, 0, false, false, "+10oo"}, Case{-700, 0, false, false, "-07oo"},
                   Case{0, 0, false, false, "+00oo"}, Case{0, -3.0f, true, false, " -3.0"},
                   Case{0, 2.5f, true, false, " +2.5"}, Case{1500, 0, false, true, "-----"}}) {
        // The window needs a vertical mode to show a value. The track mode call is a toggle, so it
        // is made only when the present mode differs from the case's.
        af().setVerticalMode(AF::kVerticalSpeed);
        if (af().isFpaMode() != (c.fpaMode ? 1 : 0)) af().toggleTrackMode();
        ASSERT_EQ(af().isFpaMode(), c.fpaMode ? 1 : 0);
        if (c.dashed) af().dashVsWindow();
        else af().undashVsWindow();
        af().setSelectedVerticalSpeed(c.vs);
        af().setSelectedFpa(c.fpa);
        EXPECT_EQ(text(fcu_panel::verticalSpeedWindowText), c.shown) << c.vs << " " << c.fpa;
    }
    // The dashes are taken off first, so that the ones expected next can come only from the
    // missing vertical mode.
    af().undashVsWindow();
    af().setVerticalMode(AF::kVerticalNone);
    EXPECT_EQ(text(fcu_panel::verticalSpeedWindowText), "-----") << "no vertical mode";
}

// Each window is read with a value and, for speed and heading, again in a state that replaces it
// with dashes: managed speed and localizer capture.
TEST_F(FcuPanelTest, TheSpeedHeadingAndAltitudeWindowsFormat) {
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    sim->tokens().setDouble(token::kAutopilotMach, 0.80);
    refresh();
    EXPECT_EQ(text(fcu_panel::speedWindowText), ".80");
    sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
    EXPECT_EQ(text(fcu_panel::speedWindowText), "250");
    af().engageManagedSpeed();
    EXPECT_EQ(text(fcu_panel::speedWindowText), "---");

    EXPECT_EQ(text(fcu_panel::headingWindowText), "090");
    af().setLateralMode(AF::kLocalizerCapture);
    EXPECT_EQ(text(fcu_panel::headingWindowText), "---");
    af().setLateralMode(AF::kHeading);

    af().setSelectedAltitude(5000);
    EXPECT_EQ(text(fcu_panel::altitudeWindowText), "05000");

    // Comes last because it blanks all four windows, whatever was selected above.
    systems.powered = 0;
    for (auto format : {fcu_panel::speedWindowText, fcu_panel::headingWindowText, fcu_panel::altitudeWindowText,
                        fcu_panel::verticalSpeedWindowText}) {
        EXPECT_EQ(text(format), "") << "windows are blank without power";
    }
}

// A left click steps by 1 and a right click by 10, within 100 to 990. So 105 less 10 would be 95
// and is sent as 100, and 985 plus 10 would be 995 and is sent as 990.
TEST_F(FcuPanelTest, SpeedKnobStepsAndLimits) {
    struct Case {
        int speed, direction;
        std::uint32_t flags;
        int sent;
    };
    for (Case c : {Case{250, +1, fcu_panel::kLeftClick, 251}, Case{250, -1, fcu_panel::kRightClick, 240},
                   Case{105, -1, fcu_panel::kRightClick, 100}, Case{101, -1, fcu_panel::kLeftClick, 100},
                   Case{985, +1, fcu_panel::kRightClick, 990}}) {
        // The knob counts from the speed taken up at the refresh, and the mark after it keeps
        // events sent by the update out of the check.
        sim->tokens().setDouble(token::kAutopilotSpeed, c.speed);
        refresh();
        mark();
        fcu_panel::turnKnob(Knob::Speed, c.direction, c.flags);
        EXPECT_EQ(lastValue(66037), c.sent) << c.speed;
    }
    // Mach: limited to 0.60..0.99 and sent in hundredths.
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    // One step up from 0.99 would be 1.00, and 0.995 starts above the limit already; both must
    // come out as 99.
    for (double mach : {0.99, 0.995}) {
        sim->tokens().setDouble(token::kAutopilotMach, mach);
        refresh();
        mark();
        fcu_panel::turnKnob(Knob::Speed, +1, fcu_panel::kLeftClick);
        EXPECT_EQ(lastValue(66038), 99) << mach;
    }
    // Managed: the knob clicks and changes nothing.
    af().engageManagedSpeed();
    mark();
    fcu_panel::turnKnob(Knob::Speed, +1, fcu_panel::kLeftClick);
    // Both the knots and the Mach event are counted, so a step sent in either unit would fail.
    EXPECT_EQ(sentCount(66037) + sentCount(66038), 0);
}

// Traces the altitude 10000, 10100, 11100 and back to 10100: the last left click takes off 1000
// because the step selector has been moved to 1.
TEST_F(FcuPanelTest, AltitudeAndVerticalSpeedKnobSteps) {
    af().setSelectedAltitude(10000);
    fcu_panel::turnKnob(Knob::Altitude, +1, fcu_panel::kLeftClick);
    EXPECT_EQ(af().getSelectedAltitude(), 10100);
    fcu_panel::turnKnob(Knob::Altitude, +1, fcu_panel::kRightClick);
    EXPECT_EQ(af().getSelectedAltitude(), 11100) << "a right click adds 1000 ft even with the 100 selector";
    fcu_panel::selectAltitudeStep(1);
    fcu_panel::turnKnob(Knob::Altitude, -1, fcu_panel::kLeftClick);
    EXPECT_EQ(af().getSelectedAltitude(), 10100);

    // A V/S climb far from its target; the update keeps the host on the FCU's value.
    af().setSelectedAltitude(30000);
    sim->tokens().setDouble(token::kAutopilotAltitude, 30000);
    af().setVerticalMode(AF::kVerticalSpeed);
    af().undashVsWindow();
    af().setSelectedVerticalSpeed(5500);
    refresh();
    refresh();
    // The turn below does nothing while the window is dashed, so this makes sure the two updates
    // have left the value showing.
    ASSERT_EQ(af().isVsWindowDashed(), 0);
    fcu_panel::turnKnob(Knob::VerticalSpeed, +1, fcu_panel::kRightClick);
    EXPECT_EQ(af().getSelectedVerticalSpeed(), 6000) << "limited";
    af().dashVsWindow();
    // Set to 0 after dashing, so that a step taken by mistake would show as a value other than 0.
    af().setSelectedVerticalSpeed(0);
    fcu_panel::turnKnob(Knob::VerticalSpeed, +1, fcu_panel::kLeftClick);
    EXPECT_EQ(af().getSelectedVerticalSpeed(), 0) << "nothing while dashed";
}

// The target goes from 359 to 0, never to 360. The turn frame wraps separately: from 0 one step up
// gives 1, then two steps down give 0 and 7, so its range is 0 to 7.
TEST_F(FcuPanelTest, TheHeadingKnobWrapsItsTargetAndItsTurnFrame) {
    sim->tokens().setDouble(token::kAutopilotHeading, 359);
    refresh();
    mark();
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kLeftClick);
    EXPECT_EQ(lastValue(66042), 0);
    EXPECT_EQ(fcu_panel::headingTurnFrame(), 1);
    fcu_panel::turnKnob(Knob::Heading, -1, fcu_panel::kLeftClick);
    fcu_panel::turnKnob(Knob::Heading, -1, fcu_panel::kLeftClick);
    EXPECT_EQ(fcu_panel::headingTurnFrame(), 7);
}

// The host takes a new heading target once a frame: a fast turn's clicks before
// it has are each counted, from the target the knob sent, not from the host's.
TEST_F(FcuPanelTest, AFastTurnOfTheHeadingKnobCountsEveryClick) {
    sim->tokens().setDouble(token::kAutopilotHeading, 100);
    refresh();
    mark();
    // No refresh between the clicks, so the host's target is still 100 throughout: 100 + 3 x 1 +
    // 10 = 113. Counting each click from the host's value would end at 110.
    for (int i = 0; i < 3; ++i) fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kLeftClick);
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kRightClick);
    EXPECT_EQ(lastValue(66042), 113) << "three small steps and a large one within a frame";
    // The host has taken it; another source then sets the host's target: the knob counts from that.
    sim->tokens().setDouble(token::kAutopilotHeading, 113);
    refresh();
    fcu_panel::turnKnob(Knob::Heading, -1, fcu_panel::kLeftClick);
    EXPECT_EQ(lastValue(66042), 112);
    // The knob last sent 112. If it went on from there instead of from the host's new target, the
    // next click would send 113, not 201.
    sim->tokens().setDouble(token::kAutopilotHeading, 200);
    refresh();
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kLeftClick);
    EXPECT_EQ(lastValue(66042), 201);
}

// GA TRK sets the host's heading target from its track every frame: a turn of the knob in the
// heading reference preselects a heading, in the window, and pulling the knob gives HDG on it.
TEST_F(FcuPanelTest, InGoAroundTrackTheHeadingKnobPreselectsTheHeadingThePullEngages) {
    af().engageGoAround();
    refresh();
    ASSERT_EQ(af().getLateralMode(), AF::kGoAroundTrack);
    // The heading the go-around track is flying, in whole degrees, kept to show later that the
    // preselection has not reached the host.
    const int flown = static_cast<int>(std::trunc(sim->tokens().getDouble(token::kAutopilotHeading)));
    mark();
    for (int i = 0; i < 2; ++i) fcu_panel::turnKnob(Knob::Heading, -1, fcu_panel::kRightClick);
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kLeftClick);
    // Two right clicks down and one left click up make -20 + 1 = -19. The remainder can be
    // negative in C++, so 360 is added before the second one: a flown heading of 5 gives -14, then
    // 346.
    const int preselected = ((flown - 19) % 360 + 360) % 360;
    char window[8];
    std::snprintf(window, sizeof window, "%03d", preselected);
    EXPECT_EQ(text(fcu_panel::headingWindowText), window) << "every click counted into the preselection";
    // Several updates, since a preselection that leaked into the host's target might show only
    // after the logic has run.
    for (int i = 0; i < 3; ++i) refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack) << "the go-around track flies on";
    EXPECT_EQ(static_cast<int>(std::trunc(sim->tokens().getDouble(token::kAutopilotHeading))), flown);

    // A right click pulls the knob, but the mode changes on the release, so both calls are needed.
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kRightClick);
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kRightRelease);
    refresh();
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(static_cast<int>(std::trunc(sim->tokens().getDouble(token::kAutopilotHeading))), preselected);
    // In HDG the knob turns the target again, from the heading it now flies.
    mark();
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kLeftClick);
    // The remainder covers a preselection of 359, where one step up is 0.
    EXPECT_EQ(lastValue(66042), (preselected + 1) % 360);

    // Pushed instead of pulled, the preselection goes with the go-around track.
    af().engageGoAround();
    refresh();
    fcu_panel::turnKnob(Knob::Heading, +1, fcu_panel::kRightClick);
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kLeftClick);
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kLeftRelease);
    // A new go-around after the push: a preselection that had survived would show in the window 10
    // degrees away from the heading flown.
    af().engageGoAround();
    refresh();
    const int again = static_cast<int>(std::trunc(sim->tokens().getDouble(token::kAutopilotHeading)));
    std::snprintf(window, sizeof window, "%03d", again);
    EXPECT_EQ(text(fcu_panel::headingWindowText), window) << "no preselection left from the last go-around";
}

// Values come in as doubles of any size, and the setters must bring them into range before they
// become integers. Speeds end at 100 or 990, and NaN gives the lower limit.
TEST_F(FcuPanelTest, ValueCommandsFromOutsideAreLimitedToTheKnobRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        int sent;
    };
    for (Case c : {Case{250, 250}, Case{5000, 990}, Case{-5, 100}, Case{1e300, 990}, Case{nan, 100}}) {
        mark();
        fcu_panel::setSpeedValue(c.value);
        EXPECT_EQ(lastValue(66037), c.sent) << c.value;
    }
    // In track mode the heading command sets the selected track, which can be read directly
    // instead of from a sent event. The same toggle brings in the flight path angle used further
    // down.
    if (!af().isTrackMode()) af().toggleTrackMode();
    // Ordinary values wrap: -90 gives 270, and 725 less two turns gives 5. 1e12 is not wrapped,
    // which would give 280, but falls back to 0.
    for (Case c : {Case{-90, 270}, Case{725, 5}, Case{1e12, 0}}) {
        fcu_panel::setHeadingValue(c.value);
        EXPECT_EQ(af().getSelectedTrack(), c.sent) << c.value;
    }
    af().setVerticalMode(AF::kVerticalSpeed);
    af().undashVsWindow();
    ASSERT_EQ(af().isFpaMode(), 1);
    for (double v : {1e12, -1e12}) {
        fcu_panel::setVerticalSpeedValue(v);
        // The absolute value lets one check serve both ends of the range, 6.0 up and 6.0 down.
        EXPECT_FLOAT_EQ(std::fabs(af().getSelectedFpa()), 6.0f) << v;
    }
    fcu_panel::setAltitudeValue(1e12);
    EXPECT_EQ(af().getSelectedAltitude(), 41000);
}

// The push state lasts only from click to release, and the release does the work: at 12345 ft the
// altitude sent is 12300 and the vertical mode becomes altitude capture.
TEST_F(FcuPanelTest, PushingTheVsKnobLevelsOffAtTheHundredBelow) {
    setAltitude(12345);
    refresh();
    mark();
    fcu_panel::knobCentre(Knob::VerticalSpeed, fcu_panel::kLeftClick);
    EXPECT_EQ(fcu_panel::knobPushState(Knob::VerticalSpeed), fcu_panel::kKnobPushed);
    fcu_panel::knobCentre(Knob::VerticalSpeed, fcu_panel::kLeftRelease);
    EXPECT_EQ(fcu_panel::knobPushState(Knob::VerticalSpeed), fcu_panel::kKnobRest);
    EXPECT_EQ(lastValue(66124), 12300);
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    // A release without a push or pull does nothing.
    mark();
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kRightRelease);
    EXPECT_TRUE(sent().empty());
}

// A left click pushes a knob for managed guidance, a right click pulls it for a selected value,
// and neither acts before the release.
TEST_F(FcuPanelTest, PullingAndPushingTheSpeedAndHeadingKnobsSwitchManagedModes) {
    af().engageManagedSpeed();
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kRightClick);
    EXPECT_EQ(fcu_panel::knobPushState(Knob::Speed), fcu_panel::kKnobPulled);
    EXPECT_EQ(af().isManagedSpeed(), 1) << "the action waits for the release";
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kRightRelease);
    EXPECT_EQ(af().isManagedSpeed(), 0);

    // Mach is put on display first, so the 0 expected after the push proves that engaging managed
    // speed switched it back to knots.
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kLeftClick);
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kLeftRelease);
    EXPECT_EQ(af().isManagedSpeed(), 1);
    EXPECT_EQ(af().getSpeedDisplay(), 0) << "managed speed shows knots";

    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kLeftClick);
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kLeftRelease);
    EXPECT_EQ(af().isManagedHeading(), 1);
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kRightClick);
    // The knob was pulled with the right button but gets a left release. The action follows the
    // state the click left, not the button released.
    fcu_panel::knobCentre(Knob::Heading, fcu_panel::kLeftRelease);
    EXPECT_EQ(af().isManagedHeading(), 0);

    // The wheel on a centre turns one unit.
    af().disengageManagedSpeed();
    mark();
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kWheelDown);
    EXPECT_EQ(lastValue(66037), 249);
}

// The display value is 1 for Mach and 0 for knots. The last press comes in managed speed and must
// leave it at 0.
TEST_F(FcuPanelTest, SpeedMachFlipsTheDisplayUnlessManaged) {
    fcu_panel::pressSpeedMach();
    EXPECT_EQ(af().getSpeedDisplay(), 1);
    fcu_panel::pressSpeedMach();
    EXPECT_EQ(af().getSpeedDisplay(), 0);
    af().engageManagedSpeed();
    fcu_panel::pressSpeedMach();
    EXPECT_EQ(af().getSpeedDisplay(), 0);
}

// Covers the whole path from a mouse position to the knob and on to the host event. The event is
// there right after the click; the window text is read after an update.
TEST_F(FcuPanelTest, AClickOnTheSpeedKnobChangesTheWindowAndSendsTheHostEvent) {
    long fcu = sim->findInstance("Flight Control Unit");
    ASSERT_GE(fcu, 0);
    EXPECT_EQ(elementText(fcu, 110, 40), "250 ") << "amber text ends in one blank";
    mark();
    ASSERT_TRUE(sim->mouse(fcu, 170, 100, fcu_panel::kLeftClick));   // right half of the speed knob
    EXPECT_EQ(lastValue(66037), 251);
    refresh();
    EXPECT_EQ(elementText(fcu, 110, 40), "251 ");
    EXPECT_EQ(sim->mouse(fcu, 1, 1, fcu_panel::kLeftClick), false) << "no area there";
}

// The light's frame is 1 when lit plus 2 at night: lit by day 1, lit at night 3, unpowered at
// night 2. The dot differs, showing 1 by day, 2 at night and 0 without power.
TEST_F(FcuPanelTest, TheAp1LightAndTheManagedDotFollowStateLightingAndPower) {
    // Lets the event sent by the AP1 button reach the autoflight logic; pressing, delivering and
    // refreshing in that order is what changes the autopilot state below.
    routeAutoflightEvents();
    long fcu = sim->findInstance("Flight Control Unit");
    ASSERT_GE(fcu, 0);
    constexpr int kLight = 5109, kDot = 5107;   // the AP1 pushbutton
    struct Case {
        bool engaged;
        int night, powered;
        double light, speedDot;
    };
    for (Case c : {Case{false, 0, 1, 0, 0}, Case{true, 0, 1, 1, 1}, Case{true, 1, 1, 3, 2}, Case{true, 0, 0, 0, 0},
                   Case{true, 1, 0, 2, 0}}) {
        // The button toggles, so it is pressed only when the state differs from the case's; the
        // last three cases leave the autopilot engaged.
        if ((af().getAutopilotState() != 0) != c.engaged) {
            fcu_panel::pressAp1();
            deliver();
            refresh();
        }
        if (c.engaged) af().engageManagedSpeed();
        else af().disengageManagedSpeed();
        sharedData().setInt(kSlotPanelLighting, c.night);
        systems.powered = c.powered;
        ElementHeader* ap1 = nullptr;
        EXPECT_EQ(elementFrame(fcu, kLight, 600, 20, &ap1), c.light) << c.engaged << c.night << c.powered;
        ASSERT_NE(ap1, nullptr);
        // The callback run by elementFrame sets this flag, so it is tested afterwards. Only the
        // lit day frame is bright, not frame 3.
        EXPECT_EQ((ap1->imageFlags & platform::gauge::kImageBright) != 0, c.light == 1);
        EXPECT_EQ(elementFrame(fcu, kDot, 190, 45), c.speedDot);
    }
}

class FdLsSwitchTest : public SpineTest {
protected:
    // Length of the key event log before the click, so the search takes in only events added after
    // it.
    std::size_t mark_ = 0;
};

TEST_F(FdLsSwitchTest, TheLsPushbuttonTakesAClickThroughTheHost) {
    start({"System", "FD-LS Switch"});
    long fdLs = sim->findInstance("FD-LS Switch");
    ASSERT_GE(fdLs, 0);
    const int ls = sharedData().getInt(kSlotLsSwitch);
    ASSERT_TRUE(sim->mouse(fdLs, 110, 20, fcu_panel::kLeftClick));
    EXPECT_EQ(sharedData().getInt(kSlotLsSwitch), ls ? 0 : 1);
    mark_ = sim->keyEvents().log().size();
    ASSERT_TRUE(sim->mouse(fdLs, 30, 20, fcu_panel::kLeftClick));
    // The click's event is delivered at the present clock time before the log is searched for the
    // director toggle.
    sim->keyEvents().deliver(sim->clock().now());
    bool toggled = false;
    for (std::size_t i = mark_; i < sim->keyEvents().log().size(); ++i) toggled |= sim->keyEvents().log()[i].id == 66288;
    EXPECT_TRUE(toggled) << "the FD pushbutton sends the director toggle";
}

// Climb and NAV are set first so that clearing them shows. The speed mode does not go to none but
// to kSpeed, and the toggle is sent exactly once.
TEST_F(FcuPanelTest, TheFdSwitchClearsTheGuidanceModesAndTheLsSwitchFlips) {
    af().setVerticalMode(AF::kClimb);
    af().setLateralMode(AF::kNav);
    mark();
    fd_ls_panel::toggleFlightDirectorSwitch();
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalNone);
    EXPECT_EQ(af().getLateralMode(), AF::kLateralNone);
    EXPECT_EQ(af().getSpeedMode(), AF::kSpeed);
    EXPECT_EQ(sentCount(66288), 1);
    const int ls = sharedData().getInt(kSlotLsSwitch);
    fd_ls_panel::toggleIlsDisplaySwitch();
    EXPECT_EQ(sharedData().getInt(kSlotLsSwitch), ls ? 0 : 1);
}

}  // namespace

namespace {

// Pixels of a rectangle of an image that differ between two pictures.
int changedPixels(cairo_surface_t* a, cairo_surface_t* b, int x0, int y0, int w, int h) {
    // Cairo may hold back drawing, so both surfaces are flushed before their pixels are read
    // directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    // The stride of the first picture serves for both, so they must have the same size and format.
    // The rectangle has to lie inside them, as no bounds are checked.
    int stride = cairo_image_surface_get_stride(a), changed = 0;
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    for (int y = y0; y < y0 + h; ++y) {
        // A pixel takes four bytes and counts once, however many of them differ. Rows are reached
        // through the stride, which may be larger than the width times four.
        for (int x = x0; x < x0 + w; ++x) changed += std::memcmp(pa + y * stride + 4 * x, pb + y * stride + 4 * x, 4) != 0;
    }
    return changed;
}

// Compares the picture before and after one click. The refresh between them carries the new speed
// of 251 into both the host's autopilot and the window.
TEST_F(FcuPanelTest, AKnobClickChangesTheHostAutopilotAndThePictureWhereTheWindowIs) {
    long fcu = sim->findInstance("Flight Control Unit");
    ASSERT_GE(fcu, 0);
    host::ArtworkStore artwork(VELTRA_BINARY_DIR "/artwork");
    cairo_surface_t* before = host::renderGauge(sim->instance(fcu), artwork);
    ASSERT_TRUE(sim->mouse(fcu, 170, 100, fcu_panel::kLeftClick));
    refresh();
    EXPECT_EQ(sim->tokens().getDouble(token::kAutopilotSpeed), 251) << "the host autopilot's selected speed";
    cairo_surface_t* after = host::renderGauge(sim->instance(fcu), artwork);
    EXPECT_GT(changedPixels(before, after, 110, 40, 80, 30), 0) << "the speed window";
    // A control area: it must stay identical, so the change in the speed window cannot come from
    // the whole picture being drawn differently.
    EXPECT_EQ(changedPixels(before, after, 600, 120, 100, 30), 0) << "the face away from the windows and knobs";
    // The two rendered surfaces belong to the test and are released here.
    cairo_surface_destroy(before);
    cairo_surface_destroy(after);
}

}  // namespace
