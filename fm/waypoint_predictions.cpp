// The vertical profile along a flight plan and the predictions of every leg:
// its phase, crossing altitude, speed or Mach, time and fuel, with the top of
// climb and the beginning of descent moved by the altitude constraints.
// Fuel is in kilograms throughout; the display unit applies when shown.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/speed_conversions.h"
#include "platform/crt/trace.h"
#include "systems/performance_tables.h"

namespace {

using platform::crt::traceMessage;

constexpr int kMachAltitudeFt = 29300;   // above it the climb, cruise and descent fly a Mach
constexpr int kDefaultTakeoffSpeed = 160;
constexpr double kRadToDeg = 57.29577951308232;
constexpr int kBodPasses = 4;
constexpr float kBodSettledNm = 0.1f;

std::string nameOf(const FlightPlanLeg& leg) { return toNarrowDisplayText(wideFieldView(leg.Name)); }

int cutToTens(double altitude) { return static_cast<int>(altitude) / 10 * 10; }

bool isUpperLimit(int kind) { return kind == kAltitudeConstraintMax || kind == kAltitudeConstraintBoth; }

constexpr int kCeilingMarginFeet = 100;
// The descent path passes this far under an at-or-below constraint, so that following it never
// crosses above; an "at" constraint is met at its altitude.
int ceilingMargin(int kind) { return kind == kAltitudeConstraintMax ? kCeilingMarginFeet : 0; }

struct SpeedOrMach {
    int speed;
    double mach;
};

// The speed limit below its altitude, the phase's speed below the Mach altitude, else its Mach.
SpeedOrMach phaseSpeed(double altitude, int limitAltitude, int limit, bool econ, int econSpeed, int preselected,
                       double econMach, double preselectedMach) {
    if (altitude <= limitAltitude) return {limit, -1.0};
    if (altitude < kMachAltitudeFt) return {econ ? econSpeed : preselected, -1.0};
    return {-1, econ ? econMach : preselectedMach};
}

void storeSpeed(FlightPlanLeg& leg, SpeedOrMach s) {
    if (leg.HasSpeedConstraint != 0) return;
    leg.SpeedConstraint = s.speed;
    leg.PredictedMach = static_cast<float>(s.mach);
}

// A leg without a kind of its own whose propagated constraint the profile reaches is held at it ("SOFT").
void promoteSoft(FlightPlanLeg& leg, double* altitude) {
    if (leg.AltitudeConstraint > 0 && leg.AltitudeConstraintType == kAltitudeConstraintNone &&
        *altitude >= leg.AltitudeConstraint) {
        leg.AltitudeConstraintType = kAltitudeConstraintSoft;
        *altitude = leg.AltitudeConstraint;
    }
}

// Walking from leg `from` to leg `to` (included) over the legs of a phase, every
// leg without a kind takes the ceiling of the last at-or-below or AT leg met.
void propagateCeilings(FlightPlan& plan, int phase, int from, int to, int step) {
    int carried = 0;
    bool carrying = false;
    for (int j = from; step > 0 ? j <= to : j >= to; j += step) {
        FlightPlanLeg& leg = plan.Legs[j];
        if (leg.Phase != phase) continue;
        if (isUpperLimit(leg.AltitudeConstraintType)) {
            carried = leg.AltitudeConstraint;
            carrying = true;
        } else if (leg.AltitudeConstraintType == kAltitudeConstraintNone && carrying) {
            leg.AltitudeConstraint = carried;
        }
    }
}

}  // namespace

void FlightPlan::assignLegPhases() {
    float s = 0.0f;
    const int last = std::min(ArrivalIndex, LegCount - 1);
    for (int i = std::max(DepartureIndex, 0); i <= last; ++i) {
        FlightPlanLeg& leg = Legs[i];
        leg.Phase = s < DistanceToToc ? 0 : s > DistanceToBod ? 2 : 1;
        leg.DistanceFromOrigin = s;
        const bool computed = leg.Type == kLegVirtual || leg.Type == kLegArc ||
                              leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent;
        if (!computed) s += leg.DistanceToNext;
    }
}

void FlightPlan::computeCruiseAltitude(float climbAngle, float descentAngle) {
    traceMessage("[CCA] Angles for Climb / Descent = %.1f / %.1f", climbAngle * kRadToDeg, descentAngle * kRadToDeg);
    DistanceToToc = ClimbDistance;
    DistanceToBod = static_cast<float>(getOriginDistanceAtProfile(DescentDistance));
    traceMessage("[CCA] Total Dist / Des Planned Dist = %.1f / %.1f", TotalDistance, static_cast<double>(DescentDistance));
    traceMessage("[CCA] Dist to TOC / to BOD = %.1f / %.1f", static_cast<double>(DistanceToToc),
                 static_cast<double>(DistanceToBod));
    if (DistanceToBod >= DistanceToToc) {
        CruiseAltitudeNotReached = 0;
        ActualCruiseAltitude = CruisingAltitude;
        traceMessage("[CCA] Cruise Alt %d OK", CruisingAltitude);
        return;
    }
    // The climb and descent lines cross below the cruising altitude: level off where they meet.
    const double k = TotalDistance / (DistanceToToc - DistanceToBod);
    const double a = DistanceToToc * 1852.0233354940274;
    const double h = CruisingAltitude * 0.30480370641307;
    const int metres = static_cast<int>(std::sqrt(h * h + a * a) * k / (k + 1.0) * std::sin(climbAngle));
    ActualCruiseAltitude = static_cast<int>(metres * 3.2808);
    const FlightPlanLeg* last = getLastLeg();
    const int originAltitude = static_cast<int>(Legs[0].Alt);
    const int destinationAltitude = last ? static_cast<int>(last->Alt) : 0;
    DistanceToToc = pathDistanceForAltitudeChange(originAltitude, ActualCruiseAltitude, climbAngle);
    DistanceToBod = static_cast<float>(getOriginDistanceAtProfile(
        pathDistanceForAltitudeChange(destinationAltitude, ActualCruiseAltitude, descentAngle)));
    CruiseAltitudeNotReached = 1;
    traceMessage("[CCA] CrzAlt = %d Never Reached / Actual Crz Alt = %d", CruisingAltitude, ActualCruiseAltitude);
}

float FlightPlan::getDescentPathAltitude(float toDestinationNm, int descentWeightKg) const {
    if (!(DescentDistance > 0.0f) || DepartureIndex < 0 || ArrivalIndex >= LegCount || DepartureIndex >= ArrivalIndex) {
        return -1.0f;
    }
    const int cruise = ActualCruiseAltitude > 0 ? ActualCruiseAltitude : CruisingAltitude;
    // Past the last fix before the destination: the predictions laid that fix on the table's
    // own path, so the path goes on down that path, never above the fix. A fix a constraint
    // holds above the table is flown level from: the approach takes over from it.
    const auto pastLastFix = [&](double fixDistance, double fixAltitude) {
        const double table = getDescentAltitudeAtDistance(static_cast<float>(fixDistance), cruise, descentWeightKg);
        if (fixAltitude > table) return static_cast<float>(fixAltitude);
        const double destination = Legs[ArrivalIndex].Alt;
        const double along = std::max<double>(getDescentAltitudeAtDistance(toDestinationNm, cruise, descentWeightKg),
                                              destination);
        return static_cast<float>(std::min(fixAltitude, along));
    };
    double upperDistance = getProfileDistanceAtOrigin(DistanceToBod);
    double upperAltitude = cruise;
    if (toDestinationNm >= upperDistance) return static_cast<float>(cruise);
    std::array<double, kMaxLegs> legProfile;
    fillProfileDistancesToDestination(legProfile.data());
    bool placed = false;
    for (int j = DepartureIndex + 1; j <= ArrivalIndex; ++j) {
        const FlightPlanLeg& leg = Legs[j];
        if (leg.Phase != 2 || leg.Type == kLegPseudo || leg.Type == kLegVirtual) continue;
        if (j == ArrivalIndex && placed) return pastLastFix(upperDistance, upperAltitude);
        const double distance = legProfile[j];
        if (distance > upperDistance) continue;
        placed = true;
        if (toDestinationNm >= distance) {
            const double span = upperDistance - distance;
            const double share = span > 1e-6 ? (toDestinationNm - distance) / span : 0.0;
            return static_cast<float>(leg.CrossingAltitude + share * (upperAltitude - leg.CrossingAltitude));
        }
        upperDistance = distance;
        upperAltitude = leg.CrossingAltitude;
    }
    return placed ? static_cast<float>(upperAltitude) : -1.0f;
}

void FlightPlan::computeWaypointInfo(float climbAngle, float descentAngle) {
    Modified = 1;
    const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    const bool available = ClimbDistance > 0.0f && DescentDistance > 0.0f;
    const double toDestination = getDistanceToDestination();
    traceMessage("[CWI] Predictions avail: %d / Nb Wpts = %d / Dist to Dest = %.1f", available ? 1 : 0, LegCount,
                 toDestination);
    if (fmgc && available && LegCount >= 2 && toDestination > 0.0 && ArrivalIndex < LegCount &&
        DepartureIndex >= 0 && DepartureIndex < ArrivalIndex) {
        computeCruiseAltitude(climbAngle, descentAngle);
        for (int i = 0; i < LegCount; ++i) {
            if (Legs[i].AltitudeConstraintType == kAltitudeConstraintSoft) {
                Legs[i].AltitudeConstraintType = kAltitudeConstraintNone;
            }
        }
        // Each leg's profile distance to the destination, measured again whenever the phases
        // lay the legs' distances anew: one walk of the plan, not one per leg.
        std::array<double, kMaxLegs> legProfile;
        const auto layLegs = [&] {
            assignLegPhases();
            fillProfileDistancesToDestination(legProfile.data());
        };
        layLegs();

        const int dep = DepartureIndex;
        const int arr = ArrivalIndex;
        // The profile below an unreachable cruising altitude levels off where climb and descent meet.
        const int cruise = ActualCruiseAltitude > 0 ? ActualCruiseAltitude : CruisingAltitude;

        // The last climb constraint that caps the climb moves the top of climb.
        int b = -1;
        for (int i = dep + 1; i < arr && Legs[i].Phase == 0; ++i) {
            if (!isUpperLimit(Legs[i].AltitudeConstraintType)) continue;
            b = i;
            traceMessage("Constraint %d found on %s", Legs[i].AltitudeConstraint, nameOf(Legs[i]).c_str());
        }
        const int w = number_conversion::truncToInt(fmgc->getTakeoffWeightKg());
        traceMessage("Distance to TOC = %.1f", static_cast<double>(DistanceToToc));
        if (b >= 0) {
            const FlightPlanLeg& cap = Legs[b];
            const float rest =
                ::getClimbDistance(CruisingAltitude, w) - ::getClimbDistance(cap.AltitudeConstraint, w);
            traceMessage("Dist from %s to TOC = %.1f", nameOf(cap).c_str(), static_cast<double>(rest));
            DistanceToToc = rest + cap.DistanceFromOrigin;
            traceMessage("Distance to TOC changed to %.1f", static_cast<double>(DistanceToToc));
            layLegs();
            propagateCeilings(*this, 0, arr, dep + 1, -1);
        }

        // Fuel at the departure in kilograms, of the block the take-off weight is made of.
        const double f0 = fmgc->getEffectiveBlockFuelKg() - fmgc->taxiFuel;
        FlightPlanLeg& departure = Legs[dep];
        departure.CrossingAltitude = static_cast<int>(departure.Alt);
        departure.PredictedTime = 0;
        ClimbLimitCorrection = DescentLimitCorrection = 0.0f;

        // Climb and cruise legs.
        for (int i = dep + 1; i < arr; ++i) {
            FlightPlanLeg& leg = Legs[i];
            if (leg.Phase == 2) break;
            leg.ConstraintMissedBy = 0;
            if (leg.Phase == 0) {
                double a = getClimbAltitudeAtDistance(leg.DistanceFromOrigin, cruise, w) -
                           getClimbAltitudeAtDistance(Legs[i - 1].DistanceFromOrigin, cruise, w) +
                           Legs[i - 1].CrossingAltitude;
                // Summed leg by leg from a re-profiled climb, the steps can overshoot: never above the level.
                a = std::min(a, static_cast<double>(cruise));
                promoteSoft(leg, &a);
                storeSpeed(leg, phaseSpeed(a, fmgc->climbSpeedLimitAltitude, fmgc->climbSpeedLimit, fmgc->climbEcon,
                                           fmgc->econClimbSpeed, fmgc->preselectedClimbSpeed, fmgc->econClimbMach,
                                           fmgc->preselectedClimbMach));
                const int kind = leg.AltitudeConstraintType;
                if (kind == kAltitudeConstraintMin) {
                    leg.CrossingAltitude = cutToTens(a);
                    leg.ConstraintMissedBy = std::min(leg.CrossingAltitude - leg.AltitudeConstraint, 0);
                } else if (isUpperLimit(kind)) {
                    leg.CrossingAltitude = a >= leg.AltitudeConstraint ? leg.AltitudeConstraint : cutToTens(a);
                } else {
                    leg.CrossingAltitude = cutToTens(a);
                }
            } else {
                storeSpeed(leg, phaseSpeed(cruise, fmgc->climbSpeedLimitAltitude, fmgc->climbSpeedLimit,
                                           fmgc->cruiseEcon, fmgc->econCruiseSpeed, fmgc->preselectedCruiseSpeed,
                                           fmgc->econCruiseMach, fmgc->preselectedCruiseMach));
                const int kind = leg.AltitudeConstraintType;
                leg.CrossingAltitude = (kind == kAltitudeConstraintNone || kind == kAltitudeConstraintMin)
                                           ? cruise
                                           : std::min(cruise, leg.AltitudeConstraint);
            }
        }

        // Every descent constraint that caps the descent may move its beginning earlier, not only
        // the first: a lower ceiling further on can need the earlier descent.
        const int wd = fmgc->getTopOfDescentWeight();
        BodCorrection = 0.0f;
        const float plannedBod = DistanceToBod;
        const double plannedProfile = getProfileDistanceAtOrigin(plannedBod);
        float bod = DistanceToBod;
        for (int j = arr; j > dep && Legs[j].Phase != 0; --j) {
            if (!isUpperLimit(Legs[j].AltitudeConstraintType)) continue;
            const FlightPlanLeg& cap = Legs[j];
            traceMessage("Constraint %d found on %s", cap.AltitudeConstraint, nameOf(cap).c_str());
            const float d = getDescentDistance(CruisingAltitude, wd) -
                            getDescentDistance(cap.AltitudeConstraint - ceilingMargin(cap.AltitudeConstraintType), wd);
            traceMessage("Dist from TOD to %s = %.1f", nameOf(cap).c_str(), static_cast<double>(d));
            // A ceiling the planned descent already meets leaves it where it is: moved later, the
            // idle descent would end above the destination.
            bod = std::min(bod, static_cast<float>(getOriginDistanceAtProfile(legProfile[j] + d)));
        }
        traceMessage("Distance to BOD = %.1f", static_cast<double>(DistanceToBod));
        const auto moveBod = [&](float to) {
            DistanceToBod = to;
            // Moved along the profile: the laps of a hold between the two places do not count.
            BodCorrection = static_cast<float>(plannedProfile - getProfileDistanceAtOrigin(to));
            traceMessage("Distance to BOD changed to %.1f (%+.1f)", static_cast<double>(DistanceToBod),
                         static_cast<double>(BodCorrection));
            layLegs();
            propagateCeilings(*this, 2, dep, arr, 1);
        };
        if (bod < DistanceToBod) moveBod(bod);

        // Descent legs, from the destination back: the path each fix is crossed at, which meets
        // every constraint of the descent.
        const auto profileDescentLegs = [&] {
            for (int j = arr; j > dep && Legs[j].Phase == 2; --j) {
                FlightPlanLeg& leg = Legs[j];
                double a = leg.Alt;
                if (j != arr) {
                    const float here = static_cast<float>(legProfile[j]);
                    const float after = static_cast<float>(legProfile[j + 1]);
                    if (j + 1 == arr) {
                        // The last fix before the destination lies on the table's own path, which
                        // ends level below the final approach, not at the runway's elevation.
                        a = std::max<double>(getDescentAltitudeAtDistance(here, cruise, wd), leg.Alt);
                    } else if (std::fabs(here - after) < 1e-3f) {
                        // A hold's legs lie at one place on the profile: level at the next one's altitude.
                        a = Legs[j + 1].CrossingAltitude;
                    } else {
                        a = getDescentAltitudeAtDistance(here, cruise, wd) -
                            getDescentAltitudeAtDistance(after, cruise, wd) + Legs[j + 1].CrossingAltitude;
                    }
                    a = std::min(a, static_cast<double>(cruise));
                }
                promoteSoft(leg, &a);
                storeSpeed(leg, phaseSpeed(a, fmgc->descentSpeedLimitAltitude, fmgc->descentSpeedLimit,
                                           fmgc->descentEcon, fmgc->econDescentSpeed, fmgc->preselectedDescentSpeed,
                                           fmgc->econDescentMach, fmgc->preselectedDescentMach));
                leg.ConstraintMissedBy = 0;
                const int kind = leg.AltitudeConstraintType;
                if (kind == kAltitudeConstraintMax) {
                    // At or below: the path stays where it is when already under the ceiling, and
                    // passes a little under it, so that following the path never crosses above it.
                    leg.CrossingAltitude = std::min(cutToTens(a), leg.AltitudeConstraint - ceilingMargin(kind));
                } else if (kind == kAltitudeConstraintBoth || (kind == kAltitudeConstraintMin && leg.AltitudeConstraint >= a)) {
                    // "At" is crossed at its altitude whichever side the path was; at or above lifts it.
                    leg.CrossingAltitude = leg.AltitudeConstraint;
                } else {
                    leg.CrossingAltitude = cutToTens(a);
                    if (kind == kAltitudeConstraintMin) {
                        traceMessage("Wpt %s: Constraint %d ignored", nameOf(leg).c_str(), leg.AltitudeConstraint);
                    }
                }
            }
        };
        // Forward from the beginning of descent the path descends no steeper than the table:
        // a ceiling further on lowers the fixes before it, as far as a floor or "at" allows.
        // Never under a floor still ahead, though: the path would have to climb back to it.
        const auto limitToTable = [&] {
            int floorAhead = 0;
            for (int j = arr - 1; j > dep && Legs[j].Phase == 2; --j) {
                FlightPlanLeg& leg = Legs[j];
                const int kind = leg.AltitudeConstraintType;
                if (kind == kAltitudeConstraintMin || kind == kAltitudeConstraintBoth) {
                    floorAhead = std::max(floorAhead, leg.AltitudeConstraint);
                }
                const float here = static_cast<float>(legProfile[j]);
                const int table = cutToTens(getDescentAltitudeAtDistance(BodCorrection + here, cruise, wd));
                leg.CrossingAltitude = std::min(leg.CrossingAltitude, std::max(table, floorAhead));
            }
        };
        profileDescentLegs();
        limitToTable();
        // The descent begins where the path from the first descent fix, at the table's slope,
        // reaches the cruise level; a path lifted by a constraint further on begins it earlier.
        for (int pass = 0; pass < kBodPasses && CruiseAltitudeNotReached == 0; ++pass) {
            int first = -1;
            for (int j = dep + 1; j <= arr; ++j) {
                if (Legs[j].Phase == 2 && Legs[j].Type != kLegPseudo && Legs[j].Type != kLegVirtual) {
                    first = j;
                    break;
                }
            }
            if (first < 0) break;
            const FlightPlanLeg& fix = Legs[first];
            const float d = getDescentDistance(cruise, wd) - getDescentDistance(fix.CrossingAltitude, wd);
            const float fromFix = static_cast<float>(
                getOriginDistanceAtProfile(legProfile[first] + std::max(d, 0.0f)));
            if (!(fromFix < DistanceToBod - kBodSettledNm)) break;
            moveBod(fromFix);
            profileDescentLegs();
            limitToTable();
        }

        createPseudoWaypoints();

        // Times and fuel, leg by leg from the departure.
        const int engines = SimVars::getEngineCount();
        const int v2 = fmgc->getV2();
        const int takeoffSpeed = v2 > 0 ? v2 + 10 : kDefaultTakeoffSpeed;
        const int acceleration = fmgc->getAccelerationAltitude();
        const float cruiseFlow = getCruiseFuelFlow(cruise, static_cast<int>(w - ClimbFuel));
        Legs[DepartureIndex].PredictedFuel = static_cast<float>(f0);
        const int departureAltitude = Legs[DepartureIndex].CrossingAltitude;
        for (int l = DepartureIndex + 1; l <= ArrivalIndex && l < LegCount; ++l) {
            FlightPlanLeg& leg = Legs[l];
            int m = l - 1;
            while (m > 0 && Legs[m].Type == kLegVirtual) --m;
            const FlightPlanLeg& from = Legs[m];
            const double d = from.DistanceToNext;
            double tas = 0.0;
            if (leg.Phase == 0 && leg.CrossingAltitude < acceleration) {
                tas = trueAirspeedAtAltitude(leg.CrossingAltitude, takeoffSpeed);
            } else if (leg.SpeedConstraint > 0) {
                tas = trueAirspeedAtAltitude(leg.CrossingAltitude, leg.SpeedConstraint);
            } else if (leg.PredictedMach > 0.0f) {
                tas = machToTrueAirspeedAtAltitude(leg.CrossingAltitude, leg.PredictedMach);
            }
            const int t = tas > 0.0 ? static_cast<int>(d * 3600.0 / tas) : 0;
            leg.PredictedTime = t + from.PredictedTime;
            if (leg.Phase == 0) {
                const double climbed = getClimbAltitudeAtDistance(leg.DistanceFromOrigin, cruise, w) -
                                       getClimbAltitudeAtDistance(from.DistanceFromOrigin, cruise, w) +
                                       from.CrossingAltitude;
                leg.PredictedFuel = static_cast<float>(
                    f0 - (getClimbFuel(static_cast<int>(climbed), w) - getClimbFuel(departureAltitude, w)));
            } else if (leg.Phase == 1) {
                leg.PredictedFuel = from.PredictedFuel - cruiseFlow * engines * t / 3600.0f;
            } else {
                const float share = CruisingAltitude > 0
                                        ? static_cast<float>(from.CrossingAltitude - leg.CrossingAltitude) /
                                              static_cast<float>(CruisingAltitude)
                                        : 0.0f;
                leg.PredictedFuel = from.PredictedFuel - share * DescentFuel;
            }
        }
    }
    if (NextWaypoint > LegCount - 1) NextWaypoint = LegCount - 1;
}
