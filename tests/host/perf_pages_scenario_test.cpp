// The PERF pages as the pilot sees them in the stand-in host: the take-off
// and approach data typed on the MCDU's keys, the refusals on its message
// line, VOR tuning on RADIO NAV as the host sees it, and the pages' pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/database_scenario_fixture.h"

namespace {

using PerfPagesScenarioTest = DatabaseScenarioTest;

TEST_F(PerfPagesScenarioTest, TakeOffApproachAndRadioDataAreTypedOnTheKeys) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/perf-pages.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    for (const char* page : {"perf-takeoff", "perf-appr", "radio-nav"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(page) + ".png"))) << page;
    }
}

}  // namespace
