/*
 * Picks a substitute function or SimVars separately for the two readings, so replacing one leaves
 * the other on SimVars.
 */
#include "display/display_sim_readings.h"

#include "frame/base/sim_vars.h"

namespace {
DisplaySimReadings gReadings;
}

void setDisplaySimReadings(DisplaySimReadings readings) { gReadings = readings; }

int displayTimeOfDay() { return gReadings.timeOfDay ? gReadings.timeOfDay() : SimVars::getTimeOfDay(); }

double displaySimulationTime() {
    return gReadings.simulationTime ? gReadings.simulationTime() : SimVars::getSimulationTime();
}
