// The scenario that starts both engines from the engine-starters panel by
// clicks and tunes NAV1 on the RMP to the departure runway's ILS, run on the
// stand-in host with the module in this process: the cockpit is made ready at
// the gate first, the APU running with its bleed on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "systems/apu.h"
#include "tests/host/database_host_folder.h"

namespace {

class EngineStartIlsTuningScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("veltra-start-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(folder.string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
    void TearDown() override {
        sim.unload();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    host::flight::FlightSimulation aircraft;
    DatabaseHostFolder hostFolder;   // a fresh install of its own: the module saves its state there
    host::SimHost sim{hostFolder.options()};
    std::ostringstream out;
    host::ScenarioRunner runner{sim,
                                [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                VELTRA_SOURCE_DIR "/scenarios", out};
};

TEST_F(EngineStartIlsTuningScenarioTest, BothEnginesStartByClicksAndNav1IsTunedToTheIls) {
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 36000\n"
                           "place airport EDDF runway 25C engines cold\n"
                           "load\n"
                           "event 66241\n"
                           "run 1\n"))
        << runner.error() << "\n" << out.str();
    Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
    ASSERT_NE(apu, nullptr);
    apu->setMasterSwitch(1);
    apu->requestStart();
    for (int i = 0; i < 18 * 40 && !apu->isAvailable(); ++i) sim.runFrame();
    ASSERT_EQ(apu->isAvailable(), 1);
    apu->setBleedSwitch(1);
    ASSERT_EQ(apu->isBleedOn(), 1);

    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/engine-start-and-ils-tuning.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_TRUE(aircraft.engine(0).burning());
    EXPECT_TRUE(aircraft.engine(1).burning());
    EXPECT_TRUE(std::filesystem::exists(folder / "engine-start-rmp.png"));
}

}  // namespace
