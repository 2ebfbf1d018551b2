// The simulation's state as the host publishes it: every token and aircraft
// variable in the host's own units and scales, once a frame before the services.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/flight/angles.h"
#include "host/flight/electrics.h"
#include "host/flight/flight_simulation.h"
#include "host/position_units.h"
#include "host/sim_host.h"

namespace host::flight {

namespace {
constexpr double kRankineOffset = 491.67;
constexpr double kOilPressureUnit = 0.00335693359375;             // psi per unit
constexpr std::size_t kYawDamperWord = 0x108E;
constexpr int kTrackedEngines = 4;

double rankine(double celsius) { return celsius * 1.8 + kRankineOffset; }
}  // namespace

void publishFlightTokens(const FlightSimulation& sim, SimHost& host) {
    TokenTable& t = host.tokens();
    AircraftVariables& av = host.aircraft();
    const FlightState& s = sim.state();
    const Atmosphere& atmosphere = sim.atmosphere();
    AirData air = atmosphere.at(s.altitudeM);
    double sat = air.temperatureK - 273.15;
    double mach = s.trueAirspeed / air.speedOfSound;
    double ias = sim.indicatedKnots();

    // Position, air data and attitude.
    t.setDouble(2, s.groundElevationM * 256.0);
    t.setDouble(60, s.onGround ? 1.0 : 0.0);
    t.setDouble(61, ias);
    t.setDouble(63, Airframe::kVmoKnots * 128.0);
    t.setDouble(64, mach * 20480.0);
    t.setDouble(65, s.verticalSpeed * 256.0);
    t.setDouble(69, 0.0);
    t.setDouble(71, s.latitudeDeg / kLatitudeUnit);
    t.setDouble(72, s.longitudeDeg / kLongitudeUnit);
    t.setDouble(73, s.altitudeM);
    double setting = t.getDouble(75);
    t.setDouble(74, atmosphere.indicatedAltitude(s.altitudeM, setting > 0.0 ? setting : Atmosphere::kStandardPressureHpa) / kFoot);
    t.setDouble(78, -s.pitch / kDegree);
    t.setDouble(80, -s.bank / kDegree);
    double trueHeading = wrap360(s.headingTrue / kDegree);
    t.setDouble(81, wrap360(trueHeading - s.magneticVariationDeg));
    t.setDouble(82, s.magneticVariationDeg);
    t.setDouble(86, trueHeading);
    t.setDouble(341, sat);
    t.setDouble(800, sat);
    // Ram rise works on the absolute temperature; the token is in units of 256 deg C.
    t.setDouble(350, (air.temperatureK * (1.0 + 0.2 * mach * mach) - 273.15) / 256.0);
    t.setDouble(343, s.windSpeedKt);
    t.setDouble(344, s.windFromDeg);
    t.setDouble(351, s.loadFactor * 624.0);
    t.setDouble(614, s.altitudeM - s.groundElevationM);
    t.setDouble(789, s.alpha);
    const AeroReadout& aero = sim.model().readout();
    double margin = std::clamp((aero.stallAlpha - s.alpha) / (2.0 * kDegree), 0.0, 1.0);
    t.setDouble(349, 16384.0 * margin);
    double c = std::cos(s.headingTrue), sn = std::sin(s.headingTrue);
    t.setDouble(551, (s.northSpeed * c + s.eastSpeed * sn) / kFoot);
    t.setDouble(552, (-s.northSpeed * sn + s.eastSpeed * c) / kFoot);
    t.setDouble(832, std::hypot(s.northSpeed, s.eastSpeed));

    // Surfaces and gear.
    t.setDouble(326, s.spoilerLeft);
    t.setDouble(327, s.spoilerRight);
    t.setDouble(329, s.flapDeg / 35.0 * 16384.0);
    t.setDouble(330, s.flapDeg / 35.0 * 16384.0);
    t.setDouble(332, s.gear[0]);
    t.setDouble(333, s.gear[1]);
    t.setDouble(334, s.gear[2]);
    t.setDouble(786, s.rudderCommand * 0.44);
    t.setDouble(787, s.rudderTrim);

    // Autopilot outputs.
    HostInternals& internals = host.internals();
    bool yawDamper = internals.readInternal<std::int32_t>(kYawDamperWord) != 0;
    t.setDouble(114, yawDamper ? 1.0 : 0.0);
    t.setDouble(793, -sim.autopilot().pitchCommand() / kDegree);
    t.setDouble(794, -sim.autopilot().bankCommand() / kDegree);

    // Engines, electrics and hydraulics.
    t.setDouble(267, FlightSimulation::kEngines);
    t.setDouble(126, (1 << FlightSimulation::kEngines) - 1);
    bool anyTurning = false, lowOil = false;
    for (int i = 0; i < kTrackedEngines; ++i) {
        bool real = i < FlightSimulation::kEngines;
        const Engine* e = real ? &sim.engine(i) : nullptr;
        double n1 = e ? e->n1() : 0.0, n2 = e ? e->n2() : 0.0;
        bool turning = n2 > 1.0;
        anyTurning |= turning;
        if (real) lowOil |= e->oilPressurePsi() < 25.0;
        t.setDouble(131 + 35 * i, e && e->burning() ? 1.0 : 0.0);
        t.setDouble(140 + 35 * i, 0.0);
        t.setDouble(149 + 35 * i, real ? 16384.0 * 0.95 : 0.0);
        t.setDouble(560 + 10 * i, real ? 1.0 : 0.0);
        t.setDouble(561 + 10 * i, e ? rankine(e->oilTempC()) : 0.0);
        t.setDouble(562 + 10 * i, e ? e->oilPressurePsi() / kOilPressureUnit : 0.0);
        t.setDouble(567 + 10 * i, e ? rankine(e->egtC()) : 0.0);
        t.setDouble(624 + 19 * i, n1);
        t.setDouble(625 + 19 * i, n2);
        t.setDouble(630 + 19 * i, e ? e->epr() : 0.0);
        t.setDouble(631 + 19 * i, e ? rankine(e->egtC()) : 0.0);
        t.setDouble(634 + 19 * i, turning ? 2.5 * n2 : 0.0);
        t.setDouble(638 + 19 * i, e ? e->fuelFlowLbPerHour() : 0.0);
        t.setDouble(641 + 19 * i, e ? e->reverser() : 0.0);
        t.setDouble(642 + 19 * i, std::min(10.0, n1 / 100.0 * 1.2));
        t.setDouble(887 + i, 0.0);
        t.setDouble(899 + i, turning && t.getDouble(895 + i) != 0.0 ? 10.0 + 0.3 * n2 : 0.0);
    }
    Electrics::publish(sim, t);
    t.setDouble(381, lowOil ? 1.0 : 0.0);
    t.setDouble(824, anyTurning ? 1.0 : 0.0);
    FuelTanks(internals).publish(t);

    // Aircraft variables.
    av.set(24, 0, s.trueAirspeed / kKnot);
    av.set(72, 0, s.pitchInput);
    av.set(74, 0, s.rollInput);
    av.set(77, 0, s.rudderInput);
    av.set(82, 0, s.elevatorTrim);
    av.set(100, 0, s.flapDeg);
    av.set(102, 0, s.slatDeg);
    av.set(143, 0, s.aileronCommand * 100.0);
    av.set(145, 0, -s.elevatorCommand * 100.0);
    av.set(158, 0, 25.0);
    av.set(175, 0, sim.grossWeightLb());
    av.set(177, 0, Airframe::kEmptyWeightLb);
    av.set(524, 0, yawDamper ? 1.0 : 0.0);
}

}  // namespace host::flight
