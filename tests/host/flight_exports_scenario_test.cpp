// The flight-data records as an outside reader gets them from the module's
// exports while the cockpit runs in the stand-in host: the TCAS selector the
// pilot turns on the transponder panel, the GPWS alert a low pass with the
// gear up latches until ResetInternalData clears it, and the MCDU's display.
#include <gtest/gtest.h>

#include "frame/wiring/flight_exports.h"
#include "tests/host/database_scenario_fixture.h"

namespace {

class FlightExportsScenarioTest : public DatabaseScenarioTest {
protected:
    template <typename F>
    F* exported(const char* name) {
        return reinterpret_cast<F*>(sim.moduleSymbol(name));
    }
};

TEST_F(FlightExportsScenarioTest, TheRecordsReadTheTcasSelectorTheGpwsAlertsAndTheMcdu) {
    // Hamburg, 3 NM before runway 23 at 900 ft with the gear up and slow: the
    // terrain mode arms above 700 ft, the push down below 500 ft calls TOO LOW GEAR.
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 36000\n"
                           "place airport EDDH runway 23 distance 3 alt 900 ias 160 config 3 gear up engines running\n"
                           "load\n"
                           "run 2\n"))
        << runner.error() << "\n" << out.str();
    auto* internal = exported<InternalDataRecord*()>("GetInternalData");
    auto* extended = exported<ExtendedDataRecord*()>("GetExtendedData");
    auto* resetInternal = exported<std::int32_t()>("ResetInternalData");
    ASSERT_TRUE(internal && extended && resetInternal);
    EXPECT_EQ(internal()->tcasMode, 2) << "TCAS ABOVE at load";
    for (std::int32_t alert : internal()->gpwsAlerts) EXPECT_EQ(alert, 0);
    // Read by value: the record is packed on 4 bytes, so its pointers may lie off their alignment.
    const void* mcdu = extended()->mcduDisplay;
    EXPECT_NE(mcdu, nullptr) << "the MCDU gauges made their display at load";

    ASSERT_TRUE(runner.run("click 490 70 on Transponder\n"
                           "set sim elevator 0.6\n"
                           "until sim height below 400 within 60\n"
                           "set sim elevator -0.6\n"
                           "run 2\n"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(internal()->tcasMode, 3) << "TCAS BELOW";
    EXPECT_EQ(internal()->gpwsAlerts[1], 1) << "TOO LOW GEAR latched";

    EXPECT_EQ(resetInternal(), 0);
    for (std::int32_t alert : internal()->gpwsAlerts) EXPECT_EQ(alert, 0);
    EXPECT_EQ(internal()->tcasMode, 3) << "the reset clears the GPWS alerts only";
}

}  // namespace
