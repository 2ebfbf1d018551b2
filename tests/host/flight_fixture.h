#pragma once
// A host with the stand-in aircraft attached and no module loaded: frames
// advance the clock and the simulation only.
#include <gtest/gtest.h>

#include <cmath>

#include "host/flight/flight_simulation.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace flight_test {

class FlightFixture : public ::testing::Test {
protected:
    FlightFixture() { flight.attach(host); }

    void run(double seconds) { host.runFrames(static_cast<int>(std::ceil(seconds / host.clock().step()))); }
    double token(int id) { return host.tokens().getDouble(id); }
    void setToken(int id, double v) { host.tokens().setDouble(id, v); }
    void event(std::uint32_t id, std::int32_t value = 0) { host.sendPilotEvent(id, value); }
    double sim(const char* name) const {
        double v = NAN;
        EXPECT_TRUE(flight.quantity(name, &v)) << name;
        return v;
    }
    void placeInAir(double altitudeFt, double ias, double heading = 90.0, int config = 0) {
        host::flight::Placement p;
        p.altitudeFt = altitudeFt;
        p.indicatedKnots = ias;
        p.headingDeg = heading;
        p.flapDetent = config;
        p.gearDown = config >= 3;
        p.enginesRunning = true;
        flight.place(p);
    }
    // The host autopilot holding the present altitude.
    void holdAltitude(double feet) {
        setToken(token::kAutopilotAltitude, feet);
        setToken(token::kAutopilotVerticalSpeed, 1000);
        setToken(token::kAutopilotMaster, 1);
        setToken(token::kAltitudeHold, 1);
    }

    // Declared first, so the host (whose unload still delivers events) goes first.
    host::flight::FlightSimulation flight;
    host::SimHost host;
};

}  // namespace flight_test
