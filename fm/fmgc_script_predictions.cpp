/*
 * Handles the two script verbs that enter the flight's basic data and print what was predicted
 * from it. The entry handler reads key and value pairs into optionals, and hands them to the FMGC
 * only once the whole line is accepted. The printing handler changes nothing: it reads the active
 * plan, where the climb and descent points are pseudo legs among the others, and writes a summary
 * followed by a line for each leg.
 */
#include "fm/fmgc_script_predictions.h"

#include <cstdio>
#include <optional>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "platform/crt/c_locale.h"

namespace {

// The defaults of -1 are what the reply shows when the plan has no such point.
struct Point {
    double distance = -1.0;
    int time = -1;
};

Point pseudoPoint(const FlightPlan& plan, int category) {
    for (int i = 0; i < plan.LegCount; ++i) {
        const FlightPlanLeg& leg = plan.Legs[i];
        // The first pseudo leg of the category is the one reported.
        if (leg.Type == kLegPseudo && leg.Category == category) return {leg.DistanceFromOrigin, leg.PredictedTime};
    }
    return {};
}

bool init(Fmgc& fmgc, std::istringstream& words, std::string* reply) {
    std::optional<double> cruise, costIndex, zfw, block;
    // "sim" enters what the aircraft weighs and carries, as read from the load sheet and the fuel page.
    const double unitKg = fmgc.getUnit() == 1 ? 1.0 : Fmgc::kPoundFactor;
    for (std::string key, value; words >> key >> value;) {
        std::optional<double> n = platform::crt::parseStrictDecimal(value);
        if (value == "sim" && key == "zfw") n = fmgc_in::simZeroFuelWeightKg() / unitKg;
        if (value == "sim" && key == "block") n = fmgc_in::simTotalFuelKg() / unitKg;
        if (!n) break;
        // The limit is a flight level, hence the factor: a maximum of 390 allows 39000 ft. A key
        // given twice keeps its last value.
        if (key == "crz" && *n >= 1000 && *n <= fmgc.getMaxFlightLevel() * 100) cruise = n;
        else if (key == "ci" && *n >= 0 && *n <= 999) costIndex = n;
        else if (key == "zfw" && *n > 0 && *n <= 500000) zfw = n;
        else if (key == "block" && *n > 0 && *n <= 500000) block = n;
        else {
            *reply = "error ENTRY OUT OF RANGE\n";
            return false;
        }
    }
    if (!cruise || !costIndex || !words.eof()) {
        *reply = "error init crz <feet> ci <cost index> [zfw <mass>] [block <mass>]\n";
        return false;
    }
    // The masses go in ahead of the cruise altitude and cost index, whose entry starts the
    // prediction, so that it works with the new weights. A mass left out keeps the FMGC's present
    // value.
    if (zfw) fmgc.setZfw(*zfw);
    if (block) fmgc.setBlockFuel(*block);
    fmgc.setCruiseAltitude(static_cast<int>(*cruise));
    fmgc.setCostIndex(static_cast<int>(*costIndex));
    fmgc.updateWeights();
    *reply = "ok\n";
    return true;
}

std::string predictions(Fmgc& fmgc) {
    const FlightPlan& plan = *fmgc.getActiveFlightPlan();
    const Point toc = pseudoPoint(plan, kPseudoTopOfClimb);
    const Point tod = pseudoPoint(plan, kPseudoTopOfDescent);
    char line[256];
    std::snprintf(line, sizeof line,
                  "ok toc %.2f %d tod %.2f %d cruise %d reached %d trip %.0f %d climb %.0f %.2f flown %.2f\n",
                  toc.distance, toc.time, tod.distance, tod.time, plan.ActualCruiseAltitude,
                  plan.CruiseAltitudeNotReached ? 0 : 1, fmgc.tripFuel,
                  fmgc.getTripTime(), static_cast<double>(plan.ClimbTime), static_cast<double>(plan.ClimbDistance),
                  plan.getFlownDistance(fmgc.position));
    std::string out = line;
    // Stops at the end marker, so legs stored behind it are not printed. Pseudo legs are included,
    // and the printed index is the one in the plan.
    for (int i = 0; i < plan.LegCount && plan.Legs[i].Type != kLegEnd; ++i) {
        const FlightPlanLeg& leg = plan.Legs[i];
        std::string name = toNarrowDisplayText(wideFieldView(leg.Name));
        // Spaces and characters outside printable ASCII become "_", so the name stays one column.
        for (char& c : name) c = c > 32 && c < 127 ? c : '_';
        std::snprintf(line, sizeof line, "pred %d %s %d %.2f %d %d %.2f %d %.0f\n", i, name.empty() ? "-" : name.c_str(),
                      leg.Phase, static_cast<double>(leg.DistanceFromOrigin), leg.CrossingAltitude,
                      leg.SpeedConstraint, static_cast<double>(leg.PredictedMach), leg.PredictedTime,
                      static_cast<double>(leg.PredictedFuel));
        out += line;
    }
    return out;
}

}  // namespace

bool runPredictionScriptCommand(Fmgc& fmgc, const std::string& verb, std::istringstream& words, std::string* reply,
                                bool* ok) {
    if (verb == "init") {
        *ok = init(fmgc, words, reply);
        return true;
    }
    if (verb == "predictions") {
        *reply = predictions(fmgc);
        *ok = true;
        return true;
    }
    // Nothing was read or written for a verb of another group, so the caller can go on with its
    // own answer.
    return false;
}
