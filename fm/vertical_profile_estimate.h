#pragma once
// Where the top of climb and the beginning of descent lie, estimated from the
// performance tables and the FMGC's weights alone: the profile the pseudo
// waypoints are placed on while no waypoint predictions fill it.
class FlightPlan;
class Fmgc;

// Fills the plan's ActualCruiseAltitude, CruiseAltitudeNotReached,
// DistanceToToc and DistanceToBod; false (the plan untouched) without a
// cruising altitude or a computed plan.
bool estimateVerticalProfile(FlightPlan& plan, const Fmgc& fmgc);
