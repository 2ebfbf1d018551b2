// The scenario that starts both engines from the engine-starters panel by
// clicks and tunes NAV1 on the RMP to the departure runway's ILS, run on the
// stand-in host with the module in this process: the scenario makes the
// cockpit ready at the gate itself, the APU running with its bleed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/base/shared_data.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class EngineStartIlsTuningScenarioTest : public ReadyCockpitScenarioTest {};

TEST_F(EngineStartIlsTuningScenarioTest, BothEnginesStartByClicksAndNav1IsTunedToTheIls) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/engine-start-and-ils-tuning.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_TRUE(aircraft.engine(0).burning());
    EXPECT_TRUE(aircraft.engine(1).burning());
    EXPECT_TRUE(std::filesystem::exists(output.path() / "engine-start-rmp.png"));
}

}  // namespace
