// The scenario that brings the aircraft from cold and dark at the gate to both
// engines running by clicks alone, and releases the parking brake for the
// taxi, run on the stand-in host with the module in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"

namespace {

class ColdAndDarkScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("veltra-cold-" + std::to_string(::getpid()));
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
    DatabaseHostFolder hostFolder;
    host::SimHost sim{hostFolder.options()};
    std::ostringstream out;
    host::ScenarioRunner runner{sim,
                                [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                VELTRA_SOURCE_DIR "/scenarios", out};
};

TEST_F(ColdAndDarkScenarioTest, BothEnginesStartByClicksAndTheAircraftTaxies) {
    // The cockpit as it was left at the end of the last session: batteries off, the APU stopped.
    {
        std::filesystem::create_directories(std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra");
        std::ofstream prefs(std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/Prefs.cfg");
        prefs << "[T610_DATA]\r\nBattery1=0\r\nBattery2=0\r\nAPU_Available=0\r\n";
    }
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 36000\n"
                           "place lat 50.0333 lon 8.5706 elevation 364 heading 250 engines cold\n"
                           "load\n"
                           "run 1\n"))
        << runner.error() << "\n" << out.str();
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/cold-and-dark-to-taxi.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_TRUE(aircraft.engine(0).burning());
    EXPECT_TRUE(aircraft.engine(1).burning());
    EXPECT_TRUE(std::filesystem::exists(folder / "cold-and-dark-overhead.png"));
}

}  // namespace
