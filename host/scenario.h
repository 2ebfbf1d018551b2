#pragma once
// Scenario scripts: a small text format the stand-in host runs line by line.
//
//   # comment
//   panel <path>                     panel description (before load)
//   load                             load the module onto the panel
//   set token <token> <number>       a host token, as a double; <token> is its name in the
//                                    host token table ("baro_altitude", "n1[0]") or its number
//   set int <token> <number>         a host token, as an integer
//   set text <token> <text>          a host token text
//   set var <name> <number>          a named variable
//   set aircraft <number> <index> <value>
//   time <seconds>                   set the simulation clock
//   pause on|off
//   draw every <n>                   draw the panel windows every nth frame only (1: every frame);
//                                    long flights save the drawing time, snapshots still draw
//   frames <count>                   run frames
//   run <seconds>                    run frames for that much simulated time
//   event <id> [value]               a pilot key event
//   open <window id> / close <window id>
//   expect token <token> <value> [tolerance]
//   expect var <name> <value> [tolerance]
//   report                           print what the module did so far
//   unload
//   print <text>
//   setting <key> <value> [in <section>]   a key of the module's settings file, before load (host/scenario_setting.h)
// With the stand-in aircraft attached (setFlight):
//   fail engine <1|2>                a flame-out (host/scenario_failure.h)
//   world <folder>                   navigation aids and airports (nav.dat, apt.dat) for the radios
//   place [airport <icao> runway <id> [distance <nm before the threshold>]]
//         [lat <deg>] [lon <deg>] [elevation <ft>] [alt <ft>] [ias <kt>] [heading <deg true>]
//         [config <0..5>] [gear up|down] [engines cold|running] [weight <lb>] [fuel <lb>]
//                                    put the aircraft somewhere; without alt it stands on the ground
//   set sim <name> <value>           a simulation quantity (see FlightSimulation::setQuantity); the
//                                    tokens the aircraft publishes are rewritten every frame, so
//                                    its state is set here, its switches and modes with "set token"
//   expect sim <name> <value> [tolerance]
//   expect aircraft <number> <index> <value> [tolerance]
//   expect <condition>               checked once (see host/scenario_condition.h): comparisons of
//                                    expressions joined by and / or, the texts a gauge drew, the
//                                    module's modes by name and the key events it sent, e.g.
//                                      expect text "ALT" on Flight Control Unit within 0 0 200 50
//                                      expect mode vertical G/S and mode lateral LOC
//                                      expect event 66288 sent since touchdown
//                                      expect rwy:along in 150 .. 900 and rwy:cross in -10 .. 10
//   until <condition> [within <seconds>]
//                                    run until the condition holds (a failed expectation if it
//                                    does not within the time; without one, up to 12 hours)
//   expect file <path> contains "<text>"   a file the module wrote holds the text (see
//                                    host/scenario_files.h): "documents/...", "flight-files/..."
//                                    or a path in the host's folder
//   hold <condition> for <seconds>   run, checking every frame that the condition holds
//   hold token|sim|var <key> <min> <max> for <seconds>   the same as "<kind>:<key> in <min> .. <max>"
//                                    A failed condition prints its line and the values it read.
//   store <name> <expression>        keeps a value; expressions use it by its name
//   mark <name>                      a point in the key-event log for "event ... sent since";
//                                    the name also keeps the time, and "turn:<name>" reads the
//                                    degrees the aircraft turned since (its heading's changes
//                                    added up, left and right alike: a full orbit adds 360)
//   runway <icao> <ident>            the runway of rwy:along (metres past the landing threshold,
//                                    a displaced one counted), rwy:cross (metres right of the
//                                    centre line) and rwy:height (feet above the threshold)
//                                    leg:<name> reads where a leg of the FMGC's plan lies from the
//                                    active one, -1 once passed (host/scenario_flight_plan.h)
//   log <file.csv> every <seconds> <key>...   keys: time, token:<id>, sim:<name>, var:<name>,
//                                    aircraft:<number>:<index>, rwy:along|cross|height; every
//                                    value is written with the digits that read back the same
//   log off
// Panels on screen (the artwork folder given with setArtworkFolder):
//   click <x> <y> [left|right|middle|release|rightrelease|wheelup|wheeldown|move|held] on <gauge name>
//                                    a mouse event at a point of the gauge's first instance
//                                    (wherever a gauge is named, "<name>@<window id>" names its
//                                    instance on that window and "<name>#<n>" its nth instance)
//   hover <x> <y> on <gauge name>    print the tooltip and cursor of the area there
// The host GPS (setGps):
//   gps add <ident> <lat> <lon> [<alt ft>]   a waypoint at the end of the GPS plan
//   gps clear
// Surrounding traffic (setTraffic):
//   traffic add <lat> <lon> <alt ft> [vs <fpm>] [track <deg>] [speed <kt>] [ground <ft>]
//   traffic clear
//   traffic derived on|off          the interface's derived-altitude flag
//   snapshot gauge <file.png> [scale <s>] of <gauge name>
//   snapshot window <id> <file.png> [scale <s>]
//   snapshot panel <file.png> [scale <s>]   every window with gauges, one under the other
// The module's FMGC plan and guidance: "fmgc ..." (see scenario_flight_plan.h).
// What the cockpit played (host/scenario_sound.h):
//   sound record <file.wav> / sound list <file.csv> / sound expect <name> <count>
// The cockpit hardware on the host's own hardware server: "hardware ..." (see scenario_hardware.h).
// The hardware FCU on the host's pseudo-terminal and the offset memory: "fcu ...", "fsuipc ..." (see scenario_fcu.h).
// Every failure stops the script with its line number, except an expectation
// that does not hold: that is counted and reported, and the script goes on.
#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/artwork_store.h"
#include "host/common_setting.h"
#include "host/gps_plan.h"
#include "host/scenario_flight_plan.h"
#include "host/scenario_fcu.h"
#include "host/scenario_hardware.h"
#include "host/scenario_sound.h"
#include "host/runway_frame.h"
#include "host/scenario_condition.h"
#include "host/sim_host.h"
#include "host/traffic.h"

namespace host {

namespace flight {
class FlightSimulation;
}

class ScenarioRunner : private scenario::ConditionSource {
public:
    // `moduleLoader` gives the module for "load"; paths in the script are
    // taken relative to `baseFolder`.
    ScenarioRunner(SimHost& host, std::function<ModuleBinding()> moduleLoader, std::string baseFolder, std::ostream& out);

    // Runs the script; false at the first line that fails (the error names the line).
    bool run(const std::string& script);
    bool runFile(const std::string& path);
    const std::string& error() const { return error_; }
    int failedExpectations() const { return failedExpectations_; }

    // The host keeps the texts the gauges draw from the next "load" on, for a
    // check of the caller's own that reads them. A script that reads texts
    // itself ("text" conditions, "mcdu screen" and "mcdu expect") has them
    // kept without this; other scripts fly without the recording's cost.
    void recordTexts() { textsAsked_ = true; }

    // The GPS plan that "gps" fills.
    void setGps(GpsPlan* gps) { gps_ = gps; }
    // The traffic that "traffic" adds to.
    void setTraffic(Traffic* traffic) { traffic_ = traffic; }
    // The aircraft that "place", "set sim" and "expect sim" act on.
    void setFlight(flight::FlightSimulation* flight) { flight_ = flight; }
    // Where "log" and "snapshot" write their files; empty = relative to the script's folder.
    void setOutputFolder(std::string folder) { outputFolder_ = std::move(folder); }
    // The gauges' bitmaps, by resource id.
    void setArtworkFolder(std::string folder) { artwork_ = std::make_unique<ArtworkStore>(std::move(folder)); }

    // The report line: what the host saw of the module.
    std::string report() const;

private:
    bool runLine(const std::string& line);
    std::string resolve(const std::string& path) const;
    bool place(std::istringstream& words);
    bool hold(const std::string& rest);
    bool until(const std::string& rest);
    bool expectCondition(const std::string& rest);
    bool store(std::istringstream& words);
    bool mark(std::istringstream& words);
    bool runway(std::istringstream& words);
    bool startLog(std::istringstream& words);
    bool click(std::istringstream& words);
    // Parses a condition and reads it once, so a name that reads nothing stops the script here.
    bool prepareCondition(const std::string& text, scenario::Condition* condition, std::string* tail);
    bool framesFor(const std::string& seconds, double* frames);
    void reportFailure(const std::string& what, const std::string& detail);
    bool snapshot(std::istringstream& words);
    std::string outputPath(const std::string& path) const;
    bool failWith(const std::string& why) {
        error_ = why;
        return false;
    }
    // Runs frames, logging each; stops early when the check returns false.
    void runFrames(long frames, const std::function<bool()>& check = {});
    // The value a key names ("token:baro_altitude", "token:4242", "sim:ias", "var:LV_X", "time"); false if none.
    bool value(const std::string& kind, const std::string& key, double* out);
    void writeLogRow();

    // What conditions read.
    bool quantity(const std::string& kind, const std::string& key, double* out, std::string* why) override;
    bool stored(const std::string& name, double* out) const override;
    bool textShown(const std::string& gauge, const std::string& text, const scenario::Box* box, bool* found,
                   std::string* shown, std::string* why) override;
    bool modeNames(const std::string& column, std::vector<std::string>* names, std::string* why) override;
    bool eventsSince(std::uint32_t id, const std::optional<std::int32_t>& value, const std::string& mark, int* count,
                     std::string* why) override;

    SimHost& host_;
    std::function<ModuleBinding()> moduleLoader_;
    std::string baseFolder_;
    std::ostream& out_;
    std::string panelPath_;
    std::string error_;
    flight::FlightSimulation* flight_ = nullptr;
    std::unique_ptr<ArtworkStore> artwork_ = std::make_unique<ArtworkStore>("");   // read once, kept for every snapshot
    GpsPlan* gps_ = nullptr;
    Traffic* traffic_ = nullptr;
    std::string outputFolder_;
    struct LogKey {
        std::string kind, key;
    };
    std::unique_ptr<std::ofstream> log_;
    std::vector<LogKey> logKeys_;
    double logEvery_ = 0.0;
    double nextLogTime_ = 0.0;
    int failedExpectations_ = 0;
    bool textsAsked_ = false;
    int framesWithNewTime_ = 0;
    SavedFiles settings_;   // the settings file as it was before the "setting" lines
    ScenarioFlightPlan fmgc_;   // the "fmgc" lines
    ScenarioSound sound_;   // the "sound" commands
    ScenarioHardware hardware_;   // the "hardware" commands
    ScenarioFcu fcu_;   // the "fcu" and "fsuipc" commands
    std::size_t line_ = 0;
    std::map<std::string, double> stored_;
    std::map<std::string, KeyEventBus::Tally> marks_;   // the module's events counted up to each mark
    double turnedDeg_ = 0.0;                             // heading changes added up, frame by frame
    std::optional<double> lastHeadingDeg_;               // the aircraft's heading at the last frame
    std::map<std::string, double> turnedAtMark_;
    RunwayFrame runway_;
};

}  // namespace host
