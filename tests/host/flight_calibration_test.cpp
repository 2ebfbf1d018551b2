// The stand-in aircraft against the module's own performance tables: a climb
// at the climb thrust rating and idle descents at the tables' speeds take the
// time, distance and fuel the tables give, and the approach needs the thrust
// of a twin-engine narrow-body. The aircraft is flown the way a crew would:
// thrust set by the rating, the speed held on the pitch through the host
// autopilot's vertical-speed mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/base/sim_vars.h"
#include "host/flight/atmosphere.h"
#include "host/flight/flight_simulation.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "systems/performance_tables.h"
#include "systems/thrust_ratings.h"

namespace token = platform::gauge::token;

namespace {

using host::flight::kFoot;
using host::flight::kKnot;
using host::flight::kPound;

constexpr double kEmptyKg = host::flight::Airframe::kEmptyWeightLb * kPound;
constexpr double kClimbReferenceKg = kEmptyKg + 8400.0;    // where the climb rows' weight slope is zero
constexpr double kDescentReferenceKg = kEmptyKg + 5610.0;  // and the descent rows'
constexpr double kFuelKg = 6000.0;

struct Flown {
    double seconds = 0.0, distanceNm = 0.0, fuelKg = 0.0;
};

class FlightCalibrationTest : public ::testing::Test {
protected:
    FlightCalibrationTest() { flight.attach(host); }

    void placeAt(double altitudeFt, double ias, double grossKg, int config = 0, bool gearDown = false) {
        host::flight::Placement p;
        p.altitudeFt = altitudeFt;
        p.indicatedKnots = ias;
        p.flapDetent = config;
        p.gearDown = gearDown;
        p.enginesRunning = true;
        p.fuelLb = kFuelKg / kPound;
        p.weightLb = grossKg / kPound - p.fuelLb;
        std::string why;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        auto& t = host.tokens();
        t.setDouble(token::kAutopilotMaster, 1.0);   // the host autopilot: wings level, V/S to a target
        t.setDouble(token::kWingLeveler, 1.0);
        t.setDouble(token::kAltitudeHold, 1.0);
        vsBase = flight.state().verticalSpeed / kFoot * 60.0;
    }

    double altitudeFt() const { return flight.state().altitudeM / kFoot; }
    double ias() const { return flight.indicatedKnots(); }
    double mach() const {
        double m = 0;
        flight.quantity("mach", &m);
        return m;
    }
    double fuelKg() const {
        double f = 0;
        flight.quantity("fuel", &f);
        return f * kPound;
    }

    // Both engines at an N1 through the throttles (at idle for 0).
    void setN1(double n1) {
        double idle = host::flight::Engine::idleN1(altitudeFt());
        double throttle = std::clamp((n1 - idle) / (host::flight::Engine::kMaxN1 - idle), 0.0, 1.0) * 16384.0;
        host.tokens().setDouble(token::engine(token::kEngineThrottle, 0), throttle);
        host.tokens().setDouble(token::engine(token::kEngineThrottle, 1), throttle);
    }

    // The speed held on the pitch: the vertical speed the host autopilot flies
    // rises when the aircraft is fast and falls when it is slow.
    void holdSpeed(double targetKnots, double dt) {
        double error = ias() - targetKnots;
        vsBase = std::clamp(vsBase + 12.0 * error * dt, -6000.0, 6000.0);
        double vs = std::clamp(vsBase + 120.0 * error, -6000.0, 6000.0);
        host.tokens().setDouble(token::kAutopilotAltitude, vs >= 0.0 ? 60000.0 : -5000.0);
        host.tokens().setDouble(token::kAutopilotVerticalSpeed, std::fabs(vs));
    }

    // Flies, one step a frame, until `done` holds (an hour at most).
    template <typename Step, typename Done>
    Flown fly(Step step, Done done) {
        Flown f;
        const double startFuel = fuelKg();
        const double dt = host.clock().step();
        for (int i = 0; i < 18 * 3600 && !done(); ++i) {
            step(dt);
            host.runFrame();
            f.seconds += dt;
            f.distanceNm += std::hypot(flight.state().northSpeed, flight.state().eastSpeed) * dt / 1852.0;
        }
        f.fuelKg = startFuel - fuelKg();
        return f;
    }

    // The IAS at which the aircraft flies a Mach at the present altitude.
    double iasAtMach(double m) const { return ias() * m / std::max(mach(), 0.05); }

    double vsBase = 0.0;
    host::flight::FlightSimulation flight;
    host::SimHost host;
};

// The weight argument of the tables, which count from the empty weight the
// module last read from its host.
int tableWeight(double grossKg) { return static_cast<int>(grossKg - kEmptyKg + SimVars::getEmptyWeightKg()); }

::testing::AssertionResult within10Percent(const char* what, double flown, double table) {
    std::printf("  %-28s flown %8.1f  table %8.1f  (%+.1f %%)\n", what, flown, table, 100.0 * (flown - table) / table);
    if (std::fabs(flown - table) <= 0.1 * std::fabs(table)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": flown " << flown << ", the table " << table;
}

// The distance of the climb table's times flown at the climb's speeds: each
// 100 ft of the table's time at the true airspeed of 250 kt indicated below
// FL100, of 281 kt or M.71 above.
double distanceAtClimbSpeeds(int weight) {
    host::flight::Atmosphere atmosphere;
    double nm = 0.0;
    for (int h = 1500; h < 33000; h += 100) {
        const double seconds = getClimbTime(h + 100, weight) - getClimbTime(h, weight);
        const host::flight::AirData air = atmosphere.at((h + 50) * kFoot);
        const double tas = h < 10000 ? host::flight::Atmosphere::trueFromIndicated(250.0 * kKnot, air)
                                     : std::min(host::flight::Atmosphere::trueFromIndicated(281.0 * kKnot, air),
                                                0.71 * air.speedOfSound);
        nm += tas * seconds / 1852.0;
    }
    return nm;
}

// From 1500 ft to FL330 at climb thrust, 250 kt below FL100, then the
// economy climb speed and Mach of cost index 0 (281 kt, M.71).
TEST_F(FlightCalibrationTest, ClimbAtClimbThrustTakesTheTablesTimeAndFuel) {
    const double weightKg = kClimbReferenceKg + 500.0;
    placeAt(1500.0, 250.0, weightKg);
    Flown f = fly(
        [&](double dt) {
            double sat = flight.atmosphere().at(flight.state().altitudeM).temperatureK - 273.15;
            setN1(getClimbN1Limit(sat, static_cast<int>(altitudeFt())));
            holdSpeed(altitudeFt() < 10000.0 ? 250.0 : std::min(281.0, iasAtMach(0.71)), dt);
        },
        [&] { return altitudeFt() >= 33000.0; });
    const int w = tableWeight(weightKg);
    EXPECT_TRUE(within10Percent("climb time, s", f.seconds, getClimbTime(33000, w) - getClimbTime(1500, w)));
    EXPECT_TRUE(within10Percent("climb fuel, kg", f.fuelKg, getClimbFuel(33000, w) - getClimbFuel(1500, w)));
    // The distance rows imply a mean true airspeed (243 kt) below the slowest
    // point of this climb (250 kt indicated at 1500 ft), so the flight is
    // held to the distance the table's own times give at the climb's speeds.
    double tableNm = getClimbDistance(33000, w) - getClimbDistance(1500, w);
    within10Percent("climb distance (rows), NM", f.distanceNm, tableNm);
    EXPECT_GT(f.distanceNm, tableNm);
    EXPECT_TRUE(within10Percent("climb distance, NM", f.distanceNm, distanceAtClimbSpeeds(w)));
}

// At idle from FL330 down to 2000 ft: M.78, then 300 kt, 250 kt below FL100.
TEST_F(FlightCalibrationTest, IdleDescentFollowsTheTablesGradient) {
    const double weightKg = kDescentReferenceKg + 500.0;
    placeAt(33000.0, 250.0, weightKg);
    ASSERT_TRUE(flight.setQuantity("ias", iasAtMach(0.78), nullptr));
    vsBase = -2000.0;
    Flown high = fly(
        [&](double dt) {
            setN1(0.0);
            holdSpeed(std::min(300.0, iasAtMach(0.78)), dt);
        },
        [&] { return altitudeFt() <= 10000.0; });
    // The deceleration to 250 kt is flown level at FL100, as a crew flies it,
    // and counts with the descent below.
    Flown decelerate = fly(
        [&](double) {
            setN1(0.0);
            host.tokens().setDouble(token::kAutopilotAltitude, 10000.0);
            host.tokens().setDouble(token::kAutopilotVerticalSpeed, 500.0);
        },
        [&] { return ias() < 252.0; });
    vsBase = -1000.0;
    Flown low = fly(
        [&](double dt) {
            setN1(0.0);
            holdSpeed(250.0, dt);
        },
        [&] { return altitudeFt() <= 2000.0; });
    const int w = tableWeight(weightKg);
    // The tables' distances include 15 NM, and their fuel 250 kg, for the approach.
    const double highNm = getDescentDistance(33000, w) - getDescentDistance(10000, w);
    const double lowNm = getDescentDistance(10000, w) - 15.0;
    // Above FL100 the table's descent is steeper (about 5 degrees) than any
    // idle descent of a clean airliner without speed brakes: the polar and
    // the compressibility drag rise chosen get within a quarter of it, and
    // drag that steep would double the cruise fuel flow (host/README.md).
    within10Percent("descent FL330-FL100, NM", high.distanceNm, highNm);
    EXPECT_GT(high.distanceNm, highNm);
    EXPECT_LT(high.distanceNm, 1.25 * highNm);
    EXPECT_TRUE(within10Percent("descent FL100-2000 ft, NM", decelerate.distanceNm + low.distanceNm, lowNm));
    EXPECT_TRUE(within10Percent("descent time, s", high.seconds + decelerate.seconds + low.seconds, getDescentTime(33000, w)));
    EXPECT_TRUE(within10Percent("descent fuel, kg", high.fuelKg + decelerate.fuelKg + low.fuelKg,
                                getDescentFuel(33000, w) - 250.0));
}

// CONF FULL, gear down, at VAPP (VLS 1.23 x the 1-g stall speed, plus 5 kt) on
// a 3-degree path at 55 t: the thrust of a narrow-body twin on the approach,
// 7 to 10 % of the weight (drag at a lift-to-drag ratio of 7 to 8, less the
// weight's share along the path), at an N1 of 50 to 70 %.
TEST_F(FlightCalibrationTest, ApproachInConfFullNeedsTheThrustOfATwinOnTheGlidePath) {
    const double weightKg = 55000.0;
    const double vapp = 1.23 * host::flight::Airframe::stallSpeedKnots(5, weightKg / kPound) + 5.0;
    placeAt(2500.0, vapp, weightKg, 5, true);
    double n1 = 55.0, sumN1 = 0.0, sumThrust = 0.0, lastIas = ias();
    int samples = 0;
    fly(
        [&](double dt) {
            double groundKnots = std::hypot(flight.state().northSpeed, flight.state().eastSpeed) / kKnot;
            host.tokens().setDouble(token::kAutopilotAltitude, -5000.0);
            host.tokens().setDouble(token::kAutopilotVerticalSpeed, groundKnots * 6076.12 / 60.0 * std::tan(3.0 * M_PI / 180.0));
            // The speed held on the thrust, with the trend damping it.
            n1 = std::clamp(n1 + (1.5 * (vapp - ias()) - 20.0 * (ias() - lastIas) / dt) * dt, 20.0, 100.0);
            lastIas = ias();
            setN1(n1);
            if (host.clock().now() > 150.0) {
                sumN1 += flight.engine(0).n1();
                double thrust = 0;
                flight.quantity("thrust", &thrust);
                sumThrust += thrust;
                ++samples;
            }
        },
        [&] { return host.clock().now() > 180.0; });
    ASSERT_GT(samples, 0);
    EXPECT_NEAR(ias(), vapp, 2.0);
    EXPECT_NEAR(flight.state().pathAngle * 180.0 / M_PI, -3.0, 0.3);
    const double thrustShare = sumThrust / samples / (weightKg * 9.80665);
    const double meanN1 = sumN1 / samples;
    std::printf("  approach at %.0f kt: thrust %.3f of the weight, N1 %.1f %%\n", vapp, thrustShare, meanN1);
    EXPECT_GT(thrustShare, 0.07);
    EXPECT_LT(thrustShare, 0.10);
    EXPECT_GT(meanN1, 50.0);
    EXPECT_LT(meanN1, 70.0);
}

}  // namespace
