// The scenario lines that fail an engine of the stand-in aircraft and that give the module an
// option of its settings file, and the lines they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/common_setting.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;

namespace {

// Read as binary so that \r\n is compared as it stands in the file. A file that cannot be opened
// gives an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Scripts number the engines from 1 and the code from 0, so "fail engine 2" stops engine(1) while
// engine(0) serves as the comparison. The 60 s after the failure let the fan and the core run down
// to their windmilling speeds.
TEST(ScenarioFailureTest, AnEngineFlamesOutWindmillsAndLosesItsFuelPressure) {
    host::flight::FlightSimulation flight;
    host::SimHost sim;
    flight.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(sim, nullptr, ".", out);
    runner.setFlight(&flight);
    ASSERT_TRUE(runner.run("place lat 51.3 lon 6.8 alt 8000 ias 250 heading 90 gear up engines running\n"
                           "run 2\nfail engine 2\nrun 60\n"))
        << runner.error();
    EXPECT_TRUE(flight.engine(0).burning());
    EXPECT_FALSE(flight.engine(1).burning());
    EXPECT_EQ(sim.tokens().getDouble(token::engine(token::kEngineCombustion, 1)), 0.0);
    EXPECT_EQ(sim.tokens().getDouble(token::engine(token::kEngineFuelValve, 1)), 1.0) << "the valve stays open";
    EXPECT_LT(flight.engine(1).n1(), 1.0) << "the fan below 1 %";
    EXPECT_GT(flight.engine(1).n2(), 5.0) << "the core windmills in the ram air";
    // Pounds per square foot: the running engine well above the cockpit's 2000, the failed one below.
    EXPECT_GT(sim.tokens().getDouble(token::engine(token::kEngineFuelPressure, 0)), 2000.0 * 12.0 / 11.0);
    // The failed engine has to fall below 2000, while the running one is held to 2000 * 12 / 11,
    // about 2182, which leaves a gap between the two.
    EXPECT_LT(sim.tokens().getDouble(token::engine(token::kEngineFuelPressure, 1)), 2000.0);

    // A wrong number, a missing number, another system and a surplus word are each refused with
    // the same usage text.
    for (const char* bad : {"fail engine 3\n", "fail engine\n", "fail gear 1\n", "fail engine 1 now\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(runner.run(bad));
        EXPECT_NE(runner.error().find("fail engine <1|2>"), std::string::npos) << runner.error();
    }
    // A second host and runner without setFlight: a correct line is still refused when there is no
    // aircraft to act on.
    host::SimHost alone;
    host::ScenarioRunner withoutAircraft(alone, nullptr, ".", out);
    EXPECT_FALSE(withoutAircraft.run("fail engine 1\n"));
    EXPECT_NE(withoutAircraft.error().find("no aircraft"), std::string::npos);
}

// A setting without "in" goes to [Common]. The old line of the key is removed and the new one put
// directly under the section's heading, so UserExperience moves above DebugLevel, and ND_Mode, set
// last, stands above MCP_NavLeft.
TEST(ScenarioSettingTest, AnOptionIsWrittenInItsSectionAndTheFileIsPutBack) {
    veltra_test::TempFolder folder{"veltra-setting-"};
    host::HostOptions options;
    options.hostFolder = folder.path().string();
    host::SimHost sim(options);
    const std::filesystem::path prefs = host::settingsFileOf(sim.hostFolder());
    // The folder is new and empty, so the directories above the settings file have to exist before
    // the file can be written.
    std::filesystem::create_directories(prefs.parent_path());
    const std::string before = "[Common]\r\nDebugLevel=1\r\nUserExperience=1\r\n[T610_DATA]\r\nMCP_NavLeft=2\r\n";
    std::ofstream(prefs, std::ios::binary) << before;
    {
        std::ostringstream out;
        host::ScenarioRunner runner(sim, nullptr, ".", out);
        ASSERT_TRUE(runner.run("setting UserExperience 0\nsetting MCP_NavLeft 1 in T610_DATA\n"
                               "setting ND_Mode 3 in T610_DATA\n"))
            << runner.error();
        const std::string text = fileText(prefs);
        EXPECT_NE(text.find("[Common]\r\nUserExperience=0\r\nDebugLevel=1\r\n"), std::string::npos) << text;
        // Shows that the old value was replaced and not merely preceded by a second line with the
        // same key.
        EXPECT_EQ(text.find("UserExperience=1"), std::string::npos) << text;
        EXPECT_NE(text.find("[T610_DATA]\r\nND_Mode=3\r\nMCP_NavLeft=1\r\n"), std::string::npos) << text;
        // Besides missing or wrong words, this refuses "=" in a key or value and "]" in a section
        // name, characters that have a meaning of their own in the file.
        for (const char* bad : {"setting UserExperience\n", "setting Bad=Key 1\n", "setting Key 1 in\n",
                                "setting Key 1 at Common\n", "setting Key a=b\n", "setting Key 1 in Sec]tion\n"}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(runner.run(bad));
            EXPECT_NE(runner.error().find("setting <key> <value>"), std::string::npos) << runner.error();
        }
    }
    // Checked after the inner block, because the runner puts the file back when it is destroyed
    // there. The comparison covers the whole text, line ends included.
    EXPECT_EQ(fileText(prefs), before) << "put back as it was when the scenario ends";
}

}  // namespace
