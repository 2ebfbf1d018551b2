#pragma once
// Readers of the navigation data text formats: apt.dat (airport
// headers and land runways), nav.dat (navaids and localizers), fix.dat and
// awy.dat. Each reader takes one line and gives its record, or nothing for a
// line that is not such a record or does not hold the fields it needs.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navdata {

inline std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

inline std::optional<double> toDouble(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

inline std::optional<int> toInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

inline bool validPosition(double lat, double lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }

inline std::string joinFields(const std::vector<std::string_view>& fields, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < fields.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += fields[i];
    }
    return text;
}

// apt.dat rows 1, 16 and 17 (airport, seaplane base, heliport):
// "code elevation tower default ICAO name...".
struct AirportHeader {
    std::string icao;
    std::string name;
    double elevationFt;
};

inline std::optional<AirportHeader> readAirportHeader(std::string_view line) {
    auto f = splitFields(line);
    if (f.size() < 5 || (f[0] != "1" && f[0] != "16" && f[0] != "17")) return std::nullopt;
    auto elevation = toDouble(f[1]);
    if (!elevation) return std::nullopt;
    return AirportHeader{std::string(f[4]), joinFields(f, 5, f.size()), *elevation};
}

// apt.dat row 100: one land runway with its two ends.
struct RunwayEnd {
    std::string ident;
    double lat;
    double lon;
    double displacedM;   // displaced threshold
};
struct LandRunway {
    double widthM;
    RunwayEnd ends[2];
};

inline std::optional<LandRunway> readLandRunway(std::string_view line) {
    auto f = splitFields(line);
    if (f.size() < 26 || f[0] != "100") return std::nullopt;
    auto width = toDouble(f[1]);
    auto lat1 = toDouble(f[9]), lon1 = toDouble(f[10]);
    auto lat2 = toDouble(f[18]), lon2 = toDouble(f[19]);
    auto displaced1 = toDouble(f[11]), displaced2 = toDouble(f[20]);
    if (!width || !lat1 || !lon1 || !lat2 || !lon2 || !displaced1 || !displaced2) return std::nullopt;
    if (!validPosition(*lat1, *lon1) || !validPosition(*lat2, *lon2)) return std::nullopt;
    return LandRunway{*width,
                      {{std::string(f[8]), *lat1, *lon1, *displaced1}, {std::string(f[17]), *lat2, *lon2, *displaced2}}};
}

// nav.dat (810) rows 2 to 13: "code lat lon elevation frequency range extra ident name...".
// For localizers (4, 5) and DMEs (12, 13) the name field begins with the
// airport and, for ILS parts, the runway.
struct NavRecord {
    int code;
    double lat;
    double lon;
    double elevationFt;
    int frequency;      // 10 kHz units for VHF stations, kHz for NDBs
    double rangeNm;
    double extra;       // localizer true bearing; VOR slaved variation; DME bias
    std::string ident;
    std::vector<std::string> nameFields;  // the rest of the line
};

inline std::optional<NavRecord> readNavRecord(std::string_view line) {
    auto f = splitFields(line);
    if (f.size() < 9) return std::nullopt;
    auto code = toInt(f[0]);
    if (!code || *code < 2 || *code > 13) return std::nullopt;
    auto lat = toDouble(f[1]), lon = toDouble(f[2]), elevation = toDouble(f[3]), extra = toDouble(f[6]);
    auto frequency = toInt(f[4]);
    auto range = toDouble(f[5]);
    if (!lat || !lon || !elevation || !frequency || !range || !extra || !validPosition(*lat, *lon)) return std::nullopt;
    NavRecord r{*code, *lat, *lon, *elevation, *frequency, *range, *extra, std::string(f[7]), {}};
    for (std::size_t i = 8; i < f.size(); ++i) r.nameFields.emplace_back(f[i]);
    return r;
}

// fix.dat: "lat lon ident".
struct FixRecord {
    double lat;
    double lon;
    std::string ident;
};

inline std::optional<FixRecord> readFixRecord(std::string_view line) {
    auto f = splitFields(line);
    if (f.size() != 3) return std::nullopt;
    auto lat = toDouble(f[0]), lon = toDouble(f[1]);
    if (!lat || !lon || !validPosition(*lat, *lon)) return std::nullopt;
    return FixRecord{*lat, *lon, std::string(f[2])};
}

// awy.dat (640): "ident1 lat1 lon1 ident2 lat2 lon2 level base top names",
// names joined with "-" when several airways share the segment.
struct AirwaySegment {
    FixRecord from;
    FixRecord to;
    std::vector<std::string> names;
};

inline std::optional<AirwaySegment> readAirwaySegment(std::string_view line) {
    auto f = splitFields(line);
    if (f.size() != 10) return std::nullopt;
    auto lat1 = toDouble(f[1]), lon1 = toDouble(f[2]), lat2 = toDouble(f[4]), lon2 = toDouble(f[5]);
    if (!lat1 || !lon1 || !lat2 || !lon2 || !validPosition(*lat1, *lon1) || !validPosition(*lat2, *lon2)) {
        return std::nullopt;
    }
    AirwaySegment s{{*lat1, *lon1, std::string(f[0])}, {*lat2, *lon2, std::string(f[3])}, {}};
    std::string_view names = f[9];
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t dash = names.find('-', start);
        if (dash == std::string_view::npos) dash = names.size();
        if (dash > start) s.names.emplace_back(names.substr(start, dash - start));
        start = dash + 1;
    }
    if (s.names.empty()) return std::nullopt;
    return s;
}

}  // namespace navdata
