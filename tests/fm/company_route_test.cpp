// Company routes: made from a plan with its SID and STAR, stored as ".rte"
// files and read back byte for byte, made into plans, and route files and
// names that try to break out of their folder or into the SQL.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fm/company_route.h"
#include "fm/flight_plan.h"
#include "tests/fm/state_file_fixture.h"

namespace {

// Written with forward slashes and a trailing slash for the test folder's own file access. The
// route code spells the same folder with backslashes, as the last check on companyRoutePath shows.
const char* const kRouteFolder = "Lumavesta/Veltra/FMGC/T610/";

// The tests move one route between three forms: a FlightPlan from buildPlan, a CompanyRoute, and
// the stored text from routeFile. The two names overloads reduce a route or a plan to its leg
// names, so a single list comparison checks both content and order.
class CompanyRouteTest : public StateFileTest {
protected:
    // EDDF, SID legs TABUM UNOKO KIR, en route CHA SULUS, STAR ROKIL VEBIT, EDDM,
    // with the legs the plan computes and predicts in between.
    void buildPlan(FlightPlan& plan, bool sid, bool star) {
        // Clearing first lets a test build twice into the same plan object without legs of the
        // first build staying behind.
        plan.clear();
        addLeg(plan, "EDDF", kLegAirport, kUsageEnRoute);
        if (sid) {
            addLeg(plan, "TABUM", kLegIntersection, kUsageSid);
            addLeg(plan, "UNOKO", kLegIntersection, kUsageSid);
            // The marker stands between two SID legs on purpose: the search for the last SID
            // waypoint has to go past it to KIR, and the marker itself must not reach the route.
            addMarker(plan, u"(T/C)", kLegPseudo);
            addLeg(plan, "KIR", kLegIntersection, kUsageSid);
        }
        addLeg(plan, "CHA", kLegIntersection, kUsageEnRoute, u"T161");
        addMarker(plan, u"F-PLN DISCONTINUITY", kLegDiscontinuity);
        addLeg(plan, "SULUS", kLegIntersection, kUsageEnRoute, u"Y101");
        if (star) {
            addLeg(plan, "ROKIL", kLegIntersection, kUsageStar);
            addLeg(plan, "VEBIT", kLegIntersection, kUsageStar);
        }
        addLeg(plan, "EDDM", kLegAirport, kUsageEnRoute);
        // Taken before the end marker is added, while EDDM is still the last leg. With SID and
        // STAR that gives index 10 of 11 legs, and the end marker then becomes index 11.
        plan.ArrivalIndex = plan.LegCount - 1;
        addMarker(plan, u"END OF F-PLN", kLegEnd);
        plan.computeFlightPlan(0);   // intermediate points on the long legs
    }
    static std::vector<std::string> names(const CompanyRoute& route) {
        std::vector<std::string> out;
        for (int i = 0; i < route.LegCount; ++i) out.push_back(narrow(wideFieldView(route.Legs[i].Name)));
        return out;
    }
    // Intermediate points are left out, so an expected list does not depend on how many pieces the
    // long legs were split into. Discontinuities and the end marker stay in the list.
    static std::vector<std::string> names(const FlightPlan& plan) {
        std::vector<std::string> out;
        for (int i = 0; i < plan.LegCount; ++i) {
            if (plan.Legs[i].Type != kLegVirtual) out.push_back(narrow(wideFieldView(plan.Legs[i].Name)));
        }
        return out;
    }
    std::string routeFile(const char* name) { return folder.get(std::string(kRouteFolder) + name + ".rte"); }
};

using Names = std::vector<std::string>;

// Of the SID only KIR survives and of the STAR only ROKIL. TABUM, UNOKO and VEBIT are dropped, as
// are the pseudo waypoint, the discontinuity, the end marker and the intermediate points.
TEST_F(CompanyRouteTest, APlanKeepsTheLastSidAndTheFirstStarWaypoint) {
    FlightPlan plan;
    CompanyRoute route;
    buildPlan(plan, true, true);
    // The builder adds 12 legs itself, so more than 14 means that at least three points were
    // inserted. Without them the test would not show that the conversion leaves such points out.
    ASSERT_GT(plan.LegCount, 14) << "the long legs were split";
    routeFromFlightPlan(&route, plan);
    EXPECT_EQ(names(route), (Names{"EDDF", "KIR", "CHA", "SULUS", "ROKIL", "EDDM"}));
    EXPECT_EQ(route.Legs[0].ID, fix("EDDF").id);
    EXPECT_EQ(narrow(wideFieldView(route.Legs[2].Airway)), "T161");

    buildPlan(plan, false, false);
    // The route still holds the six legs of the first conversion here. Getting exactly four back
    // shows that the conversion starts afresh and does not append.
    routeFromFlightPlan(&route, plan);
    EXPECT_EQ(names(route), (Names{"EDDF", "CHA", "SULUS", "EDDM"}));
}

TEST_F(CompanyRouteTest, ARouteBecomesAPlanWithItsDiscontinuitiesAndEnd) {
    CompanyRoute route;
    FlightPlan plan;
    // The leg names to put into the route, the names expected in the plan made from it, and the
    // index at which the arrival airport must end up.
    struct Case {
        Names legs, plan;
        int arrival;
    };
    // Two airports alone need one gap between them, which puts EDDM at index 2. With en route legs
    // there is a gap on each side of them: EDDF 0, gap 1, CHA 2, SULUS 3, gap 4, EDDM 5.
    const Case cases[] = {
        {{"EDDF", "EDDM"}, {"EDDF", "F-PLN DISCONTINUITY", "EDDM", "END OF F-PLN"}, 2},
        {{"EDDF", "CHA", "SULUS", "EDDM"},
         {"EDDF", "F-PLN DISCONTINUITY", "CHA", "SULUS", "F-PLN DISCONTINUITY", "EDDM", "END OF F-PLN"}, 5},
    };
    for (const Case& c : cases) {
        FlightPlan source;
        // The type follows from the length of the name: four letters make an airport, while CHA
        // and SULUS become intersections.
        for (const std::string& n : c.legs) addLeg(source, n.c_str(), n.size() == 4 ? kLegAirport : kLegIntersection, 0);
        route.clear();
        // The increment hands setLeg the old count as its index and has already raised LegCount
        // when setLeg runs.
        for (int i = 0; i < source.LegCount; ++i) route.setLeg(route.LegCount++, source.Legs[i]);
        buildFlightPlanFromRoute(&plan, route);
        EXPECT_EQ(names(plan), c.plan);
        EXPECT_EQ(plan.getArrivalIndex(), c.arrival);
        EXPECT_EQ(nameOf(plan.getArrivalLeg()), "EDDM");
        EXPECT_EQ(plan.getDepartureIndex(), 0);
        // The active leg is the one right behind the departure, which in both cases is the
        // discontinuity.
        EXPECT_EQ(plan.getActiveLegIndex(), 1);
        EXPECT_EQ(plan.Legs[0].Type, kLegAirport);
        EXPECT_EQ(plan.Legs[c.arrival].Type, kLegAirport);
        EXPECT_EQ(plan.Legs[0].ID, fix("EDDF").id);
    }
    // The plan still holds the legs of the last case, so a count of zero below proves that an
    // empty route clears it.
    route.clear();
    buildFlightPlanFromRoute(&plan, route);
    EXPECT_EQ(plan.LegCount, 0) << "an empty route gives an empty plan";
}

TEST_F(CompanyRouteTest, ARouteFileSavesToItsFormatAndReadsBackToTheSameBytes) {
    FlightPlan plan;
    CompanyRoute route;
    buildPlan(plan, true, true);
    routeFromFlightPlan(&route, plan);
    // Gives SULUS an altitude, so that this field also makes the trip through the text and back.
    route.Legs[3].Alt = 35000.0;
    ASSERT_EQ(saveCompanyRoute(route, "EDDFEDDM"), 1);
    const std::string first = routeFile("EDDFEDDM");
    // The comparison with the stored reference fixes the format itself. A round trip alone would
    // also pass if saving and loading changed in the same way.
    EXPECT_EQ(first, golden("EDDFEDDM.rte"));

    CompanyRoute loaded;
    ASSERT_EQ(loadCompanyRoute(&loaded, "EDDFEDDM", 1), 1);
    EXPECT_EQ(names(loaded), names(route));
    EXPECT_EQ(loaded.Legs[0].ID, fix("EDDF").id);
    EXPECT_EQ(loaded.Legs[5].ID, fix("EDDM").id);
    EXPECT_EQ(loaded.Legs[2].ID, kNoDatabaseId) << "only the airports are looked up";
    // The position has been through decimal text, hence the small tolerance.
    EXPECT_NEAR(loaded.Legs[1].Lat, fix("KIR").lat, 1e-6);
    EXPECT_DOUBLE_EQ(loaded.Legs[3].Alt, 35000.0);
    // This save goes over the existing file, so equal bytes mean that neither the order of the
    // keys nor the number texts drift when a loaded route is stored again.
    ASSERT_EQ(saveCompanyRoute(loaded, "EDDFEDDM"), 1);
    EXPECT_EQ(routeFile("EDDFEDDM"), first);
}

// Saving changes keys in place and does not start an empty file. The count stored in the file
// therefore has to decide how many legs are read, and a leg without an airway has to lose the
// airway key an earlier route left there.
TEST_F(CompanyRouteTest, AShorterRouteOverALongerOneReadsItsOwnLegs) {
    FlightPlan plan;
    CompanyRoute route;
    for (const char* n : {"EDDF", "TABUM", "UNOKO", "KIR", "CHA", "SULUS", "ROKIL", "VEBIT", "ANEKI", "EDDM"}) {
        addLeg(plan, n, 0, 0, u"UL607");
    }
    for (int i = 0; i < plan.LegCount; ++i) route.setLeg(route.LegCount++, plan.Legs[i]);
    ASSERT_EQ(saveCompanyRoute(route, "SAME"), 1);
    // Only the count goes back to zero. The three setLeg calls below overwrite slots 0 to 2, and
    // the rest of the array keeps the old legs.
    route.LegCount = 0;
    for (const char* n : {"EDDF", "CHA", "EDDM"}) {
        FlightPlan one;
        addLeg(one, n, 0, 0);
        route.setLeg(route.LegCount++, one.Legs[0]);
    }
    ASSERT_EQ(saveCompanyRoute(route, "SAME"), 1);
    const std::string text = routeFile("SAME");
    EXPECT_NE(text.find("Waypoint009-Name=EDDM"), std::string::npos) << "the old keys stay";
    EXPECT_EQ(text.find("Waypoint001-Airway"), std::string::npos) << "but no old airway on a leg of the new route";

    CompanyRoute loaded;
    ASSERT_EQ(loadCompanyRoute(&loaded, "SAME", 1), 1);
    EXPECT_EQ(names(loaded), (Names{"EDDF", "CHA", "EDDM"}));
    EXPECT_EQ(loaded.Legs[1].Airway[0], 0);
}

TEST_F(CompanyRouteTest, TheAiracCycleIsComparedOnlyWhenAsked) {
    // Written by hand with nothing but names, airports, cycle and count. It still loads, so the
    // other leg keys may be absent.
    folder.put(std::string(kRouteFolder) + "OLD.rte",
               "[ROUTE]\r\nDepAirport=EDDF\r\nArrAirport=EDDM\r\nAIRAC-Cycle=1213\r\nWaypoint000-Name=EDDF\r\n"
               "Waypoint001-Name=EDDM\r\nNumberOfWaypoints=2\r\n");
    CompanyRoute route;
    EXPECT_EQ(loadCompanyRoute(&route, "OLD", 0), 1);
    EXPECT_FALSE(messageWindowExists());
    // The same file loaded two lines earlier without the comparison. Now the different cycle makes
    // the load fail, shows the message and empties the route that was filled before.
    EXPECT_EQ(loadCompanyRoute(&route, "OLD", 1), 0);
    EXPECT_EQ(messageWindowText(), "This route can not be loaded because it was created with AIRAC 1213\n"
                                   "(the FMGC is currently loaded with AIRAC 1310)");
    EXPECT_EQ(route.LegCount, 0);
    EXPECT_EQ(loadCompanyRoute(&route, "NONE", 1), 0) << "no file";
    EXPECT_EQ(saveCompanyRoute(CompanyRoute{}, "EMPTY"), 0);
    EXPECT_TRUE(routeFile("EMPTY").empty()) << "an empty route writes nothing";
}

// Route files and names from outside: each is refused or bounded, nothing
// is written outside the FMGC folder, and the files there stay as they were.
TEST_F(CompanyRouteTest, HostileRoutesAreRefusedOrBounded) {
    const std::string longText(300, 'W');
    const std::string header = "[ROUTE]\r\nAIRAC-Cycle=1310\r\nArrAirport=EDDM\r\n";
    // Three well-formed legs shared by the first five cases, so that a refusal can only come from
    // the count or the departure key.
    const std::string legs = "Waypoint000-Name=EDDF\r\nWaypoint001-Name=CHA\r\nWaypoint002-Name=EDDM\r\n";
    struct Case {
        const char* what;
        std::string file;
        int loaded;
        const char* message;
    };
    const Case cases[] = {
        {"count 9999", header + "DepAirport=EDDF\r\nNumberOfWaypoints=9999\r\n" + legs, 0, ""},
        {"negative count", header + "DepAirport=EDDF\r\nNumberOfWaypoints=-2\r\n" + legs, 0, ""},
        {"an ICAO with a quote", header + "DepAirport=ED'DF\r\nNumberOfWaypoints=3\r\n" + legs, 0,
         "The departure index could not be found\nRoute not loaded."},
        {"an ICAO that rewrites the query", header + "DepAirport=X' OR '1'='1\r\nNumberOfWaypoints=3\r\n" + legs, 0,
         "The departure index could not be found\nRoute not loaded."},
        {"no departure key", header + "NumberOfWaypoints=3\r\n" + legs, 0,
         "The departure index could not be found\nRoute not loaded."},
        {"over-long texts", header + "DepAirport=EDDF\r\nNumberOfWaypoints=3\r\nWaypoint000-Name=EDDF\r\n" +
                                "Waypoint001-Name=" + longText + "\r\nWaypoint001-Airway=" + longText +
                                "\r\nWaypoint002-Name=EDDM\r\n",
         1, ""},
    };
    CompanyRoute previous;
    FlightPlan plan;
    for (const char* n : {"EDDF", "CHA", "EDDM"}) addLeg(plan, n, 0, 0);
    for (int i = 0; i < 3; ++i) previous.setLeg(previous.LegCount++, plan.Legs[i]);
    // A good neighbour file in the same folder, which the tree comparisons below must find
    // unchanged.
    ASSERT_EQ(saveCompanyRoute(previous, "KEEP"), 1);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window left by the previous case would otherwise be read as the message of this one.
        if (messageWindowExists()) destroyMessageWindow();
        folder.put(std::string(kRouteFolder) + "HOSTILE.rte", c.file);
        // Taken after the route file is put in place, so any difference later comes from the load.
        const auto before = tree();
        CompanyRoute route = previous;   // a route object that held another route
        EXPECT_EQ(loadCompanyRoute(&route, "HOSTILE", 1), c.loaded);
        // No window counts as an empty message. The two bad counts are thus required to fail
        // silently, while a departure that is not found must be reported.
        EXPECT_EQ(messageWindowExists() ? messageWindowText() : "", c.message);
        EXPECT_EQ(tree(), before);
        if (!c.loaded) {
            EXPECT_EQ(route.LegCount, 0) << "no mixed route after a failed load";
            // A failed load wipes the legs too, not just the count, so nothing of the previous
            // route can show through.
            EXPECT_EQ(route.Legs[1].Name[0], 0);
            EXPECT_EQ(route.Legs[1].ID, kNoDatabaseId);
            continue;
        }
        EXPECT_EQ(route.LegCount, 3);
        // The 300 characters come back as 19, and the load still succeeds: long text is shortened,
        // not refused.
        EXPECT_EQ(wideFieldView(route.Legs[1].Name).size(), 19u) << "cut to the field";
        EXPECT_EQ(wideFieldView(route.Legs[1].Airway).size(), 19u);
    }

    // Names that are not plain file names inside the folder.
    const auto before = tree();
    // Covers both kinds of separator, the parent folder, an empty name, a drive prefix, a quote
    // and a name that is too long.
    const std::vector<std::string> refused = {"..\\x", "../x", "a\\b", "a/b", "..", "", "c:x", "x\"y",
                                              std::string(300, 'n')};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(companyRoutePath(name), "");
        EXPECT_EQ(saveCompanyRoute(previous, name), 0);
        CompanyRoute route = previous;
        EXPECT_EQ(loadCompanyRoute(&route, name, 0), 0);
        // Unlike a file that fails to load, a refused name is turned away before the route is
        // cleared, so its three legs remain.
        EXPECT_EQ(route.LegCount, 3) << "a refused name touches nothing";
    }
    EXPECT_EQ(tree(), before) << "nothing written anywhere";
    EXPECT_EQ(companyRoutePath("EDDF-EDDM 2"), "Lumavesta\\Veltra\\FMGC\\T610\\EDDF-EDDM 2.rte");
}

}  // namespace
