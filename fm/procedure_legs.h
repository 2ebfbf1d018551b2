#pragma once
// A terminal procedure's legs from the navigation database into a flight
// plan: fixes, points on a course at an altitude or a DME distance, heading
// legs with their turn and JOIN point, and discontinuities, replacing the
// legs of the procedure of the same kind chosen before.
#include <functional>
#include <string_view>

#include "fm/flight_plan.h"
#include "fm/terminal_procedures.h"

class NavDatabase;

// A course the leg does not have.
inline constexpr float kCourseUnset = -99999.99f;

struct ProcedureLegSource {
    NavDatabase* database = nullptr;
    // Null: the "NO SID" / "NO STAR" line, the default departure or approach leg alone.
    const TerminalProcedure* procedure = nullptr;
    // The chosen transition's name; empty for none.
    std::u16string_view transition;
    // The FMGC's gross weight, kg; 0 or less puts course-to-altitude points 1 NM out.
    double grossWeightKg = 0.0;
    // A fresh discontinuity leg each call.
    std::function<FlightPlanLeg()> discontinuity;
};

// Usage 2 (SID) or 1 (STAR): removes the plan's legs of that usage (and of
// usage 4), puts the procedure's legs in front of the insertion index, adds
// the default departure or approach leg where it is wanted and recomputes the
// plan with its weights.
void insertProcedureLegs(FlightPlan& plan, const ProcedureLegSource& source, int insertionIndex, int usage);
