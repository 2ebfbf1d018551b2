/*
 * Runs a script line by line against the host: a line is offered to a chain of command handlers,
 * then compared with the command names here. A false return stops the script with an error, while
 * an expectation that does not hold is printed and counted and the script goes on. Conditions,
 * stored expressions and the log read the simulation through one lookup, and the commands that
 * wait share one frame loop, which also adds up turning and writes log rows. A panel must be named
 * before a load, and a mark or runway before the values that refer to it.
 */
#include "host/scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>

#include "host/flight/angles.h"
#include "host/flight/flight_simulation.h"
#include "host/flight_mode_names.h"
#include "host/gauge_renderer.h"
#include "host/scenario_files.h"
#include "host/scenario_mcdu.h"
#include "host/scenario_failure.h"
#include "host/scenario_nd.h"
#include "host/scenario_setting.h"
#include "host/scenario_saved_flight.h"
#include "host/scenario_output_path.h"
#include "host/scenario_input.h"
#include "host/trim.h"
#include "platform/crt/c_locale.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"
#include "platform/gauge/shared_block.h"

namespace host {

namespace {
constexpr std::size_t kMaxScriptLines = 100000;
// This comes to 777,600 frames. It bounds what one line may ask for, and it is also how long
// "until" waits when the script gives no time.
constexpr int kMaxFramesPerLine = 18 * 3600 * 12;
constexpr std::size_t kMaxLogKeys = 64;
using namespace platform::gauge::shared_block;

// Whether a script line reads the texts the gauges drew: a "text" condition
// ("expect text ...", "until no text ..."), "mcdu screen" or "mcdu expect".
bool readsTexts(const std::string& line) {
    // This runs over the raw script before anything is executed, so it judges a line by its words
    // alone.
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "mcdu") return second == "screen" || second == "expect";
    // These lines can carry free text. Without this test a line such as print text "A" would turn
    // the recording on though nothing reads it.
    if (first == "set" || first == "print" || first.empty() || first[0] == '#') return false;
    // The word must stand alone and be followed by blanks and a quote. In: expect text "ALT" the
    // word is at 7, the quote at 12 and not at 11, so it counts. "context" fails the word start,
    // and a quote directly after the word fails the second test.
    for (std::size_t at = line.find("text"); at != std::string::npos; at = line.find("text", at + 4)) {
        const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
        const std::size_t next = line.find_first_not_of(" \t", at + 4);
        if (wordStart && next != at + 4 && next != std::string::npos && line[next] == '"') return true;
    }
    return false;
}

// The output is written only when the word parses, so a caller's starting value survives a bad
// word.
bool number(const std::string& word, double* value) {
    auto parsed = platform::crt::parseStrictDecimal(word);
    if (!parsed) return false;
    *value = *parsed;
    return true;
}

// Ids, indexes and integer values: whole numbers the host's 32-bit words can hold.
bool whole(const std::string& word, double low, double high, double* value) {
    // The number is stored before it is tested, so after a false return *value may hold a refused
    // number: 2.5 is written and then rejected. Callers must look at the result first.
    return number(word, value) && *value == std::floor(*value) && *value >= low && *value <= high;
}
// Passing this test is what makes the later casts to a 32-bit integer well defined, since
// converting a double outside the target's range is undefined.
bool int32(const std::string& word, double* value) { return whole(word, -2147483648.0, 2147483647.0, value); }
// A token by its name in the host token table ("baro_altitude", "n1[0]") or by number.
bool tokenId(const std::string& word, double* value) {
    // The table is asked first, and a word it does not know must then be a whole 32-bit number.
    auto id = platform::gauge::token::byName(word);
    if (!id) return int32(word, value);
    *value = *id;
    return true;
}

// These kinds may be written in the older "expect" form, with the key as a separate word instead
// of after a colon.
bool isLegacyKind(const std::string& w) { return w == "token" || w == "sim" || w == "var" || w == "aircraft"; }

// Names "store" and "mark" keep: a word no value kind or keyword takes.
bool storableName(const std::string& name) {
    static const char* const kTaken[] = {"time", "token", "sim", "var", "aircraft", "rwy", "turn", "leg", "and", "or", "in",
                                         "within", "for", "below", "above", "text", "no", "mode", "event", "sent", "since", "on"};
    // A leading letter or underscore keeps a stored name from looking like a number in an
    // expression. The cast to unsigned char is needed because the character tests are undefined
    // for negative values, which a plain char can hold.
    if (name.empty() || name.size() > 64 || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    for (const char* t : kTaken) {
        if (name == t) return false;
    }
    return true;
}

// Runs of blanks count as one separator, and an empty or blank text gives an empty vector, so
// callers check the size before they index.
std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Points and window ids the host takes as ints: fractions are cut, and a
// number no int holds is refused rather than converted.
bool truncatedInt(const std::string& word, int* value) {
    double v = 0.0;
    // The comparison is written as "not below the limit" so that a value that is not a number is
    // refused too. A word such as 12.9 becomes 12 and -12.9 becomes -12.
    if (!number(word, &v) || !(std::fabs(v) < 2147483647.0)) return false;
    *value = static_cast<int>(v);
    return true;
}
}  // namespace

// The stream is held by reference, as streams cannot be copied, so it must outlive the runner. The
// module loader is just kept here and is called at each "load" line.
ScenarioRunner::ScenarioRunner(SimHost& host, std::function<ModuleBinding()> moduleLoader, std::string baseFolder,
                               std::ostream& out)
    : host_(host), moduleLoader_(std::move(moduleLoader)), baseFolder_(std::move(baseFolder)), out_(out) {}

// With the base folder "/data", "panels/a" becomes "/data/panels/a". An empty path stays empty,
// which lets "load" notice that no panel was given instead of trying to open the base folder.
std::string ScenarioRunner::resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/' || baseFolder_.empty()) return path;
    return baseFolder_ + "/" + path;
}

// The whole text is read into memory first because run() goes over the script twice, once to look
// for lines that read drawn texts and once to execute it.
bool ScenarioRunner::runFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error_ = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return run(text.str());
}

bool ScenarioRunner::run(const std::string& script) {
    // The recording is set at the load, before the lines that read it run.
    {
        std::istringstream lines(script);
        // The scan ends at the first line that reads texts. A flag that is already set is kept, so
        // running a second script does not turn the recording off.
        for (std::string line; !textsAsked_ && std::getline(lines, line);) textsAsked_ = readsTexts(trim(line));
    }
    std::istringstream in(script);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted as well, which keeps the numbers in messages equal
        // to the script's own. The limit is met while running, so the lines before it have already
        // taken effect.
        if (++number > kMaxScriptLines) {
            error_ = "script too long";
            return false;
        }
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Kept for the expectations, which print the line number themselves because they do not
        // stop the script.
        line_ = number;
        if (!runLine(line)) {
            error_ = "line " + std::to_string(number) + " (" + line + "): " + error_;
            return false;
        }
    }
    return true;
}

std::string ScenarioRunner::report() const {
    std::ostringstream text;
    const NamedVariables::Block* block = host_.named().findBlock(kSharedBlockName);
    if (!block) {
        text << "shared block not published";
    } else {
        // The block is read as an array of pointer-sized words. A word adds one to the count when
        // it is not zero, and the address in it is not followed.
        auto* words = static_cast<const std::intptr_t*>(block->address);
        int objects = 0;
        // The words that hold the module's main objects, and the sound manager: what
        // the host can see of the objects the module created.
        for (int i = kFirstObjectSlot; i <= kLastObjectSlot; ++i) objects += words[i] != 0;
        objects += words[kSlotSoundManager] != 0;
        text << "shared block published, " << objects << " main objects";
    }
    text << "; key-event hook " << (host_.keyEvents().hasHook() ? "registered" : "not registered");
    text << "; menu calls " << host_.configModule().calls.size();
    text << "; frames " << host_.framesRun() << ", frames with new time " << framesWithNewTime_;
    text << "; key events " << host_.keyEvents().delivered();
    if (host_.keyEvents().unlisted() > 0) {
        text << " (the log lists the first " << KeyEventBus::kMaxLogEntries << ", every one is counted)";
    }
    return text.str();
}

bool ScenarioRunner::runLine(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    // Takes what is left of the line after the words read so far, so it must be called after the
    // leading words are extracted. This is how paths, texts and gauge names may contain spaces.
    auto rest = [&] {
        std::string r;
        std::getline(words, r);
        return trim(r);
    };
    auto fail = [&](const std::string& why) {
        error_ = why;
        return false;
    };

    // Each of these handlers returns an empty optional when the command is not its own, and
    // otherwise the success or failure of the line. They share one word stream, so a handler that
    // declines must not have read from it, or the next one would miss words.
    if (auto done = runNdSelectionCommand(command, words, host_, &error_)) return *done;
    if (auto done = runFailureCommand(command, words, flight_, &error_)) return *done;
    if (auto done = runSettingCommand(command, words, host_, settings_, &error_)) return *done;
    // This handler receives a callback into runLine, so the function can be entered again before
    // it returns. Lines run that way keep the number of the script line that started them.
    if (auto done = runSavedFlightCommand(command, words, {host_, flight_, gps_, out_, [this](const std::string& l) { return runLine(l); }}, &error_)) return *done;
    if (auto done = runMcduCommand(command, words, host_, out_, &error_)) return *done;
    // Takes the whole line and must come before the plain "expect" below, which would otherwise
    // read a file expectation as a condition.
    if (auto done = runFileExpectation(line, host_, out_, &failedExpectations_, &error_)) return *done;
    if (command == "hardware") return hardware_.run({host_, out_, failedExpectations_, error_}, words);
    if (command == "fcu") return fcu_.runFcu({host_, out_, failedExpectations_, error_}, words);
    if (command == "fsuipc") return fcu_.runFsuipc({host_, out_, failedExpectations_, error_}, words);
    if (command == "print") {
        out_ << rest() << "\n";
        return true;
    }
    if (command == "panel") {
        // Just the path is kept. The description is read at "load", so a wrong path is reported
        // there and not on this line.
        panelPath_ = resolve(rest());
        return true;
    }
    if (command == "load") {
        if (panelPath_.empty()) return fail("no panel given");
        std::string why;
        // The panel is read before the module loader is called, so a bad panel fails the line
        // without binding the module.
        auto panel = PanelDescription::load(panelPath_, &why);
        if (!panel) return fail(why);
        host_.recordTexts(textsAsked_);
        if (!host_.load(moduleLoader_(), *panel)) return fail(host_.error());
        out_ << "loaded: " << host_.instanceCount() << " gauges; " << report() << "\n";
        return true;
    }
    if (command == "unload") {
        host_.unload();
        // The report is made after the unload, so it describes what remains of the shared block
        // and the key-event hook.
        out_ << "unloaded: " << report() << "\n";
        return true;
    }
    if (command == "report") {
        out_ << "at " << host_.clock().now() << " s: " << report() << "\n";
        return true;
    }
    if (command == "set") {
        std::string what, key, value;
        words >> what >> key;
        double v = 0.0;
        double id = 0.0;
        // A text takes the rest of the line, blanks included, so it has to branch off before the
        // single-word value is read.
        if (what == "text") {
            if (!tokenId(key, &id)) return fail("bad token id");
            host_.tokens().setText(static_cast<std::int32_t>(id), rest());
            return true;
        }
        if (what == "sim") {
            words >> value;
            if (!flight_) return fail("no aircraft is attached to this host");
            if (!number(value, &v)) return fail("bad value");
            std::string why;
            if (!flight_->setQuantity(key, v, &why)) return fail(why);
            return true;
        }
        if (what == "aircraft") {
            std::string index;
            words >> index >> value;
            double i = 0.0;
            // This kind has an index between key and value: "set aircraft 5 1 2.5" puts 2.5 in
            // variable 5 at index 1.
            if (!int32(key, &id) || !int32(index, &i) || !number(value, &v)) return fail("bad aircraft variable");
            host_.aircraft().set(static_cast<std::int32_t>(id), static_cast<std::int32_t>(i), v);
            return true;
        }
        words >> value;
        // The remaining kinds have one numeric value. It is checked before the kind, so an unknown
        // kind with a bad value is reported as a bad value.
        if (!number(value, &v)) return fail("bad value");
        if (what == "var") {
            host_.named().setByName(key, v);
            return true;
        }
        if (!tokenId(key, &id)) return fail("bad token id");
        // An "int" has to fit a signed 32-bit word before the cast below, while a "token" takes
        // any number that parses.
        if (what == "int" && !int32(value, &v)) return fail("not a 32-bit integer");
        if (what == "token") host_.tokens().setDouble(static_cast<std::int32_t>(id), v);
        else if (what == "int") host_.tokens().setInt(static_cast<std::int32_t>(id), static_cast<std::int32_t>(v));
        else return fail("set what?");
        return true;
    }
    if (command == "time") {
        double t = 0.0;
        std::string value;
        words >> value;
        if (!number(value, &t)) return fail("bad time");
        // The clock is moved without running a frame here, so gauges see the new time at the next
        // frame.
        host_.clock().set(t);
        return true;
    }
    if (command == "pause") {
        std::string state;
        words >> state;
        if (state != "on" && state != "off") return fail("pause on or off");
        host_.clock().setPaused(state == "on");
        return true;
    }
    if (command == "draw") {
        std::string every, value;
        words >> every >> value;
        double n = 0.0;
        if (every != "every" || !number(value, &n) || n < 1 || n > 3600 || n != std::floor(n))
            return fail("draw every <frames>, a whole number from 1");
        host_.setDrawInterval(static_cast<int>(n));
        return true;
    }
    if (command == "frames" || command == "run") {
        std::string value;
        words >> value;
        double amount = 0.0;
        if (!number(value, &amount) || amount < 0) return fail("bad count");
        // Seconds are rounded up to whole frames: with a step of 0.25 s, "run 1.1" gives 4.4 and
        // so 5 frames. A fractional "frames" count is cut by the cast below. The limit is tested
        // on the double, before that cast.
        double frames = command == "frames" ? amount : std::ceil(amount / host_.clock().step());
        if (frames > kMaxFramesPerLine) return fail("too many frames");
        runFrames(static_cast<long>(frames));
        return true;
    }
    if (command == "event") {
        std::string id, value;
        words >> id >> value;
        double e = 0.0, v = 0.0;
        // The id spans the unsigned 32-bit range and the value the signed one. A missing value is
        // allowed and is sent as 0.
        if (!whole(id, 0.0, 4294967295.0, &e) || (!value.empty() && !int32(value, &v))) return fail("bad event");
        host_.sendPilotEvent(static_cast<std::uint32_t>(e), static_cast<std::int32_t>(v));
        return true;
    }
    if (command == "open" || command == "close") {
        std::string id;
        words >> id;
        double w = 0.0;
        if (!int32(id, &w)) return fail("bad window id");
        if (command == "open") host_.openWindow(static_cast<std::int32_t>(w));
        else host_.closeWindow(static_cast<std::int32_t>(w));
        return true;
    }
    if (command == "expect") {
        std::string all = rest();
        std::vector<std::string> w = splitWords(all);
        // The older form: a kind, its key, a value and a tolerance.
        std::size_t valueAt = !w.empty() && w[0] == "aircraft" ? 3 : 2;
        double probe = 0.0;
        // The older form is recognised by a number where the value belongs: "token 5 10 0.5"
        // qualifies, while a comparison sign in that place makes the line a condition. A fourth
        // word that is not a number also makes it a condition. Lines too short to have a value
        // stay here and fail as a bad expectation.
        bool legacy = !w.empty() && isLegacyKind(w[0]) &&
                      (w.size() <= valueAt ||
                       (number(w[valueAt], &probe) && (w.size() == valueAt + 1 || number(w[valueAt + 1], &probe))));
        if (!legacy) return expectCondition(all);
        std::istringstream old(all);
        std::string what, key, value, tolerance;
        old >> what >> key;
        if (what == "aircraft") {
            std::string index;
            old >> index;
            // The lookup takes an aircraft variable as one key, so id 5 and index 1 are joined to
            // "5:1".
            key += ":" + index;
        }
        old >> value >> tolerance;
        double expected = 0.0, tol = 1e-9;
        // Without a tolerance, a difference up to 1e-9 passes, which absorbs rounding in the
        // arithmetic but little else.
        if (!number(value, &expected) || (!tolerance.empty() && !number(tolerance, &tol))) return fail("bad expectation");
        if (tol < 0.0) return fail("negative tolerance");
        std::string extra;
        if (old >> extra) return fail("unexpected \"" + extra + "\"");
        double actual = 0.0;
        // The "this->" is needed because the local string named value hides the method.
        if (!this->value(what, key, &actual)) return fail(error_);
        // The bound is inclusive: expecting 10 with tolerance 0.5 accepts 10.5. A result that
        // misses it is counted below, and the line still returns true so that the script
        // continues.
        bool ok = std::fabs(actual - expected) <= tol;
        if (!ok) out_ << "line " << line_ << ": ";
        out_ << "expect " << what << " " << key << " = " << expected << ": " << (ok ? "ok" : "FAILED") << " (" << actual
             << ")\n";
        if (!ok) ++failedExpectations_;
        return true;
    }
    if (command == "store") return store(words);
    if (command == "mark") return mark(words);
    if (command == "runway") return runway(words);
    if (command == "world") {
        if (!flight_) return fail("no aircraft is attached to this host");
        std::string folder = rest();
        if (folder.empty()) return fail("world <folder with nav.dat and apt.dat>");
        std::string why;
        // "runway" looks its thresholds up in this world, so a script loads the world first.
        if (!flight_->loadWorld(resolve(folder), &why)) return fail(why);
        out_ << "world: " << flight_->world().navaids().size() << " navigation aids, " << flight_->world().airports().size()
             << " airports\n";
        return true;
    }
    if (command == "place") return place(words);
    if (command == "hold") return hold(rest());
    if (command == "until") return until(rest());
    if (command == "log") return startLog(words);
    if (command == "gps") {
        if (!gps_) return fail("no GPS in this host");
        std::string what;
        words >> what;
        if (what == "clear") {
            gps_->clear();
            return true;
        }
        if (what != "add") return fail("gps add or gps clear");
        std::string ident, lat, lon, alt;
        words >> ident >> lat >> lon >> alt;
        GpsPlan::Waypoint w;
        w.ident = ident;
        double altitudeFt = 0.0;
        // The waypoint is filled while its words are checked. It is a local copy, so a refused
        // line leaves the plan as it was.
        if (ident.empty() || !number(lat, &w.latitudeDeg) || !number(lon, &w.longitudeDeg) ||
            std::fabs(w.latitudeDeg) > 90 || std::fabs(w.longitudeDeg) > 180 || (!alt.empty() && !number(alt, &altitudeFt))) {
            return fail("gps add <ident> <lat> <lon> [<alt ft>]");
        }
        // The script gives feet and the plan holds metres: 1000 ft becomes 304.8 m. An omitted
        // altitude is 0.
        w.altitudeM = altitudeFt * 0.3048;
        if (!gps_->add(w)) return fail("the GPS plan is full");
        return true;
    }
    if (command == "traffic") {
        if (!traffic_) return fail("no traffic in this host");
        std::string what;
        words >> what;
        if (what == "clear") {
            traffic_->clear();
            return true;
        }
        if (what == "derived") {
            std::string state;
            words >> state;
            if (state != "on" && state != "off") return fail("traffic derived on or off");
            traffic_->setDerivedAltitudeFlag(state == "on");
            return true;
        }
        if (what != "add") return fail("traffic add, clear or derived");
        std::string lat, lon, alt;
        words >> lat >> lon >> alt;
        Traffic::Track t;
        if (!number(lat, &t.latitudeDeg) || !number(lon, &t.longitudeDeg) || !number(alt, &t.altitudeFt) ||
            std::fabs(t.latitudeDeg) > 90 || std::fabs(t.longitudeDeg) > 180) {
            return fail("traffic add <lat> <lon> <alt ft> ...");
        }
        std::string key, value;
        // Optional settings come as pairs of key and value in free order, and a repeated key
        // replaces the earlier value. The track is added after all of them are read, so an error
        // adds nothing.
        while (words >> key >> value) {
            double v = 0;
            if (!number(value, &v)) return fail("bad value for " + key);
            if (key == "vs") t.verticalSpeedFpm = v;
            else if (key == "track") t.trackDeg = v;
            else if (key == "speed" && v >= 0 && v <= 1000) t.groundSpeedKt = v;
            else if (key == "ground") t.groundElevationFt = v;
            else return fail("traffic add: unknown '" + key + "'");
        }
        // A zero from add means that the track was not taken.
        if (traffic_->add(t) == 0) return fail("too much traffic");
        return true;
    }
    if (command == "key" || command == "popup") return runInputCommand(host_, command, words, out_, error_);
    if (command == "click") return click(words);
    if (command == "hover") {
        std::string xs, ys, on;
        words >> xs >> ys >> on;
        int x = 0, y = 0;
        if (!truncatedInt(xs, &x) || !truncatedInt(ys, &y) || on != "on") return fail("hover <x> <y> on <gauge name>");
        std::string gauge = rest();
        long index = host_.findInstance(gauge);
        // A missing gauge is a negative index, which must be caught before the cast to an unsigned
        // index turns it into a huge one.
        if (index < 0) return fail("no gauge \"" + gauge + "\" on the panel");
        SimHost::Hover h = host_.hover(static_cast<std::size_t>(index), x, y);
        out_ << "hover " << xs << " " << ys << " on " << gauge << ": "
             << (h.found ? "\"" + h.tooltip + "\", cursor " + std::to_string(h.cursor) : std::string("no area")) << "\n";
        return true;
    }
    if (command == "snapshot") return snapshot(words);
    if (command == "fmgc")
        return fmgc_.run(host_, words, out_, [this](const std::string& p) { return outputPath(p); }, &error_, &failedExpectations_);
    if (command == "sound") {
        return sound_.run({host_, [this](const std::string& p) { return outputPath(p); }, out_, failedExpectations_, error_}, words);
    }
    return fail("unknown command \"" + command + "\"");
}

// The steps after a frame keep their order: turning is added up before the log row so the row
// shows this frame's value, and the check comes last so the frame that ends a wait is still
// logged. A check that returns false ends the loop early.
void ScenarioRunner::runFrames(long frames, const std::function<bool()>& check) {
    for (long i = 0; i < frames; ++i) {
        double before = host_.clock().now();
        host_.runFrame();
        // A frame can run without the clock moving, for instance while paused, so frames that
        // brought new time are counted apart from the total.
        if (host_.clock().now() != before) ++framesWithNewTime_;
        if (flight_) {
            const double heading = flight_->state().headingTrue / flight::kDegree;
            // The wrap makes a step from 359 to 1 count as 2 degrees and not 358. The absolute
            // value adds turns both ways: 10 right and 10 left make 20. The first frame has no
            // earlier heading, so it adds nothing.
            if (lastHeadingDeg_) turnedDeg_ += std::fabs(flight::wrap180(heading - *lastHeadingDeg_));
            lastHeadingDeg_ = heading;
        }
        // The small slack lets a row due at 1.0 be written when the summed clock reads a hair
        // less.
        if (log_ && host_.clock().now() + 1e-9 >= nextLogTime_) {
            writeLogRow();
            // The next row is due from the frame that wrote this one, not from the planned moment.
            // With a step of 0.25 s and an interval of 0.3 s, rows therefore come 0.5 s apart.
            nextLogTime_ = host_.clock().now() + logEvery_;
        }
        if (check && !check()) return;
    }
}

// The common lookup behind expectations, conditions, expressions and log columns. On failure it
// returns false with the reason in error_, so callers that have their own reason string copy it
// from there.
bool ScenarioRunner::value(const std::string& kind, const std::string& key, double* out) {
    double id = 0.0;
    if (kind == "time") {
        *out = host_.clock().now();
        return true;
    }
    if (kind == "token") {
        if (!tokenId(key, &id)) {
            error_ = "bad token id \"" + key + "\"";
            return false;
        }
        *out = host_.tokens().getDouble(static_cast<std::int32_t>(id));
        return true;
    }
    if (kind == "var") {
        *out = host_.named().getByName(key);
        return true;
    }
    if (kind == "aircraft") {
        std::size_t colon = key.find(':');
        double index = 0.0;
        // The key must read "id:index", as in "5:1", and both parts must be whole 32-bit numbers.
        if (colon == std::string::npos || !int32(key.substr(0, colon), &id) || !int32(key.substr(colon + 1), &index)) {
            error_ = "bad aircraft variable \"" + key + "\"";
            return false;
        }
        *out = host_.aircraft().get(static_cast<std::int32_t>(id), static_cast<std::int32_t>(index));
        return true;
    }
    if (kind == "sim") {
        if (!flight_) {
            error_ = "no aircraft is attached to this host";
            return false;
        }
        if (!flight_->quantity(key, out)) {
            error_ = "unknown quantity \"" + key + "\"";
            return false;
        }
        return true;
    }
    if (kind == "rwy") {
        if (!flight_) {
            error_ = "no aircraft is attached to this host";
            return false;
        }
        if (!runway_.set()) {
            error_ = "no runway chosen (runway <icao> <ident>)";
            return false;
        }
        // The state holds metres. For "height" the gear height is taken off first and the result
        // is then turned into feet, so the height above the threshold is that of the wheels and
        // not of the aircraft's reference point.
        const flight::FlightState& st = flight_->state();
        if (key == "along") *out = runway_.alongM(st.latitudeDeg, st.longitudeDeg);
        else if (key == "cross") *out = runway_.crossM(st.latitudeDeg, st.longitudeDeg);
        else if (key == "height") *out = runway_.heightFt((st.altitudeM - flight::Airframe::kGearHeight) / flight::kFoot);
        else {
            error_ = "unknown runway quantity \"" + key + "\" (along, cross or height)";
            return false;
        }
        return true;
    }
    if (kind == "leg") return fmgc_.legAhead(host_, key, out, &error_);
    if (kind == "turn") {
        auto it = turnedAtMark_.find(key);
        if (it == turnedAtMark_.end()) {
            error_ = "no mark \"" + key + "\" (mark <name>)";
            return false;
        }
        *out = turnedDeg_ - it->second;
        return true;
    }
    error_ = "unknown kind of value \"" + kind + "\"";
    return false;
}

bool ScenarioRunner::place(std::istringstream& words) {
    if (!flight_) {
        error_ = "no aircraft is attached to this host";
        return false;
    }
    // Everything is collected here and handed over once at the end, so a bad word anywhere on the
    // line leaves the aircraft where it was. Keys the line omits keep the defaults of the
    // placement.
    flight::Placement p;
    std::string key;
    auto bad = [&](const std::string& why) {
        error_ = why;
        return false;
    };
    // Keys come in free order, each with one value, and a repeated key replaces the earlier one.
    // Those whose value is a word are handled first, because everything after them must parse as a
    // number.
    while (words >> key) {
        std::string word;
        if (!(words >> word)) return bad("\"" + key + "\" needs a value");
        if (key == "gear") {
            if (word != "up" && word != "down") return bad("gear up or down");
            p.gearDown = word == "down";
            continue;
        }
        if (key == "airport") {
            p.airport = word;
            continue;
        }
        if (key == "runway") {
            p.runway = word;
            continue;
        }
        if (key == "engines") {
            if (word != "cold" && word != "running") return bad("engines cold or running");
            p.enginesRunning = word == "running";
            continue;
        }
        double v = 0.0;
        if (!number(word, &v)) return bad("bad number \"" + word + "\" for " + key);
        // Sets its own error text with the allowed limits, both of them inclusive, so most callers
        // below simply return false.
        auto within = [&](double low, double high) {
            if (v >= low && v <= high) return true;
            error_ = key + " " + word + " out of range (" + std::to_string(low) + " .. " + std::to_string(high) + ")";
            return false;
        };
        if (key == "lat") {
            if (!within(-90, 90)) return false;
            p.latitudeDeg = v;
        } else if (key == "lon") {
            if (!within(-180, 180)) return false;
            p.longitudeDeg = v;
        } else if (key == "elevation") {
            if (!within(-1500, 15000)) return false;
            p.groundElevationFt = v;
        } else if (key == "alt") {
            if (!within(-1500, 60000)) return false;
            p.altitudeFt = v;
        } else if (key == "ias") {
            if (!within(0, 450)) return false;
            p.indicatedKnots = v;
        } else if (key == "heading") {
            if (!within(0, 360)) return false;
            p.headingDeg = v;
        } else if (key == "config") {
            // A detent is a whole number, so 2.5 is refused although it lies in the range. The
            // message given here replaces the one the range test has set.
            if (!within(0, 5) || v != std::floor(v)) return bad("config is a detent 0..5");
            p.flapDetent = static_cast<int>(v);
        } else if (key == "weight") {
            if (!within(60000, 160000)) return false;
            p.weightLb = v;
        } else if (key == "fuel") {
            if (!within(0, 40000)) return false;
            p.fuelLb = v;
        } else if (key == "distance") {
            if (!within(0, 100)) return false;
            p.distanceNm = v;
        } else {
            return bad("unknown placement \"" + key + "\"");
        }
    }
    // One without the other does not name a threshold, so the two must be both given or both
    // absent.
    if (p.airport.empty() != p.runway.empty()) return bad("airport and runway go together");
    std::string why;
    if (!flight_->place(p, &why)) return bad(why);
    return true;
}

bool ScenarioRunner::prepareCondition(const std::string& text, scenario::Condition* condition, std::string* tail) {
    std::string why;
    if (!scenario::Condition::parse(text, condition, tail, &why)) return failWith(why);
    bool holds = false;
    // The condition is evaluated once and its answer dropped. This brings out an unknown key or
    // missing mark at once, before a wait runs any frames.
    if (!condition->evaluate(*this, &holds, nullptr, &why)) return failWith(why);
    return true;
}

// A bounded number of frames for a time given in seconds.
bool ScenarioRunner::framesFor(const std::string& seconds, double* frames) {
    // The count stays a double until it has passed the limit, because converting a huge value to
    // an integer first would be undefined. Rounding up means the frames cover at least the time
    // asked for, and zero seconds give zero frames.
    double s = 0.0;
    if (!number(seconds, &s) || s < 0.0) return failWith("bad time \"" + seconds + "\"");
    *frames = std::ceil(s / host_.clock().step());
    if (*frames > kMaxFramesPerLine) return failWith("too many frames");
    return true;
}

// Prints the failure and counts it, but does not set an error: a caller returns true afterwards so
// that the rest of the script still runs.
void ScenarioRunner::reportFailure(const std::string& what, const std::string& detail) {
    out_ << "line " << line_ << ": " << what << ": FAILED (" << detail << ")\n";
    ++failedExpectations_;
}

bool ScenarioRunner::expectCondition(const std::string& text) {
    scenario::Condition condition;
    if (!prepareCondition(text, &condition, nullptr)) return false;
    // Collects the values met during the evaluation, which are printed when the condition does not
    // hold.
    scenario::Seen seen;
    bool holds = false;
    std::string why;
    if (!condition.evaluate(*this, &holds, &seen, &why)) return failWith(why);
    if (holds) out_ << "expect " << condition.text() << ": ok\n";
    else reportFailure("expect " + condition.text(), seen.text());
    return true;
}

bool ScenarioRunner::hold(const std::string& text) {
    std::vector<std::string> w = splitWords(text);
    std::string conditionText = text, tail;
    // Exactly six words with "for" in fifth place: "token 5 0 10 for 3" is rewritten as "token:5
    // in 0 .. 10 for 3" and then follows the same path as the newer form.
    if (w.size() == 6 && (w[0] == "token" || w[0] == "sim" || w[0] == "var") && w[4] == "for") {
        // The older form: one value between a minimum and a maximum.
        double lo = 0.0, hi = 0.0;
        if (!number(w[2], &lo) || !number(w[3], &hi) || lo > hi) return failWith("hold needs a minimum and a maximum");
        conditionText = w[0] + ":" + w[1] + " in " + w[2] + " .. " + w[3] + " for " + w[5];
    }
    scenario::Condition condition;
    if (!prepareCondition(conditionText, &condition, &tail)) return false;
    std::vector<std::string> t = splitWords(tail);
    double frames = 0.0;
    if (t.size() != 2 || t[0] != "for") return failWith("hold needs \"for <seconds>\"");
    if (!framesFor(t[1], &frames)) return false;
    // The whole time runs either way, so what follows starts at the same moment.
    double start = host_.clock().now(), firstOut = -1.0;
    scenario::Seen atFirst;
    std::string why;
    // The condition is tested after each frame. The callback returns true even after a miss, which
    // keeps the loop going for the full time.
    runFrames(static_cast<long>(frames), [&] {
        // A time of zero or more means a miss is already recorded. Later frames skip the
        // evaluation, so the report keeps the first moment and its values.
        if (firstOut >= 0.0) return true;
        bool holds = true;
        scenario::Seen seen;
        if (condition.evaluate(*this, &holds, &seen, &why) && !holds) {
            firstOut = host_.clock().now();
            atFirst = seen;
        }
        return true;
    });
    std::string what = "hold " + condition.text() + " for " + t[1] + " s";
    if (firstOut < 0.0) {
        out_ << what << ": ok\n";
    } else {
        // The time is given from the start of the hold and rounded to milliseconds: a start at 10
        // and a miss at 12.3456 are reported as 2.346 s.
        reportFailure(what, "first at " + scenario::numberText(std::round((firstOut - start) * 1000.0) / 1000.0) + " s: " +
                                atFirst.text());
    }
    return true;
}

bool ScenarioRunner::until(const std::string& text) {
    scenario::Condition condition;
    std::string tail;
    if (!prepareCondition(text, &condition, &tail)) return false;
    std::vector<std::string> t = splitWords(tail);
    double frames = kMaxFramesPerLine;
    // What follows the condition must be nothing at all or exactly "within" and a time. Without it
    // the frame limit for one line applies.
    if (!t.empty() && (t.size() != 2 || t[0] != "within")) return failWith("until needs \"within <seconds>\" or nothing after its condition");
    if (!t.empty() && !framesFor(t[1], &frames)) return false;
    std::string why;
    auto reached = [&] {
        bool holds = false;
        return condition.evaluate(*this, &holds, nullptr, &why) && holds;
    };
    double start = host_.clock().now();
    // Tested before a frame is run, so a condition that already holds passes "after 0 s" and
    // leaves the clock alone.
    bool done = reached();
    if (!done) {
        runFrames(static_cast<long>(frames), [&] {
            done = reached();
            // The frame loop stops on false, so the answer is inverted: it goes on while the
            // condition has not been reached.
            return !done;
        });
    }
    std::string after = "after " + scenario::numberText(std::round((host_.clock().now() - start) * 1000.0) / 1000.0) + " s";
    if (done) {
        out_ << "until " << condition.text() << ": ok (" << after << ")\n";
    } else {
        scenario::Seen seen;
        bool holds = false;
        // The tests in the loop collect no values, to save work on each frame. One more evaluation
        // at the end gathers them for the message.
        condition.evaluate(*this, &holds, &seen, &why);
        reportFailure("until " + condition.text(), after + "; " + seen.text());
    }
    return true;
}

bool ScenarioRunner::store(std::istringstream& words) {
    std::string name;
    words >> name;
    std::string text;
    std::getline(words, text);
    if (!storableName(name)) return failWith("store <name> <expression>: \"" + name + "\" cannot be a name");
    scenario::Expression e;
    std::string why;
    double v = 0.0;
    // The expression is worked out now and its number is kept, so later changes in the simulation
    // do not alter the stored value. Storing under the same name again replaces it.
    if (!scenario::Expression::parse(trim(text), &e, &why) || !e.evaluate(*this, &v, nullptr, &why)) return failWith(why);
    stored_[name] = v;
    out_ << "store " << name << " = " << scenario::numberText(v) << "\n";
    return true;
}

bool ScenarioRunner::mark(std::istringstream& words) {
    std::string name, extra;
    words >> name >> extra;
    if (!storableName(name) || !extra.empty()) return failWith("mark <name>");
    // One name keeps three things: the module's event counts, the time and the turning so far.
    // Events and turns since the mark are differences against these.
    marks_[name] = host_.keyEvents().moduleTally();
    // The time goes into the same table as "store" uses, so a mark can be used in expressions and
    // replaces a stored value of that name.
    stored_[name] = host_.clock().now();
    turnedAtMark_[name] = turnedDeg_;
    return true;
}

bool ScenarioRunner::runway(std::istringstream& words) {
    std::string icao, ident, extra;
    words >> icao >> ident >> extra;
    if (!flight_) return failWith("no aircraft is attached to this host");
    if (icao.empty() || ident.empty() || !extra.empty()) return failWith("runway <icao> <ident>");
    flight::RunwayThreshold threshold;
    if (!flight_->world().threshold(icao, ident, &threshold)) return failWith("no runway " + ident + " at " + icao + " in the world");
    // The new frame replaces the previous one, so the runway values refer to the runway chosen
    // last.
    runway_ = RunwayFrame(icao, ident, threshold);
    out_ << "runway " << runway_.name() << ": heading " << platform::crt::format("%.2f", runway_.headingDeg())
         << " true, threshold elevation " << runway_.elevationFt() << " ft\n";
    return true;
}

// Lets conditions and expressions use the common lookup, handing its reason on through their own
// string.
bool ScenarioRunner::quantity(const std::string& kind, const std::string& key, double* out, std::string* why) {
    if (value(kind, key, out)) return true;
    *why = error_;
    return false;
}

// Returns false for an unknown name and sets no reason, leaving the wording to the caller.
bool ScenarioRunner::stored(const std::string& name, double* out) const {
    auto it = stored_.find(name);
    if (it == stored_.end()) return false;
    *out = it->second;
    return true;
}

bool ScenarioRunner::textShown(const std::string& gauge, const std::string& text, const scenario::Box* box, bool* found,
                               std::string* shown, std::string* why) {
    if (!host_.loaded()) {
        *why = "no module loaded";
        return false;
    }
    long index = host_.findInstance(gauge);
    if (index < 0) {
        *why = "no gauge \"" + gauge + "\" on the panel";
        return false;
    }
    // Recording is decided when the module is loaded. Without this test an empty list would look
    // like a gauge that drew nothing, and a "no text" condition would pass for the wrong reason.
    if (!host_.recordsTexts()) {
        *why = "the host keeps no drawn texts: the script that loaded the module read none "
               "(ScenarioRunner::recordTexts asks for them)";
        return false;
    }
    // Frames may run without drawing, so the gauges are brought up to date before their texts are
    // read.
    host_.drawIfStale();
    constexpr std::size_t kShownAtMost = 12;
    *found = false;
    std::size_t listed = 0;
    for (const DrawnText& d : host_.instance(static_cast<std::size_t>(index)).texts) {
        if (box) {
            // The centre decides whether a text lies in the box, edges included. A text from 10 to
            // 30 has its centre at 20 and counts for a box from 15 to 25, though it sticks out on
            // both sides.
            double cx = (d.box.minX + d.box.maxX) / 2.0, cy = (d.box.minY + d.box.maxY) / 2.0;
            if (!d.box.valid || cx < box->x || cy < box->y || cx > box->x + box->width || cy > box->y + box->height) continue;
        }
        // A part is enough: "ALT" is found in "ALT CRZ". The search goes on past the texts that
        // are listed for the message.
        if (d.text.find(text) != std::string::npos) *found = true;
        // The first 12 texts are quoted. The thirteenth raises the counter to 13 and adds the
        // dots, and later ones match neither branch, so the dots appear once.
        if (listed++ < kShownAtMost) *shown += (shown->empty() ? "\"" : " \"") + d.text + "\"";
        else if (listed == kShownAtMost + 1) *shown += " ...";
    }
    return true;
}

bool ScenarioRunner::modeNames(const std::string& column, std::vector<std::string>* names, std::string* why) {
    return flightModeNames(host_.named(), column, names, why);
}

bool ScenarioRunner::eventsSince(std::uint32_t id, const std::optional<std::int32_t>& value, const std::string& mark,
                                 int* count, std::string* why) {
    auto it = marks_.find(mark);
    if (it == marks_.end()) {
        *why = "no mark \"" + mark + "\"";
        return false;
    }
    // The tally counts in 64 bits while the caller takes an int, so a larger count is held at the
    // greatest int instead of wrapping round.
    std::uint64_t n = 0;
    if (!host_.keyEvents().moduleTally().since(it->second, id, value ? &*value : nullptr, &n)) {
        *why = "event " + std::to_string(id) + " value " + std::to_string(*value) +
               ": the count by value is full, its events are not all counted";
        return false;
    }
    *count = static_cast<int>(std::min<std::uint64_t>(n, std::numeric_limits<int>::max()));
    return true;
}

bool ScenarioRunner::startLog(std::istringstream& words) {
    std::string path;
    words >> path;
    // "off" is taken as a command word here, before a path is looked at. It drops the log and its
    // keys and needs no other words.
    if (path == "off") {
        log_.reset();
        logKeys_.clear();
        return true;
    }
    std::string every, seconds;
    words >> every >> seconds;
    double interval = 0.0;
    if (path.empty() || every != "every" || !number(seconds, &interval) || interval < 0.0) {
        error_ = "log <file> every <seconds> <key>...";
        return false;
    }
    // Keys are gathered in a local list and the file is opened after they have all passed. A bad
    // key therefore neither disturbs a log that is running nor empties an existing file.
    std::vector<LogKey> keys;
    std::string word;
    while (words >> word) {
        if (keys.size() >= kMaxLogKeys) {
            error_ = "too many log keys";
            return false;
        }
        std::size_t colon = word.find(':');
        // The split is at the first colon, so "aircraft:5:1" gives the kind "aircraft" and the key
        // "5:1". A word without a colon, such as "time", has an empty key.
        LogKey k{word.substr(0, colon), colon == std::string::npos ? "" : word.substr(colon + 1)};
        double probe = 0.0;
        // Each key is read once as a trial, since the rows written later ignore the lookup's
        // result.
        if (!value(k.kind, k.key, &probe)) return false;
        keys.push_back(k);
    }
    if (keys.empty()) {
        error_ = "log needs at least one key";
        return false;
    }
    std::string full = outputPath(path);
    // Opening empties an existing file of that name. The stream is tested before it replaces the
    // current log, so a failure to open leaves that log in use.
    auto file = std::make_unique<std::ofstream>(full, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error_ = "cannot write " + full;
        return false;
    }
    log_ = std::move(file);
    logKeys_ = std::move(keys);
    logEvery_ = interval;
    nextLogTime_ = host_.clock().now();
    // The heading row names each column as the script wrote it, with the colon left out when the
    // key is empty.
    for (std::size_t i = 0; i < logKeys_.size(); ++i) {
        *log_ << (i ? "," : "") << logKeys_[i].kind << (logKeys_[i].key.empty() ? "" : ":") << logKeys_[i].key;
    }
    *log_ << "\n";
    // The first row shows the state before any further frame runs, and the next one is due a full
    // interval later.
    writeLogRow();
    nextLogTime_ = host_.clock().now() + logEvery_;
    return true;
}

void ScenarioRunner::writeLogRow() {
    for (std::size_t i = 0; i < logKeys_.size(); ++i) {
        // Starting from 0 gives a column its value even when a lookup fails without writing one,
        // for example after an unload, so the rows keep their width.
        double v = 0.0;
        value(logKeys_[i].kind, logKeys_[i].key, &v);
        *log_ << (i ? "," : "") << scenario::numberText(v);
    }
    *log_ << "\n";
}

std::string ScenarioRunner::outputPath(const std::string& path) const {
    // Files a script writes go to the output folder when one is set and otherwise to the base
    // folder.
    return scenarioOutputPath(outputFolder_.empty() ? baseFolder_ : outputFolder_, path);
}

bool ScenarioRunner::click(std::istringstream& words) {
    std::string xs, ys, word;
    words >> xs >> ys >> word;
    int x = 0, y = 0;
    if (!truncatedInt(xs, &x) || !truncatedInt(ys, &y)) return failWith("click needs a point");
    static const std::pair<const char*, std::uint32_t> kButtons[] = {
        {"left", platform::gauge::kMouseLeftSingle},       {"right", platform::gauge::kMouseRightSingle},
        {"middle", platform::gauge::kMouseMiddleSingle},   {"release", platform::gauge::kMouseLeftRelease},
        {"rightrelease", platform::gauge::kMouseRightRelease}, {"wheelup", platform::gauge::kMouseWheelUp},
        {"wheeldown", platform::gauge::kMouseWheelDown},   {"move", platform::gauge::kMouseMove},
        {"held", platform::gauge::kMouseDownRepeat},
    };
    // The button is optional: "click 10 20 on Clock" goes straight to "on" and uses the left
    // button.
    std::uint32_t flags = platform::gauge::kMouseLeftSingle;
    if (word != "on") {
        bool known = false;
        for (const auto& [name, f] : kButtons) {
            if (word == name) {
                flags = f;
                known = true;
            }
        }
        if (!known) return failWith("unknown mouse button '" + word + "'");
        // A known button has used up the word, so the next one is read and must be "on".
        words >> word;
    }
    if (word != "on") return failWith("click ... on <gauge name>");
    std::string gauge;
    std::getline(words, gauge);
    gauge = trim(gauge);
    long index = host_.findInstance(gauge);
    if (index < 0) return failWith("no gauge \"" + gauge + "\" on the panel");
    bool taken = host_.mouse(static_cast<std::size_t>(index), x, y, flags);
    // A click that meets no mouse area is printed and the line still succeeds, so a script that
    // depends on it has to check the effect itself.
    out_ << "click " << xs << " " << ys << " on " << gauge << ": " << (taken ? "taken" : "no area") << "\n";
    return true;
}

bool ScenarioRunner::snapshot(std::istringstream& words) {
    std::string what, first;
    words >> what >> first;
    std::string windowWord;
    // The window form has its id before the file, as in "snapshot window 3 out.png", so the word
    // read first is the id and the file is the one after it.
    if (what == "window") {
        windowWord = first;
        words >> first;
    }
    if (first.empty() || first.find(".png") == std::string::npos) return failWith("snapshot needs a .png file");
    double scale = 1.0;
    std::string word;
    std::string gauge;
    while (words >> word) {
        if (word == "scale") {
            std::string s;
            words >> s;
            if (!number(s, &scale) || scale < 0.05 || scale > 8.0) return failWith("scale from 0.05 to 8");
        } else if (word == "of" && what == "gauge") {
            // The gauge name runs to the end of the line, so a scale has to stand before it:
            // "snapshot gauge a.png scale 2 of Clock".
            std::getline(words, gauge);
            gauge = trim(gauge);
        } else {
            return failWith("unexpected '" + word + "'");
        }
    }
    if (!host_.loaded()) return failWith("no module loaded");
    // With a draw interval above one the last frames may not have been drawn, and the picture
    // would show an earlier state without this.
    host_.drawIfStale();
    ArtworkStore& artwork = *artwork_;
    std::string path = outputPath(first);
    bool ok = false;
    if (what == "gauge") {
        long index = host_.findInstance(gauge);
        if (index < 0) return failWith("no gauge \"" + gauge + "\" on the panel");
        ok = writeGaugePng(host_.instance(static_cast<std::size_t>(index)), artwork, path, scale);
    } else if (what == "window") {
        int id = 0;
        // The id must both parse and belong to a window the host knows before anything is written.
        if (!truncatedInt(windowWord, &id) || !host_.windows().find(id)) return failWith("no such window");
        ok = writeWindowPng(host_, id, artwork, path, scale);
    } else if (what == "panel") {
        ok = writeContactSheet(host_, artwork, path, scale);
    } else {
        return failWith("snapshot gauge, window or panel");
    }
    if (!ok) return failWith("cannot write " + path);
    out_ << "snapshot " << path << "\n";
    return true;
}

}  // namespace host
