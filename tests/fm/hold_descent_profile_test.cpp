// A hold in the descent on test plans due east of 50N 8E: its laps are flown level on the
// descent path, so the predictions at its fix and the path the guidance follows stay where they
// were without it; and the (DECEL) point shows the path's altitude where it lies.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "tests/fm/prediction_fixture.h"

namespace {

using prediction_test::PredictionTest;

class HoldDescentProfileTest : public PredictionTest {
protected:
    FlightPlanLeg& leg(std::u16string_view name) { return plan().Legs[findLeg(plan(), name)]; }
    // The crossings of the fixes from F on, and where the descent begins.
    struct Profile {
        int f, g, h;
        float bod;
        float pathAtG;
    };
    Profile profile() {
        return {leg(u"F").CrossingAltitude, leg(u"G").CrossingAltitude, leg(u"H").CrossingAltitude,
                plan().DistanceToBod,
                fmgc().getDescentProfileAltitude(static_cast<float>(plan().getProfileDistanceToDestination(findLeg(plan(), u"G"))))};
    }
    void holdAt(std::u16string_view name) {
        const int at = findLeg(plan(), name);
        plan().Legs[at].InboundCourse = 90;
        ASSERT_EQ(plan().insertHold(at), 1);
        std::cout << table(plan());
    }
};

TEST_F(HoldDescentProfileTest, AHoldInTheDescentLeavesThePredictionsAtItsFixAndAfterItAsTheyWere) {
    eastbound(9, 30.0);   // F 90 NM, G 60 NM, H 30 NM before the destination I
    enterFlight(55000.0, 6500.0, 33000, 0);
    const Profile without = profile();
    ASSERT_GT(without.g, 3000);
    ASSERT_LT(without.g, 33000) << "G lies in the descent";

    holdAt(u"G");
    const int g = findLeg(plan(), u"G");
    ASSERT_GT(plan().getRacetrackDistanceAfter(g), 8.0) << "a one-minute racetrack";
    EXPECT_NEAR(plan().getRacetrackDistanceAfter(findLeg(plan(), u"H")), 0.0, 1e-9);

    const Profile with = profile();
    EXPECT_NEAR(with.g, without.g, 10) << "the laps are no descent track to the fix";
    EXPECT_NEAR(with.f, without.f, 10);
    EXPECT_NEAR(with.h, without.h, 10);
    EXPECT_NEAR(with.bod, without.bod, 0.05) << "the descent begins where it did";
    EXPECT_NEAR(with.pathAtG, static_cast<float>(with.g), 10.0f) << "the guidance's path meets F-PLN at the fix";

    // Every leg of the racetrack, and the exit, at the fix's altitude and profile distance.
    const double atFix = plan().getProfileDistanceToDestination(g);
    for (int k = g + 1; k < plan().LegCount && plan().Legs[k].Usage == kUsageHold; ++k) {
        EXPECT_EQ(plan().Legs[k].CrossingAltitude, with.g) << k;
        EXPECT_NEAR(plan().getProfileDistanceToDestination(k), atFix, 1e-3) << k;
    }
    // The track is longer by the laps, the profile's distance is not.
    EXPECT_NEAR(plan().TotalDistance - leg(u"G").DistanceFromOrigin - atFix, plan().getRacetrackDistanceAfter(g), 1e-3);
}

// A hold in the cruise lies before the descent: the descent begins the laps later along the
// track, at the same distance to the destination, and the descent fixes keep their crossings.
TEST_F(HoldDescentProfileTest, AHoldInTheCruiseMovesTheDescentAlongTheTrackByItsLaps) {
    eastbound(9, 30.0);   // E 120 NM out, in the cruise at FL330
    enterFlight(55000.0, 6500.0, 33000, 0);
    const Profile without = profile();
    holdAt(u"E");
    const double laps = plan().getRacetrackDistanceAfter(findLeg(plan(), u"E"));
    const Profile with = profile();
    EXPECT_NEAR(with.bod, without.bod + laps, 0.05);
    EXPECT_EQ(leg(u"E").CrossingAltitude, 33000);
    EXPECT_NEAR(with.f, without.f, 10);
    EXPECT_NEAR(with.g, without.g, 10);
    EXPECT_NEAR(with.h, without.h, 10);
    EXPECT_NEAR(plan().Legs[findLeg(plan(), u"(T/D)")].DistanceFromOrigin, with.bod, 0.05);
}

// The leg out of a hold's exit, long enough to be drawn in intermediate points: they lead on
// along the plan, no part of the hold for the guidance.
TEST_F(HoldDescentProfileTest, TheIntermediatePointsAfterAHoldExitAreNoHoldLegs) {
    eastbound(5, 70.0);   // A, B, C, D, E: 70 NM legs
    enterFlight(55000.0, 6500.0, 33000, 0);
    holdAt(u"C");
    FlightPlan& f = plan();
    int points = 0;
    for (int k = findLeg(f, u"C") + 1; k < f.LegCount; ++k) {
        if (f.Legs[k].Type != kLegVirtual) continue;
        ++points;
        EXPECT_NE(f.Legs[k].Usage, kUsageHold) << k;
        EXPECT_EQ(f.Legs[k].HoldFix, 0) << k;
        f.setActiveLegIndex(k);
        EXPECT_GE(f.getGuidanceLegIndex(), k) << "guidance goes on, not back into the racetrack";
    }
    EXPECT_GT(points, 0) << "the 70 NM leg out of the exit is split";
}

TEST_F(HoldDescentProfileTest, TheProfileDistancesConvertBothWaysAroundAHold) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    holdAt(u"G");
    const FlightPlan& f = plan();
    const double laps = f.getRacetrackDistanceAfter(findLeg(f, u"G"));
    const double fixFromOrigin = leg(u"G").DistanceFromOrigin;
    struct Case {
        double fromOrigin, toDestination;
    };
    // Before the fix the laps are still to be flown; past the exit they are behind.
    for (const Case c : {Case{30.0, f.TotalDistance - 30.0 - laps}, Case{fixFromOrigin - 10.0, 70.0},
                         Case{fixFromOrigin + laps + 15.0, 45.0}}) {
        SCOPED_TRACE(c.fromOrigin);
        EXPECT_NEAR(f.getProfileDistanceAtOrigin(c.fromOrigin), c.toDestination, 0.05);
        EXPECT_NEAR(f.getOriginDistanceAtProfile(c.toDestination), c.fromOrigin, 0.05);
    }
    // Inside the laps the profile stands still at the fix's distance.
    EXPECT_NEAR(f.getProfileDistanceAtOrigin(fixFromOrigin + laps / 2.0), 60.0, 0.05);
    EXPECT_NEAR(f.getOriginDistanceAtProfile(60.0), fixFromOrigin, 0.05) << "a point at the hold is at its fix";
}

// Two holds, one in the cruise and one in the descent: the one walk over the plan gives every
// leg the profile distance its own count of the laps after it gives, the legs between the
// holds and past the end marker included.
TEST_F(HoldDescentProfileTest, EveryLegsProfileDistanceFromOneWalkIsItsOwn) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    holdAt(u"C");
    holdAt(u"G");
    FlightPlan& f = plan();
    ASSERT_GT(f.getRacetrackDistanceAfter(findLeg(f, u"C")), f.getRacetrackDistanceAfter(findLeg(f, u"G")) + 8.0);
    // A stale leg behind the end marker whose lap counts for no leg before the marker.
    const int end = f.LegCount - 1;
    ASSERT_EQ(f.Legs[end].Type, kLegEnd);
    FlightPlanLeg stale = f.Legs[findLeg(f, u"G") + 1];
    stale.DistanceToNext = 50.0f;
    f.copyLeg(&f.Legs[end + 1], &stale);
    ++f.LegCount;
    std::vector<double> walked(f.LegCount);
    f.fillProfileDistancesToDestination(walked.data());
    for (int k = 0; k < f.LegCount; ++k) EXPECT_EQ(walked[k], f.getProfileDistanceToDestination(k)) << k;
    EXPECT_NEAR(walked[0], f.TotalDistance - f.getRacetrackDistanceAfter(0), 1e-9);
    EXPECT_NEAR(walked[findLeg(f, u"H")], 30.0, 0.05) << "past both holds";
}

TEST_F(HoldDescentProfileTest, TheAircraftFlyingTheLapsReadsThePathLevelAtTheHoldFix) {
    eastbound(9, 30.0);
    enterFlight(55000.0, 6500.0, 33000, 0);
    holdAt(u"G");
    const int g = findLeg(plan(), u"G");
    // On the way to the fix, 5 NM before it: the laps ahead do not count.
    plan().setActiveLegIndex(g);
    const FlightPlanLeg& fix = plan().Legs[g];
    fmgc().position = {fix.Lat, fix.Lon - 5.0 / 60.0 / 0.6428, 0.0};
    EXPECT_NEAR(plan().getProfileDistanceToDestination(), plan().getProfileDistanceToDestination(g) + 5.0, 0.1);
    // In the racetrack, wherever in the lap: at the fix's place.
    for (int k = g + 1; k < plan().LegCount && plan().Legs[k].Type != kLegHoldExit; ++k) {
        plan().setActiveLegIndex(k);
        fmgc().position = {plan().Legs[k].Lat, plan().Legs[k].Lon, 0.0};
        EXPECT_NEAR(plan().getProfileDistanceToDestination(), plan().getProfileDistanceToDestination(g), 1e-3) << k;
    }
}

TEST_F(HoldDescentProfileTest, TheDecelerationPointShowsThePathsAltitudeNotTheTables) {
    eastbound(9, 30.0);
    // An "at" constraint 30 NM out lifts the path above the table's 8000 ft near the point.
    FlightPlanLeg& h = plan().Legs[7];
    h.AltitudeConstraintType = kAltitudeConstraintBoth;
    h.AltitudeConstraint = 9000;
    enterFlight(55000.0, 6500.0, 33000, 0);
    std::cout << table(plan());
    const int decel = findLeg(plan(), u"(DECEL)");
    ASSERT_GE(decel, 0);
    const FlightPlanLeg& point = plan().Legs[decel];
    // Between the crossings of H (30 NM out, "at 9000") and G before it, as the path runs there.
    const float path = plan().getDescentPathAltitude(static_cast<float>(plan().getProfileDistanceToDestination(decel)),
                                                      fmgc().getTopOfDescentWeight());
    ASSERT_GT(path, 0.0f);
    EXPECT_NEAR(point.CrossingAltitude, path, 10.0f);
    const double g = plan().getProfileDistanceToDestination(findLeg(plan(), u"G"));
    const double share = (plan().getProfileDistanceToDestination(decel) - 30.0) / (g - 30.0);
    EXPECT_NEAR(point.CrossingAltitude, 9000 + share * (leg(u"G").CrossingAltitude - 9000), 10.0);
    EXPECT_NE(point.CrossingAltitude, 8000) << "the table's altitude for the point";
    EXPECT_LE(point.CrossingAltitude, plan().Legs[decel - 1].CrossingAltitude);
    EXPECT_GE(point.CrossingAltitude, plan().Legs[decel + 1].CrossingAltitude);
}

}  // namespace
