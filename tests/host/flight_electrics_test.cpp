// The stand-in aircraft's electrics and hydraulics during an engine start:
// the generator bus comes up with the core once the generator is switched on,
// the pump pressure builds with it, and the reservoir gives the pressurised
// system its share of fluid.
#include <gtest/gtest.h>

#include "host/flight/electrics.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using host::flight::Electrics;

constexpr double kHydraulicUnit = 0.00047881254488867607;

TEST(ElectricsLaw, GeneratorVoltsAndPumpPressureFollowTheCore) {
    struct Case {
        double n2;
        double volts, psi;
    };
    const Case cases[] = {{0, 0, 0},       {10, 0, 0},       {15, 0, 1500},    {20, 0, 3000},
                          {45, 0, 3000},    {50, 14, 3000},   {55, 28, 3000},   {68, 28, 3000}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Electrics::generatorBusVolts(c.n2, true), c.volts) << c.n2;
        EXPECT_DOUBLE_EQ(Electrics::generatorBusVolts(c.n2, false), 0.0) << c.n2;
        EXPECT_DOUBLE_EQ(Electrics::pumpPressurePsi(c.n2), c.psi) << c.n2;
    }
    EXPECT_DOUBLE_EQ(Electrics::reservoirFraction(0.0), 0.9);
    EXPECT_DOUBLE_EQ(Electrics::reservoirFraction(3000.0), 0.86);
}

class ElectricsHostTest : public FlightFixture {};

TEST_F(ElectricsHostTest, TheGeneratorBusRisesWithTheCoreDuringAStart) {
    event(66241);   // battery
    event(66363);   // generator 1 switched on before the start
    event(66300);   // starter
    run(30.0);
    event(65983);   // fuel and ignition
    double lastVolts = 0.0;
    bool between = false;
    for (int frame = 0; frame < 18 * 40; ++frame) {
        host.runFrame();
        const double n2 = token(token::engine(token::kEngineN2, 0)), volts = token(token::engine(token::kEngineGeneratorBusVoltage, 0));
        if (n2 < 45.0) {
            EXPECT_EQ(volts, 0.0) << "at " << n2 << " % N2";
        }
        if (n2 >= 55.0) {
            EXPECT_EQ(volts, 28.0) << "at " << n2 << " % N2";
        }
        between |= volts > 0.0 && volts < 28.0;
        EXPECT_GE(volts, lastVolts) << "the voltage only rises during the start";
        lastVolts = volts;
    }
    EXPECT_TRUE(between) << "the voltage comes up, not in one step";
    EXPECT_EQ(token(token::kMainBusVoltage), 28.0) << "the main bus on the generator";
    EXPECT_EQ(token(token::kLowVoltageWarning), 0.0);
    EXPECT_NEAR(token(token::engine(token::kEngineHydraulicPressure, 0)) * kHydraulicUnit, 3000.0, 1e-6);
    EXPECT_DOUBLE_EQ(token(token::engine(token::kEngineHydraulicQuantity, 0)), 0.86) << "the pressurised system holds some of the fluid";
    EXPECT_DOUBLE_EQ(token(token::engine(token::kEngineHydraulicQuantity, 1)), 0.9) << "engine 2's system at rest";
}

}  // namespace
