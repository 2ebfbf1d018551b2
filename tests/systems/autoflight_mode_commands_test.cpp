// The FCU's mode commands: which modes they set and which host autopilot
// events they send, checked in the stand-in host's event log.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/base/sim_vars.h"
#include "platform/gauge/host_tokens.h"
#include "tests/platform/win_host_folder.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;
using autoflight_test::Event;
using AF = AutoflightLogic;

// Calls the FCU's commands directly and compares the modes they leave with the exact host events
// they send, in order. The fixture's host effect turns those events into tokens: 66104 and 66103
// switch the altitude hold off and on, 66124 sets its altitude, 66036 the vertical speed, and
// 66037, 66038 and 66042 the speed, Mach and heading. Tests set the flight state, let a frame pass
// so the module reads it, mark the log and then give one command. Tests with a case table drop the
// simulator after a case when the next needs a new panel.
class ModeCommandsTest : public AutoflightTest {
protected:
    // In flight at `altitude`, FCU at `selected`, autothrust active.
    void startCruising(double altitude, int selected, double vs = 0.0) {
        startRunning(true, altitude);
        setVerticalSpeed(vs);
        setIas(250);
        refresh();
        af().setSelectedAltitude(selected);
        af().activateAutothrust();
        // Marked last, so that events from the start and from activating the autothrust do not
        // show up in a test's list.
        mark();
    }
};

TEST(AutoflightTargets, TheAltitudeAndVerticalSpeedStayInTheirRanges) {
    AutoflightLogic af;
    struct Case {
        int in, stored;
    };
    // The range is 0 to 41000 ft, and the setter returns the value it stored. The 1 passes
    // unchanged, so values inside the range are not rounded to the knob's steps.
    for (Case c : {Case{40999, 40999}, Case{41000, 41000}, Case{41500, 41000}, Case{1, 1}, Case{0, 0}, Case{-1000, 0}}) {
        EXPECT_EQ(af.setSelectedAltitude(c.in), c.stored) << c.in;
    }
    // Turning the knob up from 40500 in 1000-ft steps stops at 41000; down below 0 stops at 0.
    int alt = 40500;
    // 40500 + 1000 is cut to 41000, and each further step gives 42000 and is cut again, so the
    // knob rests at the limit instead of wrapping.
    for (int i = 0; i < 3; ++i) alt = af.setSelectedAltitude(alt + 1000);
    EXPECT_EQ(alt, 41000);
    alt = 500;
    for (int i = 0; i < 3; ++i) alt = af.setSelectedAltitude(alt - 1000);
    EXPECT_EQ(alt, 0);

    for (Case c : {Case{6000, 6000}, Case{7000, 6000}, Case{-6500, -6000}, Case{-700, -700}}) {
        af.setSelectedVerticalSpeed(c.in);
        EXPECT_EQ(af.getSelectedVerticalSpeed(), c.stored) << c.in;
    }
}

TEST(AutoflightTargets, ValuesFromOutsideAreBroughtIntoTheKnobsRange) {
    AutoflightLogic af;
    struct Case {
        int in, stored;
    };
    // Tracks wrap where altitudes are cut: 725 less two turns is 5, -10 plus one turn is 350, and
    // 360 becomes 0, so the stored value stays within 0 to 359.
    for (Case c : {Case{725, 5}, Case{-10, 350}, Case{359, 359}, Case{360, 0}}) {
        af.setSelectedTrack(c.in);
        EXPECT_EQ(af.getSelectedTrack(), c.stored) << c.in;
    }
    af.setSelectedFpa(2.5f);
    // A NaN compares false with both limits, so a plain range check could let it through; the
    // setter has to keep the last good angle instead.
    af.setSelectedFpa(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(af.getSelectedFpa(), 2.5f);
    af.setSelectedFpa(9.0f);
    EXPECT_FLOAT_EQ(af.getSelectedFpa(), 6.0f);
    af.setSelectedFpa(-7.0f);
    EXPECT_FLOAT_EQ(af.getSelectedFpa(), -6.0f);
}

TEST_F(ModeCommandsTest, TheConstructionResetsTheHostsSpeedHoldsAndAltitudeHold) {
    startRunning();
    std::vector<std::uint32_t> start;
    // No mark is set, so the whole log since the start is searched. 65860 is in the filter to show
    // that it was not sent: it is a toggle and would arm an autothrottle that is off.
    for (const auto& e : sim->keyEvents().log()) {
        if (e.id == 66113 || e.id == 66110 || e.id == 66104 || e.id == 65860) start.push_back(e.id);
    }
    EXPECT_EQ(start, (std::vector<std::uint32_t>{66113, 66110, 66104})) << "the autothrottle stays as it was (off)";
}

TEST_F(ModeCommandsTest, PullingTheAltitudeKnobWithAutothrustOffChangesNothing) {
    startCruising(10000, 15000);
    // startCruising leaves the autothrust active, so it has to be disconnected before the pull.
    af().disconnectAutothrust(0);
    af().setVerticalMode(AF::kAltitude);
    mark();
    af().pullAltitudeKnob();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);
}

TEST_F(ModeCommandsTest, PullingTheAltitudeKnobOpensAClimbOrDescentTowardTheFcuAltitude) {
    struct Case {
        int selected;
        int mode, speedMode, armed;
        int nearLevelOff;
    };
    // From 10000 ft, a higher selection opens a climb on climb thrust and a lower one a descent on
    // idle thrust, both with altitude armed. 9000 is only 1000 ft away and counts as near the
    // level-off, 5000 does not, and an equal altitude goes straight to the altitude mode on speed.
    for (Case c : {Case{15000, AF::kOpenClimb, AF::kThrustClimb, AF::kAltitude, 0},
                   Case{5000, AF::kOpenDescent, AF::kThrustIdle, AF::kAltitude, 0},
                   Case{9000, AF::kOpenDescent, AF::kThrustIdle, AF::kAltitude, 1},
                   Case{10000, AF::kAltitude, AF::kSpeed, 0, 0}}) {
        startCruising(10000, c.selected, 1200);
        af().setVerticalMode(AF::kAltitude);
        af().setArmedVerticalMode(0);
        mark();
        af().pullAltitudeKnob();
        // The hold is released before the new altitude is written and engaged again after it. The
        // three events are the same for a climb, a descent and level flight.
        EXPECT_EQ(sent(), (std::vector<Event>{{66104, 0}, {66124, c.selected}, {66103, 0}})) << c.selected;
        EXPECT_EQ(af().getVerticalMode(), c.mode) << c.selected;
        EXPECT_EQ(af().getSpeedMode(), c.speedMode) << c.selected;
        EXPECT_EQ(af().getArmedVerticalMode(), c.armed) << c.selected;
        EXPECT_EQ(af().isNearLevelOff(), c.nearLevelOff) << c.selected;
        if (c.mode != AF::kAltitude) {
            EXPECT_EQ(af().isVsWindowDashed(), 1);
            EXPECT_NEAR(thrust().getVerticalSpeedIntegrator(), 1200, 5) << "the present climb seeds the command";
        }
        sim.reset();
    }
}

TEST_F(ModeCommandsTest, OpenDescentFromCruiseStartsTheDescentPhase) {
    startCruising(35000, 10000);
    // The selected 10000 ft lies below the 35000 ft flown, so the pull opens a descent, and that
    // moves the flight phase on from 4 to 5.
    fmgc().setFmsFlightPhase(4);
    af().pullAltitudeKnob();
    EXPECT_EQ(fmgc().getFmsFlightPhase(), 5);
}

TEST_F(ModeCommandsTest, PullingTheVsKnobSelectsThePresentRateAwayFromZero) {
    struct Case {
        double altitude, vs;
        int selected;
        int expectedVs;
    };
    // The direction comes from the FCU altitude. At 9700 ft with 10000 selected, a descent of 200
    // is the wrong way and gives +500; at 10300 a climb of 200 gives -500. A rate that already
    // points to the target is rounded to the nearest hundred: 1240 gives 1200 and -1260 gives
    // -1300.
    for (Case c : {Case{9700, -200, 10000, 500}, Case{9700, 1240, 10000, 1200}, Case{10300, 200, 10000, -500},
                   Case{10300, -1260, 10000, -1300}, Case{10300, -1240, 10000, -1200}}) {
        startCruising(c.altitude, c.selected, c.vs);
        // The window is dashed first, so that the later check shows the pull itself brings the
        // figures back.
        af().dashVsWindow();
        mark();
        af().pullVsKnob();
        EXPECT_EQ(af().getSelectedVerticalSpeed(), c.expectedVs) << c.altitude << " " << c.vs;
        EXPECT_EQ(sent(), (std::vector<Event>{{66124, c.selected}, {66036, c.expectedVs}, {66103, 0}}));
        EXPECT_EQ(af().getVerticalMode(), AF::kVerticalSpeed);
        EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude);
        EXPECT_EQ(af().isVsWindowDashed(), 0);
        sim.reset();
    }
}

TEST_F(ModeCommandsTest, PushingTheVsKnobLevelsOffAtTheHundredFeetBelow) {
    startCruising(12345, 20000, 800);
    af().pushVsKnob();
    // 12345 ft is cut down to 12300 although the aircraft is climbing at 800 ft/min; the selected
    // 20000 ft is not sent.
    EXPECT_EQ(sent(), (std::vector<Event>{{66124, 12300}, {66103, 0}}));
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitudeCapture);
    EXPECT_EQ(af().isVsWindowDashed(), 1);

    // Any autoland stage other than 0 would do for the setup's purpose of having an autoland in
    // progress; both V/S knob actions must then leave the host alone.
    af().setAutolandStage(1);
    mark();
    af().pushVsKnob();
    af().pullVsKnob();
    EXPECT_TRUE(sent().empty()) << "not during autoland";
}

TEST_F(ModeCommandsTest, ExpediteInClimbKeepsTheModeAndInVsOpensAClimb) {
    startCruising(10000, 20000);
    af().setVerticalMode(AF::kClimb);
    af().toggleExpedite();
    EXPECT_EQ(af().isExpediteMode(), 1);
    EXPECT_EQ(af().getVerticalMode(), AF::kClimb);
    EXPECT_TRUE(sent().empty());
    af().toggleExpedite();
    EXPECT_EQ(af().isExpediteMode(), 0);

    af().setVerticalMode(AF::kVerticalSpeed);
    af().toggleExpedite();
    EXPECT_EQ(af().isExpediteMode(), 1);
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    // The earlier toggles sent nothing, so this single altitude event belongs to the step from V/S
    // to the open climb.
    EXPECT_EQ(sentCount(66124), 1);
}

TEST_F(ModeCommandsTest, TheAutothrustButtonActivatesAndDisconnectsWithTheLockBeyondTheManualRange) {
    struct Case {
        int leverAxis;   // lever percent
        int locked;
    };
    for (Case c : {Case{85, 1}, Case{50, 0}}) {
        startCruising(10000, 10000);
        // Turns a lever percentage into the host's signed axis value: 85 % gives 27717 - 16384 =
        // 11333, and 50 % gives 16382 - 16384 = -2.
        thrust().onThrottleAxis(static_cast<int>(190 + c.leverAxis / 100.0 * 32385) - 16384);
        af().disconnectAutothrust(0);
        af().armAutothrust();
        af().pressAutothrustButton(1);
        EXPECT_EQ(af().getAutothrustState(), AF::kAthrActive) << c.leverAxis;
        af().pressAutothrustButton(1);
        EXPECT_EQ(af().getAutothrustState(), AF::kAthrOff) << c.leverAxis;
        // The lock depends on where the levers stand at the disconnect: at 85 % the thrust is
        // held, at 50 % it is not.
        EXPECT_EQ(thrust().isThrustLocked(), c.locked) << c.leverAxis;
        sim.reset();
    }
}

TEST_F(ModeCommandsTest, ManagedClimbArmsOnTheGroundAndEngagesInFlightOnlyWithNav) {
    struct Case {
        bool inFlight;
        int lateral;
        int mode, armed;
        int events;
    };
    // On the ground the push clears the vertical mode and arms the climb without an event. In
    // flight it engages the climb with NAV, and with a heading mode it leaves V/S as it was.
    for (Case c : {Case{false, AF::kLateralNone, AF::kVerticalNone, AF::kClimb, 0},
                   Case{true, AF::kNav, AF::kClimb, AF::kAltitude, 3},
                   Case{true, AF::kHeading, AF::kVerticalSpeed, 0, 0}}) {
        startCruising(c.inFlight ? 10000 : 0, 20000);
        // startCruising always begins in flight, so the ground case is set afterwards and needs
        // its own frame to be read.
        setInFlight(c.inFlight);
        refresh();
        af().setLateralMode(c.lateral);
        af().setVerticalMode(AF::kVerticalSpeed);
        af().setArmedVerticalMode(0);
        mark();
        af().pushAltitudeKnob();
        EXPECT_EQ(af().getVerticalMode(), c.mode) << c.inFlight << c.lateral;
        EXPECT_EQ(af().getArmedVerticalMode(), c.armed) << c.inFlight << c.lateral;
        EXPECT_EQ(static_cast<int>(sent().size()), c.events);
        EXPECT_EQ(af().isVsWindowDashed(), 1);
        sim.reset();
    }
}

TEST_F(ModeCommandsTest, SpeedAndMachTargetsSendThePresentSpeedWithinLimits) {
    startCruising(10000, 10000);
    struct Case {
        double ias;
        int sent;
    };
    // The speed is cut to 100 to 350 kt and its fraction dropped: 251.7 sends 251, not 252.
    for (Case c : {Case{80, 100}, Case{251.7, 251}, Case{420, 350}}) {
        setIas(c.ias);
        refresh();
        mark();
        af().selectSpeedTarget(1);
        EXPECT_EQ(lastValue(66037), c.sent) << c.ias;
        EXPECT_EQ(af().getSpeedMode(), AF::kSpeed);
    }
    struct MachCase {
        double mach;
        int sent;
    };
    // The event carries hundredths of Mach, cut to 60 to 99: 0.785 is 78.5 and sends 78, while 0.5
    // is raised to 60 and 1.2 lowered to 99.
    for (MachCase c : {MachCase{0.5, 60}, MachCase{0.785, 78}, MachCase{1.2, 99}}) {
        sim->tokens().setDouble(token::kMach, host::units::machFromMach(c.mach));
        refresh();
        mark();
        af().selectMachTarget(1);
        EXPECT_EQ(lastValue(66038), c.sent) << c.mach;
        EXPECT_EQ(af().getSpeedMode(), AF::kMach);
    }
    // In an open climb the thrust is fixed by the mode, so a speed selection is refused and the
    // Mach mode from the loop above remains.
    af().setVerticalMode(AF::kOpenClimb);
    mark();
    af().selectSpeedTarget(1);
    EXPECT_TRUE(sent().empty()) << "the thrust modes keep the speed";
    EXPECT_EQ(af().getSpeedMode(), AF::kMach);
}

TEST_F(ModeCommandsTest, TheApproachButtonArmsAndThenLeavesTheApproach) {
    startCruising(4000, 3000);
    af().setLateralMode(AF::kNav);
    af().toggleApproachMode();
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    EXPECT_EQ(af().getArmedLateralMode(), AF::kLocalizer);
    // Arming is kept inside the module; the host hears of the approach only when a mode engages
    // or, as below, when it is left.
    EXPECT_TRUE(sent().empty());

    af().toggleApproachMode();
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(af().getArmedLateralMode(), 0);
    auto events = sent();
    // The size is asserted first because the four entries are then read by index. Only the ids are
    // compared: NAV hold off, approach hold off, heading hold on and a heading value.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].first, 65813u);
    EXPECT_EQ(events[1].first, 65814u);
    EXPECT_EQ(events[2].first, 66106u);
    EXPECT_EQ(events[3].first, 66042u);
}

TEST_F(ModeCommandsTest, PushingTheHeadingKnobArmsNavOnTheGroundOnlyWithAPlan) {
    struct Case {
        bool inFlight;
        int legs;
        int lateral, armed;
    };
    // On the ground a plan of 3 legs lets NAV arm and one of 2 does not. In flight NAV engages at
    // once, even with no legs.
    for (Case c : {Case{false, 3, AF::kLateralNone, AF::kNav}, Case{false, 2, AF::kLateralNone, 0},
                   Case{true, 0, AF::kNav, 0}}) {
        startCruising(c.inFlight ? 8000 : 0, 10000);
        setInFlight(c.inFlight);
        refresh();
        fmgc().getActiveFlightPlan()->LegCount = c.legs;   // a plan of that many legs
        mark();
        af().engageManagedHeading();
        EXPECT_EQ(af().getLateralMode(), c.lateral);
        EXPECT_EQ(af().getArmedLateralMode(), c.armed);
        EXPECT_EQ(af().isManagedHeading(), 1);
        EXPECT_EQ(sent(), (std::vector<Event>{{65798, 0}})) << "the host's heading hold goes on";
        sim.reset();
    }
}

TEST_F(ModeCommandsTest, SrsFliesTheClimbOnTheThrustWithTheHostAltitudeOutOfReach) {
    startCruising(0, 5000);
    // Set to Mach beforehand, so the check below shows that SRS itself returns the display to
    // speed.
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    af().engageSrs();
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kClimb);
    EXPECT_EQ(af().isManagedSpeed(), 1);
    EXPECT_EQ(sharedData().getInt(kSlotFcuSpeedShowsMach), 0);
    // 50000 ft lies above the 41000 ft the FCU can select, so the host's altitude hold does not
    // level the aircraft off; the selected 5000 ft stays out of the event.
    EXPECT_EQ(sent(), (std::vector<Event>{{66124, 50000}, {66103, 0}}));
}

TEST_F(ModeCommandsTest, TrackModeSwapsHeadingAndTrack) {
    startCruising(10000, 10000);
    af().setLateralMode(AF::kHeading);
    af().toggleTrackMode();
    EXPECT_EQ(af().isTrackMode(), 1);
    EXPECT_EQ(af().isFpaMode(), 1);
    EXPECT_EQ(af().getLateralMode(), AF::kTrack);
    af().toggleTrackMode();
    EXPECT_EQ(af().isTrackMode(), 0);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    // Two swaps were made, yet together they send one heading event.
    EXPECT_EQ(sentCount(66042), 1);
}

TEST_F(ModeCommandsTest, LandingAndGoAroundCommandsSendTheirHostModes) {
    startCruising(2000, 5000);
    af().setSelectedVerticalSpeed(-700);
    // The -300 is the vertical speed that the flare sends below, in place of the selected -700.
    af().setTuning(0, 50, -300);
    struct Case {
        const char* name;
        void (AutoflightLogic::*command)();
        std::vector<Event> events;
    };
    // The order matters: the flare overwrites the host's altitude and vertical speed, and the
    // restore then has to send the FCU's 5000 ft and -700 again. The flare's altitude of -2000
    // lies below the ground, so the host keeps descending instead of levelling off.
    const Case cases[] = {
        {"flare", &AutoflightLogic::flare, {{65814, 0}, {65805, 0}, {66103, 0}, {66124, -2000}, {66036, -300}}},
        {"restore", &AutoflightLogic::restoreFcuTargets, {{66124, 5000}, {66036, -700}}},
    };
    for (const Case& c : cases) {
        mark();
        (af().*c.command)();
        EXPECT_EQ(sent(), c.events) << c.name;
    }
    EXPECT_EQ(af().getAutolandStage(), 0) << "the restore ends the autoland";

    af().setLateralMode(AF::kLocalizer);
    mark();
    af().engageGoAround();
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    // At 2000 ft with 5000 selected the go-around arms altitude, whereas engageSrs arms the climb.
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kAltitude) << "below the FCU altitude";
    EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack);
    EXPECT_EQ(sentCount(66124), 1);
    EXPECT_EQ(lastValue(66124), 50000);
    EXPECT_EQ(sentCount(65807), 1);
}

TEST_F(ModeCommandsTest, ASelectedHeadingInTrackModeAllowsForTheDrift) {
    startCruising(10000, 10000);
    sim->tokens().setDouble(token::kBodyVelocityZ, 400.0);   // forward
    sim->tokens().setDouble(token::kBodyVelocityX, 35.0);    // and sideways: about 5 degrees of drift
    refresh();
    double drift = SimVars::getDriftAngleDegrees();
    // Without a real drift the heading and track results would both be 123 and the last check
    // would prove nothing.
    ASSERT_GT(std::fabs(drift), 1.0);
    af().selectHeading(123.4);
    EXPECT_EQ(lastValue(66042), 123);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    af().toggleTrackMode();
    mark();
    af().selectHeading(123.4);
    // The drift is taken off the wanted track and the result rounded to a whole degree: with a
    // drift of +5, 123.4 becomes 118.4 and sends 118.
    EXPECT_EQ(lastValue(66042), static_cast<int>(std::floor(123.4 - drift + 0.5)));
    EXPECT_EQ(af().getLateralMode(), AF::kTrack);
}

TEST_F(ModeCommandsTest, AnArmedHostAutothrottleIsDisarmedAtConstruction) {
    start({"System", "Flight Control Unit"});
    sim->tokens().setDouble(token::kAutothrottleArmed, 1.0);
    refresh();
    mark();
    // A fresh engine control asks the autoflight for the reset; its disarm
    // comes back through the key hook without being taken for a press.
    ThrustLevers* first = engineControlObject();
    // The slot is pointed at the new object before the old one is deleted, so it never refers to
    // freed memory. The panel uses the new object from here on.
    engineControlObject() = new ThrustLevers();
    delete first;
    // Same reset as after a normal start, but led by 65860, because this time the host's
    // autothrottle was found armed.
    EXPECT_EQ(sent(), (std::vector<Event>{{65860, 0}, {66113, 0}, {66110, 0}, {66104, 0}}));
}

// Starts the panel with a saved FCU state on disk and checks what restoreFcuState takes from it,
// what it sends again and where the host's state wins.
class FcuRestoreTest : public ModeCommandsTest {
protected:
    void startWithSnapshot(const std::string& lines, bool hostAutopilotOn) {
        // The file has to exist before start, which is given the folder. The host's autopilot is
        // set only afterwards and read by one frame, so the restore can weigh it against the saved
        // state.
        folder.put("Lumavesta/Veltra/Prefs.cfg", "[T610_DATA]\r\n" + lines);
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit"}, options);
        sim->tokens().setDouble(token::kAutopilotMaster, hostAutopilotOn ? 1.0 : 0.0);
        refresh();
        mark();
        af().restoreFcuState();
    }
    void TearDown() override {
        sim.reset();   // before the folder goes
        ModeCommandsTest::TearDown();
    }
    veltra_test::TempHostFolder folder;
};

TEST_F(FcuRestoreTest, AnOpenClimbComesBackWithItsHostModesAndTheAutopilotFollowsTheHost) {
    // The saved numbers are the values of the mode constants, 8 for kOpenClimb and 3 for
    // kThrustClimb, so renumbering those constants would change what an existing file restores.
    startWithSnapshot(
        "FCU_Autopilot=2\r\nFCU_VerticalMode=8\r\nFCU_ArmedVerticalMode=3\r\nFCU_AutoThrust=2\r\n"
        "FCU_SpeedMode=3\r\nFCU_LateralMode=5\r\nFCU_ManagedHeading=1\r\nFCU_SpeedDisplay=1\r\n",
        true);
    EXPECT_EQ(af().getAutopilotState(), 2);
    EXPECT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    EXPECT_EQ(af().getSpeedMode(), AF::kThrustClimb);
    EXPECT_EQ(af().getAutothrustState(), AF::kAthrActive);
    EXPECT_EQ(af().isManagedHeading(), 1);
    EXPECT_EQ(af().getSpeedDisplay(), 1);
    EXPECT_EQ(sent(), (std::vector<Event>{{66124, af().getSelectedAltitude()}, {66103, 0}, {65807, 0}}));
}

TEST_F(FcuRestoreTest, AVerticalSpeedModeResendsItsRateAndTheHostsAutopilotOffWins) {
    startWithSnapshot("FCU_Autopilot=1\r\nFCU_VerticalMode=5\r\nFCU_VerticalSpeed=1500\r\nFCU_LateralMode=1\r\n", false);
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_EQ(af().getSelectedVerticalSpeed(), 1500);
    // In V/S mode the saved rate is sent in place of an altitude. Lateral mode 1 switches the
    // heading hold off, where mode 5 in the test above switches it on.
    EXPECT_EQ(sent(), (std::vector<Event>{{66036, 1500}, {66103, 0}, {65815, 0}}));
}

TEST_F(FcuRestoreTest, ValuesTheMachinesDoNotHaveAreNotRestored) {
    startWithSnapshot(
        "FCU_Autopilot=7\r\nFCU_VerticalMode=99\r\nFCU_ArmedVerticalMode=-4\r\nFCU_AutoThrust=5\r\n"
        "FCU_SpeedMode=0\r\nFCU_LateralMode=12\r\nFCU_VerticalSpeed=90000\r\n",
        true);
    // The saved 7 is no autopilot state, but the host's master is on, so AP1 is taken to keep the
    // two in step.
    EXPECT_EQ(af().getAutopilotState(), 1);
    EXPECT_EQ(af().getVerticalMode(), AF::kVerticalNone);
    EXPECT_EQ(af().getArmedVerticalMode(), 0);
    EXPECT_EQ(af().getAutothrustState(), AF::kAthrOff);
    EXPECT_EQ(af().getSpeedMode(), AF::kSpeed);
    EXPECT_EQ(af().getLateralMode(), AF::kLateralNone);
    // A mode out of range is dropped for its default, but a rate is a quantity and is cut to the
    // limit, so 90000 comes back as 6000.
    EXPECT_EQ(af().getSelectedVerticalSpeed(), 6000);
}

}  // namespace
