// The aircraft-state chain on scripted host variables: the hydraulic systems
// with the PTU's threshold, hysteresis and pressure cap, ground power after
// 60 s parked, and the cabin pressure.
#include <gtest/gtest.h>

#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;
using AS = AircraftState;

class AircraftStateTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked(1.0);
    }
    double green() { return state().getHydraulicPressure(AS::kGreen); }
    double yellow() { return state().getHydraulicPressure(AS::kYellow); }
    int ptu() { return state().getPtuDirection(); }
};

// Engine 1 alone: GREEN rises 100 psi a frame; the PTU starts driving YELLOW
// once GREEN is 500 psi above it, YELLOW stops at 2500 psi without its own
// engine, and the PTU keeps driving until the two read the same multiple of 10.
TEST_F(AircraftStateTest, PtuEngagesAt500PsiKeepsDrivingUntilThePressuresMeetAndCapsYellowAt2500) {
    setParkingBrake(false);
    setN2(0, 60.0);
    ASSERT_EQ(ecam().getPtuSwitch(), 1);
    sim->runFrames(4);
    EXPECT_EQ(green(), 400.0);
    EXPECT_EQ(ptu(), AS::kPtuNone) << "400 psi apart: no transfer";
    sim->runFrame();
    EXPECT_EQ(green(), 500.0);
    EXPECT_EQ(ptu(), AS::kPtuGreenDrivesYellow) << "500 psi apart";

    seconds(60.0);
    EXPECT_EQ(green(), 3000.0);
    EXPECT_EQ(yellow(), 2500.0) << "the PTU alone holds YELLOW 500 psi below the cap";
    EXPECT_EQ(ptu(), AS::kPtuGreenDrivesYellow) << "still driving, 500 psi apart";

    // Engine 2 starts: the PTU still feeds, so YELLOW climbs 5 psi a frame to 3000.
    setN2(1, 60.0);
    sim->runFrames(50);
    EXPECT_EQ(yellow(), 2750.0);
    EXPECT_EQ(ptu(), AS::kPtuGreenDrivesYellow) << "hysteresis: 250 psi apart keeps it driving";
    sim->runFrames(49);
    EXPECT_EQ(yellow(), 2990.0);
    EXPECT_EQ(ptu(), AS::kPtuGreenDrivesYellow);
    sim->runFrame();
    EXPECT_EQ(yellow(), 3000.0);
    EXPECT_EQ(ptu(), AS::kPtuNone) << "equal pressures stop it";
    seconds(5.0);
    EXPECT_EQ(yellow(), 3000.0);
    EXPECT_EQ(ptu(), AS::kPtuNone) << "and it stays off";
}

TEST_F(AircraftStateTest, PtuIsOffWithTheParkingBrakeOrThePushbuttonOff) {
    setParkingBrake(false);
    setN2(0, 60.0);
    seconds(2.0);
    ASSERT_EQ(ptu(), AS::kPtuGreenDrivesYellow);
    setParkingBrake(true);
    sim->runFrame();
    EXPECT_EQ(ptu(), AS::kPtuNone);
    setParkingBrake(false);
    sim->runFrame();
    ASSERT_EQ(ptu(), AS::kPtuGreenDrivesYellow);
    ecam().setPtuSwitch(0);
    sim->runFrame();
    EXPECT_EQ(ptu(), AS::kPtuNone);
}

// Both engines off with the PTU feeding GREEN from the electric pump's YELLOW: GREEN stops at 2500 psi.
TEST_F(AircraftStateTest, ElectricPumpThroughThePtuGivesGreen2500Psi) {
    setParkingBrake(false);
    ecam().setYellowElecPumpSwitch(1);
    seconds(60.0);
    EXPECT_EQ(yellow(), 3000.0) << "the electric pump alone reaches full pressure";
    EXPECT_EQ(green(), 2500.0);
    EXPECT_EQ(ptu(), AS::kPtuYellowDrivesGreen);
    ecam().setYellowElecPumpSwitch(0);
    sim->runFrames(10);
    EXPECT_LT(yellow(), 3000.0) << "without a pump the pressure bleeds away";
}

TEST_F(AircraftStateTest, GroundPowerComesAfterExactly60SecondsParkedAndGoesWhenTheAircraftMoves) {
    setGroundSpeedKnots(3.0);   // rolling: no timer
    sim->runFrame();
    setGroundSpeedKnots(0.0);
    sim->runFrame();   // stopped, engines off, parking brake set: the timer starts in this frame
    const double started = sim->clock().now();
    // "More than 60 s": every frame up to one before the minute is without; the frame that lands
    // on 60 s itself goes either way with the clock's rounding; the one after it has ground power.
    while (sim->clock().now() + 1.5 * kFrame < started + 60.0) {
        sim->runFrame();
        ASSERT_EQ(state().isGpuConnected(), 0) << "at " << sim->clock().now() - started << " s";
    }
    sim->runFrames(2);
    EXPECT_NEAR(sim->clock().now() - started, 60.0 + kFrame, 1e-6);
    EXPECT_EQ(state().isGpuConnected(), 1) << "the first frame after 60 s";

    ecam().setExternalPowerSwitch(1);
    setGroundSpeedKnots(3.0);   // above 1 m/s
    sim->runFrame();
    EXPECT_EQ(state().isGpuConnected(), 0);
    EXPECT_EQ(ecam().getExternalPowerSwitch(), 0) << "the external power switch goes off with it";
}

TEST_F(AircraftStateTest, GroundPowerGoesWithAPushbackOrARunningEngine) {
    struct Case {
        const char* name;
        void (*interrupt)(host::SimHost&);
    };
    const Case cases[] = {
        {"pushback", [](host::SimHost& h) { h.aircraft().set(560, 0, 0.0); }},
        {"engine running", [](host::SimHost& h) { h.tokens().setDouble(token::engine(token::kEngineN1, 0), 20.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim->aircraft().set(560, 0, 3.0);
        sim->tokens().setDouble(token::engine(token::kEngineN1, 0), 0.0);
        seconds(62.0);
        ASSERT_EQ(state().isGpuConnected(), 1);
        ecam().setExternalPowerSwitch(1);
        c.interrupt(*sim);
        sim->runFrames(2);
        EXPECT_EQ(state().isGpuConnected(), 0);
        EXPECT_EQ(ecam().getExternalPowerSwitch(), 0);
    }
}

TEST_F(AircraftStateTest, CabinFollowsTheAircraftOnTheGroundAndHolds8000FeetAndEightPsiAtCruise) {
    sim->tokens().setDouble(token::kBaroAltitude, 1200.0);
    sim->runFrame();
    EXPECT_DOUBLE_EQ(state().getCabinAltitude(), 1200.0);
    EXPECT_DOUBLE_EQ(state().getDifferentialPressure(), 0.0);

    for (int leg : {332, 333, 334}) sim->tokens().setDouble(leg, 0.0);
    sim->tokens().setDouble(token::kBaroAltitude, 39000.0);
    sim->tokens().setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(1000.0));
    sim->runFrame();
    EXPECT_DOUBLE_EQ(state().getCabinAltitude(), 8000.0);
    EXPECT_NEAR(state().getDifferentialPressure(), 8.2, 1e-9);
    EXPECT_NEAR(state().getCabinRate(), 205.13, 0.01);
}

TEST_F(AircraftStateTest, ZoneTemperaturesMoveOneDegreeIn200FramesTowardTheTarget) {
    EXPECT_NEAR(state().getCockpitTemperature(), 24.0f, 0.05f);
    state().setCockpitTargetTemperature(30);
    const float before = state().getCockpitTemperature();
    sim->runFrames(200);
    EXPECT_NEAR(state().getCockpitTemperature() - before, 1.0f, 0.01f);
}

}  // namespace
