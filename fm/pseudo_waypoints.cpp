// Pseudo waypoints: the speed limits, the deceleration point, the top of
// climb and of descent and the level-off points placed along the active plan,
// and the memory of the active leg across their rebuilding.
//
// The distances come from the plan's vertical profile (DistanceToToc,
// DistanceToBod, ActualCruiseAltitude, CruiseAltitudeNotReached, the climb and
// cruise fuels) and from the performance tables: whatever fills the profile
// places the points.
#include <cmath>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/trace.h"
#include "systems/autoflight_logic.h"
#include "systems/performance_tables.h"

namespace {

constexpr int kPseudoUidBase = 250000;
constexpr int kDescentLimitUid = 250009;

// The last climb speed-limit position, NM from the origin; 0 = none. Kept for
// the whole module run, like the hold index the racetracks once used.
float lastClimbLimitPosition = 0.0f;

Fmgc* moduleFmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

std::string narrowName(const FlightPlanLeg& leg) { return toNarrowDisplayText(wideFieldView(leg.Name)); }

bool isLevelOffPoint(const FlightPlanLeg& leg) {
    return leg.Type == kLegPseudo && (leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent);
}

struct ActiveLegText {
    int index;
    std::string name;
    int uid;
};
ActiveLegText activeLegText(const FlightPlan& plan) {
    const int a = plan.getActiveLegIndex();
    const FlightPlanLeg* leg = plan.getLeg(a);
    return {a, leg ? narrowName(*leg) : std::string(), leg ? leg->Uid : 0};
}

// After a rebuild: when the active index no longer names the stored leg, find it again.
void restoreWhenMoved(FlightPlan& plan, int uid, const char* tag) {
    const FlightPlanLeg* active = plan.getLeg(plan.getActiveLegIndex());
    if (active && active->Uid == uid) return;
    const ActiveLegText was = activeLegText(plan);
    platform::crt::traceMessage("%s Next Wpt WAS #%d - %s - %d / Stored UID = %d", tag, was.index, was.name.c_str(),
                                was.uid, uid);
    plan.restoreNextWaypoint(uid);
    const ActiveLegText now = activeLegText(plan);
    platform::crt::traceMessage("%s Restored to Wpt #%d - %s - %d", tag, now.index, now.name.c_str(), now.uid);
    dumpFlightPlan(plan);
}

}  // namespace

void FlightPlan::removePseudoLegs() {
    for (int i = LegCount - 1; i >= 1; --i) {
        if (Legs[i].Type == kLegPseudo) deleteLeg(i);
    }
}

int FlightPlan::insertPseudoLegAtDistance(int altitude, double distance, int category, std::u16string_view name) {
    int i = 0;
    for (; i < LegCount - 1; ++i) {
        if (Legs[i].Type == kLegArc) continue;
        if (Legs[i].DistanceFromOrigin <= distance && distance < Legs[i + 1].DistanceFromOrigin) break;
    }
    if (i >= LegCount - 1) return kPseudoNotPlaced;
    const double o = distance - Legs[i].DistanceFromOrigin;

    FlightPlanLeg point = Legs[i];
    point.ScreenPosition[0] = point.ScreenPosition[1] = 0.0f;
    copyWideField(point.Name, name);
    point.Category = category;
    point.Uid = kPseudoUidBase + category;
    point.CrossingAltitude = altitude;
    point.Overfly = 0;
    point.AltitudeConstraint = 0;
    point.AltitudeConstraintType = 0;
    point.Type = kLegPseudo;
    point.HasSpeedConstraint = 0;
    point.DistanceFromOrigin = static_cast<float>(distance);

    int behind = i;
    // The hold exit's own leg leads on to the next fix: a point along it lies there, not in the laps.
    if (Legs[i].HoldFix || (Legs[i].Usage == kUsageHold && Legs[i].Type != kLegHoldExit)) {
        // Not inside a racetrack: behind the hold exit, at its position.
        while (behind + 1 < LegCount - 1 && Legs[behind + 1].Usage == kUsageHold) ++behind;
        point.Lat = Legs[behind].Lat;
        point.Lon = Legs[behind].Lon;
    } else if (Legs[i + 1].Type == kLegArc && Legs[i + 1].TurnRadius > 0.0f) {
        const FlightPlanLeg& arc = Legs[i + 1];
        const double turn = arc.TurnDirection == 1 ? -1.0 : 1.0;
        const double angle = arc.StartAngle + turn * o / arc.TurnRadius * plan_geodesy::kRadToDeg +
                             fmgc_in::magneticVariationDegrees();
        const plan_geodesy::Point p =
            plan_geodesy::destination({arc.Lat, arc.Lon}, arc.TurnRadius, -angle * plan_geodesy::kDegToRad);
        point.Lat = p.latitude;
        point.Lon = p.longitude;
    } else {
        const plan_geodesy::Point p = plan_geodesy::destination({Legs[i].Lat, Legs[i].Lon}, o, Legs[i].TrueBearingToNext);
        point.Lat = p.latitude;
        point.Lon = p.longitude;
    }
    const int at = behind + 1;
    if (at < LegCount && Legs[at].Usage == kUsageSid) point.Usage = kUsageSid;
    else if (i >= 1 && Legs[i - 1].Usage == kUsageStar) point.Usage = kUsageStar;
    else point.Usage = kUsageEnRoute;
    if (!insertLeg(at, &point)) return kPseudoNotPlaced;
    return at;
}

int FlightPlan::storeNextWaypointUid() {
    const Fmgc* fmgc = moduleFmgc();
    StoredFlownDistance = fmgc ? static_cast<float>(getFlownDistance(fmgc->position)) : 0.0f;
    int k = getActiveLegIndex();
    while (k < LegCount - 1 && isLevelOffPoint(Legs[k])) ++k;
    if (k >= LegCount) return 0;
    platform::crt::traceMessage("[STORE] Waypoint #%d with UID %d stored as the next waypoint", k, Legs[k].Uid);
    return Legs[k].Uid;
}

void FlightPlan::restoreNextWaypoint(int uid) {
    Fmgc* fmgc = moduleFmgc();
    for (int i = 0; i < LegCount; ++i) {
        if (Legs[i].Uid != uid) continue;
        platform::crt::traceMessage("[RESTORE] UID %d Match with Waypoint #%d", uid, i);
        if (Legs[i].Category != kPseudoTopOfClimb) {
            NextWaypoint = i;
            if (fmgc && this == fmgc->getActiveFlightPlan()) fmgc->setDisplayFirstLegToLastPassed();
            return;
        }
        break;
    }
    for (int i = 1; i < LegCount; ++i) {
        if (Legs[i - 1].DistanceFromOrigin < StoredFlownDistance && StoredFlownDistance <= Legs[i].DistanceFromOrigin) {
            platform::crt::traceMessage("[RESTORE] Flown distance %.1f fits with Waypoint #%d",
                                        static_cast<double>(StoredFlownDistance), i);
            NextWaypoint = i;
            if (fmgc && this == fmgc->getActiveFlightPlan()) fmgc->setDisplayFirstLegToLastPassed();
            return;
        }
    }
    platform::crt::traceMessage("#####  WARNING  #####  Impossible Restoration for Waypoint UID #%d", uid);
}

void FlightPlan::createPseudoWaypoints() {
    Fmgc* fmgc = moduleFmgc();
    if (!fmgc || LegCount < 2) return;
    using platform::crt::traceMessage;
    const ActiveLegText before = activeLegText(*this);
    traceMessage("Creating Pseudo-Waypoints - Next Wpt is #%d - %s - %d", before.index, before.name.c_str(), before.uid);
    const int uid = storeNextWaypointUid();
    removePseudoLegs();
    computeFlightPlan(0);
    traceMessage("[CPW] Actual Crz Alt = %d", ActualCruiseAltitude);
    const int p = fmgc->getFmsFlightPhase();
    const double a = SimVars::getBaroAltitudeFeet();
    const int takeoffWeight = number_conversion::truncToInt(fmgc->getTakeoffWeightKg());

    // The climb speed limit.
    const int limit = fmgc->getClimbSpeedLimitAltitude();
    if (ActualCruiseAltitude > limit) {
        const FlightPlanLeg* departure = getLeg(DepartureIndex);
        const int departureAltitude = departure ? static_cast<int>(departure->Alt) : 0;
        auto initial = [&] {
            return ::getClimbDistance(limit, takeoffWeight) - ::getClimbDistance(departureAltitude, takeoffWeight) +
                   ClimbLimitCorrection;
        };
        float x = 0.0f;
        if (p < 3) {
            traceMessage("Computing initial SPD LIM position");
            x = initial();
            lastClimbLimitPosition = x;
        } else if (p == 3 && a < limit) {
            const int gross = number_conversion::truncToInt(fmgc->getGrossWeightKg());
            x = static_cast<float>(getFlownDistance(fmgc->position)) + ::getClimbDistance(limit, gross) -
                ::getClimbDistance(number_conversion::truncToInt(a), gross);
            lastClimbLimitPosition = x;
        } else {
            x = lastClimbLimitPosition != 0.0f ? lastClimbLimitPosition : initial();
        }
        const int at = insertPseudoLegAtDistance(limit, x, kPseudoSpeedLimit, u"(LIM)");
        if (at != kPseudoNotPlaced) Legs[at].SpeedConstraint = fmgc->getClimbSpeedLimit();
    }

    // The descent speed limit and the deceleration point.
    const int descentLimit = fmgc->getDescentSpeedLimitAltitude();
    if (ActualCruiseAltitude > descentLimit) {
        const int landing = number_conversion::truncToInt(takeoffWeight - ClimbFuel - CruiseFuel + 0.5);
        const int u = static_cast<int>(descentLimit * 1.2);
        const int v = static_cast<int>(descentLimit * 0.8);
        // Placed by their distance to the destination along the descent, a hold's laps left out.
        const int lim = insertPseudoLegAtDistance(
            u, getOriginDistanceAtProfile(getDescentDistance(u, landing)) - DescentLimitCorrection, kPseudoSpeedLimit,
            u"(LIM)");
        if (lim != kPseudoNotPlaced) {
            Legs[lim].SpeedConstraint = fmgc->getDescentSpeedLimit();
            Legs[lim].Uid = kDescentLimitUid;
        }
        // The deceleration point shows the altitude of the path the guidance flies there, which
        // the constraints of the fixes around it may have moved off the table's. To the foot
        // first: on the table's own path the inverse lands a hair under the table's figure.
        const float decelToDestination = getDescentDistance(v, landing);
        const float path = getDescentPathAltitude(decelToDestination, fmgc->getTopOfDescentWeight());
        const int decelAltitude = path >= 0.0f ? static_cast<int>(std::lround(path)) / 10 * 10 : v;
        const int decel = insertPseudoLegAtDistance(decelAltitude, getOriginDistanceAtProfile(decelToDestination),
                                                    kPseudoDecel, u"(DECEL)");
        if (decel != kPseudoNotPlaced) Legs[decel].SpeedConstraint = fmgc->getDescentSpeedLimit();
    }

    // The top of climb and of descent, and the phase of every leg.
    if (CruiseAltitudeNotReached) {
        traceMessage("[CPW] Cruise Alt never reached");
    } else {
        int n = 0, l = 0;
        if (p < 4) n = insertPseudoLegAtDistance(CruisingAltitude, DistanceToToc, kPseudoTopOfClimb, u"(T/C)");
        if (p < 5) l = insertPseudoLegAtDistance(CruisingAltitude, DistanceToBod, kPseudoTopOfDescent, u"(T/D)");
        for (int i = 0; i < LegCount; ++i) Legs[i].Phase = i < n ? 0 : i > l ? 2 : 1;
    }
    computeFlightPlan(0);

    restoreWhenMoved(*this, uid, "[CPW]");
}

void FlightPlan::createTargetAltitudeWaypoint(int climb, int descent, double x) {
    using platform::crt::traceMessage;
    const ActiveLegText before = activeLegText(*this);
    traceMessage("Computing Target Alt Waypoint - Next Wpt is #%d - %s - %d", before.index, before.name.c_str(),
                 before.uid);
    const int uid = storeNextWaypointUid();
    const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    const int selected = af ? af->getSelectedAltitude() : 0;
    if (TotalDistance > x) {
        for (int i = LegCount - 1; i >= 1; --i) {
            if (isLevelOffPoint(Legs[i])) deleteLeg(i);
        }
        // No distance (0 or -1) means no level-off ahead, for a descent as for a climb.
        if (climb && x > 0.0) insertPseudoLegAtDistance(selected, x, kPseudoEndOfClimb, u"(EOC)");
        if (descent && x > 0.0) insertPseudoLegAtDistance(selected, x, kPseudoEndOfDescent, u"(EOD)");
    }
    restoreWhenMoved(*this, uid, "[CTAW]");
}
