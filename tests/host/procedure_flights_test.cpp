// Terminal procedures picked on the MCDU, inserted and flown in the stand-in
// host. scenarios/departure-arrival.scn: at Frankfurt the pilot enters
// FROM/TO, picks runway 25C, the OBOKA5G departure and its runway transition
// through the origin's lateral revision, EHAM's ILS 27 and the ARTIP1A arrival
// through the destination's, and the module takes off and in NAV passes every
// fix of the departure in order, each within 1 NM. In the air with a plan
// restored from a saved FMGC state (which a scenario cannot lay into the host
// folder), the pilot picks Frankfurt's ILS 25C and the KERAX3B arrival, and
// the module flies them to the localizer capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_script_commands.h"
#include "fm/nav_database.h"
#include "fm/plan_geodesy.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/gauge_table.h"
#include "frame/wiring/option_exports.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "systems/autoflight_logic.h"
#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

struct Fix {
    std::u16string name;
    double lat, lon;
};

class ProcedureFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        aircraft.attach(sim);
        runner.setFlight(&aircraft);
        runner.setOutputFolder(folder.path().string());
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        runner.recordTexts();   // the procedures are picked on the MCDU's screen, read by scripts after the load
    }
    void TearDown() override { sim.unload(); }

    bool run(const std::string& script) {
        if (runner.run(script)) return true;
        ADD_FAILURE() << runner.error() << "\n" << out.str();
        return false;
    }
    Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
    NavDatabase* database() { return sharedData().getPointer<NavDatabase>(kSlotNavDatabase); }
    McduDisplay* mcdu() { return mcduDisplay(); }

    // Presses the line key of the list line showing the text, scrolling down the list to it.
    void pick(const std::u16string& text, int first, int last) {
        for (int scroll = 0; scroll < 30; ++scroll) {
            run("frames 1");
            const McduPage& p = mcdu()->page(mcdu()->currentPage());
            for (int i = first; i <= last; ++i) {
                if (std::u16string(wideFieldView(p.data[i])) == text) {
                    const char side = i < kMcduRowCount ? 'L' : 'R';
                    run(std::string("mcdu key ") + side + std::to_string(i % kMcduRowCount + 1));
                    return;
                }
            }
            if (!(p.scrollFlags & 1)) break;
            run("mcdu key UP");
        }
        ADD_FAILURE() << "no line " << std::string(text.begin(), text.end());
    }
    // In the air from a saved FMGC state (aligned, in cruise, EDDM to EDDF by KERAX, KERAX
    // active) at the place given, the FCU at that altitude and speed: levers to CL, AP1, the
    // autothrust, NAV.
    bool cruiseOnNav(const char* savedState, const std::string& place, int feet, int knots) {
        const std::filesystem::path fmgcFolder = std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/FMGC/T610";
        std::filesystem::create_directories(fmgcFolder);
        std::filesystem::copy_file(std::string(VELTRA_SOURCE_DIR "/tests/host/golden/") + savedState,
                                   fmgcFolder / "fmgc.cfg");
        return run("panel ../data/panels/default.pnl\nworld ../data/navdata\ntime 36000\ndraw every 6\n"
                   "runway EDDF 25C\n" + place + "\nset token autopilot_altitude " + std::to_string(feet) +
                   "\nset token autopilot_speed " + std::to_string(knots) + R"(
load
open 9995
set token flight_director 1
run 2
event 65604
frames 1
event 65596
frames 1
event 65602
event 65602
event 65602
frames 1
click 625 35 on Flight Control Unit
run 1
click 1070 110 on Flight Control Unit
click 1070 110 release on Flight Control Unit
run 3
expect token autopilot_master 1
click 350 110 on Flight Control Unit
click 350 110 release on Flight Control Unit
run 2
expect mode lateral NAV
)");
    }
    // ARRIVAL: the ILS of runway 25C, the KERAX3B arrival, INSERT.
    bool insertKerax3b() {
        mcdu()->setCurrentPage(kPageArrival);
        if (!run("frames 1\nmcdu expect ARRIVAL FROM EDDF\nmcdu expect APPR AVAILABLE")) return false;
        pick(u"~ILS25C", 2, 4);
        pick(u"~KERAX3B", 2, 4);
        return run("frames 1\nmcdu expect KERAX3B\nmcdu key R6\nframes 1");
    }
    std::vector<std::u16string> activeLegs() {
        std::vector<std::u16string> names;
        const FlightPlan* plan = fmgc()->getActiveFlightPlan();
        for (int i = 0; i < plan->getLegCount(); ++i) {
            const int type = plan->getLeg(i)->Type;
            if (type != kLegVirtual && type != kLegPseudo) names.emplace_back(wideFieldView(plan->getLeg(i)->Name));
        }
        return names;
    }
    Fix fixOf(const char16_t* name) {
        const FlightPlan* plan = fmgc()->getActiveFlightPlan();
        for (int i = 0; i < plan->getLegCount(); ++i) {
            const FlightPlanLeg* leg = plan->getLeg(i);
            if (wideFieldView(leg->Name) == name) return {name, leg->Lat, leg->Lon};
        }
        ADD_FAILURE() << "no leg";
        return {};
    }

    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder folder{"veltra-departure-"};
    host::SimHost sim{hostFolder.options()};
    host::flight::FlightSimulation aircraft;
    std::ostringstream out;
    host::ScenarioRunner runner{sim,
                                [] {
                                    auto binding = host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad);
                                    binding.setSymbolLookup([](const char* name) -> void* {
                                        return std::string(name) == "FmgcScriptCommand"
                                                   ? reinterpret_cast<void*>(&FmgcScriptCommand)
                                                   : nullptr;
                                    });
                                    return binding;
                                },
                                VELTRA_SOURCE_DIR "/scenarios", out};
};

TEST_F(ProcedureFlightTest, ADepartureAndArrivalPickedOnTheMcduAreFlown) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/departure-arrival.scn")) << runner.error() << "\n"
                                                                                         << out.str();
    const std::vector<std::u16string> legs = activeLegs();
    const std::vector<std::u16string> wanted = {u"EDDF",  u"(1500)", u"DF",    u"JOIN",  u"TAU",
                                                u"OBOKA", u"F-PLN DISCONTINUITY", u"ARTIP", u"LILSI", u"ZANDA",
                                                u"CF27",  u"EHAM",   u"END OF F-PLN"};
    EXPECT_EQ(legs, wanted);
    const std::vector<Fix> sidFixes = {fixOf(u"(1500)"), fixOf(u"TAU"), fixOf(u"OBOKA")};
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // Closest approach to each fix of the departure, from the track: within 1 NM, in order.
    std::ifstream csv(folder.path() / "departure.csv");
    std::string line;
    std::getline(csv, line);
    std::vector<double> closest(sidFixes.size(), 1e9), when(sidFixes.size(), 0.0);
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string t, lat, lon;
        std::getline(fields, t, ',');
        std::getline(fields, lat, ',');
        std::getline(fields, lon, ',');
        for (std::size_t k = 0; k < sidFixes.size(); ++k) {
            float d = 0.0f;
            plan_geodesy::distanceBearing({std::stod(lat), std::stod(lon)}, {sidFixes[k].lat, sidFixes[k].lon}, &d,
                                          nullptr);
            if (d < closest[k]) closest[k] = d, when[k] = std::stod(t);
        }
    }
    for (std::size_t k = 0; k < sidFixes.size(); ++k) {
        EXPECT_LT(closest[k], 1.0) << std::string(sidFixes[k].name.begin(), sidFixes[k].name.end());
        if (k > 0) {
            EXPECT_GT(when[k], when[k - 1]) << "in order";
        }
    }
    for (const char* png : {"departure-runways.png", "departure.png", "arrival.png"}) {
        EXPECT_GT(std::filesystem::file_size(folder.path() / png), 10000u) << png;
    }
}

TEST_F(ProcedureFlightTest, AnArrivalPickedInTheAirIsFlownToTheLocalizer) {
    ASSERT_TRUE(cruiseOnNav("arrival-fmgc.cfg",
                            "place lat 50.40 lon 9.80 elevation 364 alt 5000 ias 220 heading 298 config 0 engines running",
                            5000, 220));
    const std::vector<std::u16string> restored = {u"EDDM", u"KERAX", u"EDDF", u"END OF F-PLN"};
    ASSERT_EQ(activeLegs(), restored);
    // The top of descent of the 5000 ft cruise lies past KERAX: the module's
    // pause before it is switched off, as the crew flies on to the localizer.
    ASSERT_EQ(SetAutoPause(0), 1);

    ASSERT_TRUE(insertKerax3b());
    const std::vector<std::u16string> wanted = {u"EDDM", u"KERAX", u"OSDUR", u"REDGO", u"CF25C", u"EDDF",
                                                u"END OF F-PLN"};
    EXPECT_EQ(activeLegs(), wanted);

    // NAV along the arrival, LOC armed with the localizer tuned on RADIO NAV: past OSDUR the
    // localizer is captured on the final, before NAV reaches REDGO.
    ASSERT_TRUE(run(R"(fmgc track arrival.csv every 2
mcdu key RADNAV
mcdu type 111.55
mcdu key L3
mcdu type 250
mcdu key L4
expect token nav1_active 4437
click 125 30 on FD-LS Switch
click 965 115 on Flight Control Unit
frames 1
expect mode armed LOC
until mode lateral "LOC*" or mode lateral LOC within 900
expect rwy:cross in -1000 .. 1000
fmgc expect sequence through OSDUR
fmgc track off
)"));
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
}

}  // namespace

namespace {

// Cruising at FL250 towards KERAX with the KERAX3B arrival picked in the air,
// the pilot pushes DES 30 NM before the top of descent: the managed descent
// leaves the cruise level, waits below the path at -1000 ft/min in SPEED and
// descends at idle once back on it; in DES it never climbs and never flies
// below VLS, and PROG shows the deviation the autoflight computed.
TEST_F(ProcedureFlightTest, ADescentPushedThirtyMilesEarlyJoinsItsPathFromBelow) {
    ASSERT_TRUE(cruiseOnNav("early-descent-fmgc.cfg",
                            "place lat 49.16 lon 10.95 elevation 364 alt 25000 ias 300 heading 320 config 0 engines running",
                            25000, 300));
    ASSERT_EQ(SetAutoPause(0), 1);
    ASSERT_TRUE(insertKerax3b());
    // The FCU altitude 3000 ft: twenty-two 1000-ft steps down.
    std::string fcu = "click 755 70 on Flight Control Unit\n";
    for (int i = 0; i < 22; ++i) fcu += "click 825 110 on Flight Control Unit\n";
    ASSERT_TRUE(run(fcu + "frames 1\nmcdu key PROG\nframes 6"));

    // Fly on until 30 NM before the (T/D).
    auto toTopOfDescent = [&]() -> double {
        const FlightPlan* plan = fmgc()->getActiveFlightPlan();
        for (int i = 0; i < plan->getLegCount(); ++i) {
            const FlightPlanLeg* leg = plan->getLeg(i);
            if (leg->Type == kLegPseudo && leg->Category == kPseudoTopOfDescent) {
                float d = 0.0f;
                const double* here = SimVars::getAircraftPosition();
                plan_geodesy::distanceBearing({here[0], here[1]}, {leg->Lat, leg->Lon}, &d, nullptr);
                return d;
            }
        }
        return -1.0;
    };
    ASSERT_GT(toTopOfDescent(), 31.0) << "placed more than 30 NM before the top of descent";
    for (int i = 0; i < 400 && toTopOfDescent() > 30.0; ++i) ASSERT_TRUE(run("frames 18"));
    ASSERT_LE(toTopOfDescent(), 30.0);
    ASSERT_TRUE(run("click 850 110 on Flight Control Unit\nclick 850 110 release on Flight Control Unit\n"
                    "frames 1\nexpect mode vertical DES"));

    const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    ASSERT_NE(af, nullptr);
    bool waitedBelow = false, joined = false, vdevBelowShown = false;
    int lowest = 0, climbs = 0, belowVls = 0;
    // Through the level-offs at constraints (DES armed), as long as the managed descent goes on.
    auto managed = [&] {
        return af->getVerticalMode() == AutoflightLogic::kDescent ||
               af->getArmedVerticalMode() == AutoflightLogic::kDescent;
    };
    int after = 0;   // steps flown since the path was joined
    for (int i = 0; i < 4000 && managed() && after < 300; ++i) {
        if (joined) ++after;
        ASSERT_TRUE(run("frames 6"));
        if (af->getVerticalMode() != AutoflightLogic::kDescent) continue;
        const int deviation = af->getVerticalDeviation();
        lowest = std::min(lowest, deviation);
        if (af->getSpeedMode() == AutoflightLogic::kSpeed && deviation < -600) waitedBelow = true;
        if (waitedBelow && af->getSpeedMode() == AutoflightLogic::kThrustIdle && deviation > -100) joined = true;
        if (SimVars::getVerticalSpeedFpmTruncated() > 100) ++climbs;
        if (SimVars::getIndicatedAirspeedRounded() < fmgc()->getLowestSelectableSpeed(-1, 0.0)) ++belowVls;
        // PROG's VDEV is the autoflight's deviation, to 10 ft.
        const std::u16string vdev(wideFieldView(mcdu()->page(kPageProgress).data[7]));
        if (deviation < -600 && vdev.rfind(u"VDEV=-", 0) == 0) vdevBelowShown = true;
    }
    EXPECT_TRUE(waitedBelow) << "lowest deviation " << lowest;
    EXPECT_TRUE(joined);
    EXPECT_TRUE(vdevBelowShown);
    EXPECT_GT(after, 0) << "flown on the path";
    EXPECT_EQ(climbs, 0) << "frames climbing in DES";
    EXPECT_EQ(belowVls, 0) << "frames below VLS in DES";
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
}

}  // namespace
