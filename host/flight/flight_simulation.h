#pragma once
// The stand-in aircraft as one object the host steps each frame: flight
// model, engines, fuel, surfaces and gear, the host autopilot, and the key
// events that act on them. Its output is the host's tokens and aircraft
// variables in the host's own units; switches, handles and autopilot modes
// are read from (and set in) the token table, so a script can set them too.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/flight/aircraft_actuators.h"
#include "host/flight/airframe.h"
#include "host/flight/atmosphere.h"
#include "host/flight/engine.h"
#include "host/flight/flight_model.h"
#include "host/flight/flight_state.h"
#include "host/flight/fuel_tanks.h"
#include "host/flight/host_autopilot.h"
#include "host/flight/radios.h"
#include "host/flight/terrain.h"
#include "host/flight/world_data.h"

namespace host {
class SimHost;
}

namespace host::flight {

struct Placement {
    double latitudeDeg = 50.0333;
    double longitudeDeg = 8.5706;
    double groundElevationFt = 364.0;
    double altitudeFt = NAN;          // above sea level; not a number = on the ground
    double indicatedKnots = 0.0;
    double headingDeg = 250.0;        // true
    int flapDetent = 0;
    bool gearDown = true;
    bool enginesRunning = false;      // false: cold and dark
    double weightLb = Airframe::kEmptyWeightLb + Airframe::kDefaultPayloadLb;   // without fuel
    double fuelLb = 12000.0;
    // On a runway of the loaded world instead: its threshold, or this far
    // before it on the extended centre line, facing along it.
    std::string airport;
    std::string runway;
    double distanceNm = 0.0;
};

class FlightSimulation {
public:
    static constexpr int kEngines = 2;

    FlightSimulation();
    FlightSimulation(const FlightSimulation&) = delete;
    FlightSimulation& operator=(const FlightSimulation&) = delete;

    // Hooks the simulation into the host's frame and key events (the radio,
    // course, transponder and autobrake writers' events among them) and places
    // the aircraft parked, cold and dark. The simulation must outlive the host's frames.
    void attach(SimHost& host);
    bool attached() const { return host_ != nullptr; }
    // False, with the reason, for a runway the world does not hold.
    bool place(const Placement& placement, std::string* why = nullptr);
    // Reads the world's navigation aids and airports (nav.dat, apt.dat) from a
    // folder; the radios then receive them.
    bool loadWorld(const std::string& folder, std::string* why);
    const WorldData& world() const { return world_; }

    void step(double dt);
    void applyEvent(std::uint32_t id, std::int32_t value);

    // Named quantities a script can set and read: false for an unknown name or
    // a value out of its range, with the reason.
    bool setQuantity(const std::string& name, double value, std::string* why);
    bool quantity(const std::string& name, double* value) const;

    FlightState& state() { return state_; }
    const FlightState& state() const { return state_; }
    Atmosphere& atmosphere() { return atmosphere_; }
    const Atmosphere& atmosphere() const { return atmosphere_; }
    const Engine& engine(int i) const { return engines_.at(i); }
    Engine& engine(int i) { return engines_.at(i); }
    // The engine's flame goes out with its fuel valve open, as the host's engine failure gives it.
    void failEngine(int i);
    AircraftActuators& actuators() { return actuators_; }
    const HostAutopilot& autopilot() const { return autopilot_; }
    const FlightModel& model() const { return model_; }
    SimHost& host() { return *host_; }
    double grossWeightLb() const;
    double indicatedKnots() const;

private:
    void publish();
    void stepEngines(double dt, const AirData& air, double mach);
    void pushback(double dt);
    void followGround();

    SimHost* host_ = nullptr;
    FlightState state_;
    Atmosphere atmosphere_;
    FlightModel model_;
    AircraftActuators actuators_;
    HostAutopilot autopilot_;
    WorldData world_;
    Radios radios_;
    std::array<Engine, kEngines> engines_;
    Terrain terrain_;
    double baseGroundM_ = 0.0;   // the ground away from runways
    double zeroFuelWeightLb_ = Airframe::kEmptyWeightLb + Airframe::kDefaultPayloadLb;
    bool wasOnGround_ = true;
};

// The host tokens and aircraft variables of the simulation, written each frame.
void publishFlightTokens(const FlightSimulation& simulation, SimHost& host);
// The effects of the key events on the simulation (flight controls, throttles,
// engines, flaps, spoilers, gear, brakes, lights and switches, radio tuning, autopilot).
void applyFlightEvent(FlightSimulation& simulation, std::uint32_t id, std::int32_t value);

}  // namespace host::flight
