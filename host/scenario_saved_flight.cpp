/*
 * Saves the aircraft's state to a text file, restores it from there, restarts the module and fills
 * the host GPS with a route. One table of keys and member pointers drives both saving and loading,
 * so the two stay in step. Loading and route building gather their whole result first and touch
 * the aircraft or the GPS only when nothing was refused. Refusals put their reason in *why and
 * return false.
 */
#include "host/scenario_saved_flight.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <vector>

#include "host/flight/flight_simulation.h"
#include "host/gps_plan.h"
#include "host/great_circle.h"
#include "host/sim_host.h"

namespace host {

namespace {

constexpr const char* kStateSection = "SimVars.0";
constexpr std::size_t kMaxNameLength = 200;
// 1048576 bytes; a larger file is refused before any of it is read.
constexpr std::uintmax_t kMaxFlightFileBytes = 1u << 20;

// Lets a caller set the reason and return false in one statement; why must not be null.
bool refuse(std::string* why, std::string text) {
    *why = std::move(text);
    return false;
}

// The name becomes part of a path, so separators, drive colons, wildcards, control characters and
// ".." anywhere in it are refused; "a..b" fails too. The unsigned cast lets bytes from 0x80 up,
// such as UTF-8 letters, pass.
bool plainFileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) return false;
    }
    return true;
}

std::string flightsFolder(const SimHost& host) {
    const std::string& folder = host.options().savedFlightsFolder;
    return folder.empty() ? std::string("Flights") : folder;
}

// The local file of a module path below the host's folder.
std::string localPath(const SimHost& host, const std::string& modulePath) {
    // Module paths use backslashes. With the host folder "/sim", "Flights\test.FLT" becomes
    // "/sim/Flights/test.FLT"; a path that begins with a slash is taken as absolute and kept.
    std::string local = modulePath;
    for (char& c : local) {
        if (c == '\\') c = '/';
    }
    return local.starts_with('/') ? local : host.options().hostFolder + "/" + local;
}

// The aircraft's state that a saved flight holds, by key.
struct StateField {
    const char* key;
    double flight::FlightState::*field;
};
// A field added here is both written and required on loading, so flights saved before the addition
// will be refused. The on-ground flag is handled apart because it is a bool and these members are
// doubles.
constexpr StateField kStateFields[] = {
    {"Latitude", &flight::FlightState::latitudeDeg},       {"Longitude", &flight::FlightState::longitudeDeg},
    {"AltitudeM", &flight::FlightState::altitudeM},        {"GroundElevationM", &flight::FlightState::groundElevationM},
    {"TrueAirspeed", &flight::FlightState::trueAirspeed},  {"GroundRollSpeed", &flight::FlightState::groundRollSpeed},
    {"PathAngle", &flight::FlightState::pathAngle},        {"HeadingTrue", &flight::FlightState::headingTrue},
    {"Pitch", &flight::FlightState::pitch},                {"Bank", &flight::FlightState::bank},
    {"Alpha", &flight::FlightState::alpha},                {"VerticalSpeed", &flight::FlightState::verticalSpeed},
    {"NorthSpeed", &flight::FlightState::northSpeed},      {"EastSpeed", &flight::FlightState::eastSpeed},
    {"FlapDeg", &flight::FlightState::flapDeg},            {"SlatDeg", &flight::FlightState::slatDeg},
    {"WeightLb", &flight::FlightState::weightLb},
};

std::string number(double value) {
    char text[40];
    // Seventeen significant digits are enough for a double to come back from text with exactly the
    // same value.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

bool saveFlight(const ScenarioFlightContext& c, const std::string& name, std::string* why) {
    const std::string modulePath = savedFlightModulePath(c.host, name);
    if (modulePath.empty()) return refuse(why, "flight save <name>: not a file name: " + name);
    if (!c.flight) return refuse(why, "no aircraft is attached to this host");
    const flight::FlightState& s = c.flight->state();
    std::string text = "[Main]\r\nTitle=" + name + "\r\n\r\n[" + kStateSection + "]\r\n";
    for (const StateField& f : kStateFields) text += std::string(f.key) + "=" + number(s.*f.field) + "\r\n";
    text += std::string("OnGround=") + (s.onGround ? "1" : "0") + "\r\n";
    const std::string local = localPath(c.host, modulePath);
    std::error_code ec;
    // An error here is not reported by itself: if the folder is missing, opening the file fails
    // and the check below names the path.
    std::filesystem::create_directories(std::filesystem::path(local).parent_path(), ec);
    std::ofstream file(local, std::ios::binary | std::ios::trunc);
    // The flush hands the buffered text to the system now, so that a failed write is reported
    // instead of being lost when the stream closes.
    if (!(file << text) || !file.flush()) return refuse(why, "cannot write " + local);
    c.out << "flight saved: " << modulePath << "\n";
    return true;
}

// The keys of one section of a saved flight.
std::map<std::string, std::string> readSection(std::istream& in, const std::string& section) {
    std::map<std::string, std::string> keys;
    std::string line, current;
    while (std::getline(in, line)) {
        // The file is opened in binary, so the carriage return of each line ending is still there
        // and would otherwise end up in the values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('[')) {
            // The position of the bracket less one is the length of the name: in "[SimVars.0]" it
            // stands at 10, which gives 9 characters. Without a closing bracket the rest of the
            // line is the name.
            current = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
        } else if (current == section) {
            const std::size_t eq = line.find('=');
            // emplace does not overwrite, so the first of several equal keys counts. Lines without
            // "=" are passed over.
            if (eq != std::string::npos) keys.emplace(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return keys;
}

bool loadFlight(const ScenarioFlightContext& c, const std::string& name, std::string* why) {
    const std::string modulePath = savedFlightModulePath(c.host, name);
    if (modulePath.empty()) return refuse(why, "flight load <name>: not a file name: " + name);
    if (!c.flight) return refuse(why, "no aircraft is attached to this host");
    const std::string local = localPath(c.host, modulePath);
    std::error_code ec;
    // A missing file sets ec, so it gets the same refusal as one that is too large.
    const std::uintmax_t size = std::filesystem::file_size(local, ec);
    if (ec || size > kMaxFlightFileBytes) return refuse(why, "no saved flight " + local);
    std::ifstream in(local, std::ios::binary);
    const std::map<std::string, std::string> keys = readSection(in, kStateSection);
    // Starts from the present state, so members outside the table keep their values, and works on
    // a copy, so a refusal halfway leaves the aircraft as it was.
    flight::FlightState restored = c.flight->state();
    for (const StateField& f : kStateFields) {
        const auto it = keys.find(f.key);
        double value = 0.0;
        std::size_t used = 0;
        if (it == keys.end()) return refuse(why, local + ": no " + f.key);
        try {
            // stod throws when there is no number or it is out of range; used then stays 0 and the
            // value is refused. It does accept "nan" and "inf", which is why isfinite is asked as
            // well.
            value = std::stod(it->second, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || !std::isfinite(value)) return refuse(why, local + ": " + f.key + " is not a number");
        restored.*f.field = value;
    }
    const auto ground = keys.find("OnGround");
    // Unlike the table's keys this one may be missing, which restores the aircraft as airborne.
    restored.onGround = ground != keys.end() && ground->second == "1";
    c.flight->state() = restored;
    // As the host does: the flight's file name, in the saved-flights folder.
    c.host.configModule().flightPath = flightsFolder(c.host);
    c.host.configModule().loadedFlightName = name + ".FLT";
    c.out << "flight loaded: " << modulePath << "\n";
    return true;
}

struct Candidate {
    double lat, lon, elevationFt;
};

// Gathers everything that bears the ident in a fixed order: airport, stations, fixes. Stations and
// fixes get elevation 0.
std::vector<Candidate> candidates(const flight::WorldData& world, const std::string& ident) {
    std::vector<Candidate> found;
    // An airport is placed at the mean of its runway ends, so one without runways has no position
    // and is left out. Ends at latitudes 48.0 and 48.2 place it at 48.1.
    if (const flight::Airport* airport = world.airport(ident); airport && !airport->runways.empty()) {
        double lat = 0.0, lon = 0.0;
        int ends = 0;
        for (const flight::Runway& r : airport->runways) {
            for (const flight::RunwayEnd& e : r.ends) lat += e.latitudeDeg, lon += e.longitudeDeg, ++ends;
        }
        found.push_back({lat / ends, lon / ends, airport->elevationFt});
    }
    for (const flight::Navaid& n : world.navaids()) {
        // Other kinds of navaid in the list are no waypoints of their own and are ignored even
        // when the ident fits.
        const bool station = n.type == flight::NavaidType::Vor || n.type == flight::NavaidType::Ndb ||
                             n.type == flight::NavaidType::DmeAlone;
        if (station && n.ident == ident) found.push_back({n.latitudeDeg, n.longitudeDeg, 0.0});
    }
    for (const flight::NamedFix& f : world.fixes()) {
        if (f.ident == ident) found.push_back({f.latitudeDeg, f.longitudeDeg, 0.0});
    }
    return found;
}

bool loadGpsRoute(const ScenarioFlightContext& c, std::istringstream& words, std::string* why) {
    if (!c.gps) return refuse(why, "no GPS in this host");
    if (!c.flight) return refuse(why, "no aircraft is attached to this host");
    std::vector<GpsPlan::Waypoint> route;
    // The point from which the next ident is measured: the aircraft at first, then the waypoint
    // chosen last.
    double lat = c.flight->state().latitudeDeg, lon = c.flight->state().longitudeDeg;
    for (std::string ident; words >> ident;) {
        const std::vector<Candidate> found = candidates(c.flight->world(), ident);
        if (found.empty()) return refuse(why, "gpsroute: " + ident + " is not in the world");
        const Candidate* best = &found.front();
        double nearest = std::numeric_limits<double>::infinity();
        for (const Candidate& k : found) {
            const double d = distanceNm(lat, lon, k.lat, k.lon);
            // The strict comparison keeps the earlier candidate at equal distance, so an airport
            // wins over a station or fix at the same place.
            if (d < nearest) nearest = d, best = &k;
        }
        // The GPS plan takes metres: 1000 ft becomes 304.8.
        route.push_back({ident, best->lat, best->lon, best->elevationFt * 0.3048});
        lat = best->lat;
        lon = best->lon;
    }
    // The old plan is cleared only after every ident was found and the count fits. A line without
    // idents passes too and leaves the plan empty.
    if (route.size() > GpsPlan::kMaxWaypoints) return refuse(why, "gpsroute: more waypoints than the GPS holds");
    c.gps->clear();
    for (const GpsPlan::Waypoint& w : route) c.gps->add(w);
    c.out << "gps route: " << route.size() << " waypoints\n";
    return true;
}

}  // namespace

std::string savedFlightModulePath(const SimHost& host, const std::string& name) {
    if (!plainFileName(name)) return {};
    return flightsFolder(host) + "\\" + name + ".FLT";
}

std::optional<bool> runSavedFlightCommand(const std::string& command, std::istringstream& words,
                                          const ScenarioFlightContext& context, std::string* why) {
    if (command == "reload") {
        // A failed unload ends the command here, so load is not tried on a module that is still
        // running.
        if (!context.runLine("unload")) return false;
        return context.runLine("load");
    }
    if (command == "gpsroute") return loadGpsRoute(context, words, why);
    if (command != "flight") return std::nullopt;
    std::string what, name;
    words >> what;
    // Takes the rest of the line, so a flight's name may contain spaces; blanks around it are
    // dropped.
    std::getline(words >> std::ws, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    if (what == "save") return saveFlight(context, name, why);
    if (what == "load") return loadFlight(context, name, why);
    *why = "flight save <name> or flight load <name>";
    return false;
}

}  // namespace host
