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
#include "systems/autoflight_logic.h"
#include "systems/gated_key_events.h"
#include "systems/thrust_levers.h"
#include "tests/frame/wiring/spine_fixture.h"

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
            t.setDouble(131 + 35 * i, 1.0);   // combustion
            t.setDouble(624 + 19 * i, idleN1(altitudeFt));
        }
        t.setDouble(792, 1.0);   // flight director on
        t.setDouble(74, altitudeFt);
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
        t.setDouble(60, inFlight ? 0.0 : 1.0);
        t.setDouble(614, 3.0 + (inFlight ? radioFeet / 3.2808399 : 0.0));
        // Airborne without an airspeed the aircraft would sit below its stall
        // speed, and the fly-by-wire low-speed protection would take over.
        if (inFlight && t.getDouble(61) <= 0.0) t.setDouble(61, 250.0);
    }
    void setIas(double knots) { sim->tokens().setDouble(61, knots); }
    void setVerticalSpeed(double fpm) { sim->tokens().setDouble(65, host::units::verticalSpeedFromFpm(fpm)); }
    void setAltitude(double feet) { sim->tokens().setDouble(74, feet); }
    void setN1(int engine, double n1) { sim->tokens().setDouble(624 + 19 * engine, n1); }
    void setOutsideAirTemperature(double celsius) { sim->tokens().setDouble(341, celsius); }
    void setGrossWeightKg(double kg) { sim->aircraft().set(175, 0, kg / 0.4536); }
    void setGearUp(bool up) {
        for (std::int32_t id : {332, 333, 334}) sim->tokens().setDouble(id, up ? 0.0 : 16383.0);
    }
    // The flap handle at a detent (0..5) and the trailing-edge flaps at a host position (0..16384).
    void setFlapHandle(int detent) { sim->tokens().setDouble(328, detent * 3276.8); }
    void setTrailingEdgeFlaps(double position) {
        sim->tokens().setDouble(329, position);
        sim->tokens().setDouble(330, position);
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
            case 65807: t.setDouble(106, 1.0); break;
            case 65815: t.setDouble(106, 0.0); break;
            case 66106: t.setDouble(106, 1.0); t.setDouble(105, 0.0); t.setDouble(112, 0.0); t.setDouble(111, 0.0); break;
            case 65805: t.setDouble(105, 1.0); break;
            case 65813: t.setDouble(105, 0.0); break;
            case 65806: t.setDouble(112, 1.0); break;
            case 65814: t.setDouble(112, 0.0); t.setDouble(111, 0.0); break;
            case 66103: t.setDouble(108, 1.0); break;
            case 66104: t.setDouble(108, 0.0); break;
            case 66124: t.setDouble(109, value); break;
            case 66036: t.setDouble(120, value); break;
            case 66037: t.setDouble(116, value); break;
            case 66038: t.setDouble(118, value / 100.0); break;
            case 66042: t.setDouble(107, ((value % 360) + 360) % 360); break;
            default:
                if (id >= 65820 && id <= 65823) t.setDouble(558 + 10 * static_cast<std::int32_t>(id - 65820), value);
                break;
        }
    }

    void stepFlightModel(double dt) {
        auto& t = sim->tokens();
        Model& m = model_;
        double idle = idleN1(m.altitude);
        double thrust = 0.0;
        for (int i = 0; i < 2; ++i) {
            double throttle = std::clamp(t.getDouble(558 + 10 * i), 0.0, 16384.0) / 16384.0;
            double target = idle + (102.0 - idle) * throttle - m.n1Offset;
            m.n1[i] += (target - m.n1[i]) * dt / 2.0;
            t.setDouble(624 + 19 * i, m.n1[i]);
            thrust += m.n1[i] + m.n1Offset;
        }
        // Host autopilot: altitude hold as a V/S-to-target mode.
        if (t.getDouble(103) != 0.0 && t.getDouble(108) != 0.0) {
            double target = t.getDouble(109);
            double limitFpm = std::fabs(t.getDouble(120));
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
        t.setDouble(61, m.ias);
        t.setDouble(74, m.altitude);
        t.setDouble(65, host::units::verticalSpeedFromFpm(m.vs));
        t.setDouble(64, host::units::machFromMach(m.ias / 600.0));
        t.setDouble(551, m.ias / 0.5926355);
    }

    std::size_t mark_ = 0;
};

}  // namespace autoflight_test
