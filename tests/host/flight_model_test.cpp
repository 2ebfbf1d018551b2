// The stand-in aircraft's flight model seen through the host's tokens: stall
// speeds, units and signs, turns, climbs, spoilers, ground roll, brakes,
// touchdown, surfaces and gear, wind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/flight/airframe.h"
#include "host/flight/world_data.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using namespace host::flight;

// Lift speed for 1 g at the maximum lift the model gives, knots.
double oneGStallKnots(double configuration, double weightLb) {
    // Only the weight is set; the other fields keep their defaults, so nothing else reduces the
    // lift.
    FlightState s;
    s.weightLb = weightLb;
    // 30 degrees lies beyond the angle where lift stops growing, so this returns the maximum.
    double cl = FlightModel::liftCoefficient(s, configuration, 30.0 * kDegree);
    // Solves weight = half density * speed squared * area * coefficient for the speed. kPound
    // turns pounds into kilograms, kGravity makes that a force, and 1.225 is the sea-level air
    // density in kg/m3.
    return std::sqrt(2.0 * weightLb * kPound * kGravity / (1.225 * Airframe::kWingArea * cl)) / kKnot;
}

TEST(FlightModelStallTest, OneGStallMatchesTheAircraftsStallSpeeds) {
    struct Case {
        int configuration;
        double tonnes;
        double knots;
    };
    const Case cases[] = {
        {0, 64, 154}, {5, 64, 109}, {2, 62, 115},   // 62 t uses the 59 t row
        {3, 30, 85},                                  // below the lightest row
        {1, 80, 140},                                 // above the heaviest row
        {4, 77, 124},
    };
    for (const Case& c : cases) {
        // The model weighs in pounds, so 64 t goes in as about 141,100 lb.
        double pounds = c.tonnes * 1000.0 / kPound;
        EXPECT_NEAR(oneGStallKnots(c.configuration, pounds), c.knots, 2.0) << c.configuration << " at " << c.tonnes << " t";
    }
    // Between two detents the maximum lift lies between theirs.
    double mid = oneGStallKnots(2.5, 64000.0 / kPound);
    EXPECT_LT(mid, 119.5);
    EXPECT_GT(mid, 111.5);
}

// Checks the number that the lift and drag tables are read with. Detent 1 moves the slats alone,
// to 18 degrees, so 9 degrees of slat with no flap is half way there, 0.5.
TEST(FlightModelStallTest, ConfigurationFollowsSlatsThenFlaps) {
    EXPECT_DOUBLE_EQ(Airframe::configuration(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Airframe::configuration(0, 9), 0.5);
    // Each detent's own pair of angles has to give back its index exactly, or a parked lever would
    // read between two rows.
    for (int d = 0; d < Airframe::kDetents; ++d) {
        EXPECT_DOUBLE_EQ(Airframe::configuration(Airframe::kFlapAngles[d], Airframe::kSlatAngles[d]), d) << d;
    }
    EXPECT_DOUBLE_EQ(Airframe::configuration(27.5, 27), 4.5);
}

class FlightModelTest : public FlightFixture {
protected:
    // Follows two pointers kept inside the host's internal block and writes the limit as a 4-byte
    // float in radians. memcpy is used because these places are raw bytes at fixed offsets, where
    // a cast pointer could be misaligned or break the aliasing rules.
    void setBankLimit(float radians) {
        std::uint8_t* internals = host.internals().internals();
        std::uint8_t* first = nullptr;
        std::uint8_t* second = nullptr;
        std::memcpy(&first, internals + platform::gauge::host_block::kInternalsFirstRecord, sizeof first);
        std::memcpy(&second, first + platform::gauge::host_block::kFirstRecordSecondPointer, sizeof second);
        std::memcpy(second + platform::gauge::host_block::kSecondRecordBankLimit, &radians, sizeof radians);
    }
};

TEST_F(FlightModelTest, TokensCarryTheHostsUnitsAndSigns) {
    std::string why;
    ASSERT_TRUE(flight.setQuantity("variation", 2.0, &why)) << why;
    Placement p;
    p.latitudeDeg = 51.5;
    p.longitudeDeg = -0.45;
    p.groundElevationFt = 80.0;
    p.altitudeFt = 10000.0;
    p.indicatedKnots = 250.0;
    p.headingDeg = 270.0;
    p.gearDown = false;
    p.enginesRunning = true;
    flight.place(p);
    run(1.0);

    // The latitude token counts 40,007,000 units to the full circle, so 51.5 degrees is about
    // 5,723,224. Longitude counts 2 to the 48th instead.
    EXPECT_NEAR(token(token::kLatitude) * 360.0 * 2.4995625765491038e-8, 51.5, 1e-4);
    EXPECT_NEAR(token(token::kLongitude) * 360.0 / 281474976710656.0, -0.45 - 1e-3, 2e-3);   // a second westward
    EXPECT_NEAR(token(token::kAltitude), 3048.0, 5.0);
    EXPECT_NEAR(token(token::kBaroAltitude), 10000.0, 15.0);
    // Ground elevation is in 1/256 m while altitude and height above ground are in plain metres,
    // and the barometric altitude is in feet.
    EXPECT_NEAR(token(token::kGroundElevation) / 256.0, 80.0 * 0.3048, 1e-9);
    EXPECT_NEAR(token(token::kHeightAboveGround), token(token::kAltitude) - 80.0 * 0.3048, 1e-9);
    EXPECT_EQ(token(token::kOnGround), 0.0);
    EXPECT_NEAR(token(token::kIndicatedAirspeed), 250.0, 1.0);
    AirData air = flight.atmosphere().at(token(token::kAltitude));
    // Mach is scaled by 20480, so 0.455 reads about 9318. The speed of sound comes from the
    // atmosphere at the altitude the token gives.
    EXPECT_NEAR(token(token::kMach) / 20480.0, sim("tas") * kKnot / air.speedOfSound, 1e-6);
    EXPECT_NEAR(sim("mach"), 0.455, 0.01);   // 250 kt at 10000 ft
    EXPECT_NEAR(token(token::kTrueHeading), 270.0, 0.1);
    EXPECT_NEAR(token(token::kMagneticHeading), 268.0, 0.1) << "magnetic = true - variation (east)";
    EXPECT_NEAR(token(token::kVerticalSpeed) / 256.0 / 0.3048 * 60.0, sim("vs"), 1e-6);
    // The same conversion with its factor worked out: 60 / (256 * 0.3048) is about 0.768947 ft/min
    // per unit.
    EXPECT_NEAR(token(token::kVerticalSpeed) * 0.768946875, sim("vs"), 0.01);
    EXPECT_NEAR(token(token::kLoadFactor) / 624.0, sim("load_factor"), 1e-9);
    EXPECT_NEAR(token(token::kStaticAirTemperature) - (air.temperatureK - 273.15), 0.0, 1e-9);
    // This token holds the temperature divided by 256, unlike the static one, which is in plain
    // degrees Celsius.
    double tat = token(token::kTotalAirTemperature) * 256.0;
    // The usual total temperature rise for air. In a standard atmosphere 268.3 K at Mach 0.455
    // becomes about 279.4 K, some 11 degrees warmer, which leaves room for the check of 5 below.
    EXPECT_NEAR(tat + 273.15, air.temperatureK * (1.0 + 0.2 * sim("mach") * sim("mach")), 1e-6);
    EXPECT_GT(tat, token(token::kStaticAirTemperature) + 5.0) << "TAT above SAT at Mach 0.45, below freezing too";

    EXPECT_GT(sim("pitch"), 0.0) << "level flight at 250 kt is nose up";
    EXPECT_NEAR(token(token::kPitch), -sim("pitch"), 1e-9) << "host pitch is positive nose down";
    ASSERT_TRUE(flight.setQuantity("bank", 20.0, &why)) << why;
    // No frame runs after setQuantity, so the bank has to reach the token at once.
    EXPECT_NEAR(token(token::kBank), -20.0, 1e-9) << "host bank is negated: right wing down reads negative";
    EXPECT_NEAR(host.aircraft().get(24, 0), sim("tas"), 1e-9);
}

TEST_F(FlightModelTest, LevelTurnNeedsOneOverCosineOfBank) {
    setBankLimit(0.5235988f);   // 30 deg
    placeInAir(10000.0, 250.0, 90.0);
    holdAltitude(10000.0);
    // Half a circle away, so the aircraft is still turning after 25 s at about 2.2 degrees a
    // second. Starting from 90 it also stays clear of north, which lets the two headings be
    // subtracted directly.
    setToken(token::kAutopilotHeading, 270.0);
    setToken(token::kHeadingHold, 1.0);
    run(20.0);
    double phi = sim("bank") * kDegree;
    EXPECT_NEAR(sim("bank"), 30.0, 0.3);
    EXPECT_NEAR(token(token::kLoadFactor) / 624.0, 1.0 / std::cos(phi), 0.01);
    EXPECT_NEAR(token(token::kBaroAltitude), 10000.0, 50.0);
    double before = sim("heading");
    run(5.0);
    double rate = (sim("heading") - before) / 5.0;
    // The rate of a level turn is g * tan(bank) / true airspeed. At 30 degrees of bank the load
    // factor checked above should be about 1.155.
    double expected = kGravity * std::tan(phi) / (sim("tas") * kKnot) / kDegree;
    EXPECT_NEAR(rate, expected, 0.03 * expected);
}

TEST_F(FlightModelTest, ClimbingAtTheSameThrustLosesSpeed) {
    // Places the aircraft anew on each call, so both runs start from the same trimmed state, and
    // the throttle is never touched. At 2000 ft/min it climbs some 1,300 ft in 40 s and can't
    // reach the 20000 ft target, where it would level off and regain speed.
    auto speedAfter = [&](double fpm) {
        placeInAir(10000.0, 250.0);
        setToken(token::kAutopilotAltitude, fpm > 0 ? 20000.0 : 10000.0);
        setToken(token::kAutopilotVerticalSpeed, std::fabs(fpm));
        setToken(token::kAutopilotMaster, 1);
        setToken(token::kAltitudeHold, 1);
        run(40.0);
        return sim("ias");
    };
    double level = speedAfter(0.0);
    double climbing = speedAfter(2000.0);
    EXPECT_NEAR(level, 250.0, 3.0) << "placed trimmed with the thrust that balances drag";
    EXPECT_LT(climbing, level - 15.0);
}

TEST_F(FlightModelTest, SpoilersAddDragAndTakeLift) {
    placeInAir(10000.0, 250.0);
    run(1.0);
    // Kept as a copy, because the frames run below replace the model's readout.
    AeroReadout clean = flight.model().readout();
    event(65786, 16384);
    // Full spoiler travel takes a second, so 1.1 s brings both sides to the end.
    run(1.1);
    EXPECT_EQ(token(token::kLeftSpoiler), 16384.0);
    EXPECT_EQ(token(token::kRightSpoiler), 16384.0);
    AeroReadout spoiled = flight.model().readout();
    EXPECT_NEAR(spoiled.lift / clean.lift, 0.7, 0.02);
    EXPECT_GT(spoiled.drag - clean.drag, 0.07);
}

// The spoiler value is the handle's position: the lever's retracted and armed
// stretch opens nothing, and the speed-brake steps a little past it open the
// panels in about equal steps, the first a third of the top one, not most of it.
TEST_F(FlightModelTest, SpeedBrakeStepsOpenTheSpoilersInSteps) {
    placeInAir(10000.0, 250.0);
    run(1.0);
    const AeroReadout clean = flight.model().readout();
    struct Step {
        int value;
        double shareOfTop;   // of the drag the top step adds
    };
    // From 5900 up the values lie 764 apart, and each adds a little over a fifth of the top step's
    // drag.
    const Step steps[] = {{4000, 0.0}, {5900, 0.32}, {6664, 0.55}, {7428, 0.77}, {8192, 1.0}};
    // Compares drag with and without the panels at a given handle value. The lift passed in is
    // reduced by the panels' share, so the drag that comes with lift shrinks as well, which is why
    // the top step is checked with a small tolerance.
    const auto added = [&](double value) {
        const double deflection = Airframe::spoilerDeflection(value, value);
        return Airframe::dragCoefficient(0.0, 0.0, deflection, clean.lift * (1.0 - Airframe::kSpoilerLiftLoss * deflection),
                                         0.4) -
               Airframe::dragCoefficient(0.0, 0.0, 0.0, clean.lift, 0.4);
    };
    const double top = added(8192);
    EXPECT_NEAR(top, 0.5 * Airframe::kSpoilerDrag, 0.005) << "the top step: half the ground spoilers' deflection";
    for (const Step& step : steps) EXPECT_NEAR(added(step.value) / top, step.shareOfTop, 0.05) << step.value;
    EXPECT_DOUBLE_EQ(Airframe::spoilerDeflection(16384, 16384), 1.0) << "the ground spoilers open fully";
    EXPECT_DOUBLE_EQ(Airframe::spoilerDeflection(12288, 12288), 0.75) << "and in proportion beyond the flight range";

    // The host's spoilers follow the value sent; the lift they take is their deflection's share.
    event(65786, 5900);
    run(1.1);
    EXPECT_EQ(token(token::kLeftSpoiler), 5900.0);
    // Both sides are taken at zero angle of attack and no flap, so everything but the spoilers'
    // factor cancels out.
    const double share = FlightModel::liftCoefficient(flight.state(), 0.0, 0.0) /
                         Airframe::interpolate(Airframe::kLiftAtZeroAlpha, 0.0);
    EXPECT_NEAR(share, 1.0 - Airframe::kSpoilerLiftLoss * Airframe::spoilerDeflection(5900, 5900), 1e-9);
}

TEST_F(FlightModelTest, TakeOffRollRotatesAndLiftsOff) {
    Placement p;
    p.flapDetent = 2;
    p.enginesRunning = true;
    flight.place(p);
    EXPECT_EQ(token(token::kOnGround), 1.0);
    EXPECT_DOUBLE_EQ(token(token::kHeightAboveGround), Airframe::kGearHeight);
    // The event toggles, so it releases the brake only because place() has left it set.
    event(65752);   // parking brake off
    event(65596);   // full thrust
    run(15.0);
    EXPECT_EQ(token(token::kOnGround), 1.0) << "no rotation without elevator";
    EXPECT_DOUBLE_EQ(token(token::kPitch), 0.0);
    std::string why;
    // A negative elevator raises the nose. The speed was built up first, so the lift-off depends
    // on this pull.
    ASSERT_TRUE(flight.setQuantity("elevator", -0.8, &why));
    run(20.0);
    EXPECT_EQ(token(token::kOnGround), 0.0);
    EXPECT_GT(token(token::kHeightAboveGround), 20.0);
    EXPECT_GT(token(token::kVerticalSpeed), 0.0);
}

TEST_F(FlightModelTest, ParkingBrakeHoldsAndWheelBrakesStop) {
    Placement p;
    p.enginesRunning = true;
    flight.place(p);
    ASSERT_EQ(token(token::kParkingBrake), 1.0);
    EXPECT_EQ(token(token::kLeftBrake), 32767.0) << "the parking brake alone reads full brake";
    event(66226);   // 20 % thrust
    run(20.0);
    EXPECT_EQ(sim("ground_speed"), 0.0);
    event(65752);
    run(20.0);
    EXPECT_GT(sim("ground_speed"), 3.0);

    // Returns the seconds from 100 kt to a standstill in steps of 0.5. The 120 s cap ends the loop
    // if the aircraft keeps rolling and still lies well above three times the braked time.
    auto stoppingTime = [&](bool brakes) {
        Placement rolling;
        rolling.enginesRunning = true;
        rolling.indicatedKnots = 100.0;
        flight.place(rolling);
        if (brakes) {
            event(66387, 16383);
            event(66388, 16383);
        }
        double t = 0.0;
        while (sim("ground_speed") > 0.0 && t < 120.0) {
            run(0.5);
            t += 0.5;
        }
        return t;
    };
    double braked = stoppingTime(true);
    EXPECT_NEAR(token(token::kLeftBrake), 32766.0, 1.0);
    // The two bounds stand for 0.40 g and 0.50 g: 51.4 m/s takes about 13.1 s to lose at the first
    // and 10.5 s at the second.
    EXPECT_LT(braked, 100.0 * kKnot / (0.40 * kGravity));
    EXPECT_GT(braked, 100.0 * kKnot / (0.50 * kGravity));
    EXPECT_GT(stoppingTime(false), 3.0 * braked);
}

TEST_F(FlightModelTest, BrakeKeyHoldsHalfASecond) {
    flight.place(Placement{});
    // A set parking brake reads as full pressure by itself and would hide what the keys do.
    event(65752);
    run(0.1);
    EXPECT_EQ(token(token::kLeftBrake), 0.0);
    event(65588);
    run(0.1);
    EXPECT_GT(token(token::kLeftBrake), 20000.0);
    EXPECT_GT(token(token::kRightBrake), 20000.0);
    // Together with the 0.1 s above this passes the half second, so the pressure has faded to
    // nothing. The next key, 65721, works the right brake alone.
    run(0.5);
    EXPECT_EQ(token(token::kLeftBrake), 0.0);
    event(65721);
    run(0.1);
    EXPECT_EQ(token(token::kLeftBrake), 0.0);
    EXPECT_GT(token(token::kRightBrake), 20000.0);
}

class TouchdownTest : public FlightModelTest {
protected:
    // The last 100 ft of an approach at 140 kt in landing configuration,
    // throttles idle, descending at 700 ft/min.
    void landWith(int autobrake, bool spoilersArmed) {
        // The wheels start 100 ft above ground at 364 ft; the gear height is in metres and is
        // converted before it is added. Configuration 5 also lowers the gear.
        placeInAir(364.0 + Airframe::kGearHeight / 0.3048 + 100.0, 140.0, 250.0, 5);
        host.tokens().setInt(token::kAutobrake, autobrake);
        setToken(token::kSpoilersArmed, spoilersArmed ? 1.0 : 0.0);
        event(65604);
        // A target far below the field keeps the altitude hold from levelling off before the
        // wheels touch.
        setToken(token::kAutopilotAltitude, -2000);
        setToken(token::kAutopilotVerticalSpeed, -700);
        setToken(token::kAutopilotMaster, 1);
        setToken(token::kAltitudeHold, 1);
        // The descent takes about 9 s, and the limit of 200 s only ends a run that never lands.
        // Going frame by frame stops at the touchdown itself, before braking changes the speed
        // read below.
        for (int i = 0; i < 18 * 200 && token(token::kOnGround) == 0.0; ++i) host.runFrame();
        ASSERT_EQ(token(token::kOnGround), 1.0);
        touchdownSpeed = sim("ground_speed");
    }
    double touchdownSpeed = 0.0;
};

TEST_F(TouchdownTest, GroundSpoilersAndAutobrakeAfterTouchdown) {
    landWith(4, true);
    EXPECT_DOUBLE_EQ(token(token::kHeightAboveGround), Airframe::kGearHeight);
    EXPECT_NEAR(sim("touchdown_vs"), -700.0, 100.0);
    run(1.1);
    EXPECT_EQ(token(token::kLeftSpoiler), 16384.0);
    EXPECT_EQ(token(token::kRightSpoiler), 16384.0);
    double speed = sim("ground_speed");
    run(5.0);
    // The mean over 5 s, in m/s2. Reaching 0.25 g means losing about 24 kt in that time.
    double decel = (speed - sim("ground_speed")) * kKnot / 5.0;
    EXPECT_GT(decel, 0.25 * kGravity);
    EXPECT_EQ(token(token::kLeftBrake), 0.0) << "autobraking never shows as pilot braking";
    EXPECT_EQ(token(token::kRightBrake), 0.0);
}

TEST_F(TouchdownTest, WithoutArmingOrAutobrakeTheRollIsLong) {
    landWith(1, false);
    run(1.1);
    EXPECT_EQ(token(token::kLeftSpoiler), 0.0);
    double speed = sim("ground_speed");
    run(5.0);
    // The counterpart to the braked landing: here less than about 14 kt may go in 5 s.
    EXPECT_LT((speed - sim("ground_speed")) * kKnot / 5.0, 0.15 * kGravity) << "drag and rolling friction only";
}

TEST_F(FlightModelTest, FlapsAndSlatsTravelToTheirDetentAndStop) {
    placeInAir(8000.0, 200.0);
    event(65758);
    event(65758);
    // Two steps of 3276.8 put the handle at detent 2, which is 10 degrees of flap and 18 of slat.
    EXPECT_NEAR(token(token::kFlapHandle), 6553.6, 1e-6);
    run(5.0);
    // Flaps and slats both move about one degree a second, so the flaps need 10 s and the slats
    // 18; the 20 s in all let both stop exactly at their angles.
    EXPECT_NEAR(host.aircraft().get(100, 0), 5.0, 0.1);
    EXPECT_NEAR(host.aircraft().get(102, 0), 5.0, 0.1);
    run(15.0);
    EXPECT_DOUBLE_EQ(host.aircraft().get(100, 0), 10.0);
    EXPECT_DOUBLE_EQ(host.aircraft().get(102, 0), 18.0);
    // Full scale is 35 degrees, so 10 degrees reads about 4681.
    EXPECT_NEAR(token(token::kLeftTrailingEdgeFlap), 10.0 / 35.0 * 16384.0, 1e-9);
    EXPECT_EQ(token(token::kLeftTrailingEdgeFlap), token(token::kRightTrailingEdgeFlap));
    event(65759);
    run(11.0);
    EXPECT_DOUBLE_EQ(host.aircraft().get(100, 0), 0.0);
    // Detents 1 and 2 share the slat angle, so one step back moves the flaps alone.
    EXPECT_DOUBLE_EQ(host.aircraft().get(102, 0), 18.0);
}

TEST_F(FlightModelTest, GearLegsTravelInTenSecondsAndStayDownOnTheGround) {
    placeInAir(3000.0, 200.0, 90.0, 3);
    ASSERT_EQ(token(token::kLeftGear), 16383.0);
    event(66079);
    run(5.0);
    // Half of the ten seconds gives half the travel, with one frame's movement of about 91 units
    // as the allowance.
    EXPECT_NEAR(token(token::kNoseGear), 16383.0 / 2.0, 16383.0 / 180.0 + 1.0);
    run(5.1);
    EXPECT_EQ(token(token::kNoseGear), 0.0);
    EXPECT_EQ(token(token::kRightGear), 0.0);

    flight.place(Placement{});
    event(65570);
    // The handle follows the event even on the ground; only the legs refuse to move.
    EXPECT_EQ(token(token::kGearHandle), 0.0);
    run(2.0);
    EXPECT_EQ(token(token::kLeftGear), 16383.0) << "no retraction with the weight on the wheels";
}

TEST_F(FlightModelTest, PushbackMovesBackAndSteersTowardTheGivenHeading) {
    flight.place(Placement{});   // heading 250
    EXPECT_EQ(host.aircraft().get(560, 0), 3.0) << "no pushback to begin with";
    double lat = sim("latitude"), lon = sim("longitude");
    run(5.0);
    EXPECT_EQ(sim("latitude"), lat);
    // In this variable 3 means no pushback, and 0 starts one. The aircraft then backs away at 1.5
    // m/s, which makes 15 m in 10 s.
    host.aircraft().set(560, 0, 0.0);
    run(10.0);
    EXPECT_NEAR(token(token::kTrueHeading), 250.0, 1e-9) << "straight back without a steering order";
    EXPECT_LT(token(token::kBodyVelocityZ), 0.0) << "moving tail first";
    double moved = bearingDeg(lat, lon, sim("latitude"), sim("longitude"));
    EXPECT_NEAR(moved, 70.0, 1.0) << "opposite to the heading";
    EXPECT_NEAR(distanceNm(lat, lon, sim("latitude"), sim("longitude")) * 1852.0, 15.0, 0.5);
    host.internals().writeInternal<double>(0x15D7, -1.0);
    // The heading is stored in radians. From 250 degrees, 20 s at 3 degrees a second give 310; the
    // next 15 s could turn 45 more but stop at 340.
    host.internals().writeInternal<double>(0x15DF, 340.0 * kDegree);
    run(20.0);
    EXPECT_NEAR(token(token::kTrueHeading), 310.0, 0.5) << "3 degrees a second toward the tug's heading";
    run(15.0);
    EXPECT_NEAR(token(token::kTrueHeading), 340.0, 1e-6);
    host.aircraft().set(560, 0, 3.0);
    double stopLat = sim("latitude");
    run(5.0);
    EXPECT_EQ(sim("latitude"), stopLat);
}

TEST_F(FlightModelTest, WindMovesTheAircraftOverTheGround) {
    std::string why;
    ASSERT_TRUE(flight.setQuantity("wind_speed", 50.0, &why));
    // The direction is where the wind comes from, so 180 is a tailwind for an aircraft heading
    // north.
    ASSERT_TRUE(flight.setQuantity("wind_direction", 180.0, &why));
    placeInAir(10000.0, 250.0, 0.0);
    holdAltitude(10000.0);
    double lat = sim("latitude");
    run(600.0);
    EXPECT_NEAR(token(token::kGroundVelocity), (sim("tas") + 50.0) * kKnot, 0.5) << "a tailwind adds to the speed over the ground";
    // The track runs due north, so the distance is the change of latitude in radians times the
    // radius at flying height.
    double metres = (sim("latitude") - lat) * kDegree * (FlightModel::kEarthRadius + token(token::kAltitude));
    EXPECT_NEAR(metres, token(token::kGroundVelocity) * 600.0, 0.01 * metres);

    ASSERT_TRUE(flight.setQuantity("wind_direction", 270.0, &why));
    run(1.0);
    // Body velocities are in feet per second, so the 50 kt crosswind reads about 84.
    EXPECT_NEAR(token(token::kBodyVelocityX), 50.0 * kKnot / 0.3048, 0.5) << "a west wind drifts a north-bound aircraft right";
    // Pitch minus angle of attack is the angle of the flight path, and its cosine takes the part
    // of the airspeed that runs along the ground.
    EXPECT_NEAR(token(token::kBodyVelocityZ), sim("tas") * kKnot * std::cos(sim("pitch") * kDegree - sim("alpha") * kDegree) / 0.3048, 1.0);
}

}  // namespace
