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
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
// Zero Celsius on the Rankine scale, so rankine(15) is 27 + 491.67 = 518.67.
constexpr double kRankineOffset = 491.67;
// Dividing a pressure in psi by this gives token units: 55 psi becomes 16384, and 25 psi about
// 7447.
constexpr double kOilPressureUnit = 0.00335693359375;             // psi per unit
constexpr double kSquareInchesPerSquareFoot = 144.0;
// The host's tokens have four engine slots, more than kEngines fills, so the loop below writes the
// surplus ones too instead of leaving old values in them.
constexpr int kTrackedEngines = 4;

double rankine(double celsius) { return celsius * 1.8 + kRankineOffset; }
}  // namespace

// Takes the simulation as const and changes only the host. Much of the work is converting SI units
// and radians and flipping signs, so a new token needs its unit and sign checked against
// FlightState. A few inputs come from the host itself: the altimeter setting and fuel valves from
// the token table, the yaw damper from the internals.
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
    t.setDouble(token::kGroundElevation, s.groundElevationM * token::kGroundElevationPerMetre);
    t.setDouble(token::kOnGround, s.onGround ? 1.0 : 0.0);
    t.setDouble(token::kIndicatedAirspeed, ias);
    t.setDouble(token::kMaxOperatingSpeed, Airframe::kVmoKnots * token::kMaxOperatingSpeedPerKnot);
    t.setDouble(token::kMach, mach * token::kMachUnits);
    t.setDouble(token::kVerticalSpeed, s.verticalSpeed * token::kVerticalSpeedPerMetrePerSecond);
    t.setDouble(token::kSlipBall, 0.0);
    t.setDouble(token::kLatitude, s.latitudeDeg / kLatitudeUnit);
    t.setDouble(token::kLongitude, s.longitudeDeg / kLongitudeUnit);
    t.setDouble(token::kAltitude, s.altitudeM);
    // The altimeter setting is an input here. A zero or negative value, as before anything has set
    // it, falls back to standard pressure so that the altitude is never worked out from a
    // meaningless setting.
    double setting = t.getDouble(token::kAltimeterHpa);
    t.setDouble(token::kBaroAltitude, atmosphere.indicatedAltitude(s.altitudeM, setting > 0.0 ? setting : Atmosphere::kStandardPressureHpa) / kFoot);
    // The state counts nose up and right wing down as positive, the host the opposite: 5 degrees
    // nose up goes out as -5, and a 20 degree right bank as -20.
    t.setDouble(token::kPitch, -s.pitch / kDegree);
    t.setDouble(token::kBank, -s.bank / kDegree);
    double trueHeading = wrap360(s.headingTrue / kDegree);
    // Variation is positive east, so it is subtracted; the wrap keeps the result on the compass,
    // for example 2 true with 5 east gives 357.
    t.setDouble(token::kMagneticHeading, wrap360(trueHeading - s.magneticVariationDeg));
    t.setDouble(token::kMagneticVariation, s.magneticVariationDeg);
    t.setDouble(token::kTrueHeading, trueHeading);
    t.setDouble(token::kAmbientTemperature, sat);
    t.setDouble(token::kStaticAirTemperature, sat);
    // Ram rise works on the absolute temperature; the token is in units of 256 deg C.
    t.setDouble(token::kTotalAirTemperature, (air.temperatureK * (1.0 + 0.2 * mach * mach) - 273.15) / token::kTotalAirTemperatureUnit);
    t.setDouble(token::kWindSpeed, s.windSpeedKt);
    t.setDouble(token::kWindDirection, s.windFromDeg);
    t.setDouble(token::kLoadFactor, s.loadFactor * token::kLoadFactorPerG);
    t.setDouble(token::kHeightAboveGround, s.altitudeM - s.groundElevationM);
    t.setDouble(token::kVerticalServoAngle, s.alpha);
    const AeroReadout& aero = sim.model().readout();
    // Stall margin as a fraction of the last two degrees before the stall angle: two or more
    // degrees away gives 1, one degree gives 0.5 (published as 8192), and at or past the stall it
    // is 0.
    double margin = std::clamp((aero.stallAlpha - s.alpha) / (2.0 * kDegree), 0.0, 1.0);
    t.setDouble(token::kHostValue349, 16384.0 * margin);
    // Turns the ground velocity from north and east into forward (Z) and rightward (X) parts.
    // Heading east, cos is 0 and sin is 1, so Z is the east speed and X the negated north speed:
    // drifting north is drifting left. Both parts are divided by kFoot, while the ground velocity
    // token stays in metres per second.
    double c = std::cos(s.headingTrue), sn = std::sin(s.headingTrue);
    t.setDouble(token::kBodyVelocityZ, (s.northSpeed * c + s.eastSpeed * sn) / kFoot);
    t.setDouble(token::kBodyVelocityX, (-s.northSpeed * sn + s.eastSpeed * c) / kFoot);
    t.setDouble(token::kGroundVelocity, std::hypot(s.northSpeed, s.eastSpeed));

    // Surfaces and gear.
    t.setDouble(token::kLeftSpoiler, s.spoilerLeft);
    t.setDouble(token::kRightSpoiler, s.spoilerRight);
    // Full scale is 35 degrees, so 15 degrees gives about 7022. Both sides get the same figure
    // because the state holds one flap angle.
    t.setDouble(token::kLeftTrailingEdgeFlap, s.flapDeg / 35.0 * 16384.0);
    t.setDouble(token::kRightTrailingEdgeFlap, s.flapDeg / 35.0 * 16384.0);
    t.setDouble(token::kNoseGear, s.gear[0]);
    t.setDouble(token::kLeftGear, s.gear[1]);
    t.setDouble(token::kRightGear, s.gear[2]);
    t.setDouble(token::kRudderDeflection, s.rudderCommand * 0.44);
    t.setDouble(token::kRudderTrim, s.rudderTrim);

    // Autopilot outputs.
    HostInternals& internals = host.internals();
    // Read once and used both for the token and for aircraft variable 524 below, so the two cannot
    // disagree within a frame.
    bool yawDamper = internals.readInternal<std::int32_t>(platform::gauge::host_block::kYawDamperWord) != 0;
    t.setDouble(token::kYawDamper, yawDamper ? 1.0 : 0.0);
    // Negated like pitch and bank above, so commands and attitude share one sign convention.
    t.setDouble(token::kFlightDirectorPitch, -sim.autopilot().pitchCommand() / kDegree);
    t.setDouble(token::kFlightDirectorBank, -sim.autopilot().bankCommand() / kDegree);

    // Engines, electrics and hydraulics.
    t.setDouble(token::kEngineCount, FlightSimulation::kEngines);
    // One bit per engine, lowest first: two engines give binary 11, or 3.
    t.setDouble(token::kEngineSelection, (1 << FlightSimulation::kEngines) - 1);
    bool anyTurning = false, lowOil = false;
    for (int i = 0; i < kTrackedEngines; ++i) {
        bool real = i < FlightSimulation::kEngines;
        // Null for the surplus slots. Engine access is bounds checked and would throw for them, so
        // each use of e below has to be guarded.
        const Engine* e = real ? &sim.engine(i) : nullptr;
        double n1 = e ? e->n1() : 0.0, n2 = e ? e->n2() : 0.0;
        bool turning = n2 > 1.0;
        anyTurning |= turning;
        // One engine below 25 psi is enough for the warning. Surplus slots are left out, as they
        // have no engine to ask.
        if (real) lowOil |= e->oilPressurePsi() < 25.0;
        t.setDouble(token::engine(token::kEngineCombustion, i), e && e->burning() ? 1.0 : 0.0);
        t.setDouble(token::engine(token::kEngineTorque, i), 0.0);
        t.setDouble(token::engine(token::kEngineOilQuantity, i), real ? 16384.0 * 0.95 : 0.0);
        t.setDouble(token::engine(token::kEngineBleedValve, i), real ? 1.0 : 0.0);
        // A surplus slot gets a plain 0, not rankine(0), which would read as 491.67.
        t.setDouble(token::engine(token::kEngineOilTemperature, i), e ? rankine(e->oilTempC()) : 0.0);
        t.setDouble(token::engine(token::kEngineOilPressure, i), e ? e->oilPressurePsi() / kOilPressureUnit : 0.0);
        t.setDouble(token::engine(token::kEngineEgt, i), e ? rankine(e->egtC()) : 0.0);
        t.setDouble(token::engine(token::kEngineN1, i), n1);
        t.setDouble(token::engine(token::kEngineN2, i), n2);
        t.setDouble(token::engine(token::kEngineEpr, i), e ? e->epr() : 0.0);
        t.setDouble(token::engine(token::kEngineItt, i), e ? rankine(e->egtC()) : 0.0);
        t.setDouble(token::engine(token::kEnginePageValue, i), turning ? 2.5 * n2 : 0.0);
        t.setDouble(token::engine(token::kEngineFuelFlow, i), e ? e->fuelFlowLbPerHour() : 0.0);
        t.setDouble(token::engine(token::kEngineReverser, i), e ? e->reverser() : 0.0);
        // Grows with N1, reaching 1.2 at 100 percent; the cap of 10 would only matter above about
        // 833 percent.
        t.setDouble(token::engine(token::kEngineVibration, i), std::min(10.0, n1 / 100.0 * 1.2));
        t.setDouble(token::engine(token::kEngineEngineFire, i), 0.0);
        // Pounds per square foot, the host's unit: the module's low-pressure caution compares with 2000.
        const double fuelPsi = turning && t.getDouble(token::engine(token::kEngineFuelValve, i)) != 0.0 ? 10.0 + 0.3 * n2 : 0.0;
        // Pressure needs both a turning engine and an open fuel valve. At 60 percent N2 it is 28
        // psi, published as 4032; the 2000 mark is passed at about 13 percent N2, so an engine
        // just starting to turn still reads low.
        t.setDouble(token::engine(token::kEngineFuelPressure, i), fuelPsi * kSquareInchesPerSquareFoot);
    }
    Electrics::publish(sim, t);
    t.setDouble(token::kOilPressureWarning, lowOil ? 1.0 : 0.0);
    // Any one turning engine is enough; it has to follow the loop that gathers this.
    t.setDouble(token::kHydraulicSystem, anyTurning ? 1.0 : 0.0);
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
    // The elevator command is negative for nose up, so it is negated to make nose up positive:
    // -0.5 becomes 50.
    av.set(145, 0, -s.elevatorCommand * 100.0);
    av.set(158, 0, 25.0);
    av.set(175, 0, sim.grossWeightLb());
    av.set(177, 0, Airframe::kEmptyWeightLb);
    av.set(524, 0, yawDamper ? 1.0 : 0.0);

    // The clock is UTC: the time of day of the simulation clock. (The local time
    // stays unpublished, so the time of day the displays read stays day.)
    const double day = std::fmod(std::max(host.clock().now(), 0.0), 86400.0);
    // Seconds wrap at midnight: a clock of 90061 leaves 3661, giving hour 1 and minute 1. A
    // negative clock was raised to 0 first, since fmod keeps the sign and would give a negative
    // hour.
    t.setDouble(token::kZuluHour, std::floor(day / 3600.0));
    t.setDouble(token::kZuluMinute, std::floor(std::fmod(day, 3600.0) / 60.0));

    // What the host's calculator answers of the aircraft's place and attitude
    // (the weather radar reads them): the parked aircraft's values no longer hold.
    host.setCalculatorResult("(A:PLANE LATITUDE,Degrees)", s.latitudeDeg);
    host.setCalculatorResult("(A:PLANE LONGITUDE,Degrees)", s.longitudeDeg);
    host.setCalculatorResult("(A:PLANE ALTITUDE,meters)", s.altitudeM);
    host.setCalculatorResult("(A:PLANE HEADING DEGREES TRUE,Degrees)", trueHeading);
    // Has the same flipped sign as the pitch token, so readers of either see the same attitude.
    host.setCalculatorResult("(A:PLANE PITCH DEGREES,Degrees)", -s.pitch / kDegree);
}

}  // namespace host::flight
