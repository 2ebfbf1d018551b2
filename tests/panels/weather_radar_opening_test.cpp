// The radar gauge's open routine: each failure with the line it traces (no
// library, a path that is not absolute, a library too new, a device the
// library gives as 0) and an open device on success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/weather_radar_link.h"
#include "panels/weather_radar_opening.h"
#include "platform/crt/trace.h"
#include "tests/hardware/weather_radar_standin.h"

namespace {

class WeatherRadarOpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::crt::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { platform::crt::setTraceSink(nullptr); }
    std::vector<std::string> lines;
    radar_test::StandIn standIn;
};

TEST_F(WeatherRadarOpeningTest, EachFailureTracesItsLineAndGivesNoDevice) {
    struct Case {
        const char* path;
        const char* entry;   // a result set in the stand-in, or null
        long value;
        const char* line;
    };
    const Case cases[] = {
        {"/nonexistent/rxpWxSim.dll", nullptr, 0, "[Veltra] Failed to open the weather radar interface"},
        {"rxpWxSim.dll", nullptr, 0, "[Veltra] Failed to open the weather radar interface"},   // never searched for
        {"", nullptr, 0, "[Veltra] Failed to open the weather radar interface"},
        {VELTRA_RADAR_STANDIN_WHOLE, "rxpWxOpen", -1, "[Veltra] Failed to open the weather radar interface"},
        {VELTRA_RADAR_STANDIN_WHOLE, "rxpWxVersion", 0x01010001, "[Veltra] Failed Opening: weather radar library newer version"},
        {VELTRA_RADAR_STANDIN_WHOLE, "rxpWxOpenDevice", 0, "[Veltra] Failed Opening the weather radar device"},
        {VELTRA_RADAR_STANDIN_WHOLE, "rxpWxOpenDevice", -1, "[Veltra] Failed Opening the weather radar device"},
    };
    for (const Case& c : cases) {
        standIn.reset();
        if (c.entry) standIn.set(c.entry, c.value);
        lines.clear();
        WeatherRadarLink link;
        EXPECT_EQ(openWeatherRadar(link, nullptr, c.path), nullptr) << c.path << " " << (c.entry ? c.entry : "");
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.path << " " << (c.entry ? c.entry : "");
        EXPECT_EQ(link.deviceCount(), 0u) << "a device that did not open is closed again";
    }
}

TEST_F(WeatherRadarOpeningTest, ACurrentLibraryGivesDevice500Number6) {
    WeatherRadarLink link;
    WeatherRadarDevice* device = openWeatherRadar(link, nullptr, VELTRA_RADAR_STANDIN_WHOLE);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isOpen());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(standIn.log(), "rxpWxVersion\nrxpWxOpen 1 0\nrxpWxOpenDevice 3 500 6\n");
}

TEST_F(WeatherRadarOpeningTest, TheLibraryLiesAtAnAbsolutePathInTheHostFolder) {
    const std::string path = weatherRadarLibraryPath();
    EXPECT_NE(path.find("Lumavesta/Veltra/rxpWxSim.dll"), std::string::npos) << path;
    if (path[0] == '/') return;
    // Without a host the folder is "." and a relative path is never loaded.
    WeatherRadarLink link;
    EXPECT_EQ(openWeatherRadar(link, nullptr), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"[Veltra] Failed to open the weather radar interface"});
}

}  // namespace
