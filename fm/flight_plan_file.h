#pragma once
// A flight plan in the "Flight Plan" section of an FMGC state file. Virtual
// and pseudo legs are not written (the plan computation and the predictions
// build them again); the active, departure and arrival indexes are written
// counted among the written legs, so a reloaded plan flies the leg it was flying.
class FlightPlan;
class StateFileReader;
class StateFileWriter;

inline constexpr const char* kFlightPlanSection = "Flight Plan";

// Reads the section into the plan and computes it: 1 on success; 0 with the
// plan cleared when the file is missing, holds no legs or more than a plan
// can take, or was saved with another AIRAC cycle (which the message window says).
int loadFlightPlan(FlightPlan* plan, const char* path);
int loadFlightPlan(FlightPlan* plan, const StateFileReader& file);

// Writes the section (erased first) and clears the plan's modified flag; 0
// when nothing could be written (no path, or the file could not be replaced).
int saveFlightPlan(FlightPlan* plan, const char* path);
// Adds the section to a save that the caller commits.
void saveFlightPlan(FlightPlan* plan, StateFileWriter& file);
