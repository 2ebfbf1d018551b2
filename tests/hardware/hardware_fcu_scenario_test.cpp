// The scenario of the hardware FCU: the host's terminal peer flies a take-off
// and climb through its tokens while its windows and lamps follow, and the
// online-ATC client's transponder goes active once airborne. The host folder
// keeps neither the port nor the settings afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/host/database_scenario_fixture.h"

namespace {

using HardwareFcuScenarioTest = DatabaseScenarioTest;

TEST_F(HardwareFcuScenarioTest, TheUnitsTokensFlyTheAircraftAndItsWindowsFollow) {
    {
        host::ScenarioRunner scenario{sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); },
                                      VELTRA_SOURCE_DIR "/scenarios", out};
        scenario.setFlight(&aircraft);
        ASSERT_TRUE(scenario.runFile(VELTRA_SOURCE_DIR "/scenarios/hardware-fcu.scn")) << scenario.error() << "\n"
                                                                                        << out.str();
        EXPECT_EQ(scenario.failedExpectations(), 0) << out.str();
    }
    const std::string text = out.str();
    // The unit's own log: powered first, its altitude echoed, the power taken away at the end.
    const std::size_t log = text.find("  FCU: Q001 L1132");
    EXPECT_NE(log, std::string::npos) << text;
    EXPECT_NE(text.find("V0409000", log), std::string::npos) << text;
    EXPECT_NE(text.find("V02230", log), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(hostFolder.path() + "/SerialPorts.cfg"));
    std::ifstream prefs(hostFolder.path() + "/Lumavesta/Veltra/Prefs.cfg");
    std::stringstream settings;
    settings << prefs.rdbuf();
    EXPECT_EQ(settings.str().find("CPFlightCOMPort=3"), std::string::npos) << "the setting lasts for its scenario";
    EXPECT_EQ(settings.str().find("FsuipcUsage=1"), std::string::npos);
}

TEST_F(HardwareFcuScenarioTest, LinesThatCannotRunSayWhy) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"fcu send K032\n", "no FCU attached"},
        {"fcu attach 0\n", "fcu attach <port 1..255>"},
        {"fcu attach 3\nfcu expect lamp x 1\n", "fcu expect lamp"},
        {"fcu attach 3\nfcu wiggle\n", "fcu attach, send"},
        {"fsuipc client 2\n", "fsuipc client <0|1>"},
        {"fsuipc expect 0xZZ 1\n", "fsuipc expect <hex offset>"},
        {"panel ../data/panels/default.pnl\nload\nfcu attach 3\n", "before load"},
    };
    for (const Case& c : cases) {
        host::SimHost fresh{hostFolder.options()};
        host::ScenarioRunner runner2{fresh, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); },
                                     VELTRA_SOURCE_DIR "/scenarios", out};
        EXPECT_FALSE(runner2.run(c.script)) << c.script;
        EXPECT_NE(runner2.error().find(c.error), std::string::npos) << runner2.error();
    }
}

}  // namespace
