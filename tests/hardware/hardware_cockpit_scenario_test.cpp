// The scenario of the cockpit hardware: the stand-in host plays the hardware
// server, and the hardware MCDU, RMP and ECAM control panel work the cockpit
// loaded from the module's shared library; a host folder keeps no hardware.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/database_scenario_fixture.h"

namespace {

using HardwareCockpitScenarioTest = DatabaseScenarioTest;

TEST_F(HardwareCockpitScenarioTest, TheHardwareMirrorsAndWorksTheCockpit) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/hardware-cockpit.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    // The hardware screen as the host kept it from the stream, INIT A with FROM/TO typed.
    for (const char* row : {"  |          INIT         b\n", "  |CO RTE           FROM/TO\n",
                            "  |########       ####/####\n", "  |50                 WIND>\n", "  |EDDF/LFPG\n"}) {
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    }
}

TEST_F(HardwareCockpitScenarioTest, AnRmpAloneMakesNoClient) {
    ASSERT_FALSE(runner.run("panel ../data/panels/default.pnl\nhardware register rmp\nload\nrun 1\nhardware rmp on\n"));
    EXPECT_NE(runner.error().find("not connected"), std::string::npos) << runner.error();
}

TEST_F(HardwareCockpitScenarioTest, LinesThatCannotRunSayWhy) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"hardware key MENU\n", "no hardware registered"},
        {"hardware register fcu\n", "no hardware device fcu"},
        {"hardware register rmp\nhardware rmp sideways\n", "no RMP control sideways"},
        {"hardware register mcdu\nhardware key MENU\n", "not connected"},
        {"hardware register ecam\nhardware brightness upper 40000\n", "upper|lower"},
    };
    for (const Case& c : cases) {
        host::ScenarioRunner fresh{sim, [] { return host::ModuleBinding::openLibrary(VELTRA_MODULE_PATH); },
                                   VELTRA_SOURCE_DIR "/scenarios", out};
        EXPECT_FALSE(fresh.run(c.script)) << c.script;
        EXPECT_NE(fresh.error().find(c.error), std::string::npos) << fresh.error();
    }
    EXPECT_FALSE(std::filesystem::exists(hostFolder.path() + "/Registry.cfg")) << "a registration lasts for its scenario";
}

}  // namespace
