#pragma once
// The module on the stand-in host with a running twin-jet: the host applies
// the autopilot, throttle and autothrottle events the module sends, and an
// optional small engine and flight model closes the speed loops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/gated_key_events.h"
#include "systems/thrust_levers.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace token = platform::gauge::token;

namespace autoflight_test {

using Event = std::pair<std::uint32_t, std::int32_t>;

class AutoflightTest : public SpineTest {
protected:
    // Starts the panel with two engines running at idle, parked or in flight.
    void startRunning(bool inFlight = false, double altitudeFt = 0.0) {
        start({"System", "Flight Control Unit"});
        host::parkAircraft(*sim);
        auto& t = sim->tokens();
        for (int i = 0; i < 2; ++i) {
            t.setDouble(token::engine(token::kEngineCombustion, i), 1.0);   // combustion
            t.setDouble(token::engine(token::kEngineN1, i), idleN1(altitudeFt));
        }
        t.setDouble(token::kFlightDirector, 1.0);   // flight director on
        t.setDouble(token::kBaroAltitude, altitudeFt);
        setInFlight(inFlight);
        host::SimHost* h = sim.get();
        sim->addEventEffect([h](std::uint32_t id, std::int32_t value) { applyHostAutopilot(h->tokens(), id, value); });
        sim->runFrame();
    }

    // The module's own key-event hook routes the autoflight's host events
    // (autopilot master, stick keys, A/THR arm, the 1 s gate); nothing to add.
    void routeAutoflightEvents() {}

    void setInFlight(bool inFlight, double radioFeet = 3000.0) {
        auto& t = sim->tokens();
        t.setDouble(token::kOnGround, inFlight ? 0.0 : 1.0);
        t.setDouble(token::kHeightAboveGround, 3.0 + (inFlight ? radioFeet / 3.2808399 : 0.0));
        // Airborne without an airspeed the aircraft would sit below its stall
        // speed, and the fly-by-wire low-speed protection would take over.
        if (inFlight && t.getDouble(token::kIndicatedAirspeed) <= 0.0) t.setDouble(token::kIndicatedAirspeed, 250.0);
    }
    void setIas(double knots) { sim->tokens().setDouble(token::kIndicatedAirspeed, knots); }
    void setVerticalSpeed(double fpm) { sim->tokens().setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(fpm)); }
    void setAltitude(double feet) { sim->tokens().setDouble(token::kBaroAltitude, feet); }
    void setN1(int engine, double n1) { sim->tokens().setDouble(token::engine(token::kEngineN1, engine), n1); }
    void setOutsideAirTemperature(double celsius) { sim->tokens().setDouble(token::kAmbientTemperature, celsius); }
    void setGrossWeightKg(double kg) { sim->aircraft().set(175, 0, kg / 0.4536); }
    void setGearUp(bool up) {
        for (std::int32_t id : {token::kNoseGear, token::kLeftGear, token::kRightGear}) sim->tokens().setDouble(id, up ? 0.0 : 16383.0);
    }
    // The flap handle at a detent (0..5) and the trailing-edge flaps at a host position (0..16384).
    void setFlapHandle(int detent) { sim->tokens().setDouble(token::kFlapHandle, detent * 3276.8); }
    void setTrailingEdgeFlaps(double position) {
        sim->tokens().setDouble(token::kLeftTrailingEdgeFlap, position);
        sim->tokens().setDouble(token::kRightTrailingEdgeFlap, position);
    }
    // Token changes reach the module at the next frame's refresh.
    void refresh() { sim->runFrame(); }

    static double idleN1(double altitudeFt) { return 23.5 + altitudeFt / 1500.0; }

    ThrustLevers& thrust() { return *engineControlObject(); }
    AutoflightLogic& af() { return *sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }
    Fmgc& fmgc() { return *sharedData().getPointer<Fmgc>(kSlotFmgc); }

    // Events the module sent from a test's direct call reach the host here,
    // as they would after the callback that sent them.
    void deliver() { sim->keyEvents().deliver(sim->clock().now()); }
    // The module's events since the last mark.
    void mark() {
        deliver();
        mark_ = sim->keyEvents().log().size();
    }
    std::vector<Event> sent() {
        deliver();
        std::vector<Event> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = mark_; i < log.size(); ++i) {
            if (log[i].origin == host::EventOrigin::Module) out.emplace_back(log[i].id, log[i].value);
        }
        return out;
    }
    int sentCount(std::uint32_t id) {
        int n = 0;
        for (const Event& e : sent()) n += e.first == id ? 1 : 0;
        return n;
    }
    // The value of the last event `id` since the mark, or `none`.
    std::int32_t lastValue(std::uint32_t id, std::int32_t none = -99999) {
        std::int32_t v = none;
        for (const Event& e : sent()) {
            if (e.first == id) v = e.second;
        }
        return v;
    }

    // A point-mass twin: N1 follows the throttles with a 2 s lag, the speed
    // follows thrust minus drag and the climb, the climb follows the host
    // autopilot's vertical-speed command. Crude, but with the stand-in host's
    // sign and scale conventions.
    void addFlightModel(double ias, double altitudeFt) {
        model_.ias = ias;
        model_.altitude = altitudeFt;
        sim->addSimulationStep([this](double dt) { stepFlightModel(dt); });
    }
    struct Model {
        double ias = 250.0;
        double altitude = 10000.0;
        double vs = 0.0;   // fpm
        double n1[2] = {40.0, 40.0};
        bool frozen = false;   // speed and altitude held while the module settles
        // How far below the N1 of its thrust the model's engines run: a test
        // tuned on a given N1 limit keeps its thrust at another limit.
        double n1Offset = 0.0;
    } model_;

private:
    static void applyHostAutopilot(host::TokenTable& t, std::uint32_t id, std::int32_t value) {
        auto toggle = [&](std::int32_t token) { t.setDouble(token, t.getDouble(token) != 0.0 ? 0.0 : 1.0); };
        switch (id) {
            case 65580: toggle(103); break;
            case 65860: toggle(123); break;
            case 65798: toggle(106); break;
            case 65807: t.setDouble(token::kHeadingHold, 1.0); break;
            case 65815: t.setDouble(token::kHeadingHold, 0.0); break;
            case 66106: t.setDouble(token::kHeadingHold, 1.0); t.setDouble(token::kNavHold, 0.0); t.setDouble(token::kApproachHold, 0.0); t.setDouble(token::kGlideslopeHold, 0.0); break;
            case 65805: t.setDouble(token::kNavHold, 1.0); break;
            case 65813: t.setDouble(token::kNavHold, 0.0); break;
            case 65806: t.setDouble(token::kApproachHold, 1.0); break;
            case 65814: t.setDouble(token::kApproachHold, 0.0); t.setDouble(token::kGlideslopeHold, 0.0); break;
            case 66103: t.setDouble(token::kAltitudeHold, 1.0); break;
            case 66104: t.setDouble(token::kAltitudeHold, 0.0); break;
            case 66124: t.setDouble(token::kAutopilotAltitude, value); break;
            case 66036: t.setDouble(token::kAutopilotVerticalSpeed, value); break;
            case 66037: t.setDouble(token::kAutopilotSpeed, value); break;
            case 66038: t.setDouble(token::kAutopilotMach, value / 100.0); break;
            case 66042: t.setDouble(token::kAutopilotHeading, ((value % 360) + 360) % 360); break;
            default:
                if (id >= 65820 && id <= 65823) t.setDouble(token::engine(token::kEngineThrottle, static_cast<int>(id - 65820)), value);
                break;
        }
    }

    void stepFlightModel(double dt) {
        auto& t = sim->tokens();
        Model& m = model_;
        double idle = idleN1(m.altitude);
        double thrust = 0.0;
        for (int i = 0; i < 2; ++i) {
            double throttle = std::clamp(t.getDouble(token::engine(token::kEngineThrottle, i)), 0.0, 16384.0) / 16384.0;
            double target = idle + (102.0 - idle) * throttle - m.n1Offset;
            m.n1[i] += (target - m.n1[i]) * dt / 2.0;
            t.setDouble(token::engine(token::kEngineN1, i), m.n1[i]);
            thrust += m.n1[i] + m.n1Offset;
        }
        // Host autopilot: altitude hold as a V/S-to-target mode.
        if (t.getDouble(token::kAutopilotMaster) != 0.0 && t.getDouble(token::kAltitudeHold) != 0.0) {
            double target = t.getDouble(token::kAutopilotAltitude);
            double limitFpm = std::fabs(t.getDouble(token::kAutopilotVerticalSpeed));
            double cmd = std::clamp(5.0 * (target - m.altitude), -limitFpm, limitFpm);
            m.vs += std::clamp(cmd - m.vs, -1500.0 * dt, 1500.0 * dt);
        }
        // Speed: thrust (sum of N1, about 170 % balances 250 kt level) against
        // drag, less the climb: 1000 ft/min costs 0.5 kt/s.
        if (!m.frozen) {
            double accel = (thrust - (100.0 + 0.28 * m.ias)) * 0.05 - m.vs * 0.0005;
            m.ias += accel * dt;
            m.altitude += m.vs / 60.0 * dt;
        }
        t.setDouble(token::kIndicatedAirspeed, m.ias);
        t.setDouble(token::kBaroAltitude, m.altitude);
        t.setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(m.vs));
        t.setDouble(token::kMach, host::units::machFromMach(m.ias / 600.0));
        t.setDouble(token::kBodyVelocityZ, m.ias / 0.5926355);
    }

    std::size_t mark_ = 0;
};

}  // namespace autoflight_test
