// Racetrack holds: the six legs behind a hold fix and their positions for a
// speed.
#include <cmath>
#include <cstdio>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/speed_conversions.h"

namespace {

constexpr int kHoldLegs = 6;
constexpr double kMinimumHoldSpeed = 150.0;
constexpr double kDefaultHoldSeconds = 60.0;
constexpr char16_t kDegreeSign = 0x00B0;

std::u16string courseVia(int course) {
    char text[16];
    std::snprintf(text, sizeof text, "C%03d", course);
    std::u16string via;
    for (const char* c = text; *c; ++c) via.push_back(static_cast<unsigned char>(*c));
    via.push_back(kDegreeSign);
    return via;
}

// The destination point along a direction in degrees (magnetic + variation = true).
plan_geodesy::Point along(const plan_geodesy::Point& from, double distanceNm, double trueDegrees) {
    return plan_geodesy::destination(from, distanceNm, -trueDegrees * plan_geodesy::kDegToRad);
}

void placeAt(FlightPlanLeg& leg, const plan_geodesy::Point& p) {
    leg.Lat = p.latitude;
    leg.Lon = p.longitude;
}

}  // namespace

int FlightPlan::insertHold(int i) {
    if (i < 1 || i >= LegCount - 1 || Legs[i].Type == kLegEnd || Legs[i].Type == kLegDiscontinuity) return 0;
    // The racetrack goes in whole or not at all: count what the old hold frees first.
    int oldHoldLegs = 0;
    for (int j = i + kHoldLegs; j >= i + 1; --j) {
        if (j < LegCount && Legs[j].Usage == kUsageHold) ++oldHoldLegs;
    }
    if (LegCount - oldHoldLegs + kHoldLegs > kMaxLegs) return 0;

    FlightPlanLeg& fix = Legs[i];
    double speed = fix.SpeedConstraint;
    if (!(fix.SpeedConstraint > 0 && fix.HasSpeedConstraint)) {
        const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        speed = Fmgc::facGreenDotSpeed(fmgc ? fmgc->getGrossWeightKg() : 0.0);
    }
    const int v = static_cast<int>(speed);
    // A fix without a turn direction holds to the right, as the HOLD page proposes.
    if (fix.TurnDirection != 1 && fix.TurnDirection != 2) fix.TurnDirection = 2;
    fix.SpeedConstraint = v;
    fix.HasSpeedConstraint = 1;
    fix.Overfly = 1;
    fix.HoldFix = 1;
    copyWideField(fix.Airway, u"HOLD");

    FlightPlanLeg legs[kHoldLegs];
    static const char16_t* const kNames[kHoldLegs] = {u"VI1", u"(HOLD)", u"(HOLD)", u"VI2", u"(HOLD)", u""};
    static const int kTypes[kHoldLegs] = {kLegArc, kLegJoin, kLegUnknown, kLegArc, kLegJoin, kLegHoldExit};
    for (int k = 0; k < kHoldLegs - 1; ++k) {
        FlightPlanLeg& leg = legs[k];
        initFlightPlanLeg(&leg);
        copyWideField(leg.Name, kNames[k]);
        leg.Type = kTypes[k];
        leg.TurnDirection = fix.TurnDirection;
    }
    copyWideField(legs[1].Airway, courseVia(fix.InboundCourse));
    copyWideField(legs[2].Airway, courseVia(fix.InboundCourse));
    legs[2].Overfly = 1;
    FlightPlanLeg& exit = legs[kHoldLegs - 1];
    exit = fix;
    exit.Type = kLegHoldExit;
    exit.HoldFix = 0;
    exit.AltitudeConstraintType = 0;
    exit.Uid = nextLegSequence();
    for (FlightPlanLeg& leg : legs) {
        leg.ScreenPosition[0] = leg.ScreenPosition[1] = 0.0f;
        leg.Usage = kUsageHold;
        leg.SpeedConstraint = v;
        leg.HasSpeedConstraint = 1;
    }

    // A hold entered again at the same fix replaces the old one.
    for (int j = i + kHoldLegs; j >= i + 1; --j) {
        if (j < LegCount && Legs[j].Usage == kUsageHold) deleteLeg(j);
    }
    for (int k = 0; k < kHoldLegs; ++k) insertLeg(i + 1 + k, &legs[k]);

    // The racetrack is built for the true airspeed of the hold speed at the
    // fix's altitude; before any prediction gives one, at the present altitude.
    const double altitude = Legs[i].CrossingAltitude != kNoConstraint ? Legs[i].CrossingAltitude
                                                                       : SimVars::getBaroAltitudeFeet();
    computeHoldGeometry(static_cast<int>(trueAirspeedAtAltitude(altitude, v)), i);
    computeFlightPlan(1);
    return 1;
}

void FlightPlan::computeHoldGeometry(double speedKnots, int h) {
    if (h == 0) h = findHoldFix(getActiveLegIndex());
    if (h < 1 || h + kHoldLegs >= LegCount || !Legs[h].HoldFix) return;
    FlightPlanLeg& fix = Legs[h];
    FlightPlanLeg& turnAtFix = Legs[h + 1];
    FlightPlanLeg& endOfTurn = Legs[h + 2];
    FlightPlanLeg& endOfOutbound = Legs[h + 3];
    FlightPlanLeg& turnAtFarEnd = Legs[h + 4];
    FlightPlanLeg& startOfInbound = Legs[h + 5];

    const int c = fix.InboundCourse;
    const double mv = fmgc_in::magneticVariationDegrees();
    const int s = turnAtFix.TurnDirection == 2 ? 1 : -1;

    const double speed = std::fmax(speedKnots, kMinimumHoldSpeed);
    HoldSpeed = static_cast<int>(speed);
    const double r = Fmgc::computeTurnRadius(speed);
    turnAtFix.TurnRadius = turnAtFarEnd.TurnRadius = static_cast<float>(r);

    const int side = (c + (4 + s) * 90) % 360;
    const int outbound = (c + (2 + s) * 180) % 360;
    // A hold entered with a time only flies that time at the hold speed; with neither, one minute.
    double legDistance = fix.HoldDistance;
    if (!(legDistance > 0.0)) {
        const double seconds = fix.HoldTime > 0.0f ? fix.HoldTime : kDefaultHoldSeconds;
        legDistance = speed * seconds / 3600.0;
    }

    const plan_geodesy::Point at{fix.Lat, fix.Lon};
    placeAt(turnAtFix, along(at, r, side + mv));
    turnAtFix.StartAngle = static_cast<float>(c + 270);
    turnAtFix.EndAngle = static_cast<float>(c + 450);
    const plan_geodesy::Point turned = along(at, 2.0 * r, side + mv);
    placeAt(endOfTurn, turned);
    placeAt(endOfOutbound, along(turned, legDistance, outbound + mv));
    const plan_geodesy::Point inbound = along(at, legDistance, outbound + mv);
    placeAt(startOfInbound, inbound);
    placeAt(turnAtFarEnd, along(inbound, r, side + mv));
    turnAtFarEnd.StartAngle = static_cast<float>(outbound + mv - 90.0);
    turnAtFarEnd.EndAngle = turnAtFarEnd.StartAngle + 180.0f;
}
