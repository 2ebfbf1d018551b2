// Tests of the FMGC object: its creation and resets, weights and fuel in both units, and the entries the simulator fills.
#include "fm/fmgc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "frame/base/message_window.h"
#include "platform/crt/crt_rand.h"
#include "test_nav_database_folder.h"

namespace {

// Copies a zero-terminated UTF-16 field into a string, so that comparisons look at the characters
// and not at the addresses of two buffers.
std::u16string text(const char16_t* field) { return std::u16string(field); }

// The simulator values and the user-experience level an FMGC test runs with.
class FmgcTest : public ::testing::Test {
protected:
    // fmgcInputs() is one shared object, so it is cleared before the hooks are set, and no hook of
    // an earlier test remains. The hooks come before the Fmgc because its creation already calls
    // some of them.
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        // Reads the member at each call, so a test can change userExperience_ after the Fmgc
        // exists and the next getter follows it.
        fmgcInputs().userExperience = [this] { return userExperience_; };
        fmgcInputs().simGrossWeightKg = [] { return 61000.0; };
        fmgcInputs().simZeroFuelWeightKg = [] { return 52000.0; };
        fmgcInputs().simTotalFuelKg = [] { return 9000.0; };
        fmgc_ = std::make_unique<Fmgc>();
    }
    // The hooks capture this fixture and often locals of a test body by reference. Dropping them
    // here keeps dangling references out of the shared object once the test is over.
    void TearDown() override { fmgcInputs() = FmgcInputs{}; }

    // 1 leaves missing entries missing. 0 lets the simulator values stand in for them.
    int userExperience_ = 1;
    std::unique_ptr<Fmgc> fmgc_;
};

// In most of these values -1 means "not entered", which keeps it apart from a real 0. New fields
// that a reset touches belong here, and those that only a full reset touches also in the partial
// reset test below.
TEST_F(FmgcTest, CreationHoldsTheResetValues) {
    const Fmgc& f = *fmgc_;
    EXPECT_EQ(f.getCostIndex(), 50);
    EXPECT_EQ(f.getTransitionAltitude(), 18000);
    EXPECT_EQ(f.getReductionAltitude(), 1500);
    EXPECT_EQ(f.getAccelerationAltitude(), 1500);
    EXPECT_EQ(f.getDefaultFlexTemp(), 41);
    EXPECT_EQ(f.getDh(), -1);
    EXPECT_EQ(f.getMda(), -1);
    EXPECT_EQ(f.getLandingFlapConfig(), 5);
    EXPECT_EQ(f.getClimbSpeedLimitAltitude(), 10000);
    EXPECT_EQ(f.getClimbSpeedLimit(), 250);
    EXPECT_EQ(f.getDescentSpeedLimitAltitude(), 10000);
    EXPECT_EQ(f.getDescentSpeedLimit(), 250);
    EXPECT_EQ(f.getPreselectedClimbSpeed(), -1);
    EXPECT_DOUBLE_EQ(f.getPreselectedCruiseMach(), -1.0);
    EXPECT_EQ(f.isClimbSpeedEcon(), 1);
    EXPECT_EQ(f.getCruiseSpeedMode(), 0);
    EXPECT_DOUBLE_EQ(f.getZfwCg(), 25.0);
    EXPECT_DOUBLE_EQ(f.getZfw(), -1.0);
    EXPECT_DOUBLE_EQ(f.getBlockFuel(), -1.0);
    EXPECT_DOUBLE_EQ(f.getTaxiFuel(), 200.0);
    EXPECT_DOUBLE_EQ(f.getRouteReservePercent(), 5.0);
    EXPECT_DOUBLE_EQ(f.getFinalFuel(), 0.0);
    EXPECT_EQ(f.getTripTime(), -1);
    EXPECT_EQ(f.getTakeoffTime(), -1);
    EXPECT_EQ(f.getDefaultTropopause(), 36090);
    EXPECT_EQ(f.getTropopause(), 0);
    EXPECT_EQ(f.getFmsFlightPhase(), 0);
    EXPECT_EQ(f.isPositionValid(), 0);
    EXPECT_EQ(f.getDisplayFirstLegIndex(), 0);
    // Kilograms until a setting or a state load says otherwise, never a zero factor.
    EXPECT_EQ(f.getUnit(), 1);
    EXPECT_DOUBLE_EQ(f.unitFactor, 1.0);
}

// A second Fmgc is built here because the one of the fixture was created before these two counting
// hooks were in place. Each hook must run exactly once per creation.
TEST_F(FmgcTest, CreationResetsTheCountersOfTheWarningsAndTheFuelSystem) {
    int alerts = 0, fuelUsed = 0;
    fmgcInputs().resetAlertCounters = [&] { ++alerts; };
    fmgcInputs().resetFuelUsed = [&] { ++fuelUsed; };
    Fmgc f;
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(fuelUsed, 1);
}

// Every mass entered in pounds is stored in kilograms (factor 0.4536) and shown again in pounds.
TEST_F(FmgcTest, PoundModeStoresKilogramsAndShowsPounds) {
    // One row per mass: its setter, its getter and the field behind them, as member pointers, so
    // that a single loop can check the stored value apart from the shown one.
    struct Case {
        const char* name;
        void (Fmgc::*set)(double);
        double (Fmgc::*get)() const;
        double Fmgc::*stored;
    };
    const Case cases[] = {
        {"block fuel", &Fmgc::setBlockFuel, &Fmgc::getBlockFuel, &Fmgc::blockFuel},
        {"ZFW", &Fmgc::setZfw, &Fmgc::getZfw, &Fmgc::zfw},
        {"gross weight", &Fmgc::setGrossWeight, &Fmgc::getGrossWeight, &Fmgc::grossWeight},
        {"taxi fuel", &Fmgc::setTaxiFuel, &Fmgc::getTaxiFuel, &Fmgc::taxiFuel},
        {"route reserve", &Fmgc::setRouteReserveFuel, &Fmgc::getRouteReserveFuel, &Fmgc::routeReserveFuel},
        {"final fuel", &Fmgc::setFinalFuel, &Fmgc::getFinalFuel, &Fmgc::finalReserveFuel},
        {"take-off weight", &Fmgc::setTakeoffWeight, &Fmgc::getTakeoffWeight, &Fmgc::takeoffWeight},
    };
    // Each row gets a fresh Fmgc, so no entry of an earlier row can influence the next. 10000 lb
    // is stored as 10000 * 0.4536 = 4536 kg. Switching the unit afterwards leaves the stored value
    // alone and changes only what the getter returns: 10000 in pounds, 4536 in kilograms.
    for (const Case& c : cases) {
        Fmgc f;
        f.setUnit(0);
        (f.*c.set)(10000.0);
        EXPECT_NEAR(f.*c.stored, 4536.0, 1e-9) << c.name;
        EXPECT_NEAR((f.*c.get)(), 10000.0, 1e-9) << c.name;
        f.setUnit(1);
        EXPECT_NEAR((f.*c.get)(), 4536.0, 1e-9) << c.name;
    }
}

// The offset is the simulator fuel minus the entry, both in kilograms: 9000 - 10000 * 0.4536 =
// 4464. The entry has to be converted before the subtraction, or the result would be -1000.
TEST_F(FmgcTest, FuelOnBoardEntryBecomesAnOffsetToTheSimulatorFuel) {
    fmgc_->setUnit(0);
    fmgc_->setFuelOnBoard(10000.0);  // lb
    EXPECT_NEAR(fmgc_->fuelOffset, 9000.0 - 4536.0, 1e-9);
}

// Same direction as the fuel offset, simulator minus entry: 61000 - 60000 = 1000. The unit is
// still the kilogram of a new object, so the entry needs no conversion.
TEST_F(FmgcTest, GrossWeightEntryKeepsItsOffsetToTheSimulator) {
    fmgc_->setGrossWeight(60000.0);
    EXPECT_DOUBLE_EQ(fmgc_->grossWeightOffset, 1000.0);
}

// Only the value 1 means kilograms. Other flags give the pound factor, yet getUnit returns the
// flag as it was set and does not normalize it to 0.
TEST_F(FmgcTest, AnyUnitFlagButOneSelectsPounds) {
    for (int flag : {0, 2, -1, 7}) {
        fmgc_->setUnit(flag);
        EXPECT_DOUBLE_EQ(fmgc_->unitFactor, 0.4536) << flag;
        EXPECT_EQ(fmgc_->getUnit(), flag);
    }
    fmgc_->setUnit(1);
    EXPECT_DOUBLE_EQ(fmgc_->unitFactor, 1.0);
}

// The simulator values are in kilograms, so the getters that follow the unit divide them by
// 0.4536, while getGrossWeightKg returns 61000 in either unit. The flex temperature falls back to
// the default of 41 and counts as present, and the position counts as valid although positionValid
// was never set.
TEST_F(FmgcTest, WithoutUserExperienceTheSimulatorFillsTheGaps) {
    userExperience_ = 0;
    fmgc_->setUnit(0);
    EXPECT_NEAR(fmgc_->getZfw(), 52000.0 / 0.4536, 1e-6);
    EXPECT_NEAR(fmgc_->getGrossWeight(), 61000.0 / 0.4536, 1e-6);
    EXPECT_DOUBLE_EQ(fmgc_->getGrossWeightKg(), 61000.0);
    EXPECT_EQ(fmgc_->getFlexTemp(), 41);
    EXPECT_EQ(fmgc_->hasFlexTemp(), 1);
    EXPECT_EQ(fmgc_->isPositionValid(), 1);

    // Entries win over the simulator.
    fmgc_->setUnit(1);
    // The unit is back to kilograms at this point, so 50000 is stored and returned as it is, in
    // place of the simulator's 52000.
    fmgc_->setZfw(50000.0);
    fmgc_->setFlexTemp(55);
    EXPECT_DOUBLE_EQ(fmgc_->getZfw(), 50000.0);
    EXPECT_EQ(fmgc_->getFlexTemp(), 55);
}

// The counterpart of the test above with the same simulator hooks but level 1: the getters answer
// -1 or 0 although the simulator could supply a value.
TEST_F(FmgcTest, WithUserExperienceMissingEntriesStayMissing) {
    EXPECT_DOUBLE_EQ(fmgc_->getZfw(), -1.0);
    EXPECT_DOUBLE_EQ(fmgc_->getGrossWeightKg(), -1.0);
    EXPECT_EQ(fmgc_->getFlexTemp(), -1);
    EXPECT_EQ(fmgc_->hasFlexTemp(), 0);
    EXPECT_EQ(fmgc_->isPositionValid(), 0);
    // At this level the stored flag alone decides, so setting it is enough to make the position
    // valid.
    fmgc_->positionValid = 1;
    EXPECT_EQ(fmgc_->isPositionValid(), 1);
}

// An altitude of zero or below is no altitude but a request for the generated one, which is 1500
// until a default is set.
TEST_F(FmgcTest, ReductionAndAccelerationAltitudeOfZeroTakeTheGeneratedAltitude) {
    fmgc_->setReductionAltitude(0);
    EXPECT_EQ(fmgc_->getReductionAltitude(), 1500);
    // The default is set before the entries that rely on it. With a field elevation of 364 it is
    // 364 + 1500 = 1864, and both the reduction and the acceleration altitude take it.
    fmgc_->setDefaultReductionAltitude(364 + 1500);
    fmgc_->setReductionAltitude(-5);
    fmgc_->setAccelerationAltitude(0);
    EXPECT_EQ(fmgc_->getReductionAltitude(), 1864);
    EXPECT_EQ(fmgc_->getAccelerationAltitude(), 1864);
    fmgc_->setAccelerationAltitude(3000);
    EXPECT_EQ(fmgc_->getAccelerationAltitude(), 3000);
}

// Percent and fuel of the route reserve are derived from each other through the trip fuel. Without
// a trip fuel the side that was not entered becomes -1, so the percent entry also wipes out the
// 400 entered before it.
TEST_F(FmgcTest, RouteReserveWithoutTripPredictionHasNoPercentThenNoFuel) {
    fmgc_->setRouteReserveFuel(400.0);
    EXPECT_DOUBLE_EQ(fmgc_->getRouteReservePercent(), -1.0);
    fmgc_->setRouteReservePercent(5.0);
    EXPECT_DOUBLE_EQ(fmgc_->getRouteReserveFuel(), -1.0);

    // Written directly to play the part of a prediction. The percent is now 400 / 8000 = 5.
    fmgc_->tripFuel = 8000.0;
    fmgc_->setRouteReserveFuel(400.0);
    EXPECT_DOUBLE_EQ(fmgc_->getRouteReservePercent(), 5.0);
}

// Fuel and time of the final reserve are linked by a rate per minute, and setting one recomputes
// the other.
TEST_F(FmgcTest, FinalReserveFuelAndTimeUseTheReserveRateAtLandingWeight) {
    int askedWeight = 0;
    fmgcInputs().reserveFuelPerMinute = [&](int w) {
        askedWeight = w;
        return 40.0;
    };
    // The fraction is there on purpose: the rate is asked for a whole number of kilograms, and
    // 58000.7 is cut to 58000, not rounded to 58001.
    fmgc_->landingWeight = 58000.7;
    // 1210 / 40 = 30.25 minutes, kept as 30. The other way round, 45 minutes give 45 * 40 = 1800.
    fmgc_->setFinalFuel(1210.0);
    EXPECT_EQ(askedWeight, 58000);
    EXPECT_EQ(fmgc_->getFinalTime(), 30);
    fmgc_->setFinalTime(45);
    EXPECT_DOUBLE_EQ(fmgc_->getFinalFuel(), 1800.0);

    // No reserve rate known: the fuel is kept and no time is made up.
    fmgcInputs().reserveFuelPerMinute = [](int) { return 0.0; };
    // With a rate of 0 the division has to be skipped. The time becomes 0 and does not keep the 45
    // of the previous step.
    fmgc_->setFinalFuel(1000.0);
    EXPECT_DOUBLE_EQ(fmgc_->getFinalFuel(), 1000.0);
    EXPECT_EQ(fmgc_->getFinalTime(), 0);

    // The table's -1 for an unknown landing weight makes no negative fuel of a time.
    fmgcInputs().reserveFuelPerMinute = nullptr;
    fmgc_->landingWeight = -1.0;
    // 30 minutes at a rate of -1 would be -30. The time is kept and the fuel becomes 0, which also
    // replaces the 1000 left from the step before.
    fmgc_->setFinalTime(30);
    EXPECT_EQ(fmgc_->getFinalTime(), 30);
    EXPECT_DOUBLE_EQ(fmgc_->getFinalFuel(), 0.0);
}

// The Mach number is set first, so that the -1 read after the speed entry shows that the speed
// setter cleared it. Descent differs: its setter takes speed and Mach together and keeps both.
TEST_F(FmgcTest, PreselectionsOfSpeedAndMachExcludeEachOther) {
    fmgc_->setPreselectedClimbMach(0.76);
    fmgc_->setPreselectedClimbSpeed(280);
    EXPECT_EQ(fmgc_->getPreselectedClimbSpeed(), 280);
    EXPECT_DOUBLE_EQ(fmgc_->getPreselectedClimbMach(), -1.0);
    fmgc_->setPreselectedCruiseMach(0.78);
    EXPECT_EQ(fmgc_->getPreselectedCruiseSpeed(), -1);
    fmgc_->setPreselectedDescentSpeedMach(300, 0.80);
    EXPECT_EQ(fmgc_->getPreselectedDescentSpeed(), 300);
    EXPECT_DOUBLE_EQ(fmgc_->getPreselectedDescentMach(), 0.80);
}

// Mode 0 turns the econ flag on and the other modes used here turn it off, but only when the mode
// changes.
TEST_F(FmgcTest, SpeedModeKeepsTheEconFlag) {
    fmgc_->setClimbSpeedMode(1);
    EXPECT_EQ(fmgc_->isClimbSpeedEcon(), 0);
    fmgc_->setDescentSpeedMode(2);
    EXPECT_EQ(fmgc_->isDescentSpeedEcon(), 0);
    fmgc_->setClimbSpeedMode(0);
    EXPECT_EQ(fmgc_->isClimbSpeedEcon(), 1);
    // An unchanged mode leaves a flag alone even when it disagrees.
    fmgc_->cruiseEcon = 0;
    // The cruise mode is already 0 from creation, so this call changes nothing and the flag forced
    // to 0 stays.
    fmgc_->setCruiseSpeedMode(0);
    EXPECT_EQ(fmgc_->isCruiseSpeedEcon(), 0);
}

// The FMS phase picks which speed limit is current: in phase 3 the climb limit, still at its reset
// values 10000 and 250, in phase 5 the descent limit of 12000 and 230.
TEST_F(FmgcTest, FmsPhaseSettingAndTheCurrentSpeedLimit) {
    fmgc_->setDescentSpeedLimitAltitude(12000);
    fmgc_->setDescentSpeedLimit(230);
    fmgc_->flightPhase = 6;
    // Set so that the two phase changes can be told apart: going to phase 3 keeps this target,
    // going to phase 5 drops it to -1.
    fmgc_->speedLimitTarget = 250;
    fmgc_->setFmsFlightPhase(3);
    EXPECT_EQ(fmgc_->getCurrentSpeedLimitAltitude(), 10000);
    EXPECT_EQ(fmgc_->getCurrentSpeedLimit(), 250);
    EXPECT_EQ(fmgc_->speedLimitTarget, 250);
    fmgc_->setFmsFlightPhase(5);
    EXPECT_EQ(fmgc_->speedLimitTarget, -1);
    EXPECT_EQ(fmgc_->getCurrentSpeedLimitAltitude(), 12000);
    EXPECT_EQ(fmgc_->getCurrentSpeedLimit(), 230);
    EXPECT_EQ(fmgc_->getFlightPhase(), 6);
    // Phase 1 also sends flightPhase back to 0, whereas phase 5 had left it at 6.
    fmgc_->setFmsFlightPhase(1);
    EXPECT_EQ(fmgc_->getFlightPhase(), 0);
}

// Outside cruise a new level overwrites the previous level as well, so both read 35000. In FMS
// phase 4 the previous level stays at 35000 while the current one moves to 37000.
TEST_F(FmgcTest, CruiseAltitudeRemembersThePreviousLevelOnlyInCruise) {
    fmgc_->setCruiseAltitude(35000);
    EXPECT_EQ(fmgc_->getCruiseAltitude(), 35000);
    EXPECT_EQ(fmgc_->getActiveFlightPlan()->getPreviousCruiseAltitude(), 35000);
    fmgc_->setFmsFlightPhase(4);
    fmgc_->setCruiseAltitude(37000);
    EXPECT_EQ(fmgc_->getCruiseAltitude(), 37000);
    EXPECT_EQ(fmgc_->getActiveFlightPlan()->getPreviousCruiseAltitude(), 35000);
    fmgc_->setCruiseAltitude(0);  // ignored by the plan
    EXPECT_EQ(fmgc_->getCruiseAltitude(), 37000);
}

// The 80 characters are far beyond the field. What remains is 49 of them and a terminating zero,
// which the conversion to std::string needs to find the end.
TEST_F(FmgcTest, TuningTextsAreCutToTheirFields) {
    const std::string longText(80, 'X');
    fmgc_->setAircraftTuning(10, "T610-200", longText);
    EXPECT_EQ(fmgc_->getV2Margin(), 10);
    EXPECT_STREQ(fmgc_->getAircraftType(), "T610-200");
    EXPECT_EQ(std::string(fmgc_->getEngineType()), std::string(49, 'X'));
}

TEST_F(FmgcTest, SettingsAccessorsKeepTheirValues) {
    fmgc_->setAutoPause(1);
    fmgc_->setSaveMode(2);
    EXPECT_EQ(fmgc_->getAutoPause(), 1);
    EXPECT_EQ(fmgc_->getSaveMode(), 2);
}

// The speed functions are static and work on the shared inputs alone. Without an engaged computer
// they return -1 even though a green dot hook is installed.
TEST_F(FmgcTest, FacSpeedsNeedAnEngagedComputer) {
    double asked = 0.0;
    fmgcInputs().greenDotSpeed = [&](double w) {
        asked = w;
        return 205.0;
    };
    EXPECT_DOUBLE_EQ(Fmgc::facGreenDotSpeed(60000.0), -1.0);
    EXPECT_DOUBLE_EQ(Fmgc::facSlatRetractionSpeed(60000.0), -1.0);
    fmgcInputs().isAnyFacEngaged = [] { return true; };
    EXPECT_DOUBLE_EQ(Fmgc::facGreenDotSpeed(60000.0), 205.0);
    // The weight must reach the hook unchanged, without unit conversion.
    EXPECT_DOUBLE_EQ(asked, 60000.0);
}

// resetFlightData(0) is the partial reset and resetFlightData(1) the full one. The values set
// first differ from the reset values, for example taxi fuel 250 against 200, so a kept value
// cannot be mistaken for a reset one.
TEST_F(FmgcTest, PartialResetKeepsWeightsIrsAndTheSecondaryPlan) {
    Fmgc& f = *fmgc_;
    f.setZfw(52000.0);
    f.setBlockFuel(9000.0);
    f.setTaxiFuel(250.0);
    f.setGrossWeight(61000.0);
    f.setTakeoffWeight(60750.0);
    f.positionValid = 1;
    f.irsAlignment = 2;
    f.irsAligned[0] = 1;
    f.setV1(140);
    f.setDh(200);
    f.setLandingFlapConfig(4);
    f.setTransitionAltitude(5000);
    // All four plans get legs, since a count of 0 after the reset proves something only for a plan
    // that was not empty. The partial reset then clears plans 0, 1 and 3 and leaves the secondary
    // plan with its 4 legs.
    for (int p = 0; p < 4; ++p) {
        f.getFlightPlan(p)->createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    }

    f.resetFlightData(0);
    EXPECT_DOUBLE_EQ(f.getZfw(), 52000.0);
    EXPECT_DOUBLE_EQ(f.getBlockFuel(), 9000.0);
    EXPECT_DOUBLE_EQ(f.getTaxiFuel(), 250.0);
    EXPECT_DOUBLE_EQ(f.getGrossWeightKg(), 61000.0);
    EXPECT_DOUBLE_EQ(f.getTakeoffWeightKg(), 60750.0);
    EXPECT_EQ(f.positionValid, 1);
    EXPECT_EQ(f.irsAlignment, 2);
    EXPECT_EQ(f.getSecondaryFlightPlan()->getLegCount(), 4);
    EXPECT_EQ(f.getActiveFlightPlan()->getLegCount(), 0);
    EXPECT_EQ(f.getTemporaryFlightPlan()->getLegCount(), 0);
    EXPECT_EQ(f.getFlightPlan(3)->getLegCount(), 0);
    EXPECT_EQ(f.v1, -1);
    EXPECT_EQ(f.getDh(), -1);
    EXPECT_EQ(f.getLandingFlapConfig(), 5);
    EXPECT_EQ(f.getTransitionAltitude(), 18000);

    // Runs on the same object, so everything the partial reset kept must now go: weights,
    // position, IRS state and the secondary plan.
    f.resetFlightData(1);
    EXPECT_DOUBLE_EQ(f.getZfw(), -1.0);
    EXPECT_DOUBLE_EQ(f.getBlockFuel(), -1.0);
    EXPECT_DOUBLE_EQ(f.getTaxiFuel(), 200.0);
    EXPECT_DOUBLE_EQ(f.getGrossWeightKg(), -1.0);
    EXPECT_DOUBLE_EQ(f.getTakeoffWeightKg(), -1.0);
    EXPECT_DOUBLE_EQ(f.getZfwCg(), 25.0);
    EXPECT_EQ(f.positionValid, 0);
    EXPECT_EQ(f.irsAlignment, 0);
    EXPECT_EQ(f.irsAligned[0], 0);
    EXPECT_EQ(f.getSecondaryFlightPlan()->getLegCount(), 0);
}

// The argument decides only about the message here: 0 resets silently, 1 also shows the window.
// The route itself is not cleared, but its active leg goes from 2 back to 1.
TEST_F(FmgcTest, FlightResetShowsItsMessageAndRewindsTheActivePlan) {
    FlightPlan& plan = *fmgc_->getActiveFlightPlan();
    plan.createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    plan.setActiveLegIndex(2);
    fmgc_->flightPhase = 7;
    fmgc_->setDisplayFirstLegIndex(2);
    // The message window outlives single tests. Removing it first makes the check that no window
    // exists depend on this reset alone.
    destroyMessageWindow();

    fmgc_->resetFlight(0);
    EXPECT_FALSE(messageWindowExists());
    EXPECT_EQ(plan.getActiveLegIndex(), 1);
    EXPECT_EQ(fmgc_->getFlightPhase(), 0);
    EXPECT_EQ(fmgc_->getDisplayFirstLegIndex(), 0);

    fmgc_->resetFlight(1);
    EXPECT_EQ(messageWindowText(), "The flight has just been reset correctly\n");
    destroyMessageWindow();
}

// Only selector position 0 drops the alignment, and only for the IRS it belongs to. Position 2
// keeps it.
TEST_F(FmgcTest, IrsSelectorOffLosesThatIrsAlignment) {
    fmgc_->irsAligned[0] = fmgc_->irsAligned[1] = 1;
    fmgc_->setIrsSwitch(0, 2);
    EXPECT_EQ(fmgc_->getIrsSwitch(0), 2);
    EXPECT_EQ(fmgc_->isIrsAligned(0), 1);
    fmgc_->setIrsSwitch(1, 0);
    EXPECT_EQ(fmgc_->isIrsAligned(1), 0);
    EXPECT_EQ(fmgc_->isIrsAligned(0), 1);
    // An index past the third IRS is ignored when set and reads as 0. IRS 2 still holds the 1 it
    // was created with, so the call did not spill into its neighbour.
    fmgc_->setIrsSwitch(3, 0);  // no fourth IRS
    EXPECT_EQ(fmgc_->getIrsSwitch(3), 0);
    EXPECT_EQ(fmgc_->getIrsSwitch(2), 1);
}

// Indices 0 to 3 are plans, and both ends outside that range give a null pointer, so callers with
// a computed index have to check the result.
TEST_F(FmgcTest, PlanIndexOutsideTheFourIsNoPlan) {
    EXPECT_EQ(fmgc_->getFlightPlan(0), fmgc_->getActiveFlightPlan());
    EXPECT_EQ(fmgc_->getFlightPlan(1), fmgc_->getTemporaryFlightPlan());
    EXPECT_EQ(fmgc_->getFlightPlan(4), nullptr);
    EXPECT_EQ(fmgc_->getFlightPlan(-1), nullptr);
}

TEST_F(FmgcTest, IdentSearchCoversTheActivePlanAndAShownTemporaryPlan) {
    FlightPlan& active = *fmgc_->getActiveFlightPlan();
    active.createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    // The temporary plan is a separate copy. The KOPAG leg inserted into it below does not appear
    // in the active plan, which lets the searches tell the two apart.
    fmgc_->copyActivePlanToTemporary();
    FlightPlan& temporary = *fmgc_->getTemporaryFlightPlan();
    FlightPlanLeg leg;
    // Gives the leg its defaults first. Only the name is set afterwards.
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, u"KOPAG");
    ASSERT_EQ(temporary.insertLeg(2, &leg), 1);

    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"EHAM", -1), 1);
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"KOPAG", -1), 0);
    // With 1 as second argument the temporary plan is searched although no test for its display
    // has been set. With -1 it counts only while that test says it is shown.
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"KOPAG", 1), 1);
    bool shown = true;
    // The test is asked again at each search. Changing the captured variable is enough to hide the
    // plan, without setting a new test.
    fmgc_->setTemporaryPlanShownTest([&] { return shown; });
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"KOPAG", -1), 1);
    shown = false;
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"KOPAG", -1), 0);

    // Legs before the one behind the active leg are passed and not searched.
    active.setActiveLegIndex(2);
    // With leg 2 active the search starts at leg 1, so the departure at leg 0 is not found.
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"EDDF", 0), 0);
    EXPECT_EQ(fmgc_->isIdentInFlightPlans(u"EDDF", 5), 0);
}

// Leg 4 is active, so leg 3 is the last one passed. It is a pseudo leg and leg 2 a virtual one,
// both are stepped over, and drawing starts at leg 1, the first real one.
TEST_F(FmgcTest, FirstDrawnLegGoesBackOverComputedLegs) {
    FlightPlan& plan = *fmgc_->getActiveFlightPlan();
    plan.createNew(u"EDDF", 1, {50.0333, 8.5705, 364}, u"EHAM", 2, {52.3086, 4.7639, -11});
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    leg.Type = kLegIntersection;
    // insertLeg takes a copy of the leg, so the same variable can be changed and inserted again
    // for the next type.
    plan.insertLeg(1, &leg);  // 1 real
    leg.Type = kLegVirtual;
    plan.insertLeg(2, &leg);  // 2 virtual
    leg.Type = kLegPseudo;
    plan.insertLeg(3, &leg);  // 3 pseudo
    plan.setActiveLegIndex(4);
    // Raised beforehand so that the final check can show that the request has been dropped by the
    // time a first leg has been set explicitly.
    fmgc_->firstLegShiftRequest = 1;
    fmgc_->setDisplayFirstLegToLastPassed();
    EXPECT_EQ(fmgc_->getDisplayFirstLegIndex(), 1);
    fmgc_->setDisplayFirstLegIndex(3);
    EXPECT_EQ(fmgc_->firstLegShiftRequest, 0);
}

// The VOR autotune over a real database: stations around Frankfurt.
class FmgcAutotuneTest : public FmgcTest {
protected:
    // The base SetUp has to run first because it creates the Fmgc used here. The handler only
    // records what would be tuned.
    void SetUp() override {
        FmgcTest::SetUp();
        fmgc_->positionValid = 1;
        fmgc_->position = {50.0333, 8.5705, 0.0};
        fmgc_->setVorAutotuneHandler([this](int receiver, const NavItem& station, int course) {
            tuned_.push_back({receiver, text(station.ident), text(station.frequency), station.elevation, course});
        });
    }

    // Holds strings of its own, so a record stays valid after the handler call in which the
    // station was passed.
    struct Tuned {
        int receiver;
        std::u16string ident;
        std::u16string frequency;
        double elevation;
        int course;
    };

    // A seed whose first draw is the generator's top value, 32767.
    static unsigned seedGivingTopValue() {
        // Tries seeds from 0 upwards until one fits. The search itself uses up the first draw, so
        // the caller must seed again with the returned value before the code under test draws.
        for (unsigned seed = 0;; ++seed) {
            platform::crt::srand(seed);
            if (platform::crt::rand() == platform::crt::kRandMax) return seed;
        }
    }

    TestNavDatabaseFolder folder_;
    std::vector<Tuned> tuned_;
};

TEST_F(FmgcAutotuneTest, PicksTwoDifferentStationsInRangeForTheTwoReceivers) {
    // FW has a kind that is not tuned, ILS has the kind of FFM but a frequency below the band, and
    // FAR lies 50.71 - 50.0333 = 0.68 degrees north, just outside the box, while NEAR at 0.65 is
    // inside. That leaves FFM, RID and NEAR.
    folder_.open(R"sql(
INSERT INTO config VALUES ('CycleName', '2601');
INSERT INTO Navaids VALUES (1, 1, 'FFM', 'FRANKFURT', 18096128, NULL, 50.0536, 8.6375, 400);
INSERT INTO Navaids VALUES (2, 4, 'RID', 'RIED', 17829888, '038X', 49.7767, 8.5211, 65436);
INSERT INTO Navaids VALUES (3, 5, 'FW', 'FRANKFURT NDB', 52690944, NULL, 50.05, 8.55, 400);
INSERT INTO Navaids VALUES (4, 1, 'ILS', 'BAND TOO LOW', 17274112, NULL, 50.05, 8.55, 400);
INSERT INTO Navaids VALUES (5, 1, 'FAR', 'NORTH OUT OF BOX', 18153472, NULL, 50.71, 8.5705, 400);
INSERT INTO Navaids VALUES (6, 1, 'NEAR', 'NORTH IN BOX', 18153472, NULL, 50.68, 8.5705, 400);
)sql");
    // The pick is random, so the rules are checked for several seeds, and the stations named below
    // may or may not be among the two.
    for (unsigned seed : {1u, 7u, 1234u, 99999u}) {
        tuned_.clear();
        platform::crt::srand(seed);
        fmgc_->autotuneVors();
        ASSERT_EQ(tuned_.size(), 2u) << seed;
        EXPECT_EQ(tuned_[0].receiver, 1);
        EXPECT_EQ(tuned_[1].receiver, 2);
        EXPECT_EQ(tuned_[0].course, -1);
        EXPECT_EQ(tuned_[1].course, -1);
        EXPECT_NE(tuned_[0].ident, tuned_[1].ident) << seed;
        for (const Tuned& t : tuned_) {
            EXPECT_TRUE(t.ident == u"FFM" || t.ident == u"RID" || t.ident == u"NEAR") << seed;
            if (t.ident == u"RID") {
                // Each hexadecimal digit of the stored frequency is one decimal digit: 17829888 is
                // 0x1101000 and reads 110.100.
                EXPECT_EQ(t.frequency, u"110.100");
                // The elevation is a signed 16-bit value in an unsigned column: 65436 - 65536 =
                // -100.
                EXPECT_DOUBLE_EQ(t.elevation, -100.0);
            }
            if (t.ident == u"FFM") {
                EXPECT_EQ(t.frequency, u"114.200");
            }
        }
    }
}

TEST_F(FmgcAutotuneTest, OneStationTunesBothReceiversEvenOnTheTopRandomValue) {
    folder_.open("INSERT INTO Navaids VALUES (1, 1, 'FFM', 'FRANKFURT', 18153472, NULL, 50.0536, 8.6375, 400);");
    // The top draw is the edge case of scaling to an index: 32767 / 32767 * 1 would give 1, one
    // past the end of a list with a single station.
    platform::crt::srand(seedGivingTopValue());
    fmgc_->autotuneVors();
    ASSERT_EQ(tuned_.size(), 2u);
    EXPECT_EQ(tuned_[0].ident, u"FFM");
    EXPECT_EQ(tuned_[1].ident, u"FFM");
}

// All 90 stations share one position inside the box, so only the limit of 70 can keep V70 to V89
// from being picked. Over 200 seeds with two picks each, a lost limit would hardly stay unnoticed.
TEST_F(FmgcAutotuneTest, MoreThanSeventyStationsPickFromTheFirstSeventy) {
    std::string rows;
    for (int k = 0; k < 90; ++k) {
        rows += "INSERT INTO Navaids VALUES (" + std::to_string(k + 1) + ", 1, 'V" + std::to_string(k) +
                "', 'X', 18153472, NULL, 50.0, 8.5, 0);\n";
    }
    folder_.open(rows);
    for (unsigned seed = 0; seed < 200; ++seed) {
        tuned_.clear();
        platform::crt::srand(seed);
        fmgc_->autotuneVors();
        ASSERT_EQ(tuned_.size(), 2u);
        for (const Tuned& t : tuned_) {
            // Skips the leading V and reads the row number from the rest of the ident.
            const int number = std::stoi(std::string(t.ident.begin() + 1, t.ident.end()));
            EXPECT_LT(number, 70) << seed;
        }
    }
}

// Each step lacks just one condition. The database opened second has a usable station, so that
// first the invalid position and then the empty handler is the only reason for tuning nothing.
TEST_F(FmgcAutotuneTest, NothingIsTunedWithoutStationsPositionOrDatabase) {
    folder_.open("INSERT INTO Navaids VALUES (1, 5, 'FW', 'NDB ONLY', 52690944, NULL, 50.05, 8.55, 400);");
    fmgc_->autotuneVors();
    EXPECT_TRUE(tuned_.empty());

    folder_.open("INSERT INTO Navaids VALUES (2, 1, 'FFM', 'FRANKFURT', 18153472, NULL, 50.0536, 8.6375, 400);");
    fmgc_->positionValid = 0;
    fmgc_->autotuneVors();
    EXPECT_TRUE(tuned_.empty());

    fmgc_->positionValid = 1;
    fmgc_->setVorAutotuneHandler(nullptr);  // no MCDU yet
    fmgc_->autotuneVors();
    EXPECT_TRUE(tuned_.empty());
}

TEST(FmgcAutotuneMissingDatabaseTest, AMissingDatabaseIsNotAsked) {
    TestNavDatabaseFolder folder;
    folder.openExisting();
    // Makes sure the database really counts as missing. Otherwise the zero calls below could have
    // another cause.
    ASSERT_TRUE(folder.database()->isMissing());
    auto fmgc = std::make_unique<Fmgc>();
    // The position is valid and a handler is set, which leaves the missing database as the only
    // obstacle.
    fmgc->positionValid = 1;
    int calls = 0;
    fmgc->setVorAutotuneHandler([&](int, const NavItem&, int) { ++calls; });
    fmgc->autotuneVors();
    EXPECT_EQ(calls, 0);
}

// The setter takes over ident, frequency and coordinates, while ID and name of the stored station
// keep their initial -1 and empty text. The frequency text is copied as it is: 114.20 does not
// become 114.200.
TEST_F(FmgcTest, StationSettersCopyTheLookupRecordButKeepIdAndName) {
    NavItem lookup;
    lookup.ID = 77;
    lookup.latitude = 50.0536;
    lookup.longitude = 8.6375;
    lookup.elevation = 400;
    lookup.kind = 1;
    copyWideField(lookup.ident, u"FFM");
    copyWideField(lookup.name, u"FRANKFURT");
    copyWideField(lookup.frequency, u"114.20");
    fmgc_->setVor1Station(lookup);
    const NavItem* station = fmgc_->getVor1Station();
    EXPECT_EQ(text(station->ident), u"FFM");
    EXPECT_EQ(text(station->frequency), u"114.20");
    EXPECT_DOUBLE_EQ(station->latitude, 50.0536);
    EXPECT_EQ(station->ID, -1);
    EXPECT_EQ(text(station->name), u"");
}

}  // namespace
