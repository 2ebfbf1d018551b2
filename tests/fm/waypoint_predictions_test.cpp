// The vertical profile and the leg predictions on test plans due east of
// 50N 8E: a plan too short for its cruise level, the climb and descent
// constraints that move T/C and T/D, the trip figures' sentinels, the units,
// and the two passes of the 5-second tick.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "frame/base/sim_vars_getters.h"
#include "frame/base/speed_conversions.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/performance_tables.h"
#include "tests/fm/prediction_fixture.h"

namespace token = platform::gauge::token;

namespace {

using prediction_test::PredictionTest;

class WaypointPredictionTest : public PredictionTest {
protected:
    void TearDown() override {
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
        PredictionTest::TearDown();
    }
    void recordTraces() {
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    bool traced(const std::string& line) const {
        for (const std::string& t : traces) {
            if (t == line) return true;
        }
        return false;
    }
    int pseudoCount(int category) const {
        int n = 0;
        for (int i = 0; i < plan().LegCount; ++i) n += plan().Legs[i].Type == kLegPseudo && plan().Legs[i].Category == category;
        return n;
    }
    const FlightPlan& plan() const { return *const_cast<WaypointPredictionTest*>(this)->fmgc().getActiveFlightPlan(); }
    using PredictionTest::plan;
    // One more prediction pass, as a performance entry makes it.
    void predictAgain() { fmgc().updatePredictions(); }
    FlightPlanLeg& leg(std::u16string_view name) { return plan().Legs[findLeg(plan(), name)]; }

    std::vector<std::string> traces;
};

// ------------------------------------------------------------ the cruise level

TEST_F(WaypointPredictionTest, APlanTooShortForItsCruiseLevelLevelsOffWhereClimbAndDescentMeet) {
    eastbound(5, 30.0);   // 120 NM: 90 NM of climb and 95 NM of descent do not fit
    recordTraces();
    enterFlight(55000.0, 6500.0, 33000, 0);
    FlightPlan& f = plan();
    std::cout << table(f);

    // The crossing of the two profile lines, worked from the plan's profile values.
    const double toc = f.ClimbDistance, bod = f.TotalDistance - f.DescentDistance;
    const double k = f.TotalDistance / (toc - bod);
    const double a = toc * 1852.0233354940274, h = 33000 * 0.30480370641307;
    const int metres = static_cast<int>(std::sqrt(h * h + a * a) * k / (k + 1.0) * std::sin(f.ClimbAngle));
    const int actual = static_cast<int>(metres * 3.2808);
    EXPECT_EQ(f.ActualCruiseAltitude, actual);
    EXPECT_GT(actual, 10000);
    EXPECT_LT(actual, 33000);
    EXPECT_EQ(f.CruiseAltitudeNotReached, 1);
    EXPECT_TRUE(traced("[CCA] CrzAlt = 33000 Never Reached / Actual Crz Alt = " + std::to_string(actual)));
    EXPECT_NEAR(f.DistanceToToc, pathDistanceForAltitudeChange(0, actual, f.ClimbAngle), 1e-3);
    EXPECT_NEAR(f.DistanceToBod, f.TotalDistance - pathDistanceForAltitudeChange(0, actual, -f.DescentAngle), 1e-3);
    EXPECT_LT(f.DistanceToToc, f.DistanceToBod);

    // No T/C or T/D; no leg above the level the aircraft reaches.
    EXPECT_EQ(pseudoCount(kPseudoTopOfClimb), 0);
    EXPECT_EQ(pseudoCount(kPseudoTopOfDescent), 0);
    for (int i = 0; i <= f.ArrivalIndex; ++i) EXPECT_LE(f.Legs[i].CrossingAltitude, actual) << i;
    EXPECT_EQ(leg(u"E").CrossingAltitude, 0);
}

// ------------------------------------------------------------ climb constraints

TEST_F(WaypointPredictionTest, AnAtOrBelowClimbConstraintHoldsTheLegsBeforeItSoftAndMovesTheTopOfClimb) {
    eastbound(9, 30.0);   // 240 NM
    FlightPlanLeg& c = plan().Legs[2];   // C, 60 NM out
    c.AltitudeConstraintType = kAltitudeConstraintMax;
    c.AltitudeConstraint = 12000;
    enterFlight(55000.0, 6500.0, 33000, 0);
    std::cout << table(plan());

    const int w = 61300;
    const float toc = ::getClimbDistance(33000, w) - ::getClimbDistance(12000, w) + 60.0f;
    EXPECT_NEAR(plan().DistanceToToc, toc, 0.01);
    EXPECT_NEAR(plan().Legs[findLeg(plan(), u"(T/C)")].DistanceFromOrigin, toc, 0.01);
    EXPECT_EQ(leg(u"C").CrossingAltitude, 12000);
    // B, 30 NM out, climbs past 12000 ft unconstrained: held there, as "SOFT".
    EXPECT_EQ(leg(u"B").AltitudeConstraint, 12000);
    EXPECT_EQ(leg(u"B").AltitudeConstraintType, kAltitudeConstraintSoft);
    EXPECT_EQ(leg(u"B").CrossingAltitude, 12000);

    // A new pass turns "SOFT" back first: it is the prediction's, never the pilot's.
    leg(u"C").AltitudeConstraintType = kAltitudeConstraintNone;
    leg(u"C").AltitudeConstraint = 0;
    leg(u"B").AltitudeConstraint = 0;
    predictAgain();
    EXPECT_EQ(leg(u"B").AltitudeConstraintType, kAltitudeConstraintNone);
    EXPECT_GT(leg(u"B").CrossingAltitude, 12000);
    EXPECT_NEAR(plan().DistanceToToc, plan().ClimbDistance, 1e-3);
}

TEST_F(WaypointPredictionTest, AnAtOrAboveClimbConstraintMissedBy750FeetShowsIt) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    predictAgain();   // from the second pass on, the climb also passes the (LIM) of the first
    const int crossing = leg(u"B").CrossingAltitude;
    ASSERT_EQ(crossing % 10, 0);
    ASSERT_LT(crossing, 30000);
    struct Case {
        int above;
        int missedBy;
    };
    for (Case k : {Case{750, -750}, Case{0, 0}, Case{-500, 0}}) {
        leg(u"B").AltitudeConstraintType = kAltitudeConstraintMin;
        leg(u"B").AltitudeConstraint = crossing + k.above;
        predictAgain();
        EXPECT_EQ(leg(u"B").CrossingAltitude, crossing) << k.above;
        EXPECT_EQ(leg(u"B").ConstraintMissedBy, k.missedBy) << k.above;
    }
}

// ------------------------------------------------------------ descent constraints

// The descent-constraint trace: the first at-or-below constraint of the
// descent moves the beginning of descent so the profile meets it.
TEST_F(WaypointPredictionTest, AnAtOrBelowDescentConstraintMovesTheBeginningOfDescentWithItsTrace) {
    eastbound(9, 30.0);   // 240 NM; G at 180 NM is 60 NM out
    FlightPlanLeg& g = plan().Legs[6];
    g.AltitudeConstraintType = kAltitudeConstraintMax;
    g.AltitudeConstraint = 10000;
    recordTraces();
    enterFlight(55000.0, 6500.0, 33000, 0);
    std::cout << table(plan());
    for (const std::string& t : traces) {
        if (t.find("BOD") != std::string::npos || t.find("TOD") != std::string::npos ||
            t.find("found on") != std::string::npos)
            std::cout << t << "\n";
    }

    const int wd = fmgc().getTopOfDescentWeight();
    const float before = static_cast<float>(plan().TotalDistance) - plan().DescentDistance;
    // The descent is placed to pass 100 ft under the ceiling.
    const float d = ::getDescentDistance(33000, wd) - ::getDescentDistance(9900, wd);
    const float bod = 180.0f - d;
    char line[96];
    EXPECT_TRUE(traced("Constraint 10000 found on G"));
    std::snprintf(line, sizeof line, "Distance to BOD = %.1f", static_cast<double>(before));
    EXPECT_TRUE(traced(line)) << line;
    std::snprintf(line, sizeof line, "Dist from TOD to G = %.1f", static_cast<double>(d));
    EXPECT_TRUE(traced(line)) << line;
    std::snprintf(line, sizeof line, "Distance to BOD changed to %.1f (%+.1f)", static_cast<double>(bod),
                  static_cast<double>(bod - before));
    EXPECT_TRUE(traced(line)) << line;
    EXPECT_NEAR(plan().BodCorrection, bod - before, 1e-3);
    EXPECT_NEAR(plan().Legs[findLeg(plan(), u"(T/D)")].DistanceFromOrigin, bod, 0.01);
    // The path passes 100 ft under the ceiling, so that following it never crosses above.
    EXPECT_EQ(leg(u"G").CrossingAltitude, 9900);
    // H after G takes G's ceiling; the autoflight's descent path starts at the moved point
    // and runs straight through G's crossing.
    EXPECT_EQ(leg(u"H").AltitudeConstraint, 10000);
    EXPECT_LE(leg(u"H").CrossingAltitude, 10000);
    const float toBod = static_cast<float>(plan().TotalDistance) - plan().DistanceToBod;
    EXPECT_FLOAT_EQ(fmgc().getDescentProfileAltitude(toBod + 5.0f), 33000.0f);
    EXPECT_NEAR(fmgc().getDescentProfileAltitude(60.0f), 9900.0f, 0.5);
    EXPECT_NEAR(fmgc().getDescentProfileAltitude(90.0f), leg(u"F").CrossingAltitude, 0.5);
}

// A lower ceiling further on begins the descent earlier than the first one would: the path
// meets both, not only the first of the descent.
TEST_F(WaypointPredictionTest, EveryCeilingOfTheDescentMovesItsBeginningNotOnlyTheFirst) {
    eastbound(9, 30.0);   // F 90 NM out, G 60 NM out
    plan().Legs[5].AltitudeConstraintType = kAltitudeConstraintMax;
    plan().Legs[5].AltitudeConstraint = 30000;
    plan().Legs[6].AltitudeConstraintType = kAltitudeConstraintMax;
    plan().Legs[6].AltitudeConstraint = 10000;
    enterFlight(55000.0, 6500.0, 33000, 0);
    std::cout << table(plan());
    const int wd = fmgc().getTopOfDescentWeight();
    const float forG = 180.0f - (::getDescentDistance(33000, wd) - ::getDescentDistance(10000, wd));
    EXPECT_LE(plan().DistanceToBod, forG + 0.01f);
    for (const char16_t* name : {u"F", u"G"}) {
        const FlightPlanLeg& fix = leg(name);
        EXPECT_LE(fix.CrossingAltitude, fix.AltitudeConstraint - 100) << static_cast<char>(name[0]);
        EXPECT_LE(fmgc().getDescentProfileAltitude(static_cast<float>(plan().TotalDistance - fix.DistanceFromOrigin)),
                  fix.AltitudeConstraint - 100.0f)
            << static_cast<char>(name[0]);
    }
}

// A ceiling the planned descent already meets (here at the cruise level
// itself, 60 NM out) keeps the beginning of descent: moved later, the idle
// profile would end thousands of feet above the destination.
TEST_F(WaypointPredictionTest, AnAtOrBelowConstraintTheDescentAlreadyMeetsLeavesItsBeginning) {
    eastbound(9, 30.0);
    FlightPlanLeg& g = plan().Legs[6];
    g.AltitudeConstraintType = kAltitudeConstraintMax;
    g.AltitudeConstraint = 33000;
    enterFlight(55000.0, 6500.0, 33000, 0);
    const float before = static_cast<float>(plan().TotalDistance) - plan().DescentDistance;
    EXPECT_FLOAT_EQ(plan().BodCorrection, 0.0f);
    EXPECT_NEAR(plan().Legs[findLeg(plan(), u"(T/D)")].DistanceFromOrigin, before, 0.01);
    // The path runs from the cruise level at the beginning of descent through every fix's
    // crossing.
    const float toBod = static_cast<float>(plan().TotalDistance) - plan().DistanceToBod;
    EXPECT_FLOAT_EQ(fmgc().getDescentProfileAltitude(toBod), 33000.0f);
    for (const char16_t* name : {u"G", u"H"}) {
        const FlightPlanLeg& fix = leg(name);
        EXPECT_NEAR(fmgc().getDescentProfileAltitude(static_cast<float>(plan().TotalDistance - fix.DistanceFromOrigin)),
                    fix.CrossingAltitude, 0.5)
            << static_cast<char>(name[0]);
    }
    // Past H, the last fix before the destination, which the predictions laid on the descent
    // table's path 30 NM out: on down that path, not level at H for the last 30 NM, to the
    // table's 2000 ft from 15 NM in, below the final approach.
    const float h = static_cast<float>(leg(u"H").CrossingAltitude);
    ASSERT_GT(h, 4000.0f);
    const float midway = fmgc().getDescentProfileAltitude(22.5f);
    EXPECT_LT(midway, h - 1000.0f);
    EXPECT_GT(midway, 3000.0f);
    EXPECT_NEAR(fmgc().getDescentProfileAltitude(15.0f), 2000.0f, 0.5);
    EXPECT_NEAR(fmgc().getDescentProfileAltitude(0.0f), 2000.0f, 0.5);
}

// A last fix that an "at" constraint holds above the table's path is flown level from, to the
// destination: the approach takes over from it, the glide slope joined from below.
TEST_F(WaypointPredictionTest, PastALastFixHeldAboveTheTablesPathThePathStaysLevel) {
    eastbound(9, 30.0);   // H 30 NM out, where the table's path is below 8000 ft
    FlightPlanLeg& h = plan().Legs[7];
    h.AltitudeConstraintType = kAltitudeConstraintBoth;
    h.AltitudeConstraint = 9000;
    enterFlight(55000.0, 6500.0, 33000, 0);
    ASSERT_EQ(leg(u"H").CrossingAltitude, 9000);
    ASSERT_LT(::getDescentAltitudeAtDistance(30.0f, 33000, fmgc().getTopOfDescentWeight()), 8000.0f);
    for (const float toDestination : {30.0f, 20.0f, 10.0f, 0.0f}) {
        EXPECT_NEAR(fmgc().getDescentProfileAltitude(toDestination), 9000.0f, 0.5) << toDestination;
    }
}

TEST_F(WaypointPredictionTest, AnAtOrAboveDescentConstraintBelowTheProfileIsIgnoredWithItsTrace) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    const int predicted = leg(u"H").CrossingAltitude;
    ASSERT_GT(predicted, 3000);
    recordTraces();
    struct Case {
        int kind, constraint, crossing;
        bool ignored;
    };
    // The descent is predicted back from the destination: an at-or-above constraint below
    // that profile is met by it; an "at" one is crossed at its altitude, below the profile as
    // above it; a ceiling is passed a little under it.
    for (Case k : {Case{kAltitudeConstraintMin, 3000, predicted, true},
                   Case{kAltitudeConstraintMin, predicted + 2000, predicted + 2000, false},
                   Case{kAltitudeConstraintBoth, 3000, 3000, false},
                   Case{kAltitudeConstraintBoth, predicted + 2000, predicted + 2000, false},
                   Case{kAltitudeConstraintMax, 3000, 2900, false}}) {
        SCOPED_TRACE(k.constraint);
        traces.clear();
        leg(u"H").AltitudeConstraintType = k.kind;
        leg(u"H").AltitudeConstraint = k.constraint;
        predictAgain();
        // Within the 10 ft the altitudes are cut to.
        EXPECT_NEAR(leg(u"H").CrossingAltitude, k.crossing, 10);
        EXPECT_EQ(traced("Wpt H: Constraint " + std::to_string(k.constraint) + " ignored"), k.ignored);
    }
}

// ------------------------------------------------------------ trip figures and units

TEST_F(WaypointPredictionTest, ExtraFuelIsMinusOneWithoutATripPrediction) {
    struct Case {
        const char* what;
        double block;
        int cruise;
        bool extra;
    };
    for (Case k : {Case{"no cruise level", 6500.0, 0, false}, Case{"no block fuel", -1.0, 33000, false},
                   Case{"both", 6500.0, 33000, true}}) {
        SCOPED_TRACE(k.what);
        fmgc().resetFlightData(1);
        fmgc().positionValid = 1;
        eastbound(9, 30.0);
        fmgc().setZfw(55000.0);
        if (k.block > 0.0) fmgc().setBlockFuel(k.block);
        if (k.cruise > 0) fmgc().setCruiseAltitude(k.cruise);
        fmgc().setCostIndex(0);
        fmgc().updateWeights();
        if (k.extra) {
            EXPECT_GT(fmgc().getExtraFuel(), 0.0);
            EXPECT_GT(fmgc().getExtraTime(), 0);
        } else {
            EXPECT_DOUBLE_EQ(fmgc().getExtraFuel(), -1.0);
            EXPECT_EQ(fmgc().getExtraTime(), -1);
        }
        EXPECT_EQ(fmgc().getTripFuel() > 0.0, k.cruise > 0 && k.block > 0.0);
    }
}

TEST_F(WaypointPredictionTest, PoundModeGivesTheKilogramPredictionsConverted) {
    struct Run {
        double trip, extra, landing;
        std::vector<float> fuel;
        std::vector<int> time, altitude;
    };
    auto fly = [&](int unit) {
        fmgc().resetFlightData(1);
        fmgc().positionValid = 1;
        fmgc().setUnit(unit);
        const double f = unit == 1 ? 1.0 : Fmgc::kPoundFactor;   // kg per display unit
        eastbound(9, 30.0);
        enterFlight(55000.0 / f, 6500.0 / f, 33000, 0);
        predictAgain();
        Run r{fmgc().getTripFuel() * f, fmgc().getExtraFuel() * f, fmgc().getLandingWeight() * f, {}, {}, {}};
        for (int i = 0; i < plan().LegCount; ++i) {
            r.fuel.push_back(plan().Legs[i].PredictedFuel);
            r.time.push_back(plan().Legs[i].PredictedTime);
            r.altitude.push_back(plan().Legs[i].CrossingAltitude);
        }
        return r;
    };
    const Run kg = fly(1);
    const Run lb = fly(0);
    EXPECT_NEAR(lb.trip, kg.trip, 0.01);
    EXPECT_NEAR(lb.extra, kg.extra, 0.01);
    EXPECT_NEAR(lb.landing, kg.landing, 0.01);
    EXPECT_NEAR(fmgc().getTripFuel(), kg.trip / Fmgc::kPoundFactor, 0.01) << "shown in pounds";
    ASSERT_EQ(lb.fuel.size(), kg.fuel.size());
    for (std::size_t i = 0; i < kg.fuel.size(); ++i) {
        EXPECT_NEAR(lb.fuel[i], kg.fuel[i], 0.05) << "leg fuel stays kilograms, leg " << i;
        EXPECT_EQ(lb.time[i], kg.time[i]) << i;
        EXPECT_EQ(lb.altitude[i], kg.altitude[i]) << i;
    }
    EXPECT_NEAR(kg.fuel[0], 6300.0f, 0.01);
}

TEST_F(WaypointPredictionTest, WithoutEntriesTheFuelAtTheRunwayIsTheSimulatorsLessTaxi) {
    fmgcInputs().userExperience = [] { return 0; };
    fmgcInputs().simZeroFuelWeightKg = [] { return 56000.0; };
    fmgcInputs().simTotalFuelKg = [] { return 5000.0; };
    fmgcInputs().simGrossWeightKg = [] { return 61000.0; };
    eastbound(9, 30.0);
    fmgc().setCruiseAltitude(33000);
    fmgc().setCostIndex(0);
    EXPECT_DOUBLE_EQ(fmgc().getTripFuel(), -1.0) << "a gross weight but no take-off weight yet: nothing predicted";
    EXPECT_EQ(findLeg(plan(), u"(T/C)"), -1);
    fmgc().updateWeights();
    EXPECT_DOUBLE_EQ(fmgc().getTakeoffWeightKg(), 60800.0);
    EXPECT_GT(fmgc().getTripFuel(), 0.0);
    EXPECT_FLOAT_EQ(plan().Legs[0].PredictedFuel, 4800.0f) << "the block the take-off weight is made of";
    EXPECT_DOUBLE_EQ(fmgc().getExtraFuel(), -1.0) << "no block fuel entered";
}

TEST_F(WaypointPredictionTest, TheLevelsAndEveryZfwEntryRecompute) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    // 61500 kg gross: 39000 - 4100 x 0.30864 + 50 = 37784.6 -> FL377.
    EXPECT_EQ(fmgc().getOptimumFlightLevel(), 377);
    EXPECT_EQ(fmgc().getMaxFlightLevel(), 390);
    plan().ClimbDistance = 0.0f;
    fmgc().setZfw(55000.0);   // the same entry again
    EXPECT_GT(plan().ClimbDistance, 0.0f) << "the second identical entry still recomputes";
    fmgc().grossWeight = -1.0;
    fmgc().updateOptimumFlightLevel();
    EXPECT_EQ(fmgc().getOptimumFlightLevel(), -1);
}

// ------------------------------------------------------------ the 5-second tick

TEST_F(WaypointPredictionTest, TheClimbIsReprofiledFromTheAircraftOnlyWhenItsTopMovesAMile) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    fmgc().irsAlignment = 2;
    fmgc().fmsFlightPhase = 3;
    FlightPlan& f = plan();
    const float planned = f.ClimbDistance;
    // ~20 NM out along the plan, the frame step having read the altitude.
    const GeoPosition out{50.0, 8.0 + 20.0 / 60.0 / std::cos(50.0 * plan_geodesy::kDegToRad), 0.0};
    auto at = [&](double feet) {
        sim->tokens().setDouble(token::kBaroAltitude, feet);
        sim->runFrame();
        fmgc().position = out;
        fmgc().fmsFlightPhase = 3;
        fmgc().updateClimbPrediction();
    };
    f.setActiveLegIndex(findLeg(f, u"B"));   // past the (LIM), towards B
    fmgc().position = out;
    const int w = static_cast<int>(fmgc().getGrossWeightKg());
    const float flown = static_cast<float>(f.getFlownDistance(out));
    ASSERT_NEAR(flown, 20.0f, 0.1f);
    at(9000.0);
    const float expected = flown + ::getClimbDistance(33000, w) - ::getClimbDistance(9000, w);
    ASSERT_GT(std::fabs(expected - planned), 1.0f);
    EXPECT_NEAR(f.ClimbDistance, expected, 0.01);
    EXPECT_NEAR(f.Legs[findLeg(f, u"(T/C)")].DistanceFromOrigin, expected, 0.01);
    EXPECT_NEAR(f.ClimbAngle, std::atan2(33000 * 0.3048037, expected * 1852.0), 1e-6);

    f.Modified = 0;
    at(9000.0 + 150.0);   // the top moves by much less than a mile
    EXPECT_EQ(f.Modified, 0) << "within a mile nothing is recomputed";
    EXPECT_NEAR(f.ClimbDistance, expected, 0.01);
}

TEST_F(WaypointPredictionTest, TheLevelOffPointGoesWhereTheAircraftReachesTheFcuAltitude) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    fmgc().irsAlignment = 2;
    FlightPlan& f = plan();
    const GeoPosition out{50.0, 8.0 + 20.0 / 60.0 / std::cos(50.0 * plan_geodesy::kDegToRad), 0.0};
    sim->tokens().setDouble(token::kBaroAltitude, 9000.0);
    sim->tokens().setDouble(token::kBodyVelocityZ, 250.0 / 0.5926355);   // ground speed
    sim->runFrame();
    fmgc().position = out;
    f.setActiveLegIndex(findLeg(f, u"B"));
    const double flown = f.getFlownDistance(out);
    const int w = static_cast<int>(fmgc().getGrossWeightKg());
    const double gs = SimVars::getGroundSpeedMetresPerSecond();
    ASSERT_GT(gs, 100.0);
    AutoflightLogic& af = *sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    struct Case {
        const char* what;
        int lateral, vertical, selected, vs;
        int category;   // 0: no level-off point
        double distance;
    };
    const double climbTo20 = ::getClimbDistance(20000, w) - ::getClimbDistance(9000, w);
    const double descentTo5 = ::getDescentDistance(9000, w) - ::getDescentDistance(5000, w);
    const double vsTo12 = gs * 3000 * 0.3048037 / (1000 * 0.3048037 / 60.0) * 0.00053995;
    for (Case k : {Case{"OP CLB to FL200", AutoflightLogic::kNav, AutoflightLogic::kOpenClimb, 20000, 0,
                        kPseudoEndOfClimb, flown + climbTo20},
                   Case{"CLB to the cruise level", AutoflightLogic::kNav, AutoflightLogic::kClimb, 33000, 0, 0, 0.0},
                   Case{"V/S +1000 to 12000 ft", AutoflightLogic::kNav, AutoflightLogic::kVerticalSpeed, 12000, 1000,
                        kPseudoEndOfClimb, flown + vsTo12},
                   Case{"V/S -1000 away from 12000 ft", AutoflightLogic::kNav, AutoflightLogic::kVerticalSpeed, 12000,
                        -1000, 0, 0.0},
                   Case{"DES to 5000 ft", AutoflightLogic::kNav, AutoflightLogic::kDescent, 5000, 0,
                        kPseudoEndOfDescent, flown + descentTo5},
                   Case{"OP CLB in HDG", AutoflightLogic::kHeading, AutoflightLogic::kOpenClimb, 20000, 0, 0, 0.0}}) {
        SCOPED_TRACE(k.what);
        f.createTargetAltitudeWaypoint(1, 0, flown + 5.0);   // an old point each pass replaces or removes
        af.setLateralMode(k.lateral);
        af.setVerticalMode(k.vertical);
        af.setSelectedAltitude(k.selected);
        af.setSelectedVerticalSpeed(k.vs);
        fmgc().updateLevelOffPrediction();
        const int eoc = pseudoCount(kPseudoEndOfClimb), eod = pseudoCount(kPseudoEndOfDescent);
        EXPECT_EQ(eoc, k.category == kPseudoEndOfClimb ? 1 : 0);
        EXPECT_EQ(eod, k.category == kPseudoEndOfDescent ? 1 : 0);
        for (int i = 0; k.category && i < f.LegCount; ++i) {
            if (f.Legs[i].Category == k.category && f.Legs[i].Type == kLegPseudo) {
                EXPECT_NEAR(f.Legs[i].DistanceFromOrigin, k.distance, 0.01);
            }
        }
    }
}

}  // namespace
