// A pilot's saved flight in the stand-in host: the cockpit flying a plan
// imported from the host GPS, the flight saved mid-route, the module stopped
// and loaded again, the flight opened: the FMGC has the same plan and the
// same active leg, and the FCU is in NAV again. The MCDU display is not built
// yet; the test stands in for it where the FMGC asks whether it exists, and
// presses its import key by calling the import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fm/fmgc.h"
#include "fm/sim_flight_plan_import.h"
#include "fm/wide_field.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/gps_plan.h"
#include "host/scenario.h"
#include "host/scenario_saved_flight.h"
#include "systems/autoflight_logic.h"
#include "tests/platform/temp_folder.h"

namespace {

class SavedFlightScenarioTest : public ::testing::Test {
protected:
    SavedFlightScenarioTest() {
        std::filesystem::copy(VELTRA_BINARY_DIR "/fs", root(), std::filesystem::copy_options::recursive);
        // A fresh install: no state another run saved.
        std::filesystem::remove_all(root() + "/Lumavesta/Veltra/FMGC");
        std::filesystem::remove(root() + "/Lumavesta/Veltra/Prefs.cfg");
        std::ofstream(root() + "/test.pnl") << "window 0 2d visible main\ngauge 0 System\ngauge 0 Flight Control Unit\n";
        host::HostOptions options;
        options.hostFolder = root();
        sim = std::make_unique<host::SimHost>(options);
        flight.attach(*sim);
        gps.attach(*sim);
        runner = std::make_unique<host::ScenarioRunner>(
            *sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); }, root(), log);
        runner->setFlight(&flight);
        runner->setGps(&gps);
    }
    ~SavedFlightScenarioTest() override { sim->unload(); }

    std::string root() const { return folder.path().string(); }
    bool run(const std::string& script) {
        if (runner->run(script)) return true;
        ADD_FAILURE() << runner->error() << "\n" << log.str();
        return false;
    }
    Fmgc& fmgc() { return *sharedData().getPointer<Fmgc>(kSlotFmgc); }
    AutoflightLogic& autoflight() { return *sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }
    // The MCDU display exists from now on for this module load's FMGC.
    void mcduStands() {
        Fmgc::FrameLinks links;
        links.mcduExists = [] { return true; };
        fmgc().setFrameLinks(links);
    }
    // The active plan's legs without the points the computation adds, and the active one.
    std::vector<std::string> planLegs() {
        std::vector<std::string> names;
        FlightPlan& plan = *fmgc().getActiveFlightPlan();
        for (int i = 0; i < plan.getLegCount(); ++i) {
            const FlightPlanLeg& leg = plan.Legs[i];
            if (leg.Type == kLegVirtual) continue;
            std::u16string_view name = wideFieldView(leg.Name);
            names.push_back(std::string(name.begin(), name.end()) + (i == plan.getActiveLegIndex() ? " <" : ""));
        }
        return names;
    }

    veltra_test::TempFolder folder{"veltra-saved-flight-"};
    std::unique_ptr<host::SimHost> sim;
    host::flight::FlightSimulation flight;
    host::GpsPlan gps;
    std::ostringstream log;
    std::unique_ptr<host::ScenarioRunner> runner;
};

TEST_F(SavedFlightScenarioTest, AFlightSavedMidRouteReopensOnTheSamePlanAndLeg) {
    ASSERT_TRUE(run("panel test.pnl\n"
                    "world " VELTRA_SOURCE_DIR "/data/navdata\n"
                    "place lat 50.1 lon 8.72 alt 12000 ias 280 heading 100 engines running config 0 gear up\n"
                    "gpsroute EDDF TABUM CHA SULUS EDDM\n"
                    "load\n"));
    EXPECT_EQ(gps.size(), 5u);
    mcduStands();
    ASSERT_TRUE(run("frames 2\n"));
    // The MCDU's import of the host plan, the plan flown past TABUM toward CHA, in NAV.
    FlightPlan& plan = *fmgc().getActiveFlightPlan();
    ASSERT_EQ(importSimFlightPlan(&plan), 1);
    for (int i = 0; i < plan.getLegCount(); ++i) {
        if (wideFieldView(plan.Legs[i].Name) == u"CHA") plan.setActiveLegIndex(i);
    }
    autoflight().setLateralMode(AutoflightLogic::kNav);
    const std::vector<std::string> flown = planLegs();
    ASSERT_EQ(flown, (std::vector<std::string>{"EDDF", "F-PLN DISCONTINUITY", "TABUM", "CHA <", "SULUS",
                                               "F-PLN DISCONTINUITY", "EDDM", "END OF F-PLN"}));

    ASSERT_TRUE(run("run 5\nflight save midroute\n"));
    const double savedLat = flight.state().latitudeDeg, savedLon = flight.state().longitudeDeg;
    ASSERT_TRUE(run("run 5\nreload\n"));   // the cockpit restarted a little later
    std::ifstream saved(root() + "/Lumavesta/Veltra/FMGC/T610/fmgc.cfg");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("WPT003-Name=CHA"), std::string::npos) << "the stop saved the FMGC\n" << text.str();
    EXPECT_TRUE(fmgc().getActiveFlightPlan()->getLegCount() == 0) << "a fresh FMGC before the first frame";
    mcduStands();
    ASSERT_TRUE(run("flight load midroute\nframes 3\n"));

    EXPECT_EQ(sim->configModule().loadedFlightName, "midroute.FLT");
    EXPECT_EQ(sim->configModule().flightPath, "Flights");
    EXPECT_NEAR(flight.state().latitudeDeg, savedLat, 0.01) << "the aircraft back where it was saved";
    EXPECT_NEAR(flight.state().longitudeDeg, savedLon, 0.01);
    EXPECT_EQ(planLegs(), flown) << "the same plan, flying the same leg";
    EXPECT_EQ(autoflight().getLateralMode(), AutoflightLogic::kNav);
    EXPECT_NE(log.str().find("flight saved: Flights\\midroute.FLT"), std::string::npos) << log.str();
}

TEST_F(SavedFlightScenarioTest, BadNamesAndUnknownIdentsSayWhat) {
    ASSERT_TRUE(run("panel test.pnl\nworld " VELTRA_SOURCE_DIR "/data/navdata\nplace\n"));
    struct Case {
        const char* line;
        const char* error;
    };
    for (Case c : {Case{"flight save ..\\up", "not a file name"}, Case{"flight load a/b", "not a file name"},
                   Case{"flight load never", "no saved flight"}, Case{"gpsroute EDDF NOWHERE", "NOWHERE is not in the world"},
                   Case{"flight fly x", "flight save <name> or flight load <name>"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(runner->run(c.line));
        EXPECT_NE(runner->error().find(c.error), std::string::npos) << runner->error();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "up.FLT"));
    EXPECT_EQ(host::savedFlightModulePath(*sim, "My flight"), "Flights\\My flight.FLT");
}

}  // namespace
