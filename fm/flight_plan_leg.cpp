/*
 * Gives each reset leg an identity from one shared counter and turns leg kinds into trace text.
 */
#include "fm/flight_plan_leg.h"

#include <climits>
#include <cstring>

namespace {
int g_legSequence = 1;
}

void resetLegSequence() { g_legSequence = 1; }

int nextLegSequence() {
    const int value = g_legSequence;
    // Wraps to 1 because a signed int must not overflow.
    g_legSequence = g_legSequence == INT_MAX ? 1 : g_legSequence + 1;
    return value;
}

void initFlightPlanLeg(FlightPlanLeg* leg) {
    if (!leg) return;
    std::memset(leg, 0, sizeof *leg);
    leg->Uid = nextLegSequence() % 500;
    leg->ID = kNoDatabaseId;
    leg->HoldTime = -1.0f;
    leg->HoldDistance = -1.0f;
}

const char* legKindText(int type) {
    static const char* const kTexts[] = {"UNKWN", "VOR",  "NDB", "ARPT", "Int",  "Virtual", "HOLD EXIT", "Pseudo",
                                         "Discon", "T-P", "Vi",  "Join", "Dep",  "Arr",     "End"};
    // kLegEnd is the last index of the table, so a kind added after it needs a text and a new
    // bound here.
    if (type < 0 || type > kLegEnd) return kTexts[0];
    return kTexts[type];
}
