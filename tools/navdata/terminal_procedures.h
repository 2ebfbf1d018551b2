#pragma once
// Reader of the authored terminal procedures (terminals.txt). The source
// formats carry no procedures, so a few are written by hand for the database:
//   PROC <airport> <kind: 1 STAR, 2 SID, 3 approach> <runway or -> <name> <full name...>
//   LEG <transition> <type> <leg code> <waypoint> <course> <altitude> <navaid> <navaid distance> <turn>
// "-" leaves a field empty; "#" starts a comment line. Waypoints and navaids
// are named by ident and found near the airport when the database is built.
// A malformed line stops the reading; a procedure whose values the database
// cannot hold (a course beyond 0-360, a distance beyond 0-999 NM, an altitude
// that is neither feet nor a flight level, a turn other than L or R), or one
// that repeats an earlier procedure, is left out with a warning naming its line.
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
    int line = 0;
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
    int line = 0;
};

// An altitude as the procedures write it: feet ("5000") or a flight level
// ("FL70"), 1 to 5 digits, then "A" for at or above; empty for none.
inline bool isProcedureAltitude(std::string_view text) {
    if (text.empty()) return true;
    if (text.back() == 'A') text.remove_suffix(1);
    if (text.substr(0, 2) == "FL") text.remove_prefix(2);
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Why a leg cannot be stored as written, or null when it can.
inline const char* legFault(const TerminalLegRow& leg) {
    if (leg.course && !(*leg.course >= 0.0 && *leg.course <= 360.0)) return "course beyond 0-360";
    if (leg.navaidDistance && !(*leg.navaidDistance >= 0.0 && *leg.navaidDistance <= 999.0))
        return "navaid distance beyond 0-999 NM";
    if (!isProcedureAltitude(leg.altitude)) return "altitude is neither feet nor a flight level";
    if (!leg.turnDirection.empty() && leg.turnDirection != "L" && leg.turnDirection != "R")
        return "turn is neither L nor R";
    return nullptr;
}

inline bool sameLeg(const TerminalLegRow& a, const TerminalLegRow& b) {
    return a.transition == b.transition && a.type == b.type && a.trackCode == b.trackCode && a.waypoint == b.waypoint &&
           a.course == b.course && a.altitude == b.altitude && a.navaid == b.navaid &&
           a.navaidDistance == b.navaidDistance && a.turnDirection == b.turnDirection;
}

inline std::optional<std::vector<TerminalProcedure>> readTerminalProcedures(const std::filesystem::path& file,
                                                                            std::string& error,
                                                                            std::vector<std::string>* warnings = nullptr) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto text = [](std::string_view f) { return f == "-" ? std::string() : std::string(f); };
    auto number = [](std::string_view f) { return f == "-" ? std::optional<double>() : toDouble(f); };
    std::vector<TerminalProcedure> procedures;
    std::vector<bool> refused;
    auto refuse = [&](int lineNumber, const std::string& what) {
        if (warnings) warnings->push_back(file.string() + ":" + std::to_string(lineNumber) + ": " + what);
    };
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
            p.line = lineNumber;
            bool repeated = false;
            for (const auto& q : procedures) {
                repeated = repeated || (q.airport == p.airport && q.proc == p.proc && q.runway == p.runway &&
                                        q.name == p.name);
            }
            if (repeated) refuse(lineNumber, "procedure " + p.name + " repeats an earlier one; left out");
            procedures.push_back(std::move(p));
            refused.push_back(repeated);
        } else if (f[0] == "LEG") {
            if (procedures.empty()) return fail("LEG before any PROC");
            if (f.size() != 10 || f[3].size() != 2) return fail("LEG wants 9 fields and a two-letter leg code");
            TerminalLegRow leg{text(f[1]), text(f[2]), std::string(f[3]), text(f[4]), number(f[5]),
                               text(f[6]), text(f[7]), number(f[8]), text(f[9])};
            if ((f[5] != "-" && !leg.course) || (f[8] != "-" && !leg.navaidDistance)) return fail("bad number");
            leg.line = lineNumber;
            auto& legs = procedures.back().legs;
            if (const char* fault = legFault(leg)) {
                if (!refused.back()) refuse(lineNumber, std::string(fault) + "; procedure " + procedures.back().name + " left out");
                refused.back() = true;
            } else if (!legs.empty() && sameLeg(legs.back(), leg)) {
                refuse(lineNumber, "leg repeats the one before; left out");
                continue;
            }
            legs.push_back(std::move(leg));
        } else {
            return fail("line is neither PROC nor LEG");
        }
    }
    std::vector<TerminalProcedure> kept;
    for (std::size_t i = 0; i < procedures.size(); ++i) {
        if (!refused[i]) kept.push_back(std::move(procedures[i]));
    }
    return kept;
}

}  // namespace navdata
