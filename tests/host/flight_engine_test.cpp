// The stand-in engines: spool lag and idle, the start from cold, cut-off,
// flame-out without fuel, reverse, the fuel feed and the electrics they power.
#include <gtest/gtest.h>

#include <cmath>

#include "host/flight/engine.h"
#include "host/flight/fuel_tanks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using host::flight::Engine;
using host::flight::EngineConditions;
using host::flight::FuelTanks;

// One step is one host frame, at 18 frames a second.
constexpr double kDt = 1.0 / 18.0;

// Rounds to the nearest whole step, since a truncated quotient could lose one. 9.8 s becomes 176
// steps and 0.3 s becomes 5. The conditions stay the same throughout the call.
void spin(Engine& e, const EngineConditions& c, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) e.step(kDt, c);
}

TEST(EngineTest, StarterSpinsTheCoreToTwentyFivePercent) {
    Engine e;
    EngineConditions c;
    c.starterEngaged = true;
    spin(e, c, 10.0);
    EXPECT_NEAR(e.n2(), 10.0, 0.1) << "1 %/s";
    EXPECT_FALSE(e.lightOff(true)) << "no light-off below 20 % N2";
    // At 1 %/s, 30 s would give 30 %, so reading 25 % proves that the starter stops there.
    spin(e, c, 20.0);
    EXPECT_NEAR(e.n2(), 25.0, 1e-9);
    EXPECT_FALSE(e.lightOff(false)) << "no light-off without fuel";
    // A successful call changes the engine's state as well as reporting it, so the refusals have
    // to be tested around it in this order.
    ASSERT_TRUE(e.lightOff(true));
    EXPECT_FALSE(e.lightOff(true)) << "a burning engine does not light again";
    // With the starter released, the engine must reach idle on its own combustion.
    c.starterEngaged = false;
    spin(e, c, 20.0);
    EXPECT_TRUE(e.starting());
    spin(e, c, 5.5);
    EXPECT_FALSE(e.starting()) << "idle about 25 s after light-off";
    EXPECT_NEAR(e.n1(), Engine::idleN1(0.0), 1e-6);
    // N2 follows N1 by a straight line once the start is over: an idle N1 of 23.5 % gives about
    // 67.9 %.
    EXPECT_NEAR(e.n2(), 58.0 + 0.42 * e.n1(), 1e-6);
    EXPECT_GT(e.fuelFlowLbPerHour(), 0.0);
    EXPECT_GT(e.oilPressurePsi(), 25.0);
}

TEST(EngineTest, SpoolsWithATwoSecondLagToItsTarget) {
    Engine e;
    // The engine begins already settled at the idle for its altitude, 30.17 % at 10000 ft, so the
    // lag is measured from a known point.
    e.setRunning(10000.0, -5.0);
    double idle = Engine::idleN1(10000.0);
    EXPECT_NEAR(idle, 23.5 + 10000.0 / 1500.0, 1e-12);
    EXPECT_NEAR(e.n1(), idle, 1e-9);
    EngineConditions c;
    c.altitudeFt = 10000.0;
    c.throttle = 16384.0;
    spin(e, c, 2.0);
    // A first-order lag with a time constant of 2 s covers 1 - 1/e, about 63 %, of the gap in 2 s.
    EXPECT_NEAR(e.n1(), idle + (Engine::kMaxN1 - idle) * (1.0 - std::exp(-1.0)), 0.5);
    spin(e, c, 20.0);
    EXPECT_NEAR(e.n1(), Engine::kMaxN1, 0.01);
    c.throttle = 8192.0;
    spin(e, c, 30.0);
    // Throttle 8192 is half of the full 16384, and the N1 target is linear between idle and
    // maximum.
    EXPECT_NEAR(e.n1(), idle + (Engine::kMaxN1 - idle) / 2.0, 0.01);
}

TEST(EngineTest, CutOffSpinsDownAndMissingFuelFlamesOut) {
    Engine e;
    e.setRunning(0.0, 15.0);
    double n2 = e.n2();
    e.cutOff();
    EngineConditions c;
    spin(e, c, 10.0);
    // The core runs down with a 10 s time constant, so 10 s leaves about 37 % of its speed.
    EXPECT_NEAR(e.n2(), n2 * std::exp(-1.0), 0.5);
    EXPECT_EQ(e.thrust(), 0.0);

    // A second engine is needed because the first has been cut off and has no flame left to lose.
    Engine starved;
    starved.setRunning(0.0, 15.0);
    c.fuelAvailable = false;
    // Combustion outlasts the fuel supply by about 10 s: it still burns after 9.8 s and is out by
    // about 10.1 s.
    spin(starved, c, 9.8);
    EXPECT_TRUE(starved.burning());
    spin(starved, c, 0.3);
    EXPECT_FALSE(starved.burning());
}

TEST(EngineTest, ReverseDeploysInTwoSecondsAndPushesBack) {
    Engine e;
    e.setRunning(0.0, 15.0);
    EngineConditions c;
    c.throttle = -8192.0;
    // The reverser moves at about 0.45 a second, so one second catches it in transit and 2.1 s in
    // all brings it to its stop.
    spin(e, c, 1.0);
    EXPECT_NEAR(e.reverser(), 0.45, 0.03);
    spin(e, c, 1.1);
    EXPECT_DOUBLE_EQ(e.reverser(), Engine::kMaxReverser);
    // Reverse thrust is checked only after more time because N1 has to spool up behind the
    // deployed reverser.
    spin(e, c, 8.0);
    EXPECT_LT(e.thrust(), -20000.0);
    EXPECT_GT(e.n1(), 60.0);
    c.throttle = 0.0;
    spin(e, c, 2.1);
    EXPECT_DOUBLE_EQ(e.reverser(), 0.0);
}

// Unlike the tests above, which step an Engine directly, these drive it through the host's events
// and read the tokens.
class EngineHostTest : public FlightFixture {};

TEST_F(EngineHostTest, EngineStartFromColdThroughTheEvents) {
    ASSERT_EQ(token(token::engine(token::kEngineCombustion, 0)), 0.0);
    ASSERT_EQ(token(token::kMainBusVoltage), 0.0);
    event(66241);
    EXPECT_EQ(token(token::kMainBusVoltage), 24.0) << "battery only";
    EXPECT_EQ(token(token::kLowVoltageWarning), 1.0) << "low voltage without a generator";
    event(66300);
    EXPECT_EQ(token(token::engine(token::kEngineStarter, 0)), 1.0);
    run(30.0);
    EXPECT_NEAR(token(token::engine(token::kEngineN2, 0)), 25.0, 1e-6);
    // The starter event toggles, but engages only up to 21 % N2. At 25 % the first press releases
    // it and the next one does nothing.
    event(66300);
    EXPECT_EQ(token(token::engine(token::kEngineStarter, 0)), 0.0) << "a second press above 21 % releases the starter";
    event(66300);
    EXPECT_EQ(token(token::engine(token::kEngineStarter, 0)), 0.0) << "no engagement above 21 %";
    // Fuel has to come on before the unassisted core decays below the 20 % that light-off needs.
    // Combustion shows at once, without waiting for a later run.
    event(65983);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 0)), 1.0);
    EXPECT_EQ(token(token::engine(token::kEngineFuelValve, 0)), 1.0);
    run(30.0);
    // Idle rises with altitude, here 364 ft, which gives about 23.74 %.
    EXPECT_NEAR(token(token::engine(token::kEngineN1, 0)), Engine::idleN1(364.0), 0.05);
    EXPECT_EQ(token(token::engine(token::kEngineGeneratorBusVoltage, 0)), 0.0) << "generator switch still off";
    event(66363);
    run(0.1);
    EXPECT_EQ(token(token::engine(token::kEngineGeneratorBusVoltage, 0)), 28.0);
    EXPECT_EQ(token(token::kMainBusVoltage), 28.0);
    EXPECT_EQ(token(token::kLowVoltageWarning), 0.0);
    EXPECT_GT(token(token::engine(token::kEngineHydraulicPressure, 0)), 0.0) << "hydraulic pressure with the core turning";
    EXPECT_EQ(token(token::kHydraulicSystem), 1.0);
    EXPECT_EQ(token(token::engine(token::kEngineHydraulicPressure, 1)), 0.0) << "the second engine's system is still at rest";
    event(65987);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 0)), 0.0);
    EXPECT_EQ(token(token::engine(token::kEngineFuelValve, 0)), 0.0);
    // Three time constants leave about 5 % of the idle N2, roughly 3.4 %, which is under the limit
    // checked.
    run(30.0);
    EXPECT_LT(token(token::engine(token::kEngineN2, 0)), 5.0);
    EXPECT_EQ(token(token::engine(token::kEngineGeneratorBusVoltage, 0)), 0.0);
}

TEST_F(EngineHostTest, LightOffNeedsFuelInTheSelectedTank) {
    FuelTanks tanks(host.internals());
    tanks.setPounds(FuelTanks::Centre, 0.0);
    event(65962, 6);   // centre tank, which is empty
    EXPECT_EQ(token(token::kFuelSelector), 6.0);
    event(66300);
    // At 1 %/s, 26 s brings the core to 25 %, fast enough to light, so the empty tank is the only
    // reason left for the refusal.
    run(26.0);
    event(65983);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 0)), 0.0);
    EXPECT_EQ(token(token::engine(token::kEngineFuelValve, 0)), 1.0) << "the fuel valve opens all the same";
}

TEST_F(EngineHostTest, EnginesBurnFromTheTanksTheSelectorNames) {
    host::flight::Placement p;
    p.enginesRunning = true;
    // A wing tank holds 2060 x 6.7 = 13802 lb, so 4396 lb remain for the centre.
    p.fuelLb = 32000.0;   // both wings full and some in the centre
    flight.place(p);
    FuelTanks tanks(host.internals());
    // Selects a tank, burns for 60 s and returns the pounds taken from the left, right and centre
    // tanks. Nothing is refilled or reset between calls, so each builds on the last.
    auto burnt = [&](int selector, bool crossfeed) {
        event(65962, selector);
        if (crossfeed) event(66595);
        double left = tanks.pounds(FuelTanks::LeftMain), right = tanks.pounds(FuelTanks::RightMain),
               centre = tanks.pounds(FuelTanks::Centre);
        run(60.0);
        return std::array<double, 3>{left - tanks.pounds(FuelTanks::LeftMain), right - tanks.pounds(FuelTanks::RightMain),
                                     centre - tanks.pounds(FuelTanks::Centre)};
    };
    auto both = burnt(16, false);
    EXPECT_GT(both[0], 0.0);
    EXPECT_NEAR(both[0], both[1], 1e-6);
    EXPECT_EQ(both[2], 0.0);
    auto left = burnt(2, false);
    // Both engines now draw on one tank, which loses twice what it lost while feeding a single
    // engine.
    EXPECT_NEAR(left[0], 2.0 * both[0], 0.02 * both[0]);
    EXPECT_EQ(left[1], 0.0);
    auto centre = burnt(6, false);
    EXPECT_EQ(centre[0], 0.0);
    EXPECT_GT(centre[2], 0.0);
    auto crossfed = burnt(16, true);
    EXPECT_EQ(token(token::kCrossfeed), 1.0);
    EXPECT_NEAR(crossfed[0], crossfed[1], 1e-6);
    // The token holds the level as a fraction of 8388608, so full scale times the tank's capacity
    // gives pounds.
    EXPECT_NEAR(token(token::kTankLeftMainLevel) / 8388608.0 * 2060.0 * 6.7, tanks.pounds(FuelTanks::LeftMain), 1e-6);
    event(65962, 5);
    EXPECT_EQ(token(token::kFuelSelector), 16.0) << "an unknown selector value is ignored";
}

TEST_F(EngineHostTest, AnEngineFlamesOutWhenItsTankRunsDry) {
    host::flight::Placement p;
    p.enginesRunning = true;
    flight.place(p);
    FuelTanks tanks(host.internals());
    // Half a pound is gone within seconds. The flame-out then follows about 10 s after the tank
    // runs dry, which puts it between the checks at 9 s and 15 s.
    tanks.setPounds(FuelTanks::RightMain, 0.5);
    run(9.0);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 1)), 1.0) << "it runs on for a while once the tank is dry";
    run(6.0);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 0)), 1.0);
    EXPECT_EQ(token(token::engine(token::kEngineCombustion, 1)), 0.0) << "engine 2 drew its wing tank dry";
    // Checked just after the flame-out: the warning follows oil pressure and not combustion, so it
    // must not be on yet.
    EXPECT_EQ(token(token::kOilPressureWarning), 0.0);
    run(15.0);
    EXPECT_EQ(token(token::kOilPressureWarning), 1.0) << "its oil pressure falls below 25 psi as it spins down";
}

}  // namespace
