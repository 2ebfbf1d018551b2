// The flight set up on the MCDU's INIT pages and flown by the module in the
// stand-in host: the scenario makes the cockpit ready at the gate (battery on,
// the APU running with its bleed), then types the entries,
// starts the engines, takes off and climbs to the entered level, and a second
// load in the same host folder shows the climb's winds as history winds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/base/shared_data.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class InitPagesFlightScenarioTest : public ReadyCockpitScenarioTest {
protected:
    // A value of the winds file the first flight left, or -1.
    int recordedWind(const std::string& key) {
        std::ifstream in(hostFolder.path() + "/Lumavesta/Veltra/FMGC/T610/winds.rec");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(key + "=", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
        }
        return -1;
    }
};

TEST_F(InitPagesFlightScenarioTest, TheFlightSetUpOnTheInitPagesIsFlownAndItsWindsAreRecorded) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/init-pages-flight.scn")) << runner.error() << "\n"
                                                                                      << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    // The IRS aligned on the entered position: the FMGC's position is valid by the take-off.
    const std::size_t started = text.find("fmgc status: ok", text.find("fmgc status: ok") + 1);
    ASSERT_NE(started, std::string::npos) << text;
    EXPECT_NE(text.find("valid 1", started), std::string::npos) << text;
    EXPECT_EQ(text.find("valid 1"), text.find("valid 1", started)) << "not aligned before ALIGN IRS";

    // The wind met at 5000 ft in the climb is the second flight's FL50 history wind.
    const int direction = recordedWind("WindDirection.0");
    const int speed = recordedWind("WindVelocity.0");
    ASSERT_GE(direction, 0) << "no wind recorded at 5000 ft";
    EXPECT_NEAR(direction, 270, 10) << "the scenario's westerly, magnetic";
    EXPECT_EQ(speed, 20);
    char wind[32];
    std::snprintf(wind, sizeof wind, "%03d\xC2\xB0/%03d", direction, speed);
    const std::size_t screen = text.rfind("mcdu screen:");
    ASSERT_NE(screen, std::string::npos) << text;
    EXPECT_NE(text.find(wind, screen), std::string::npos) << wind << "\n" << text.substr(screen);
    EXPECT_NE(text.find("FL200", screen), std::string::npos) << "the recorded cruise level";

    for (const char* png : {"init-aircraft-status.png", "init-a-empty.png", "init-a-entered.png", "init-b.png",
                            "init-wind.png"}) {
        EXPECT_GT(std::filesystem::file_size(output.path() / png), 10000u) << png;
    }
}

}  // namespace
