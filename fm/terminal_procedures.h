#pragma once
// The runways of an airport and the terminal procedures (SIDs, STARs and
// approaches) that serve one of them, read from the navigation database for
// the DEPARTURE and ARRIVAL pages, with the pilot's current choices.
#include <cstddef>
#include <string_view>
#include <vector>

#include "fm/flight_plan_leg.h"
#include "fm/procedure_record.h"
#include "fm/runway_record.h"

class NavDatabase;
namespace platform::db {
class Recordset;
}

struct ProcedureTransition {
    char16_t Type[5];
    char16_t Name[20];
};

// A procedure as the pages list it: the plan's part (id, names, the runway
// the list was loaded for) and the procedure's transitions.
struct TerminalProcedure : ProcedureRecord {
    static constexpr int kMaxTransitions = 50;
    int TransitionCount;
    ProcedureTransition Transitions[kMaxTransitions];

    // Transition i's name; empty for an index outside the list (the "NONE" line).
    std::u16string_view transitionName(int i) const;
};

class TerminalProcedureTables {
public:
    static constexpr int kMaxRunways = 20;
    static constexpr int kMaxProcedures = 500;

    // The runways of the airport, the first 20 the database holds.
    void loadAirportRunways(NavDatabase* database, int airportId);
    // The departures (arrivals nonzero: the arrivals and approaches) of the
    // airport that serve the runway, each with its transitions.
    void loadTerminalProcedures(NavDatabase* database, int airportId, const RunwayRecord& runway, int arrivals);

    int runwayCount() const { return runwayCount_; }
    RunwayRecord* runway(int i) { return i >= 0 && i < runwayCount_ ? &runways_[i] : nullptr; }
    const RunwayRecord* runway(int i) const { return i >= 0 && i < runwayCount_ ? &runways_[i] : nullptr; }
    void clearRunways() { runwayCount_ = 0; }

    // Usage 2 (SID) reads the departure table, any other the arrival table.
    int procedureCount(int usage) const { return static_cast<int>(table(usage).size()); }
    // Entry i, or null for the "NO SID"/"NO STAR" line (i equal to the count) and beyond.
    const TerminalProcedure* procedure(int usage, int i) const;

    // The choices; -1 none. A procedure index equal to the count is the
    // "NO SID"/"NO STAR" line, a transition index equal to the procedure's
    // transition count the "NONE" transition.
    int selectedDeparture = -1;
    int selectedArrival = -1;
    int selectedSidTransition = -1;
    int selectedStarTransition = -1;

    // The chosen procedure and transition name of that usage (null / empty when none).
    const TerminalProcedure* selectedProcedure(int usage) const;
    std::u16string_view selectedTransitionName(int usage) const;

    void clearChoices();

private:
    const std::vector<TerminalProcedure>& table(int usage) const { return usage == kUsageSid ? departures_ : arrivals_; }

    RunwayRecord runways_[kMaxRunways] = {};
    int runwayCount_ = 0;
    std::vector<TerminalProcedure> departures_;
    std::vector<TerminalProcedure> arrivals_;
};

// A runway row of the database into the record (no ILS, no airport); false
// when a column is empty or beyond what a runway can hold.
bool readRunwayRow(const platform::db::Recordset& row, RunwayRecord* record);
// The runway's ILS from the database: ident, frequency in MHz, course and
// category, or none.
void readRunwayIls(NavDatabase* database, RunwayRecord* record);

// The altitude constraint of a procedure leg's altitude text: "FL120" is
// 12000 at or below, "5000A" 5000 at or above, "3000B" and "3000" at or
// below; empty or unreadable text, none.
void readAltitudeConstraint(FlightPlanLeg* leg, std::string_view altitude);
