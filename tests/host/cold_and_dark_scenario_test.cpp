// The scenario that brings the aircraft from cold and dark at the gate to both
// engines running by clicks alone, and releases the parking brake for the
// taxi, run on the stand-in host with the module loaded as a library.
#include <filesystem>
#include <fstream>

#include "tests/host/database_scenario_fixture.h"

namespace {

class ColdAndDarkScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        // The cockpit as it was left at the end of the last session: batteries off, the APU stopped.
        const std::filesystem::path settings = std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra";
        std::filesystem::create_directories(settings);
        std::ofstream(settings / "Prefs.cfg") << "[T610_DATA]\r\nBattery1=0\r\nBattery2=0\r\nAPU_Available=0\r\n";
    }
};

TEST_F(ColdAndDarkScenarioTest, BothEnginesStartByClicksAndTheAircraftTaxies) {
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
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cold-and-dark-overhead.png"));
}

}  // namespace
