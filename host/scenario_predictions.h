#pragma once
// Scenario lines on the FMGC's predictions, run through the module's FMGC
// command interface (the "fmgc" lines of scenario_flight_plan.h):
//
//   fmgc init crz <feet> ci <n> [zfw <mass>] [block <mass>]
//                                    the INIT entries: the flight is predicted
//   fmgc predictions                 print the trip figures and every leg's predictions
//   fmgc predicted <fix>             the crossing altitude F-PLN predicts at the first leg of that
//                                    name from the active one on, into the host variable
//                                    FMGC_PREDICTED_ALTITUDE (feet)
//   fmgc toc watch                   remember the predicted top of climb (distance from the
//                                    origin and time from now, to be given at brake release)
//   fmgc expect toc within <NM> <seconds>
//                                    given once the aircraft has levelled off: where it did so
//                                    (flown distance along the plan) agrees with the remembered
//                                    (T/C) and when with the climb profile's time, within the
//                                    bounds; the flight plan's (T/C) time is shown beside
#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>

namespace host {

class SimHost;

struct PredictionWatch {
    bool armed = false;
    double tocNm = -1.0;
    int tocSeconds = -1;          // the time the flight plan shows at the (T/C)
    double climbSeconds = -1.0;   // the time of the trip prediction's climb profile
    double start = 0.0;
};

using FmgcSender = std::function<bool(const std::string& command, std::string* reply)>;

// True when the verb is one of these lines; *ok false with *error for a line that cannot run.
bool runPredictionLine(SimHost& host, const FmgcSender& send, const std::string& verb, std::istringstream& args,
                       PredictionWatch& watch, std::ostream& out, std::string* error, int* failed, bool* ok);

}  // namespace host
