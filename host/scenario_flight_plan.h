#pragma once
// Scenario lines that give the module's FMGC a flight plan and follow how it
// is flown, through the module's exported FMGC command interface
// ("FmgcScriptCommand"):
//
//   fmgc plan <origin ICAO> <runway> <fix>... <destination ICAO>
//                                    a plan from the module's navigation database
//   fmgc align                       ALIGN IRS on the origin
//   fmgc hold <fix> [inbound <deg>] [turn L|R] [minutes <m>]
//   fmgc holdexit                    arm the hold exit
//   fmgc legs                        print the active plan
//   fmgc track <file.csv> every <seconds> | fmgc track off
//                                    follow the guidance every frame: a CSV of the track against
//                                    the plan, and the host variables FMGC_ACTIVE (active leg),
//                                    FMGC_XTK (cross-track error, NM), FMGC_DISTANCE, FMGC_LAPS
//                                    (hold circuits flown), FMGC_LATERAL (lateral mode) and
//                                    FMGC_VDEV (feet above the descent path, as PROG's VDEV) and
//                                    FMGC_HOLD (1 from a hold fix passed until its exit is left)
//   fmgc mark                        start a new worst cross-track error
//   fmgc expect sequence [through <leg name>]
//                                    every active-leg change went to the next leg, or back six
//                                    legs from a hold exit to its fix (and the leg was reached);
//                                    the legs are known by name and place, so a leg renumbered
//                                    (passed pseudo points dropped, a leg put in before it) is
//                                    the same leg, and the next leg is the one after the last in
//                                    the plan as it is then
//   fmgc expect xtk below <nm> [settled <seconds>]
//                                    worst cross-track error in NAV on straight legs since the
//                                    mark; with settled, only from that long after each leg change
//   fmgc expect laps <n>             hold circuits flown (passes of a hold exit)
//   fmgc init ..., fmgc predictions, fmgc toc watch, fmgc expect toc ...
//                                    the predictions (scenario_predictions.h)
//   fmgc plot <file.png>             the plan and the flown track, NM east and north of the
//                                    origin; the plan's legs also go to <file>-plan.csv
// Conditions read "leg:<name>" (legAhead): the first leg of that name from the active one on,
// counted from it (0: the active leg), or -1 once no leg of the name lies ahead, so a check at
// a fix holds whatever pseudo points come and go before it: "until leg:DIMPI < 0". A pseudo
// point is named in its brackets, "leg:(T/D)".
#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>

namespace host {

class SimHost;

class ScenarioFlightPlan {
public:
    ScenarioFlightPlan();
    ~ScenarioFlightPlan();
    ScenarioFlightPlan(const ScenarioFlightPlan&) = delete;
    ScenarioFlightPlan& operator=(const ScenarioFlightPlan&) = delete;

    // One "fmgc" line (the words after "fmgc"). False with *error for a line
    // that cannot run; an expectation that does not hold counts in *failed.
    bool run(SimHost& host, std::istringstream& words, std::ostream& out,
             const std::function<std::string(const std::string&)>& outputPath, std::string* error, int* failed);

    // The "leg:<name>" quantity. A name the plan has never held since the script began reads
    // nothing (false with *why); one passed, or a pseudo point gone from the plan, reads -1.
    bool legAhead(SimHost& host, const std::string& name, double* out, std::string* why);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace host
