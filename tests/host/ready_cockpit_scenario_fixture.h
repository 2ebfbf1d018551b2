#pragma once
// A scenario runner over the stand-in host with the module in this process,
// so a test can reach its objects: the navigation database built from the
// real data, the stand-in aircraft attached, the FMGC command export for the
// status lines, and the output files in a folder of the test's own. The
// cockpit can be made ready at the gate as a crew finds it: the APU running
// with its bleed on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "fm/fmgc_script_commands.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "frame/wiring/option_exports.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "systems/apu.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

class ReadyCockpitScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(output.path().string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        runner.recordTexts();   // the MCDU's screen and the texts are read by scripts run after the load
    }
    void TearDown() override { sim.unload(); }

    // The APU started by its own controls and its bleed on, the host stepping
    // frames until it is available (40 s at most).
    ::testing::AssertionResult startApuWithBleed() {
        Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
        if (!apu) return ::testing::AssertionFailure() << "no APU: the module is not loaded";
        apu->setMasterSwitch(1);
        apu->requestStart();
        for (int i = 0; i < 18 * 40 && !apu->isAvailable(); ++i) sim.runFrame();
        if (apu->isAvailable() != 1) return ::testing::AssertionFailure() << "the APU did not come up";
        apu->setBleedSwitch(1);
        if (apu->isBleedOn() != 1) return ::testing::AssertionFailure() << "the APU bleed is off";
        return ::testing::AssertionSuccess();
    }

    // Cold at the gate of a runway ("<icao> runway <ident>"), the flight's destination runway
    // set for rwy:, the module loaded, the battery on, the APU with its bleed; the module's pause
    // before the top of descent switched off in its options, for a descent started at the (T/D).
    ::testing::AssertionResult readyAtGateWithoutAutoPause(const std::string& gate, const std::string& landingRunway) {
        if (!runner.run("panel ../data/panels/default.pnl\nworld ../data/navdata\ntime 36000\nrunway " +
                        landingRunway + "\nplace airport " + gate + " config 2 engines cold\nload\nevent 66241\nrun 1\n")) {
            return ::testing::AssertionFailure() << runner.error() << "\n" << out.str();
        }
        if (::testing::AssertionResult apu = startApuWithBleed(); !apu) return apu;
        if (SetAutoPause(0) != 1) return ::testing::AssertionFailure() << "the pause option was not taken";
        return ::testing::AssertionSuccess();
    }

    veltra_test::TempFolder output{"veltra-ready-cockpit-"};
    host::flight::FlightSimulation aircraft;
    DatabaseHostFolder hostFolder;   // a fresh install of its own: the module saves its state there
    host::SimHost sim{hostFolder.options()};
    std::ostringstream out;
    static host::ModuleBinding bindModule() {
        host::ModuleBinding binding = host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad);
        binding.setSymbolLookup([](const char* name) -> void* {
            return std::string_view(name) == "FmgcScriptCommand" ? reinterpret_cast<void*>(&FmgcScriptCommand) : nullptr;
        });
        return binding;
    }
    host::ScenarioRunner runner{sim, bindModule, VELTRA_SOURCE_DIR "/scenarios", out};
};
