// Host key events seen by the module's hook: what each one moves in the
// cockpit and which events the module sends back.
#include "frame/wiring/key_event_router.h"

#include <cmath>
#include <string>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "hardware/fcu_hardware_link.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "systems/gated_key_events.h"
#include "systems/thrust_levers.h"
#include "tests/frame/wiring/command_recorder.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Sends host key events through the simulated host into the module's key event hook and checks
// what each one changes. The set-up starts a System and a Flight Control Unit gauge, runs one
// frame and empties the recorder, so calls made while starting don't show up in a test. Cockpit
// handlers are checked by the text of their recorded calls, other effects by reading the state
// itself: switches, lever percentages, internal memory words and the host's event log. Within a
// test the steps share that state, so later checks often build on earlier events.
class KeyEventRouterTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({"System", "Flight Control Unit"});
        sim->runFrame();
        recorder.clear();
    }
    // Empties the recorder first and returns a copy, so the result holds just the calls caused by
    // this one event, in their order. State such as the selected knob is not reset between calls.
    std::vector<std::string> send(std::uint32_t event, std::int32_t value = 0) {
        recorder.clear();
        sim->sendPilotEvent(event, value);
        return recorder.calls;
    }
    // The host's log holds the pilot's events and the module's own under the same id, so the
    // origin tells them apart. The log is not emptied here, so counts add up over a test.
    int countFromModule(std::uint32_t event) const {
        int n = 0;
        for (const auto& e : sim->keyEvents().log()) n += e.id == event && e.origin == host::EventOrigin::Module;
        return n;
    }
    AircraftSystems& systems() { return *sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
    ThrustLevers& levers() { return *engineControlObject(); }
    CommandRecorder recorder;
};

TEST_F(KeyEventRouterTest, HostEventsReachTheirCockpitHandlers) {
    struct Case {
        std::uint32_t event;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {66321, {"increaseBrightness"}},
        {66322, {"decreaseBrightness"}},
        {66380, {"incrementEfisRange"}},
        {66381, {"decrementEfisRange"}},
        {66583, {"incrementEfisMode"}},
        {66584, {"decrementEfisMode"}},
        {66587, {"resetBrightness"}},
        {66588, {"cancelMasterCaution"}},
        {66590, {"cancelMasterWarning"}},
        {65570, {"toggleGearLever"}},
        {66079, {"setGearLever 0"}},
        {66080, {"setGearLever 1"}},
        {65581, {"pressLeftRmpTransfer"}},
        {65588, {"disarmAutobrakeOnBraking"}},
        {65720, {"disarmAutobrakeOnBraking"}},
        {65721, {"disarmAutobrakeOnBraking"}},
        {66387, {"disarmAutobrakeOnBraking"}},
        {66388, {"disarmAutobrakeOnBraking"}},
        {66239, {"onSimToggle66239"}},
        {66379, {"onSimToggle66379"}},
        {65574, {"setLandingLightSwitch 1"}},
        {65751, {"setLandingLightSwitch 1"}},
        {65584, {}},   // baro to the hardware FCU only with the hardware link
        {65549, {}},   // no knob selected: only the common handling
        {65548, {}},
        {66498, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(send(c.event), c.calls) << "event " << c.event;

    // Every flight-control event counts as activity for the system display,
    // the two axes after their own handling too.
    for (std::uint32_t event : {65762u, 65763u, 65764u, 65607u, 65615u, 65611u, 65612u, 65613u, 65608u, 65616u}) {
        EXPECT_EQ(send(event), std::vector<std::string>{"noteFlightControlInput"}) << "event " << event;
    }
    // The same event asked for position 1 in the table above. With the recorder reporting the
    // light as on, it must ask for 0, which shows that the event toggles.
    recorder.landingLightOn = true;
    EXPECT_EQ(send(65574), std::vector<std::string>{"setLandingLightSwitch 0"});
}

TEST_F(KeyEventRouterTest, TheHardwareFcuAndTheAutopilotKeysHaveTheirOwnSteps) {
    // A port other than 0 stands for a connected FCU, so the event that made no call in the table
    // above now syncs the baro setting. The port goes back to 0 before the autopilot keys are
    // tried.
    setFcuComPort(3);
    EXPECT_EQ(send(65584), std::vector<std::string>{"syncBaroToFcuHardware"});
    setFcuComPort(0);

    for (std::uint32_t event : {65554u, 66389u}) {
        sim->runFrames(40);             // well past any earlier gate
        sendGatedKeyEvent(65820, 0);    // which the next gated output then opens
        // Suppression must be off before the event is sent, otherwise finding it on afterwards
        // would prove nothing. The wait and the gated event before this line bring that about in
        // each round, also after the first round has switched it on.
        ASSERT_FALSE(isKeyEventSuppressed());
        send(event);
        EXPECT_TRUE(isKeyEventSuppressed()) << event;
    }
}

TEST_F(KeyEventRouterTest, ASelectedKnobTurnsWithTheIncreaseAndDecreaseKeys) {
    struct Case {
        std::uint32_t select;
        std::uint32_t key;
        std::string call;
    };
    // In the recorded call the first number is the knob, counted from 0, and the second the
    // direction. Keys 65549 and 65548 turn by 1 and -1, while 65757 and 65756 do the same with the
    // fast mark.
    const Case cases[] = {
        {66532, 65549, "turnFcuKnob 0 1"},      {66532, 65548, "turnFcuKnob 0 -1"},
        {66532, 65757, "turnFcuKnob 0 1 fast"}, {66532, 65756, "turnFcuKnob 0 -1 fast"},
        {66509, 65549, "turnFcuKnob 1 1"},      {66509, 65756, "turnFcuKnob 1 -1 fast"},
        {66510, 65548, "turnFcuKnob 2 -1"},     {66510, 65757, "turnFcuKnob 2 1 fast"},
        {66511, 65549, "turnFcuKnob 3 1"},      {66511, 65756, "turnFcuKnob 3 -1 fast"},
    };
    for (const Case& c : cases) {
        send(c.select);
        EXPECT_EQ(send(c.key), std::vector<std::string>{c.call}) << c.select << " then " << c.key;
    }

    send(66509);
    // The stored selection is the knob number plus one, because 0 means that no knob is selected.
    // Event 66509 therefore stores 2, while its turns are recorded as knob 1.
    EXPECT_EQ(getFcuKnobSelection(), 2);
    send(65549);
    send(65548);
    EXPECT_EQ(getFcuKnobSelection(), 2);   // the selection persists
    send(66532);
    EXPECT_EQ(getFcuKnobSelection(), 1);
    // This event drops the selection, so the increase key that follows makes no call, as in the
    // first table.
    send(65550);
    EXPECT_EQ(getFcuKnobSelection(), 0);
    EXPECT_TRUE(send(65549).empty());
}

TEST_F(KeyEventRouterTest, ThePilotsGpsToggleIsCancelledExactlyOnce) {
    sim->keyEvents().clearLog();
    sim->sendPilotEvent(66375, 0);
    // One entry is the pilot's toggle and the other the module's answer, which toggles the setting
    // back. The answer passes through the hook as well, and a third entry would mean that the
    // module had answered itself.
    EXPECT_EQ(sim->keyEvents().countOf(66375), 2);
    EXPECT_EQ(countFromModule(66375), 1);
    // The guard was cleared by the echo: the next toggle is cancelled again.
    sim->sendPilotEvent(66375, 0);
    EXPECT_EQ(countFromModule(66375), 2);
    sim->sendPilotEvent(65550, 0);
    sim->sendPilotEvent(66375, 0);
    EXPECT_EQ(countFromModule(66375), 3);
}

TEST_F(KeyEventRouterTest, TheCockpitStrobeSwitchFollowsTheHostStrobe) {
    struct Case {
        double hostStrobe;
        std::uint32_t event;
        int expected;
    };
    // Event 65560 goes by the host's strobe: on gives switch position 0, off gives 2. Event 66052
    // ends at 2 and 66053 at 0. Each row starts from position 1, so every expected result is a
    // real move.
    const Case cases[] = {{1.0, 65560, 0}, {0.0, 65560, 2}, {1.0, 66052, 2}, {0.0, 66053, 0}};
    for (const Case& c : cases) {
        systems().setStrobeSwitch(1);
        sim->tokens().setDouble(token::kStrobeLights, c.hostStrobe);
        sim->runFrame();
        // Event 65560 depends on the strobe state the module reads, so the test stops here if the
        // frame has not brought the new token value through.
        ASSERT_EQ(SimVars::isStrobeLightOn() != 0, c.hostStrobe != 0.0);
        send(c.event);
        EXPECT_EQ(systems().getStrobeSwitch(), c.expected) << c.event << " with host strobe " << c.hostStrobe;
    }
    // The module's own strobe events (from its switch synchroniser) leave the switch alone.
    recorder.strobeFromSync = true;
    systems().setStrobeSwitch(1);
    send(66053);
    EXPECT_EQ(systems().getStrobeSwitch(), 1);
}

TEST_F(KeyEventRouterTest, BothBatteriesFollowTheHostMasterBattery) {
    struct Case {
        double hostMaster;
        int bat1, bat2;
        int expected1, expected2;
    };
    // With the host master off both batteries must end on, and with it on both must end off. In
    // the second row, toggling both would turn 1, 0 into 0, 1 instead of 1, 1.
    const Case cases[] = {
        {0.0, 0, 0, 1, 1},
        {0.0, 1, 0, 1, 1},   // only the battery that is off is toggled
        {1.0, 1, 1, 0, 0},
        {1.0, 0, 1, 0, 0},
    };
    for (std::uint32_t event : {66241u, 66374u}) {
        for (const Case& c : cases) {
            // The batteries are set by toggling, so each is toggled only when it differs from the
            // row's starting state.
            if (systems().isBatteryOn(0) != c.bat1) systems().toggleBattery(0);
            if (systems().isBatteryOn(1) != c.bat2) systems().toggleBattery(1);
            sim->tokens().setDouble(token::kBatteryMaster, c.hostMaster);
            sim->runFrame();
            send(event);
            EXPECT_EQ(systems().isBatteryOn(0), c.expected1) << event;
            EXPECT_EQ(systems().isBatteryOn(1), c.expected2) << event;
        }
    }
}

TEST_F(KeyEventRouterTest, ThrottleEventsMoveTheLevers) {
    send(65596);   // all throttles full
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(0), 100.0);
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(1), 100.0);
    send(65604);   // cut
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(0), 0.0);
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(1), 0.0);

    send(65963);   // engine 1 full
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(0), 100.0);
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(1), 0.0);
    send(65968);   // engine 2 full
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(1), 100.0);
    send(66636);   // engine 2 -5 %
    EXPECT_LT(levers().getLeverPercent(1), 100.0);
    EXPECT_DOUBLE_EQ(levers().getLeverPercent(0), 100.0);

    // Engine 2 still stands where the -5 % step left it, so a value between 50 and 100 shows that
    // the axis of engine 1 did not touch it.
    send(66420, -16384);   // engine 1 axis to idle
    EXPECT_LT(levers().getLeverPercent(0), 1.0);
    EXPECT_LT(levers().getLeverPercent(1), 100.0);
    EXPECT_GT(levers().getLeverPercent(1), 50.0);
    send(65765, 16383);    // the common axis moves both
    EXPECT_GT(levers().getLeverPercent(0), 90.0);
    EXPECT_GT(levers().getLeverPercent(1), 90.0);
}

TEST_F(KeyEventRouterTest, PushbackSteeringFollowsTheRudderWhileAPushbackRuns) {
    auto* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    ASSERT_NE(aircraft, nullptr);
    auto& internals = sim->internals();
    // Both words are zeroed first, so a later value can only come from the event under test.
    internals.writeInternal<double>(0x15D7, 0.0);
    internals.writeInternal<double>(0x15DF, 0.0);

    aircraft->setPushbackType(1);
    sim->aircraft().set(77, 0, -24.0);   // rudder input left
    sim->runFrame();
    ASSERT_LT(SimVars::getRudderInputPercent(), -10.0);

    send(66498);   // never steers
    EXPECT_EQ(internals.readInternal<double>(0x15D7), 0.0);

    send(65550);
    // Magnetic heading plus variation gives the true heading, left rudder adds 5 degrees, and the
    // factor converts to radians. A true heading of 90 degrees gives 95, or about 1.658.
    double expected = (SimVars::getMagneticHeadingDegrees() + SimVars::getMagneticVariationDegrees() + 5.0) *
                      0.017453292519943295;
    EXPECT_EQ(internals.readInternal<double>(0x15D7), -1.0);
    EXPECT_DOUBLE_EQ(internals.readInternal<double>(0x15DF), expected);

    // The flag is cleared again while the rudder stays deflected, so a flag that remains 0 shows
    // that rudder alone does not steer without a pushback.
    internals.writeInternal<double>(0x15D7, 0.0);
    aircraft->setPushbackType(0);
    send(65550);
    EXPECT_EQ(internals.readInternal<double>(0x15D7), 0.0);
}

TEST_F(KeyEventRouterTest, TheExperienceWordIsClearedOnlyFromOne) {
    auto& internals = sim->internals();
    ASSERT_NE(SimVars::getUserExperience(), 0);
    internals.writeInternal<std::int32_t>(0xA38, 1);
    send(65550);
    EXPECT_EQ(internals.readInternal<std::int32_t>(0xA38), 0);
    // The same event with 2 in the word shows that the module compares with 1 and does not simply
    // write 0 each time.
    internals.writeInternal<std::int32_t>(0xA38, 2);
    send(65550);
    EXPECT_EQ(internals.readInternal<std::int32_t>(0xA38), 2);
}

}  // namespace
