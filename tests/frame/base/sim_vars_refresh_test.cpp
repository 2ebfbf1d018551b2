// The refresh's derived values, its host links and its handling of what the
// host leaves out or gets wrong.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "frame/base/sim_vars_tables.h"
#include "platform/crt/crt_rand.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace SimVars;
namespace units = host::units;

// The height token is in metres and the radio altitude in feet. On the ground each refresh takes
// the current height as the reference. Once airborne the reference stays frozen and is subtracted:
// (103 - 3) m x 3.2808 = 328.08 ft, which rounds to 328.
TEST_F(SimVarsTest, RadioAltitudeIsZeroOnTheGroundAndHeightAboveTheReferenceAfterLiftOff) {
    tokens().setDouble(token::kHeightAboveGround, 3.0);
    refresh();
    EXPECT_DOUBLE_EQ(getRadioAltitudeFeet(), 0.0);
    EXPECT_DOUBLE_EQ(getGroundReferenceHeight(), 3.0);

    // Both tokens change before the same refresh. If the reference still followed the height in
    // the first airborne frame, it would become 103 and the radio altitude would read 0.
    tokens().setDouble(token::kOnGround, 0.0);
    tokens().setDouble(token::kHeightAboveGround, 103.0);
    refreshFrames(1);
    EXPECT_NEAR(getRadioAltitudeFeet(), 328.08, 1e-9);
    EXPECT_EQ(getRadioAltitudeFeetRounded(), 328);
    EXPECT_DOUBLE_EQ(getGroundReferenceHeight(), 3.0);
}

TEST_F(SimVarsTest, ARestoredGroundReferenceServesALoadInFlight) {
    setGroundReferenceHeight(2.5);
    tokens().setDouble(token::kOnGround, 0.0);
    tokens().setDouble(token::kHeightAboveGround, 1002.5);
    refresh();
    EXPECT_NEAR(getRadioAltitudeFeet(), 3280.8, 1e-9);
    // A reference that is not a number is refused and the last good one stays. Otherwise every
    // later radio altitude in flight would be NaN too.
    setGroundReferenceHeight(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(getGroundReferenceHeight(), 2.5);
}

TEST_F(SimVarsTest, DriftAndTrack) {
    struct Case {
        double forward, lateral, heading, drift, track;
    };
    // Drift is the angle whose tangent is lateral over forward speed, positive to the right, and
    // track is heading plus drift wrapped into 0 to 360. The last two rows cross north both ways:
    // 358 + 5 = 363 reads 3, and 4 - 8 = -4 reads 356.
    const Case cases[] = {
        {10.0, 5.0, 100.0, 0.0, 100.0},   // 10 ft/s or less: no drift, track = heading
        {0.0, 8.0, 350.0, 0.0, 350.0},
        {-20.0, 3.0, 45.0, 0.0, 45.0},   // backwards on a pushback
        {200.0, 0.0, 90.0, 0.0, 90.0},
        {200.0, 200.0 * std::tan(5.0 * M_PI / 180.0), 358.0, 5.0, 3.0},
        {200.0, -200.0 * std::tan(8.0 * M_PI / 180.0), 4.0, -8.0, 356.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        tokens().setDouble(token::kBodyVelocityZ, c.forward);
        tokens().setDouble(token::kBodyVelocityX, c.lateral);
        tokens().setDouble(token::kMagneticHeading, c.heading);
        // The cases run on one module load, so a drift left over from the row before would also
        // show up here.
        refreshFrames(1);
        EXPECT_NEAR(getDriftAngleDegrees(), c.drift, 1e-4);
        EXPECT_NEAR(getTrackDegrees(), c.track, 1e-4);
    }
}

TEST_F(SimVarsTest, FlightPathAngleFromVerticalAndForwardSpeed) {
    // The vertical speed token counts 1/256 m/s, so 1280 stands for 5 m/s.
    tokens().setDouble(token::kVerticalSpeed, 5.0 * 256.0);                  // 5 m/s up
    // The token is in feet per second. Dividing by this exact factor makes the forward speed come
    // back as 100 m/s. A plain 0.3048 would shift the angle by about 6e-7 rad, far outside the
    // 1e-12 tolerance.
    tokens().setDouble(token::kBodyVelocityZ, 100.0 / 0.3048037064);        // 100 m/s forward
    refresh();
    EXPECT_NEAR(getFlightPathAngleRadians(), std::atan2(5.0, 100.0), 1e-12);
    // A descent has to give a negative angle, so the sign of the vertical speed must survive the
    // conversion.
    tokens().setDouble(token::kVerticalSpeed, units::verticalSpeedFromFpm(-1000.0));
    refreshFrames(1);
    EXPECT_LT(getFlightPathAngleRadians(), 0.0);
}

TEST_F(SimVarsTest, SpeedTrendFollowsTheSpeedChangeAndPredictsAhead) {
    tokens().setDouble(token::kIndicatedAirspeed, 150.0);
    refresh();
    // One knot a second for ten seconds.
    for (int i = 1; i <= 180; ++i) {
        // 180 frames of 1/18 s add up to ten seconds, and i / 18 climbs from 0 to 10 kt, so the
        // last airspeed is 160.
        tokens().setDouble(token::kIndicatedAirspeed, 150.0 + i / 18.0);
        refreshAfter(1.0 / 18.0);
    }
    // Gain 4: 4 kt of trend; the prediction is 4 trends ahead of the last sample.
    EXPECT_EQ(getSpeedTrendRounded(), 4);
    // The trend is smoothed and the speed is sampled only every so often, so the prediction is
    // near 176 kt but not exact. That is why the tolerance is a whole knot.
    EXPECT_NEAR(getPredictedAirspeed(), 160.0 + 4.0 * 4.0, 1.0);
    // Rounding is floor(x + 0.5), so halves go up, also for negative values.
    EXPECT_EQ(getPredictedAirspeedRounded(), static_cast<int>(std::floor(getPredictedAirspeed() + 0.5)));

    // The same ramp downwards, from 160 back to 150 kt. The trend has to pass through zero and
    // settle at the opposite sign, which puts the prediction near 150 - 16 = 134 kt.
    for (int i = 1; i <= 180; ++i) {
        tokens().setDouble(token::kIndicatedAirspeed, 160.0 - i / 18.0);
        refreshAfter(1.0 / 18.0);
    }
    EXPECT_EQ(getSpeedTrendRounded(), -4);
    EXPECT_LT(getPredictedAirspeed(), 150.0);
}

// The trend must divide by the time between samples. Half a knot a second times gain 4 gives 2.
// Taken per sample instead, 1.4 s x 0.5 = 0.7 kt times 4 is 2.8, which would round to 3.
TEST_F(SimVarsTest, SpeedTrendIsARatePerSecondWhateverTheSampleSpacing) {
    // Frames 0.7 s apart: a sample every 1.4 s, the smoothing in the frame between.
    double ias = 150.0;
    tokens().setDouble(token::kIndicatedAirspeed, ias);
    refresh();
    // 400 frames give the smoothing ample time to settle, so the rounded trend no longer depends
    // on how it started.
    for (int i = 0; i < 400; ++i) {
        ias += 0.7 * 0.5;   // half a knot a second
        tokens().setDouble(token::kIndicatedAirspeed, ias);
        refreshAfter(0.7);
    }
    EXPECT_EQ(getSpeedTrendRounded(), 2);
}

// The first refresh has to take the current speed as its history. If the history started from
// zero, the jump to 280 kt would count as a huge acceleration and throw the prediction far off.
TEST_F(SimVarsTest, ALoadInFlightStartsWithoutASpeedTrend) {
    tokens().setDouble(token::kIndicatedAirspeed, 280.0);
    // The Mach token is scaled by 20480, so Mach 0.6 goes in as 12288.
    tokens().setDouble(token::kMach, 0.6 * 20480.0);
    refresh();
    for (int i = 0; i < 60; ++i) refreshAfter(1.0 / 18.0);
    EXPECT_EQ(getSpeedTrendRounded(), 0);
    EXPECT_NEAR(getPredictedAirspeed(), 280.0, 1e-9);
    EXPECT_NEAR(getPredictedMach(), 0.6, 1e-9);
}

TEST_F(SimVarsTest, PredictedMachAddsTheChangeOfTheLastSample) {
    tokens().setDouble(token::kMach, 0.70 * 20480.0);
    refresh();
    tokens().setDouble(token::kMach, 0.71 * 20480.0);
    // A full second makes a new sample due, so the change the prediction uses is exactly 0.71 -
    // 0.70 = 0.01.
    refreshAfter(1.0);
    // Prediction factor 4 and gain 4.
    EXPECT_NEAR(getPredictedMach(), 0.71 + 0.01 * 16.0, 1e-9);
    setSpeedPredictionFactor(2.0);
    // The gain stays at 4 while the factor is now 2, so the multiplier falls from 16 to 8 and the
    // prediction is 0.72 + 0.08 = 0.80.
    setSpeedTrendGain(std::numeric_limits<double>::infinity());   // ignored
    tokens().setDouble(token::kMach, 0.72 * 20480.0);
    refreshAfter(1.0);
    EXPECT_NEAR(getPredictedMach(), 0.72 + 0.01 * 8.0, 1e-9);
}

// Brakes: the fixture parks with both brakes at 32767 on the ground at rest.
class BrakeTest : public SimVarsTest {
protected:
    // The base set-up comes first because it provides the tokens used here. Ambient must be set
    // before the refresh, since the first refresh starts the brakes at that temperature.
    void SetUp() override {
        SimVarsTest::SetUp();
        tokens().setDouble(token::kAmbientTemperature, 15.0);
        tokens().setDouble(token::kWindSpeed, 0.0);
        refresh();
    }
    // Sets ground speed and both brake pressures, then runs the given number of refreshes. Heating
    // and cooling go by refresh, so the frame count decides the result. The on-ground flag, gear
    // and airspeed stay as the caller left them.
    void roll(double knots, double left, double right, int frames) {
        tokens().setDouble(token::kGroundVelocity, units::groundVelocityFromKnots(knots));
        tokens().setDouble(token::kLeftBrake, left);
        tokens().setDouble(token::kRightBrake, right);
        refreshFrames(frames);
    }
};

TEST_F(BrakeTest, BrakesStartAtAmbientAndHeatOnlyOnTheGroundAbove1KnotWithMoreThan1000) {
    EXPECT_EQ(getBrakeTemperature(0), 15);
    EXPECT_EQ(getBrakeTemperature(3), 15);
    struct Case {
        const char* name;
        double knots, pressure;
        bool onGround;
        bool heats;
    };
    // Each row but the last fails just one condition. Both limits are exclusive: exactly 1 kt or
    // exactly 1000 of pressure does not heat.
    const Case cases[] = {
        {"parked with the parking brake", 0.0, 32767.0, true, false},
        {"at 1 kt", 1.0, 32767.0, true, false},
        {"pressure 1000", 60.0, 1000.0, true, false},
        {"airborne", 60.0, 32767.0, false, false},
        {"braking on the runway", 60.0, 32767.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module load, followed by a refresh, puts the brakes back at ambient. Without it,
        // heat from one case would carry over into the next.
        resetModuleLoad();
        tokens().setDouble(token::kOnGround, c.onGround ? 1.0 : 0.0);
        refresh();
        roll(c.knots, c.pressure, c.pressure, 200);
        // 60 kt x 32767 x 6.1037e-8 is 0.12 degrees a refresh, 24 over 200 refreshes.
        EXPECT_EQ(getBrakeTemperature(0), c.heats ? 35 : 15);
        EXPECT_EQ(getBrakeTemperature(2), c.heats ? 35 : 15);
    }
}

// Wheels 0 and 1 read the left brake, wheels 2 and 3 the right one. Braking on the left alone
// shows that the two heat independently.
TEST_F(BrakeTest, EachBrakeServesTwoWheels) {
    roll(60.0, 32767.0, 0.0, 200);
    EXPECT_EQ(getBrakeTemperature(0), 35);
    EXPECT_EQ(getBrakeTemperature(1), 35);
    EXPECT_EQ(getBrakeTemperature(2), 15);
    EXPECT_EQ(getBrakeTemperature(3), 15);
    EXPECT_EQ(getBrakeTemperature(5), 35);    // wheel 5 is (5 / 2) mod 2 = brake 0
    // A bad wheel number reads one of the two brakes, never past them.
    const int bad = getBrakeTemperature(-2);
    // Only the bound is fixed here. Which of the two brakes answers for a negative wheel is left
    // open.
    EXPECT_TRUE(bad == 15 || bad == 35) << bad;
}

TEST_F(BrakeTest, TemperatureReadsInStepsOfFive) {
    // The set-up has already started the brakes at 15, so a new load is needed for them to take up
    // 127.9.
    resetModuleLoad();
    tokens().setDouble(token::kAmbientTemperature, 127.9);
    refresh();
    // The steps cut off rather than round: the nearest multiple of five to 127.9 would be 130.
    EXPECT_EQ(getBrakeTemperature(0), 125);
}

TEST_F(BrakeTest, BrakesCoolTenTimesSlowerWithTheGearUp) {
    // 100 kt x 32767 x 6.1037e-8 is 0.2 degrees a refresh, 500 over 2500 refreshes before cooling.
    // Cooling of 1e-4 of the excess per refresh leaves roughly 440 above ambient.
    roll(100.0, 32767.0, 32767.0, 2500);   // about 500 degrees above ambient
    const int hot = getBrakeTemperature(0);
    // An assertion that ends the test, because the drops below mean nothing unless the brakes got
    // hot.
    ASSERT_GT(hot, 400);

    // Lift off: no brake pressure; first with the gear down, then up, for the same time.
    tokens().setDouble(token::kOnGround, 0.0);
    roll(0.0, 0.0, 0.0, 1000);
    const int afterGearDown = getBrakeTemperature(0);
    // All three legs go up, since this leg of the test is about the gear being fully retracted.
    for (std::int32_t leg : {token::kNoseGear, token::kLeftGear, token::kRightGear}) tokens().setDouble(leg, 0.0);
    roll(0.0, 0.0, 0.0, 1000);
    const int afterGearUp = getBrakeTemperature(0);

    const double dropDown = hot - afterGearDown;   // (1 - 1e-4)^1000: about 9.5 % of the excess
    const double dropUp = afterGearDown - afterGearUp;
    // Each reading is cut to a step of five, so the difference of two readings can be off by
    // almost 5 degrees, which sets the tolerance.
    EXPECT_NEAR(dropDown, (hot - 15) * (1.0 - std::pow(1.0 - 1e-4, 1000)), 5.0);
    // The second period starts from the cooler brake, so its excess is taken from the reading at
    // the end of the first.
    EXPECT_NEAR(dropUp, (afterGearDown - 15) * (1.0 - std::pow(1.0 - 1e-5, 1000)), 5.0);
    // The true ratio is about ten, roughly 40 degrees against 4. Asking for only four times leaves
    // room for the five-degree steps.
    EXPECT_GT(dropDown, 4 * dropUp);
}

TEST_F(SimVarsTest, SpeedCoolsTheBrakesFaster) {
    refresh();
    // The fixture already holds both brakes at full pressure, so ground speed alone starts the
    // heating.
    tokens().setDouble(token::kGroundVelocity, units::groundVelocityFromKnots(100.0));
    refreshFrames(2500);
    tokens().setDouble(token::kLeftBrake, 0.0);
    tokens().setDouble(token::kRightBrake, 0.0);
    // The airspeed is raised only after the heating, so the faster cooling acts on the second
    // stretch alone.
    tokens().setDouble(token::kIndicatedAirspeed, 200.0);   // cooling x 3
    refreshFrames(1000);
    // (1 - 3e-4)^1000 leaves 74 % of the excess.
    const double excess = getBrakeTemperature(0) - 15.0;
    EXPECT_LT(excess, 0.8 * 500.0);
}

TEST_F(SimVarsTest, ResumeTimerCountsFromTheEndOfASuspension) {
    refresh();
    refreshAfter(10.0);
    EXPECT_DOUBLE_EQ(getSecondsSinceResume(), 10.0);
    sim->setSuspended(true);
    refreshAfter(5.0);
    EXPECT_EQ(isSimulationSuspended(), 1);
    // The timer is held at zero throughout the suspension, so the 5 s spent in it are never
    // counted.
    EXPECT_DOUBLE_EQ(getSecondsSinceResume(), 0.0);
    sim->setSuspended(false);
    refreshAfter(3.0);
    EXPECT_EQ(isSimulationSuspended(), 0);
    // The first frame after the suspension counts in full.
    EXPECT_DOUBLE_EQ(getSecondsSinceResume(), 3.0);
}

TEST_F(SimVarsTest, ComputedEprStaysInItsRange) {
    struct Case {
        double n1, epr;
    };
    // The default map is a straight line from N1 25 to 100 onto EPR 1.0 to 1.8, held at both ends.
    // At 62.5 that is 37.5 / 75 x 0.8 = 0.4 above 1.0. An N1 that is not a number reads as the low
    // end.
    const Case cases[] = {{0.0, 1.0}, {25.0, 1.0}, {62.5, 1.4}, {100.0, 1.8}, {120.0, 1.8},
                          {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n1);
        tokens().setDouble(token::engine(token::kEngineN1, 0), c.n1);
        refreshFrames(1);
        EXPECT_NEAR(getEngineComputedEpr(0), c.epr, 1e-12);
    }
    EXPECT_NEAR(convertN1ToEpr(120.0), 1.0 + 95.0 / 75.0 * 0.8, 1e-12);   // the map alone is not clamped

    setEprConversionRange(20.0, 110.0, 1.0, 1.6);
    // Halfway through the new range: (65 - 20) / 90 = 0.5, and 0.5 x 0.6 puts the EPR at 1.3.
    tokens().setDouble(token::engine(token::kEngineN1, 0), 65.0);
    refreshFrames(1);
    EXPECT_NEAR(getEngineComputedEpr(0), 1.3, 1e-12);
    // A range with no width, or one not a number, keeps the last good one.
    setEprConversionRange(50.0, 50.0, 1.0, 1.6);
    // Both calls have to be refused whole. A zero width would divide by zero, and an infinite one
    // would flatten the map to 1.0.
    setEprConversionRange(20.0, std::numeric_limits<double>::infinity(), 1.0, 1.6);
    refreshFrames(1);
    EXPECT_NEAR(getEngineComputedEpr(0), 1.3, 1e-12);
    // An EPR range given high to low still bounds the result.
    setEprConversionRange(20.0, 110.0, 1.6, 1.0);
    // Far above the range, the falling line gives 1.6 - 180 / 90 x 0.6 = 0.4, so the limits must
    // be put in order before the result is held between them.
    tokens().setDouble(token::engine(token::kEngineN1, 0), 200.0);
    refreshFrames(1);
    EXPECT_GE(getEngineComputedEpr(0), 1.0);
    EXPECT_LE(getEngineComputedEpr(0), 1.6);
}

TEST_F(SimVarsTest, ComputedEprOnlyForTheFittedEngines) {
    tokens().setDouble(token::kEngineCount, 1.0);
    tokens().setDouble(token::engine(token::kEngineN1, 1), 100.0);
    refresh();
    // An engine that is not fitted is not computed at all: it stays at 0.0, not at the 1.0 that a
    // stopped engine gives.
    EXPECT_DOUBLE_EQ(getEngineComputedEpr(1), 0.0);
    tokens().setDouble(token::kEngineCount, 9.0);   // a count beyond the records stops at the fourth engine
    refreshFrames(1);
    EXPECT_NEAR(getEngineComputedEpr(1), 1.8, 1e-12);
}

TEST_F(SimVarsTest, GeneratorVoltageClimbsAVoltARefreshAndDecaysWithoutTheBus) {
    refresh();
    tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, 0), 28.0);
    refreshFrames(10);
    // The voltage moves by one volt a refresh whatever the frame time, so ten refreshes give 10 V.
    EXPECT_DOUBLE_EQ(getGeneratorVoltage(0), 10.0);
    EXPECT_DOUBLE_EQ(getGeneratorVoltage(1), 0.0);
    refreshFrames(200);
    // 4.17 x 28 is 116.76. The climb goes on while the voltage is below that, so it ends at 117
    // and the remaining refreshes leave it there.
    EXPECT_DOUBLE_EQ(getGeneratorVoltage(0), 117.0);   // first whole volt at or above 4.17 x 28
    tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, 0), 0.0);
    refreshFrames(7);
    // The decay also runs at one volt a refresh: 117 - 7 = 110.
    EXPECT_DOUBLE_EQ(getGeneratorVoltage(0), 110.0);
    // A bus at 13 V or less never brings the generator on line.
    tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, 1), 13.0);
    refreshFrames(5);
    EXPECT_DOUBLE_EQ(getGeneratorVoltage(1), 0.0);
}

TEST_F(SimVarsTest, DisplayPowerFromAGeneratorOrTheBatteryReadNow) {
    refresh();
    EXPECT_EQ(isDisplayPowered(), 0);
    tokens().setDouble(token::kBatteryMaster, 1.0);   // no refresh between: the test reads the switch itself
    EXPECT_EQ(isDisplayPowered(), 1);
    tokens().setDouble(token::kBatteryMaster, 0.0);
    tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, 0), 28.0);
    // The battery is off again, so the power has to come from the generator. Fourteen refreshes
    // bring it to 14 V, which is enough.
    refreshFrames(14);
    EXPECT_EQ(isDisplayPowered(), 1);
}

TEST_F(SimVarsTest, ManualBrakingAbove30Knots) {
    struct Case {
        double left, right, knots;
        bool onGround;
        int expected;
    };
    // Either brake is enough. The limits are exclusive, so 4000 of pressure or 30 kt gives 0, and
    // so does being airborne.
    const Case cases[] = {
        {4001.0, 0.0, 31.0, true, 1}, {0.0, 4001.0, 31.0, true, 1}, {4000.0, 4000.0, 31.0, true, 0},
        {5000.0, 0.0, 30.0, true, 0}, {5000.0, 0.0, 80.0, false, 0},
    };
    for (const Case& c : cases) {
        tokens().setDouble(token::kLeftBrake, c.left);
        tokens().setDouble(token::kRightBrake, c.right);
        // The speed goes in as forward body velocity. The ground velocity token stays at its
        // parked value, so the result must not depend on it.
        tokens().setDouble(token::kBodyVelocityZ, units::bodyVelocityFromKnots(c.knots));
        tokens().setDouble(token::kOnGround, c.onGround ? 1.0 : 0.0);
        refreshFrames(1);
        EXPECT_EQ(isManualBrakingAbove30Knots(), c.expected) << c.left << " " << c.right << " " << c.knots;
    }
}

TEST_F(SimVarsTest, ScatterFactorsAreFixedBySeedAndDifferPerEngine) {
    // The first refresh draws factors of its own, so it has to run before the seeded draws below
    // or it would replace them.
    refresh();
    for (int e = 0; e < 4; ++e) {
        // The raw values are chosen so that a factor of 1 gives round figures: 20 quarts, 100
        // percent, 3000, 12 and 1. Any departure from these is the factor itself.
        tokens().setDouble(token::engine(token::kEngineOilQuantity, e), 16384.0);
        tokens().setDouble(token::engine(token::kEngineHydraulicQuantity, e), 1.0);
        tokens().setDouble(token::engine(token::kEngineHydraulicPressure, e), 3000.0 / 0.00047881254488867607);
        tokens().setDouble(token::engine(token::kEngineFuelPressure, e), 12.0);
        tokens().setDouble(token::engine(token::kEngineVibration, e), 1.0);
    }
    auto snapshot = [] {
        std::vector<double> values;
        for (int e = 0; e < 4; ++e) {
            values.push_back(getEngineOilQuantityQuarts(e));
            values.push_back(getHydraulicQuantity(e));
            values.push_back(getHydraulicPressure(e));
            values.push_back(getEngineFuelPressure(e));
            values.push_back(getEngineVibration(e));
        }
        return values;
    };
    drawScatterFactors(1234);
    // A refresh runs between each draw and its snapshot, so that the values compared have been
    // worked out with the new factors.
    refreshFrames(1);
    const auto first = snapshot();
    drawScatterFactors(1234);
    refreshFrames(1);
    EXPECT_EQ(snapshot(), first);
    drawScatterFactors(98765);
    refreshFrames(1);
    EXPECT_NE(snapshot(), first);

    // The last draw used another seed. The checks below replay the sequence of 1234, so it has to
    // be the one in force.
    drawScatterFactors(1234);
    refreshFrames(1);
    for (int e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        // Each factor within its band: oil 0.9..1, hydraulic quantity 0.95..1, pressure 0.875..1,
        // fuel pressure 11/12..1, vibration 0.9..1.1.
        EXPECT_GE(getEngineOilQuantityQuarts(e), 20.0 * 0.9);
        EXPECT_LE(getEngineOilQuantityQuarts(e), 20.0);
        EXPECT_NEAR(getEngineOilQuantityPercent(e), getEngineOilQuantityQuarts(e) * 5.0, 1e-9);
        EXPECT_GE(getHydraulicQuantity(e), 95.0);
        EXPECT_LE(getHydraulicQuantity(e), 100.0);
        EXPECT_GE(getHydraulicPressure(e), 3000.0 * 0.875);
        EXPECT_LE(getHydraulicPressure(e), 3000.0);
        EXPECT_GE(getEngineFuelPressure(e), 11.0);
        EXPECT_LE(getEngineFuelPressure(e), 12.0);
        EXPECT_GE(getEngineVibration(e), 0.9);
        EXPECT_LE(getEngineVibration(e), 1.1);
    }
    // The engines do not share their factors.
    EXPECT_NE(getEngineOilQuantityQuarts(0), getEngineOilQuantityQuarts(1));
    EXPECT_NE(getHydraulicPressure(0), getHydraulicPressure(1));
    EXPECT_NE(getEngineVibration(0), getEngineVibration(1));

    // The draws go engine by engine, five factors each, from the module's 15-bit generator.
    platform::crt::srand(1234);
    for (int e = 0; e < 4; ++e) {
        // Each factor takes one draw, and separate statements fix the order. Swapping two of them
        // would pair the factors with the wrong quantities. A draw of 0 gives the full 1.0, a draw
        // of 32767 gives 0.9.
        double oil = 1.0 - platform::crt::rand() / 32767.0 * 0.1;
        double hydraulicQuantity = 1.0 - platform::crt::rand() / 32767.0 * 0.05;
        double hydraulicPressure = 1.0 - platform::crt::rand() / 32767.0 * 0.125;
        double fuel = 1.0 - platform::crt::rand() / 32767.0 / 12.0;
        double vibration = 0.9 + platform::crt::rand() / 32767.0 * 0.2;
        EXPECT_NEAR(getEngineOilQuantityQuarts(e), 20.0 * oil, 1e-9);
        EXPECT_NEAR(getHydraulicQuantity(e), 100.0 * hydraulicQuantity, 1e-9);
        EXPECT_NEAR(getHydraulicPressure(e), 3000.0 * hydraulicPressure, 1e-6);
        EXPECT_NEAR(getEngineFuelPressure(e), 12.0 * fuel, 1e-9);
        EXPECT_NEAR(getEngineVibration(e), vibration, 1e-9);
    }
}

TEST_F(SimVarsTest, ScatterFactorsAreDrawnOnlyOnTheFirstRefresh) {
    tokens().setDouble(token::engine(token::kEngineOilQuantity, 0), 16384.0);
    refresh();
    const double oil = getEngineOilQuantityQuarts(0);
    // If a later refresh drew again, it would now continue from seed 7 and the oil quantity would
    // change.
    platform::crt::srand(7);   // others drawing from the generator change nothing here
    refreshFrames(5);
    EXPECT_DOUBLE_EQ(getEngineOilQuantityQuarts(0), oil);
}

TEST_F(SimVarsTest, HostLinksAreFoundOnTheFirstRefresh) {
    // Before the first refresh there is no link, so the pointer is null.
    EXPECT_EQ(getSimInternalData(), nullptr);
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalTimeOfDayByte, 4);
    refresh();
    EXPECT_EQ(getSimInternalData(), sim->internals().internals());
    EXPECT_EQ(getHostMainWindow(), sim->popups().mainWindow());
    EXPECT_EQ(getTimeOfDay(), 4);
    EXPECT_EQ(isNight(), 1);
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalTimeOfDayByte, 2);
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalPauseByte, 1);
    // The links are found once, but the bytes behind them are read again on each refresh: time of
    // day 2 is dusk or dawn, 4 is night.
    refresh();
    EXPECT_EQ(isNight(), 0);
    EXPECT_EQ(isDuskOrDawn(), 1);
    EXPECT_EQ(isSimulationPaused(), 1);

    setSimYawDamperWord(1);
    // The setter writes straight into the host's block, and the getter below reads straight from
    // it, with no refresh in between.
    EXPECT_EQ(sim->internals().readInternal<std::int32_t>(0x108E), 1);
    sim->internals().writeInternal<std::int32_t>(0x108E, 0);
    EXPECT_EQ(getSimYawDamperWord(), 0);
    // The limit is in radians: 0.2617994 is 15 degrees.
    setSimAutopilotBankLimit(0.2617994f);
    EXPECT_FLOAT_EQ(sim->internals().bankLimit(), 0.2617994f);
}

TEST_F(SimVarsTest, AHostWithoutInternalsReadsZeroAndIgnoresWrites) {
    // This must come before the first refresh, which is the one time the link is looked for.
    sim->internals().setInternalsEnabled(false);
    refresh();
    EXPECT_EQ(getSimInternalData(), nullptr);
    setSimYawDamperWord(1);
    setSimAutopilotBankLimit(0.1f);
    EXPECT_EQ(getSimYawDamperWord(), 0);
    // The ignored write must leave the host's own limit at its default.
    EXPECT_FLOAT_EQ(sim->internals().bankLimit(), host::HostInternals::kDefaultBankLimit);
    // Found only on the first refresh: turning them on later changes nothing.
    sim->internals().setInternalsEnabled(true);
    refreshFrames(1);
    EXPECT_EQ(getSimInternalData(), nullptr);
}

TEST_F(SimVarsTest, AHostWithoutItsModulesReadsZero) {
    platform::gauge::PanelServices bare = sim->services();
    // Without these two functions neither the internals nor the global bytes can be located, so
    // the pause byte set below must still read 0.
    bare.findHostModule = nullptr;
    bare.findHostSymbol = nullptr;
    useServices(&bare);
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalPauseByte, 1);
    refresh();
    EXPECT_EQ(getSimInternalData(), nullptr);
    EXPECT_EQ(getTimeOfDay(), 0);
    EXPECT_EQ(isSimulationPaused(), 0);
    EXPECT_EQ(getSimYawDamperWord(), 0);
    // The tokens still come.
    EXPECT_EQ(getEngineCount(), 2);
}

// A host that knows no token at all: the records keep what the last host answer left.
void lookupNothing(platform::gauge::HostTokenVar*) {}

TEST_F(SimVarsTest, ATokenTheHostDoesNotKnowKeepsItsLastValue) {
    tokens().setDouble(token::kIndicatedAirspeed, 250.0);
    // The frequency is packed one decimal digit per hex digit without its leading 1: 0x1310 is
    // 13.10, shown as 113.100.
    tokens().setInt(token::kNav1Active, 0x1310);
    refresh();
    platform::gauge::PanelServices forgetful = sim->services();
    forgetful.lookupModuleVariable = lookupNothing;
    useServices(&forgetful);
    // The host now holds 100, but the lookup no longer fills the records, so the getters must go
    // on showing the earlier 250.
    tokens().setDouble(token::kIndicatedAirspeed, 100.0);
    refreshFrames(1);
    EXPECT_DOUBLE_EQ(getIndicatedAirspeedKnots(), 250.0);
    EXPECT_STREQ(getNav1ActiveFrequencyText(), "113.100");
}

TEST_F(SimVarsTest, HostTextsAreCopiedWithABound) {
    const std::string longIdent(200, 'K');
    tokens().setText(token::kNav1Ident, longIdent);
    tokens().setText(token::kGpsIdent, "");
    refresh();
    // 31 characters plus the terminating zero. The copy must cut the text and still end it.
    EXPECT_EQ(std::strlen(getNavIdent(1)), 31u);
    EXPECT_EQ(std::string(getNavIdent(1)), longIdent.substr(0, 31));
    EXPECT_STREQ(getGpsNextWaypointIdent(), "");
    // A text token the host never filled reads empty, not through a null pointer.
    platform::gauge::PanelServices forgetful = sim->services();
    forgetful.lookupModuleVariable = lookupNothing;
    // The reset clears what the first refresh left in the records. Without it the identifiers
    // would keep their last values and the unfilled case would not be reached.
    resetModuleLoad();
    useServices(&forgetful);
    refresh();
    EXPECT_STREQ(getNavIdent(2), "");
    EXPECT_STREQ(getAdf1Ident(), "");
}

TEST_F(SimVarsTest, ANumberWhereTheHostShouldGiveATextReadsEmpty) {
    tokens().setDouble(token::kNav1Ident, 123456.0);   // the bits of a double are no text pointer
    // Neither value is zero, so a null check alone would not stop it from being followed as a
    // pointer.
    tokens().setInt(token::kGpsIdent, 0x1234);
    refresh();
    EXPECT_STREQ(getNavIdent(1), "");
    EXPECT_STREQ(getGpsNextWaypointIdent(), "");
}

// Converting a NaN or an out-of-range double to an integer is undefined in C++. The layer
// therefore gives 0 for NaN and the infinities and the nearest integer limit for a finite value
// that is too large, as with 1e30 below.
TEST_F(SimVarsTest, NonFiniteHostValuesNeverReachAnIntegerConversion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    tokens().setDouble(token::kIndicatedAirspeed, nan);
    tokens().setDouble(token::kAutopilotAltitude, inf);
    tokens().setDouble(token::kAutopilotSpeed, -inf);
    tokens().setDouble(token::kBaroAltitude, 1e30);
    tokens().setDouble(token::kAmbientTemperature, nan);
    tokens().setDouble(token::kGpsBearing, nan);
    tokens().setDouble(token::kVerticalSpeed, nan);
    tokens().setDouble(token::engine(token::kEngineN1, 0), nan);
    aircraft().set(572, 0, nan);
    aircraft().set(524, 0, inf);
    refresh();
    EXPECT_EQ(getIndicatedAirspeedRounded(), 0);
    EXPECT_EQ(getAutopilotAltitude(), 0);
    EXPECT_EQ(getAutopilotSpeed(), 0);
    EXPECT_EQ(getBaroAltitudeFeetTruncated(), std::numeric_limits<int>::max());
    EXPECT_EQ(getFuelTemperature(), 0);
    EXPECT_EQ(getGpsNextWaypointBearing(), 0);
    EXPECT_EQ(getVerticalSpeedFpmTruncated(), 0);
    // The brakes start from the ambient temperature, so a NaN there would stay in their heat sum.
    // The reading has to come out as 0.
    EXPECT_EQ(getBrakeTemperature(0), 0);
    EXPECT_EQ(isSimulationSuspended(), 0);
    EXPECT_EQ(getYawDamperState(), 0);
    EXPECT_EQ(getSpeedTrendRounded(), 0);
    EXPECT_EQ(getPredictedAirspeedRounded(), 0);
    EXPECT_EQ(getEngineComputedEpr(0), 1.0);
}

TEST_F(SimVarsTest, TheParkedAircraftAnswersEveryTokenTheLayerReads) {
    refresh();
    // The test goes past the getters to the tables themselves so that every record is checked. A
    // token added there without a value in the parked fixture fails here, and the message names
    // its id.
    auto& tables = SimVars::detail::layer().tables;
    // A type of 0 marks a record that the host has not filled.
    for (const auto& record : tables.scalar) EXPECT_NE(record.type, 0) << "token " << record.id;
    for (const auto& family : tables.engine) {
        for (const auto& record : family) EXPECT_NE(record.type, 0) << "token " << record.id;
    }
    for (const auto& record : tables.tankLevel) EXPECT_NE(record.type, 0) << "token " << record.id;
    for (const auto& record : tables.tankCapacity) EXPECT_NE(record.type, 0) << "token " << record.id;
    for (std::int32_t code : tables.unitsCode) EXPECT_NE(code, 0);
}

TEST_F(SimVarsTest, ModuleStateSetters) {
    setEngineModeSelector(2);
    EXPECT_EQ(getEngineModeSelector(), 2);
    // The two ends are treated differently: a value that is too high is ignored and the selector
    // stays at 2, while a negative one sets it to 0.
    setEngineModeSelector(7);
    EXPECT_EQ(getEngineModeSelector(), 2);
    setEngineModeSelector(-1);
    EXPECT_EQ(getEngineModeSelector(), 0);
    setSeatBeltSign(1);
    setNoSmokingSign(1);
    setUserExperience(3);
    EXPECT_EQ(isSeatBeltSignOn(), 1);
    EXPECT_EQ(isNoSmokingSignOn(), 1);
    EXPECT_EQ(getUserExperience(), 3);
    // They outlive a refresh.
    refresh();
    // This is the first refresh of the load, so it also shows that the start-up work does not
    // reset what was set before it.
    EXPECT_EQ(isSeatBeltSignOn(), 1);
    EXPECT_EQ(getEngineModeSelector(), 0);
}

}  // namespace
