#pragma once
// The host's flight-plan file (".pln"): a profile text of one section
// "flightplan" that the host opens as its own plan, made from an FMGC plan.
#include <string>

class FlightPlan;

// "N49* 00.58'" ('S' for 0 and below) and "E2* 32.87'" ('W'): whole degrees
// without sign and the minutes to hundredths, rounded before the degrees are
// split off so that they never read 60.00.
std::string formatPlanLatitude(double degrees);
std::string formatPlanLongitude(double degrees);

// The file's whole text in CRLF lines, with the plan's first leg as departure
// and its destination leg (the one before the end marker) as destination;
// empty below 2 legs. Names hold no control character.
std::string hostPlanFileText(FlightPlan& plan);
