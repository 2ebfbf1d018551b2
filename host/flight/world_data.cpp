/*
 * Reads navaids, airports and fixes from text files into lists and answers lookups on them. Each
 * loader fills a local list and moves it into place only at the end, so a file that can't be
 * opened or has a bad header leaves the earlier data of that kind intact. Runway elevations need
 * both navaids and airports, so both loaders recompute them and either may run first. Lookups
 * return pointers into the lists, which hold only until the list concerned is loaded again.
 */
#include "host/flight/world_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "host/position_units.h"
#include "tools/navdata/nav_text_records.h"

namespace host::flight {

namespace {

// Reads lines no longer than the bound; longer ones are skipped whole.
bool nextLine(std::istream& in, std::string& line) {
    line.clear();
    char c;
    // The result tells whether anything was read, not whether the line has text: a blank line
    // returns true, and so does a last line without a newline.
    bool any = false, tooLong = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') break;
        if (line.size() < WorldData::kMaxLineLength) line.push_back(c);
        else tooLong = true;
    }
    // A cut-off line could still parse as a record with wrong values, so it is emptied instead.
    if (tooLong) line.clear();
    // The files are opened in binary mode, so the carriage return of a Windows line ending is
    // still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

// The version header: an optional "I" or "A" line, then a line starting with
// the format number; blank lines before either are allowed.
bool header(std::istream& in, const char* format, std::string* why, const std::string& path) {
    std::string line;
    auto nonBlank = [&] {
        while (nextLine(in, line)) {
            if (line.find_first_not_of(" \t") != std::string::npos) return true;
        }
        return false;
    };
    if (!nonBlank()) {
        *why = path + ": empty";
        return false;
    }
    // The second read happens only after an "I" or "A" line and replaces it with the format line.
    // A file that starts directly with the format number goes straight on to the check below.
    if ((line == "I" || line == "A") && !nonBlank()) {
        *why = path + ": no format line";
        return false;
    }
    // Compares only the start of the line, so text after the number is accepted.
    if (line.rfind(format, 0) != 0) {
        *why = path + ": not format " + format;
        return false;
    }
    return true;
}
}  // namespace

bool WorldData::load(const std::string& folder, std::string* why) {
    if (!loadNavaids(folder + "/nav.dat", why) || !loadAirports(folder + "/apt.dat", why)) return false;
    const std::string fixes = folder + "/fix.dat";
    // Fixes are optional: a file that can't be opened counts as success, but one that opens with a
    // wrong header fails the load. By then the new navaids and airports are already in place.
    return !std::ifstream(fixes).good() || loadFixes(fixes, why);
}

bool WorldData::loadFixes(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read " + path;
        return false;
    }
    if (!header(in, "600", why, path)) return false;
    std::vector<NamedFix> read;
    std::string line;
    // The bound counts accepted records; lines that don't parse are passed over without an error.
    while (nextLine(in, line) && read.size() < kMaxRecords) {
        if (auto fix = navdata::readFixRecord(line)) read.push_back({fix->ident, fix->lat, fix->lon});
    }
    fixes_ = std::move(read);
    return true;
}

bool WorldData::loadNavaids(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read " + path;
        return false;
    }
    if (!header(in, "810", why, path)) return false;
    std::vector<Navaid> read;
    std::string line;
    while (nextLine(in, line) && read.size() < kMaxRecords) {
        auto record = navdata::readNavRecord(line);
        if (!record) continue;
        int t = record->code;
        // Lets through 2 to 9, 12 and 13. The code becomes the type by a plain cast below, so this
        // test and the NavaidType values must agree.
        if (t != 2 && t != 3 && !(t >= 4 && t <= 9) && t != 12 && t != 13) continue;
        Navaid n;
        n.type = static_cast<NavaidType>(t);
        n.latitudeDeg = record->lat;
        n.longitudeDeg = record->lon;
        n.elevationFt = record->elevationFt;
        n.frequency = record->frequency;
        n.rangeNm = record->rangeNm;
        // Its meaning depends on the type: the receivers read it as the course of a localizer, the
        // variation of a VOR, or a glideslope's angle and course packed in one number.
        n.parameter = record->extra;
        n.ident = record->ident;
        const auto& name = record->nameFields;
        // Codes 4 to 9 name the airport and runway first. Code 12 is taken that way only with a
        // four-character first field and "DME-ILS" third; otherwise both stay empty.
        if (t >= 4 && t <= 9) {
            if (!name.empty()) n.airport = name[0];
            if (name.size() > 1) n.runway = name[1];
        } else if (t == 12 && name.size() >= 3 && name[0].size() == 4 && name[2] == "DME-ILS") {
            n.airport = name[0];
            n.runway = name[1];
        }
        read.push_back(std::move(n));
    }
    navaids_ = std::move(read);
    // The indices refer to positions in navaids_, so they are rebuilt whenever that list is
    // replaced.
    markerIndices_.clear();
    for (std::size_t i = 0; i < navaids_.size(); ++i) {
        NavaidType t = navaids_[i].type;
        if (t == NavaidType::OuterMarker || t == NavaidType::MiddleMarker || t == NavaidType::InnerMarker) markerIndices_.push_back(i);
    }
    assignRunwayElevations();
    return true;
}

bool WorldData::loadAirports(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot read " + path;
        return false;
    }
    if (!header(in, "1000", why, path)) return false;
    std::vector<Airport> read;
    std::string line;
    while (nextLine(in, line) && read.size() < kMaxRecords) {
        // A runway line carries no airport of its own and goes to the last header read; runways
        // before the first header are dropped.
        if (auto header = navdata::readAirportHeader(line)) {
            Airport a;
            a.icao = header->icao;
            a.name = header->name;
            a.elevationFt = header->elevationFt;
            read.push_back(std::move(a));
        } else if (auto runway = navdata::readLandRunway(line); runway && !read.empty()) {
            Runway r;
            r.widthM = runway->widthM;
            for (int e = 0; e < 2; ++e) {
                r.ends[e].number = runway->ends[e].ident;
                r.ends[e].latitudeDeg = runway->ends[e].lat;
                r.ends[e].longitudeDeg = runway->ends[e].lon;
                r.ends[e].displacedM = runway->ends[e].displacedM;
            }
            read.back().runways.push_back(r);
        }
    }
    airports_ = std::move(read);
    assignRunwayElevations();
    return true;
}

// Starts each runway end at the airport elevation, then overrides it where a glideslope names that
// end. With an airport at 100 ft and a glideslope at 80 ft for runway 09, end 09 gets 80 and end
// 27 keeps 100. The reset also removes values left by an earlier navaid list.
void WorldData::assignRunwayElevations() {
    std::unordered_map<std::string, Airport*> byIcao;
    for (Airport& a : airports_) {
        // emplace keeps the first airport when a code occurs twice. The stored pointers hold
        // because airports_ does not change size here.
        byIcao.emplace(a.icao, &a);
        for (Runway& r : a.runways) {
            for (RunwayEnd& e : r.ends) e.elevationFt = a.elevationFt;
        }
    }
    for (const Navaid& n : navaids_) {
        if (n.type != NavaidType::Glideslope) continue;
        auto found = byIcao.find(n.airport);
        if (found == byIcao.end()) continue;
        for (Runway& r : found->second->runways) {
            for (RunwayEnd& e : r.ends) {
                if (e.number == n.runway) e.elevationFt = n.elevationFt;
            }
        }
    }
}

const Airport* WorldData::airport(const std::string& icao) const {
    for (const Airport& a : airports_) {
        if (a.icao == icao) return &a;
    }
    return nullptr;
}

// Fills the output only when the airport and the runway end are both found; on false it is left
// untouched.
bool WorldData::threshold(const std::string& icao, const std::string& runway, RunwayThreshold* out) const {
    const Airport* a = airport(icao);
    if (!a) return false;
    for (const Runway& r : a->runways) {
        for (int e = 0; e < 2; ++e) {
            if (r.ends[e].number != runway) continue;
            const RunwayEnd& from = r.ends[e];
            // The other end of the pair gives the heading and length. A displaced threshold is
            // only reported in displacedM: neither the position nor the length is corrected for
            // it.
            const RunwayEnd& to = r.ends[1 - e];
            out->latitudeDeg = from.latitudeDeg;
            out->longitudeDeg = from.longitudeDeg;
            out->headingTrueDeg = bearingDeg(from.latitudeDeg, from.longitudeDeg, to.latitudeDeg, to.longitudeDeg);
            out->elevationFt = from.elevationFt;
            out->airportElevationFt = a->elevationFt;
            out->displacedM = from.displacedM;
            out->lengthM = distanceNm(from.latitudeDeg, from.longitudeDeg, to.latitudeDeg, to.longitudeDeg) * kMetresPerNm;
            return true;
        }
    }
    return false;
}

namespace {
// The two ends of a runway often share one localizer frequency; only the
// localizer whose front course the aircraft flies toward is the one heard.
bool behindLocalizer(const Navaid& n, double lat, double lon) {
    if (n.type != NavaidType::Localizer && n.type != NavaidType::LocalizerOnly) return false;
    // Brings the difference into -180 to 180: bearing 10 against course 350 gives -340 + 540 =
    // 200, less 180 is 20. More than 90 means the aircraft is on the back side.
    double off = std::fmod(bearingDeg(lat, lon, n.latitudeDeg, n.longitudeDeg) - n.parameter + 540.0, 360.0) - 180.0;
    return std::fabs(off) > 90.0;
}
}  // namespace

const Navaid* WorldData::tuned(int frequency, const std::vector<NavaidType>& types, double lat, double lon,
                               const Navaid* present) const {
    const Navaid* best = nullptr;
    double bestDistance = 0.0;
    bool bestBehind = false;
    for (const Navaid& n : navaids_) {
        if (n.frequency != frequency || std::find(types.begin(), types.end(), n.type) == types.end()) continue;
        double d = distanceNm(lat, lon, n.latitudeDeg, n.longitudeDeg);
        // Stations are heard to at least 25 NM, even when their record gives a shorter range.
        if (d > std::max(n.rangeNm, 25.0)) continue;
        // A present station that is in range and not behind is returned at once, even if another
        // is nearer, so the receiver does not flip between two stations.
        bool behind = behindLocalizer(n, lat, lon);
        // Over the runway the aircraft is in front of both; the one it came in on stays.
        if (&n == present && !behind) return &n;
        // Being in front counts before distance: a localizer ahead at 12 NM beats one behind at 3
        // NM. One behind is still returned when nothing better is in range.
        if (!best || (bestBehind && !behind) || (behind == bestBehind && d < bestDistance)) {
            best = &n;
            bestDistance = d;
            bestBehind = behind;
        }
    }
    return best;
}

const Navaid* WorldData::companion(const Navaid& of, const std::vector<NavaidType>& types) const {
    const Navaid* best = nullptr;
    double bestDistance = 0.0;
    for (const Navaid& n : navaids_) {
        // The station itself is excluded by address, so the argument must be an element of
        // navaids_, as tuned returns, and not a copy.
        if (&n == &of || n.frequency != of.frequency || n.ident != of.ident) continue;
        if (std::find(types.begin(), types.end(), n.type) == types.end()) continue;
        double d = distanceNm(of.latitudeDeg, of.longitudeDeg, n.latitudeDeg, n.longitudeDeg);
        // Frequency and ident can recur elsewhere, so a companion must also stand within 5 NM of
        // the station.
        if (d > 5.0) continue;
        if (!best || d < bestDistance) {
            best = &n;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace host::flight
