#pragma once
// The host GPS's flight plan taken as an FMGC flight plan.
class FlightPlan;

// Rebuilds the plan from the host's GPS plan and computes it: 1 when done, 0
// (plan unchanged) when the host plan has fewer than 2 waypoints. With the
// user-experience setting above 0 the plan has a discontinuity after the
// departure and before the arrival.
int importSimFlightPlan(FlightPlan* plan);
