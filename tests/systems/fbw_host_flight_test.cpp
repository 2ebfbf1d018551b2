// The fly-by-wire laws flown on the stand-in host's flight model: the pilot's
// stick is the host's aileron and elevator axes, the laws answer with the
// host's surface events, and the aircraft's own attitude shows what they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "host/flight/flight_simulation.h"
#include "platform/gauge/host_tokens.h"
#include "systems/fbw_control_laws.h"
#include "systems/flight_control_peers.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using host::flight::kDegree;
using host::flight::kFoot;

constexpr std::uint32_t kPilotElevator = 65762;   // negative pulls
constexpr std::uint32_t kPilotAileron = 65763;    // negative rolls right
constexpr int kFullRight = -16383, kFullPull = -16384, kFullPush = 16383;
constexpr int kFramesPerSecond = 18;

int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

class FbwInHostTest : public autoflight_test::AutoflightTest {
protected:
    void TearDown() override {
        sim.reset();   // the host's last events still reach the aircraft
        AutoflightTest::TearDown();
    }

    void startFlying(double altitudeFt = 10000, double ias = 250, int flapDetent = 0) {
        start({"System", "Flight Control Unit"});
        flight.attach(*sim);
        host::flight::Placement p;
        p.altitudeFt = altitudeFt;
        p.indicatedKnots = ias;
        p.headingDeg = 270;
        p.flapDetent = flapDetent;
        p.gearDown = false;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p));
        double levelN1 = flight.engine(0).n1();
        sim->runFrame();   // the levers are restored on the first step
        // The levers in the manual range at the thrust of level flight.
        thrust().onThrottleAxis(axisFor(levelN1));
        fly(5);   // the laws take the aircraft over with the stick free
    }

    // Body attitude: bank positive right wing down, pitch positive nose up.
    double bank() const { return flight.state().bank / kDegree; }
    double pitch() const { return flight.state().pitch / kDegree; }
    double altitudeFt() const { return flight.state().altitudeM / kFoot; }

    FbwControlLaws& fbw() { return *sharedData().getPointer<FbwControlLaws>(kSlotFbwControlLaws); }

    // Frames with the stick free; `each` sees every frame, `until` stops early.
    void fly(double seconds, const std::function<void()>& each = {}, const std::function<bool()>& until = {}) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            sim->runFrame();
            if (each) each();
            if (until && until()) return;
        }
    }
    // A stick moved to a deflection and held there: the host sends the axis
    // when it moves, not while it rests. Flies on until `until` says so.
    void hold(std::uint32_t axis, int value, double seconds, const std::function<bool()>& until = {},
              const std::function<void()>& each = {}) {
        sim->sendPilotEvent(axis, value);
        fly(seconds, each, until);
    }
    void release(std::uint32_t axis) { sim->sendPilotEvent(axis, 0); }
    // A stick held against its stop that the host keeps reporting every frame
    // (a joystick that sends its axis whether or not it moved).
    void stream(std::uint32_t axis, int value, double seconds, const std::function<void()>& each) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            sim->sendPilotEvent(axis, value);
            sim->runFrame();
            each();
        }
    }

    // Rolls right with half stick until the bank reaches `degrees`, then lets go.
    void rollRightTo(double degrees) {
        hold(kPilotAileron, kFullRight / 2, 20, [&] { return bank() >= degrees; });
        ASSERT_GE(bank(), degrees) << "the aircraft rolls with the stick";
        release(kPilotAileron);
    }

    host::flight::FlightSimulation flight;
};

TEST_F(FbwInHostTest, StickReleasedInAModerateBankHoldsThatBank) {
    startFlying();
    double startAltitude = altitudeFt();
    rollRightTo(20);
    mark();
    fly(3);
    double held = bank();
    EXPECT_NEAR(held, 20.0, 3.0) << "the bank of the release is taken as the one to hold";
    double lowest = held, highest = held;
    fly(30, [&] {
        lowest = std::min(lowest, bank());
        highest = std::max(highest, bank());
    });
    EXPECT_GT(lowest, held - 1.5);
    EXPECT_LT(highest, held + 1.5);
    EXPECT_TRUE(fbw().isBankHoldActive());
    EXPECT_GT(sentCount(FbwControlLaws::kEventAileronSet), 30 * kFramesPerSecond / 2) << "the laws fly the ailerons";
    EXPECT_NEAR(flight.state().loadFactor * std::cos(flight.state().bank), 1.0, 0.015)
        << "the load factor of a level turn is held";
    EXPECT_NEAR(altitudeFt(), startAltitude, 300);
}

TEST_F(FbwInHostTest, StickReleasedInASteepBankReturnsItTo33Degrees) {
    startFlying();
    rollRightTo(45);
    fly(20);
    EXPECT_NEAR(bank(), 33.0, 1.5);
    EXPECT_DOUBLE_EQ(fbw().getHoldBank(), 33.0);
}

TEST_F(FbwInHostTest, TheSameHoldsInALeftBank) {
    startFlying();
    hold(kPilotAileron, -kFullRight / 2, 20, [&] { return bank() <= -45; });
    release(kPilotAileron);
    fly(20);
    EXPECT_NEAR(bank(), -33.0, 1.5);
}

// A short pull or push, then the stick free: the laws hold the new flight
// path at one g instead of returning to level or running away.
TEST_F(FbwInHostTest, StickReleasedAfterAPitchChangeHoldsTheNewPath) {
    struct Case {
        const char* name;
        int stick;
        double low, high;   // the pitch the stick leaves, degrees
    };
    const Case cases[] = {{"pull", kFullPull / 2, 6.0, 14.0}, {"push", kFullPush / 2, -10.0, -4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlying();
        hold(kPilotElevator, c.stick, 3);
        release(kPilotElevator);
        fly(8);   // the load factor settles
        double released = pitch();
        EXPECT_GT(released, c.low);
        EXPECT_LT(released, c.high);
        double lowest = released, highest = released, nzLow = 2.0, nzHigh = 0.0;
        fly(12, [&] {
            lowest = std::min(lowest, pitch());
            highest = std::max(highest, pitch());
            nzLow = std::min(nzLow, flight.state().loadFactor);
            nzHigh = std::max(nzHigh, flight.state().loadFactor);
        });
        EXPECT_GT(lowest, released - 1.5);
        EXPECT_LT(highest, released + 1.5);
        EXPECT_GT(nzLow, 0.96);
        EXPECT_LT(nzHigh, 1.04);
        sim.reset();
    }
}

// Full stick for long: the bank stops at the protection's limit for the
// configuration instead of the airframe's own.
TEST_F(FbwInHostTest, FullStickStopsAtTheBankProtection) {
    struct Case {
        int flapDetent;
        double ias;
        double limit;
        int side;   // 1 right, -1 left
    };
    const Case cases[] = {{0, 250, 67.0 * 0.9, 1}, {2, 200, 45.0 * 0.9, 1}, {0, 250, 67.0 * 0.9, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flaps " << c.flapDetent << " side " << c.side);
        startFlying(10000, c.ias, c.flapDetent);
        auto away = [&] { return bank() * c.side; };   // bank toward the stick
        double highest = away();
        hold(kPilotAileron, kFullRight * c.side, 25, {}, [&] { highest = std::max(highest, away()); });
        EXPECT_GT(highest, c.limit) << "the stick rolls the aircraft up to the limit";
        // The roll's own inertia carries it a little past before the aileron reverses.
        EXPECT_LT(highest, c.limit + 4.0) << "and no further";
        EXPECT_NEAR(away(), c.limit, 1.0) << "where it stays while the stick is held";
        release(kPilotAileron);
        fly(25);
        EXPECT_NEAR(away(), 33.0, 2.0) << "let go, the bank returns to the steepest one held";
        sim.reset();
    }
}

TEST_F(FbwInHostTest, TheHostYawDamperIsEngagedInFlight) {
    startFlying();
    EXPECT_EQ(sim->tokens().getDouble(token::kYawDamper), 1.0);
}

TEST_F(FbwInHostTest, FullPullStopsAtThePitchUpLimit) {
    startFlying();
    mark();
    double highest = pitch();
    hold(kPilotElevator, kFullPull, 15, {}, [&] { highest = std::max(highest, pitch()); });
    EXPECT_GT(highest, 27.0) << "the stick pitches the aircraft up to the limit";
    EXPECT_LT(highest, 31.0) << "and no further";
    EXPECT_GT(pitch(), 20.0) << "the nose is held up after the stick is neutralised";
    EXPECT_GT(sentCount(FbwControlLaws::kEventPitchInputNeutral), 0);
    EXPECT_EQ(lastValue(FbwControlLaws::kEventPitchInputNeutral), 0);
}

TEST_F(FbwInHostTest, FullPushStopsAtThePitchDownLimit) {
    startFlying(20000, 250);
    mark();
    double lowest = pitch();
    hold(kPilotElevator, kFullPush, 12, {}, [&] { lowest = std::min(lowest, pitch()); });
    EXPECT_LT(lowest, -13.0) << "the stick pitches the aircraft down to the limit";
    EXPECT_GT(lowest, -16.0) << "and no further";
    EXPECT_LT(pitch(), -10.0) << "the nose is held down after the stick is neutralised";
    EXPECT_GT(sentCount(FbwControlLaws::kEventPitchInputNeutral), 0);
}

// The host autopilot turns on its heading hold at the bank limit the laws
// give it (15 degrees high up, else 25) while the laws leave the ailerons
// alone; at the disconnect the laws hold the bank of the moment.
TEST_F(FbwInHostTest, AutopilotTurnsAtItsBankLimitAndADisconnectHoldsTheBank) {
    struct Case {
        double altitudeFt;
        double autopilotBank;
    };
    for (const Case& c : {Case{10000, 25.0}, Case{31000, 15.0}}) {
        SCOPED_TRACE(c.altitudeFt);
        startFlying(c.altitudeFt, 250);
        auto& t = sim->tokens();
        t.setDouble(token::kAutopilotHeading, std::fmod(t.getDouble(token::kMagneticHeading) + 120.0, 360.0));   // a long turn to the right
        t.setDouble(token::kHeadingHold, 1.0);
        t.setDouble(token::kAutopilotAltitude, c.altitudeFt);
        t.setDouble(token::kAutopilotVerticalSpeed, 0.0);
        t.setDouble(token::kAltitudeHold, 1.0);
        af().pressAp1Button();
        fly(3);
        mark();
        fly(12);
        EXPECT_NEAR(bank(), c.autopilotBank, 1.0) << "the host autopilot's bank limit";
        EXPECT_EQ(sentCount(FbwControlLaws::kEventAileronSet), 0) << "the laws leave the ailerons to the autopilot";
        EXPECT_EQ(fbw().isReducedBankLimit(), c.autopilotBank < 20.0 ? 1 : 0);

        af().pressAp1Button();
        fly(1);
        ASSERT_EQ(sim->tokens().getDouble(token::kAutopilotMaster), 0.0) << "the autopilot is off";
        mark();
        fly(15);
        EXPECT_NEAR(bank(), c.autopilotBank, 1.0) << "the bank of the disconnect is held";
        EXPECT_GT(sentCount(FbwControlLaws::kEventAileronSet), 0);
        sim.reset();
    }
}

// The protections hold against a stick the host reports every frame, each
// report seen by the laws before the host applies it.
TEST_F(FbwInHostTest, ProtectionsHoldAgainstAStickReportedEveryFrame) {
    struct Case {
        const char* name;
        std::uint32_t axis;
        int value;
        double altitudeFt;
        double limit;   // of the bank or of the nose-up pitch, toward the stick
        double margin;
    };
    const Case cases[] = {
        {"pull", kPilotElevator, kFullPull, 10000, 30.0, 1.0},
        {"push", kPilotElevator, kFullPush, 20000, 15.0, 1.0},
        {"roll", kPilotAileron, kFullRight, 10000, 67.0 * 0.9, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlying(c.altitudeFt, 250);
        auto toward = [&] { return c.axis == kPilotAileron ? bank() : (c.value < 0 ? pitch() : -pitch()); };
        double furthest = toward();
        mark();
        stream(c.axis, c.value, 15, [&] { furthest = std::max(furthest, toward()); });
        EXPECT_GT(furthest, c.limit - 1.0) << "the stick takes the aircraft to the limit";
        EXPECT_LT(furthest, c.limit + c.margin) << "and no further";
        if (c.axis == kPilotElevator) EXPECT_GT(sentCount(FbwControlLaws::kEventPitchInputNeutral), 0);
        else EXPECT_GT(sentCount(FbwControlLaws::kEventAileronSet), 0);
        sim.reset();
    }
}

// The pilot pulls full back with the levers at idle: the pitch protection
// stops the nose at 30 degrees and the speed bleeds away in the zoom until the
// low-speed protection neutralises the stick, retracts the speed brakes and
// calls the alpha floor, which gives full thrust.
TEST_F(FbwInHostTest, LowSpeedFiresAlphaFloor) {
    startFlying(10000, 220);
    const double hostStall = host::flight::Airframe::stallSpeedKnots(0, flight.grossWeightLb());
    EXPECT_NEAR(builtInFlightControlPeers().stallSpeed(), hostStall, 2.0) << "the FMGC's stall speed is the airframe's";
    thrust().onThrottleAxis(axisFor(0));
    fly(1);
    ASSERT_EQ(thrust().isAlphaFloor(), 0);
    mark();
    double slowest = flight.indicatedKnots();
    bool stalled = false;
    auto watch = [&] {
        slowest = std::min(slowest, flight.indicatedKnots());
        stalled = stalled || flight.state().alpha >= flight.model().readout().stallAlpha;
    };
    hold(kPilotElevator, kFullPull, 120, [&] { return thrust().isAlphaFloor() != 0; }, watch);
    ASSERT_TRUE(thrust().isAlphaFloor()) << "slowest " << slowest << " kt";
    EXPECT_TRUE(fbw().isAlphaProtectionActive());
    EXPECT_LT(flight.indicatedKnots(), hostStall + 3.0) << "it fires at the stall speed";
    EXPECT_EQ(lastValue(FbwControlLaws::kEventPitchInputNeutral), 0);
    EXPECT_EQ(lastValue(FbwControlLaws::kEventSpoilerSet), 0) << "the speed brakes retract";
    fly(2, watch);
    EXPECT_EQ(lastValue(65820), 16383) << "full thrust on both engines";
    EXPECT_EQ(lastValue(65821), 16383);
    fly(60, watch);
    EXPECT_FALSE(stalled) << "the wing never passes the stall";
    EXPECT_GT(flight.indicatedKnots(), slowest + 20.0) << "the speed comes back";
    EXPECT_FALSE(fbw().isAlphaProtectionActive());
    EXPECT_EQ(thrust().isAlphaFloor(), 0);
    EXPECT_EQ(thrust().isTogaLock(), 1) << "the thrust stays at TOGA when the alpha floor ends";
}

// The autopilot climbs steeply at idle thrust after a pull: the speed bleeds
// away until the low-speed protection takes the autopilot off and calls the
// alpha floor.
TEST_F(FbwInHostTest, LowSpeedTakesTheAutopilotOff) {
    startFlying(10000, 250);
    thrust().onThrottleAxis(axisFor(0));
    hold(kPilotElevator, kFullPull, 10, [&] { return pitch() >= 20; });
    release(kPilotElevator);
    auto& t = sim->tokens();
    t.setDouble(token::kAutopilotAltitude, 30000);   // the host autopilot climbs at 6000 ft/min
    t.setDouble(token::kAutopilotVerticalSpeed, 6000);
    t.setDouble(token::kAltitudeHold, 1.0);
    af().pressAp1Button();
    fly(1);
    ASSERT_NE(af().getAutopilotState(), 0);
    ASSERT_NE(t.getDouble(token::kAutopilotMaster), 0.0);
    mark();
    fly(60, {}, [&] { return fbw().isAlphaProtectionActive() != 0; });
    ASSERT_TRUE(fbw().isAlphaProtectionActive());
    EXPECT_EQ(af().getAutopilotState(), 0) << "the protection takes the autopilot off";
    EXPECT_EQ(sentCount(65580), 1) << "the host's autopilot master is switched off once";
    EXPECT_EQ(thrust().isAlphaFloor(), 1);
    fly(1);
    EXPECT_EQ(t.getDouble(token::kAutopilotMaster), 0.0);
    EXPECT_EQ(lastValue(65820), 16383) << "full thrust";
}

}  // namespace
