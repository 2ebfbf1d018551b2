// Scenario script lines as the stand-in simulator reads them, run against the
// host and its flight model without the module. Output files go to a scratch
// folder; a script that asks for too long a run is cut short.
#include <sstream>
#include <string>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(scenario_lines) {
    if (size > 2048) return 0;
    // Lines that advance time or read a whole world say nothing more about
    // the reader and would only slow the search: they are left out.
    std::string script;
    std::istringstream lines{std::string(veltra_fuzz::text(data, size))};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "run" || command == "until" || command == "hold" || command == "world" || command == "frames") {
            continue;
        }
        script += line + "\n";
    }
    host::flight::FlightSimulation flight;
    host::SimHost sim;
    flight.attach(sim);
    std::ostringstream out;
    host::ScenarioRunner runner(sim, [] { return host::ModuleBinding{}; }, veltra_fuzz::scratchPath("scenario"), out);
    runner.setFlight(&flight);
    runner.setOutputFolder(veltra_fuzz::scratchPath("scenario"));
    runner.run(script);
    return 0;
}
