// The host autopilot: heading hold within the bank limit the module writes,
// altitude hold as a vertical-speed-to-target mode, localizer and glideslope,
// flight director, yaw damper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/flight/airframe.h"
#include "tests/host/flight_fixture.h"

namespace {

using flight_test::FlightFixture;
using host::flight::kDegree;
using host::flight::kKnot;

class HostAutopilotTest : public FlightFixture {
protected:
    void setBankLimit(float radians) {
        std::uint8_t* first = nullptr;
        std::uint8_t* second = nullptr;
        std::memcpy(&first, host.internals().internals() + host::HostInternals::kInternalsFirstRecord, sizeof first);
        std::memcpy(&second, first + host::HostInternals::kFirstRecordSecondPointer, sizeof second);
        std::memcpy(second + host::HostInternals::kSecondRecordBankLimit, &radians, sizeof radians);
    }
    // Runs, returning the largest value the token took.
    double runTrackingMax(double seconds, int id, bool absolute) {
        double worst = 0.0;
        for (int i = 0; i < static_cast<int>(seconds * 18.0); ++i) {
            host.runFrame();
            double v = absolute ? std::fabs(token(id)) : token(id);
            worst = std::max(worst, v);
        }
        return worst;
    }
};

TEST_F(HostAutopilotTest, HeadingHoldTurnsWithinTheBankLimit) {
    struct Case {
        float limit;
        double limitDeg;
    };
    for (Case c : {Case{0.4363323f, 25.0}, Case{0.2617994f, 15.0}}) {
        SCOPED_TRACE(c.limitDeg);
        setBankLimit(c.limit);
        placeInAir(8000.0, 250.0, 90.0);
        holdAltitude(8000.0);
        setToken(107, 210.0);
        event(65807);
        double maxBank = runTrackingMax(200.0, 80, true);
        EXPECT_LE(maxBank, c.limitDeg + 0.1);
        EXPECT_GE(maxBank, c.limitDeg - 0.5) << "a large heading change banks to the limit";
        EXPECT_NEAR(token(81), 210.0, 0.5);
        EXPECT_NEAR(token(80), 0.0, 0.5);
        EXPECT_NEAR(token(74), 8000.0, 60.0);
    }
}

TEST_F(HostAutopilotTest, HeadingHoldTakesTheShortWayRound) {
    placeInAir(8000.0, 250.0, 350.0);
    holdAltitude(8000.0);
    setToken(107, 20.0);
    setToken(106, 1.0);
    run(3.0);
    EXPECT_LT(token(80), -5.0) << "a right turn through north";
}

TEST_F(HostAutopilotTest, AltitudeHoldClimbsAtTheSelectedRateAndLevelsOff) {
    placeInAir(3000.0, 250.0);
    event(66231);   // 70 % thrust
    event(66124, 5000);
    event(66036, 1500);
    event(65580);
    event(66103);
    run(30.0);
    EXPECT_NEAR(token(65) * 0.768946875, 1500.0, 60.0);
    double nzMax = 0.0, nzMin = 10.0;
    for (int i = 0; i < 18 * 150; ++i) {
        host.runFrame();
        nzMax = std::max(nzMax, token(351) / 624.0);
        nzMin = std::min(nzMin, token(351) / 624.0);
    }
    EXPECT_NEAR(token(74), 5000.0, 100.0);
    EXPECT_NEAR(token(65) * 0.768946875, 0.0, 50.0);
    EXPECT_LE(nzMax, 1.15 + 1e-6);
    EXPECT_GE(nzMin, 0.85 - 1e-6);
}

TEST_F(HostAutopilotTest, NegativeTargetDescendsAtTheSelectedRate) {
    placeInAir(3000.0, 200.0);
    event(66124, -2000);
    event(66036, -400);
    event(65580);
    event(66103);
    run(20.0);
    EXPECT_NEAR(token(65) * 0.768946875, -400.0, 30.0) << "the flare's descent at 400 ft/min";
}

TEST_F(HostAutopilotTest, ZeroVerticalSpeedHoldsThePresentAltitude) {
    placeInAir(6000.0, 250.0);
    event(66124, 9000);
    event(66036, 0);
    event(65580);
    event(66103);
    run(60.0);
    EXPECT_NEAR(token(74), 6000.0, 30.0);
}

TEST_F(HostAutopilotTest, MasterOffLeavesTheControlsAndTheDirectorStillShows) {
    placeInAir(8000.0, 250.0, 90.0);
    setToken(107, 180.0);
    setToken(106, 1.0);
    setToken(792, 1.0);
    run(3.0);
    EXPECT_EQ(sim("aileron"), 0.0);
    EXPECT_NEAR(token(80), 0.0, 1e-9);
    EXPECT_NEAR(token(794), -25.0, 1e-4) << "commanded right bank, with the sign of token 80";
    setToken(109, 9000.0);
    setToken(120, 1000.0);
    setToken(108, 1.0);
    run(0.1);
    EXPECT_LT(token(793), token(78)) << "a climb commands more nose-up pitch (more negative)";
}

TEST_F(HostAutopilotTest, LocalizerHoldTurnsTowardTheBeam) {
    placeInAir(3000.0, 180.0, 90.0);
    holdAltitude(3000.0);
    setToken(45, 90.0);
    setToken(851, 1.0);
    setToken(849, 0.5);   // beam to the right
    event(65805);
    run(3.0);
    EXPECT_LT(token(80), -5.0) << "right wing down";
    run(20.0);
    EXPECT_NEAR(token(81), 120.0, 1.0) << "a 30 degree intercept at most";
    setToken(851, 0.0);
    run(10.0);
    EXPECT_NEAR(token(80), 0.0, 0.5) << "no beam: wings level";
}

TEST_F(HostAutopilotTest, GlideslopeCaptureEndsAltitudeHold) {
    placeInAir(3000.0, 160.0, 90.0, 3);
    holdAltitude(3000.0);
    setToken(852, 1.0);
    setToken(850, 0.5);
    event(65806);
    run(1.0);
    EXPECT_EQ(token(111), 0.0);
    EXPECT_EQ(token(108), 1.0);
    setToken(850, 0.05);
    run(0.1);
    EXPECT_EQ(token(111), 1.0);
    EXPECT_EQ(token(108), 0.0);
    setToken(850, 0.0);
    run(15.0);
    double expected = -sim("tas") * kKnot * std::sin(3.0 * kDegree) / 0.3048 * 60.0;
    EXPECT_NEAR(sim("vs"), expected, 60.0);
    event(65814);
    EXPECT_EQ(token(111), 0.0);
    EXPECT_EQ(token(112), 0.0);
}

TEST_F(HostAutopilotTest, YawDamperWordShowsInTheSameFrame) {
    std::int32_t engaged = 1;
    std::memcpy(host.internals().internals() + 0x108E, &engaged, sizeof engaged);
    host.runFrame();
    EXPECT_EQ(token(114), 1.0);
    EXPECT_EQ(host.aircraft().get(524, 0), 1.0);
    engaged = 0;
    std::memcpy(host.internals().internals() + 0x108E, &engaged, sizeof engaged);
    host.runFrame();
    EXPECT_EQ(token(114), 0.0);
}

}  // namespace
