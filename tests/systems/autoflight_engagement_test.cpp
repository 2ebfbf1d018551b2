// The two autopilots on the host's one autopilot master, the host's own
// autopilot and autothrottle keys, and the autopilot-off warning.
#include <gtest/gtest.h>

#include "platform/gauge/host_tokens.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;

// Checks that the module's autopilot state and the host's single autopilot master stay in step,
// whichever side a change comes from. A pushbutton changes the module first, which then sends the
// master toggle 65580; a pilot key changes the host first, and the module either follows or sends
// the same toggle to undo it. The event counts cover what the module sent since the last mark and
// leave out the pilot's own keys. A frame follows each press or key, so that the host's new state
// is read before anything is checked.
class EngagementTest : public AutoflightTest {
protected:
    void startFlying() {
        startRunning(true, 8000);
        routeAutoflightEvents();
    }
    bool hostAutopilot() { return sim->tokens().getDouble(token::kAutopilotMaster) != 0.0; }
    // Presses a pushbutton as the FCU does and lets the host and the next refresh follow.
    void press(int button) {
        if (button == 1) af().pressAp1Button();
        else af().pressAp2Button();
        refresh();
    }
    void pilotKey(std::uint32_t id) {
        sim->sendPilotEvent(id, 0);
        refresh();
    }
    // Brings the autopilots to `state` through the pushbuttons.
    void reach(int state) {
        if (state == 1 || state == 3) press(1);
        if (state == 2) press(2);
        // State 3 means both autopilots. The second press adds AP2 only while the glideslope is
        // armed and would otherwise transfer to it, so the mode is armed for that press and
        // cleared again for the caller.
        if (state == 3) {
            af().setArmedVerticalMode(AutoflightLogic::kGlideslope);
            press(2);
            af().setArmedVerticalMode(0);
        }
        ASSERT_EQ(af().getAutopilotState(), state);
    }
};

TEST_F(EngagementTest, ThePushbuttonsEngageTransferAndShareTheAutopilots) {
    struct Case {
        int from;
        int button;
        bool glideslopeArmed;
        bool onGround;
        int to;
        // Counts the 65580 events the module sends: one when the state moves between off and
        // engaged, none when one autopilot hands over to the other, because a toggle there would
        // switch the host off.
        int masterToggles;
    };
    const Case cases[] = {
        {0, 1, false, true, 0, 0},    // nothing on the ground
        {0, 1, false, false, 1, 1},
        {0, 2, false, false, 2, 1},
        {1, 1, false, false, 0, 1},
        {2, 2, false, false, 0, 1},
        {1, 2, true, false, 3, 0},    // both only for an approach
        {1, 2, false, false, 2, 0},   // otherwise a transfer, the host's master stays on
        {2, 1, true, false, 3, 0},
        {2, 1, false, false, 1, 0},
        {3, 1, false, false, 2, 0},
        {3, 2, false, false, 1, 0},
        {1, 2, true, true, 2, 0},
    };
    for (const Case& c : cases) {
        startFlying();
        // The starting state is reached in the air, since a press on the ground engages nothing;
        // only then is the aircraft put on the ground for the cases that ask for it.
        reach(c.from);
        setInFlight(!c.onGround);
        af().setArmedVerticalMode(c.glideslopeArmed ? AutoflightLogic::kGlideslope : 0);
        refresh();
        // Marked after the setup, so the toggles sent by reach are not counted for the case.
        mark();
        press(c.button);
        EXPECT_EQ(af().getAutopilotState(), c.to) << c.from << " AP" << c.button;
        EXPECT_EQ(sentCount(65580), c.masterToggles) << c.from << " AP" << c.button;
        EXPECT_EQ(hostAutopilot(), c.to != 0) << c.from << " AP" << c.button;
        sim.reset();
    }
}

TEST_F(EngagementTest, ThePilotsHostKeyDisconnectsWithAWarningThatTheNextPressOnlyAcknowledges) {
    startFlying();
    reach(1);
    pilotKey(65580);
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_EQ(af().isAutopilotOffWarning(), 1);
    EXPECT_FALSE(hostAutopilot());

    mark();
    // The key turns the host's master on again, but the module spends the press on the warning and
    // sends one toggle to bring the master back off.
    pilotKey(65580);
    EXPECT_EQ(af().isAutopilotOffWarning(), 0);
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_FALSE(hostAutopilot()) << "the module put the host's autopilot back off";
    EXPECT_EQ(sentCount(65580), 1);
    EXPECT_EQ(af().isOwnEventPending(), 0) << "its own toggle came back silently";

    pilotKey(65580);
    EXPECT_EQ(af().getAutopilotState(), 1) << "with the warning gone the key engages AP1";
    EXPECT_TRUE(hostAutopilot());
}

TEST_F(EngagementTest, TheHostKeyOnTheGroundIsUndoneAtOnce) {
    startRunning();
    routeAutoflightEvents();
    pilotKey(65580);
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_FALSE(hostAutopilot());
    EXPECT_EQ(af().isAutopilotOffWarning(), 0);
}

TEST_F(EngagementTest, StickKeysDisconnectAnEngagedAutopilotWithTheWarning) {
    // The fixture's host effect does nothing for these two keys, so the master can go off here
    // only through the module's own toggle.
    for (std::uint32_t key : {65615u, 65607u}) {
        startFlying();
        pilotKey(key);
        EXPECT_EQ(af().isAutopilotOffWarning(), 0) << "nothing to disconnect";
        reach(2);
        pilotKey(key);
        EXPECT_EQ(af().getAutopilotState(), 0) << key;
        EXPECT_EQ(af().isAutopilotOffWarning(), 1) << key;
        EXPECT_FALSE(hostAutopilot()) << key;
        sim.reset();
    }
}

TEST_F(EngagementTest, TheHostsAutothrottleKeyWorksTheAutothrustButtonAndIsPutBack) {
    startFlying();
    mark();
    // The pilot's key arms the host's autothrottle first; the module takes it as a button press
    // and sends 65860 back once, which disarms it.
    pilotKey(65860);
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrActive);
    EXPECT_EQ(sentCount(65860), 1);
    EXPECT_EQ(sim->tokens().getDouble(token::kAutothrottleArmed), 0.0) << "the host's autothrottle stays off";

    pilotKey(65860);
    EXPECT_EQ(af().getAutothrustState(), AutoflightLogic::kAthrOff);
    EXPECT_EQ(sim->tokens().getDouble(token::kAutothrottleArmed), 0.0);
}

}  // namespace
