// The company routes and the host's flight plans as the pilot uses them at
// Frankfurt: a route stored from the plan, found and inserted from INIT A,
// exported as the host's .pln file, a runway looked up, and the host's GPS
// plan imported and made active.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/gps_plan.h"
#include "tests/host/database_scenario_fixture.h"

namespace {

class CompanyRoutesScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        gps.attach(sim);
        runner.setGps(&gps);
    }
    host::GpsPlan gps;
};

TEST_F(CompanyRoutesScenarioTest, ARouteIsStoredInsertedExportedAndAHostPlanIsImported) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/company-routes.scn")) << runner.error() << "\n"
                                                                                  << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("EDDFEDDM1.rte contains \"Airway=Z104\": ok"), std::string::npos) << text;
    EXPECT_NE(text.find("fmgc legs: ok: EDDF BUDEN TAU MTR F-PLN_DISCONTINUITY EDDF END_OF_F-PLN"), std::string::npos)
        << "the host's plan imported, inserted and its first discontinuity cleared\n" << text;
    EXPECT_NE(text.find("fmgc expect sequence: ok (BUDEN TAU"), std::string::npos) << "flown in NAV over both\n" << text;

    // The exported file is the host's profile text in CRLF lines, and only it lies in the flight-files folder.
    const std::filesystem::path flights =
        std::filesystem::path(hostFolder.path()) / "user/My Documents/Flight Simulator Files";
    std::ifstream in(flights / "FMGC-EDDF to EDDM.pln", std::ios::binary);
    std::stringstream pln;
    pln << in.rdbuf();
    EXPECT_EQ(pln.str().rfind("[flightplan]\r\nAppVersion=9.1.40901\r\ntitle=EDDF to EDDM\r\n", 0), 0u) << pln.str();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(flights), {}), 1);
}

}  // namespace
