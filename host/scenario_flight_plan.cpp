/*
 * Passes flight plan commands to the module's exported FMGC function and records how the plan is
 * flown. A "track" line registers a simulation step on the host. In each step State asks the
 * module for its status, follows the changes of active leg and collects cross-track samples, track
 * points and CSV rows. The "expect" and "plot" lines then read what was collected, so they need a
 * "track" line before them to have data. The plan used for plotting and for offsets in NM is the
 * one last read by a "plan", "hold" or "legs" line.
 */
#include "host/scenario_flight_plan.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <vector>

#include "host/position_units.h"
#include "host/scenario_predictions.h"
#include "host/sim_host.h"
#include "host/track_plot.h"
#include "platform/crt/c_locale.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host {

namespace {

using CommandFunction = int (*)(const char*, char*, int);
constexpr int kReplyCapacity = 64 * 1024;
constexpr double kNoCrossTrack = 1000.0;   // the module's 99999.99: no straight leg to measure against
constexpr int kNavMode = 5;
constexpr int kHoldLegs = 6;
constexpr int kHoldExit = 6;   // the leg kind of a hold's exit
// Spacing of the points kept for the plot, apart from the CSV's own interval.
constexpr double kSampleSeconds = 0.5;

// The defaults stand for no reading: the cross-track default lies above kNoCrossTrack, so it would
// never count as a sample.
struct Status {
    int active = -1;
    char name[64] = {};
    double xtk = 99999.99, distance = -1.0, fix = 0.0;
    int heading = -1, hold = 0, exit = 0, lateral = -1, valid = 0, vdev = 0;
};

// All 11 fields must be read. On false the status may be partly filled, so callers drop it.
bool parseStatus(const std::string& reply, Status* s) {
    return std::sscanf(reply.c_str(),
                       "ok active %d %63s xtk %lf distance %lf fix %lf heading %d hold %d exit %d lateral %d valid %d vdev %d",
                       &s->active, s->name, &s->xtk, &s->distance, &s->fix, &s->heading, &s->hold, &s->exit,
                       &s->lateral, &s->valid, &s->vdev) == 11;
}

// The same leg of a plan: its name at its place.
bool sameLeg(const PlotLeg& a, const PlotLeg& b) {
    // An unnamed leg equals nothing, not even another unnamed one, which lets callers pass an
    // empty leg for "no such leg". The tolerance of 1e-5 degrees is about 1.1 m of latitude.
    return !a.name.empty() && a.name == b.name && std::fabs(a.latitude - b.latitude) < 1e-5 &&
           std::fabs(a.longitude - b.longitude) < 1e-5;
}

// A "leg" line of the module's plan listing.
bool parseLegLine(const std::string& line, PlotLeg* leg) {
    // The index and uid are read only to check the line's form. A line of another kind gives
    // false, possibly after some fields of leg were set, so each line needs a fresh leg.
    int index = 0, uid = 0;
    char name[64] = {};
    if (std::sscanf(line.c_str(), "leg %d %63s %d %lf %lf %d %d", &index, name, &leg->type, &leg->latitude,
                    &leg->longitude, &uid, &leg->turn) != 7) {
        return false;
    }
    leg->name = name;
    return true;
}

}  // namespace

// Held by shared pointer from both the scenario and the host's simulation step, so it can outlive
// the scenario object.
struct ScenarioFlightPlan::State {
    // Replaced by readLegs only; the step does not refresh it when the module changes its plan.
    std::vector<PlotLeg> plan;
    bool hasRunway = false;
    PlotPoint runway;

    bool tracking = false;
    std::ostream* out = nullptr;
    std::unique_ptr<std::ofstream> csv;
    double every = 1.0, nextRow = 0.0, nextSample = 0.0;
    std::vector<PlotPoint> track;
    // -1 until the first status after "track", so the first leg is recorded as reached without
    // being judged as a change.
    int lastActive = -1;
    std::string lastName;
    PlotLeg lastLeg;                     // the active leg as the plan listed it
    std::vector<PlotLeg> legsAtChange;   // the plan as it was at the last active-leg change
    double lastFix = 0.0;
    std::vector<std::string> reached;   // names of the active legs, in order
    // Changes that skipped or went back, as text such as "3 to 7".
    std::vector<std::string> badChanges;
    int laps = 0;
    struct XtkSample {
        double time, sinceLegChange, xtk;
        int leg;
    };
    std::vector<XtkSample> xtkSamples;   // in NAV on straight legs, since the mark
    double legActiveSince = 0.0;
    // The host that already has the step, so that a second "track" line does not add another.
    const SimHost* steppedHost = nullptr;
    PredictionWatch predictionWatch;
    std::set<std::string> legNamesSeen;   // every leg name a "leg:" read found in the plan

    // Sends one command to the module; the reply, or an error reply when the module offers none.
    static bool send(SimHost& host, const std::string& command, std::string* reply) {
        // Looked up on every call, so no function pointer is held across a reload of the module.
        auto function = reinterpret_cast<CommandFunction>(host.moduleSymbol("FmgcScriptCommand"));
        if (!function) {
            *reply = "error the module offers no FMGC commands";
            return false;
        }
        // The buffer starts as zeros, so a function that writes nothing gives an empty reply.
        std::vector<char> buffer(kReplyCapacity);
        const int ok = function(command.c_str(), buffer.data(), kReplyCapacity);
        *reply = buffer.data();
        // Only 1 counts as success. The reply is filled in either way, so callers can quote its
        // first line as the reason.
        return ok == 1;
    }

    // The module's plan as it is now; empty when it gives none.
    static std::vector<PlotLeg> currentLegs(SimHost& host) {
        std::string reply;
        std::vector<PlotLeg> legs;
        if (!send(host, "legs", &reply)) return legs;
        std::istringstream lines(reply);
        for (std::string line; std::getline(lines, line);) {
            PlotLeg leg;
            if (parseLegLine(line, &leg)) legs.push_back(leg);
        }
        return legs;
    }

    void readLegs(const std::string& reply) {
        // The old plan and runway go first, so a reply with no runway line does not leave the
        // runway of an earlier plan.
        plan.clear();
        hasRunway = false;
        std::istringstream lines(reply);
        for (std::string line; std::getline(lines, line);) {
            PlotLeg leg;
            char ident[16] = {};
            double heading = 0.0;
            if (parseLegLine(line, &leg)) {
                plan.push_back(leg);
            } else if (std::sscanf(line.c_str(), "runway %15s %lf %lf %lf", ident, &runway.latitude, &runway.longitude,
                                   &heading) == 4) {
                hasRunway = true;
            }
        }
    }

    void step(SimHost& host) {
        if (!tracking || !host.loaded()) return;
        std::string reply;
        Status s;
        // With no readable status the whole frame is skipped: no sample, no row, and the host
        // variables keep their last values.
        if (!send(host, "status", &reply) || !parseStatus(reply, &s)) return;
        const double t = host.clock().now();
        const PlotPoint here{host.tokens().getDouble(token::kLatitude) * kLatitudeUnit, host.tokens().getDouble(token::kLongitude) * kLongitudeUnit};
        // The leg listing is asked for only when the active number changes, not in every frame.
        if (s.active != lastActive) {
            const std::vector<PlotLeg> now = currentLegs(host);
            // Old numbers must be looked up in the old plan, as the same number may mean another
            // leg now. Before the first change is stored, the plan last read serves instead.
            const std::vector<PlotLeg>& before = legsAtChange.empty() ? plan : legsAtChange;
            // A number outside the list gives an unnamed leg, which sameLeg never matches, so the
            // callers need no range check.
            const auto legAt = [](const std::vector<PlotLeg>& legs, int i) {
                return i >= 0 && i < static_cast<int>(legs.size()) ? legs[static_cast<std::size_t>(i)] : PlotLeg{};
            };
            const PlotLeg arrived = legAt(now, s.active);
            bool renumbered = false;
            if (lastActive >= 0) {
                const bool fromExit = legAt(before, lastActive).type == kHoldExit;
                // From an exit at 9, a new circuit goes back to 3. It is told apart first because
                // the exit and the fix could share a name and place and would then pass for a
                // renumbered leg.
                const bool lap = fromExit && s.active == lastActive - kHoldLegs;
                // The same leg under a new number: passed pseudo points dropped out, or a leg went
                // in before it. No sequence, no jump.
                renumbered = !lap && s.name == lastName && (now.empty() || sameLeg(arrived, lastLeg));
                // Say A, B, C are legs 0 to 2 and B is active. If a leg goes in before B just as C
                // becomes active, the number goes from 1 to 3, but the new plan has B at 2, so it
                // is no jump.
                if (!renumbered) {
                    // Every departure from a hold exit counts, whether back to the fix or onward
                    // out of the hold.
                    if (fromExit) ++laps;
                    // By number, or by identity: in the plan as it is now the last leg stands just
                    // before the new one (or, from a hold exit, at the fix six legs after it).
                    const bool next = s.active == lastActive + 1 || lap ||
                                      sameLeg(legAt(now, s.active - 1), lastLeg) ||
                                      (fromExit && sameLeg(legAt(now, s.active + kHoldLegs), lastLeg));
                    if (!next) badChanges.push_back(std::to_string(lastActive) + " to " + std::to_string(s.active));
                }
            }
            // A renumbered leg is not added again, so the list holds each leg once per time it
            // became active.
            if (!renumbered) reached.push_back(s.name);
            if (out) {
                *out << "fmgc: leg " << s.active << " " << s.name;
                if (renumbered) {
                    *out << " renumbered from " << lastActive << " at " << platform::crt::format("%.1f", t) << " s\n";
                } else {
                    *out << " active at " << platform::crt::format("%.1f", t) << " s";
                    if (lastActive >= 0) *out << platform::crt::format(", %.2f NM before the fix passed", lastFix);
                    *out << "\n";
                }
            }
            // A failed listing keeps the older one, which is still better for the next comparison
            // than an empty one.
            if (!now.empty()) legsAtChange = now;
            lastActive = s.active;
            lastName = s.name;
            lastLeg = now.empty() ? PlotLeg{} : arrived;
            // Without a listed leg the status still gives the name, so a later change can at least
            // be compared by name.
            if (lastLeg.name.empty()) lastLeg.name = s.name;
            // A renumbered leg keeps its start time, so the settling time of the "xtk" check does
            // not begin anew.
            if (!renumbered) legActiveSince = t;
        }
        // Set after the change is handled: the message above needs the distance of the frame
        // before, as the status now speaks of the new leg.
        lastFix = s.fix;
        // Samples count only in NAV with a valid status and a straight leg to measure against. The
        // size of the error is stored, so left and right of track weigh the same.
        if (s.valid && s.lateral == kNavMode && s.xtk < kNoCrossTrack) {
            xtkSamples.push_back({t, t - legActiveSince, std::fabs(s.xtk), s.active});
        }
        NamedVariables& named = host.named();
        named.setByName("FMGC_ACTIVE", s.active);
        named.setByName("FMGC_XTK", s.xtk);
        named.setByName("FMGC_DISTANCE", s.distance);
        named.setByName("FMGC_LAPS", laps);
        named.setByName("FMGC_LATERAL", s.lateral);
        named.setByName("FMGC_VDEV", s.vdev);   // feet above the descent path, as PROG's VDEV
        named.setByName("FMGC_HOLD", s.hold);   // 1 while a hold's legs are flown, from its fix passed
        // The small margin lets a time that rounding left just under the mark still count. The
        // next mark is set from the actual time: with steps of 0.2 s, points fall at 0, 0.6 and
        // 1.2 s.
        if (t + 1e-9 >= nextSample) {
            track.push_back(here);
            nextSample = t + kSampleSeconds;
        }
        if (csv && t + 1e-9 >= nextRow) {
            double east = 0.0, north = 0.0;
            if (!plan.empty()) {
                // A degree is 60 NM, shortened eastward by the cosine of the first leg's latitude.
                // At 60 degrees north, 0.1 degrees east is 0.1 * 60 * 0.5 = 3 NM. With no plan
                // both offsets stay 0.
                east = (here.longitude - plan.front().longitude) * 60.0 * std::cos(plan.front().latitude * M_PI / 180.0);
                north = (here.latitude - plan.front().latitude) * 60.0;
            }
            *csv << platform::crt::format("%.2f,%.6f,%.6f,%.3f,%.3f,%.1f,%d,%s,", t, here.latitude, here.longitude, east,
                                          north, host.tokens().getDouble(token::kMagneticHeading), s.active, s.name);
            // With no straight leg the column stays empty, but the commas around it are written,
            // so later columns keep their places.
            if (s.xtk < kNoCrossTrack) *csv << platform::crt::format("%.3f", s.xtk);
            *csv << platform::crt::format(",%.2f,%d,%d,%d\n", s.distance, s.heading, s.lateral, laps);
            nextRow = t + every;
        }
    }
};

ScenarioFlightPlan::ScenarioFlightPlan() : state_(std::make_shared<State>()) {}

ScenarioFlightPlan::~ScenarioFlightPlan() {
    // The host may run frames after the script: the recorder stops with it.
    state_->tracking = false;
    // The stream belongs to the caller and may be gone before the state is, since the host's step
    // still holds the state.
    state_->out = nullptr;
    state_->csv.reset();
}

bool ScenarioFlightPlan::legAhead(SimHost& host, const std::string& name, double* out, std::string* why) {
    if (!host.loaded()) {
        *why = "no module loaded";
        return false;
    }
    State& st = *state_;
    std::string reply;
    Status s;
    // The status and the listing are read one after the other with no frame between them, so the
    // active number fits the list.
    if (!State::send(host, "status", &reply) || !parseStatus(reply, &s)) {
        *why = "leg:" + name + ": no FMGC status";
        return false;
    }
    if (!State::send(host, "legs", &reply)) {
        *why = "leg:" + name + ": " + reply.substr(0, reply.find('\n'));
        return false;
    }
    std::istringstream lines(reply);
    int ahead = -1;
    for (std::string line; std::getline(lines, line);) {
        int index = 0;
        char legName[64] = {};
        if (std::sscanf(line.c_str(), "leg %d %63s", &index, legName) != 2) continue;
        // The loop goes on after a match so that every name in the plan is recorded; a leg that
        // later drops out then reads -1 and not an error.
        st.legNamesSeen.insert(legName);
        // The first match at or after the active leg wins. With leg 4 active and the name at 2 and
        // 6, the result is 2.
        if (ahead < 0 && index >= s.active && name == legName) ahead = index - s.active;
    }
    // A name not seen in any of these reads is an error, so a misspelt one cannot pass for a leg
    // already flown.
    if (ahead < 0 && st.legNamesSeen.count(name) == 0) {
        *why = "no leg " + name + " in the FMGC's plan";
        return false;
    }
    *out = ahead;
    return true;
}

bool ScenarioFlightPlan::run(SimHost& host, std::istringstream& words, std::ostream& out,
                             const std::function<std::string(const std::string&)>& outputPath, std::string* error,
                             int* failed) {
    State& st = *state_;
    std::string verb;
    words >> verb;
    std::string rest;
    // The rest keeps its leading blank, so the verb and the rest joined again give the command as
    // it was written.
    std::getline(words, rest);
    std::istringstream args(rest);
    auto expectation = [&](const std::string& what, bool ok, const std::string& detail) {
        out << "fmgc expect " << what << ": " << (ok ? "ok" : "FAILED") << " (" << detail << ")\n";
        if (!ok) ++*failed;
        return true;
    };

    const FmgcSender send = [&host](const std::string& c, std::string* r) { return State::send(host, c, r); };
    // The prediction lines get the first try: a true result means the line was theirs, and ok says
    // whether it ran.
    if (bool ok = false; runPredictionLine(host, send, verb, args, st.predictionWatch, out, error, failed, &ok)) {
        return ok;
    }
    if (verb == "plan" || verb == "align" || verb == "hold" || verb == "holdexit" || verb == "legs" || verb == "status") {
        if (!host.loaded()) {
            *error = "no module loaded";
            return false;
        }
        std::string reply;
        const bool ok = State::send(host, verb + rest, &reply);
        const std::string first = reply.substr(0, reply.find('\n'));
        if (!ok) {
            *error = "fmgc " + verb + ": " + first;
            return false;
        }
        // Only these replies are read as a plan. The others leave the stored plan as it was.
        if (verb == "plan" || verb == "hold" || verb == "legs") {
            st.readLegs(reply);
            out << "fmgc " << verb << ": " << first << ":";
            for (const PlotLeg& leg : st.plan) out << " " << leg.name;
            out << "\n";
        } else {
            out << "fmgc " << verb << ": " << first << "\n";
        }
        return true;
    }
    if (verb == "track") {
        std::string file, every, seconds;
        args >> file >> every >> seconds;
        // Only the recording stops. The samples, legs and track points stay for later "expect" and
        // "plot" lines.
        if (file == "off") {
            st.tracking = false;
            st.csv.reset();
            return true;
        }
        const std::optional<double> interval = platform::crt::parseStrictDecimal(seconds);
        if (file.empty() || every != "every" || !interval || *interval <= 0.0) {
            *error = "fmgc track <file.csv> every <seconds>";
            return false;
        }
        const std::string path = outputPath(file);
        // The new file is opened before any state changes, so a failed open leaves a running
        // recording as it was.
        auto csv = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
        if (!*csv) {
            *error = "cannot write " + path;
            return false;
        }
        *csv << "time,latitude,longitude,east_nm,north_nm,heading,active_leg,leg,cross_track_nm,distance_nm,"
                "managed_heading,lateral_mode,hold_laps\n";
        st.csv = std::move(csv);
        st.every = *interval;
        // Both marks are due at once, so the first step after this line writes a row and a point.
        st.nextRow = st.nextSample = host.clock().now();
        st.tracking = true;
        // The stream must live as long as steps may write to it; the destructor clears the
        // pointer.
        st.out = &out;
        // Each "track" line starts its results afresh, but keeps the plan already read.
        st.lastActive = -1;
        st.lastName.clear();
        st.lastLeg = PlotLeg{};
        st.legsAtChange.clear();
        st.reached.clear();
        st.badChanges.clear();
        st.track.clear();
        st.laps = 0;
        st.xtkSamples.clear();
        if (st.steppedHost != &host) {
            // The step holds its own share of the state, so it can still be called after the
            // scenario object is gone; tracking is false by then and it returns at once.
            std::shared_ptr<State> keep = state_;
            host.addSimulationStep([keep, &host](double) { keep->step(host); });
            st.steppedHost = &host;
        }
        return true;
    }
    if (verb == "mark") {
        // Only the cross-track samples are dropped; the sequence and the laps go on.
        st.xtkSamples.clear();
        return true;
    }
    if (verb == "expect") {
        std::string what;
        args >> what;
        if (what == "sequence") {
            std::string through, name;
            args >> through >> name;
            if (!through.empty() && (through != "through" || name.empty())) {
                *error = "fmgc expect sequence [through <leg name>]";
                return false;
            }
            std::string seen;
            // With no leg named there is nothing to find, so this part holds from the start.
            bool found = name.empty();
            for (const std::string& n : st.reached) {
                seen += (seen.empty() ? "" : " ") + n;
                found = found || n == name;
            }
            std::string detail = seen;
            for (const std::string& bad : st.badChanges) detail += "; jumped " + bad;
            // An empty record fails too, so the check cannot pass without tracking. A named leg
            // counts once it has become active, even if it is not yet passed.
            return expectation("sequence", st.badChanges.empty() && found && !st.reached.empty(), detail);
        }
        if (what == "xtk") {
            std::string below, value, settled, seconds;
            args >> below >> value >> settled >> seconds;
            const std::optional<double> limit = platform::crt::parseStrictDecimal(value);
            std::optional<double> after = 0.0;
            // Without "settled" the limit is 0 and every sample counts. Any other word in its
            // place leaves no value and leads to the usage error.
            if (!settled.empty()) after = settled == "settled" ? platform::crt::parseStrictDecimal(seconds) : std::nullopt;
            if (below != "below" || !limit || !after) {
                *error = "fmgc expect xtk below <nm> [settled <seconds after each leg change>]";
                return false;
            }
            const State::XtkSample* worst = nullptr;
            std::size_t counted = 0;
            for (const State::XtkSample& sample : st.xtkSamples) {
                // With "settled 10", a sample 9.9 s after the leg change is left out and one at 10
                // s counts.
                if (sample.sinceLegChange < *after) continue;
                ++counted;
                if (!worst || sample.xtk > worst->xtk) worst = &sample;
            }
            std::string detail = "no samples";
            if (worst) {
                // The sample holds only a number, so the name comes from the plan last read, or is
                // "?" when that plan is shorter.
                const std::string leg = worst->leg < static_cast<int>(st.plan.size()) ? st.plan[worst->leg].name : "?";
                detail = platform::crt::format("worst %.3f NM at %.1f s toward %s, %zu frames", worst->xtk, worst->time,
                                               leg.c_str(), counted);
            }
            std::string what = "xtk below " + value;
            if (*after > 0.0) what += " settled " + seconds;
            // No samples means failure, and an error equal to the limit fails as well.
            return expectation(what, worst && worst->xtk < *limit, detail);
        }
        if (what == "laps") {
            std::string value;
            args >> value;
            const std::optional<double> n = platform::crt::parseStrictDecimal(value);
            if (!n) {
                *error = "fmgc expect laps <n>";
                return false;
            }
            // A fraction in the wanted number is dropped before the compare.
            return expectation("laps " + value, st.laps == static_cast<int>(*n), std::to_string(st.laps) + " flown");
        }
        *error = "fmgc expect sequence, xtk or laps";
        return false;
    }
    if (verb == "plot") {
        std::string file;
        args >> file;
        // Five characters are the least that leave a name before ".png".
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") {
            *error = "fmgc plot <file.png>";
            return false;
        }
        const std::string path = outputPath(file);
        if (!writeTrackPlot(path, "Flown track over the FMGC flight plan", st.plan, st.hasRunway ? &st.runway : nullptr,
                            st.track, error)) {
            return false;
        }
        // Cuts the last four characters, so it relies on outputPath keeping the ".png" ending:
        // "a.png" gives "a-plan.csv".
        const std::string planPath = path.substr(0, path.size() - 4) + "-plan.csv";
        std::ofstream planCsv(planPath, std::ios::binary | std::ios::trunc);
        planCsv << "index,leg,kind,latitude,longitude,east_nm,north_nm\n";
        for (std::size_t i = 0; i < st.plan.size(); ++i) {
            const PlotLeg& leg = st.plan[i];
            // The first leg is taken inside the loop, so an empty plan never asks for it and gives
            // a file with the heading alone.
            const PlotLeg& origin = st.plan.front();
            planCsv << platform::crt::format(
                "%zu,%s,%d,%.6f,%.6f,%.3f,%.3f\n", i, leg.name.c_str(), leg.type, leg.latitude, leg.longitude,
                (leg.longitude - origin.longitude) * 60.0 * std::cos(origin.latitude * M_PI / 180.0),
                (leg.latitude - origin.latitude) * 60.0);
        }
        // A failed open makes the writes above do nothing and shows up here. The plot has been
        // written by then and stays.
        if (!planCsv) {
            *error = "cannot write " + planPath;
            return false;
        }
        out << "fmgc plot " << path << "\n";
        return true;
    }
    *error = "fmgc plan, align, hold, holdexit, legs, track, mark, expect or plot";
    return false;
}

}  // namespace host
