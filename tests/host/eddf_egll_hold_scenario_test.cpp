// Frankfurt towards London on the FMGC's own plan with a hold at DVR in the descent:
// scenarios/eddf-egll-hold.scn. DVR is crossed where F-PLN predicted it when the hold went in,
// one lap is flown and the plan goes on past the exit, out of the hold.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/database_scenario_fixture.h"

namespace {

using EddfEgllHoldScenarioTest = DatabaseScenarioTest;

double storedValue(const std::string& text, const std::string& name) {
    const std::string key = "store " + name + " = ";
    const std::size_t at = text.find(key);
    return at == std::string::npos ? 1e9 : std::stod(text.substr(at + key.size()));
}

TEST_F(EddfEgllHoldScenarioTest, TheHoldFixIsCrossedWhereFplnPredictedItAndTheHoldIsLeft) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/eddf-egll-hold.scn")) << runner.error() << "\n"
                                                                                    << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    const double predicted = storedValue(text, "predicted");
    ASSERT_GT(predicted, 15000.0) << "DVR lies in the descent from FL330\n" << text;
    ASSERT_LT(predicted, 30000.0) << text;
    EXPECT_NEAR(storedValue(text, "gap"), 0.0, 250.0) << text;
    // Past the exit the long leg's intermediate points are no hold legs: the hold is left.
    EXPECT_NE(text.find("until var:FMGC_HOLD == 0: ok"), std::string::npos) << text;
    EXPECT_NE(text.find("fmgc expect laps 1: ok"), std::string::npos) << text;
}

}  // namespace
