// Tests of the flight plan computation: distances, courses, intermediate points and long-leg splits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fm/flight_plan.h"
#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "platform/crt/trace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Turns a wanted length into a latitude difference along a meridian: 50.1 NM is 0.835 degrees.
constexpr double kNmPerDegree = 60.0;  // 10800 / pi NM per radian

// Reference great-circle values by the spherical law of cosines, the usual
// east-positive course formula; independent of the plan code's formulas.
double referenceDistance(double lat1, double lon1, double lat2, double lon2) {
    const double r = kPi / 180.0;
    const double c = std::sin(lat1 * r) * std::sin(lat2 * r) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon2 - lon1) * r);
    // Rounding can lift the cosine just above 1 for two equal positions, and acos would then give
    // NaN. The limit makes the distance zero instead.
    return std::acos(std::fmin(1.0, c)) * 10800.0 / kPi;
}

double referenceTrueCourse(double lat1, double lon1, double lat2, double lon2) {
    const double r = kPi / 180.0;
    const double y = std::sin((lon2 - lon1) * r) * std::cos(lat2 * r);
    const double x = std::cos(lat1 * r) * std::sin(lat2 * r) - std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos((lon2 - lon1) * r);
    // atan2 gives -180 to 180 degrees. Adding 360 before the remainder brings this to 0 up to 360,
    // so -90 becomes 270.
    return std::fmod(std::atan2(y, x) / r + 360.0, 360.0);
}

// One fix as build takes it, with its position in degrees and one of the leg type constants.
// Fields beyond these, such as usage or pseudo category, are set on the finished plan before it is
// computed.
struct Fix {
    const char16_t* name;
    double lat;
    double lon;
    int type;
};

std::u16string name(const FlightPlanLeg& leg) { return std::u16string(wideFieldView(leg.Name)); }

// Tests build a plan from fixes, change single fields where needed, call computeFlightPlan and
// then read the legs. The variation comes through the global inputs, so setting variation_ is
// enough to change it.
class ComputeFlightPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        // The function reads the member when it is called, so a test may set variation_ after
        // SetUp. It also holds a pointer to this fixture, which is why TearDown has to replace the
        // inputs.
        fmgcInputs().magneticVariationDegrees = [this] { return variation_; };
    }
    void TearDown() override {
        fmgcInputs() = FmgcInputs{};
        // A test's sink may refer to its local variables, so it must not outlive the test.
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }

    // A plan of these fixes followed by the end marker, departure 0, arrival the last fix.
    FlightPlan& build(const std::vector<Fix>& fixes) {
        // Each call destroys the plan before it. A reference returned by an earlier call must not
        // be used afterwards.
        plan_ = std::make_unique<FlightPlan>();
        resetLegSequence();
        int i = 0;
        for (const Fix& f : fixes) {
            plan_->setLeg(i, f.name, 100 + i, f.lat, f.lon, 0.0, f.type, kUsageEnRoute, u"");
            ++i;
        }
        plan_->setLeg(i++, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
        plan_->LegCount = i;
        plan_->NextWaypoint = 1;
        plan_->DepartureIndex = 0;
        // The last index is i - 1 and belongs to the end marker, so the last fix is at i - 2. Four
        // fixes give i = 5 and arrival 3; no fixes at all give -1.
        plan_->ArrivalIndex = i - 2;
        return *plan_;
    }

    // Searches only the legs in use, up to LegCount.
    std::vector<int> indicesOfType(int type) const {
        std::vector<int> out;
        for (int i = 0; i < plan_->LegCount; ++i) {
            if (plan_->Legs[i].Type == type) out.push_back(i);
        }
        return out;
    }

    // Degrees, subtracted from a true course to get the magnetic one: a true course of 90 with
    // variation 1.5 gives 88.5.
    double variation_ = 0.0;
    std::unique_ptr<FlightPlan> plan_;
};

// London Heathrow, Dover, Koksy, Brussels: real positions, three legs of
// about 72, 49 and 70 NM.
const std::vector<Fix> kLondonBrussels = {
    {u"EGLL", 51.4706, -0.4619, kLegAirport},
    {u"DVR", 51.1622, 1.3592, kLegVor},
    {u"KOK", 51.0944, 2.6494, kLegVor},
    {u"EBBR", 50.9014, 4.4844, kLegAirport},
};

// Checks each leg against the independent formulas at the top, then the running distances, the
// total and the first intermediate point.
TEST_F(ComputeFlightPlanTest, RouteGetsGreatCircleCoursesDistancesAndItsTotal) {
    variation_ = 1.5;
    FlightPlan& plan = build(kLondonBrussels);
    plan.computeFlightPlan(0);

    EXPECT_EQ(plan.Modified, 1);
    // Real legs in order, with an intermediate point only on the legs over 50 NM.
    std::vector<std::u16string> names;
    for (int i = 0; i < plan.LegCount; ++i) names.push_back(name(plan.Legs[i]));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"EGLL", u"#inter01", u"DVR", u"KOK", u"#inter02", u"EBBR",
                                                   u"END OF F-PLN"}));

    double total = 0.0;
    // Plan indices of the fixes that start a leg. The points at 1 and 4 are skipped, so EGLL, DVR
    // and KOK are at 0, 2 and 3.
    const int real[] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
        const FlightPlanLeg& from = plan.Legs[real[k]];
        const Fix& a = kLondonBrussels[k];
        const Fix& b = kLondonBrussels[k + 1];
        const double d = referenceDistance(a.lat, a.lon, b.lat, b.lon);
        const double course = referenceTrueCourse(a.lat, a.lon, b.lat, b.lon);
        EXPECT_NEAR(from.DistanceToNext, d, 0.01) << k;
        EXPECT_NEAR(from.CourseToNext, course - 1.5, 0.01) << k;
        // The stored bearing is the true course counted counter-clockwise.
        EXPECT_NEAR(std::fmod(360.0 - from.TrueBearingToNext * 180.0 / kPi, 360.0), course, 0.01) << k;
        // Compared before this leg is added, because the distance from the origin counts only what
        // lies behind the fix.
        EXPECT_NEAR(from.DistanceFromOrigin, total, 0.01) << k;
        total += d;
    }
    EXPECT_NEAR(plan.Legs[5].DistanceFromOrigin, total, 0.02);
    EXPECT_FLOAT_EQ(plan.Legs[5].DistanceToNext, 0.0f);
    EXPECT_NEAR(plan.getTotalDistance(), total, 0.02);
    // Bounds the reference sum itself. About 72, 49 and 70 NM make 191, so an error shared by both
    // calculations would still be noticed.
    EXPECT_GT(total, 185.0);
    EXPECT_LT(total, 195.0);

    // The intermediate point lies on the great circle, 45 NM out.
    const FlightPlanLeg& p = plan.Legs[1];
    const Fix& a = kLondonBrussels[0];
    const Fix& b = kLondonBrussels[1];
    EXPECT_NEAR(referenceDistance(a.lat, a.lon, p.Lat, p.Lon), 45.0, 0.01);
    // About 27 of the 72 NM remain from the point to Dover.
    EXPECT_NEAR(referenceDistance(p.Lat, p.Lon, b.lat, b.lon), plan.Legs[0].DistanceToNext - 45.0, 0.01);
    EXPECT_NEAR(p.DistanceToNext, plan.Legs[0].DistanceToNext - 45.0, 0.01);
    EXPECT_NEAR(p.CourseToNext, referenceTrueCourse(p.Lat, p.Lon, b.lat, b.lon) - 1.5, 0.01);
    EXPECT_NEAR(p.DistanceFromOrigin, 45.0, 1e-4);
}

// One fix and the end marker leave no leg to measure. The values set beforehand show that the
// computation resets the fields to zero and does not just skip them.
TEST_F(ComputeFlightPlanTest, TwoLegPlanGetsNoGeometry) {
    FlightPlan& plan = build({{u"EGLL", 51.4706, -0.4619, kLegAirport}});
    plan.Legs[0].DistanceToNext = 12.0f;
    plan.Legs[0].DistanceFromOrigin = 7.0f;
    plan.computeFlightPlan(0);
    EXPECT_FLOAT_EQ(plan.Legs[0].DistanceToNext, 0.0f);
    EXPECT_FLOAT_EQ(plan.Legs[0].DistanceFromOrigin, 0.0f);
    EXPECT_DOUBLE_EQ(plan.getTotalDistance(), 0.0);
}

// Only the end marker is in this plan. The computation returns before it changes anything, so
// neither the modified flag nor the preset distance moves.
TEST_F(ComputeFlightPlanTest, PlanOfOneLegIsLeftAlone) {
    FlightPlan& plan = build({});
    plan.Legs[0].DistanceToNext = 3.0f;
    plan.computeFlightPlan(0);
    EXPECT_EQ(plan.Modified, 0);
    EXPECT_FLOAT_EQ(plan.Legs[0].DistanceToNext, 3.0f);
}

TEST_F(ComputeFlightPlanTest, NewPlanCoursesAroundTheDiscontinuity) {
    variation_ = -2.0;
    auto plan = std::make_unique<FlightPlan>();
    // There is no separate compute call before the first checks, so these values are the ones
    // createNew leaves behind.
    plan->createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    EXPECT_FLOAT_EQ(plan->Legs[0].DistanceToNext, 0.0f);
    EXPECT_DOUBLE_EQ(plan->Legs[0].CourseToNext, 0.0);
    // A gap carries -1 in both fields to mark that it has no geometry. The total of zero shows
    // that this -1 is not added up.
    EXPECT_FLOAT_EQ(plan->Legs[1].DistanceToNext, -1.0f);
    EXPECT_DOUBLE_EQ(plan->Legs[1].CourseToNext, -1.0);
    EXPECT_DOUBLE_EQ(plan->getTotalDistance(), 0.0);

    // With a departure runway the gap carries the runway's magnetic heading.
    plan->DepartureRunway.ID = 10;
    plan->DepartureRunway.TrueHeading = 249.5f;
    plan->computeFlightPlan(0);
    // The true heading of 249.5 less a variation of -2.0 gives 251.5.
    EXPECT_NEAR(plan->Legs[1].CourseToNext, 251.5, 1e-4);
    EXPECT_DOUBLE_EQ(plan->getTotalDistance(), 0.0);
}

// Both pairs lie 0.3 degrees apart on a meridian, which is 18 NM each. The stretch from B to C is
// far longer but counts for nothing, so the total is 36.
TEST_F(ComputeFlightPlanTest, DiscontinuityLaterInThePlanKeepsTheLastRealCourse) {
    FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection},
                              {u"B", 50.3, 8.0, kLegIntersection},
                              {u"F-PLN DISCONTINUITY", 0, 0, kLegDiscontinuity},
                              {u"C", 51.0, 7.0, kLegIntersection},
                              {u"D", 51.3, 7.0, kLegIntersection}});
    plan.computeFlightPlan(0);
    EXPECT_NEAR(plan.Legs[0].CourseToNext, 0.0, 1e-6);
    EXPECT_NEAR(plan.Legs[0].DistanceToNext, 18.0, 1e-3);
    EXPECT_FLOAT_EQ(plan.Legs[1].DistanceToNext, 0.0f);
    EXPECT_FLOAT_EQ(plan.Legs[2].DistanceToNext, -1.0f);
    // Without a departure runway to take a heading from, the gap repeats the course from A to B.
    EXPECT_NEAR(plan.Legs[2].CourseToNext, plan.Legs[0].CourseToNext, 1e-9);
    // The gap adds nothing; the distances on both sides do.
    EXPECT_NEAR(plan.Legs[3].DistanceFromOrigin, 18.0, 1e-3);
    EXPECT_NEAR(plan.getTotalDistance(), 36.0, 1e-3);
}

TEST_F(ComputeFlightPlanTest, LongLegIsSplitEveryFortyFiveMiles) {
    // 120 NM due north along the 8th meridian.
    FlightPlan& plan = build({{u"SOUTH", 50.0, 8.0, kLegIntersection}, {u"NORTH", 52.0, 8.0, kLegIntersection}});
    // Read before computing, as the identifiers of the inserted points are derived from it.
    const int baseUid = plan.Legs[0].Uid;
    plan.computeFlightPlan(0);
    // Points go in at 45 and 90 NM. The 30 NM left are not above the limit of 50, so the plan
    // holds two fixes, two points and the end marker.
    ASSERT_EQ(plan.LegCount, 5);
    // 45 NM are 0.75 degrees of latitude, counted from 50.
    const double expectedLat[] = {50.75, 51.5};
    for (int n = 1; n <= 2; ++n) {
        const FlightPlanLeg& p = plan.Legs[n];
        EXPECT_EQ(p.Type, kLegVirtual);
        EXPECT_EQ(name(p), n == 1 ? u"#inter01" : u"#inter02");
        EXPECT_EQ(p.Uid, baseUid * 500 + n);
        EXPECT_EQ(p.Overfly, 1);
        EXPECT_EQ(p.ID, -1);
        EXPECT_NEAR(p.Lat, expectedLat[n - 1], 1e-9);
        EXPECT_NEAR(p.Lon, 8.0, 1e-9);
        EXPECT_NEAR(p.DistanceFromOrigin, 45.0 * n, 1e-4);
    }
    // A point's distance runs to the next fix, not to the next point: 120 less 45 is 75, and 120
    // less 90 is 30. Adding these to the total would count the same stretch more than once.
    EXPECT_NEAR(plan.Legs[1].DistanceToNext, 75.0, 1e-3);
    EXPECT_NEAR(plan.Legs[2].DistanceToNext, 30.0, 1e-3);
    EXPECT_NEAR(plan.Legs[0].DistanceToNext, 120.0, 1e-3);  // the base keeps its whole leg
    EXPECT_NEAR(plan.getTotalDistance(), 120.0, 1e-3);
    EXPECT_EQ(name(plan.Legs[3]), u"NORTH");
}

TEST_F(ComputeFlightPlanTest, SplitThresholdIsStrictlyAboveFiftyMiles) {
    struct Case {
        double nm;
        int points;
    };
    // The limit applies again to what is left after each point. At 95.0 NM one point leaves
    // exactly 50.0, which is not split; at 95.1 it leaves 50.1 and a second point follows.
    for (const Case c : {Case{49.9, 0}, Case{50.0, 0}, Case{50.1, 1}, Case{95.0, 1}, Case{95.1, 2}}) {
        FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection},
                                  {u"B", 50.0 + c.nm / kNmPerDegree, 8.0, kLegIntersection}});
        plan.computeFlightPlan(0);
        // Makes sure the positions really give the intended length, as a small error here would
        // move a case across the limit.
        ASSERT_NEAR(plan.Legs[0].DistanceToNext, c.nm, 1e-4);
        EXPECT_EQ(static_cast<int>(indicesOfType(kLegVirtual).size()), c.points) << c.nm;
    }
}

// A second run must drop the old points before it sets new ones. Otherwise they would pile up, or
// be taken for fixes and shorten the legs to be split.
TEST_F(ComputeFlightPlanTest, RecomputingRebuildsThePointsWithFreshNumbers) {
    FlightPlan& plan = build(kLondonBrussels);
    plan.computeFlightPlan(0);
    const int count = plan.LegCount;
    plan.computeFlightPlan(0);
    EXPECT_EQ(plan.LegCount, count);
    EXPECT_EQ(name(plan.Legs[1]), u"#inter01");
    EXPECT_EQ(name(plan.Legs[4]), u"#inter02");
    EXPECT_EQ(plan.Legs[1].Uid, plan.Legs[0].Uid * 500 + 1);

    // Removing a fix and recomputing joins its neighbours in one leg.
    ASSERT_EQ(plan.deleteLeg(3), 1);  // KOK
    plan.computeFlightPlan(0);
    EXPECT_EQ(name(plan.Legs[2]), u"DVR");
    // The numbers in the names run on through the whole plan. The leg from EGLL already used the
    // first, so the leg after DVR begins with the second.
    EXPECT_EQ(name(plan.Legs[3]), u"#inter02");
    EXPECT_NEAR(plan.Legs[2].DistanceToNext,
                referenceDistance(51.1622, 1.3592, 50.9014, 4.4844), 0.01);
}

TEST_F(ComputeFlightPlanTest, LegBeforeAnArcCarriesTheArcLength) {
    FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection},
                              {u"VI1", 50.1, 8.1, kLegArc},
                              {u"B", 50.2, 8.0, kLegIntersection},
                              {u"C", 50.4, 8.0, kLegIntersection}});
    plan.Legs[1].TurnRadius = 2.5f;
    plan.Legs[1].StartAngle = 350.0f;
    plan.Legs[1].EndAngle = 80.0f;  // 90 degrees across north
    plan.computeFlightPlan(0);
    // From 350 to 80 degrees the turn passes north, so the sweep is 90 and not -270. With a radius
    // of 2.5 the arc is about 3.93 NM long.
    const double arc = 90.0 * 2.5 * 0.01745329238474369;
    EXPECT_NEAR(plan.Legs[0].DistanceToNext, arc, 1e-4);
    // The arc leg's own distance, centre to the next fix, is not part of the total.
    EXPECT_GT(plan.Legs[1].DistanceToNext, 0.0f);
    // The 12 NM are the leg from B to C, 0.2 degrees of latitude.
    EXPECT_NEAR(plan.getTotalDistance(), arc + 12.0, 1e-3);
    // B lies just the arc length from the origin, so the arc leg's own distance was left out of
    // the running sum as well.
    EXPECT_NEAR(plan.Legs[2].DistanceFromOrigin, arc, 1e-4);
}

TEST_F(ComputeFlightPlanTest, RunwayThresholdsReplaceTheAirportPositions) {
    FlightPlan& plan = build({{u"EDDF", 50.0333, 8.5705, kLegAirport}, {u"FFM", 50.0536, 8.6375, kLegVor}});
    // A runway counts only once its ID is set. The distance then starts at the threshold, although
    // the leg itself was given the airport's position.
    plan.DepartureRunway.ID = 10;
    plan.DepartureRunway.Lat = 50.0458;
    plan.DepartureRunway.Lon = 8.5869;
    plan.computeFlightPlan(0);
    EXPECT_NEAR(plan.Legs[0].DistanceToNext, referenceDistance(50.0458, 8.5869, 50.0536, 8.6375), 1e-3);
}

// The point's usage depends on both ends of the leg it splits. It belongs to the SID only if the
// next fix does too.
TEST_F(ComputeFlightPlanTest, IntermediatePointOfASidLegLeavingTheSidIsEnRoute) {
    FlightPlan& plan = build({{u"EDDF", 50.0, 8.0, kLegAirport},
                              {u"SIDFIX", 50.2, 8.0, kLegIntersection},
                              {u"ENROUTE", 51.5, 8.0, kLegIntersection},
                              {u"LAST", 52.9, 8.0, kLegIntersection}});
    plan.Legs[1].Usage = kUsageSid;
    plan.Legs[2].Usage = kUsageSid;  // the SID continues beyond this leg ...
    plan.computeFlightPlan(0);
    // SIDFIX to ENROUTE is 78 NM, which takes one point and puts it at index 2. The 12 NM before
    // it take none.
    ASSERT_EQ(name(plan.Legs[2]), u"#inter01");
    EXPECT_EQ(plan.Legs[2].Usage, kUsageSid);

    // This build destroys the first plan, so only the new reference is used from here on.
    FlightPlan& other = build({{u"EDDF", 50.0, 8.0, kLegAirport},
                               {u"SIDFIX", 50.2, 8.0, kLegIntersection},
                               {u"ENROUTE", 51.5, 8.0, kLegIntersection}});
    other.Legs[1].Usage = kUsageSid;  // ... and here it ends at SIDFIX
    other.computeFlightPlan(0);
    ASSERT_EQ(name(other.Legs[2]), u"#inter01");
    EXPECT_EQ(other.Legs[2].Usage, kUsageEnRoute);
}

TEST_F(ComputeFlightPlanTest, PseudoWaypointsCountTowardsTheSplitAndStayInFront) {
    FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection},
                              {u"(T/C)", 50.5, 8.0, kLegPseudo},
                              {u"B", 51.0, 8.0, kLegIntersection}});
    // The category has to be set after build, which knows only the leg type.
    plan.Legs[1].Category = kPseudoTopOfClimb;
    plan.computeFlightPlan(0);
    // 30 NM to the pseudo waypoint and 30 NM on: 60 NM in all, one point behind (T/C).
    ASSERT_EQ(plan.LegCount, 5);
    EXPECT_EQ(name(plan.Legs[1]), u"(T/C)");
    EXPECT_EQ(name(plan.Legs[2]), u"#inter01");
    // 45 NM from A is latitude 50.75. The measuring starts at A and does not begin again at the
    // pseudo waypoint.
    EXPECT_NEAR(plan.Legs[2].Lat, 50.75, 1e-9);
    EXPECT_NEAR(plan.Legs[2].DistanceToNext, 15.0, 1e-3);
    EXPECT_NEAR(plan.getTotalDistance(), 60.0, 1e-3);
}

TEST_F(ComputeFlightPlanTest, EndOfClimbAndDescentPointsStayOutOfTheTotal) {
    FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection},
                              {u"(EOC)", 50.2, 8.0, kLegPseudo},
                              {u"B", 50.4, 8.0, kLegIntersection}});
    plan.Legs[1].Category = kPseudoEndOfClimb;
    plan.computeFlightPlan(0);
    // The 12 NM from A to the pseudo waypoint count, but the 12 NM from there to B do not. A top
    // of climb marker, in contrast, has both parts counted.
    EXPECT_NEAR(plan.getTotalDistance(), 12.0, 1e-3);
    EXPECT_NEAR(plan.Legs[2].DistanceFromOrigin, 12.0, 1e-3);
}

TEST_F(ComputeFlightPlanTest, FullPlanKeepsItsLongLegUnsplitAndReturns) {
    std::vector<Fix> fixes;
    // 499 fixes and the end marker fill the plan's 500 legs. The spacing of 6 NM keeps every leg
    // far below the split limit.
    for (int i = 0; i < 499; ++i) fixes.push_back({u"WPT", 40.0 + i * 0.1, 8.0, kLegIntersection});
    fixes[250].lat = fixes[249].lat + 3.0;  // one leg of 180 NM ...
    // Moves the later fixes north along with number 250, so that only the leg from 249 is long.
    for (int i = 251; i < 499; ++i) fixes[i].lat = fixes[250].lat + (i - 250) * 0.1;
    FlightPlan& plan = build(fixes);
    ASSERT_EQ(plan.LegCount, 500);
    plan.computeFlightPlan(0);  // ... and no room for a point
    EXPECT_EQ(plan.LegCount, 500);
    EXPECT_TRUE(indicesOfType(kLegVirtual).empty());
    EXPECT_NEAR(plan.Legs[249].DistanceToNext, 180.0, 1e-3);

    // One slot free: the first point goes in, the rest of the leg stays as it is.
    ASSERT_EQ(plan.deleteLeg(10), 1);
    plan.computeFlightPlan(0);
    EXPECT_EQ(plan.LegCount, 500);
    // With enough room the 180 NM would take three points, at 45, 90 and 135 NM. The single free
    // slot allows one, and the plan ends up full again.
    EXPECT_EQ(indicesOfType(kLegVirtual).size(), 1u);
}

TEST_F(ComputeFlightPlanTest, TotalAndDumpGoToTheTrace) {
    std::vector<std::string> lines;
    // The sink and the level are both set before the plan is computed, so that its total is
    // caught.
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    FlightPlan& plan = build({{u"A", 50.0, 8.0, kLegIntersection}, {u"B", 50.2, 8.0, kLegIntersection}});
    plan.Legs[1].AltitudeConstraint = 5000;
    plan.Legs[1].AltitudeConstraintType = kAltitudeConstraintMax;
    plan.computeFlightPlan(0);
    ASSERT_FALSE(lines.empty());
    // Position 0 means the line begins with this text; what follows the first decimal is left
    // open.
    EXPECT_EQ(lines.back().find("[CFP] Total Distance = 12.0"), 0u);

    lines.clear();
    dumpFlightPlan(plan);
    ASSERT_EQ(lines.size(), 2u + 3u + 3u);
    EXPECT_NE(lines[0].find("GUID"), std::string::npos);
    EXPECT_EQ(lines[1], std::string(68, '-'));
    EXPECT_NE(lines[3].find("B            "), std::string::npos);
    EXPECT_NE(lines[3].find("5000  MAX"), std::string::npos);
    // A has no altitude constraint, so dashes stand in its place.
    EXPECT_NE(lines[2].find("---"), std::string::npos);
    EXPECT_NE(lines[4].find("End"), std::string::npos);
    EXPECT_EQ(lines[5], "Next Waypoint: B (#1)");
}

}  // namespace
