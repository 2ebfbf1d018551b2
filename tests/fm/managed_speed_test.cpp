// The FMGC's ECON speeds and its managed speed target.
#include <gtest/gtest.h>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "systems/reference_speeds.h"

namespace {

struct Econ {
    int climb = 0, cruise = 0, descent = 0;
    double climbMach = 0.0, cruiseMach = 0.0, descentMach = 0.0;
};
Econ econFor(int altitude, int costIndex) {
    Econ e;
    computeEconSpeeds(altitude, costIndex, &e.climb, &e.climbMach, &e.cruise, &e.cruiseMach, &e.descent,
                      &e.descentMach);
    return e;
}

class EconSpeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().userExperience = [] { return 1; };
        fmgcInputs().simulationTime = [] { return 1000.0; };
    }
    void TearDown() override { fmgcInputs() = FmgcInputs{}; }
};

TEST_F(EconSpeedsTest, EconSpeedsUseTheCruiseLevelOrTheTypicalOneWithout) {
    struct Case {
        int cruise;
        int costIndex;
        int econAltitude;
    };
    for (Case c : {Case{0, 50, 33000}, Case{0, 0, 33000}, Case{25000, 50, 25000}, Case{39000, 99, 39000}}) {
        SCOPED_TRACE(testing::Message() << "cruise " << c.cruise << " CI " << c.costIndex);
        Fmgc f;
        f.getActiveFlightPlan()->CruisingAltitude = c.cruise;
        f.setCostIndex(c.costIndex);
        const Econ e = econFor(c.econAltitude, c.costIndex);
        EXPECT_EQ(f.getEconClimbSpeed(), e.climb);
        EXPECT_EQ(f.getEconCruiseSpeed(), e.cruise);
        EXPECT_EQ(f.getEconDescentSpeed(), e.descent);
        EXPECT_DOUBLE_EQ(f.getEconClimbMach(), e.climbMach);
        EXPECT_DOUBLE_EQ(f.getEconCruiseMach(), e.cruiseMach);
        EXPECT_DOUBLE_EQ(f.getEconDescentMach(), e.descentMach);
    }
}

TEST_F(EconSpeedsTest, ACostIndexChangeMovesTheEconSpeeds) {
    Fmgc f;
    f.setCostIndex(0);
    const int slow = f.getEconDescentSpeed();
    f.setCostIndex(80);
    EXPECT_GT(f.getEconDescentSpeed(), slow);
    EXPECT_GT(f.getEconCruiseMach(), econFor(33000, 0).cruiseMach);
}

}  // namespace
