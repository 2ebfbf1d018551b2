// The flight plan computation: each leg's distance and course from the one before, the totals and the intermediate points of long legs.
#include <cmath>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"

namespace {

constexpr double kSplitThresholdNm = 50.0;
constexpr double kSplitSpacingNm = 45.0;
constexpr double kArcDegToRad = 0.01745329238474369;

double magneticCourse(double trueCourse, double variation) {
    return std::fmod(trueCourse - variation + 360.0, 360.0);
}

bool countsInTotals(const FlightPlanLeg& leg) {
    return leg.Type != kLegVirtual && leg.Type != kLegArc && leg.Category != kPseudoEndOfClimb &&
           leg.Category != kPseudoEndOfDescent;
}

// The leg's own distance plus that of the pseudo waypoints directly behind it,
// and the index of the first leg after that run.
double distanceWithPseudoRun(const FlightPlan& plan, int i, int* after) {
    double d = plan.Legs[i].DistanceToNext;
    int j = i + 1;
    while (j < plan.LegCount && plan.Legs[j].Type == kLegPseudo) {
        d += plan.Legs[j].DistanceToNext;
        ++j;
    }
    if (after) *after = j;
    return d;
}

}  // namespace

void FlightPlan::computeFlightPlan(int updateWeights) {
    if (LegCount < 2) return;
    if (LegCount > kMaxLegs) LegCount = kMaxLegs;
    const double variation = fmgc_in::magneticVariationDegrees();
    Modified = 1;

    // 1. Earlier intermediate points go; they are rebuilt below.
    for (int i = LegCount - 1; i >= 1; --i) {
        if (Legs[i].Type == kLegVirtual) deleteLeg(i);
    }

    // 2. Leg geometry.
    const bool departureRunway = DepartureRunway.ID >= 0;
    const bool arrivalRunway = ArrivalRunway.ID >= 0;
    double running = 0.0;
    int i = 0;
    for (; i < LegCount - 2; ++i) {
        if (Legs[i + 1].Type == kLegEnd) break;
        FlightPlanLeg& leg = Legs[i];
        const FlightPlanLeg& next = Legs[i + 1];
        if (leg.Type == kLegDiscontinuity) {
            leg.DistanceToNext = -1.0f;
            if (i >= 2) {
                leg.CourseToNext = Legs[i - 2].CourseToNext;
            } else if (departureRunway) {
                leg.CourseToNext = magneticCourse(DepartureRunway.TrueHeading, variation);
            } else {
                leg.CourseToNext = -1.0;
            }
            continue;
        }
        if (next.Type == kLegDiscontinuity) {
            leg.DistanceToNext = 0.0f;
            leg.CourseToNext = 0.0;
            continue;
        }
        plan_geodesy::Point start{leg.Lat, leg.Lon};
        if (i == DepartureIndex && departureRunway) start = {DepartureRunway.Lat, DepartureRunway.Lon};
        plan_geodesy::Point end{next.Lat, next.Lon};
        if (i == ArrivalIndex && arrivalRunway) end = {ArrivalRunway.Lat, ArrivalRunway.Lon};
        float d = 0.0f;
        float b = 0.0f;
        plan_geodesy::distanceBearing(start, end, &d, &b);
        leg.TrueBearingToNext = b;
        leg.CourseToNext = magneticCourse(plan_geodesy::trueCourseDegrees(b), variation);
        leg.DistanceToNext = d;
        if (next.Type == kLegArc) {
            leg.DistanceToNext = static_cast<float>(
                std::fabs(plan_geodesy::signedAngleDifference(next.StartAngle, next.EndAngle)) * next.TurnRadius *
                kArcDegToRad);
        }
        leg.DistanceFromOrigin = static_cast<float>(running);
        if (countsInTotals(leg)) running += leg.DistanceToNext;
    }
    Legs[i].DistanceToNext = 0.0f;
    Legs[i].DistanceFromOrigin = static_cast<float>(running);

    // 3. Intermediate points every 45 NM on legs longer than 50 NM, so the
    // display can draw the great circle as short segments.
    int k = 1;
    int baseUid = 0;
    int n = 1;
    bool again = true;
    while (again) {
        again = false;
        bool inserted = false;
        for (int at = 0; at < LegCount - 1; ++at) {
            const FlightPlanLeg& leg = Legs[at];
            if (leg.Type == kLegPseudo) continue;
            int behind = at + 1;
            if (distanceWithPseudoRun(*this, at, &behind) <= kSplitThresholdNm) continue;
            if (LegCount >= kMaxLegs) break;  // a full plan keeps its long legs unsplit
            if (leg.Type != kLegVirtual) {
                baseUid = leg.Uid;
                n = 1;
            }
            FlightPlanLeg point = leg;
            point.ScreenPosition[0] = point.ScreenPosition[1] = 0.0f;
            if (leg.Usage == kUsageSid) {
                const int real = getNextRealLegIndex(at);
                if (Legs[real].Usage != kUsageSid) point.Usage = kUsageEnRoute;
            }
            // A point on the long leg out of a hold's exit is no part of the hold: guidance there
            // would look for the racetrack again.
            if (point.Usage == kUsageHold) point.Usage = kUsageEnRoute;
            point.HoldFix = 0;
            const plan_geodesy::Point p =
                plan_geodesy::destination({leg.Lat, leg.Lon}, kSplitSpacingNm, leg.TrueBearingToNext);
            point.Lat = p.latitude;
            point.Lon = p.longitude;
            point.ID = kNoDatabaseId;
            char name[20];
            platform::crt::formatTo(name, sizeof name, "#inter%02d", k);
            copyNarrowToWideField(point.Name, name);
            point.DistanceFromOrigin = leg.DistanceFromOrigin + static_cast<float>(kSplitSpacingNm);
            point.AltitudeConstraintType = 0;
            point.HasSpeedConstraint = 0;
            // Unsigned so that an identity restored from a file cannot overflow.
            point.Uid = static_cast<int>(static_cast<unsigned>(baseUid) * 500u + static_cast<unsigned>(n));
            point.Type = kLegVirtual;
            point.Overfly = 1;
            // The point leads to the leg that will follow it.
            const FlightPlanLeg& following = Legs[behind];
            float d = 0.0f;
            float b = 0.0f;
            plan_geodesy::distanceBearing(p, {following.Lat, following.Lon}, &d, &b);
            point.DistanceToNext = d;
            point.TrueBearingToNext = b;
            point.CourseToNext = magneticCourse(plan_geodesy::trueCourseDegrees(b), variation);
            if (!insertLeg(behind, &point)) break;
            ++k;
            ++n;
            inserted = true;
            again = distanceWithPseudoRun(*this, behind, nullptr) > kSplitThresholdNm;
            at = behind - 1;  // the new point is examined next
        }
        if (!inserted) again = false;
    }

    // 4. Total distance, without computed legs or the gaps of discontinuities.
    double total = 0.0;
    for (int t = 0; t < LegCount; ++t) {
        const FlightPlanLeg& leg = Legs[t];
        if (!countsInTotals(leg) || leg.Type == kLegDiscontinuity) continue;
        total += leg.DistanceToNext;
    }
    TotalDistance = total;
    platform::crt::traceMessage("[CFP] Total Distance = %.1f", TotalDistance);

    if (updateWeights) {
        if (Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc)) fmgc->updateWeights();
    }
}
