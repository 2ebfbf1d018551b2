#pragma once
// A scenario runner over the stand-in host with the navigation database built
// from the real data and the stand-in aircraft attached, writing its output
// files into a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/base/module_load.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

class DatabaseScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(folder.path().string());
        runner.recordTexts();   // texts are read by scripts run after the load
    }
    void TearDown() override { sim.unload(); }
    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder folder{"veltra-scenario-"};
    host::flight::FlightSimulation aircraft;
    host::SimHost sim{hostFolder.options()};
    std::ostringstream out;
    host::ScenarioRunner runner{sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); },
                                VELTRA_SOURCE_DIR "/scenarios", out};
};
