// The distances the vertical profile is laid along: the track to the destination
// without the laps of a hold. A racetrack is flown level at its fix's altitude,
// so its legs add no descent track; a hold entered in the descent then leaves the
// path to and after its fix where it was, for the predictions and the guidance alike.
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"

namespace {

// The racetrack part of a leg: from its hold fix around to the hold exit, the exit
// itself (the way on to the next leg) excluded.
bool isRacetrackLeg(const FlightPlanLeg& leg) {
    return leg.HoldFix != 0 || (leg.Usage == kUsageHold && leg.Type != kLegHoldExit);
}

// A leg whose distance to the next counts in the plan's totals.
bool countsInTrack(const FlightPlanLeg& leg) {
    return leg.Type != kLegVirtual && leg.Type != kLegArc && leg.Type != kLegDiscontinuity &&
           leg.Category != kPseudoEndOfClimb && leg.Category != kPseudoEndOfDescent;
}

// A racetrack leg whose lap counts in the plan's totals.
bool isCountedLap(const FlightPlanLeg& leg) {
    return isRacetrackLeg(leg) && countsInTrack(leg) && leg.DistanceToNext > 0.0f;
}

}  // namespace

double FlightPlan::getRacetrackDistanceAfter(int i) const {
    double laps = 0.0;
    for (int k = i < 0 ? 0 : i; k < LegCount; ++k) {
        const FlightPlanLeg& leg = Legs[k];
        if (leg.Type == kLegEnd) break;
        if (isCountedLap(leg)) laps += leg.DistanceToNext;
    }
    return laps;
}

double FlightPlan::getProfileDistanceToDestination(int i) const {
    if (i < 0 || i >= LegCount) return 0.0;
    return TotalDistance - Legs[i].DistanceFromOrigin - getRacetrackDistanceAfter(i);
}

void FlightPlan::fillProfileDistancesToDestination(double* toDestination) const {
    // From the end back, the laps after each leg summed on the way; an end marker ends the
    // laps that count for the legs before it.
    double laps = 0.0;
    for (int k = (LegCount < kMaxLegs ? LegCount : kMaxLegs) - 1; k >= 0; --k) {
        const FlightPlanLeg& leg = Legs[k];
        if (leg.Type == kLegEnd) {
            laps = 0.0;
        } else if (isCountedLap(leg)) {
            laps += leg.DistanceToNext;
        }
        toDestination[k] = TotalDistance - leg.DistanceFromOrigin - laps;
    }
}

double FlightPlan::getProfileDistanceAtOrigin(double fromOrigin) const {
    double profile = TotalDistance - fromOrigin;
    for (int k = 0; k < LegCount; ++k) {
        const FlightPlanLeg& leg = Legs[k];
        if (leg.Type == kLegEnd) break;
        if (!isCountedLap(leg)) continue;
        // The part of the leg's lap still ahead of the point.
        const double start = leg.DistanceFromOrigin;
        const double end = start + leg.DistanceToNext;
        if (fromOrigin < end) profile -= end - (fromOrigin > start ? fromOrigin : start);
    }
    return profile;
}

double FlightPlan::getOriginDistanceAtProfile(double toDestination) const {
    // Every racetrack the point lies before is still to be flown behind it. A point at
    // a hold's own profile distance is taken at its fix, before the laps.
    double origin = TotalDistance - toDestination;
    // The laps after leg k are all the laps less those before it: one walk for the total,
    // one for the legs.
    double laps = 0.0;
    int end = 0;
    for (; end < LegCount && Legs[end].Type != kLegEnd; ++end) {
        if (isCountedLap(Legs[end])) laps += Legs[end].DistanceToNext;
    }
    for (int k = 0; k < end; ++k) {
        const FlightPlanLeg& leg = Legs[k];
        if (!isCountedLap(leg)) continue;
        if (TotalDistance - leg.DistanceFromOrigin - laps <= toDestination + 1e-3) origin -= leg.DistanceToNext;
        laps -= leg.DistanceToNext;
    }
    return origin;
}

double FlightPlan::getProfileDistanceToDestination() const {
    const double total = getDistanceToDestination();
    if (total < 0.0) return total;
    const int a = getActiveLegIndex();
    if (a < 0 || a >= LegCount) return total;
    // Flying the racetrack: level at its fix's place on the profile.
    if (Legs[a].Usage == kUsageHold && Legs[a].Type != kLegHoldExit) {
        const double profile = getProfileDistanceToDestination(a);
        return profile > 0.0 ? profile : 0.0;
    }
    // The laps ahead, as the distance to the destination counted them.
    double laps = 0.0;
    for (int k = a; k < LegCount; ++k) {
        const FlightPlanLeg& leg = Legs[k];
        if (leg.Type == kLegEnd) break;
        if (!isRacetrackLeg(leg) || leg.Type == kLegVirtual || leg.Category == kPseudoEndOfClimb ||
            leg.Category == kPseudoEndOfDescent) {
            continue;
        }
        laps += leg.DistanceToNext;
    }
    const double profile = total - laps;
    return profile > 0.0 ? profile : 0.0;
}
