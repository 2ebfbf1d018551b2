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
#include "tests/platform/temp_folder.h"

// A copy of the built host folder (data file, database, sounds) of the test's
// own: the module saves its cockpit and FMGC state into the host folder, which
// must not reach another test.
class DatabaseHostFolder {
public:
    DatabaseHostFolder() {
        std::filesystem::copy(VELTRA_BINARY_DIR "/fs", folder_.path(), std::filesystem::copy_options::recursive);
        // A freshly installed cockpit: no saved settings, cockpit or FMGC state.
        std::filesystem::remove_all(folder_.path() / "Lumavesta/Veltra/FMGC");
        std::filesystem::remove(folder_.path() / "Lumavesta/Veltra/Prefs.cfg");
    }
    host::HostOptions options() const {
        host::HostOptions options;
        options.hostFolder = folder_.path().string();
        return options;
    }

private:
    veltra_test::TempFolder folder_{"veltra-host-"};
};

class DatabaseScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(folder.path().string());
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
