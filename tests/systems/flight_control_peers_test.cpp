// The module's own peers of the flight-control models answer from the real
// thrust levers, autoflight logic and FMGC, and give the neutral answer when
// an owner is missing.
#include "systems/flight_control_peers.h"

#include <gtest/gtest.h>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Adds to the autoflight fixture a steady airborne state and access to the peers. The tests change
// owners through thrust(), af() and fmgc() and read the result back through peers(), so a peer
// that kept its own copy of a value would fail.
class FlightControlPeersTest : public autoflight_test::AutoflightTest {
protected:
    // Airborne at a speed well above the stall, so the laws' own low-speed
    // protection stays out of what the tests drive by hand.
    void SetUp() override {
        AutoflightTest::SetUp();
        startRunning(false, 10000);
        setIas(250);
        setInFlight(true);
        refresh();
        refresh();
    }
    void TearDown() override {
        // Undoes the callback that SpeedsComeFromTheFmgc installs, while the base fixture is still
        // set up.
        fmgcInputs().isAnyFacEngaged = nullptr;
        AutoflightTest::TearDown();
    }
    FlightControlPeers& peers() { return builtInFlightControlPeers(); }
};

TEST_F(FlightControlPeersTest, AlphaFloorReachesTheThrustLeversAndEndsInTogaLock) {
    EXPECT_FALSE(peers().isAlphaFloorOrTogaLock());
    peers().triggerAlphaFloor();
    EXPECT_EQ(thrust().isAlphaFloor(), 1);
    EXPECT_TRUE(peers().isAlphaFloorOrTogaLock());
    // Ending alpha floor does not lead back to neutral: its flag falls from 1 to 0 while the TOGA
    // lock rises to 1, so the combined answer stays true until the protections are cleared.
    peers().endAlphaFloor();
    EXPECT_EQ(thrust().isAlphaFloor(), 0);
    EXPECT_EQ(thrust().isTogaLock(), 1);
    EXPECT_TRUE(peers().isAlphaFloorOrTogaLock()) << "the TOGA lock counts as well";
    thrust().clearAutothrustProtections();
    EXPECT_FALSE(peers().isAlphaFloorOrTogaLock());
}

TEST_F(FlightControlPeersTest, DisengageTakesTheAutopilotOff) {
    af().pressAp1Button();
    refresh();
    // These two must hold first; with no autopilot engaged, the zeros expected below would prove
    // nothing.
    ASSERT_NE(af().getAutopilotState(), 0);
    ASSERT_NE(sim->tokens().getDouble(token::kAutopilotMaster), 0.0);
    peers().disengageAutopilot();
    refresh();
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_EQ(sim->tokens().getDouble(token::kAutopilotMaster), 0.0) << "the host's master follows";
}

TEST_F(FlightControlPeersTest, NextLegHoldComesFromTheFmgc) {
    EXPECT_FALSE(peers().isNextLegHold());
    fmgc().nextLegIsHold = 1;
    EXPECT_TRUE(peers().isNextLegHold());
}

TEST_F(FlightControlPeersTest, SpeedsComeFromTheFmgc) {
    EXPECT_DOUBLE_EQ(peers().stallSpeed(), getStallSpeed(-1, 0.0));
    EXPECT_GT(peers().stallSpeed(), 80.0) << "a stall speed of the table, not the whole airspeed as margin";
    EXPECT_DOUBLE_EQ(peers().maneuveringSpeed(), fmgc().getManeuveringSpeed());
    // The peer has to agree with the FMGC both before and after this callback answers true; the
    // comparison with the stall speed is made only after it.
    fmgcInputs().isAnyFacEngaged = [] { return true; };
    EXPECT_DOUBLE_EQ(peers().maneuveringSpeed(), fmgc().getManeuveringSpeed());
    EXPECT_GT(peers().maneuveringSpeed(), peers().stallSpeed()) << "clean, the green dot lies above the stall";
}

TEST_F(FlightControlPeersTest, MissingOwnersGiveTheNeutralAnswers) {
    ThrustLevers* levers = engineControlObject();
    // The owners are given non-neutral values before they are removed, so a false answer below can
    // only come from the missing owner.
    levers->triggerAlphaFloor();
    engineControlObject() = nullptr;
    auto* autoflight = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    auto* fmgcObject = sharedData().getPointer<Fmgc>(kSlotFmgc);
    fmgcObject->nextLegIsHold = 1;
    sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, nullptr);
    sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);

    EXPECT_FALSE(peers().isAlphaFloorOrTogaLock());
    EXPECT_FALSE(peers().isNextLegHold());
    EXPECT_FALSE(peers().isAutolandWithAutopilot());
    EXPECT_DOUBLE_EQ(peers().maneuveringSpeed(), -1.0);
    // No result to compare here: the three calls must simply return with no owner present.
    peers().triggerAlphaFloor();
    peers().endAlphaFloor();
    peers().disengageAutopilot();

    // Restored before the base teardown runs. The alpha floor is still 1 from the trigger above;
    // had endAlphaFloor reached the levers, it would be 0.
    engineControlObject() = levers;
    sharedData().setPointer(kSlotAutoflightLogic, autoflight);
    sharedData().setPointer(kSlotFmgc, fmgcObject);
    EXPECT_EQ(levers->isAlphaFloor(), 1) << "nothing reached the levers while they were missing";
}

}  // namespace
