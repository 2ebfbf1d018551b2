// A flight plan made of the built navigation database's real records, computed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fm/flight_plan.h"
#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "frame/base/geodesy.h"
#include "frame/base/shared_data.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

// Owns its name, because the text comes from a database record and not from a literal.
struct Place {
    std::u16string name;
    double lat, lon;
    int type;
};

// Widens byte by byte, which is right for plain ASCII identifiers.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Starts the system and takes the navigation database from shared data. The helpers turn its
// records into places, from which the test builds a plan and computes it.
class PlanFromDatabaseTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        host::HostOptions options;
        options.hostFolder = VELTRA_BINARY_DIR "/fs";
        start({"System", "Flight Control Unit"}, options);
        // Fetched after the start, since the slot is filled by the running system. The pointer is
        // borrowed, and the test checks it before the first query.
        db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
        fmgcInputs() = FmgcInputs{};
        // With no variation, magnetic and true courses are the same.
        fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
    }
    void TearDown() override {
        fmgcInputs() = FmgcInputs{};
        SpineTest::TearDown();
    }
    Place airport(const char* icao) {
        platform::db::Recordset rs = db->queryAirportsByIcao(icao);
        EXPECT_FALSE(rs.isEof()) << icao;
        // The longitude column is spelled this way in the query result, so the name has to stay as
        // it is.
        return {wide(icao), rs.field("Latitude").asDouble(), rs.field("Longtitude").asDouble(), kLegAirport};
    }
    std::vector<Place> airway(const char* ident) {
        std::vector<Place> points;
        platform::db::Recordset way = db->queryAirwaysByIdent(ident);
        EXPECT_FALSE(way.isEof()) << ident;
        auto add = [&](int id) {
            platform::db::Recordset w = db->queryWaypointById(id);
            points.push_back({wide(w.field("Ident").asText()), w.field("Latitude").asDouble(),
                              w.field("Longtitude").asDouble(), kLegIntersection});
        };
        // The first chain only: the database stores each again walked back.
        for (platform::db::Recordset legs = db->queryAirwayLegs(way.field("Id").asInt()); !legs.isEof(); legs.moveNext()) {
            // The first record also has IsStart set, but points is still empty then and the loop
            // goes on. The next start belongs to the second chain and ends it.
            if (!points.empty() && legs.field("IsStart").asInt() != 0) break;
            // Only the first leg adds both of its ends. Each later one adds its far end, so six
            // legs give seven points with no duplicates.
            if (points.empty()) add(legs.field("Waypoint1ID").asInt());
            add(legs.field("Waypoint2ID").asInt());
        }
        return points;
    }
    NavDatabase* db = nullptr;
};

TEST_F(PlanFromDatabaseTest, LuxembourgAlongY180ToAmsterdam) {
    ASSERT_NE(db, nullptr);
    ASSERT_FALSE(db->isMissing());
    std::vector<Place> route = {airport("ELLX")};
    for (const Place& p : airway("Y180")) route.push_back(p);
    route.push_back(airport("EHAM"));   // a long last leg, split on the way
    // Two airports and the seven points of the airway. A different count would mean that the chain
    // was cut short or read twice.
    ASSERT_EQ(route.size(), 9u);

    FlightPlan plan;
    int i = 0;
    for (const Place& p : route) {
        plan.setLeg(i, p.name, 100 + i, p.lat, p.lon, 0.0, p.type, kUsageEnRoute, u"Y180");
        ++i;
    }
    plan.setLeg(i++, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
    plan.LegCount = i;
    plan.NextWaypoint = 1;
    plan.DepartureIndex = 0;
    // After the end marker i is 10, so the arrival is index 8.
    plan.ArrivalIndex = i - 2;
    plan.computeFlightPlan(0);

    // Walk the computed plan: the original fixes in order, each with the
    // great-circle distance and course to the next fix; behind a leg longer
    // than 50 NM its intermediate points every 45 NM, each with the distance
    // that remains to the next fix. Only the fixes count in the total.
    double total = 0.0;
    // Index of the fix expected next. It moves on as soon as a fix is met, so below it names the
    // target for the fix itself and for the points behind it.
    std::size_t fix = 0;
    // The plan index of the last fix met and the number of points seen since then. Together they
    // give the expected distance: the second point must be 90 NM from its base.
    int base = -1, step = 0;
    for (int k = 0; k < plan.LegCount && plan.Legs[k].Type != kLegEnd; ++k) {
        const FlightPlanLeg& leg = plan.Legs[k];
        if (leg.Type == kLegVirtual) {
            // A point ahead of the first fix would have no base to measure from.
            ASSERT_GE(base, 0);
            ++step;
            float fromBase = 0;
            greatCircleDistanceBearing({plan.Legs[base].Lat, plan.Legs[base].Lon}, {leg.Lat, leg.Lon}, &fromBase, nullptr);
            EXPECT_NEAR(fromBase, 45.0 * step, 0.05) << k;
        } else {
            ASSERT_LT(fix, route.size());
            // Compares as many characters as the expected name has, so the rest of the fixed field
            // is not looked at.
            EXPECT_EQ(std::u16string(leg.Name, leg.Name + route[fix].name.size()), route[fix].name) << k;
            base = k;
            step = 0;
            ++fix;
        }
        // The arrival has no next fix to measure to, so the walk has to stop before route[fix] is
        // read.
        if (fix == route.size()) break;   // the arrival
        float distance = 0, course = 0;
        greatCircleDistanceBearing({leg.Lat, leg.Lon}, {route[fix].lat, route[fix].lon}, &distance, &course);
        EXPECT_NEAR(leg.DistanceToNext, distance, 0.01) << k;
        EXPECT_NEAR(leg.TrueBearingToNext, course, 1e-4) << k;
        if (leg.Type != kLegVirtual) total += leg.DistanceToNext;
        if (leg.Type != kLegVirtual && distance <= 50.0) {
            EXPECT_NE(plan.Legs[k + 1].Type, kLegVirtual) << "a leg of 50 NM or less is not split";
        }
    }
    // The loop also ends at the end marker, so this catches a plan that lost fixes on the way.
    EXPECT_EQ(fix, route.size());
    EXPECT_NEAR(plan.getTotalDistance(), total, 0.05);
    EXPECT_GT(plan.getTotalDistance(), 250.0);
    int intermediate = 0;
    for (int k = 0; k < plan.LegCount; ++k) intermediate += plan.Legs[k].Type == kLegVirtual;
    EXPECT_GT(intermediate, 0) << "the route has a leg longer than 50 NM";
    EXPECT_NEAR(plan.getTotalDistance(), total, 0.05);
    EXPECT_GT(plan.getTotalDistance(), 100.0);
}

}  // namespace
