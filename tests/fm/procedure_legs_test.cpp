// A terminal procedure's legs in the plan: every leg code of the small
// database, the transition filter, the removal of the procedure chosen before
// and the default departure and approach legs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fm/plan_geodesy.h"
#include "fm/procedure_legs.h"
#include "systems/performance_tables.h"
#include "tests/fm/terminal_fixture.h"

namespace {

// The tests put procedures from a small terminal database into a short plan from EDDF to EDDM and
// check the names, positions and marks of the resulting legs. The fixture loads the procedure
// tables for runway 25L, looks a procedure up by name and hands it to insertProcedureLegs together
// with the database, the transition, the weight and a maker of discontinuities. All of them work
// on one shared plan: a second insertion replaces the legs of the first, so a test that needs a
// clean start calls freshPlan before it. Positions are checked by measuring distances and courses
// back from known points.
constexpr char16_t kDisc[] = u"F-PLN DISCONTINUITY";

// The result passes through a float, so comparisons on it need a tolerance. The bearing is not
// wanted here and its pointer stays null.
double distanceNm(double lat1, double lon1, double lat2, double lon2) {
    float d = 0.0f;
    plan_geodesy::distanceBearing({lat1, lon1}, {lat2, lon2}, &d, nullptr);
    return d;
}

class ProcedureLegsTest : public terminal_fixture::TerminalDatabaseTest {
protected:
    void SetUp() override {
        TerminalDatabaseTest::SetUp();
        // The order matters: the runway must be found before freshPlan copies it into the plan and
        // before the procedures are loaded for it. Were 25L not in the table, runway25L would stay
        // zeroed.
        tables.loadAirportRunways(database(), 1);
        for (int i = 0; i < tables.runwayCount(); ++i) {
            if (wideFieldView(tables.runway(i)->Ident) == u"25L") runway25L = *tables.runway(i);
        }
        freshPlan();
        tables.loadTerminalProcedures(database(), 1, runway25L, 0);
    }
    // EDDF runway 25L to EDDM.
    void freshPlan() {
        // The runway is set after makePlan, so that each fresh plan departs from 25L whatever
        // makePlan puts there.
        makePlan(plan);
        plan.DepartureRunway = runway25L;
    }
    FlightPlanLeg discontinuity() {
        FlightPlanLeg d;
        initFlightPlanLeg(&d);
        copyWideField(d.Name, kDisc);
        d.Type = kLegDiscontinuity;
        return d;
    }
    // A miss is reported without ending the test, and the null returned then goes on into insert,
    // where it stands for choosing no procedure. The leg checks after it may therefore fail as
    // well; the first message names the cause.
    const TerminalProcedure* find(int usage, std::u16string_view name) {
        for (int i = 0; i < tables.procedureCount(usage); ++i) {
            if (wideFieldView(tables.procedure(usage, i)->Name) == name) return tables.procedure(usage, i);
        }
        ADD_FAILURE() << "no procedure";
        return nullptr;
    }
    void insert(const TerminalProcedure* procedure, int usage, std::u16string_view transition = u"") {
        ProcedureLegSource source;
        source.database = database();
        source.procedure = procedure;
        source.transition = transition;
        source.grossWeightKg = weight;
        source.discontinuity = [this] { return discontinuity(); };
        // SID legs start directly behind the departure, STAR legs directly in front of the
        // destination. Both indices are read at the time of the call, since earlier insertions
        // move the destination.
        insertProcedureLegs(plan, source, usage == kUsageSid ? plan.getDepartureIndex() + 1 : plan.getArrivalIndex(),
                            usage);
    }
    void sid(std::u16string_view name, std::u16string_view transition = u"") {
        insert(find(kUsageSid, name), kUsageSid, transition);
    }
    // The legs between the origin and the destination, without the plan's computed points.
    std::vector<std::u16string> names() const {
        // Index 0 is the origin. Virtual legs are left out because the expected lists hold only
        // legs from the procedure or the plan itself.
        std::vector<std::u16string> out;
        for (int i = 1; i < plan.getArrivalIndex(); ++i) {
            if (plan.getLeg(i)->Type != kLegVirtual) out.emplace_back(wideFieldView(plan.getLeg(i)->Name));
        }
        return out;
    }
    // Gives the first leg of that name. The reference points into the plan, so it must be used
    // before the next freshPlan or insertion changes the legs behind it. On a miss leg 0 is
    // returned after the failure is noted, because a reference has to refer to something.
    const FlightPlanLeg& leg(std::u16string_view name) const {
        for (int i = 0; i < plan.getLegCount(); ++i) {
            if (wideFieldView(plan.getLeg(i)->Name) == name) return *plan.getLeg(i);
        }
        ADD_FAILURE() << "no leg";
        return *plan.getLeg(0);
    }
    void addEnRouteFix(int at, const char16_t* name, double lat, double lon) {
        FlightPlanLeg fix;
        initFlightPlanLeg(&fix);
        copyWideField(fix.Name, name);
        fix.Type = kLegIntersection;
        fix.Lat = lat, fix.Lon = lon;
        // A failed ASSERT leaves only this helper, not the calling test, which would go on without
        // the fix.
        ASSERT_TRUE(plan.insertLeg(at, &fix));
    }

    FlightPlan plan;
    RunwayRecord runway25L{};
    TerminalProcedureTables tables;
    // Gross weight in kg handed to each insertion; 0 means none is known, and climb points then
    // lie at a flat 1 NM.
    double weight = 0.0;
};

using Names = std::vector<std::u16string>;

TEST_F(ProcedureLegsTest, EachLegCodeGivesItsLegs) {
    // The discontinuity at the end of each list is the plan's own gap before the destination. A
    // code that yields no leg therefore shows as its absence: HM1 leaves just ALPHA in front of
    // the gap.
    const struct {
        const char16_t* sid;
        Names legs;
    } cases[] = {
        {u"FA1", {u"(5000)", kDisc}},
        {u"CA1", {u"(1500)", kDisc}},
        {u"VA1", {u"(3000)", kDisc}},
        // Points beyond 6 NM of the runway get the default climb-out leg first.
        {u"CD1", {u"1864", u"CD12", kDisc}},
        {u"FD1", {u"1864", u"FD10", kDisc}},
        {u"VI1", {u"ALPHA", u"VI", u"JOIN", u"HOTEL", kDisc}},
        {u"CF1", {u"ALPHA", u"CF", u"JOIN", u"HOTEL", kDisc}},
        {u"DF1", {u"ALPHA", u"DF", u"JOIN", u"CHARL", kDisc}},
        {u"DF2", {u"1864", u"CHARL", kDisc}},   // no inbound course in front: a plain fix
        {u"DS1", {u"ALPHA", kDisc, u"BRAVO", kDisc}},
        {u"HM1", {u"ALPHA", kDisc}},
        // Odd rows (a text id, a missing fix, a text course, no altitude, a
        // missing navaid, an unreachable DME distance, no turn) give no leg.
        {u"ODD1", {u"1864", u"BRAVO", kDisc}},
    };
    for (const auto& c : cases) {
        // A new plan for each row keeps the legs of one procedure from showing up in the list of
        // the next.
        freshPlan();
        sid(c.sid);
        EXPECT_EQ(names(), c.legs) << std::string(c.sid, c.sid + 3);
        // The bound stops one leg short of the one before the destination, because the closing
        // discontinuity belongs to the plan and carries no SID mark to check.
        for (int i = 1; i < plan.getArrivalIndex() - 1; ++i) {
            EXPECT_EQ(plan.getLeg(i)->Usage, kUsageSid) << "leg " << i;
        }
    }
}

TEST_F(ProcedureLegsTest, PointsLieWhereTheirCodesPutThem) {
    const RunwayRecord& r = plan.DepartureRunway;
    // The factor turns feet into NM. destination takes its angle in radians with the sign reversed
    // from a compass course, hence the minus before the heading.
    const plan_geodesy::Point farEnd =
        plan_geodesy::destination({r.Lat, r.Lon}, r.Length * 0.000164579, -r.TrueHeading * plan_geodesy::kDegToRad);

    sid(u"FA1");
    const FlightPlanLeg& fa = leg(u"(5000)");
    // An FA leg is measured from its fix, here 50.01 8.50, while the CA leg below starts at the
    // far end of the runway.
    EXPECT_NEAR(distanceNm(50.01, 8.50, fa.Lat, fa.Lon), 1.0, 0.01) << "no gross weight: 1 NM";
    EXPECT_FLOAT_EQ(fa.Course, 250.0f);
    EXPECT_EQ(fa.AltitudeConstraintType, kAltitudeConstraintNone) << "the FA leg carries no constraint";

    freshPlan();
    sid(u"CA1");
    const FlightPlanLeg& ca = leg(u"(1500)");
    EXPECT_NEAR(distanceNm(farEnd.latitude, farEnd.longitude, ca.Lat, ca.Lon), 1.0, 0.01) << "from the far end";
    EXPECT_EQ(ca.Overfly, 1);
    EXPECT_EQ(ca.AltitudeConstraintType, kAltitudeConstraintMin);
    EXPECT_EQ(ca.AltitudeConstraint, 1500);

    freshPlan();
    // With a weight set, the climb table decides the distance to 1500 ft instead of the flat 1 NM.
    // The weight is not reset, so the two DME cases below run with it too.
    weight = 60000.0;
    sid(u"CA1");
    const FlightPlanLeg& heavy = leg(u"(1500)");
    EXPECT_NEAR(distanceNm(farEnd.latitude, farEnd.longitude, heavy.Lat, heavy.Lon), getClimbDistance(1500, 60000), 0.01);

    freshPlan();
    sid(u"CD1");
    const FlightPlanLeg& cd = leg(u"CD12");
    EXPECT_NEAR(distanceNm(50.05, 8.64, cd.Lat, cd.Lon), 12.7, 0.01) << "12.7 NM from the navaid";
    EXPECT_EQ(cd.AltitudeConstraint, 4000);

    freshPlan();
    sid(u"FD1");
    const FlightPlanLeg& fd = leg(u"FD10");
    EXPECT_NEAR(distanceNm(50.05, 8.64, fd.Lat, fd.Lon), 10.0, 0.05) << "where the DME reads 10";
    float course = 0.0f;
    // The distance alone would accept any point on a circle around the navaid, so the course from
    // the fix is checked too. trueCourseDegrees brings the returned angle into compass form before
    // it is compared with 250.
    plan_geodesy::distanceBearing({50.01, 8.50}, {fd.Lat, fd.Lon}, nullptr, &course);
    EXPECT_NEAR(plan_geodesy::trueCourseDegrees(course), 250.0, 0.5) << "on the course from the fix";
}

TEST_F(ProcedureLegsTest, AHeadingLegTurnsOntoTheCourseIntoTheFix) {
    for (const char16_t* name : {u"VI1", u"CF1"}) {
        freshPlan();
        sid(name);
        const FlightPlanLeg& p = leg(u"ALPHA");
        // The arc is taken by its place, behind the origin and ALPHA, because its name differs
        // between the two procedures: VI or CF.
        const FlightPlanLeg& v = *plan.getLeg(2);
        const FlightPlanLeg& join = leg(u"JOIN");
        const FlightPlanLeg& fix = leg(u"HOTEL");
        EXPECT_EQ(p.Overfly, 1) << "the leg in front of the turn is flown over";
        EXPECT_EQ(v.Type, kLegArc);
        // 1 is a left turn, from 250 down to 180; the DF1 case below expects 2 for the other side.
        EXPECT_EQ(v.TurnDirection, 1);
        // From ALPHA on 250, left onto 180 into HOTEL 2 NM west of ALPHA's meridian:
        // a turn of 70 degrees whose circle touches both courses.
        EXPECT_NEAR(v.TurnRadius, 2.0 / (1.0 - std::cos(70.0 * plan_geodesy::kDegToRad)), 0.05);
        // With the cosine of 70 degrees at 0.342 the radius is 2 / 0.658, about 3.04 NM. Since
        // both courses touch the circle, ALPHA and the join point must each lie exactly one radius
        // from the centre.
        EXPECT_NEAR(distanceNm(p.Lat, p.Lon, v.Lat, v.Lon), v.TurnRadius, 0.01) << "centre abeam the fix before";
        EXPECT_NEAR(distanceNm(v.Lat, v.Lon, join.Lat, join.Lon), v.TurnRadius, 0.01);
        // Seen from the centre: from ALPHA (340) anticlockwise to the join point (270), 70 degrees.
        EXPECT_NEAR(v.StartAngle, 340.0, 0.01);
        // In a left turn the aircraft is seen from the centre at its course plus 90 degrees: 250
        // gives the start at 340, 180 gives the end at 270.
        EXPECT_NEAR(v.EndAngle, 270.0, 0.01);
        // The course of 180 into HOTEL runs along its meridian, so equal longitude puts the join
        // point on that course. It must also lie north of the fix, or the turn would end behind
        // it.
        EXPECT_NEAR(join.Lon, fix.Lon, 0.002) << "the join point lies on the course into the fix";
        EXPECT_GT(join.Lat, fix.Lat);
        EXPECT_EQ(join.Type, kLegJoin);
        EXPECT_EQ(fix.Type, kLegIntersection);
    }
    // The plan still holds the last pass of the loop, so this checks the constraint of CF1 only.
    EXPECT_EQ(leg(u"HOTEL").AltitudeConstraint, 5000);

    freshPlan();
    sid(u"DF1");
    EXPECT_EQ(leg(u"ALPHA").Overfly, 1);
    EXPECT_EQ(leg(u"DF").Type, kLegArc);
    EXPECT_EQ(leg(u"DF").TurnDirection, 2);
}

TEST_F(ProcedureLegsTest, OnlyTheCommonRouteTheRunwayAndTheChosenTransitionCount) {
    sid(u"EVERY1");
    EXPECT_EQ(names(), (Names{u"ALPHA", u"BRAVO", u"ECHO", kDisc})) << "ALL, RW25L and the common route";
    // No freshPlan in between: the second choice has to clear the legs of the first by itself, and
    // DELTA has to land between BRAVO and ECHO.
    sid(u"EVERY1", u"NAMED");
    EXPECT_EQ(names(), (Names{u"ALPHA", u"BRAVO", u"DELTA", u"ECHO", kDisc}))
        << "the chosen transition too, its repeated fix once; the first choice's legs replaced";
}

TEST_F(ProcedureLegsTest, AFixAlreadyInThePlanJoinsTheProcedureAndLeavesWithIt) {
    // Index 2 lies behind the plan's discontinuity, so BRAVO is an en-route fix in front of the
    // destination. It keeps that place when the SID claims it, which is why the gap stands between
    // ALPHA and BRAVO.
    addEnRouteFix(2, u"BRAVO", 49.98, 8.35);
    sid(u"ABC1A");
    EXPECT_EQ(names(), (Names{u"ALPHA", kDisc, u"BRAVO"})) << "not doubled";
    // The removal goes by this mark. Having taken it on, the fix is no longer an en-route one and
    // disappears with the SID at the next choice.
    EXPECT_EQ(leg(u"BRAVO").Usage, kUsageSid);
    EXPECT_EQ(leg(u"ALPHA").AltitudeConstraintType, kAltitudeConstraintNone);
    sid(u"FA1");
    EXPECT_EQ(names(), (Names{u"(5000)", kDisc})) << "another SID takes it away";
}

TEST_F(ProcedureLegsTest, TheNoSidLineLeavesTheClimbOutLegAndADiscontinuity) {
    plan.SID.ID = 10;
    sid(u"CA1");
    // A null procedure is the NO SID choice: it removes the (1500) leg of CA1, puts in the default
    // climb-out leg and leaves -1 as the SID's ID.
    insert(nullptr, kUsageSid);
    EXPECT_EQ(names(), (Names{u"1864", kDisc}));
    EXPECT_EQ(plan.SID.ID, -1);
    EXPECT_EQ(leg(u"1864").Type, kLegDepartureClimb);
}

TEST_F(ProcedureLegsTest, StarsEndInTheFinalApproachLegAndNoStarPutsAGapBeforeIt) {
    TerminalProcedureTables arrivals;
    arrivals.loadAirportRunways(database(), 2);
    // The arrival runway must be in the plan before the procedures are loaded, because they are
    // loaded for that runway.
    plan.ArrivalRunway = *arrivals.runway(0);
    arrivals.loadTerminalProcedures(database(), 2, plan.ArrivalRunway, 1);
    addEnRouteFix(2, u"KILO", 49.0, 10.0);
    // Unlike names(), this list starts at index 2, behind the origin and the plan's first
    // discontinuity, and includes the destination, so it shows that the approach leg comes
    // directly before EDDM.
    auto arrivalNames = [&] {
        Names out;
        for (int i = 2; i <= plan.getArrivalIndex(); ++i) out.emplace_back(wideFieldView(plan.getLeg(i)->Name));
        return out;
    };
    insert(nullptr, kUsageStar);
    EXPECT_EQ(arrivalNames(), (Names{u"KILO", kDisc, u"CF26R", u"EDDM"}));
    EXPECT_EQ(plan.STAR.ID, -1);
    insert(arrivals.procedure(kUsageStar, 0), kUsageStar, u"FOXTR");
    EXPECT_EQ(arrivalNames(), (Names{u"KILO", kDisc, u"FOXTR", u"GOLF", u"CF26R", u"EDDM"}))
        << "the STAR's approach leg comes without a gap; the NO STAR gap stays with the plan";
    EXPECT_EQ(leg(u"FOXTR").AltitudeConstraint, 10000);
    EXPECT_EQ(leg(u"CF26R").Type, kLegFinalApproach);
    // Choosing the same STAR again must change nothing: its old legs, the approach leg included,
    // go before the new ones come in, so none is doubled.
    insert(arrivals.procedure(kUsageStar, 0), kUsageStar, u"FOXTR");
    EXPECT_EQ(arrivalNames(), (Names{u"KILO", kDisc, u"FOXTR", u"GOLF", u"CF26R", u"EDDM"})) << "the same STAR twice";
    // An empty transition drops FOXTR, which came from the transition, and keeps GOLF from the
    // rest of the STAR.
    insert(arrivals.procedure(kUsageStar, 0), kUsageStar);
    EXPECT_EQ(arrivalNames(), (Names{u"KILO", kDisc, u"GOLF", u"CF26R", u"EDDM"})) << "without its transition";
}

TEST_F(ProcedureLegsTest, TheRemovalStopsAtTheEndMarker) {
    sid(u"ABC1A");
    // Gives the end marker the mark the removal looks for, so that only a check for the marker
    // itself can stop the removal there.
    plan.getLeg(plan.getLegCount() - 1)->Usage = kUsageSid;
    sid(u"ABC1A");   // would loop for ever on a leg the plan cannot delete
    EXPECT_EQ(names(), (Names{u"ALPHA", u"BRAVO", kDisc}));
    EXPECT_EQ(plan.getLeg(plan.getLegCount() - 1)->Type, kLegEnd);
}

// A discontinuity has no position: no course starts from it, no turn is built on it.
TEST_F(ProcedureLegsTest, NoCourseStartsFromADiscontinuity) {
    // The source is built by hand because insert() always starts a SID right behind the departure,
    // while this test needs index 2. Transition and weight keep their defaults.
    ProcedureLegSource source;
    source.database = database();
    source.discontinuity = [this] { return discontinuity(); };
    for (const char16_t* name : {u"CA1", u"DF2"}) {
        freshPlan();
        source.procedure = find(kUsageSid, name);
        insertProcedureLegs(plan, source, 2, kUsageSid);   // behind the plan's discontinuity
        // The whole plan is listed, ends included, to show that the legs went in at the right side
        // of the gap and that the destination and end marker are still in place.
        Names legs;
        for (int i = 0; i < plan.getLegCount(); ++i) {
            if (plan.getLeg(i)->Type != kLegVirtual) legs.emplace_back(wideFieldView(plan.getLeg(i)->Name));
        }
        // Nothing near the runway: the climb-out leg goes in.
        const Names wanted = std::u16string_view(name) == u"CA1"
                                 ? Names{u"EDDF", u"1864", kDisc, u"EDDM", u"END OF F-PLN"}
                                 : Names{u"EDDF", u"1864", kDisc, u"CHARL", u"EDDM", u"END OF F-PLN"};
        EXPECT_EQ(legs, wanted) << "no CA point from it; a DF behind it is a plain fix";
    }
}

TEST_F(ProcedureLegsTest, TheMagneticVariationTurnsCoursesTrue) {
    // Must be set before the insertion, which works out the leg's course: 250 magnetic plus a
    // variation of 3 gives 253 true.
    fmgcInputs().magneticVariationDegrees = [] { return 3.0; };
    sid(u"CA1");
    EXPECT_FLOAT_EQ(leg(u"(1500)").Course, 253.0f);
}

}  // namespace
