// The DIR TO page: straight from the present position to a waypoint of the
// plan or a typed one, prepared in the temporary plan with a turn point and
// the intercept of the turn, and built again from where the aircraft is when
// the pilot inserts it.
#include <algorithm>

#include "fm/fmgc.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "mcdu/mcdu_display.h"
#include "platform/crt/trace.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"

namespace {

constexpr double kReducedBankRadiusFactor = 1.5;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// The index after the last turn point of the plan.
int afterLastTurnPoint(const FlightPlan& plan) {
    // Starting at -1 tells the callers there is no turn point: their test for a value above 0 then
    // leaves the active leg alone. A last turn point at index 4 gives 5.
    int after = -1;
    for (int i = 0; i < plan.getLegCount(); ++i) {
        if (plan.Legs[i].Type == kLegTurnPoint) after = i + 1;
    }
    return after;
}

}  // namespace

// Row 0 stays free for a typed waypoint, so the legs start at row 1. Nothing is drawn while a
// temporary plan is open, because directToPlanWaypoint copies the active plan over it.
void McduDisplay::drawDirToPage() {
    const Fmgc* f = fmgc();
    if (!f || !f->isPositionValid() || temporaryPlan_) return;
    drawFlightPlanLines(1, 0, &McduDisplay::directToPlanWaypoint, nullptr);
}

// Fills turnPoint_ from the present position. It has to run before insertDirectToTurn, which
// inserts the member as it stands.
void McduDisplay::buildTurnPointLeg() {
    initFlightPlanLeg(&turnPoint_);
    turnPoint_.ID = kNoDatabaseId;
    copyWideField(turnPoint_.Name, u"T-P");
    copyWideField(turnPoint_.Airway, u"DIRECT");
    if (Fmgc* f = fmgc()) {
        turnPoint_.Lat = f->getPosition()->latitude;
        turnPoint_.Lon = f->getPosition()->longitude;
        turnPoint_.Alt = f->getPosition()->altitude;
    }
    turnPoint_.Type = kLegTurnPoint;
    turnPoint_.AltitudeConstraintType = kAltitudeConstraintNone;
    turnPoint_.HasSpeedConstraint = 0;
    turnPoint_.Overfly = 0;
    turnPoint_.Usage = kUsageEnRoute;
    turnPoint_.SpeedConstraint = turnPoint_.AltitudeConstraint = turnPoint_.CrossingAltitude = kNoConstraint;
}

void McduDisplay::insertDirectToTurn(FlightPlan* plan) {
    if (!plan) return;
    // The speed is cut to whole knots first, so 250.9 counts as 250.
    double radius = Fmgc::computeTurnRadius(number_conversion::truncToInt(SimVars::getTrueAirspeedKnots()));
    const FbwControlLaws* laws = sharedData().getPointer<FbwControlLaws>(kSlotFbwControlLaws);
    // With the reduced bank limit the turn is wider: a radius of 2.0 becomes 3.0.
    if (laws && laws->isReducedBankLimit()) radius *= kReducedBankRadiusFactor;
    plan->insertInterceptLegs(radius);
    // The turn point goes in last, at the active index, so that it stands in front of the target
    // and its intercept legs. applyDirectTo relies on this order when it takes them out again.
    plan->insertLeg(plan->getActiveLegIndex(), &turnPoint_);
}

// Field 0 takes the typed name; the other fields take the leg that drawFlightPlanLines stored for
// their row.
void McduDisplay::directToPlanWaypoint(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    if (field == 0 && !hasScratchpadText()) return;
    FlightPlan* plan = f->getTemporaryFlightPlan();
    f->copyActivePlanToTemporary();
    temporaryPlan_ = 1;
    int target = -1;
    if (field != 0) {
        target = current().lineValues[field % kMcduRowCount];
        // The last two legs and the pseudo legs are refused: in a plan of 10 legs, index 7 is the
        // last that can be chosen.
        if (target < 0 || target >= plan->getLegCount() - 2 || plan->Legs[target].Type == kLegPseudo) return;
    }
    // Built before the branches part, because directToNewWaypoint inserts the turn point without
    // building it.
    buildTurnPointLeg();
    if (field == 0) {
        const std::u16string_view typed = scratchpad();
        // The search starts at the top of the visible list and stops at the first match, so of two
        // legs with the same name the nearer one is taken.
        for (int i = std::max(current().scrollOffset, 0); i < plan->getLegCount() && target < 0; ++i) {
            if (wideFieldView(plan->Legs[i].Name) == typed) target = i;
        }
        // A name that is not in the plan is handled as a new waypoint. The entry stays in the
        // scratchpad until directToNewWaypoint has used it.
        if (target < 0) {
            parseNewWaypointEntry(&McduDisplay::directToNewWaypoint);
            return;
        }
        clearScratchpad();
    }
    // A leg behind the aircraft is no target.
    const int active = plan->getActiveLegIndex();
    if (target < active) return;
    platform::crt::traceMessage(" ");
    platform::crt::traceMessage("DIR TO a route Waypoint");
    // The legs up to the target go: the target becomes the active leg.
    for (int n = target - active; n > 0; --n) plan->deleteLeg(active);
    insertDirectToTurn(plan);
    platform::crt::traceMessage("[DTW] Calling computeFlightPlan...");
    plan->computeFlightPlan(1);
    platform::crt::traceMessage(" ");
    platform::crt::traceMessage("TEMPORARY FLIGHT PLAN");
    dumpFlightPlan(*plan);
    const int after = afterLastTurnPoint(*plan);
    // The leg behind the turn point becomes active. applyDirectTo later looks for the turn point
    // just in front of the active leg.
    if (after > 0) plan->setActiveLegIndex(after);
    currentPage_ = kPageFlightPlan;
    // Makes insertTemporaryPlan call applyDirectTo once the plan has been copied.
    directToFlag_ = 1;
}

void McduDisplay::directToNewWaypoint(const WaypointCandidate& c) {
    Fmgc* f = fmgc();
    if (!f) return;
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, wideFieldView(c.ident));
    leg.Type = legKindOfNavItem(c.kind);
    leg.ID = c.ID;
    leg.Lat = c.latitude;
    leg.Lon = c.longitude;
    leg.Alt = c.elevation;
    leg.Overfly = 0;
    leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
    // Checked before the plan is touched, so a point that cannot be made leaves the temporary
    // plan's legs as they were.
    if (bearingDistanceText_[0] && !makePlaceBearingDistanceWaypoint(wideFieldView(bearingDistanceText_), &leg)) return;
    FlightPlan* plan = f->getTemporaryFlightPlan();
    temporaryPlan_ = 1;
    const int active = plan->getActiveLegIndex();
    const FlightPlanLeg* at = plan->getLeg(active);
    // Both inserts use the same index, so the later one ends up in front. With leg A active at 3,
    // the result is the new waypoint at 3, the discontinuity at 4 and A at 5. An existing
    // discontinuity at 3 is used as it is.
    if (at && at->Type != kLegDiscontinuity) {
        const FlightPlanLeg discontinuity = takeDiscontinuityLeg();
        plan->insertLeg(active, &discontinuity);
    }
    plan->insertLeg(active, &leg);
    insertDirectToTurn(plan);
    plan->computeFlightPlan(1);
    const int after = afterLastTurnPoint(*plan);
    if (after > 0) plan->setActiveLegIndex(after);
    currentPage_ = kPageFlightPlan;
    clearScratchpad();
    directToFlag_ = 1;
}

// Runs on the active plan after the temporary one was copied into it, and builds the turn again
// because the aircraft has moved since the preparation.
void McduDisplay::applyDirectTo() {
    Fmgc* f = fmgc();
    if (!f) return;
    FlightPlan* plan = f->getActiveFlightPlan();
    // Only the old turn point and the intercept legs in front of the target go.
    int target = plan->getActiveLegIndex();
    if (target >= 1 && target - 1 < plan->getLegCount() && plan->Legs[target - 1].Type == kLegTurnPoint) {
        // With the turn point at 3 and the active leg at 4, target drops to 3, where the first leg
        // behind the turn point now lies.
        plan->deleteLeg(--target);
        for (int k = 0; k < 2 && target < plan->getLegCount(); ++k) {
            const FlightPlanLeg& leg = plan->Legs[target];
            // Stops at the first leg that is not an en-route arc or join, so arcs with another
            // usage stay in the plan.
            if (leg.Usage != kUsageEnRoute || (leg.Type != kLegArc && leg.Type != kLegJoin)) break;
            plan->deleteLeg(target);
        }
    }
    // insertDirectToTurn works at the active index, so this must be set before the call.
    plan->setActiveLegIndex(target);
    buildTurnPointLeg();
    insertDirectToTurn(plan);
    // The new turn point now holds index target, and the leg to fly is the one behind it.
    plan->setActiveLegIndex(target + 1);
    if (AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic)) af->engageManagedHeading();
    plan->computeFlightPlan(1);
    platform::crt::traceMessage(" ");
    platform::crt::traceMessage("FINAL FLIGHT PLAN after DIR");
    dumpFlightPlan(*plan);
}
