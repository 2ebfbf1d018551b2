#pragma once
// The world the stand-in host flies over: radio navigation aids from a
// nav.dat file (format 810) and airports with their runways from an apt.dat
// file (format 1000, airport headers and land runways), read line by line with
// the same readers as the navigation-database builder (tools/navdata).
#include <cstddef>
#include <string>
#include <vector>

#include "host/great_circle.h"

namespace host::flight {

enum class NavaidType { Ndb = 2, Vor = 3, Localizer = 4, LocalizerOnly = 5, Glideslope = 6, OuterMarker = 7,
                        MiddleMarker = 8, InnerMarker = 9, Dme = 12, DmeAlone = 13 };

struct Navaid {
    NavaidType type = NavaidType::Vor;
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
    double elevationFt = 0.0;
    int frequency = 0;          // 10 kHz units for VHF aids (11310 = 113.10 MHz), kHz for NDBs
    double rangeNm = 0.0;
    double parameter = 0.0;     // VOR: slaved variation; localizer: true course; glideslope: angle x 100000 + course (angle in hundredths of a degree x 1000)
    std::string ident;
    std::string airport;        // ILS parts and markers
    std::string runway;
};

struct RunwayEnd {
    std::string number;
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
    double displacedM = 0.0;
    // The ground at this end: the elevation of its glide-slope antenna where
    // the data has one (the runway formats read here give no threshold
    // elevation), else the airport's.
    double elevationFt = 0.0;
};

struct Runway {
    double widthM = 0.0;
    RunwayEnd ends[2];
};

struct Airport {
    std::string icao;
    std::string name;
    double elevationFt = 0.0;
    std::vector<Runway> runways;
};

// A named waypoint of fix.dat.
struct NamedFix {
    std::string ident;
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
};

// A runway end ready for a take-off or an approach.
struct RunwayThreshold {
    double latitudeDeg = 0.0, longitudeDeg = 0.0;
    double headingTrueDeg = 0.0;
    double elevationFt = 0.0;        // of this end (RunwayEnd::elevationFt)
    double airportElevationFt = 0.0;
    double lengthM = 0.0;
    double displacedM = 0.0;         // the landing threshold lies this far along the runway
};

class WorldData {
public:
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr std::size_t kMaxRecords = 2000000;

    // Reads nav.dat and apt.dat from a folder; false with the reason when a
    // file is missing or not of its format. Malformed lines are skipped.
    bool load(const std::string& folder, std::string* why);
    bool loadNavaids(const std::string& path, std::string* why);
    bool loadAirports(const std::string& path, std::string* why);
    // Named waypoints (fix.dat, format 600); load() reads them when the folder has the file.
    bool loadFixes(const std::string& path, std::string* why);
    const std::vector<NamedFix>& fixes() const { return fixes_; }

    const std::vector<Navaid>& navaids() const { return navaids_; }
    // Positions in navaids() of the marker beacons.
    const std::vector<std::size_t>& markerIndices() const { return markerIndices_; }
    const std::vector<Airport>& airports() const { return airports_; }
    const Airport* airport(const std::string& icao) const;
    bool threshold(const std::string& icao, const std::string& runway, RunwayThreshold* out) const;
    // The nearest aid of one of the types on a frequency, within its range, a
    // localizer the aircraft is behind only when no other is heard; null if none.
    // The present station, when given and still heard that way, is kept.
    const Navaid* tuned(int frequency, const std::vector<NavaidType>& types, double latitudeDeg, double longitudeDeg,
                        const Navaid* present = nullptr) const;
    // The aid of a type that belongs to another (same frequency and ident, nearby); null if none.
    const Navaid* companion(const Navaid& of, const std::vector<NavaidType>& types) const;

private:
    void assignRunwayElevations();

    std::vector<Navaid> navaids_;
    std::vector<std::size_t> markerIndices_;
    std::vector<Airport> airports_;
    std::vector<NamedFix> fixes_;
};

// The world's readers and their users reach the host's great-circle formulas here.
using host::bearingDeg;
using host::destination;
using host::distanceNm;

}  // namespace host::flight
