/*
 * Runs the aircraft inside the host: places it, steps it, applies events to it and reads or sets
 * its quantities by name. The host's tokens carry lever and switch positions, its internals hold
 * the fuel, and state_ holds the motion; every path that changes the aircraft ends by publishing
 * these to the host. attach must come before placing or stepping, which do nothing without a host.
 * In a step, controls and actuators come first, then the autopilot, the engines, the terrain and
 * the flight model, so each works with what the earlier ones have just set.
 */
#include "host/flight/flight_simulation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/sim_host.h"
#include "host/writer_event_effects.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
// The lowest tenth of the forward range, 1638.4 units, counts as idle.
constexpr double kIdleRegion = 0.1 * 16384.0;
constexpr double kHpaPerInHg = 33.8638866667;
constexpr int kSelectorBoth = 16;
constexpr int kAutobrakeOff = 1;
constexpr int kPushbackState = 560;
constexpr double kNoPushback = 3.0;
constexpr double kPushbackSpeed = 1.5;                // m/s
constexpr double kPushbackTurnRate = 3.0 * kDegree;   // per second
}  // namespace

// Gives the state a usable weight before a host, and so any fuel, is known.
FlightSimulation::FlightSimulation() {
    state_.weightLb = zeroFuelWeightLb_;
}

// Keeps a plain pointer to the host and hands it callbacks that capture this. The object must
// therefore stay at its address for as long as the host can call them, and the host must outlive
// its use here.
void FlightSimulation::attach(SimHost& host) {
    host_ = &host;
    // Set before any step runs, so the aircraft does not begin under a tug.
    host.aircraft().set(kPushbackState, 0, kNoPushback);
    host.addSimulationStep([this](double dt) { step(dt); });
    host.addEventEffect([this](std::uint32_t id, std::int32_t value) { applyEvent(id, value); });
    // The receivers, transponder and autobrake follow what the cockpit's writers send.
    addWriterEventEffects(host);
    // Comes last, since placing writes tokens and fuel through host_.
    place(Placement{});
}

double FlightSimulation::grossWeightLb() const {
    // The tanks live in the host's internals, so without a host only the zero-fuel weight is
    // known.
    if (!host_) return zeroFuelWeightLb_;
    return zeroFuelWeightLb_ + FuelTanks(host_->internals()).totalPounds();
}

double FlightSimulation::indicatedKnots() const { return FlightModel::indicatedAirspeed(state_, atmosphere_) / kKnot; }

bool FlightSimulation::loadWorld(const std::string& folder, std::string* why) {
    WorldData read;
    // Loads into a local object first; if that fails, the current world and its users stay as they
    // were.
    if (!read.load(folder, why)) return false;
    world_ = std::move(read);
    // The radios and terrain hold the address of world_, not a copy, so world_ must stay where it
    // is.
    radios_.setWorld(&world_);
    terrain_.setWorld(&world_);
    return true;
}

// Starts a fresh flight at a place. An unknown runway returns before anything is changed, with the
// reason in why; a missing host returns false without one.
bool FlightSimulation::place(const Placement& given, std::string* why) {
    if (!host_) return false;
    Placement p = given;
    if (!p.airport.empty()) {
        RunwayThreshold threshold;
        if (!world_.threshold(p.airport, p.runway, &threshold)) {
            if (why) *why = "no runway " + p.runway + " at " + p.airport + " in the world";
            return false;
        }
        // Goes back from the threshold against the runway heading, onto the extended centreline.
        // For a heading of 90 and 5 miles the aircraft stands 5 miles west; a negative distance
        // counts as 0.
        destination(threshold.latitudeDeg, threshold.longitudeDeg, threshold.headingTrueDeg + 180.0, std::max(0.0, p.distanceNm),
                    &p.latitudeDeg, &p.longitudeDeg);
        // The runway's heading and elevation replace those given in the placement.
        p.headingDeg = threshold.headingTrueDeg;
        p.groundElevationFt = threshold.airportElevationFt;
    }
    TokenTable& t = host_->tokens();
    // A new state drops all motion and control inputs but keeps the wind and the magnetic
    // variation. The atmosphere is a separate member, so its pressure and temperature settings
    // survive too.
    FlightState fresh;
    fresh.windSpeedKt = state_.windSpeedKt;
    fresh.windFromDeg = state_.windFromDeg;
    fresh.magneticVariationDeg = state_.magneticVariationDeg;
    state_ = fresh;
    actuators_ = AircraftActuators{};
    state_.latitudeDeg = std::clamp(p.latitudeDeg, -89.999, 89.999);
    state_.longitudeDeg = p.longitudeDeg;
    // Kept in a member because followGround passes it to the terrain on every step.
    baseGroundM_ = p.groundElevationFt * kFoot;
    state_.groundElevationM = terrain_.elevationM(state_.latitudeDeg, state_.longitudeDeg, baseGroundM_);
    // Adding a turn first makes a heading of -90 come out as 270.
    state_.headingTrue = std::fmod(p.headingDeg + 360.0, 360.0) * kDegree;
    // The placement's weight is without fuel. The tanks are loaded next and only then is the gross
    // weight taken, because it reads them.
    zeroFuelWeightLb_ = p.weightLb;
    FuelTanks(host_->internals()).load(p.fuelLb);
    state_.weightLb = grossWeightLb();

    // The detent indexes the angle tables below, so it is held within them. Handle, flaps and
    // slats are all set to the same detent, so nothing travels after placing.
    int detent = std::clamp(p.flapDetent, 0, Airframe::kDetents - 1);
    t.setDouble(token::kFlapHandle, detent * 3276.8);
    state_.flapDeg = Airframe::kFlapAngles[detent];
    state_.slatDeg = Airframe::kSlatAngles[detent];

    double groundAltitude = state_.groundElevationM + Airframe::kGearHeight;
    // An altitude that is not finite, or less than a metre above standing height, means on the
    // ground.
    bool inAir = std::isfinite(p.altitudeFt) && p.altitudeFt * kFoot > groundAltitude + 1.0;
    state_.onGround = !inAir;
    state_.altitudeM = inAir ? p.altitudeFt * kFoot : groundAltitude;
    AirData air = atmosphere_.at(state_.altitudeM);
    // Needs the air at the final altitude, so it follows the choice between air and ground.
    double tas = Atmosphere::trueFromIndicated(std::max(0.0, p.indicatedKnots) * kKnot, air);
    // On the ground the gear is down whatever the placement asks.
    bool gearDown = p.gearDown || !inAir;
    t.setDouble(token::kGearHandle, gearDown ? 16383.0 : 0.0);
    state_.gear.fill(gearDown ? 16383.0 : 0.0);
    // The parking brake is set only for an aircraft standing still on the ground.
    t.setDouble(token::kParkingBrake, inAir || p.indicatedKnots > 0.0 ? 0.0 : 1.0);
    // These three are filled in only when absent, so a later placement keeps what the cockpit has
    // selected.
    if (!t.has(token::kFuelSelector)) t.setDouble(token::kFuelSelector, kSelectorBoth);
    if (!t.has(token::kAutobrake)) t.setInt(token::kAutobrake, kAutobrakeOff);
    if (!t.has(token::kAltimeterHpa)) {
        t.setDouble(token::kAltimeterHpa, Atmosphere::kStandardPressureHpa);
        t.setDouble(token::kAltimeterInHg, Atmosphere::kStandardPressureHpa / kHpaPerInHg);
    }

    double mach = tas / air.speedOfSound;
    double sigma = air.density / Atmosphere::kSeaLevelDensity;
    // Stays 0 on the ground, which setRunning takes as idle.
    double levelN1 = 0.0;
    if (inAir) {
        // Trimmed level flight: the angle of attack for 1 g, the elevator that holds it, the thrust that balances the drag.
        state_.trueAirspeed = tas;
        double c = Airframe::configuration(state_.flapDeg, state_.slatDeg);
        // The floor of 30 m/s keeps the lift coefficient finite when placed in the air with hardly
        // any speed.
        double q = 0.5 * air.density * std::max(tas, 30.0) * std::max(tas, 30.0);
        double cl = state_.weightLb * kPound * kGravity / (q * Airframe::kWingArea);
        // Inverts the lift line for the needed coefficient, but stops at the angle of maximum
        // lift. Placed too slow, the aircraft starts at the stall angle and sinks.
        state_.alpha = std::min((cl - Airframe::interpolate(Airframe::kLiftAtZeroAlpha, c)) / Airframe::kLiftSlope,
                                (Airframe::maxLift(c, state_.weightLb) - Airframe::interpolate(Airframe::kLiftAtZeroAlpha, c)) /
                                    Airframe::kLiftSlope);
        state_.pitch = state_.alpha;
        // The inverse of commandedAlpha with no trim: with a trim angle of 4 degrees and 1 degree
        // needed, the command is 3 / 6, or 0.5. The first steps then hold the angle instead of
        // pitching away.
        state_.elevatorCommand = (Airframe::interpolate(Airframe::kTrimAlphaDeg, c) * kDegree - state_.alpha) / (6.0 * kDegree);
        double cd = Airframe::dragCoefficient(c, gearDown ? 1.0 : 0.0, 0.0, cl, mach);
        // In level flight thrust equals drag, shared evenly among the engines, and n1ForThrust
        // finds the N1 for one share.
        double perEngine = q * Airframe::kWingArea * cd / kEngines;
        levelN1 = Engine::n1ForThrust(perEngine, sigma, mach);
    } else {
        // The given speed is taken for both the roll and the airspeed; the first ground step works
        // out the airspeed again with the wind.
        state_.groundRollSpeed = tas;
        state_.trueAirspeed = tas;
    }

    double ambient = air.temperatureK - 273.15;
    double altitudeFt = state_.altitudeM / kFoot;
    for (int i = 0; i < kEngines; ++i) {
        double throttle = 0.0;
        if (p.enginesRunning) {
            engines_[i].setRunning(altitudeFt, ambient, levelN1);
            double idle = Engine::idleN1(altitudeFt);
            // Places the lever in proportion between idle and the greatest N1, so the engine keeps
            // its speed. At sea level idle is 23.5, so an N1 of 62.75 is halfway and gives 8192.
            throttle = std::max(0.0, (engines_[i].n1() - idle) / (Engine::kMaxN1 - idle) * 16384.0);
        } else {
            engines_[i].setStopped(ambient);
        }
        // The switches must agree with the engine state: a running engine with its valve token at
        // 0 would be reported as starved by stepEngines.
        t.setDouble(token::engine(token::kEngineThrottle, i), throttle);
        t.setDouble(token::engine(token::kEngineStarter, i), 0.0);
        t.setDouble(token::engine(token::kEngineGeneratorSwitch, i), p.enginesRunning ? 1.0 : 0.0);
        t.setDouble(token::engine(token::kEngineFuelValve, i), p.enginesRunning ? 1.0 : 0.0);
    }
    t.setDouble(token::kBatteryMaster, p.enginesRunning ? 1.0 : 0.0);
    t.setDouble(token::kAvionicsMaster, p.enginesRunning ? 1.0 : 0.0);
    // Matching the flag to the new state keeps the first step from taking a ground placement for a
    // touchdown.
    wasOnGround_ = state_.onGround;
    double along = state_.onGround ? state_.groundRollSpeed : state_.trueAirspeed;
    double toward = (state_.windFromDeg + 180.0) * kDegree;
    double wind = state_.onGround ? 0.0 : state_.windSpeedKt * kKnot;
    // Fills in the ground velocity now, since the radios and tokens below read the state before
    // any step has moved it.
    state_.northSpeed = along * std::cos(state_.headingTrue) + wind * std::cos(toward);
    state_.eastSpeed = along * std::sin(state_.headingTrue) + wind * std::sin(toward);
    actuators_.step(state_, t, ActuatorInputs{}, 0.0);   // the brake tokens of the parked aircraft
    if (radios_.world()) radios_.setWorld(&world_);      // stations are found again from the new place
    radios_.step(state_, t);
    // Must precede the heading bug, which is read back from the magnetic heading token.
    publish();
    // The heading bug on the aircraft's heading, as for a parked aircraft, also in the air.
    t.setDouble(token::kAutopilotHeading, t.getDouble(token::kMagneticHeading));
    return true;
}

// Gathers each engine's conditions from the tokens and the air, steps it, then burns what it used.
// The air and Mach come from the caller, taken before the aircraft moves.
void FlightSimulation::stepEngines(double dt, const AirData& air, double mach) {
    TokenTable& t = host_->tokens();
    FuelTanks tanks(host_->internals());
    int selector = t.getInt32(token::kFuelSelector);
    bool crossfeed = t.getDouble(token::kCrossfeed) != 0.0;
    for (int i = 0; i < kEngines; ++i) {
        EngineConditions c;
        c.throttle = t.getDouble(token::engine(token::kEngineThrottle, i));
        c.starterEngaged = t.getDouble(token::engine(token::kEngineStarter, i)) != 0.0;
        // Needs both an open valve and a tank that feeds this engine under the current selection.
        c.fuelAvailable = t.getDouble(token::engine(token::kEngineFuelValve, i)) != 0.0 && tanks.feeds(i, selector, crossfeed);
        c.altitudeFt = state_.altitudeM / kFoot;
        c.mach = mach;
        c.densityRatio = air.density / Atmosphere::kSeaLevelDensity;
        c.ambientC = air.temperatureK - 273.15;
        engines_[i].step(dt, c);
        // Pounds per hour become pounds for this step: 3600 lb/h over 0.05 s burns 0.05 lb. The
        // next engine in the loop already sees the tanks reduced.
        tanks.burn(i, selector, crossfeed, engines_[i].fuelFlowLbPerHour() * dt / 3600.0);
    }
}

// Advances the whole aircraft by dt seconds. The order matters: each stage below uses results of
// those before it, and publishing comes last so that the tokens show the finished step.
void FlightSimulation::step(double dt) {
    if (!host_ || dt <= 0.0) return;
    TokenTable& t = host_->tokens();
    // Air and Mach are taken once, before the motion, and serve the engines for the whole step.
    AirData air = atmosphere_.at(state_.altitudeM);
    double mach = state_.trueAirspeed / air.speedOfSound;

    // When a key nudge runs out, all inputs and commands return to centre before anything below
    // reads them.
    if (state_.nudgeTime > 0.0) {
        state_.nudgeTime -= dt;
        if (state_.nudgeTime <= 0.0) {
            state_.nudgeTime = 0.0;
            state_.pitchInput = state_.rollInput = state_.rudderInput = 0.0;
            state_.elevatorCommand = state_.aileronCommand = state_.rudderCommand = 0.0;
        }
    }

    ActuatorInputs in;
    // Starts below any lever position, so an aircraft in full reverse still yields its true
    // maximum.
    double maxThrottle = -1e9;
    for (int i = 0; i < kEngines; ++i) maxThrottle = std::max(maxThrottle, t.getDouble(token::engine(token::kEngineThrottle, i)));
    // Tests the highest lever, so one advanced throttle is enough to make this false. Reverse
    // counts as idle.
    in.throttlesAtIdle = maxThrottle <= kIdleRegion;
    // The model sets onGround late in a step and wasOnGround_ is updated below, so this holds for
    // just the one step after a touchdown.
    in.justTouchedDown = state_.onGround && !wasOnGround_;
    in.indicatedKnots = indicatedKnots();
    double brakes = actuators_.step(state_, t, in, dt);
    wasOnGround_ = state_.onGround;

    // Reads the coefficients the model left on the previous step and runs before the model, so its
    // commands take effect in this one.
    autopilot_.step(state_, model_.readout(), atmosphere_, t, host_->internals().bankLimit(), dt);
    stepEngines(dt, air, mach);

    Forces forces;
    for (const Engine& e : engines_) forces.thrust += e.thrust();
    forces.brakeFraction = brakes;
    forces.parkingBrake = t.getDouble(token::kParkingBrake) != 0.0;
    // Weighed after the burn, so the model flies with the fuel that is left.
    state_.weightLb = grossWeightLb();
    // The ground height must be current before the model tests for touchdown against it.
    followGround();
    model_.step(state_, atmosphere_, forces, dt);
    // Follows the model because it replaces the ground motion the model has just worked out.
    pushback(dt);
    radios_.step(state_, t);
    publish();
}

void FlightSimulation::followGround() {
    state_.groundElevationM = terrain_.elevationM(state_.latitudeDeg, state_.longitudeDeg, baseGroundM_);
    // On the wheels the aircraft rides the ground; in the air it keeps its altitude.
    if (state_.onGround) state_.altitudeM = state_.groundElevationM + Airframe::kGearHeight;
}

void FlightSimulation::pushback(double dt) {
    // A tug pushes while the pushback state is not 3; given -1.0 and a true
    // heading in the internals, it steers the nose toward that heading.
    if (!state_.onGround || host_->aircraft().get(kPushbackState, 0) == kNoPushback) return;
    HostInternals& internals = host_->internals();
    // Without the flag the tug pushes straight back along the present heading.
    if (internals.readInternal<double>(platform::gauge::host_block::kPushbackSteeringFlag) == -1.0) {
        double target = internals.readInternal<double>(platform::gauge::host_block::kPushbackHeading);
        if (std::isfinite(target)) {
            // The remainder gives the shorter way round: from 10 degrees to 350 it is -20, not
            // 340.
            double error = std::remainder(target - state_.headingTrue, 2.0 * kPi);
            // Limits the turn to 3 degrees per second, and a smaller error is closed exactly,
            // without swinging past.
            double turn = std::clamp(error, -kPushbackTurnRate * dt, kPushbackTurnRate * dt);
            state_.headingTrue = std::fmod(state_.headingTrue + turn + 2.0 * kPi, 2.0 * kPi);
        }
    }
    // Clears the roll speed so that thrust cannot build it up from step to step while the tug is
    // in charge.
    state_.groundRollSpeed = 0.0;
    // The minus signs move the aircraft tail first, opposite to its heading.
    state_.northSpeed = -kPushbackSpeed * std::cos(state_.headingTrue);
    state_.eastSpeed = -kPushbackSpeed * std::sin(state_.headingTrue);
    double radius = FlightModel::kEarthRadius + state_.altitudeM;
    // Moves the position on the same sphere as FlightModel::move, which knows nothing of the tug.
    state_.latitudeDeg += state_.northSpeed * dt / radius / kDegree;
    state_.longitudeDeg += state_.eastSpeed * dt / (radius * std::max(std::cos(state_.latitudeDeg * kDegree), 1e-6)) / kDegree;
}

void FlightSimulation::failEngine(int i) {
    // at() throws for an index out of range. Publishing straight after shows the failure without
    // waiting for a step.
    engines_.at(i).cutOff();
    publish();
}

void FlightSimulation::publish() {
    // Does nothing before attach, so setQuantity can be used without a host.
    if (host_) publishFlightTokens(*this, *host_);
}

void FlightSimulation::applyEvent(std::uint32_t id, std::int32_t value) {
    if (!host_) return;
    applyFlightEvent(*this, id, value);
    // What an event changes shows at once, so the next service reads it.
    radios_.step(state_, host_->tokens());
    // Unlike a step, an event moves no time forward; it only refreshes what the cockpit reads.
    publish();
}

namespace {
struct Range {
    double low, high;
};
// Built once on first use. Both ends of each range are accepted, and a name missing here cannot be
// set even if quantity can read it.
const std::map<std::string, Range>& settableRanges() {
    static const std::map<std::string, Range> ranges{
        {"latitude", {-90.0, 90.0}},        {"longitude", {-180.0, 180.0}},   {"altitude", {-1500.0, 60000.0}},
        {"ias", {0.0, 450.0}},              {"heading", {0.0, 360.0}},        {"bank", {-80.0, 80.0}},
        {"pitch", {-30.0, 30.0}},
        {"wind_speed", {0.0, 200.0}},       {"wind_direction", {0.0, 360.0}}, {"temperature_deviation", {-60.0, 60.0}},
        {"qnh", {900.0, 1100.0}},           {"variation", {-180.0, 180.0}},   {"ground_elevation", {-1500.0, 15000.0}},
        {"elevator", {-1.0, 1.0}},          {"aileron", {-1.0, 1.0}},         {"rudder", {-1.0, 1.0}},
        {"trim", {-100.0, 100.0}},          {"fuel", {0.0, 40000.0}},         {"zero_fuel_weight", {60000.0, 160000.0}},
    };
    return ranges;
}
}  // namespace

// Checks name and range before touching anything, so a refusal leaves the aircraft unchanged and
// puts the reason in why when it is given. Success weighs the aircraft again and publishes.
bool FlightSimulation::setQuantity(const std::string& name, double value, std::string* why) {
    auto it = settableRanges().find(name);
    if (it == settableRanges().end()) {
        if (why) *why = "unknown quantity \"" + name + "\"";
        return false;
    }
    // NaN fails no comparison with the limits, so it needs the separate finite test.
    if (!std::isfinite(value) || value < it->second.low || value > it->second.high) {
        if (why) *why = name + " out of range (" + std::to_string(it->second.low) + " .. " + std::to_string(it->second.high) + ")";
        return false;
    }
    FlightState& s = state_;
    AirData air = atmosphere_.at(s.altitudeM);
    // Stays just short of the poles, as in FlightModel::move.
    if (name == "latitude") s.latitudeDeg = std::clamp(value, -89.999, 89.999);
    else if (name == "longitude") s.longitudeDeg = value;
    else if (name == "altitude") {
        double ground = s.groundElevationM + Airframe::kGearHeight;
        // An altitude below the ground becomes the standing height on it.
        s.altitudeM = std::max(value * kFoot, ground);
        // More than a metre up, an aircraft on its wheels becomes airborne and takes the larger of
        // its two speeds along.
        if (s.altitudeM > ground + 1.0 && s.onGround) {
            s.onGround = false;
            s.trueAirspeed = std::max(s.trueAirspeed, s.groundRollSpeed);
        }
    } else if (name == "ias") {
        double tas = Atmosphere::trueFromIndicated(value * kKnot, air);
        s.trueAirspeed = tas;
        // On the ground the wheels must match the requested airspeed: with a 5 m/s headwind they
        // roll 5 m/s slower, or the next step would undo the setting.
        if (s.onGround) s.groundRollSpeed = tas + FlightModel::windAlongHeading(s);
    } else if (name == "heading") s.headingTrue = std::fmod(value, 360.0) * kDegree;
    else if (name == "bank") s.bank = s.onGround ? 0.0 : value * kDegree;
    else if (name == "pitch" && !s.onGround) {
        // The attitude through the flight path, at the angle of attack the aircraft flies.
        s.pitch = value * kDegree;
        // Keeps the angle of attack and tilts the path: a pitch of 5 degrees at an angle of attack
        // of 3 climbs at 2. On the ground the request has no effect, though the call still returns
        // true.
        s.pathAngle = s.pitch - s.alpha;
        s.verticalSpeed = s.trueAirspeed * std::sin(s.pathAngle);
    }
    else if (name == "wind_speed") s.windSpeedKt = value;
    else if (name == "wind_direction") s.windFromDeg = value;
    else if (name == "temperature_deviation") atmosphere_.temperatureDeviation = value;
    else if (name == "qnh") atmosphere_.seaLevelPressureHpa = value;
    else if (name == "variation") s.magneticVariationDeg = value;
    else if (name == "ground_elevation") {
        baseGroundM_ = value * kFoot;
        s.groundElevationM = terrain_.elevationM(s.latitudeDeg, s.longitudeDeg, baseGroundM_);
        // Lifts the aircraft when the new ground would rise above its wheels; higher up, it keeps
        // its altitude.
        if (s.onGround || s.altitudeM < s.groundElevationM + Airframe::kGearHeight) {
            s.altitudeM = s.groundElevationM + Airframe::kGearHeight;
        }
    } else if (name == "elevator") s.elevatorCommand = value;
    else if (name == "aileron") s.aileronCommand = value;
    else if (name == "rudder") s.rudderCommand = value;
    else if (name == "trim") s.elevatorTrim = value;
    else if (name == "fuel" && host_) FuelTanks(host_->internals()).load(value);
    else if (name == "zero_fuel_weight") zeroFuelWeightLb_ = value;
    // Done for every name, since fuel and zero-fuel weight both change the total.
    s.weightLb = grossWeightLb();
    publish();
    return true;
}

// Converts the state to cockpit units: knots, feet, degrees, and feet per minute for vertical
// speeds. An unknown name returns false and leaves value as it was. Height is measured from the
// wheels, so it reads 0 when standing.
bool FlightSimulation::quantity(const std::string& name, double* value) const {
    const FlightState& s = state_;
    AirData air = atmosphere_.at(s.altitudeM);
    double v;
    if (name == "latitude") v = s.latitudeDeg;
    else if (name == "longitude") v = s.longitudeDeg;
    else if (name == "altitude") v = s.altitudeM / kFoot;
    else if (name == "height") v = (s.altitudeM - s.groundElevationM - Airframe::kGearHeight) / kFoot;
    else if (name == "ias") v = indicatedKnots();
    else if (name == "tas") v = s.trueAirspeed / kKnot;
    else if (name == "mach") v = s.trueAirspeed / air.speedOfSound;
    else if (name == "ground_speed") v = std::hypot(s.northSpeed, s.eastSpeed) / kKnot;
    else if (name == "heading") v = s.headingTrue / kDegree;
    else if (name == "pitch") v = s.pitch / kDegree;
    else if (name == "bank") v = s.bank / kDegree;
    else if (name == "alpha") v = s.alpha / kDegree;
    else if (name == "vs") v = s.verticalSpeed / kFoot * 60.0;
    else if (name == "load_factor") v = s.loadFactor;
    else if (name == "on_ground") v = s.onGround ? 1.0 : 0.0;
    else if (name == "touchdown_vs") v = s.touchdownVerticalSpeed / kFoot * 60.0;
    else if (name == "weight") v = grossWeightLb();
    else if (name == "fuel") v = host_ ? FuelTanks(host_->internals()).totalPounds() : 0.0;
    else if (name == "flap") v = s.flapDeg;
    else if (name == "slat") v = s.slatDeg;
    else if (name == "gear") v = s.gear[0] / 16383.0;
    else if (name == "spoiler") v = s.spoilerLeft;
    else if (name == "elevator") v = s.elevatorCommand;
    else if (name == "aileron") v = s.aileronCommand;
    else if (name == "n1_1" || name == "n1_2") v = engines_[name.back() - '1'].n1();
    else if (name == "n2_1" || name == "n2_2") v = engines_[name.back() - '1'].n2();
    else if (name == "thrust") v = engines_[0].thrust() + engines_[1].thrust();
    else if (name == "stall_speed") v = Airframe::stallSpeedKnots(model_.readout().configuration, grossWeightLb());
    else if (name == "wind_speed") v = s.windSpeedKt;
    else if (name == "wind_direction") v = s.windFromDeg;
    else if (name == "ground_elevation") v = s.groundElevationM / kFoot;
    else return false;
    *value = v;
    return true;
}

}  // namespace host::flight
