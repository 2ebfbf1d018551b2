// The module's own peers of the flight-control models answer from the real
// thrust levers, autoflight logic and FMGC, and give the neutral answer when
// an owner is missing.
#include "systems/flight_control_peers.h"

#include <gtest/gtest.h>

#include "fm/fmgc.h"
#include "frame/shared_data.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"
#include "tests/systems/autoflight_fixture.h"

namespace {

class FlightControlPeersTest : public autoflight_test::AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        startRunning(true, 10000);
    }
    FlightControlPeers& peers() { return builtInFlightControlPeers(); }
};

TEST_F(FlightControlPeersTest, AlphaFloorReachesTheThrustLeversAndEndsInTogaLock) {
    EXPECT_FALSE(peers().isAlphaFloorOrTogaLock());
    peers().triggerAlphaFloor();
    EXPECT_EQ(thrust().isAlphaFloor(), 1);
    EXPECT_TRUE(peers().isAlphaFloorOrTogaLock());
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
    ASSERT_NE(af().getAutopilotState(), 0);
    ASSERT_NE(sim->tokens().getDouble(103), 0.0);
    peers().disengageAutopilot();
    refresh();
    EXPECT_EQ(af().getAutopilotState(), 0);
    EXPECT_EQ(sim->tokens().getDouble(103), 0.0) << "the host's master follows";
}

TEST_F(FlightControlPeersTest, NextLegHoldComesFromTheFmgc) {
    EXPECT_FALSE(peers().isNextLegHold());
    fmgc().nextLegIsHold = 1;
    EXPECT_TRUE(peers().isNextLegHold());
}

TEST_F(FlightControlPeersTest, MissingOwnersGiveTheNeutralAnswers) {
    ThrustLevers* levers = engineControlObject();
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
    peers().triggerAlphaFloor();
    peers().endAlphaFloor();
    peers().disengageAutopilot();

    engineControlObject() = levers;
    sharedData().setPointer(kSlotAutoflightLogic, autoflight);
    sharedData().setPointer(kSlotFmgc, fmgcObject);
    EXPECT_EQ(levers->isAlphaFloor(), 1) << "nothing reached the levers while they were missing";
}

}  // namespace
