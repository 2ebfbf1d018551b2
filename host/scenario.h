#pragma once
// Scenario scripts: a small text format the stand-in host runs line by line.
//
//   # comment
//   panel <path>                     panel description (before load)
//   load                             load the module onto the panel
//   set token <id> <number>          a host token, as a double
//   set int <id> <number>            a host token, as an integer
//   set text <id> <text>             a host token text
//   set var <name> <number>          a named variable
//   set aircraft <number> <index> <value>
//   time <seconds>                   set the simulation clock
//   pause on|off
//   frames <count>                   run frames
//   run <seconds>                    run frames for that much simulated time
//   event <id> [value]               a pilot key event
//   open <window id> / close <window id>
//   expect token <id> <value> [tolerance]
//   expect var <name> <value> [tolerance]
//   report                           print what the module did so far
//   unload
//   print <text>
#include <iosfwd>
#include <string>

#include "host/sim_host.h"

namespace host {

class ScenarioRunner {
public:
    // `moduleLoader` gives the module for "load"; paths in the script are
    // taken relative to `baseFolder`.
    ScenarioRunner(SimHost& host, std::function<ModuleBinding()> moduleLoader, std::string baseFolder, std::ostream& out);

    // Runs the script; false at the first line that fails (the error names the line).
    bool run(const std::string& script);
    bool runFile(const std::string& path);
    const std::string& error() const { return error_; }
    int failedExpectations() const { return failedExpectations_; }

    // The report line: what the host saw of the module.
    std::string report() const;

private:
    bool runLine(const std::string& line);
    std::string resolve(const std::string& path) const;

    SimHost& host_;
    std::function<ModuleBinding()> moduleLoader_;
    std::string baseFolder_;
    std::ostream& out_;
    std::string panelPath_;
    std::string error_;
    int failedExpectations_ = 0;
    int framesWithNewTime_ = 0;
};

}  // namespace host
