// Acceptance flights of the cockpit module on the stand-in host, run as the
// main job runs them: the module's shared library, the default panel, the
// scenario's own checks of modes, runway positions and key events.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "host/traffic.h"
#include "tests/host/database_scenario_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

class ModuleScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ModuleScenarioTest, FliesWithEveryExpectationMet) {
    // The host folder as installed: the data file's tunings and layouts, the
    // navigation database.
    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder output{"veltra-scenario-"};
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(hostFolder.options());
    aircraft.attach(sim);
    host::Traffic traffic;   // the surrounding traffic the scenarios add
    traffic.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); }, VELTRA_SOURCE_DIR "/scenarios", out);
    runner.setFlight(&aircraft);
    runner.setTraffic(&traffic);
    runner.setOutputFolder(output.path().string());
    ASSERT_TRUE(runner.runFile(std::string(VELTRA_SOURCE_DIR "/scenarios/") + GetParam())) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ModuleScenarioTest, ::testing::Values("ils-approach.scn", "toga-climb.scn",
                                                                         "nd-efis-modes.scn", "rmp-vor-tuning.scn",
                                                                         "tcas-nd-traffic.scn",
                                                                         "open-descent-with-approach-armed.scn"));

}  // namespace
