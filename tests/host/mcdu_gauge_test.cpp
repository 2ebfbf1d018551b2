// The MCDU gauge in the stand-in host, pressed and read as a pilot does: its
// pads and CLR key, two gauges on one display, and the FMGC's first frame
// and cruise-wind record with an MCDU on the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fm/cruise_wind_record.h"
#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/scenario_mcdu.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "tests/platform/temp_folder.h"

namespace {

// Runs the module inside the test process on a private copy of the host folder, drives the MCDU
// with script lines and reads back its scratchpad, page and screen text. The fixture's constructor
// prepares the files, the host, the flight and the runner, but the module is loaded only by
// start(), so a test can put saved files in place before that. The gauges and the tests meet in
// the one display that mcduDisplay() returns. The last test does without the fixture and plays a
// scenario file with snapshots.
class McduGaugeTest : public ::testing::Test {
protected:
    McduGaugeTest() {
        std::filesystem::copy(VELTRA_BINARY_DIR "/fs", root(), std::filesystem::copy_options::recursive);
        // Whatever runs of the host saved there is not this test's state.
        std::filesystem::remove_all(fmgcFolder());
        std::filesystem::remove(root() + "/Lumavesta/Veltra/Prefs.cfg");
        // Two MCDU gauges, one in the visible window and one in the hidden one, stand next to each
        // other in the list. The stream is a temporary, so the file is written and closed at the
        // end of the statement, before start() has it read.
        std::ofstream(root() + "/test.pnl") << "window 0 2d visible main\nwindow 9995 2d hidden MCDU\n"
                                               "gauge 0 System\ngauge 0 Flight Control Unit\n"
                                               "gauge 0 MCDU\ngauge 9995 MCDU\n";
        host::HostOptions options;
        options.hostFolder = root();
        sim = std::make_unique<host::SimHost>(options);
        flight.attach(*sim);
        runner = std::make_unique<host::ScenarioRunner>(
            *sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); }, root(), log);
        runner->setFlight(&flight);
        runner->recordTexts();   // the tests read the MCDU's screen
    }
    // The module is unloaded before any member is destroyed, while the flight, the runner and the
    // folder still exist.
    ~McduGaugeTest() override { sim->unload(); }

    std::string root() const { return folder.path().string(); }
    std::string fmgcFolder() const { return root() + "/Lumavesta/Veltra/FMGC/T610"; }
    // Reports the runner's error and the log itself, as a failure that does not end the test.
    // Callers wrap it in ASSERT_TRUE to stop there.
    bool run(const std::string& script) {
        if (runner->run(script)) return true;
        ADD_FAILURE() << runner->error() << "\n" << log.str();
        return false;
    }
    // Loads the module with the aircraft at Frankfurt; the script's place line first.
    bool start(const std::string& place) {
        // The world comes before the place line, which may name an airport and runway, and the
        // aircraft is placed before the load, so the module's first frames already find it there.
        // The two seconds of running mean those frames are over when start() returns.
        return run("panel test.pnl\nworld " VELTRA_SOURCE_DIR "/data/navdata\ntime 36000\n" + place + "\nload\nrun 2\n");
    }
    std::string screen() { return host::readMcduScreen(*sim); }

    // Declared first, so it is destroyed last: the folder outlives the host and the runner that
    // use it.
    veltra_test::TempFolder folder{"veltra-mcdu-gauge-"};
    std::unique_ptr<host::SimHost> sim;
    host::flight::FlightSimulation flight;
    std::ostringstream log;
    std::unique_ptr<host::ScenarioRunner> runner;
};

TEST_F(McduGaugeTest, PadCellsAndTheClrKey) {
    ASSERT_TRUE(start("place airport EDDF runway 25C engines running"));
    ASSERT_TRUE(run("mcdu key MENU L1\nmcdu expect INIT\n"));
    // OVFY enters the single character U+0394, so six characters stand in the scratchpad after
    // this line.
    ASSERT_TRUE(run("mcdu key - + OVFY\nmcdu type .0/\n"));
    EXPECT_EQ(std::u16string(mcduDisplay()->scratchpad()), u"-+\u0394.0/") << "letter cells 26-28, the digit pad's bottom row";
    ASSERT_TRUE(run("mcdu expect -+\u0394.0/\n"));
    ASSERT_TRUE(run("mcdu key CLR\n"));
    EXPECT_EQ(std::u16string(mcduDisplay()->scratchpad()), u"-+\u0394.0") << "cell 29 deletes one character";
    // A hold under a second acts like a press and takes one character, here the 0. The longer hold
    // below clears the three that remain.
    ASSERT_TRUE(run("mcdu hold CLR 0.5\n"));
    EXPECT_EQ(std::u16string(mcduDisplay()->scratchpad()), u"-+\u0394.") << "released within the second: the rest stays";
    ASSERT_TRUE(run("mcdu hold CLR 1.5\n"));
    EXPECT_EQ(std::u16string(mcduDisplay()->scratchpad()), u"") << "held: cleared";
    // On an empty scratchpad CLR deletes nothing and writes the word CLR instead.
    ASSERT_TRUE(run("mcdu key CLR\nmcdu expect CLR\n"));
}

TEST_F(McduGaugeTest, TwoGaugesShareOneDisplay) {
    ASSERT_TRUE(start("place airport EDDF runway 25C engines running"));
    McduDisplay* shared = mcduDisplay();
    ASSERT_NE(shared, nullptr);
    // One reference for each MCDU line of the test panel, the hidden window's included.
    EXPECT_EQ(mcduDisplayReferences(), 2);
    // The second MCDU directly follows the first in the panel file, so its index is one higher.
    // The name check guards this should the panel's order change.
    const long second = sim->findInstance("MCDU") + 1;
    ASSERT_EQ(sim->instance(second).name, "MCDU");
    sim->disconnect(static_cast<std::size_t>(second));
    EXPECT_EQ(mcduDisplay(), shared) << "closing one keeps the display";
    // Typing still has to work through the gauge that stayed connected.
    ASSERT_TRUE(run("mcdu type AB\n"));
    EXPECT_EQ(std::u16string(shared->scratchpad()), u"AB");
    sim->connect(static_cast<std::size_t>(second));
    EXPECT_EQ(mcduDisplay(), shared) << "and a second connect makes no second display";
    EXPECT_EQ(mcduDisplayReferences(), 2);
}

TEST_F(McduGaugeTest, AnUnpoweredMcduShowsAircraftStatusAndLosesItsEntries) {
    // The place line leaves out "engines running", which is what leaves the MCDU without power
    // here; the MENU key then does not change the page.
    ASSERT_TRUE(start("place airport EDDF runway 25C"));
    ASSERT_TRUE(run("mcdu expect ACTIVE DATA BASE\nmcdu key MENU\nmcdu expect ACTIVE DATA BASE\n"));
    EXPECT_EQ(mcduDisplay()->currentPage(), kPageAircraftStatus);
}

TEST_F(McduGaugeTest, TheSavedStateComesBackOnTheFirstFrameAndAnAlignedOneIsKept) {
    // The constructor removed this folder, so it is made again, and the saved state has to lie in
    // it before start() loads the module.
    std::filesystem::create_directories(fmgcFolder());
    std::filesystem::copy_file(VELTRA_SOURCE_DIR "/tests/fm/golden/fmgc.cfg", fmgcFolder() + "/fmgc.cfg");
    ASSERT_TRUE(start("place airport EDDF runway 25C"));
    EXPECT_EQ(mcduDisplay()->currentPage(), kPageMcduMenu) << "aligned: the unpowered MCDU keeps its state";
    // The menu page alone would not prove that the data came back, so L1 opens the page where the
    // saved flight number and city pair appear.
    ASSERT_TRUE(run("mcdu key L1\nmcdu expect VT 610\nmcdu expect EDDFEDDM\n"));
}

TEST_F(McduGaugeTest, CruiseWindsReachTheWindsFileAt5000Feet) {
    // The flight starts at exactly 5000 ft, so the two seconds start() runs are enough for the
    // record and no climb is needed.
    ASSERT_TRUE(start("place lat 50.0 lon 8.5 alt 5000 ias 250 heading 90 engines running gear up config 0"));
    // Read while the module is still loaded, so the file has to be written in flight and not only
    // on unloading.
    std::ifstream winds(fmgcFolder() + "/winds.rec");
    ASSERT_TRUE(winds.good()) << "no winds.rec\n" << log.str();
    std::stringstream text;
    text << winds.rdbuf();
    EXPECT_NE(text.str().find("WindDirection.0="), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("WindVelocity.0="), std::string::npos) << text.str();
}

}  // namespace

namespace {

// The pilot's MCDU scenario of the scenarios folder, with its snapshots.
TEST(McduScenarioTest, TypesClearsPagesAndReadsTheScreen) {
    veltra_test::TempFolder folder{"veltra-mcdu-scenario-"};
    const std::string root = folder.path().string();
    // The host folder goes one level down here, which leaves the root free for the snapshots.
    std::filesystem::copy(VELTRA_BINARY_DIR "/fs", root + "/fs", std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(root + "/fs/Lumavesta/Veltra/FMGC");
    std::filesystem::remove(root + "/fs/Lumavesta/Veltra/Prefs.cfg");
    host::HostOptions options;
    options.hostFolder = root + "/fs";
    host::SimHost sim(options);
    host::flight::FlightSimulation flight;
    flight.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
        VELTRA_SOURCE_DIR "/scenarios", out);
    runner.setFlight(&flight);
    runner.setOutputFolder(root);
    runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/mcdu-entry.scn")) << runner.error() << "\n" << out.str();
    // runFile() succeeding and the expectations holding are separate results, so both are checked.
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    for (const char* png : {"mcdu-menu.png", "mcdu-init-a.png", "mcdu-aircraft-status.png"}) {
        // A rough test that a picture was really drawn. file_size() throws if the snapshot is
        // missing, which fails the test as well.
        EXPECT_GT(std::filesystem::file_size(root + "/" + png), 10000u) << png;
    }
    // Locals are destroyed in reverse order, the runner and the flight before the host, so the
    // module is unloaded here while all of them still exist.
    sim.unload();
}

}  // namespace
