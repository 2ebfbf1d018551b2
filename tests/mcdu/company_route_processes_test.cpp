// NEW ROUTE in two simulators on one installation storing the same route
// names at the same moment: each name ends up with one route whole, stored
// by the simulator whose MCDU said so; the other's MCDU refused the name.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fm/company_route.h"
#include "fm/flight_plan.h"
#include "tests/mcdu/data_pages_fixture.h"
#include "tests/platform/child_process.h"

namespace {

constexpr int kL1 = 0, kL2 = 1;
constexpr int kNames = 400;

class CompanyRouteProcessesTest : public DataPagesTest {
protected:
    // LFPG, the simulator's own waypoints, EGLL.
    void makePlan(const std::u16string& tag, int waypoints) {
        FlightPlan* plan = fmgc->getActiveFlightPlan();
        plan->createNew(u"LFPG", 10, GeoPosition{49.0097, 2.5478, 392}, u"EGLL", 11, GeoPosition{51.4775, -0.4614, 83});
        for (int i = 0; i < waypoints; ++i) {
            FlightPlanLeg leg;
            initFlightPlanLeg(&leg);
            copyWideField(leg.Name, tag + static_cast<char16_t>(u'1' + i));
            leg.Lat = 49.5 + 0.2 * i;
            leg.Lon = 2.0;
            leg.Type = kLegIntersection;
            plan->insertLeg(plan->getArrivalIndex() - 1, &leg);
        }
        for (int i = plan->LegCount - 1; i >= 0; --i) {
            if (plan->Legs[i].Type == kLegDiscontinuity) plan->deleteLeg(i);
        }
    }
    // Stores the active plan under each name through the pages; one letter a
    // name into the result file: S stored, T name taken, F anything else.
    void storeEveryName(const std::string& resultFile) {
        std::string results;
        for (int n = 0; n < kNames; ++n) {
            openNewRoutePage();
            enterAndDraw(u"R" + toWide(std::to_string(n)), kL1);
            if (message() == u"NOT ALLOWED") {
                results += 'T';
                mcdu->pressClr(0);
                continue;
            }
            press(kL2);
            if (mcdu->currentPage() == kPageDataIndex && message().empty()) {
                results += 'S';
            } else {
                results += message() == u"NOT ALLOWED" ? 'T' : 'F';
                mcdu->pressClr(0);
            }
        }
        std::ofstream(resultFile) << results;
    }
    static std::u16string toWide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CompanyRouteProcessesTest, TwoSimulatorsStoringTheSameNamesAtOnceLoseNoRouteTheyReportedStored) {
    const std::string resultA = root() + "/a.txt", resultB = root() + "/b.txt";
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // Two waypoints in one simulator's routes, three in the other's.
            makePlan(c == 0 ? u"A" : u"B", 2 + c);
            storeEveryName(c == 0 ? resultA : resultB);
            ::_exit(0);
        }
    }
    for (pid_t child : children) ASSERT_EQ(veltra_test::exitStatusOf(child), 0);
    const std::string a = readAll(resultA), b = readAll(resultB);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kNames));
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kNames));

    int stored = 0, lost = 0, both = 0, neither = 0;
    for (int n = 0; n < kNames; ++n) {
        SCOPED_TRACE(n);
        if (a[n] == 'S' && b[n] == 'S') ++both;
        if (a[n] != 'S' && b[n] != 'S') ++neither;
        EXPECT_NE(a[n], 'F');
        EXPECT_NE(b[n], 'F');
        if (a[n] != 'S' && b[n] != 'S') continue;
        ++stored;
        // The route on disk is the one of the simulator that stored it, whole.
        const char tag = a[n] == 'S' ? 'A' : 'B';
        const int waypoints = tag == 'A' ? 2 : 3;
        CompanyRoute route;
        if (!loadCompanyRoute(&route, "R" + std::to_string(n), 0)) {
            ++lost;
            continue;
        }
        ASSERT_EQ(route.LegCount, waypoints + 2);
        for (int i = 1; i <= waypoints; ++i) {
            EXPECT_EQ(wideFieldView(route.Legs[i].Name), std::u16string(1, tag) + static_cast<char16_t>(u'0' + i));
        }
        const std::string text = readAll(fmgcFolder() + "/R" + std::to_string(n) + ".rte");
        EXPECT_EQ(text.find(tag == 'A' ? "B1" : "A1"), std::string::npos) << "nothing of the other's route in it";
    }
    EXPECT_EQ(both, 0) << "no name reported stored by both";
    EXPECT_EQ(neither, 0) << "every name stored by one of them";
    EXPECT_EQ(stored, kNames);
    EXPECT_EQ(lost, 0);
}

TEST_F(CompanyRouteProcessesTest, ARouteThatCannotBeWrittenSaysSoAndStaysOnThePage) {
    makePlan(u"W", 2);
    // The FMGC folder is a file: no route can be written into it.
    std::filesystem::remove_all(fmgcFolder());
    std::ofstream(fmgcFolder()) << "not a folder";
    openNewRoutePage();
    ASSERT_EQ(mcdu->currentPage(), kPageNewRoute);
    press(kL2);
    EXPECT_EQ(message(), u"ROUTE NOT STORED");
    EXPECT_EQ(mcdu->currentPage(), kPageNewRoute) << "not back to DATA INDEX as if stored";
    EXPECT_EQ(mcdu->newRouteName(), "");

    // A typed name likewise.
    mcdu->pressClr(0);
    enterAndDraw(u"MINE", kL1);
    ASSERT_EQ(message(), u"");
    press(kL2);
    EXPECT_EQ(message(), u"ROUTE NOT STORED");
    EXPECT_EQ(mcdu->currentPage(), kPageNewRoute);
}

}  // namespace
