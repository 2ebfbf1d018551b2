// A flight loaded in the air with its engines running, on the stand-in host
// with the module's library: the scenario's checks of the IRS, the heading
// bug, the UTC clock and the MCDU window, and what the weather-radar library
// is fed of the flying aircraft's place and attitude.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/hardware/weather_radar_standin.h"
#include "tests/host/database_scenario_fixture.h"

namespace {

class PlacedFlightScenarioTest : public DatabaseScenarioTest {
protected:
    // The last value the radar library got with a message code; NaN when none.
    static double lastMessage(const std::string& log, int code) {
        double value = std::nan("");
        std::istringstream lines(log);
        std::string line;
        while (std::getline(lines, line)) {
            int device = 0, c = 0;
            double v = 0.0;
            if (std::sscanf(line.c_str(), "rxpWxMsg %d %d %lf", &device, &c, &v) == 3 && c == code &&
                line.find('.') != std::string::npos)
                value = v;
        }
        return value;
    }
};

TEST_F(PlacedFlightScenarioTest, TheCockpitIsAliveAndTheRadarIsFedTheFlight) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/placed-in-the-air.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // The module's own copy of the library, by the path it opened it from.
    const std::string library = hostFolder.path() + "/Lumavesta/Veltra/rxpWxSim.dll";
    radar_test::StandIn radar(library.c_str());
    ASSERT_TRUE(radar.loaded());
    ASSERT_TRUE(runner.run("run 1\n")) << runner.error();
    const std::string log = radar.log();
    double latitude = 0.0, longitude = 0.0, altitudeFt = 0.0, heading = 0.0;
    ASSERT_TRUE(aircraft.quantity("latitude", &latitude) && aircraft.quantity("longitude", &longitude) &&
                aircraft.quantity("altitude", &altitudeFt) && aircraft.quantity("heading", &heading));
    constexpr int kLongitude = 8, kLatitude = 9, kAltitude = 10, kTrueHeading = 11;
    EXPECT_NEAR(lastMessage(log, kLatitude), latitude, 0.01) << log;
    EXPECT_NEAR(lastMessage(log, kLongitude), longitude, 0.01) << log;
    EXPECT_NEAR(lastMessage(log, kAltitude), altitudeFt * 0.3048, 30.0) << log;
    EXPECT_NEAR(lastMessage(log, kTrueHeading), heading, 2.0) << log;
}

}  // namespace
