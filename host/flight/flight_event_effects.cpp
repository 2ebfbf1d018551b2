// What each key event does to the stand-in aircraft once the module's hook has
// seen it: flight controls, throttles and engines, flaps, spoilers, gear,
// brakes, lights and switches, altimeter and the host autopilot's modes.
#include <algorithm>
#include <cmath>

#include "host/flight/flight_simulation.h"
#include "host/flight/radio_tuning.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr double kThrottleFull = 16384.0;
constexpr double kThrottleReverse = -8192.0;
constexpr double kAxisScale = 16384.0;
constexpr double kNudgeSeconds = 0.5;
constexpr double kNudgeInput = 10.0;          // percent
// Five steps cover the whole handle travel: 5 times 3276.8 is 16384.
constexpr double kFlapStep = 3276.8;
constexpr double kGearDown = 16383.0;
constexpr double kSpoilerFull = 16384.0;
constexpr double kBrakeFull = 32767.0;
constexpr double kRudderTrimStep = 0.0003;    // rad
constexpr double kHpaPerInHg = 33.8638866667;

// Any nonzero token counts as on, so 1 and 5 both become 0, and 0 becomes 1.
double toggled(const TokenTable& t, int id) { return t.getDouble(id) != 0.0 ? 0.0 : 1.0; }
// Turns a signed axis into a -1..1 command: 8192 gives 0.5, and values beyond 16384 either way
// stop at the ends.
double axis(std::int32_t value) { return std::clamp(value / kAxisScale, -1.0, 1.0); }
// Spreads the full axis travel over the forward range: -16384 gives 0, 0 gives 8192 and 16384
// gives full. An axis event therefore cannot ask for reverse.
double throttleAxis(std::int32_t value) { return std::clamp((value + 16384.0) / 2.0, 0.0, kThrottleFull); }

int throttleToken(int engine) { return token::engine(token::kEngineThrottle, engine); }

// Ignores an engine index out of range, so callers may pass one computed from an event id
// unchecked. The clamp admits reverse, unlike the one in stepThrottle.
void setThrottle(TokenTable& t, int engine, double value) {
    if (engine < 0 || engine >= FlightSimulation::kEngines) return;
    t.setDouble(throttleToken(engine), std::clamp(value, kThrottleReverse, kThrottleFull));
}
// Keyboard steps stay within the forward range.
void stepThrottle(TokenTable& t, int engine, double percent) {
    if (engine < 0 || engine >= FlightSimulation::kEngines) return;
    // A step of 5 percent is 819.2 units. From reverse, -4000 + 819.2 is still negative, so the
    // clamp puts the lever at 0.
    double v = t.getDouble(throttleToken(engine)) + percent / 100.0 * kThrottleFull;
    t.setDouble(throttleToken(engine), std::clamp(v, 0.0, kThrottleFull));
}
void stepAllThrottles(TokenTable& t, double percent) {
    for (int i = 0; i < FlightSimulation::kEngines; ++i) stepThrottle(t, i, percent);
}
void setAllThrottles(TokenTable& t, double value) {
    for (int i = 0; i < FlightSimulation::kEngines; ++i) setThrottle(t, i, value);
}

// Writes both altimeter tokens from the one clamped value so that the two units agree; 1013.25 hPa
// gives about 29.92 inHg.
void setAltimeterHpa(TokenTable& t, double hpa) {
    hpa = std::clamp(hpa, 745.0, 1100.0);
    t.setDouble(token::kAltimeterHpa, hpa);
    t.setDouble(token::kAltimeterInHg, hpa / kHpaPerInHg);
}

// Sets all three axes at once, so a nudge on one axis centres the other two. Inputs are in percent
// and commands are fractions; pitch and roll change sign between them, so a pitch of 10 gives an
// elevator command of -0.1, which FlightModel::commandedAlpha turns into a larger angle of attack.
// FlightSimulation::step counts nudgeTime down and then centres everything.
void nudge(FlightState& s, double pitch, double roll, double rudder) {
    s.pitchInput = pitch;
    s.elevatorCommand = -pitch / 100.0;
    s.rollInput = roll;
    s.aileronCommand = -roll / 100.0;
    s.rudderInput = rudder;
    s.rudderCommand = rudder / 100.0;
    s.nudgeTime = kNudgeSeconds;
}

// The selector positions accepted from an event; the caller ignores the event for any other value.
bool isFuelSelector(std::int32_t v) { return v == 0 || v == 2 || v == 3 || v == 6 || v == 7 || v == 16; }

// Switches that a single event toggles, with their token.
struct Toggle {
    std::uint32_t event;
    int token;
};
// Several events may share a token, as 65574 and 65751 both toggle 14. An id listed here returns
// before the assignments and the switch are reached, so a second entry for it further down would
// have no effect.
constexpr Toggle kToggles[] = {
    {65560, 11},  {65574, 14},  {65751, 14},  {65750, 10},  {65858, 13},  {65580, 103}, {65798, 106},
    {65860, 123}, {66288, 792}, {65752, 323}, {65853, 324}, {66239, 368}, {66240, 369}, {66241, 364},
    {66374, 364}, {66293, 740}, {66337, 905}, {66375, 848}, {66377, 622}, {66378, 621}, {66379, 619},
    {66484, 883}, {66485, 884}, {65842, 877}, {65843, 878}, {65846, 880}, {66477, 881}, {66596, 308},
    {66363, 565}, {66364, 575},
};
// Events that set a token to a fixed value.
struct Assign {
    std::uint32_t event;
    int token;
    double value;
};
// Unlike a toggle, repeating one of these events changes nothing further. The values for token 328
// are multiples of the flap step rounded to whole units: 2 times 3276.8 is 6553.6, written as
// 6554.
constexpr Assign kAssigns[] = {
    {66052, 11, 1},  {66053, 11, 0},  {66057, 10, 0},   {66059, 14, 1},   {66060, 14, 0},  {66072, 13, 1},
    {66073, 13, 0},  {65805, 105, 1}, {65813, 105, 0},  {65806, 112, 1},  {65807, 106, 1}, {65815, 106, 0},
    {66103, 108, 1}, {66104, 108, 0}, {66110, 115, 0},  {66113, 117, 0},  {66066, 324, 1}, {66067, 324, 0},
    {66079, 331, 0}, {66080, 331, kGearDown},          {66595, 308, 1},  {65595, 328, 0}, {65597, 328, 3277},
    {65599, 328, 6554},                                 {65601, 328, 9830},
};
}  // namespace

// Looks for the id in a fixed order: radio tuning, toggles, assignments, the per-engine id ranges,
// then the switch. The first match returns, and an id that matches nowhere has no effect. Only
// tokens, state, actuators and engines change here; FlightSimulation::applyEvent publishes the
// result afterwards.
void applyFlightEvent(FlightSimulation& sim, std::uint32_t id, std::int32_t value) {
    TokenTable& t = sim.host().tokens();
    FlightState& s = sim.state();

    if (applyRadioTuningEvent(t, id, value)) return;
    for (const Toggle& toggle : kToggles) {
        if (toggle.event == id) {
            t.setDouble(toggle.token, toggled(t, toggle.token));
            return;
        }
    }
    for (const Assign& assign : kAssigns) {
        if (assign.event == id) {
            t.setDouble(assign.token, assign.value);
            return;
        }
    }

    // Throttles and engines, per engine.
    if (id >= 65820 && id <= 65823) return setThrottle(t, static_cast<int>(id - 65820), value);
    // Five consecutive ids belong to each engine, so the quotient is the engine and the remainder
    // the action. For 65969 the offset is 6: engine 1, action 1, a step of 5 percent up. The
    // helpers drop engines the aircraft does not have.
    if (id >= 65963 && id <= 65982) {
        int engine = static_cast<int>(id - 65963) / 5;
        switch ((id - 65963) % 5) {
            case 0: return setThrottle(t, engine, kThrottleFull);
            case 1:
            case 2: return stepThrottle(t, engine, 5.0);
            case 3: return stepThrottle(t, engine, -5.0);
            default: return setThrottle(t, engine, 0.0);
        }
    }
    if (id >= 65983 && id <= 66002) {
        int engine = static_cast<int>(id - 65983) / 5;
        int kind = static_cast<int>(id - 65983) % 5;
        // The engine must be checked here because sim.engine() is called with it directly below.
        // Of the five ids per engine, the first lights the engine and the last cuts it; the middle
        // three do nothing.
        if (engine >= FlightSimulation::kEngines || (kind != 0 && kind != 4)) return;
        if (kind == 0) {
            // The valve is opened and the starter released whether or not lightOff succeeds, since
            // its result is not used.
            t.setDouble(token::engine(token::kEngineFuelValve, engine), 1.0);
            t.setDouble(token::engine(token::kEngineStarter, engine), 0.0);
            FuelTanks tanks(sim.host().internals());
            // Asks the tanks with the same selector and crossfeed tokens as stepEngines, so
            // light-off and running judge the fuel supply alike.
            sim.engine(engine).lightOff(tanks.feeds(engine, t.getInt32(token::kFuelSelector), t.getDouble(token::kCrossfeed) != 0.0));
        } else {
            // The closed valve makes stepEngines report no fuel on later steps, while cutOff acts
            // on the engine at once.
            t.setDouble(token::engine(token::kEngineFuelValve, engine), 0.0);
            sim.engine(engine).cutOff();
        }
        return;
    }
    if (id >= 66300 && id <= 66303) {
        int engine = static_cast<int>(id - 66300);
        if (engine >= FlightSimulation::kEngines) return;
        // The starter tokens lie ten apart: 563 for engine 0, 573 for engine 1.
        int starter = 563 + 10 * engine;
        bool engaged = t.getDouble(starter) != 0.0;
        // The event engages the starter at an N2 up to 21 and releases it only above that. With
        // the starter engaged at N2 15, or released at N2 30, it does nothing.
        if (!engaged && sim.engine(engine).n2() <= 21.0) t.setDouble(starter, 1.0);
        else if (engaged && sim.engine(engine).n2() > 21.0) t.setDouble(starter, 0.0);
        return;
    }
    // Nine ids for tenths of full throttle: 66225 gives 0.1, or 1638.4, and 66233 gives 0.9.
    if (id >= 66225 && id <= 66233) return setAllThrottles(t, (id - 66225 + 1) * 0.1 * kThrottleFull);
    if (id >= 66635 && id <= 66638) return stepThrottle(t, static_cast<int>(id - 66635), -5.0);

    switch (id) {
        // All throttles.
        case 65596: return setAllThrottles(t, kThrottleFull);
        case 65598:
        case 65609: return stepAllThrottles(t, 5.0);
        case 65600: return stepAllThrottles(t, 1.0);
        case 65602:
        case 65617: return stepAllThrottles(t, -5.0);
        case 66634: return stepAllThrottles(t, -1.0);
        case 65604: return setAllThrottles(t, 0.0);
        case 65765: return setAllThrottles(t, throttleAxis(value));
        case 66420: return setThrottle(t, 0, throttleAxis(value));
        case 66423: return setThrottle(t, 1, throttleAxis(value));

        // Flight controls.
        case 65694:
            // Centres pitch alone; roll, rudder and the elevator trim keep their values.
            s.pitchInput = 0.0;
            s.elevatorCommand = 0.0;
            return;
        // This event and the next move only the command; the matching input percentage stays as it
        // was.
        case 65695: s.aileronCommand = axis(value); return;
        case 65766: s.elevatorCommand = axis(value); return;
        // Dividing by 163.84 turns the axis into percent, so 16384 is 100.
        case 65706: s.elevatorTrim = std::clamp(value / 163.84, -100.0, 100.0); return;
        case 65762:
            // Input and command take opposite signs, as in nudge: a value of 8192 gives an input
            // of -50 and a command of 0.5.
            s.pitchInput = std::clamp(-static_cast<double>(value) / 163.84, -100.0, 100.0);
            s.elevatorCommand = axis(value);
            return;
        case 65763:
            s.rollInput = std::clamp(-static_cast<double>(value) / 163.84, -100.0, 100.0);
            s.aileronCommand = axis(value);
            return;
        case 65764:
            // The rudder keeps one sign for both input and command.
            s.rudderInput = std::clamp(value / 163.84, -100.0, 100.0);
            s.rudderCommand = axis(value);
            return;
        case 65615:
            // A pitch nudge disconnects the autopilot first; the roll and rudder nudges below
            // leave it engaged.
            t.setDouble(token::kAutopilotMaster, 0.0);
            return nudge(s, kNudgeInput, 0.0, 0.0);
        case 65607:
            t.setDouble(token::kAutopilotMaster, 0.0);
            return nudge(s, -kNudgeInput, 0.0, 0.0);
        case 65611: return nudge(s, 0.0, -kNudgeInput, 0.0);
        case 65613: return nudge(s, 0.0, kNudgeInput, 0.0);
        case 65612: return nudge(s, 0.0, 0.0, 0.0);
        case 65608: return nudge(s, 0.0, 0.0, -kNudgeInput);
        case 65616: return nudge(s, 0.0, 0.0, kNudgeInput);
        // The trim adds up without a limit here; stepGround clamps its sum with the rudder
        // command.
        case 66278: s.rudderTrim -= kRudderTrimStep; return;
        case 66279: s.rudderTrim += kRudderTrimStep; return;

        // Flaps, spoilers, gear, brakes.
        case 65758: t.setDouble(token::kFlapHandle, std::min(16384.0, t.getDouble(token::kFlapHandle) + kFlapStep)); return;
        case 65759: t.setDouble(token::kFlapHandle, std::max(0.0, t.getDouble(token::kFlapHandle) - kFlapStep)); return;
        // Decides by the actual left spoiler position, not the target, so an event during
        // extension stows them again.
        case 65589: s.spoilerTarget = s.spoilerLeft == 0.0 ? kSpoilerFull : 0.0; return;
        case 65786: s.spoilerTarget = std::clamp(static_cast<double>(value), 0.0, kSpoilerFull); return;
        case 66065: s.spoilerTarget = 0.0; return;
        case 65570: t.setDouble(token::kGearHandle, t.getDouble(token::kGearHandle) > 0.0 ? 0.0 : kGearDown); return;
        // Sets a duration rather than a pressure; the actuators receive it through the state on
        // their next step.
        case 65588: s.brakePulseLeft = s.brakePulseRight = AircraftActuators::kBrakePulseSeconds; return;
        case 65720: s.brakePulseLeft = AircraftActuators::kBrakePulseSeconds; return;
        case 65721: s.brakePulseRight = AircraftActuators::kBrakePulseSeconds; return;
        // Maps -16384..16384 to brake 0..32767, so a centred axis is half braking. The value is
        // held in the actuators, which a new placement resets.
        case 66387: sim.actuators().brakeAxisLeft = std::clamp((value + 16384.0) / 32768.0, 0.0, 1.0) * kBrakeFull; return;
        case 66388: sim.actuators().brakeAxisRight = std::clamp((value + 16384.0) / 32768.0, 0.0, 1.0) * kBrakeFull; return;

        // Fuel feed.
        case 65962:
        case 66523:
            // An unknown position leaves both the selector and the crossfeed as they were.
            if (!isFuelSelector(value)) return;
            t.setDouble(token::kFuelSelector, value);
            // A valid selection also closes the crossfeed.
            t.setDouble(token::kCrossfeed, 0.0);
            return;

        // Altimeter.
        case 66040: return setAltimeterHpa(t, value / 16.0);
        // Steps from the inHg token, so each event moves the setting by 0.01 inHg, about 0.34 hPa.
        case 65883: return setAltimeterHpa(t, (t.getDouble(token::kAltimeterInHg) + 0.01) * kHpaPerInHg);
        case 65884: return setAltimeterHpa(t, (t.getDouble(token::kAltimeterInHg) - 0.01) * kHpaPerInHg);
        // Takes the pressure of the simulated atmosphere, so the setting matches the weather.
        case 65584: return setAltimeterHpa(t, sim.atmosphere().seaLevelPressureHpa);

        // Autopilot selections and modes.
        case 65814:
            // The glideslope is dropped together with the approach; heading and navigation hold
            // are left alone.
            t.setDouble(token::kApproachHold, 0.0);
            t.setDouble(token::kGlideslopeHold, 0.0);
            return;
        case 66106:
            // Heading hold replaces the navigation, approach and glideslope modes, so these are
            // cleared with it.
            t.setDouble(token::kHeadingHold, 1.0);
            for (int id : {token::kNavHold, token::kApproachHold, token::kGlideslopeHold}) t.setDouble(id, 0.0);
            return;
        case 66036: t.setDouble(token::kAutopilotVerticalSpeed, value); return;
        case 66037: t.setDouble(token::kAutopilotSpeed, value); return;
        // The event carries Mach in hundredths: 74 selects 0.74.
        case 66038: t.setDouble(token::kAutopilotMach, value / 100.0); return;
        // The second remainder brings negative values into 0..359: -10 becomes 350, while 360
        // becomes 0.
        case 66042: t.setDouble(token::kAutopilotHeading, ((value % 360) + 360) % 360); return;
        case 66124: t.setDouble(token::kAutopilotAltitude, value); return;
        default: return;
    }
}

}  // namespace host::flight
