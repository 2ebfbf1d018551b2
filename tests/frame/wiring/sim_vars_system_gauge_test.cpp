// The layer as the module runs it: refreshed by the System gauge on the
// host's services, its writers' events delivered by the host's queue.
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "host/writer_event_effects.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace token = platform::gauge::token;

namespace {

TEST_F(SpineTest, TheSystemGaugeRefreshesTheLayerEveryFrame) {
    start({"System", "Flight Control Unit"});
    host::parkAircraft(*sim);
    host::addWriterEventEffects(*sim);
    sim->runFrame();
    EXPECT_EQ(SimVars::getEngineCount(), 2);
    EXPECT_EQ(SimVars::isOnGround(), 1);
    EXPECT_STREQ(SimVars::getCom1ActiveFrequencyText(), "118.025");
    EXPECT_NEAR(SimVars::getAircraftPosition()[0], 43.6356, 1e-9);
    EXPECT_NEAR(SimVars::getGroundElevationFeet(), 499.0, 1e-9);
    EXPECT_DOUBLE_EQ(SimVars::getSimulationTime(), sim->clock().now());
    EXPECT_EQ(SimVars::getTimeOfDay(), 1);   // morning local time: day
    EXPECT_NE(SimVars::getSimInternalData(), nullptr);

    sim->tokens().setDouble(token::kIndicatedAirspeed, 140.0);
    sim->runFrame();
    EXPECT_EQ(SimVars::getIndicatedAirspeedRounded(), 140);

    // A writer's event goes through the host's queue and the module's own hook.
    SimVars::setNav1Frequency(110.30);
    sim->runFrame();
    EXPECT_EQ(sim->keyEvents().countOf(SimVars::kEventNav1Set), 1);
    sim->runFrame();
    EXPECT_STREQ(SimVars::getNav1ActiveFrequencyText(), "110.300");
}

}  // namespace
