#pragma once
// A scenario runner over the stand-in host with the navigation database built
// from the real data and the stand-in aircraft attached, writing its output
// files into a folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/base/module_load.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"

class DatabaseScenarioTest : public ::testing::Test {
public:
    static host::HostOptions hostWithDatabase() {
        host::HostOptions options;
        options.hostFolder = VELTRA_BINARY_DIR "/fs";
        return options;
    }

protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("veltra-scenario-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(folder.string());
    }
    void TearDown() override {
        sim.unload();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    host::flight::FlightSimulation aircraft;
    host::SimHost sim{hostWithDatabase()};
    std::ostringstream out;
    host::ScenarioRunner runner{sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); },
                                VELTRA_SOURCE_DIR "/scenarios", out};
};
