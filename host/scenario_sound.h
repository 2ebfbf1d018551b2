#pragma once
// Scenario commands about what the cockpit played on the host's sound output:
//   sound record <file.wav>      mix everything that plays from now on into a WAV file in the output folder
//   sound list <file.csv>        the sounds started, stopped and ended since the recording began (since the
//                                host started without one), with their simulation times
//   sound expect <name> <count>  how often a sound started since then: an expectation
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>

namespace host {

class SimHost;

struct SoundCommandContext {
    SimHost& host;
    std::function<std::string(const std::string&)> outputPath;
    std::ostream& out;
    int& failedExpectations;
    std::string& error;
};

class ScenarioSound {
public:
    // Runs one "sound" line (the words after "sound"); false with the error set when it cannot.
    bool run(SoundCommandContext context, std::istringstream& words);

private:
    bool started_ = false;
    std::size_t firstEvent_ = 0;   // where the list and the expectations start
    double clockOffset_ = 0.0;     // the simulation time at the output's time 0
};

}  // namespace host
