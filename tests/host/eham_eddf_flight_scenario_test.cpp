// A whole flight typed on the MCDU from Amsterdam to Frankfurt and flown by
// the module in the stand-in host: scenarios/eham-eddf-flight.scn, as it runs
// alone: the crew readies the cockpit cold at the gate (battery, the APU with
// its bleed), resumes the module's pause before the top of descent, and uses
// the speed brakes by the deviation from the descent path.
#include <gtest/gtest.h>

#include <string>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class EhamEddfFlightScenarioTest : public ReadyCockpitScenarioTest {};

TEST_F(EhamEddfFlightScenarioTest, AFlightByAirwaysEnteredEitherWayIsFlownToAnAutoland) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/eham-eddf-flight.scn")) << runner.error() << "\n"
                                                                                       << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    ASSERT_NE(fmgc, nullptr);
    EXPECT_EQ(fmgc->getFmsFlightPhase(), 8);
    // The airways typed, B1 and UZ738 against the source's order, each expanded from its
    // from-waypoint to its to-waypoint; ROLIS1A joined to them, by its downwind and base to
    // the extended centre line.
    const std::string text = out.str();
    EXPECT_NE(text.find("fmgc legs: ok: EHAM (1000) EKROS (LIM) LISDA (T/C) SPY PAM NYKER ARNEM DIDAM TEBRO VORNA "
                        "LIPMI COL (T/D) ROLIS (LIM) (DECEL) DF410 DF412 DF022 CF25C EDDF END_OF_F-PLN"),
              std::string::npos)
        << text;
}

}  // namespace
