// The landing elevation the CAB PRESS page reads through the ECAM links: the
// altitude of the active plan's arrival leg, and nothing without an FMGC,
// with fewer than two legs or with an arrival index outside the plan.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ecam/ecam_links.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/ecam_wiring.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace {

class EcamLandingElevationTest : public SimVarsTest {
protected:
    void SetUp() override {
        SimVarsTest::SetUp();
        saved = ecamLinks();
        wireEcamLinks();
    }
    void TearDown() override {
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        ecamLinks() = saved;
        SimVarsTest::TearDown();
    }
    EcamLinks saved;
};

TEST_F(EcamLandingElevationTest, TheArrivalLegsAltitudeOrNothing) {
    EXPECT_FALSE(ecam_link::landingElevation().has_value()) << "no FMGC";
    auto fmgc = std::make_unique<Fmgc>();
    sharedData().setPointer(kSlotFmgc, fmgc.get());
    FlightPlan* plan = fmgc->getActiveFlightPlan();
    for (int i = 0; i < 3; ++i) plan->setLeg(i, u"WPT", i, 50, 8, 100.0 * (i + 1) + 0.5, 0, 0, u"");
    struct Case {
        int legs, arrival;
        std::optional<double> elevation;
    };
    const Case cases[] = {{0, 0, std::nullopt}, {1, 0, std::nullopt}, {3, 2, 300.5},
                          {3, 1, 200.5},        {3, 3, std::nullopt}, {3, -1, std::nullopt}};
    for (const Case& c : cases) {
        plan->LegCount = c.legs;
        plan->ArrivalIndex = c.arrival;
        EXPECT_EQ(ecam_link::landingElevation(), c.elevation) << c.legs << " legs, arrival " << c.arrival;
    }
}

}  // namespace
