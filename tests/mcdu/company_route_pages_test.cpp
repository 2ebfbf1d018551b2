// ROUTE, ROUTE SELECTION and NEW ROUTE over a route folder of the test's own:
// routes stored under typed and made names, found by FROM/TO, stepped
// through and inserted from INIT A; names that would lead out of the folder.
#include <filesystem>
#include <fstream>

#include "fm/flight_plan.h"
#include "tests/mcdu/data_pages_fixture.h"

namespace {

// Line select keys count down the left side from 0 to 5, then down the right side from 6 to 11.
// The same index picks a page's field, bracket and handler.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL6 = 5;
constexpr int kR1 = 6, kR6 = 11;

// Builds plans in memory and route files on disk separately, so that a test can check storing
// against the folder and loading against files it wrote itself.
class CompanyRoutePagesTest : public DataPagesTest {
protected:
    // LFPG, the waypoints, EGLL, as a route of the active plan.
    void makePlan(std::initializer_list<const char16_t*> waypoints, FlightPlan* plan = nullptr) {
        // Without a plan given, the active one is filled; the secondary plan has to be named by
        // the caller.
        if (!plan) plan = fmgc->getActiveFlightPlan();
        plan->createNew(u"LFPG", 10, GeoPosition{49.0097, 2.5478, 392}, u"EGLL", 11, GeoPosition{51.4775, -0.4614, 83});
        double lat = 49.2;
        for (const char16_t* name : waypoints) {
            FlightPlanLeg leg;
            initFlightPlanLeg(&leg);
            copyWideField(leg.Name, name);
            // The latitude grows before it is used: the first waypoint lies at 49.5, the second at
            // 49.8, and so on northwards.
            leg.Lat = lat += 0.3;
            leg.Lon = 2.0;
            leg.Type = kLegIntersection;
            // The arrival moves back with each insertion, so its index is asked for again every
            // time; this keeps the waypoints in the order given.
            plan->insertLeg(plan->getArrivalIndex() - 1, &leg);
        }
        // Runs from the end so that a deletion does not shift legs still to be looked at. What
        // remains is the airports and the waypoints, without discontinuities between them.
        for (int i = plan->LegCount - 1; i >= 0; --i) {
            if (plan->Legs[i].Type == kLegDiscontinuity) plan->deleteLeg(i);
        }
    }
    bool routeFile(const std::string& name) { return std::filesystem::exists(fmgcFolder() + "/" + name + ".rte"); }
    void writeRouteFile(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given, line ends and broken content included. The unnamed
        // stream closes at the end of the statement, so the file is complete before a page reads
        // it.
        std::ofstream(fmgcFolder() + "/" + name + ".rte", std::ios::binary) << text;
    }
    // A route file of two airports by its departure and arrival keys alone.
    void writeRoute(const std::string& name, const char* from, const char* to) {
        writeRouteFile(name, std::string("[ROUTE]\r\nDepAirport=") + from + "\r\nArrAirport=" + to +
                                 "\r\nNumberOfWaypoints=2\r\nWaypoint000-Name=" + from + "\r\nWaypoint001-Name=" + to +
                                 "\r\n");
    }
    // With no name typed first, the key has the page make one from the two airports. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void storeActiveThroughThePages() {
        openNewRoutePage();
        ASSERT_EQ(mcdu->currentPage(), kPageNewRoute);
        press(kL2);
    }
    // L4 on DATA INDEX opens ROUTE, and a FROM/TO pair entered at R1 there leads on to ROUTE
    // SELECTION.
    void openSelectionFromDataIndex(std::u16string_view fromTo) {
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(kL4);
        enterAndDraw(fromTo, kR1);
    }
};

// A made name is FROM and TO joined with a number that is still free, so storing the same plan
// again gives a second file and leaves the first alone.
TEST_F(CompanyRoutePagesTest, TheActivePlanStoredTwiceWithoutANameGetsNumberedNames) {
    makePlan({u"W1", u"W2"});
    storeActiveThroughThePages();
    EXPECT_EQ(mcdu->currentPage(), kPageDataIndex);
    EXPECT_TRUE(routeFile("LFPGEGLL1"));
    storeActiveThroughThePages();
    EXPECT_TRUE(routeFile("LFPGEGLL2"));
    EXPECT_FALSE(routeFile("LFPGEGLL3"));

    // The secondary plan under a typed name; the page stays.
    makePlan({u"W3"}, fmgc->getSecondaryFlightPlan());
    mcdu->setCurrentPage(kPageStoredRoute);
    draw();
    press(kR6);
    enterAndDraw(u"MYROUTE", kL1);
    EXPECT_EQ(field(kPageNewRoute, kL1), u"MYROUTE");
    EXPECT_EQ(mcdu->page(kPageNewRoute).bracket[kL1], 0);
    // L3 stores the secondary plan, where L2 stores the active one.
    press(kL3);
    EXPECT_EQ(mcdu->currentPage(), kPageNewRoute);
    EXPECT_TRUE(routeFile("MYROUTE"));

    // A plan without legs stores nothing.
    fmgc->getSecondaryFlightPlan()->LegCount = 0;
    press(kL3);
    // Counts everything in the folder, so a file under an unexpected name would show too:
    // LFPGEGLL1, LFPGEGLL2 and MYROUTE.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fmgcFolder()), {}), 3);
}

TEST_F(CompanyRoutePagesTest, TypedNamesThatExistOrLeadOutOfTheFolderAreRefused) {
    writeRoute("TAKEN", "LFPG", "EGLL");
    // TAKEN has to stay first: it is the one name with a file behind it, and the look-up check at
    // the end of the loop tells it apart by its place in this array.
    const char16_t* refused[] = {u"TAKEN", u"../X", u"A/B", u".HIDDEN", u"A:B", u"A..B"};
    for (const char16_t* name : refused) {
        SCOPED_TRACE(narrowText(name));
        mcdu->setCurrentPage(kPageStoredRoute);
        draw();
        press(kR6);
        enterAndDraw(name, kL1);
        EXPECT_EQ(message(), u"NOT ALLOWED");
        EXPECT_EQ(mcdu->page(kPageNewRoute).bracket[kL1], 1) << "the bracket stays";
        EXPECT_EQ(mcdu->newRouteName(), "");

        // The same names now go to the look-up on ROUTE. TAKEN is found and leaves no message,
        // while the others are refused before or at the search for a file.
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(kL4);
        enterAndDraw(name, kL1);
        // Compares pointers, not text, which works because name is copied out of the array itself.
        EXPECT_EQ(message(), name == refused[0] ? u"" : u"NOT IN DATA BASE");
    }
    EXPECT_FALSE(std::filesystem::exists(root() + "/Lumavesta/Veltra/FMGC/X.rte"));
}

TEST_F(CompanyRoutePagesTest, MadeNamesKeepTheFileNameRuleAndGiveUpAfter999) {
    // The two parts are joined before the rule is applied: slashes and backslashes become
    // underscores, and so does the second of two dots in a row. A dot at the start is replaced as
    // well, as the next case shows.
    EXPECT_EQ(McduDisplay::makeCompanyRouteName("LF/PG", "..\\EG"), "LF_PG.__EG1");
    EXPECT_EQ(McduDisplay::makeCompanyRouteName(".A", "B"), "_AB1");
    // Empty files are enough, since a number counts as used once a file of that name exists,
    // whatever is in it.
    for (int n = 1; n <= 999; ++n) std::ofstream(fmgcFolder() + "/LFPGEGLL" + std::to_string(n) + ".rte");
    EXPECT_EQ(McduDisplay::makeCompanyRouteName("LFPG", "EGLL"), "");
    makePlan({u"W1"});
    // With every number used the made name is empty, and the page must refuse to store instead of
    // writing a file without a proper name or going on to 1000.
    storeActiveThroughThePages();
    EXPECT_EQ(message(), u"NOT ALLOWED");
    EXPECT_FALSE(routeFile("LFPGEGLL1000"));
}

TEST_F(CompanyRoutePagesTest, RouteSelectionStepsThroughTheMatchingRoutesAndWraps) {
    writeRoute("R1", "LFPG", "EGLL");
    writeRoute("R2", "LFPG", "EGLL");
    writeRoute("R3", "LFPG", "EGLL");
    writeRoute("OTHER", "LFPG", "EDDF");
    // Neither this file nor the next gives the airports asked for. They lie among the good routes
    // to show that the search passes over them: the count below stays at 3.
    writeRouteFile("BROKEN", "\x01\x02[ROUTE\r\nDepAirport\r\n\xff\xfe");
    writeRouteFile("NOKEYS", "[ROUTE]\r\n");
    openSelectionFromDataIndex(u"LFPG/EGLL");
    ASSERT_EQ(mcdu->currentPage(), kPageRouteSelection);
    EXPECT_EQ(title(kPageRouteSelection), u"LFPG/EGLL  1/3");
    EXPECT_EQ(field(kPageRouteSelection, kL1), u"R1");
    // The third step goes from the last route back to the first.
    for (const char16_t* next : {u"LFPG/EGLL  2/3", u"LFPG/EGLL  3/3", u"LFPG/EGLL  1/3"}) {
        mcdu->pressNextPageKey();
        draw();
        EXPECT_EQ(title(kPageRouteSelection), next);
    }
    EXPECT_EQ(field(kPageRouteSelection, kR6), u"") << "no INSERT* from DATA INDEX";
    EXPECT_EQ(mcdu->page(kPageRouteSelection).handlers[kR6], nullptr);
    // Sent directly because the field has no handler; the key must then do nothing and leave the
    // page standing.
    mcdu->dispatchLineSelectKey(kR6);
    EXPECT_EQ(mcdu->currentPage(), kPageRouteSelection);
    press(kL6);
    EXPECT_EQ(mcdu->currentPage(), kPageDataIndex) << "RETURN";

    // A file that is no route shows nothing and is refused by name.
    for (const char16_t* name : {u"BROKEN", u"NOKEYS"}) {
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(kL4);
        enterAndDraw(name, kL1);
        EXPECT_EQ(message(), u"NOT IN DATA BASE");
        EXPECT_EQ(mcdu->isRouteLoaded(), 0);
    }

    openSelectionFromDataIndex(u"LFPG/LIRF");
    // With no match the title carries no counter, and NEXT PAGE has to cope with an empty list,
    // leaving NONE in place.
    EXPECT_EQ(title(kPageRouteSelection), u"LFPG/LIRF");
    EXPECT_EQ(field(kPageRouteSelection, kL1), u"NONE");
    mcdu->pressNextPageKey();
    EXPECT_EQ(field(kPageRouteSelection, kL1), u"NONE");

    mcdu->setCurrentPage(kPageRoute);
    draw();
    // A single airport without the slash is no pair, so it is refused as a format error and not as
    // a missing route.
    enterAndDraw(u"LFPG", kR1);
    EXPECT_EQ(message(), u"FORMAT ERROR");
    enterAndDraw(u"LFPGXXXXXXXXXXXXXXXXXXXXXXXX/EGLL", kR1);
    EXPECT_EQ(title(kPageRouteSelection), u"LFPGXXXXXXXXXXXXXXX/EGLL") << "FROM cut to 19 characters";
}

TEST_F(CompanyRoutePagesTest, OnlyTheFirstHundredMatchesAreListed) {
    // One file more than the list holds. Starting at 1000 gives all names the same length, R1000
    // to R1100.
    for (int n = 0; n < 101; ++n) writeRoute("R" + std::to_string(1000 + n), "LFPG", "EGLL");
    openSelectionFromDataIndex(u"LFPG/EGLL");
    EXPECT_EQ(mcdu->routeNameCount(), 100);
    EXPECT_EQ(title(kPageRouteSelection), u"LFPG/EGLL  1/100");
}

TEST_F(CompanyRoutePagesTest, InitAsFromToOffersTheRoutesAndInsertsTheOneShown) {
    makePlan({u"W1", u"W2", u"W3"});
    storeActiveThroughThePages();
    // Emptied after it was stored, so that waypoints found in the plan later can only have come
    // from the route file.
    fmgc->getActiveFlightPlan()->LegCount = 0;
    mcdu->setCurrentPage(kPageInitA);
    draw();
    enterAndDraw(u"LFPG/EGLL", kR1);
    ASSERT_EQ(mcdu->currentPage(), kPageRouteSelection);
    EXPECT_EQ(title(kPageRouteSelection), u"LFPG/EGLL  1/1");
    EXPECT_EQ(field(kPageRouteSelection, kR6), u"INSERT*");
    press(kR6);
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);
    EXPECT_EQ(field(kPageInitA, kL1), u"LFPGEGLL1");
    const FlightPlan& plan = *fmgc->getActiveFlightPlan();
    int found = 0;
    // Each match adds one. Exactly one also rules out a route inserted twice.
    for (int i = 0; i < plan.LegCount; ++i) found += wideFieldView(plan.Legs[i].Name) == u"W2";
    EXPECT_EQ(found, 1) << "the route's waypoints are the plan's";
}

// Waypoints stand in two columns, at x 400 and 800, each with its via to the left, at 200 and 600.
// An airway belongs to the leg that leaves its waypoint: UN1 is stored with W2 but shown in front
// of W3, on the second row.
TEST_F(CompanyRoutePagesTest, TheRoutePageListsTheLegsInPairsWithTheirVias) {
    writeRouteFile("SIX", "[ROUTE]\r\nDepAirport=LFPG\r\nArrAirport=EGLL\r\nNumberOfWaypoints=6\r\n"
                          "Waypoint000-Name=LFPG\r\nWaypoint001-Name=W1\r\nWaypoint002-Name=W2\r\n"
                          "Waypoint002-Airway=UN1\r\nWaypoint003-Name=W3\r\nWaypoint004-Name=W4\r\n"
                          "Waypoint005-Name=EGLL\r\n");
    mcdu->setCurrentPage(kPageDataIndex);
    draw();
    press(kL4);
    enterAndDraw(u"SIX", kL1);
    draw();
    EXPECT_EQ(field(kPageRoute, kL1), u"SIX");
    EXPECT_EQ(field(kPageRoute, kR1), u"LFPG/EGLL");
    // While a route is shown, L1 takes no further name.
    EXPECT_EQ(mcdu->page(kPageRoute).handlers[kL1], nullptr);
    const struct {
        const char16_t* text;
        float x;
        int row;
    } shown[] = {{u"W1", 400, 1}, {u"W2", 800, 1}, {u"UN1", 200, 2}, {u"W3", 400, 2}, {u"W4", 800, 2}};
    for (const auto& s : shown) {
        SCOPED_TRACE(narrowText(s.text));
        const platform::gfx::RecordList found = drawn(frame, s.text);
        ASSERT_EQ(found.size(), 1u);
        // Stops here if there are no points, as the next lines read the first one.
        ASSERT_FALSE(found[0].layoutPoints.empty());
        EXPECT_NEAR(found[0].layoutPoints[0].x, s.x, 0.5);
        EXPECT_NEAR(found[0].layoutPoints[0].y, mcdu->dataLineY(s.row), 0.5);
    }
    // W1 to W2 and W3 to W4 are flown direct; the first leg on the left has no via.
    const platform::gfx::RecordList direct = drawn(frame, u"DIR");
    ASSERT_EQ(direct.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(direct[k].layoutPoints.at(0).x, 600.0, 0.5);
        EXPECT_NEAR(direct[k].layoutPoints.at(0).y, mcdu->dataLineY(static_cast<int>(k) + 1), 0.5);
    }
    EXPECT_TRUE(drawn(frame, u"EGLL").empty()) << "the last leg is not listed";
    // W1 to W4 fill two rows, so there is nothing to scroll to.
    EXPECT_EQ(mcdu->page(kPageRoute).scrollFlags, 0);
}

}  // namespace
