#pragma once
// The stand-in aircraft's electrics and hydraulics as the host publishes them.
// An engine's generator bus comes up with its core once the generator switch is
// on (nothing below 45 % N2, 28 V from 55 %); the main bus takes a generator or
// the battery. An engine-driven pump's pressure builds with the core (nothing
// below 10 % N2, 3000 psi from 20 %), and the pressurised system holds some of
// its reservoir's fluid, so the reservoir reads less while it runs.
#include "host/token_table.h"

namespace host::flight {

class FlightSimulation;

struct Electrics {
    static constexpr double kGeneratorVolts = 28.0;
    static constexpr double kBatteryVolts = 24.0;
    static constexpr double kFullPressurePsi = 3000.0;
    static constexpr double kReservoirFull = 0.9;        // fraction of the reservoir, system unpressurised
    static constexpr double kFluidInSystem = 0.04;       // taken out of it at full pressure

    static double generatorBusVolts(double n2, bool generatorSwitchOn);
    static double pumpPressurePsi(double n2);
    static double reservoirFraction(double pressurePsi);

    // Tokens 761+2i, 732+2i and 733+2i of the four engine records, 759 and 279.
    static void publish(const FlightSimulation& simulation, TokenTable& tokens);
};

}  // namespace host::flight
