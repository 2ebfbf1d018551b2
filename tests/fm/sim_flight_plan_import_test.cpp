// The host GPS's flight plan of real waypoints imported as an FMGC plan.
#include <gtest/gtest.h>

#include "fm/gps_flight_plan.h"
#include "fm/sim_flight_plan_import.h"
#include "host/gps_plan.h"
#include "tests/fm/state_file_fixture.h"

namespace {

class SimFlightPlanImportTest : public StateFileTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first: it starts the module and sets userExperience to 1, the
        // level a test works at unless it replaces the input, and attach dereferences sim.
        StateFileTest::SetUp();
        gps.attach(*sim);
    }
    // Clears the host plan first, so a test can call this again to swap the route. A failed ASSERT
    // here leaves only this helper, and the test body goes on.
    void hostPlan(std::initializer_list<const char*> idents) {
        gps.clear();
        for (const char* ident : idents) {
            const Fix f = fix(ident);
            // An ident that starts with E counts as an airport and gets 111 m of elevation; the
            // others get 0.
            ASSERT_TRUE(gps.add({ident, f.lat, f.lon, ident[0] == 'E' ? 111.0 : 0.0}));
        }
    }
    // The plan's legs but its intermediate points, as "name/kind".
    std::vector<std::string> legs(const FlightPlan& plan) {
        std::vector<std::string> out;
        for (int i = 0; i < plan.LegCount; ++i) {
            // How many intermediate points a leg gets depends on its length, so they are left out
            // and the expected lists stay fixed.
            if (plan.Legs[i].Type == kLegVirtual) continue;
            out.push_back(nameOf(&plan.Legs[i]) + "/" + std::to_string(plan.Legs[i].Type));
        }
        return out;
    }
    host::GpsPlan gps;
};

using Legs = std::vector<std::string>;

TEST_F(SimFlightPlanImportTest, TheHostPlanBecomesAPlanWithDiscontinuitiesBeforeAndAfterTheRoute) {
    hostPlan({"EDDF", "TABUM", "SULUS", "ROKIL", "EDDM"});
    FlightPlan& plan = active();
    ASSERT_EQ(importSimFlightPlan(&plan), 1);
    EXPECT_EQ(legs(plan), (Legs{"EDDF/3", "F-PLN DISCONTINUITY/8", "TABUM/0", "SULUS/0", "ROKIL/0",
                                "F-PLN DISCONTINUITY/8", "EDDM/3", "END OF F-PLN/14"}));
    // The list above has 8 entries, so a higher count can come only from the intermediate points
    // that legs() skips.
    EXPECT_GT(plan.LegCount, 8) << "computed: intermediate points on the long legs";
    EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM");
    EXPECT_EQ(plan.getDepartureIndex(), 0);
    EXPECT_EQ(plan.getActiveLegIndex(), 1);
    EXPECT_GT(plan.getTotalDistance(), 150.0);
    for (const char* ident : {"EDDF", "SULUS", "EDDM"}) {
        SCOPED_TRACE(ident);
        const Fix f = fix(ident);
        const FlightPlanLeg* leg = nullptr;
        // Searched by name, because intermediate points shift the indices.
        for (int i = 0; i < plan.LegCount; ++i) {
            if (nameOf(&plan.Legs[i]) == ident) leg = &plan.Legs[i];
        }
        ASSERT_NE(leg, nullptr);
        // The host's own conversion factors hold to a few centimetres.
        EXPECT_NEAR(leg->Lat, f.lat, 2e-6);
        EXPECT_NEAR(leg->Lon, f.lon, 2e-6);
        EXPECT_EQ(leg->ID, kNoDatabaseId) << "the host plan carries no database IDs";
    }
    // 111 m x 3.28084 = 364.17 ft.
    EXPECT_NEAR(plan.Legs[0].Alt, 111.0 * 3.28084, 0.01) << "metres of the host, feet of the plan";
}

TEST_F(SimFlightPlanImportTest, ShortHostPlansAndTheUserExperienceSetting) {
    fmgcInputs().userExperience = [] { return 0; };
    hostPlan({"EDDF", "EDDM"});
    FlightPlan& plan = active();
    ASSERT_EQ(importSimFlightPlan(&plan), 1);
    EXPECT_EQ(legs(plan), (Legs{"EDDF/3", "EDDM/3", "END OF F-PLN/14"})) << "no discontinuity at level 0";
    EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM");

    fmgcInputs().userExperience = [] { return 1; };
    // The same host plan is imported over the plan of the first import; the exact list shows that
    // it replaces the legs and does not append to them.
    ASSERT_EQ(importSimFlightPlan(&plan), 1);
    EXPECT_EQ(legs(plan), (Legs{"EDDF/3", "F-PLN DISCONTINUITY/8", "EDDM/3", "END OF F-PLN/14"}));

    // A single waypoint makes no route: the import returns 0 before it has changed the plan.
    hostPlan({"EDDF"});
    EXPECT_EQ(importSimFlightPlan(&plan), 0);
    EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM") << "the plan stays as it was";
}

TEST_F(SimFlightPlanImportTest, TheFeedCopiesOnlyWellFormedRecords) {
    hostPlan({"EDDF", "CHA", "EDDM"});
    GpsFlightPlan& feed = gpsFlightPlan();
    feed.refresh();
    ASSERT_EQ(feed.getCount(), 3u);
    EXPECT_EQ(nameOf(feed.getLeg(1)), "CHA");
    // Three records have indices 0 to 2, so 3 is the first one past the end; both ends give null.
    EXPECT_EQ(feed.getLeg(3), nullptr);
    EXPECT_EQ(feed.getLeg(-1), nullptr);
    EXPECT_EQ(feed.getActiveIndex(), 0);
}

}  // namespace
