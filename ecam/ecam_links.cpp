// The warning engine's links and their neutral answers while a link is empty.
#include "ecam/ecam_links.h"

// Keeps one shared set of links, built empty on first use, and answers queries through it. Each
// query tests its link before calling it and falls back to a fixed value, so callers need no test
// of their own. The set is handed out by reference: filling or replacing a link changes the very
// next answer.
EcamLinks& ecamLinks() {
    static EcamLinks links;
    return links;
}

namespace ecam_link {
int flightPhase() { return ecamLinks().flightPhase ? ecamLinks().flightPhase() : 0; }
// Callers cannot tell an empty link from a filled one that has no temperature to give.
std::optional<int> flexTemperature() {
    return ecamLinks().flexTemperature ? ecamLinks().flexTemperature() : std::nullopt;
}
int irsAlignmentState() { return ecamLinks().irsAlignmentState ? ecamLinks().irsAlignmentState() : 0; }
std::optional<double> maxSpeed() { return ecamLinks().maxSpeed ? ecamLinks().maxSpeed() : std::nullopt; }
EcamDisplayBase* engineWarningDisplay() {
    return ecamLinks().engineWarningDisplay ? ecamLinks().engineWarningDisplay() : nullptr;
}
bool hasSystemDisplay() { return ecamLinks().hasSystemDisplay ? ecamLinks().hasSystemDisplay() : false; }
int transitionAltitude() { return ecamLinks().transitionAltitude ? ecamLinks().transitionAltitude() : 18000; }
double grossWeight() { return ecamLinks().grossWeight ? ecamLinks().grossWeight() : 0.0; }
std::optional<double> landingElevation() {
    return ecamLinks().landingElevation ? ecamLinks().landingElevation() : std::nullopt;
}
}  // namespace ecam_link
