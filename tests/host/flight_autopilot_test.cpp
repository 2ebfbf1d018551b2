// The host autopilot: heading hold within the bank limit the module writes,
// altitude hold as a vertical-speed-to-target mode, localizer and glideslope,
// flight director, yaw damper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/flight/airframe.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using host::flight::kDegree;
using host::flight::kKnot;

// Adds two helpers to the shared flight fixture. Each test places the aircraft, writes tokens or
// sends events, lets whole frames run and then reads the response back through tokens, so both the
// wiring and the control law are exercised.
class HostAutopilotTest : public FlightFixture {
protected:
    // Follows two pointers stored in the host's internals block to the record holding the limit, a
    // float in radians. Both pointers must already be set, as neither is checked. The copies go
    // through memcpy because the fields sit at raw byte offsets.
    void setBankLimit(float radians) {
        std::uint8_t* first = nullptr;
        std::uint8_t* second = nullptr;
        std::memcpy(&first, host.internals().internals() + platform::gauge::host_block::kInternalsFirstRecord, sizeof first);
        std::memcpy(&second, first + platform::gauge::host_block::kFirstRecordSecondPointer, sizeof second);
        std::memcpy(second + platform::gauge::host_block::kSecondRecordBankLimit, &radians, sizeof radians);
    }
    // Runs, returning the largest value the token took.
    double runTrackingMax(double seconds, int id, bool absolute) {
        // Starting from zero means a signed run that stays negative returns 0; pass absolute to
        // catch banks to either side.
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
    // The two limits are 25 and 15 degrees in radians. Testing both shows that the bank follows
    // the written value and not a fixed one.
    for (Case c : {Case{0.4363323f, 25.0}, Case{0.2617994f, 15.0}}) {
        SCOPED_TRACE(c.limitDeg);
        setBankLimit(c.limit);
        // Placing the aircraft again for each case puts it back on heading 90; otherwise the
        // second case would begin on 210 with no turn left to fly.
        placeInAir(8000.0, 250.0, 90.0);
        holdAltitude(8000.0);
        setToken(token::kAutopilotHeading, 210.0);
        event(65807);
        // The turn is 120 degrees. Even at 15 degrees of bank it takes roughly two minutes at this
        // speed, so 200 s covers both reaching the limit and rolling out.
        double maxBank = runTrackingMax(200.0, 80, true);
        EXPECT_LE(maxBank, c.limitDeg + 0.1);
        EXPECT_GE(maxBank, c.limitDeg - 0.5) << "a large heading change banks to the limit";
        EXPECT_NEAR(token(token::kMagneticHeading), 210.0, 0.5);
        EXPECT_NEAR(token(token::kBank), 0.0, 0.5);
        EXPECT_NEAR(token(token::kBaroAltitude), 8000.0, 60.0);
    }
}

TEST_F(HostAutopilotTest, HeadingHoldTakesTheShortWayRound) {
    placeInAir(8000.0, 250.0, 350.0);
    holdAltitude(8000.0);
    // From 350 to 20 is 30 degrees to the right or 330 to the left. A plain subtraction gives -330
    // and would turn the wrong way. Right bank reads negative.
    setToken(token::kAutopilotHeading, 20.0);
    setToken(token::kHeadingHold, 1.0);
    run(3.0);
    EXPECT_LT(token(token::kBank), -5.0) << "a right turn through north";
}

TEST_F(HostAutopilotTest, AltitudeHoldClimbsAtTheSelectedRateAndLevelsOff) {
    placeInAir(3000.0, 250.0);
    event(66231);   // 70 % thrust
    // The climb of 2000 ft at 1500 ft/min takes about 80 s, so the check after 30 s falls in the
    // steady climb and the 150 s that follow contain the level-off.
    event(66124, 5000);
    event(66036, 1500);
    event(65580);
    event(66103);
    run(30.0);
    // The factor turns the token's units into ft/min: 1500 ft/min reads as about 1951.
    EXPECT_NEAR(token(token::kVerticalSpeed) * 0.768946875, 1500.0, 60.0);
    // The minimum starts far above 1 g so that the first sample replaces it. A load factor of 1 g
    // reads 624 in the token, and the level-off must stay within 0.15 g of that.
    double nzMax = 0.0, nzMin = 10.0;
    for (int i = 0; i < 18 * 150; ++i) {
        host.runFrame();
        nzMax = std::max(nzMax, token(token::kLoadFactor) / 624.0);
        nzMin = std::min(nzMin, token(token::kLoadFactor) / 624.0);
    }
    EXPECT_NEAR(token(token::kBaroAltitude), 5000.0, 100.0);
    EXPECT_NEAR(token(token::kVerticalSpeed) * 0.768946875, 0.0, 50.0);
    EXPECT_LE(nzMax, 1.15 + 1e-6);
    EXPECT_GE(nzMin, 0.85 - 1e-6);
}

TEST_F(HostAutopilotTest, NegativeTargetDescendsAtTheSelectedRate) {
    placeInAir(3000.0, 200.0);
    // A target below the ground keeps the descent going: 20 s at 400 ft/min loses only about 133
    // ft, so no level-off can disturb the rate.
    event(66124, -2000);
    event(66036, -400);
    event(65580);
    event(66103);
    run(20.0);
    EXPECT_NEAR(token(token::kVerticalSpeed) * 0.768946875, -400.0, 30.0) << "the flare's descent at 400 ft/min";
}

TEST_F(HostAutopilotTest, ZeroVerticalSpeedHoldsThePresentAltitude) {
    placeInAir(6000.0, 250.0);
    // The target lies 3000 ft above the aircraft, so a selected rate of zero must win over it.
    event(66124, 9000);
    event(66036, 0);
    event(65580);
    event(66103);
    run(60.0);
    EXPECT_NEAR(token(token::kBaroAltitude), 6000.0, 30.0);
}

TEST_F(HostAutopilotTest, MasterOffLeavesTheControlsAndTheDirectorStillShows) {
    placeInAir(8000.0, 250.0, 90.0);
    setToken(token::kAutopilotHeading, 180.0);
    // The modes are set by token and the autopilot master is not switched on here, so the director
    // has a command to show while the aileron stays at exactly zero.
    setToken(token::kHeadingHold, 1.0);
    setToken(token::kFlightDirector, 1.0);
    run(3.0);
    EXPECT_EQ(sim("aileron"), 0.0);
    EXPECT_NEAR(token(token::kBank), 0.0, 1e-9);
    // The 90 degree turn is large enough to hold the command at its limit, 25 degrees here without
    // a call to setBankLimit.
    EXPECT_NEAR(token(token::kFlightDirectorBank), -25.0, 1e-4) << "commanded right bank, with the sign of token 80";
    setToken(token::kAutopilotAltitude, 9000.0);
    setToken(token::kAutopilotVerticalSpeed, 1000.0);
    setToken(token::kAltitudeHold, 1.0);
    run(0.1);
    EXPECT_LT(token(token::kFlightDirectorPitch), token(token::kPitch)) << "a climb commands more nose-up pitch (more negative)";
}

TEST_F(HostAutopilotTest, LocalizerHoldTurnsTowardTheBeam) {
    placeInAir(3000.0, 180.0, 90.0);
    holdAltitude(3000.0);
    setToken(token::kNav1Course, 90.0);
    setToken(token::kCourseValid, 1.0);
    setToken(token::kCourseDeviation, 0.5);   // beam to the right
    event(65805);
    run(3.0);
    EXPECT_LT(token(token::kBank), -5.0) << "right wing down";
    run(20.0);
    // The deviation is written once and stays at 0.5, so the aircraft never closes on the beam and
    // settles on the full intercept: course 90 plus 30 gives 120.
    EXPECT_NEAR(token(token::kMagneticHeading), 120.0, 1.0) << "a 30 degree intercept at most";
    setToken(token::kCourseValid, 0.0);
    run(10.0);
    EXPECT_NEAR(token(token::kBank), 0.0, 0.5) << "no beam: wings level";
}

TEST_F(HostAutopilotTest, GlideslopeCaptureEndsAltitudeHold) {
    placeInAir(3000.0, 160.0, 90.0, 3);
    holdAltitude(3000.0);
    setToken(token::kGlideslopeValid, 1.0);
    // Half deviation is too far from the beam to capture: the approach is only armed, and altitude
    // hold must keep flying.
    setToken(token::kGlideslopeDeviation, 0.5);
    event(65806);
    run(1.0);
    EXPECT_EQ(token(token::kGlideslopeHold), 0.0);
    EXPECT_EQ(token(token::kAltitudeHold), 1.0);
    // Near the beam the two holds change over together, so that both never command the pitch at
    // once.
    setToken(token::kGlideslopeDeviation, 0.05);
    run(0.1);
    EXPECT_EQ(token(token::kGlideslopeHold), 1.0);
    EXPECT_EQ(token(token::kAltitudeHold), 0.0);
    setToken(token::kGlideslopeDeviation, 0.0);
    run(15.0);
    // Converts true airspeed to m/s, takes the sine of a 3 degree path and converts to ft/min: 160
    // kt true gives about -848.
    double expected = -sim("tas") * kKnot * std::sin(3.0 * kDegree) / 0.3048 * 60.0;
    EXPECT_NEAR(sim("vs"), expected, 60.0);
    event(65814);
    EXPECT_EQ(token(token::kGlideslopeHold), 0.0);
    EXPECT_EQ(token(token::kApproachHold), 0.0);
}

TEST_F(HostAutopilotTest, YawDamperWordShowsInTheSameFrame) {
    std::int32_t engaged = 1;
    // Writes the 32-bit word straight into the internals block, in the module's place. A single
    // frame must carry it to the token.
    std::memcpy(host.internals().internals() + 0x108E, &engaged, sizeof engaged);
    host.runFrame();
    EXPECT_EQ(token(token::kYawDamper), 1.0);
    // The same state read by the other route, the aircraft's variables, must agree with the token.
    EXPECT_EQ(host.aircraft().get(524, 0), 1.0);
    engaged = 0;
    std::memcpy(host.internals().internals() + 0x108E, &engaged, sizeof engaged);
    host.runFrame();
    EXPECT_EQ(token(token::kYawDamper), 0.0);
}

}  // namespace
