// The predictions of a real route, Frankfurt to London over UL607, against
// the same figures worked out by hand from the performance tables.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>

#include "tests/fm/prediction_fixture.h"

namespace {

using prediction_test::PredictionTest;

// EDDF runway 25C, UBIDU, then UL607 (AMASI MATUG PELIX SPI REMBA BUPAL FERDI
// KOK KONAN), DVR, EGLL: 357.23 NM along the great circles of the database.
// ZFW 55000 kg, block 6500 kg, taxi 200 kg, FL330, cost index 0.
//
// The hand calculation (empty weight 41731.2 kg, two engines):
//   take-off weight W0 = 6500 + 55000 - 200 = 61300 kg.
//   ECON at FL330, CI 0: climb and cruise 281 kt, descent 241 kt, so the
//   speed factors are k3 = k4 = 281/300 = 0.93667 and k5 = 241/300 = 0.80333.
//   Climb weight step q = (trunc(61300 - 41731.2) - 8400) / 1000 = 11168 / 1000 = 11.
//     distance to 33000 ft = 69.5 + 11 x 1.982 = 91.302; to the origin's 355 ft
//       = 0.355 x (1.3 + 11 x 0.059) = 0.692; climb distance = 90.610 NM = T/C.
//     time: 1064 + 11 x 9.349 = 1166.839; 0.355 x (46 + 11 x 0.118) = 16.791;
//       (1166.839 - 16.791) / 0.93667 = 1227.8 s.
//     fuel: 1319 + 11 x 40.06 = 1759.66; 0.355 x (66 + 11 x 4.2) = 39.83;
//       (1759.66 - 39.83) x 0.93667 = 1610.9 kg.  W1 = trunc(61300 - 1610.9) = 59689.
//   Top-of-descent weight: cruise estimate 357.23 - 90.61 - 50 = 216.62 NM;
//     at FL330 the true airspeed is 454 kt: 216.62 / 454 x 60 = 28.628 min at 300 kt.
//     Fuel flow at FL330 between the 56000 and 62000 kg columns:
//       (1188 + (59689 - 56000) / 6000 x (1236 - 1188)) x 1.1 = 1339.26 kg/h per engine.
//     W2 = trunc(59689 - 2 x 1339.26 x 28.628 / 60) = trunc(58410.96) = 58410.
//   Descent weight step q = (trunc(58410 - 41731.2) - 5610) / 1000 = 11068 / 1000 = 11.
//     distance = 73.5 + 11 x 0.6 + 15 = 95.1 NM, so T/D = 357.23 - 95.1 = 262.13 NM.
//     time = (853 + 11 x 5.998) / 0.80333 = 1144.0 s.
//     fuel = (228 + 11 x 1.363 + 250) x 0.80333 = 396.0 kg.
//   Cruise: 357.23 - 90.61 - 95.1 = 171.52 NM; 171.52 / 454 x 60 = 22.668 min at
//     300 kt, / 0.93667 = 24.20 min; fuel = 2 x 1339.26 x 22.668 / 60 = 1011.9 kg
//     (at the top-of-climb weight, 59689 kg).
//   Trip fuel = 1610.9 + 1011.9 + 396.0 = 3018.8 kg;
//   trip time = trunc((1227.8 + 1144.0) / 60 + 24.20) = trunc(63.73) = 63 min.
//   Landing weight = 58410 - 396.0 = 58014 kg.
//   Route reserve 5 % = 150.9 kg; extra fuel = 6500 - (0 + 150.9 + 3018.8 + 200) = 3130.3 kg.
//   (DECEL): the weight trunc(61300 - 1610.9 - 1011.9 + 0.5) = 58677 has the descent step
//     (trunc(58677 - 41731.2) - 5610) / 1000 = 11 too; descent distance from 8000 ft
//     = 80.1 - (48.8 + 11 x 0.641) + 15 = 39.249 NM, so the point lies at 357.23 - 39.249
//     = 317.98 NM. DVR, 70.7 NM out, is the last fix before EGLL and lies on the table's
//     path (20520 ft), so the path there is the table's own: 8000 ft.
TEST_F(PredictionTest, FrankfurtToLondonAgreesWithTheHandCalculation) {
    enterRoute("EDDF 25C UBIDU AMASI MATUG PELIX SPI REMBA BUPAL FERDI KOK KONAN DVR EGLL");
    enterFlight(55000.0, 6500.0, 33000, 0);
    const FlightPlan& f = plan();
    std::cout << table(f);

    ASSERT_NEAR(f.TotalDistance, 357.23, 0.01);
    EXPECT_NEAR(f.Legs[0].Alt, 355.0, 0.5);
    EXPECT_DOUBLE_EQ(fmgc().getTakeoffWeightKg(), 61300.0);
    EXPECT_NEAR(f.ClimbDistance, 90.61, 0.01);
    EXPECT_NEAR(f.ClimbTime, 1227.8, 0.1);
    EXPECT_NEAR(f.ClimbFuel, 1610.9, 0.1);
    EXPECT_EQ(fmgc().getTopOfDescentWeight(), 58410);
    EXPECT_NEAR(f.DescentDistance, 95.1, 0.01);
    EXPECT_NEAR(f.DescentTime, 1144.0, 0.1);
    EXPECT_NEAR(f.DescentFuel, 396.0, 0.1);
    EXPECT_NEAR(f.CruiseDistance, 171.52, 0.01);
    EXPECT_NEAR(f.CruiseTime, 24.20, 0.01);
    EXPECT_NEAR(f.CruiseFuel, 1011.9, 0.2);
    EXPECT_NEAR(fmgc().getTripFuel(), 3018.8, 0.3);
    EXPECT_EQ(fmgc().getTripTime(), 63);
    EXPECT_NEAR(fmgc().getLandingWeight(), 58014.0, 0.1);
    EXPECT_NEAR(fmgc().getRouteReserveFuel(), 150.9, 0.1);
    EXPECT_NEAR(fmgc().getExtraFuel(), 3130.3, 0.3);

    // T/C and T/D stand where the profile puts them, the cruise between them at FL330.
    const int toc = findLeg(f, u"(T/C)");
    const int tod = findLeg(f, u"(T/D)");
    ASSERT_GE(toc, 0);
    ASSERT_GT(tod, toc);
    EXPECT_NEAR(f.Legs[toc].DistanceFromOrigin, 90.61, 0.01);
    EXPECT_NEAR(f.Legs[tod].DistanceFromOrigin, 262.13, 0.01);
    EXPECT_EQ(f.CruiseAltitudeNotReached, 0);
    for (int i = toc; i <= tod; ++i) EXPECT_EQ(f.Legs[i].CrossingAltitude, 33000) << i;

    // The (DECEL) past DVR, on the path the guidance flies there, under the (LIM) before it.
    const int decel = findLeg(f, u"(DECEL)");
    ASSERT_GT(decel, findLeg(f, u"DVR"));
    EXPECT_NEAR(f.Legs[decel].DistanceFromOrigin, f.TotalDistance - 39.249, 0.01);
    EXPECT_EQ(f.Legs[decel].CrossingAltitude, 8000);
    EXPECT_NEAR(fmgc().getDescentProfileAltitude(39.249f), 8000.0f, 1.0f);
    EXPECT_EQ(f.Legs[decel - 1].CrossingAltitude, 12000) << "the descent speed limit before it";

    // Along the route: times grow, fuel falls, from the 6300 kg at the runway to the destination.
    EXPECT_FLOAT_EQ(f.Legs[0].PredictedFuel, 6300.0f);
    for (int i = 1; i <= f.ArrivalIndex; ++i) {
        if (f.Legs[i].Type == kLegVirtual || f.Legs[i - 1].Type == kLegVirtual) continue;
        EXPECT_GE(f.Legs[i].PredictedTime, f.Legs[i - 1].PredictedTime) << i;
        EXPECT_LE(f.Legs[i].PredictedFuel, f.Legs[i - 1].PredictedFuel) << i;
    }
    const FlightPlanLeg& egll = f.Legs[f.ArrivalIndex];
    EXPECT_EQ(egll.CrossingAltitude, static_cast<int>(egll.Alt) / 10 * 10);
    // The leg-by-leg fuel and time come from speeds and flows, not from the trip
    // profile; they agree with it within a few per cent.
    EXPECT_NEAR(6300.0 - egll.PredictedFuel, fmgc().getTripFuel(), 0.06 * fmgc().getTripFuel());
    EXPECT_NEAR(egll.PredictedTime / 60.0, fmgc().getTripTime(), 0.1 * fmgc().getTripTime());
}

}  // namespace

namespace prediction_test {

// A block fuel no tank holds (10^12 kg, typed as 999999999 on INIT B): the
// extra time in minutes is beyond any int, and stops at the int's end rather
// than overflowing the conversion (undefined behaviour).
TEST_F(PredictionTest, AnExtraTimeBeyondAnyIntStopsAtItsEnd) {
    enterRoute("EDDF 25C UBIDU AMASI MATUG PELIX SPI REMBA BUPAL FERDI KOK KONAN DVR EGLL");
    enterFlight(55000.0, 1.0e12, 33000, 0);
    fmgc().setRouteReserveFuel(100.0);
    fmgc().setFinalFuel(100.0);
    ASSERT_GT(fmgc().getLandingWeight(), 1.0e9) << "the weights of the tables stop at the int's end too";
    ASSERT_GT(fmgc().getExtraFuel(), 1.0e11);
    EXPECT_EQ(fmgc().getExtraTime(), std::numeric_limits<int>::max());
}

}  // namespace prediction_test
