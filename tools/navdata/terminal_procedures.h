#pragma once
// Reader of the authored terminal procedures (terminals.txt). The source
// formats carry no procedures, so a few are written by hand for the database:
//   PROC <airport> <kind: 1 STAR, 2 SID, 3 approach> <runway or -> <name> <full name...>
//   LEG <transition> <type> <leg code> <waypoint> <course> <altitude> <navaid> <navaid distance> <turn>
// "-" leaves a field empty; "#" starts a comment line. Waypoints and navaids
// are named by ident and found near the airport when the database is built.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/navdata/nav_text_records.h"

namespace navdata {

struct TerminalLegRow {
    std::string transition, type, trackCode, waypoint;
    std::optional<double> course;
    std::string altitude, navaid;
    std::optional<double> navaidDistance;
    std::string turnDirection;
    // Filled when the database is built.
    int waypointId = -1;
    double waypointLat = 0, waypointLon = 0;
    int navaidId = -1;
    double navaidLat = 0, navaidLon = 0;
};

struct TerminalProcedure {
    std::string airport;
    int proc = 0;
    std::string runway, name, fullName;
    std::vector<TerminalLegRow> legs;
    int id = -1;
    int airportId = -1;
};

inline std::optional<std::vector<TerminalProcedure>> readTerminalProcedures(const std::filesystem::path& file,
                                                                            std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto text = [](std::string_view f) { return f == "-" ? std::string() : std::string(f); };
    auto number = [](std::string_view f) { return f == "-" ? std::optional<double>() : toDouble(f); };
    std::vector<TerminalProcedure> procedures;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        auto f = splitFields(line);
        if (f.empty() || f[0].front() == '#') continue;
        auto fail = [&](const char* what) {
            error = file.string() + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (f[0] == "PROC") {
            auto kind = f.size() >= 6 ? toInt(f[2]) : std::nullopt;
            if (!kind || *kind < 1 || *kind > 3) return fail("PROC wants airport, kind 1-3, runway, name, full name");
            TerminalProcedure p;
            p.airport = std::string(f[1]);
            p.proc = *kind;
            p.runway = text(f[3]);
            p.name = std::string(f[4]);
            p.fullName = joinFields(f, 5, f.size());
            procedures.push_back(std::move(p));
        } else if (f[0] == "LEG") {
            if (procedures.empty()) return fail("LEG before any PROC");
            if (f.size() != 10 || f[3].size() != 2) return fail("LEG wants 9 fields and a two-letter leg code");
            TerminalLegRow leg{text(f[1]), text(f[2]), std::string(f[3]), text(f[4]), number(f[5]),
                               text(f[6]), text(f[7]), number(f[8]), text(f[9])};
            if ((f[5] != "-" && !leg.course) || (f[8] != "-" && !leg.navaidDistance)) return fail("bad number");
            procedures.back().legs.push_back(std::move(leg));
        } else {
            return fail("line is neither PROC nor LEG");
        }
    }
    return procedures;
}

}  // namespace navdata
