/*
 * Handles the scenario command "fail" by checking its words and passing a zero-based engine index
 * to the flight simulation.
 */
#include "host/scenario_failure.h"

#include "host/flight/flight_simulation.h"

namespace host {

std::optional<bool> runFailureCommand(const std::string& command, std::istringstream& words,
                                      flight::FlightSimulation* flight, std::string* why) {
    // An empty result tells the caller the command isn't handled here, and leaves the words
    // unread.
    if (command != "fail") return std::nullopt;
    std::string what, number, extra;
    words >> what >> number >> extra;
    if (!flight) {
        *why = "no aircraft is attached to this host";
        return false;
    }
    // One digit from 1 to kEngines is accepted, so "1" becomes index 0; a further word is refused.
    if (what != "engine" || number.size() != 1 || number[0] < '1' ||
        number[0] >= '1' + flight::FlightSimulation::kEngines || !extra.empty()) {
        *why = "fail engine <1|2>";
        return false;
    }
    flight->failEngine(number[0] - '1');
    return true;
}

}  // namespace host
