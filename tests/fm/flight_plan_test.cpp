// Tests of the flight plan and its legs: insertion, deletion, discontinuities and the runway records.
#include "fm/flight_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "test_nav_database_folder.h"

namespace {

// Copies the text out of the leg's fixed-width field, so the comparisons below go by content and
// not by address.
std::u16string name(const FlightPlanLeg& leg) { return std::u16string(wideFieldView(leg.Name)); }

// Stops at LegCount, so comparing the result with a list checks the number of legs and their order
// in one step.
std::vector<std::u16string> names(const FlightPlan& plan) {
    std::vector<std::u16string> out;
    for (int i = 0; i < plan.LegCount; ++i) out.push_back(name(plan.Legs[i]));
    return out;
}

// The initialiser has to run first: it empties Name, so a name copied before it would be lost.
// What the caller does not set keeps the initialiser's values, such as an ID of -1.
FlightPlanLeg namedLeg(const char16_t* text, int type = kLegIntersection) {
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, text);
    leg.Type = type;
    return leg;
}

// Gives each test its own four-leg plan: the origin at 0, a discontinuity at 1, the destination at
// 2 and the end marker at 3. The index numbers in the tests count from this layout, so a change to
// SetUp shifts them all.
class FlightPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The inputs are shared by the whole process. Resetting them here and in TearDown keeps
        // values from passing from one test to the next.
        fmgcInputs() = FmgcInputs{};
        plan_ = std::make_unique<FlightPlan>();
        // Each airport is given as ICAO code, database ID and position with elevation. EHAM lies
        // at -11 ft, so a negative altitude runs through the tests that use this plan.
        plan_->createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    }
    void TearDown() override {
        // The slot holds a bare pointer to an Fmgc that a test body owns. That object is already
        // destroyed when TearDown runs, so the slot must be emptied before another test can read
        // it.
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        fmgcInputs() = FmgcInputs{};
    }

    std::unique_ptr<FlightPlan> plan_;
};

// A plan made from two airports has no route between them yet. The gap says so, and the end marker
// is a leg of its own that counts in LegCount.
TEST_F(FlightPlanTest, NewPlanReadsOriginGapDestinationEnd) {
    const FlightPlan& p = *plan_;
    EXPECT_EQ(names(p), (std::vector<std::u16string>{u"EDDF", u"F-PLN DISCONTINUITY", u"EHAM", u"END OF F-PLN"}));
    EXPECT_EQ(p.Legs[0].Type, kLegAirport);
    EXPECT_EQ(p.Legs[0].ID, 1);
    EXPECT_EQ(p.Legs[1].Type, kLegDiscontinuity);
    EXPECT_EQ(p.Legs[1].ID, -1);
    EXPECT_EQ(p.Legs[2].Type, kLegAirport);
    EXPECT_EQ(p.Legs[2].Overfly, 1);
    EXPECT_DOUBLE_EQ(p.Legs[2].Alt, -11.0);
    EXPECT_EQ(p.Legs[3].Type, kLegEnd);
    // The active leg is the one being flown to, so a new plan starts at 1, behind the origin, even
    // though a gap stands there.
    EXPECT_EQ(p.getActiveLegIndex(), 1);
    EXPECT_EQ(p.getDepartureIndex(), 0);
    EXPECT_EQ(p.getArrivalIndex(), 2);
    EXPECT_EQ(std::u16string(wideFieldView(p.DepartureRunway.AirportIcao)), u"EDDF");
    EXPECT_EQ(std::u16string(wideFieldView(p.ArrivalRunway.AirportIcao)), u"EHAM");
    // The two airports are known but no runway is chosen: the record carries the ICAO code while
    // its ID stays at -1. The SID uses the same mark.
    EXPECT_EQ(p.DepartureRunway.ID, -1);
    EXPECT_EQ(p.SID.ID, -1);
    // A new plan numbers its legs from a fresh sequence.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Legs[i].Uid, i + 1);
}

// An absent constraint has two forms: legs written by createNew hold kNoConstraint, while a leg
// that has just been initialised holds 0. Code that asks whether a constraint exists has to allow
// for both.
TEST_F(FlightPlanTest, SentinelsOfSetAndFreshLegs) {
    const FlightPlanLeg& set = plan_->Legs[2];
    EXPECT_EQ(set.SpeedConstraint, kNoConstraint);
    EXPECT_EQ(set.AltitudeConstraint, kNoConstraint);
    EXPECT_EQ(set.CrossingAltitude, kNoConstraint);
    EXPECT_EQ(set.AltitudeConstraintType, 0);
    EXPECT_FLOAT_EQ(set.HoldTime, -1.0f);

    FlightPlanLeg fresh;
    initFlightPlanLeg(&fresh);
    EXPECT_EQ(fresh.ID, -1);
    EXPECT_EQ(fresh.SpeedConstraint, 0);  // the initialiser leaves constraints at 0
    EXPECT_EQ(fresh.AltitudeConstraint, 0);
    EXPECT_FLOAT_EQ(fresh.HoldTime, -1.0f);
    EXPECT_FLOAT_EQ(fresh.HoldDistance, -1.0f);
    EXPECT_EQ(fresh.Name[0], 0);
    // Uids stay within 0 to 499. The exact number depends on how many legs were made before, so
    // the range is checked and not the value.
    EXPECT_GE(fresh.Uid, 0);
    EXPECT_LT(fresh.Uid, 500);

    // A cleared plan marks its profile as not computed.
    plan_->setClimbProfile(600, 1800, 110, 0.05f);
    // The profile was filled just before, so the -1 values below come from clear() and not from
    // the plan's first state. The angle is the exception and returns to 0.
    plan_->clear();
    EXPECT_FLOAT_EQ(plan_->ClimbTime, -1.0f);
    EXPECT_FLOAT_EQ(plan_->CruiseFuel, -1.0f);
    EXPECT_FLOAT_EQ(plan_->DescentDistance, -1.0f);
    EXPECT_FLOAT_EQ(plan_->ClimbAngle, 0.0f);
    EXPECT_EQ(plan_->getLegCount(), 0);
    EXPECT_EQ(plan_->ArrivalRunway.ID, -1);
    EXPECT_EQ(plan_->STAR.ID, -1);
}

// Names and airways hold 19 characters. The 19th character of this name is the hyphen after
// LONGER, so the cut text ends there and the rest is dropped without an error.
TEST_F(FlightPlanTest, LegNamesAreCutToTheirField) {
    plan_->setLeg(0, u"A-NAME-MUCH-LONGER-THAN-ITS-FIELD", 1, 0, 0, 0, kLegIntersection, 0, u"UL602-AND-MORE-TEXT-HERE");
    EXPECT_EQ(name(plan_->Legs[0]), u"A-NAME-MUCH-LONGER-");
    EXPECT_EQ(std::u16string(wideFieldView(plan_->Legs[0].Airway)).size(), 19u);
}

TEST_F(FlightPlanTest, InsertionsAreRefusedBehindTheEndAndWhenFull) {
    FlightPlanLeg leg = namedLeg(u"KOPAG");
    // An index equal to LegCount would put the leg behind the end marker. Valid positions run from
    // 0 to LegCount - 1, and a refusal returns 0 and leaves the count alone.
    EXPECT_EQ(plan_->insertLeg(plan_->LegCount, &leg), 0);
    EXPECT_EQ(plan_->insertLeg(-1, &leg), 0);
    EXPECT_EQ(plan_->LegCount, 4);

    while (plan_->LegCount < FlightPlan::kMaxLegs) ASSERT_EQ(plan_->insertLeg(1, &leg), 1);
    EXPECT_EQ(plan_->insertLeg(1, &leg), 0);
    EXPECT_EQ(plan_->LegCount, FlightPlan::kMaxLegs);
    // Filling up from 4 legs to 500 takes 496 insertions at index 1. They push the end marker from
    // 3 to 499 and the arrival from 2 to 498, so both are still in place in a full plan.
    EXPECT_EQ(plan_->Legs[499].Type, kLegEnd);
    EXPECT_EQ(plan_->getArrivalIndex(), 498);
}

// The arrival is kept as an index and not as a pointer, so each insertion or deletion at or before
// it has to move the index too. The steps below build on each other.
TEST_F(FlightPlanTest, ArrivalIndexFollowsInsertionsAndDeletions) {
    FlightPlanLeg leg = namedLeg(u"KOPAG");
    ASSERT_EQ(plan_->insertLeg(2, &leg), 1);  // at the arrival: the new leg comes before it
    EXPECT_EQ(plan_->getArrivalIndex(), 3);
    EXPECT_EQ(name(*plan_->getArrivalLeg()), u"EHAM");
    EXPECT_EQ(name(plan_->Legs[2]), u"KOPAG");

    ASSERT_EQ(plan_->deleteLeg(1), 1);  // before the arrival
    EXPECT_EQ(plan_->getArrivalIndex(), 2);
    // The index stays at 2 although its leg is gone, and the end marker has moved up into that
    // place. After such a deletion the index no longer leads to an airport leg.
    ASSERT_EQ(plan_->deleteLeg(2), 1);  // the arrival leg itself
    EXPECT_EQ(plan_->getArrivalIndex(), 2);
    EXPECT_EQ(plan_->LegCount, 3);
    EXPECT_EQ(names(*plan_), (std::vector<std::u16string>{u"EDDF", u"KOPAG", u"END OF F-PLN"}));

    EXPECT_EQ(plan_->deleteLeg(2), 0);  // the end marker stays
    // With three legs left, index 3 is already past the list and is refused just like the end
    // marker at 2.
    EXPECT_EQ(plan_->deleteLeg(3), 0);
    EXPECT_EQ(plan_->LegCount, 3);
    EXPECT_EQ(plan_->getDepartureIndex(), 0);
}

TEST_F(FlightPlanTest, InsertingALegOfTheSamePlanCopiesItFirst) {
    // The argument points into the array that the insertion shifts. Without a copy taken first,
    // Legs[2] would hold the old leg 1 after the shift, and a second discontinuity would be
    // inserted instead of EHAM.
    ASSERT_EQ(plan_->insertLeg(1, &plan_->Legs[2]), 1);
    EXPECT_EQ(names(*plan_), (std::vector<std::u16string>{u"EDDF", u"EHAM", u"F-PLN DISCONTINUITY", u"EHAM",
                                                           u"END OF F-PLN"}));
}

// A copy takes over the route and the figures computed for it, but not what belongs to the flight
// in progress. The source gets a distinct value in each field, so it shows which group a field is
// in.
TEST_F(FlightPlanTest, CopyCarriesTheLegsAndHeaderWithTheDistancesTheirComputationGaveButNotItsState) {
    plan_->setCruiseAltitude(35000);
    plan_->setPreviousCruiseAltitude(33000);
    plan_->TotalDistance = 200.0;
    plan_->DistanceToToc = 120.0f;
    plan_->DistanceToBod = 170.0f;
    plan_->ActualCruiseAltitude = 35000;
    plan_->HoldSpeed = 210;
    plan_->StoredFlownDistance = 40.0f;
    // An index below 1, which the source may hold, is raised to 1 in the copy.
    plan_->NextWaypoint = 0;
    plan_->SID.ID = 60;
    copyWideField(plan_->SID.Name, u"OBOKA5G");
    copyWideField(plan_->AiracCycle, u"2601");
    plan_->BodCorrection = 2.5f;

    auto copy = std::make_unique<FlightPlan>();
    // These differ from the source's 210 and 40. Finding 150 and 5 again afterwards proves that
    // copyFrom leaves the target's own values in place, and not merely that they were never set.
    copy->HoldSpeed = 150;
    copy->StoredFlownDistance = 5.0f;
    copy->copyFrom(*plan_);
    EXPECT_EQ(names(*copy), names(*plan_));
    EXPECT_EQ(copy->NextWaypoint, 1);
    EXPECT_EQ(copy->getCruiseAltitude(), 35000);
    // The source held 33000 here. The previous cruise altitude does not travel with the current
    // one.
    EXPECT_EQ(copy->getPreviousCruiseAltitude(), 0);
    EXPECT_EQ(copy->SID.ID, 60);
    EXPECT_EQ(std::u16string(wideFieldView(copy->SID.Name)), u"OBOKA5G");
    EXPECT_EQ(std::u16string(wideFieldView(copy->AiracCycle)), u"2601");
    EXPECT_EQ(copy->getArrivalIndex(), 2);
    EXPECT_FLOAT_EQ(copy->BodCorrection, 2.5f);
    // The legs' distances from the origin are the source's: so are the total and the profile
    // points placed along them, which the descent path reads with them.
    EXPECT_DOUBLE_EQ(copy->getTotalDistance(), 200.0);
    EXPECT_FLOAT_EQ(copy->DistanceToToc, 120.0f);
    EXPECT_FLOAT_EQ(copy->DistanceToBod, 170.0f);
    EXPECT_EQ(copy->ActualCruiseAltitude, 35000);
    EXPECT_EQ(copy->HoldSpeed, 150);
    EXPECT_FLOAT_EQ(copy->StoredFlownDistance, 5.0f);
    // The target counts as unmodified after the copy, even though its whole route has been
    // replaced.
    EXPECT_EQ(copy->Modified, 0);
}

// The reset keeps an old turn point in the list but adds a blank to its name, so a comparison with
// the exact text T-P no longer matches it.
TEST_F(FlightPlanTest, FlightResetRenamesOldTurnPoints) {
    FlightPlanLeg tp = namedLeg(u"T-P", kLegTurnPoint);
    plan_->insertLeg(1, &tp);
    // Moves the active leg to EHAM first, so that the return to 1 can be seen.
    plan_->setActiveLegIndex(3);
    plan_->resetToFirstLeg();
    EXPECT_EQ(plan_->getActiveLegIndex(), 1);
    EXPECT_EQ(name(plan_->Legs[1]), u"T-P ");
}

// The two ends are treated differently: an index below 1 is read as 1, while one past the legs is
// kept as it is and gives a null leg. Callers must check getActiveLeg() for null.
TEST_F(FlightPlanTest, ActiveIndexBelowOneReadsAsOne) {
    plan_->setActiveLegIndex(0);
    EXPECT_EQ(plan_->getActiveLegIndex(), 1);
    EXPECT_EQ(plan_->getActiveLeg(), &plan_->Legs[1]);
    plan_->setActiveLegIndex(9);
    EXPECT_EQ(plan_->getActiveLeg(), nullptr);
    // Index 4 equals LegCount and is therefore the first one outside the plan.
    EXPECT_EQ(plan_->getLeg(4), nullptr);
}

TEST_F(FlightPlanTest, LastLegIsTheOneBeforeTheEndMarker) {
    EXPECT_EQ(name(*plan_->getLastLeg()), u"EHAM");
    auto empty = std::make_unique<FlightPlan>();
    // An empty plan has no leg before an end marker, so the answer is null and not an element in
    // front of the array.
    EXPECT_EQ(empty->getLastLeg(), nullptr);
}

// Setters ignore values that mean nothing was computed or entered, so a later call with such a
// value cannot wipe out a good one.
TEST_F(FlightPlanTest, CruiseAltitudeAndProfileSetters) {
    plan_->setCruiseAltitude(35000);
    // Neither 0 nor -99999 is a cruise altitude. Both calls leave the 35000 from before.
    plan_->setCruiseAltitude(0);
    plan_->setCruiseAltitude(-99999);
    EXPECT_EQ(plan_->getCruiseAltitude(), 35000);
    // The arguments are time, fuel, distance and angle. A fuel of 0 is not taken as a result:
    // ClimbFuel reads -1, the mark for not computed.
    plan_->setClimbProfile(900, 0, 120, -1);
    EXPECT_FLOAT_EQ(plan_->ClimbTime, 900);
    EXPECT_FLOAT_EQ(plan_->ClimbFuel, -1.0f);
    EXPECT_FLOAT_EQ(plan_->getClimbDistance(), 120);
    // A descent angle is negative by nature, so the sign must survive and must not be taken for a
    // missing value.
    plan_->setDescentProfile(1200, 400, 110, -0.05f);
    EXPECT_FLOAT_EQ(plan_->getDescentAngle(), -0.05f);
}

// A plan of real and computed legs for the index walks.
class FlightPlanWalkTest : public FlightPlanTest {
protected:
    // Builds a plan that mixes legs from the database with computed ones, so that the walks have
    // something to skip and a hold to pass through.
    void SetUp() override {
        // The base plan must exist before legs can be put into it.
        FlightPlanTest::SetUp();
        // 0 EDDF, 1 A, 2 #inter, 3 (EOC), 4 B, 5 hold fix, 6..8 hold legs, 9 EHAM, 10 end
        const struct {
            const char16_t* name;
            int type;
            int category;
            int usage;
        } legs[] = {{u"A", kLegIntersection, 0, 0},        {u"#inter01", kLegVirtual, 0, 0},
                    {u"(EOC)", kLegPseudo, kPseudoEndOfClimb, 0}, {u"B", kLegVor, 0, 0},
                    {u"HFIX", kLegIntersection, 0, 0},     {u"VI1", kLegArc, 0, kUsageHold},
                    {u"H2", kLegIntersection, 0, kUsageHold}, {u"H3", kLegHoldExit, 0, kUsageHold}};
        // Without the gap the plan is EDDF, EHAM, end. The eight legs then go in between, which
        // brings EHAM to 9 and the end marker to 10.
        ASSERT_EQ(plan_->deleteLeg(1), 1);
        int at = 1;
        for (const auto& l : legs) {
            FlightPlanLeg leg = namedLeg(l.name, l.type);
            leg.Category = l.category;
            leg.Usage = l.usage;
            // The position rises with each insertion. At a fixed index 1 the legs would end up in
            // reverse order.
            ASSERT_EQ(plan_->insertLeg(at++, &leg), 1);
        }
        plan_->Legs[5].HoldFix = 1;
    }
};

// Virtual points, pseudo legs and the arc of a hold are computed, while a VOR is real. The walk
// starts behind the given index and passes over the computed legs.
TEST_F(FlightPlanWalkTest, ComputedLegsAndTheNextRealLeg) {
    EXPECT_EQ(FlightPlan::isComputedLeg(&plan_->Legs[2]), 1);
    EXPECT_EQ(FlightPlan::isComputedLeg(&plan_->Legs[3]), 1);
    EXPECT_EQ(FlightPlan::isComputedLeg(&plan_->Legs[6]), 1);
    EXPECT_EQ(FlightPlan::isComputedLeg(&plan_->Legs[4]), 0);
    // From A at 1 it passes #inter01 at 2 and (EOC) at 3 and stops at B, index 4.
    EXPECT_EQ(plan_->getNextRealLegIndex(1), 4);
    // The end marker stops the walk. Starting on the marker gives the marker again, so a caller's
    // loop needs its own test for the end.
    EXPECT_EQ(plan_->getNextRealLegIndex(9), 10);
    EXPECT_EQ(plan_->getNextRealLegIndex(10), 10);
}

TEST_F(FlightPlanWalkTest, GuidanceAndDisplayLegs) {
    // With an intermediate point active, guidance and display both look ahead to B at 4, the next
    // real leg.
    plan_->setActiveLegIndex(2);
    EXPECT_EQ(plan_->getGuidanceLegIndex(), 4);
    EXPECT_EQ(plan_->getDisplayNextLegIndex(), 4);
    // In a hold the guidance leg is three behind the hold fix.
    plan_->setActiveLegIndex(7);
    // The hold fix is at 5, so the guidance leg is 5 + 3 = 8, the hold exit, although leg 7 is
    // active.
    EXPECT_EQ(plan_->getGuidanceLegIndex(), 8);
    plan_->setActiveLegIndex(40);
    // An active index far beyond the plan is brought back to the last leg, the end marker at 10.
    EXPECT_EQ(plan_->getGuidanceLegIndex(), 10);
}

// Each distance is measured from the aircraft. With no valid position the answer is -1, which
// callers must not add to other distances.
TEST_F(FlightPlanTest, DistancesNeedAValidFmgcPosition) {
    auto fmgc = std::make_unique<Fmgc>();
    sharedData().setPointer<Fmgc>(kSlotFmgc, fmgc.get());
    // The plan inside the Fmgc is used, so the distances of the Fmgc and those of the plan refer
    // to the same legs.
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    plan.copyFrom(*plan_);
    FlightPlanLeg fix = namedLeg(u"FIX", kLegIntersection);
    fix.Lat = 50.5;
    fix.Lon = 8.5705;
    // The gap has to go first, since a discontinuity ahead makes the distance unknown. FIX then
    // takes index 1 and becomes the active leg.
    ASSERT_EQ(plan.deleteLeg(1), 1);
    ASSERT_EQ(plan.insertLeg(1, &fix), 1);
    // Fills in the distances between the legs and from the origin, on which the expectations below
    // rely.
    plan.computeFlightPlan(0);
    ASSERT_GT(plan.LegCount, 4);  // points on the long leg to EHAM

    EXPECT_DOUBLE_EQ(plan.getDistanceToDestination(), -1.0);
    EXPECT_DOUBLE_EQ(plan.getDirectDistanceToArrival(), -1.0);
    EXPECT_DOUBLE_EQ(fmgc->getDistanceToActiveLeg(), -1.0);

    fmgc->positionValid = 1;
    fmgc->position = {50.3, 8.5705, 0.0};  // 12 NM south of the active fix
    // The aircraft is 0.2 degrees of latitude below the fix on the same meridian, and 0.2 x 60
    // gives 12 NM.
    EXPECT_NEAR(fmgc->getDistanceToActiveLeg(), 12.0, 1e-3);
    // The plan has intermediate points behind FIX, so this sum holds only if DistanceToNext spans
    // them all the way to EHAM.
    EXPECT_NEAR(plan.getDistanceToDestination(), 12.0 + plan.Legs[1].DistanceToNext, 1e-3);
    float direct = 0;
    plan_geodesy::distanceBearing({50.3, 8.5705}, {52.3086, 4.7639}, &direct, nullptr);
    EXPECT_NEAR(plan.getDirectDistanceToArrival(), direct, 1e-3);
    // FIX is about 28 NM from the origin (0.4667 degrees of latitude). With 12 NM still to go,
    // about 16 NM are flown.
    EXPECT_NEAR(plan.getFlownDistance(fmgc->position), plan.Legs[1].DistanceFromOrigin - 12.0, 1e-3);
    fmgc->position = {49.0, 8.5705, 0.0};  // before the origin: nothing flown yet
    // The fix is now 90 NM away, and 28 - 90 would be negative. The result is held at 0.
    EXPECT_DOUBLE_EQ(plan.getFlownDistance(fmgc->position), 0.0);

    // A gap ahead makes the remaining distance unknown.
    FlightPlanLeg gap = namedLeg(u"F-PLN DISCONTINUITY", kLegDiscontinuity);
    ASSERT_EQ(plan.insertLeg(2, &gap), 1);
    EXPECT_DOUBLE_EQ(plan.getDistanceToDestination(), -1.0);
}

// The climb leg is built from the runway record alone: its position from the threshold, length and
// heading, its altitude and its name from the elevation.
TEST_F(FlightPlanTest, DepartureClimbLegOnTheExtendedCentreLine) {
    RunwayRecord& rw = plan_->DepartureRunway;
    rw.ID = 10;
    rw.Lat = 50.0458;
    rw.Lon = 8.5869;
    rw.Elevation = 364.7;
    rw.Length = 13123;
    rw.TrueHeading = 249.6f;
    FlightPlanLeg given = namedLeg(u"TOBAK");
    plan_->insertDepartureClimbLeg(&given);

    // The gap after the climb leg keeps the given leg out.
    EXPECT_EQ(names(*plan_), (std::vector<std::u16string>{u"EDDF", u"1864", u"F-PLN DISCONTINUITY", u"EHAM",
                                                           u"END OF F-PLN"}));
    const FlightPlanLeg& climb = plan_->Legs[1];
    EXPECT_EQ(climb.Type, kLegDepartureClimb);
    // The elevation of 364.7 ft plus 1500 gives 1864.7, and the fraction is dropped. The same
    // number serves as the leg's name.
    EXPECT_EQ(climb.AltitudeConstraint, 1864);
    EXPECT_EQ(climb.AltitudeConstraintType, kAltitudeConstraintMin);
    EXPECT_EQ(climb.Usage, kUsageSid);
    EXPECT_EQ(climb.Overfly, 1);
    EXPECT_EQ(climb.ID, -1);
    float d = 0, c = 0;
    plan_geodesy::distanceBearing({rw.Lat, rw.Lon}, {climb.Lat, climb.Lon}, &d, &c);
    // The leg lies 3 NM beyond the far end of the runway. A length of 13123 ft is about 2.16 NM,
    // so it is about 5.16 NM from the threshold.
    EXPECT_NEAR(d, 13123 * 0.00016457876127773713 + 3.0, 1e-3);
    EXPECT_NEAR(plan_geodesy::trueCourseDegrees(c), 249.6, 1e-3);
    // The origin leg shows the course in whole degrees, with 249.6 rounded up to 250.
    EXPECT_EQ(std::u16string(wideFieldView(plan_->Legs[0].Airway)), u"C250\u00B0");
    EXPECT_EQ(plan_->getArrivalIndex(), 3);

    // Without a gap behind it, the given leg follows the climb leg.
    ASSERT_EQ(plan_->deleteLeg(2), 1);
    plan_->insertDepartureClimbLeg(&given);
    EXPECT_EQ(name(plan_->Legs[1]), u"1864");
    EXPECT_EQ(name(plan_->Legs[2]), u"TOBAK");
}

// The fix is placed from the threshold backwards along the landing course and named CF plus the
// runway's ident. Its leg goes directly in front of the arrival.
TEST_F(FlightPlanTest, FinalApproachFixTenMilesOut) {
    RunwayRecord& rw = plan_->ArrivalRunway;
    rw.ID = 20;
    rw.Lat = 52.3286;
    rw.Lon = 4.7081;
    rw.Elevation = -11;
    rw.TrueHeading = 183.2f;
    copyWideField(rw.Ident, u"18C");
    FlightPlanLeg given = namedLeg(u"ARTIP");
    plan_->insertFinalApproachLeg(&given);  // a gap before: the given leg stays out
    EXPECT_EQ(names(*plan_), (std::vector<std::u16string>{u"EDDF", u"F-PLN DISCONTINUITY", u"CF18C", u"EHAM",
                                                           u"END OF F-PLN"}));
    const FlightPlanLeg& fix = plan_->Legs[2];
    EXPECT_EQ(fix.Type, kLegFinalApproach);
    // Integer division cuts towards zero, so -11 / 10 is -1 and the altitude is 10 x 199 = 1990.
    // Rounding down would give -2 and 1980.
    EXPECT_EQ(fix.AltitudeConstraint, 10 * (200 + (-11 / 10)));
    EXPECT_EQ(fix.AltitudeConstraint, 1990);
    EXPECT_EQ(fix.AltitudeConstraintType, kAltitudeConstraintBoth);
    EXPECT_EQ(fix.Phase, 2);
    EXPECT_EQ(fix.Usage, kUsageStar);
    float d = 0, c = 0;
    plan_geodesy::distanceBearing({fix.Lat, fix.Lon}, {rw.Lat, rw.Lon}, &d, &c);
    EXPECT_NEAR(d, 10.0, 1e-3);
    // The tolerance is wider than for the departure because a great circle's course changes
    // slightly between its two ends, here the fix and the threshold.
    EXPECT_NEAR(plan_geodesy::trueCourseDegrees(c), 183.2, 0.05);  // flown towards the threshold
    EXPECT_EQ(plan_->getArrivalIndex(), 3);

    // The first call removes the gap, which moves CF18C up to index 1, and the second call removes
    // CF18C itself.
    ASSERT_EQ(plan_->deleteLeg(1), 1);
    ASSERT_EQ(plan_->deleteLeg(1), 1);  // EDDF, EHAM, end
    plan_->insertFinalApproachLeg(&given);
    EXPECT_EQ(names(*plan_), (std::vector<std::u16string>{u"EDDF", u"ARTIP", u"CF18C", u"EHAM", u"END OF F-PLN"}));
}

// Adds a navigation database folder that each test fills before it loads a record. The rows are
// part of the test, so a record can be traced back to them.
class FlightPlanRunwayTest : public FlightPlanTest {
protected:
    TestNavDatabaseFolder folder_;
};

TEST_F(FlightPlanRunwayTest, RunwayRecordFromTheDatabase) {
    // EHAM and its runway store their elevation as 65525, and runway 12 belongs to airport 9,
    // which has no row. One record is then loaded several times, so that anything left over from
    // an earlier runway shows.
    folder_.open(R"sql(
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);
INSERT INTO Airports VALUES (2, 'EHAM', 'SCHIPHOL', 52.3086, 4.7639, 65525);
INSERT INTO Runways VALUES (10, 1, '25C', 13123, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (11, 2, '18C', 10826, 148, 183.2, 52.3286, 4.7081, 65525);
INSERT INTO Runways VALUES (12, 9, '09', 6000, 100, 90.0, 1.0, 2.0, 10);
INSERT INTO ILSes VALUES (20, 10, 'IFC', 17977344, '038X', 249.0, 3, 50.0276, 8.5330, 364);
)sql");
    RunwayRecord rw{};
    FlightPlan::loadRunwayRecord(10, &rw);
    EXPECT_EQ(rw.ID, 10);
    EXPECT_EQ(std::u16string(wideFieldView(rw.Ident)), u"25C");
    EXPECT_EQ(std::u16string(wideFieldView(rw.AirportIcao)), u"EDDF");
    EXPECT_EQ(rw.Length, 13123);
    EXPECT_EQ(rw.Width, 148);
    EXPECT_FLOAT_EQ(rw.TrueHeading, 249.5f);
    EXPECT_DOUBLE_EQ(rw.Lat, 50.0458);
    EXPECT_DOUBLE_EQ(rw.Lon, 8.5869);
    EXPECT_DOUBLE_EQ(rw.Elevation, 364);
    EXPECT_EQ(std::u16string(wideFieldView(rw.IlsIdent)), u"IFC");
    // The row stores 17977344, which is 1125000 in hexadecimal. Those digits are read as decimal
    // ones and give 112.50.
    EXPECT_NEAR(rw.IlsFrequency, 112.50, 1e-9);
    EXPECT_EQ(rw.LocCourse, 249);
    EXPECT_EQ(rw.Category, 3);

    // Below sea level through the 16-bit pattern; no ILS clears the ILS fields.
    FlightPlan::loadRunwayRecord(11, &rw);
    // Stored values in the upper half of the 16-bit range are negative: 65525 - 65536 = -11.
    EXPECT_DOUBLE_EQ(rw.Elevation, -11);
    EXPECT_EQ(std::u16string(wideFieldView(rw.AirportIcao)), u"EHAM");
    EXPECT_EQ(rw.IlsIdent[0], 0);
    EXPECT_DOUBLE_EQ(rw.IlsFrequency, 0.0);
    EXPECT_EQ(rw.Category, 0);

    // A runway whose airport is gone keeps the old ICAO; an unknown runway changes nothing.
    FlightPlan::loadRunwayRecord(12, &rw);
    EXPECT_EQ(std::u16string(wideFieldView(rw.Ident)), u"09");
    // EHAM is left from runway 11, loaded just before. A caller that reuses a record can therefore
    // find a new runway with an old airport.
    EXPECT_EQ(std::u16string(wideFieldView(rw.AirportIcao)), u"EHAM");
    FlightPlan::loadRunwayRecord(99, &rw);
    EXPECT_EQ(rw.ID, 12);
}

// A stored elevation beyond the 16-bit field is a broken row: the record keeps
// what it had, and the legs built on it later stay within their int fields.
TEST_F(FlightPlanRunwayTest, ElevationBeyondItsFieldIsRejected) {
    // Two rows are outside 0 to 65535 and one is exactly at the top. Adding 1500 ft to 2147483000
    // would already exceed a 32-bit int.
    folder_.open(R"sql(
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);
INSERT INTO Runways VALUES (10, 1, '25C', 13123, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (13, 1, '07L', 13123, 148, 69.5, 50.0458, 8.5869, 2147483000);
INSERT INTO Runways VALUES (14, 1, '07R', 13123, 148, 69.5, 50.0458, 8.5869, -4000000000);
INSERT INTO Runways VALUES (15, 1, '18', 13123, 148, 180.0, 50.0458, 8.5869, 65535);
)sql");
    RunwayRecord rw{};
    // Loads a good runway first, so there is known content that the rejected rows could spoil.
    FlightPlan::loadRunwayRecord(10, &rw);
    // The whole row is refused, not just its elevation: the ID and the ident stay those of runway
    // 10 too.
    for (int id : {13, 14}) {
        FlightPlan::loadRunwayRecord(id, &rw);
        EXPECT_EQ(rw.ID, 10) << id;
        EXPECT_EQ(std::u16string(wideFieldView(rw.Ident)), u"25C") << id;
        EXPECT_DOUBLE_EQ(rw.Elevation, 364) << id;
    }
    // The top of the field is still a valid pattern (1 ft below sea level).
    FlightPlan::loadRunwayRecord(15, &rw);
    EXPECT_EQ(rw.ID, 15);
    // 65535 - 65536 = -1, the smallest depth the field can express.
    EXPECT_DOUBLE_EQ(rw.Elevation, -1);
}

// The ID is set to -1 beforehand, so a caller still sees that no runway is loaded when the
// database cannot answer.
TEST_F(FlightPlanRunwayTest, NoDatabaseLeavesTheRecordAlone) {
    folder_.openExisting();
    RunwayRecord rw{};
    rw.ID = -1;
    FlightPlan::loadRunwayRecord(10, &rw);
    EXPECT_EQ(rw.ID, -1);
}

}  // namespace
