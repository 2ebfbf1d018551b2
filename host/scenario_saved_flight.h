#pragma once
// Scenario commands of a pilot who saves a flight, restarts the cockpit and
// opens the flight again, and who loads the host GPS with a route:
//
//   flight save <name>     the host saves its flight as "<flights folder>\<name>.FLT"
//                          (the aircraft's position and motion in section "SimVars.0")
//   reload                 the module stopped ("unload") and loaded again ("load")
//   flight load <name>     the host opens the saved flight: the aircraft goes back to
//                          it, and the configuration module names it as the flight loaded last
//   gpsroute <ident>...    the host GPS plan from idents of the world's airports,
//                          navigation aids and fixes (of several with one ident, the
//                          one nearest the waypoint before, or the aircraft)
//
// The flights folder is the host's saved-flights folder, else "Flights" in the host's folder.
#include <functional>
#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>

namespace host {

class SimHost;
class GpsPlan;
namespace flight {
class FlightSimulation;
}

struct ScenarioFlightContext {
    SimHost& host;
    flight::FlightSimulation* flight;
    GpsPlan* gps;
    std::ostream& out;
    // Runs another scenario line (the module's "unload" and "load").
    std::function<bool(const std::string& line)> runLine;
};

// None when the command is none of these; else whether it succeeded, the reason in *why.
std::optional<bool> runSavedFlightCommand(const std::string& command, std::istringstream& words,
                                          const ScenarioFlightContext& context, std::string* why);

// The module path of a saved flight ("Flights\\<name>.FLT"), empty for a name
// that is not a plain file name.
std::string savedFlightModulePath(const SimHost& host, const std::string& name);

}  // namespace host
