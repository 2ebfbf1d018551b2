// The scenario that brings the aircraft from cold and dark at the gate to both
// engines running by clicks alone, and releases the parking brake for the
// taxi, run on the stand-in host with the module loaded as a library, from a
// first start.
#include <filesystem>

#include "tests/host/database_scenario_fixture.h"

namespace {

// A first start: the host folder holds no saved cockpit state.
class ColdAndDarkScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
        ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/Prefs.cfg"));
    }
};

TEST_F(ColdAndDarkScenarioTest, BothEnginesStartByClicksAndTheAircraftTaxies) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/cold-and-dark-to-taxi.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_TRUE(aircraft.engine(0).burning());
    EXPECT_TRUE(aircraft.engine(1).burning());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cold-and-dark-overhead.png"));
}

}  // namespace
