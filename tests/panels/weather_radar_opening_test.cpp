// Opening the outside weather-radar library and its device: a missing
// library, a refused version, a device that does not open, success, and a
// path that is not absolute, each with the line it traces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/weather_radar_link.h"
#include "panels/weather_radar_opening.h"
#include "platform/crt/trace.h"

namespace {

class WeatherRadarOpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::crt::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { platform::crt::setTraceSink(nullptr); }
    std::vector<std::string> lines;
    WeatherRadarLink link;
};

TEST_F(WeatherRadarOpeningTest, EachFailureTracesItsLineAndGivesNoDevice) {
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"/nonexistent/weather-radar.so", "[Veltra] Failed to open the weather radar interface"},
        {"weather-radar.so", "[Veltra] Failed to open the weather radar interface"},   // never relative
        {"", "[Veltra] Failed to open the weather radar interface"},
        {VELTRA_RADAR_STANDIN_NEWER, "[Veltra] Failed Opening: weather radar library older version"},
        {VELTRA_RADAR_STANDIN_CLOSED, "[Veltra] Failed Opening the weather radar device"},
    };
    for (const Case& c : cases) {
        lines.clear();
        EXPECT_EQ(openWeatherRadar(link, nullptr, c.path), nullptr) << c.path;
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.path;
    }
}

TEST_F(WeatherRadarOpeningTest, ACurrentLibraryGivesAnOpenDevice) {
    WeatherRadarDevice* device = openWeatherRadar(link, nullptr, VELTRA_RADAR_STANDIN_CURRENT);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isOpen());
    EXPECT_TRUE(lines.empty());
    link.closeDevice(device);
    // The version check: the newest accepted, one above it refused.
    EXPECT_EQ(link.open(nullptr, WeatherRadarLink::kClient, 0, VELTRA_RADAR_STANDIN_CURRENT), WeatherRadarLink::kConnected);
    EXPECT_EQ(link.open(nullptr, WeatherRadarLink::kClient, 0, VELTRA_RADAR_STANDIN_NEWER),
              WeatherRadarLink::kVersionRefused);
    EXPECT_FALSE(link.isConnected());
    EXPECT_EQ(link.openDevice(500, 6), nullptr) << "no device without a connection";
}

}  // namespace
