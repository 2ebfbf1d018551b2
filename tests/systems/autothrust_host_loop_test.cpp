// The autothrust closing its loop on the stand-in host's own flight model:
// the module's servo drives the host throttles, the host's engines and
// airframe answer, and the speed holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/flight/flight_simulation.h"
#include "platform/gauge/host_tokens.h"
#include "systems/thrust_ratings.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using AF = AutoflightLogic;

int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

class AutothrustInHostTest : public autoflight_test::AutoflightTest {
protected:
    void TearDown() override {
        sim.reset();   // the host's last events still reach the aircraft
        AutoflightTest::TearDown();
    }
    void startFlying(double altitudeFt, double ias, double selected, double zeroFuelWeightLb = 0.0) {
        start({"System", "Flight Control Unit"});
        flight.attach(*sim);
        host::flight::Placement p;
        p.altitudeFt = altitudeFt;
        p.indicatedKnots = ias;
        p.headingDeg = 270;
        p.gearDown = false;
        p.enginesRunning = true;
        if (zeroFuelWeightLb > 0.0) p.weightLb = zeroFuelWeightLb;
        ASSERT_TRUE(flight.place(p));
        auto& t = sim->tokens();
        t.setDouble(token::kFlightDirector, 1.0);         // flight director
        t.setDouble(token::kAutopilotAltitude, altitudeFt);  // the host autopilot holds the altitude
        t.setDouble(token::kAutopilotSpeed, selected);
        t.setDouble(token::kAltitudeHold, 1.0);
        t.setDouble(token::kAutopilotMaster, 1.0);
        sim->runFrames(18 * 5);
        thrust().onThrottleAxis(axisFor(0));
        thrust().onThrottleAxis(axisFor(85));   // CL
    }
    // The largest speed error against the target over that many seconds.
    double fly(double seconds, double target) {
        double worst = 0.0;
        for (int i = 0; i < static_cast<int>(seconds * 18); ++i) {
            sim->runFrame();
            worst = std::max(worst, std::fabs(flight.indicatedKnots() - target));
        }
        return worst;
    }
    host::flight::FlightSimulation flight;
};

TEST_F(AutothrustInHostTest, SpeedModeTakesTheAircraftToTheSelectedSpeedAndHoldsIt) {
    startFlying(10000, 232, 250);
    af().activateAutothrust();
    ASSERT_EQ(af().getSpeedMode(), AF::kSpeed);
    af().setSelectedAltitude(10000);
    af().setVerticalMode(AF::kAltitude);
    mark();
    fly(60, 250);   // the servo adds thrust and the speed comes up
    EXPECT_GT(sentCount(65820) + sentCount(65821), 0) << "the module drives the host throttles";
    EXPECT_LT(fly(60, 250), 5.0) << "and then holds the speed";
    EXPECT_NEAR(flight.state().altitudeM / 0.3048, 10000, 150);
}

TEST_F(AutothrustInHostTest, WithoutAutothrustTheSpeedIsNotHeld) {
    startFlying(10000, 232, 250);
    fly(60, 250);
    EXPECT_GT(std::fabs(flight.indicatedKnots() - 250.0), 5.0) << "the levers alone do not chase the selected speed";
}

}  // namespace

namespace {

TEST_F(AutothrustInHostTest, OpenClimbAtClimbThrustHoldsTheSpeedWithThePitch) {
    // Heavy enough that the climb rating climbs it at less than the module's
    // largest commanded rate, so the pitch has room to hold the speed.
    startFlying(10000, 250, 250, 150000.0);
    // The host autopilot climbs toward 20000 ft at the vertical speed the module commands.
    sim->tokens().setDouble(token::kAutopilotAltitude, 20000);
    af().activateAutothrust();
    af().setSelectedAltitude(20000);
    af().pullAltitudeKnob();
    ASSERT_EQ(af().getVerticalMode(), AF::kOpenClimb);
    ASSERT_EQ(af().getSpeedMode(), AF::kThrustClimb);
    fly(70, 250);   // the pitch takes the speed over after a swing of a few knots
    double start = flight.state().altitudeM / 0.3048;
    EXPECT_LT(fly(60, 250), 5.0) << "the speed holds through the climb";
    EXPECT_GT(flight.state().altitudeM / 0.3048 - start, 1000) << "the aircraft climbs";
    // The climb rating at the host's outside air temperature and altitude.
    const double climbRating =
        getClimbN1Limit(sim->tokens().getDouble(token::kAmbientTemperature), static_cast<int>(sim->tokens().getDouble(token::kBaroAltitude)));
    EXPECT_NEAR(sim->tokens().getDouble(token::engine(token::kEngineN1, 0)), climbRating, 3.0) << "at climb thrust";
}

}  // namespace

namespace {

TEST_F(AutothrustInHostTest, LeverDetentsGiveTheirThrustOnTheHostEngines) {
    start({"System", "Flight Control Unit"});
    flight.attach(*sim);
    host::flight::Placement p;
    p.enginesRunning = true;
    ASSERT_TRUE(flight.place(p));
    sim->tokens().setDouble(token::kParkingBrake, 1.0);   // parking brake: the aircraft stays where it is
    sim->runFrames(18 * 5);
    // The ratings at the host's outside air temperature and field altitude:
    // FLX at the flexible temperature entered, never below the climb rating at
    // the thrust reduction altitude.
    fmgc().setFlexTemp(41);
    const double t = sim->tokens().getDouble(token::kAmbientTemperature);
    const int a = static_cast<int>(sim->tokens().getDouble(token::kBaroAltitude));
    const double flex = std::max(getFlexN1Limit(t, a, fmgc().getFlexTemp()),
                                 getClimbN1Limit(t, fmgc().getReductionAltitude()));
    const double climb = getClimbN1Limit(t, a);
    const double toga = getTogaN1Limit(t, a);
    ASSERT_GT(toga, flex);
    ASSERT_GT(flex, climb);
    struct Case {
        const char* detent;
        double lever;
        double low, high;   // N1 percent after the engines have spooled
    };
    const Case cases[] = {
        {"TOGA", 100, toga - 3, toga + 3},
        {"IDLE", 0, 15, 30},
        {"FLX", 90, flex - 3, flex + 3},
        {"CL", 85, climb - 3, climb + 3},
        {"IDLE", 0, 15, 30},
    };
    for (const Case& c : cases) {
        thrust().onThrottleAxis(axisFor(c.lever));
        sim->runFrames(18 * 25);
        double n1 = sim->tokens().getDouble(token::engine(token::kEngineN1, 0));
        EXPECT_GE(n1, c.low) << c.detent;
        EXPECT_LE(n1, c.high) << c.detent;
    }
}

}  // namespace
