/*
 * Derives generator voltage, hydraulic pressure and reservoir level from each engine's N2 and
 * writes them to the token table, then settles the main bus from the generators and the battery.
 * Nothing is remembered between calls: the results depend on the engines and switch tokens as they
 * stand when publish runs.
 */
#include "host/flight/electrics.h"

#include <algorithm>

#include "host/flight/flight_simulation.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr double kGeneratorCutIn = 45.0, kGeneratorFull = 55.0;   // % N2
constexpr double kPumpCutIn = 10.0, kPumpFull = 20.0;             // % N2
constexpr double kHydraulicUnit = 0.00047881254488867607;         // psi per host unit
constexpr int kTrackedEngines = 4;

double ramp(double x, double from, double to) { return std::clamp((x - from) / (to - from), 0.0, 1.0); }
}  // namespace

double Electrics::generatorBusVolts(double n2, bool generatorSwitchOn) {
    // At 50 % N2 with the switch on this gives 14 V.
    return generatorSwitchOn ? kGeneratorVolts * ramp(n2, kGeneratorCutIn, kGeneratorFull) : 0.0;
}

double Electrics::pumpPressurePsi(double n2) { return kFullPressurePsi * ramp(n2, kPumpCutIn, kPumpFull); }

double Electrics::reservoirFraction(double pressurePsi) {
    // Half pressure, 1500 psi at 15 % N2, leaves 0.88 of the reservoir.
    return kReservoirFull - kFluidInSystem * std::clamp(pressurePsi / kFullPressurePsi, 0.0, 1.0);
}

void Electrics::publish(const FlightSimulation& sim, TokenTable& t) {
    bool generatorOnline = false;
    for (int i = 0; i < kTrackedEngines; ++i) {
        // Engine records beyond the simulated engines are written as zeros, and the test also
        // keeps sim.engine from being asked for an index it lacks.
        const bool real = i < FlightSimulation::kEngines;
        const double n2 = real ? sim.engine(i).n2() : 0.0;
        const double volts = real ? generatorBusVolts(n2, t.getDouble(token::engine(token::kEngineGeneratorSwitch, i)) != 0.0) : 0.0;
        // The threshold is crossed a little above 49.6 % N2, and one such generator is enough.
        generatorOnline |= volts > 13.0;
        const double pressure = real ? pumpPressurePsi(n2) : 0.0;
        t.setDouble(token::engine(token::kEngineGeneratorBusVoltage, i), volts);
        t.setDouble(token::engine(token::kEngineHydraulicPressure, i), pressure / kHydraulicUnit);
        t.setDouble(token::engine(token::kEngineHydraulicQuantity, i), real ? reservoirFraction(pressure) : 0.0);
    }
    const bool battery = t.getDouble(token::kBatteryMaster) != 0.0;
    // A generator takes precedence over the battery and puts the full 28 V on the main bus, even
    // while its own bus is still rising.
    t.setDouble(token::kMainBusVoltage, generatorOnline ? kGeneratorVolts : battery ? kBatteryVolts : 0.0);
    t.setDouble(token::kLowVoltageWarning, battery && !generatorOnline ? 1.0 : 0.0);
}

}  // namespace host::flight
