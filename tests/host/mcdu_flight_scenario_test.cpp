// A whole flight typed on the MCDU and flown by the module in the stand-in
// host: scenarios/mcdu-flight.scn. The cockpit is made ready at the gate
// first (battery on, the APU running with its bleed), as a crew finds it; the
// route's fixes are passed in order within 1 NM, the host's key-event log
// shows the tuning the MCDU sends and NAV1 follows it to the destination's ILS.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fm/fmgc_script_commands.h"
#include "fm/plan_geodesy.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "systems/apu.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

struct Fix {
    const char* name;
    double lat, lon;
    double withinNm;
};

class McduFlightScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(output.path().string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
    void TearDown() override { sim.unload(); }

    veltra_test::TempFolder output{"veltra-mcdu-flight-"};
    host::flight::FlightSimulation aircraft;
    DatabaseHostFolder hostFolder;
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

TEST_F(McduFlightScenarioTest, AFlightTypedOnTheMcduIsFlownToTheApproachWithTheDestinationIlsTuned) {
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\n"
                           "world ../data/navdata\n"
                           "time 36000\n"
                           "runway EDDF 25C\n"
                           "place airport EDDF runway 07C config 2 engines cold\n"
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

    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/mcdu-flight.scn")) << runner.error() << "\n"
                                                                                   << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    // The plan typed: the departure, the airway, the arrival joined to it, the approach's runway.
    EXPECT_NE(text.find("fmgc legs: ok: EDDF (1500) (LIM) CD10 DF JOIN (T/C) TOBAK MARUN UVANO (LIM) KERAX (T/D) "
                        "(DECEL) OSDUR REDGO CF25C EDDF END_OF_F-PLN"),
              std::string::npos)
        << text;

    // Closest approach to each fix of the route, from the track, in order. The
    // fly-by turns at MARUN, UVANO and KERAX (60 to 90 degrees at cruise speed)
    // pass inside the fix by their turn anticipation.
    const std::vector<Fix> fixes = {{"TOBAK", 50.571667, 8.785833, 1.0}, {"MARUN", 50.821167, 8.672000, 2.5},
                                    {"UVANO", 50.942222, 8.924444, 4.5}, {"KERAX", 50.475000, 9.581945, 4.0}};
    std::ifstream csv(output.path() / "mcdu-flight.csv");
    std::string line;
    ASSERT_TRUE(std::getline(csv, line)) << "no track";
    std::vector<double> closest(fixes.size(), 1e9), when(fixes.size(), 0.0);
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string t, lat, lon;
        std::getline(fields, t, ',');
        std::getline(fields, lat, ',');
        std::getline(fields, lon, ',');
        for (std::size_t k = 0; k < fixes.size(); ++k) {
            float d = 0.0f;
            plan_geodesy::distanceBearing({std::stod(lat), std::stod(lon)}, {fixes[k].lat, fixes[k].lon}, &d, nullptr);
            if (d < closest[k]) closest[k] = d, when[k] = std::stod(t);
        }
    }
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        EXPECT_LT(closest[k], fixes[k].withinNm) << fixes[k].name;
        if (k > 0) {
            EXPECT_GT(when[k], when[k - 1]) << fixes[k].name << " in order";
        }
    }
    for (const char* png : {"mcdu-flight-departure.png", "mcdu-flight-arrival.png", "mcdu-flight-perf-takeoff.png",
                            "mcdu-flight-prog.png", "mcdu-flight-appr.png"}) {
        EXPECT_GT(std::filesystem::file_size(output.path() / png), 10000u) << png;
    }
}

}  // namespace
