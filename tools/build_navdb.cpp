// Builds the navigation database "nd.mdb" from the navigation data text
// files (apt.dat, nav.dat, fix.dat, awy.dat) and the authored terminal
// procedures (terminals.txt) of one folder:
//   build_navdb <navdata folder> <output file>
// The file is written beside the output and renamed over it only when the
// whole build succeeded, so a failed build never leaves half a database.
// A source record the database cannot hold as written (an elevation beyond
// its 16-bit field, a runway without width or length, a frequency outside its
// band, a repeated line) is left out with a warning naming its file and line,
// and the summary counts them.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "fm/nav_record_limits.h"
#include "tools/navdata/airac_cycle.h"
#include "tools/navdata/airway_chains.h"
#include "tools/navdata/nav_encoding.h"
#include "tools/navdata/nd_schema.h"
#include "tools/navdata/terminal_procedures.h"
#include "tools/navdata/nav_text_records.h"

namespace {

using namespace navdata;

// One radian is 180 * 60 / pi arc minutes, and one arc minute of a great circle is taken as one
// nautical mile, so an angle times this constant is a distance.
constexpr double kNmPerRadian = 3437.746770784939;
constexpr double kFeetPerNm = 6076.115486;
constexpr double kFeetPerMetre = 3.280839895;
constexpr double kPi = 3.14159265358979323846;

double radians(double d) { return d * kPi / 180.0; }

// Great-circle distance on a sphere by the haversine formula. The cap at 1.0 keeps rounding for
// nearly opposite points from handing asin a value it answers with NaN.
double distanceNm(double lat1, double lon1, double lat2, double lon2) {
    double p1 = radians(lat1), p2 = radians(lat2), dl = radians(lon2 - lon1);
    double a = std::sin((p2 - p1) / 2) * std::sin((p2 - p1) / 2) +
               std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * std::asin(std::min(1.0, std::sqrt(a))) * kNmPerRadian;
}

// Initial great-circle bearing from the first point to the second. atan2 yields -180 to 180, so
// 360 is added before the fmod to land in 0 up to but not including 360: due west comes out as -90
// and becomes 270.
double trueBearingDeg(double lat1, double lon1, double lat2, double lon2) {
    double p1 = radians(lat1), p2 = radians(lat2), dl = radians(lon2 - lon1);
    double y = std::sin(dl) * std::cos(p2);
    double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    double b = std::atan2(y, x) * 180.0 / kPi;
    return std::fmod(b + 360.0, 360.0);
}

// The position starts at zero because readAirports adds up the shares of the runway ends in it.
struct Airport {
    int id;
    std::string icao, name;
    double lat = 0, lon = 0;
    double elevationFt;
};
// One landing direction, not one strip: readAirports makes two of these from each source runway.
// The elevation is that of the airport.
struct Runway {
    int id, airportId;
    std::string ident;
    int lengthFt, widthFt;
    double trueHeading, lat, lon;
    double elevationFt;
};
// runwayId is -1 when no stored runway matches, and channel is set only when nav.dat also has a
// DME for this airport and ident. Category 0 marks a localizer alone, 1 to 3 an ILS.
struct Ils {
    int id, runwayId;
    std::string ident;
    std::int64_t freq;
    std::optional<std::string> channel;
    double locCourse;
    int category;
    double lat, lon, elevationFt;
};
// Which optional is filled depends on the type: NDBs have only a frequency, a plain VOR too,
// VOR-DME and VORTAC have both, and a DME or TACAN of its own has only a channel.
struct Navaid {
    int id, type;
    std::string ident, name;
    std::optional<std::int64_t> freq;
    std::optional<std::string> channel;
    double lat, lon, elevationFt;
};
struct Waypoint {
    int id;
    std::string ident, name;
    double lat, lon;
};
// Each chain is a run of legs, and each leg a pair of waypoint ids. The order inside a chain
// matters, since write flags its first and last leg.
struct AirwayRow {
    int id;
    std::string ident;
    std::vector<std::vector<Leg>> chains;
};

namespace limits = nav_record_limits;

// Both limits are included. A NaN fails the comparisons and so counts as not storable.
bool storableElevation(double feet) { return feet >= limits::kMinElevationFt && feet <= limits::kMaxElevationFt; }

// Collects everything in memory, then writes it in one go. The readers depend on each other:
// localizers look up runways, fixes and airways look up stations, and procedures look up airports,
// waypoints and navaids. Ids are given out as position in the vector plus one, so rows must not be
// removed or reordered once added.
class NavDataBuilder {
public:
    int refusedCount() const { return refused_; }
    void printSummary() const;
    bool readAirports(const std::filesystem::path& file);
    bool readNavaids(const std::filesystem::path& file);
    bool readFixes(const std::filesystem::path& file);
    bool readAirways(const std::filesystem::path& file);
    bool readTerminals(const std::filesystem::path& file);
    bool write(const std::string& path) const;

private:
    // Returns a waypoint id, or -1 when none with that ident lies within the distance.
    int waypointNear(const std::string& ident, double lat, double lon, double withinNm) const;
    int addWaypoint(const std::string& ident, const std::string& name, double lat, double lon);
    const Airport* airportByIcao(const std::string& icao) const;

    AiracCycle cycle_{"", "", ""};
    std::vector<Airport> airports_;
    std::vector<Runway> runways_;
    std::vector<Ils> ilses_;
    std::vector<Navaid> navaids_;
    std::vector<Waypoint> waypoints_;
    // Idents are not unique, hence a multimap. It holds positions rather than pointers, so it
    // stays valid while waypoints_ grows.
    std::multimap<std::string, std::size_t> waypointsByIdent_;
    std::vector<AirwayRow> airways_;
    std::vector<TerminalProcedure> terminals_;
    std::map<std::string, std::size_t> airportIndex_;
    int refused_ = 0;

public:
    // For records that are skipped while the build goes on. Errors that end the build are printed
    // directly and not counted.
    void refuse(const std::filesystem::path& file, int line, const std::string& what) {
        ++refused_;
        std::fprintf(stderr, "build_navdb: %s:%d: %s\n", file.string().c_str(), line, what.c_str());
    }
};

void NavDataBuilder::printSummary() const {
    std::printf("build_navdb: %zu airports, %zu runways, %zu ILS, %zu navaids, %zu waypoints, %zu airways, "
                 "%zu procedures; %d source records refused\n",
                 airports_.size(), runways_.size(), ilses_.size(), navaids_.size(), waypoints_.size(), airways_.size(),
                 terminals_.size(), refused_);
}

// Calls the handler for each line, numbered from 1, and returns false only when the file cannot be
// opened. Binary mode leaves a carriage return at the end of a line on every platform, so handlers
// must cope with it.
bool forEachLine(const std::filesystem::path& file, const auto& handle) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "build_navdb: cannot read %s\n", file.string().c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) handle(line, ++number);
    return true;
}

// The pointer aims into airports_ and is good only until another airport is added. Null means the
// airport is unknown or was left out.
const Airport* NavDataBuilder::airportByIcao(const std::string& icao) const {
    auto it = airportIndex_.find(icao);
    return it == airportIndex_.end() ? nullptr : &airports_[it->second];
}

// Runway rows follow their airport header, and the reference point needs all of them, so rows are
// held in pending until the next header, the end row or the end of the file closes the airport.
bool NavDataBuilder::readAirports(const std::filesystem::path& file) {
    std::vector<LandRunway> pending;
    std::vector<int> pendingLines;
    std::optional<AirportHeader> header;
    int headerLine = 0;
    // Turns the held header and runways into rows. An airport without land runways is dropped
    // silently; a repeated one is reported only if it has runways. The header is left set, so
    // callers must replace or reset it.
    auto finish = [&] {
        if (header && !pending.empty() && airportIndex_.count(header->icao)) {
            refuse(file, headerLine, "airport " + header->icao + " repeats an earlier one; left out");
        }
        if (!header || pending.empty() || airportIndex_.count(header->icao)) {
            pending.clear();
            pendingLines.clear();
            return;
        }
        // The runways the database can hold: a width and a length it can store.
        std::vector<LandRunway> kept;
        for (std::size_t k = 0; k < pending.size(); ++k) {
            const LandRunway& r = pending[k];
            double length = distanceNm(r.ends[0].lat, r.ends[0].lon, r.ends[1].lat, r.ends[1].lon) * kFeetPerNm;
            double width = r.widthM * kFeetPerMetre;
            bool repeated = false;
            // Only runways already kept are compared, so one refused for its size does not make a
            // later, valid runway of the same ident a repeat.
            for (const auto& q : kept) repeated = repeated || (q.ends[0].ident == r.ends[0].ident);
            // Written as a negated range so that a NaN is refused too. The lower limit of 1 also
            // means that the rounded value stored later is never 0.
            if (!(width >= 1.0 && width <= limits::kMaxRunwayWidthFt)) {
                refuse(file, pendingLines[k], "runway width beyond 1-" + std::to_string(int(limits::kMaxRunwayWidthFt)) +
                                                  " ft; left out");
            } else if (!(length >= 1.0 && length <= limits::kMaxRunwayLengthFt)) {
                refuse(file, pendingLines[k], "runway length beyond 1-" + std::to_string(int(limits::kMaxRunwayLengthFt)) +
                                                  " ft; left out");
            } else if (repeated) {
                refuse(file, pendingLines[k], "runway " + r.ends[0].ident + " repeats an earlier one; left out");
            } else {
                kept.push_back(r);
            }
        }
        pending = std::move(kept);
        // After the filtering these line numbers no longer match the positions in pending, and no
        // later step needs them.
        pendingLines.clear();
        if (pending.empty()) return;
        // The airport's reference point: the middle of its runway ends.
        Airport a{static_cast<int>(airports_.size()) + 1, header->icao, header->name, 0, 0, header->elevationFt};
        for (const auto& r : pending) {
            for (const auto& e : r.ends) {
                // Each end adds its share of the mean, 1/(2n) for n runways. One runway with ends
                // at latitudes 50.00 and 50.02 gives 25.00 + 25.01 = 50.01.
                a.lat += e.lat / (2.0 * static_cast<double>(pending.size()));
                a.lon += e.lon / (2.0 * static_cast<double>(pending.size()));
            }
        }
        for (const auto& r : pending) {
            double length = distanceNm(r.ends[0].lat, r.ends[0].lon, r.ends[1].lat, r.ends[1].lon) * kFeetPerNm;
            // Each pass stores the runway as seen from one end: its own ident and threshold
            // position, and the bearing towards the other end. Length and width are the same in
            // both rows; a width of 45 m is 147.6 ft and is stored as 148.
            for (int e = 0; e < 2; ++e) {
                const RunwayEnd& from = r.ends[e];
                const RunwayEnd& to = r.ends[1 - e];
                runways_.push_back({static_cast<int>(runways_.size()) + 1, a.id, from.ident,
                                    static_cast<int>(std::lround(length)),
                                    static_cast<int>(std::lround(r.widthM * kFeetPerMetre)),
                                    trueBearingDeg(from.lat, from.lon, to.lat, to.lon), from.lat, from.lon,
                                    header->elevationFt});
            }
        }
        // Must come before the push: the current size is the position the airport is about to
        // take, and the move empties a.icao.
        airportIndex_[a.icao] = airports_.size();
        airports_.push_back(std::move(a));
        pending.clear();
    };
    bool ok = forEachLine(file, [&](const std::string& line, int number) {
        if (auto h = readAirportHeader(line)) {
            // Closes the previous airport while header and headerLine still describe it.
            finish();
            header = h;
            headerLine = number;
            if (!storableElevation(h->elevationFt)) {
                refuse(file, number, "airport " + h->icao + " elevation beyond its 16-bit field; left out");
                // Without a header the runway rows that follow are ignored, so the refused airport
                // vanishes as a whole with a single warning.
                header.reset();
            }
        } else if (auto r = readLandRunway(line)) {
            if (header) {
                pending.push_back(*r);
                pendingLines.push_back(number);
            }
        } else {
            // The end-of-file row ends the runway list of the last airport.
            auto f = splitFields(line);
            if (!f.empty() && f[0] == "99") {
                finish();
                // Keeps later rows from joining the last airport and makes the closing call after
                // the loop do nothing.
                header.reset();
            }
        }
    });
    // Stores the last airport when the file has no end row.
    finish();
    return ok;
}

// Runs in two steps. The first pass stores the stations and sets localizers and ILS DMEs aside,
// since a DME may stand on a line after its localizer. The second joins each localizer to its
// runway and DME. Airports must have been read before.
bool NavDataBuilder::readNavaids(const std::filesystem::path& file) {
    std::vector<NavRecord> localizers;
    std::map<std::string, NavRecord> ilsDmes;  // "airport ident" -> DME of that ILS
    std::set<std::string> seen;
    bool first = true;
    bool ok = forEachLine(file, [&](const std::string& line, int number) {
        // The cycle is looked for in the first two lines only, and the first match wins.
        if (number <= 2 && first) {
            if (auto c = airacCycleFromHeader(line)) {
                cycle_ = *c;
                first = false;
            }
        }
        auto r = readNavRecord(line);
        if (!r || r->nameFields.empty()) return;
        // The last name field tells the kind of station; the fields before it form the name.
        const std::string kind = r->nameFields.back();
        std::string name = joinFields(std::vector<std::string_view>(r->nameFields.begin(), r->nameFields.end() - 1), 0,
                                      r->nameFields.size() - 1);
        Navaid n{0, 0, r->ident, name, std::nullopt, std::nullopt, r->lat, r->lon, r->elevationFt};
        // This check and the repeat check below come before the switch, so they also count rows
        // whose code is not stored.
        if (!storableElevation(r->elevationFt)) {
            refuse(file, number, "station " + r->ident + " elevation beyond its 16-bit field; left out");
            return;
        }
        // VORs and localizers. Their frequencies are in tens of kHz: 110.30 MHz is 11030.
        const bool vhf = r->code == 3 || r->code == 4 || r->code == 5;
        if (r->code == 2 && (r->frequency < limits::kMinNdbKhz || r->frequency > limits::kMaxNdbKhz)) {
            refuse(file, number, "NDB " + r->ident + " frequency beyond 190-1750 kHz; left out");
            return;
        }
        if (vhf && (r->frequency < limits::kMinVhfNavTensOfKhz || r->frequency > limits::kMaxVhfNavTensOfKhz)) {
            refuse(file, number, "station " + r->ident + " frequency beyond 108.00-117.95 MHz; left out");
            return;
        }
        // Trailing blanks and the carriage return are cut off first, so lines that differ only in
        // their ending count as repeats. Rows refused above never enter the set, so a second copy
        // is reported for its own fault, not as a repeat.
        if (!seen.insert(line.substr(0, line.find_last_not_of(" \t\r\n") + 1)).second) {
            refuse(file, number, "station " + r->ident + " repeats an earlier line; left out");
            return;
        }
        switch (r->code) {
            case 2:  // NDB, locator
                n.type = kind == "NDB-DME" ? kNavaidNdbDme : kNavaidNdb;
                n.freq = ndbFrequencyBcd(r->frequency);
                break;
            case 3:  // VOR, with or without its DME or TACAN
                n.type = kind == "VORTAC" ? kNavaidVortac : kind == "VOR-DME" ? kNavaidVorDme : kNavaidVor;
                n.freq = vhfFrequencyBcd(r->frequency);
                // The channel belongs to the DME or TACAN part, which a plain VOR lacks. It is
                // worked out from the VOR frequency.
                if (n.type != kNavaidVor) n.channel = dmeChannelOf(r->frequency);
                break;
            case 4:
            case 5:
                localizers.push_back(*r);
                // Returning rather than breaking skips the append after the switch, so a localizer
                // never becomes a navaid row.
                return;
            case 12:  // the DME of a VOR or an ILS: kept with its station
                // Keyed by airport and ident together, because the ident alone may occur at more
                // than one airport.
                if (kind == "DME-ILS" && r->nameFields.size() >= 2) ilsDmes[r->nameFields[0] + " " + r->ident] = *r;
                return;
            case 13: {  // a DME or TACAN of its own; the DME of an NDB stays with the NDB
                // The row with code 2 or 3 already stands for this station, so storing it here
                // would list it twice.
                if (kind == "NDB-DME" || kind == "VOR-DME" || kind == "VORTAC") return;
                bool tacan = false;
                for (const auto& w : r->nameFields) tacan = tacan || w == "TACAN";
                n.type = tacan ? kNavaidTacan : kNavaidDme;
                n.channel = dmeChannelOf(r->frequency);
                // The last field is DME and another one is TACAN, so there are at least two fields
                // and dropping two cannot run past the start.
                if (tacan && kind == "DME") {
                    // "AMBERIEU TACAN DME": the name ends before the kind words.
                    n.name = joinFields(std::vector<std::string_view>(r->nameFields.begin(), r->nameFields.end() - 2),
                                        0, r->nameFields.size() - 2);
                }
                break;
            }
            default:
                return;  // glideslopes and marker beacons are not stored
        }
        // Numbered only here, after all early returns, so skipped rows leave no gaps and the id
        // stays position plus one.
        n.id = static_cast<int>(navaids_.size()) + 1;
        navaids_.push_back(std::move(n));
    });
    if (!ok) return false;

    for (const auto& l : localizers) {
        // The name fields are "airport runway kind".
        if (l.nameFields.size() < 3) continue;
        const std::string& icao = l.nameFields[0];
        const std::string& runwayIdent = l.nameFields[1];
        const std::string& kind = l.nameFields.back();
        // Stays -1 when the airport or the runway was not stored. The ILS is kept all the same.
        int runwayId = -1;
        if (const Airport* a = airportByIcao(icao)) {
            for (const auto& r : runways_) {
                if (r.airportId == a->id && r.ident == runwayIdent) runwayId = r.id;
            }
        }
        // The order of the tests matters: the two named categories come first, then code 5 or the
        // kind LOC gives 0, and whatever is left is category 1.
        int category = kind == "ILS-cat-III" ? 3 : kind == "ILS-cat-II" ? 2 : l.code == 5 || kind == "LOC" ? 0 : 1;
        // Brings the course into 0 up to 360: -10 becomes 350, and 360 becomes 0.
        Ils ils{static_cast<int>(ilses_.size()) + 1, runwayId, l.ident, vhfFrequencyBcd(l.frequency), std::nullopt,
                std::fmod(l.extra + 360.0, 360.0), category, l.lat, l.lon, l.elevationFt};
        // The DME record only proves that the DME exists; the channel is derived from the
        // localizer frequency.
        if (ilsDmes.count(icao + " " + l.ident)) ils.channel = dmeChannelOf(l.frequency);
        ilses_.push_back(std::move(ils));
    }

    // VOR- and NDB-class stations are waypoints of airways and procedures too.
    for (const auto& n : navaids_) {
        // TACANs are added as well; only a DME of its own is left out. Since this happens before
        // fix.dat is read, a fix at a station can be recognised as a repeat.
        if (n.type != kNavaidDme) addWaypoint(n.ident, n.name, n.lat, n.lon);
    }
    return true;
}

// Adds without looking for duplicates, so callers check with waypointNear where it matters. The
// index entry is made before the push, while the size is still the position of the new row.
// Waypoint id n is found at waypoints_[n - 1].
int NavDataBuilder::addWaypoint(const std::string& ident, const std::string& name, double lat, double lon) {
    int id = static_cast<int>(waypoints_.size()) + 1;
    waypointsByIdent_.emplace(ident, waypoints_.size());
    waypoints_.push_back({id, ident, name, lat, lon});
    return id;
}

int NavDataBuilder::waypointNear(const std::string& ident, double lat, double lon, double withinNm) const {
    int best = -1;
    double bestDistance = withinNm;
    auto [from, to] = waypointsByIdent_.equal_range(ident);
    for (auto it = from; it != to; ++it) {
        const Waypoint& w = waypoints_[it->second];
        double d = distanceNm(lat, lon, w.lat, w.lon);
        // Starting from withinNm makes that distance an inclusive limit. On a tie the waypoint
        // added later wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = w.id;
        }
    }
    return best;
}

// Fixes added earlier from this file are in the same index, so a fix given twice within 0.1 NM is
// also kept once, without a warning.
bool NavDataBuilder::readFixes(const std::filesystem::path& file) {
    return forEachLine(file, [&](const std::string& line, int) {
        auto f = readFixRecord(line);
        if (!f) return;
        // A fix that repeats a station at the same place adds nothing.
        if (waypointNear(f->ident, f->lat, f->lon, 0.1) > 0) return;
        addWaypoint(f->ident, f->ident, f->lat, f->lon);
    });
}

// Collects the segments of each airway by name and chains them only after the last line, so the
// segments of one airway may stand anywhere in the file.
bool NavDataBuilder::readAirways(const std::filesystem::path& file) {
    std::map<std::string, std::vector<Leg>> segments;
    // Keeps the airways in order of first appearance, which the map, sorted by name, would lose.
    std::vector<std::string> order;
    auto pointId = [&](const FixRecord& p) {
        // An ident can be used in several places, so only one within 3 NM is taken as the same
        // point. A point added here is found again by the next segment that ends there.
        int id = waypointNear(p.ident, p.lat, p.lon, 3.0);
        // An end outside the extract's area is known only from the airway itself.
        return id > 0 ? id : addWaypoint(p.ident, p.ident, p.lat, p.lon);
    };
    // A segment given again (for the other airway level) is chained once.
    bool ok = forEachLine(file, [&](const std::string& line, int) {
        auto s = readAirwaySegment(line);
        if (!s) return;
        int a = pointId(s->from), b = pointId(s->to);
        // One line may serve several airways that share the segment; each gets the same pair of
        // ids.
        for (const auto& name : s->names) {
            auto [it, added] = segments.try_emplace(name);
            if (added) order.push_back(name);
            it->second.emplace_back(a, b);
        }
    });
    for (const auto& name : order) {
        // The source gives no direction: every airway is flown either way.
        airways_.push_back(
            {static_cast<int>(airways_.size()) + 1, name, bothDirections(chainAirwaySegments(segments[name]))});
    }
    return ok;
}

// Resolves the idents in the procedures to ids, so it must run last. A name that cannot be
// resolved ends the build, unlike the reader's warnings, which are only counted.
bool NavDataBuilder::readTerminals(const std::filesystem::path& file) {
    std::string error;
    std::vector<std::string> warnings;
    auto procedures = readTerminalProcedures(file, error, &warnings);
    for (const auto& w : warnings) {
        // These warnings arrive as complete messages, so they are counted here instead of going
        // through refuse.
        ++refused_;
        std::fprintf(stderr, "build_navdb: %s\n", w.c_str());
    }
    if (!procedures) {
        std::fprintf(stderr, "build_navdb: %s\n", error.c_str());
        return false;
    }
    for (auto& p : *procedures) {
        const Airport* a = airportByIcao(p.airport);
        if (!a) {
            std::fprintf(stderr, "build_navdb: %s: no airport %s\n", file.string().c_str(), p.airport.c_str());
            return false;
        }
        p.airportId = a->id;
        for (auto& leg : p.legs) {
            if (!leg.waypoint.empty()) {
                // The search is centred on the airport's reference point, and the nearest waypoint
                // of that ident within 150 NM wins.
                leg.waypointId = waypointNear(leg.waypoint, a->lat, a->lon, 150.0);
                if (leg.waypointId < 0) {
                    std::fprintf(stderr, "build_navdb: %s %s: no waypoint %s near %s\n", file.string().c_str(),
                                 p.name.c_str(), leg.waypoint.c_str(), p.airport.c_str());
                    return false;
                }
                const Waypoint& w = waypoints_[static_cast<std::size_t>(leg.waypointId - 1)];
                leg.waypointLat = w.lat;
                leg.waypointLon = w.lon;
            }
            if (!leg.navaid.empty()) {
                // The same limit and nearest-wins rule for navaids. The test after the loop
                // recognises a miss by navaidId still being negative, so it must arrive that way
                // from the parser.
                double best = 150.0;
                for (const auto& n : navaids_) {
                    if (n.ident != leg.navaid) continue;
                    double d = distanceNm(a->lat, a->lon, n.lat, n.lon);
                    if (d <= best) {
                        best = d;
                        leg.navaidId = n.id;
                        leg.navaidLat = n.lat;
                        leg.navaidLon = n.lon;
                    }
                }
                if (leg.navaidId < 0) {
                    std::fprintf(stderr, "build_navdb: %s %s: no navaid %s near %s\n", file.string().c_str(),
                                 p.name.c_str(), leg.navaid.c_str(), p.airport.c_str());
                    return false;
                }
            }
        }
        p.id = static_cast<int>(terminals_.size()) + 1;
        terminals_.push_back(std::move(p));
    }
    return true;
}

// One prepared insert, run once per row with its values bound.
class Insert {
public:
    // On failure the statement stays null and ok_ is false, so run refuses to step. The connection
    // is borrowed and must outlive this object.
    Insert(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "build_navdb: %s: %s\n", sql, sqlite3_errmsg(db));
            ok_ = false;
        }
    }
    ~Insert() { sqlite3_finalize(statement_); }
    // The binders return the object so that a row can be written as one chain ending in run.
    // Columns count from 1, as SQLite numbers its parameters.
    Insert& i(int column, std::int64_t v) { return check(sqlite3_bind_int64(statement_, column, v)); }
    Insert& d(int column, double v) { return check(sqlite3_bind_double(statement_, column, v)); }
    Insert& t(int column, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be a temporary.
        return check(sqlite3_bind_text(statement_, column, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    Insert& null(int column) { return check(sqlite3_bind_null(statement_, column)); }
    Insert& oi(int column, const std::optional<std::int64_t>& v) { return v ? i(column, *v) : null(column); }
    Insert& ot(int column, const std::optional<std::string>& v) { return v ? t(column, *v) : null(column); }
    Insert& od(int column, const std::optional<double>& v) { return v ? d(column, *v) : null(column); }
    // Executes the row and readies the statement for the next one. Clearing the bindings means a
    // column not bound next time becomes NULL instead of keeping the old value. After one failure
    // every later call returns false.
    bool run() {
        if (!ok_) return false;
        int rc = sqlite3_step(statement_);
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "build_navdb: insert failed: %s\n", sqlite3_errmsg(db_));
            ok_ = false;
        }
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    Insert& check(int rc) {
        if (rc != SQLITE_OK) ok_ = false;
        return *this;
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    bool ok_ = true;
};

// Writes all rows in a single transaction. Every step is guarded by ok, so after the first failure
// the remaining loops bind and insert nothing.
bool NavDataBuilder::write(const std::string& path) const {
    std::error_code ec;
    // A leftover from an earlier run must go, or the schema would be applied to a file that
    // already has tables. The error code form does not throw.
    std::filesystem::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "build_navdb: cannot create %s\n", path.c_str());
        // SQLite usually hands out a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return false;
    }
    // Journal and disk syncing are given up for speed. Without a journal nothing can be rolled
    // back, which is acceptable because main deletes the file when this fails.
    bool ok = sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, kNdSchemaSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        // The statements live in a block of their own so that they are finalized before the commit
        // and the close; sqlite3_close refuses while a statement is still open.
        Insert config(db, "INSERT INTO config (key, val) VALUES (?, ?)");
        ok = ok && config.t(1, "CycleName").t(2, cycle_.name).run();
        ok = ok && config.t(1, "CycleStartDate").t(2, cycle_.startDate).run();
        ok = ok && config.t(1, "CycleEndDate").t(2, cycle_.endDate).run();

        Insert airport(db, "INSERT INTO Airports VALUES (?, ?, ?, ?, ?, ?)");
        for (const auto& a : airports_) {
            ok = ok && airport.i(1, a.id).t(2, a.icao).t(3, a.name).d(4, a.lat).d(5, a.lon)
                           .i(6, elevation16(a.elevationFt)).run();
        }
        Insert runway(db, "INSERT INTO Runways VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& r : runways_) {
            // The heading is stored to a hundredth of a degree: 87.4567 becomes 87.46.
            ok = ok && runway.i(1, r.id).i(2, r.airportId).t(3, r.ident).i(4, r.lengthFt).i(5, r.widthFt)
                           .d(6, std::round(r.trueHeading * 100.0) / 100.0).d(7, r.lat).d(8, r.lon)
                           .i(9, elevation16(r.elevationFt)).run();
        }
        Insert ils(db, "INSERT INTO ILSes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& l : ilses_) {
            // A missing runway is written as -1 here, not as NULL.
            ok = ok && ils.i(1, l.id).i(2, l.runwayId).t(3, l.ident).i(4, l.freq).ot(5, l.channel).d(6, l.locCourse)
                           .i(7, l.category).d(8, l.lat).d(9, l.lon).i(10, elevation16(l.elevationFt)).run();
        }
        Insert navaid(db, "INSERT INTO Navaids VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& n : navaids_) {
            ok = ok && navaid.i(1, n.id).i(2, n.type).t(3, n.ident).t(4, n.name).oi(5, n.freq).ot(6, n.channel)
                           .d(7, n.lat).d(8, n.lon).i(9, elevation16(n.elevationFt)).run();
        }
        Insert waypoint(db, "INSERT INTO Waypoints VALUES (?, ?, ?, ?, ?)");
        for (const auto& w : waypoints_) {
            ok = ok && waypoint.i(1, w.id).t(2, w.ident).t(3, w.name).d(4, w.lat).d(5, w.lon).run();
        }
        Insert airway(db, "INSERT INTO Airways VALUES (?, ?)");
        Insert airwayLeg(db, "INSERT INTO AirwayLegs VALUES (?, ?, ?, ?, ?)");
        for (const auto& a : airways_) {
            ok = ok && airway.i(1, a.id).t(2, a.ident).run();
            for (const auto& chain : a.chains) {
                for (std::size_t k = 0; k < chain.size(); ++k) {
                    // The last two columns mark the start and end of a chain. Three legs get 1/0,
                    // 0/0 and 0/1, and a chain of one leg gets 1/1.
                    ok = ok && airwayLeg.i(1, a.id).i(2, chain[k].first).i(3, chain[k].second).i(4, k == 0 ? 1 : 0)
                                   .i(5, k + 1 == chain.size() ? 1 : 0).run();
                }
            }
        }
        Insert terminal(db, "INSERT INTO Terminals VALUES (?, ?, ?, ?, ?, ?)");
        Insert terminalLeg(db, "INSERT INTO TerminalLegs VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& p : terminals_) {
            ok = ok && terminal.i(1, p.id).i(2, p.airportId).i(3, p.proc).t(4, p.runway).t(5, p.name)
                           .t(6, p.fullName).run();
            for (const auto& l : p.legs) {
                // These helpers write NULL for an absent waypoint or navaid, id and coordinates
                // alike, so that a reader never takes unset coordinates for a real position.
                auto id = [](int v) { return v > 0 ? std::optional<std::int64_t>(v) : std::nullopt; };
                auto at = [&](double v) { return l.waypointId > 0 ? std::optional<double>(v) : std::nullopt; };
                auto nav = [&](double v) { return l.navaidId > 0 ? std::optional<double>(v) : std::nullopt; };
                ok = ok && terminalLeg.i(1, p.id).t(2, l.transition).t(3, l.type).t(4, l.trackCode)
                               .oi(5, id(l.waypointId)).od(6, at(l.waypointLat)).od(7, at(l.waypointLon))
                               .od(8, l.course).t(9, l.altitude).oi(10, id(l.navaidId)).od(11, l.navaidDistance)
                               .od(12, nav(l.navaidLat)).od(13, nav(l.navaidLon)).t(14, l.turnDirection).run();
            }
        }
    }
    // Indexes are built once over the finished tables, which is cheaper than updating them with
    // each insert.
    ok = ok && sqlite3_exec(db, kNdIndexSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it has to be read before the close.
    if (!ok) std::fprintf(stderr, "build_navdb: writing %s failed: %s\n", path.c_str(), sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

}  // namespace

// Exit code 2 means wrong arguments, 1 a failed build and 0 success; refused records alone do not
// make it fail.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_navdb <navdata folder> <output nd.mdb>\n");
        return 2;
    }
    const std::filesystem::path in = argv[1];
    const std::string out = argv[2];
    NavDataBuilder builder;
    // Stations first: fixes that repeat them, and airway points, then find them.
    bool ok = builder.readAirports(in / "apt.dat") && builder.readNavaids(in / "nav.dat") &&
              builder.readFixes(in / "fix.dat") && builder.readAirways(in / "awy.dat") &&
              builder.readTerminals(in / "terminals.txt");
    // Same folder as the output, so the rename normally stays within one file system and needs no
    // copy.
    const std::string partial = out + ".new";
    if (ok) ok = builder.write(partial);
    if (ok) builder.printSummary();
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(partial, out, ec);
        if (ec) {
            std::fprintf(stderr, "build_navdb: cannot move %s over %s: %s\n", partial.c_str(), out.c_str(),
                         ec.message().c_str());
            ok = false;
        }
    }
    // Covers a failed read, write or rename. A file that was never created is no error, and the
    // result is ignored because the build has already failed.
    if (!ok) std::filesystem::remove(partial, ec);
    return ok ? 0 : 1;
}
