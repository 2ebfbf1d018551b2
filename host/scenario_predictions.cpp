/*
 * Answers scenario lines about flight predictions by sending text commands through the caller's
 * sender and reading the text that comes back. Every line but "init" first asks for a fresh
 * "predictions" reply, whose summary gives the climb, descent and trip figures; "predicted" then
 * asks for the status too. "toc watch" copies a prediction into the caller's PredictionWatch, and
 * a later "expect toc within" measures the flown distance and the elapsed clock time against it,
 * so the watch has to come first.
 */
#include "host/scenario_predictions.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "host/sim_host.h"
#include "platform/crt/c_locale.h"

namespace host {

namespace {

struct Summary {
    double tocNm = -1.0, todNm = -1.0, tripKg = 0.0, climbSeconds = 0.0, climbNm = 0.0, flownNm = 0.0;
    int tocSeconds = -1, todSeconds = -1, cruise = 0, reached = 0, tripMinutes = 0;
};

// sscanf counts converted fields and stops at the first word or number that does not match, so 11
// means every field of the Summary was filled from the reply.
std::optional<Summary> parseSummary(const std::string& reply) {
    Summary s;
    const int n = std::sscanf(reply.c_str(),
                              "ok toc %lf %d tod %lf %d cruise %d reached %d trip %lf %d climb %lf %lf flown %lf",
                              &s.tocNm, &s.tocSeconds, &s.todNm, &s.todSeconds, &s.cruise, &s.reached, &s.tripKg,
                              &s.tripMinutes, &s.climbSeconds, &s.climbNm, &s.flownNm);
    if (n != 11) return std::nullopt;
    return s;
}

}  // namespace

bool runPredictionLine(SimHost& host, const FmgcSender& send, const std::string& verb, std::istringstream& args,
                       PredictionWatch& watch, std::ostream& out, std::string* error, int* failed, bool* ok) {
    std::string first;
    // Peeks at the first word through a copy, so args keeps its read position for the branches
    // below. str() gives the whole buffer, read or not, so args must hold only what follows the
    // verb.
    std::istringstream(args.str()) >> first;
    const bool isExpectToc = verb == "expect" && first == "toc";
    // False leaves the line to other handlers. Past this point the function returns true, and *ok
    // tells whether the line could run.
    if (verb != "init" && verb != "predictions" && verb != "toc" && verb != "predicted" && !isExpectToc) return false;
    *ok = false;
    if (!host.loaded()) {
        *error = "no module loaded";
        return true;
    }
    std::string reply;
    if (verb == "init") {
        std::string rest;
        std::getline(args, rest);
        // No blank is added after "init", so the unread text must begin with its own.
        if (!send("init" + rest, &reply)) {
            *error = "fmgc init: " + reply.substr(0, reply.find('\n'));
            return true;
        }
        out << "fmgc init: ok\n";
        *ok = true;
        return true;
    }
    if (!send("predictions", &reply)) {
        *error = "fmgc predictions: " + reply.substr(0, reply.find('\n'));
        return true;
    }
    const std::optional<Summary> s = parseSummary(reply);
    if (!s) {
        *error = "fmgc predictions: unreadable reply";
        return true;
    }
    if (verb == "predictions") {
        out << "fmgc predictions:\n" << reply;
        *ok = true;
        return true;
    }
    if (verb == "predicted") {
        std::string fix, extra;
        args >> fix >> extra;
        if (fix.empty() || !extra.empty()) {
            *error = "fmgc predicted <fix>";
            return true;
        }
        // The first leg of that name not yet flown: a hold's fix, not its exit further on.
        std::string status;
        // The index of the active leg, used below to pass over legs already flown.
        int active = 0;
        if (!send("status", &status) || std::sscanf(status.c_str(), "ok active %d", &active) != 1) {
            *error = "fmgc predicted: no status";
            return true;
        }
        std::istringstream lines(reply);
        std::string line;
        while (std::getline(lines, line)) {
            int index = 0, phase = 0, altitude = 0;
            char name[64] = {};
            double distance = 0.0;
            // Lines of the reply that are not full "pred" records convert fewer than five fields
            // and are skipped. The width 63 leaves room for the terminating zero in name.
            if (std::sscanf(line.c_str(), "pred %d %63s %d %lf %d", &index, name, &phase, &distance, &altitude) != 5) continue;
            if (index < active || fix != name) continue;
            host.named().setByName("FMGC_PREDICTED_ALTITUDE", altitude);
            out << "fmgc predicted " << fix << ": " << altitude << " ft (leg " << index << ")\n";
            *ok = true;
            return true;
        }
        *error = "fmgc predicted: no leg " + fix + " ahead in the plan";
        return true;
    }
    if (verb == "toc") {
        std::string word;
        args >> word;
        if (word != "watch") {
            *error = "fmgc toc watch";
            return true;
        }
        // A negative distance is the mark for no top of climb.
        if (s->tocNm < 0.0) {
            *error = "fmgc toc watch: no top of climb predicted";
            return true;
        }
        // Keeps the clock time as well, because the elapsed climb is measured from this line and
        // not from the origin's time.
        watch = {true, s->tocNm, s->tocSeconds, s->climbSeconds, host.clock().now()};
        out << platform::crt::format("fmgc toc watch: T/C predicted %.2f NM from the origin, %d s from now; "
                                     "the climb profile %.0f s, %.2f NM to FL%d\n",
                                     s->tocNm, s->tocSeconds, s->climbSeconds, s->climbNm, s->cruise / 100);
        *ok = true;
        return true;
    }
    std::string what, within, nmText, secondsText;
    args >> what >> within >> nmText >> secondsText;
    const std::optional<double> nm = platform::crt::parseStrictDecimal(nmText);
    const std::optional<double> seconds = platform::crt::parseStrictDecimal(secondsText);
    if (what != "toc" || within != "within" || !nm || !seconds) {
        *error = "fmgc expect toc within <NM> <seconds>";
        return true;
    }
    if (!watch.armed) {
        *error = "fmgc expect toc: no fmgc toc watch before";
        return true;
    }
    // Measured when this line runs, so a late line counts as a late level-off. With the watch set
    // at 100 s, this line at 1300 s and a climb of 1180 s, levelled is 1200 and timeOff +20, which
    // a bound of 30 s accepts.
    const double levelled = host.clock().now() - watch.start;
    // The flown distance is from the reply just read, the predicted one from the watch.
    const double distanceOff = s->flownNm - watch.tocNm;
    const double timeOff = levelled - watch.climbSeconds;
    const bool good = std::fabs(distanceOff) <= *nm && std::fabs(timeOff) <= *seconds;
    out << "fmgc expect toc within " << nmText << " NM " << secondsText << " s: " << (good ? "ok" : "FAILED")
        << platform::crt::format(" (levelled off %.2f NM from the origin after %.0f s; predicted (T/C) %.2f NM, "
                                 "climb %.0f s: %+.2f NM, %+.0f s; the flight plan's (T/C) time %d s: %+.0f s)\n",
                                 s->flownNm, levelled, watch.tocNm, watch.climbSeconds, distanceOff, timeOff,
                                 watch.tocSeconds, levelled - watch.tocSeconds);
    // A missed bound raises the failure count but is no error of the line: *ok still becomes true
    // and the scenario can go on.
    if (!good) ++*failed;
    *ok = true;
    return true;
}

}  // namespace host
