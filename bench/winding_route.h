#pragma once
// A route for the navigation display to draw: legs winding out from 10 NM
// behind a point along a track, 0.8 NM apart and up to 8 NM either side of
// it, of the five kinds in turn (intersections, VORs, pseudo points, NDBs),
// every fourth with an altitude constraint and every sixth with a speed one,
// the eleventh leg active and the end of the plan last. Its first 60 legs or
// so lie within 40 NM ahead; a longer route runs on beyond the range.
#include <algorithm>
#include <cmath>
#include <string>

#include "fm/flight_plan.h"
#include "fm/nav_item.h"
#include "frame/base/geodesy.h"

namespace bench_route {

inline GeoPoint around(const GeoPoint& from, double nm, double bearingDegrees) {
    return greatCircleDestination(from, nm, geodesy::kTwoPi - bearingDegrees * geodesy::kDegToRad);
}

inline void fillWindingRoute(FlightPlan& plan, const GeoPoint& here, double trackDegrees, int legs) {
    legs = std::clamp(legs, 2, FlightPlan::kMaxLegs);
    plan.clear();
    static const int kKinds[] = {kLegIntersection, kLegVor, kLegIntersection, kLegPseudo, kLegNdb};
    for (int i = 0; i < legs - 1; ++i) {
        const GeoPoint p = around(around(here, -10.0 + 0.8 * i, trackDegrees), 8.0 * std::sin(i * 0.5), trackDegrees + 90.0);
        // Two letters beyond "ZZ" would leave the alphabet: the third names the hundreds.
        std::u16string name = u"WP" + std::u16string(1, char16_t(u'A' + i / 26 % 26)) + char16_t(u'A' + i % 26);
        if (i >= 26 * 26) name += char16_t(u'0' + i / (26 * 26));
        const int kind = kKinds[i % 5];
        plan.setLeg(i, name, -1, p.latitude, p.longitude, 0, kind, 0, u"");
        FlightPlanLeg& leg = plan.Legs[i];
        leg.Category = kind == kLegPseudo ? 1 + i % 4 : 0;
        leg.AltitudeConstraintType = i % 4 == 0 ? kAltitudeConstraintMin : kAltitudeConstraintNone;
        leg.AltitudeConstraint = 4000 + 100 * i;
        leg.HasSpeedConstraint = i % 6 == 0;
        leg.SpeedConstraint = 250;
    }
    plan.setLeg(legs - 1, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
    plan.LegCount = legs;
    plan.setActiveLegIndex(10);
}

}  // namespace bench_route
