#include "fm/procedure_legs.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/intercept_legs.h"
#include "fm/nav_database.h"
#include "fm/nav_record_limits.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/geodesy.h"
#include "frame/base/number_conversion.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/db/recordset.h"
#include "systems/performance_tables.h"

using platform::db::Recordset;
using plan_geodesy::Point;

namespace {

constexpr double kRunwayFeetToNm = 0.000164579;
constexpr double kDefaultDepartureReachNm = 6.0;
constexpr double kInterceptSpeedKnots = 150.0;

double positiveDegrees(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

Point pointOf(const FlightPlanLeg& leg) { return {leg.Lat, leg.Lon}; }
GeoPoint geoOf(const Point& p) { return {p.latitude, p.longitude}; }
Point pointOf(const GeoPoint& p) { return {p.latitude, p.longitude}; }

// The point that far along a true course (degrees).
Point along(const Point& from, double distanceNm, double trueCourseDeg) {
    return plan_geodesy::destination(from, distanceNm, -trueCourseDeg * plan_geodesy::kDegToRad);
}
double distanceBetween(const Point& a, const Point& b) {
    float d = 0.0f;
    plan_geodesy::distanceBearing(a, b, &d, nullptr);
    return d;
}
double trueCourseBetween(const Point& a, const Point& b) {
    float c = 0.0f;
    plan_geodesy::distanceBearing(a, b, nullptr, &c);
    return plan_geodesy::trueCourseDegrees(c);
}

std::u16string wideOf(std::string_view text) {
    std::u16string out;
    for (char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

bool isUnset(float course) { return course == kCourseUnset; }

// A discontinuity or the end marker is no place to start a course from.
bool hasPosition(const FlightPlanLeg* leg) {
    return leg && leg->Type != kLegDiscontinuity && leg->Type != kLegEnd;
}

// One "TerminalLegs" row as the walk reads it; a column that is empty, or
// holds what no procedure leg can, reads as absent.
struct LegRow {
    std::string transition, code, altitude, turn;
    std::optional<int> waypointId, navaidId;
    std::optional<Point> waypoint, navaid;
    std::optional<double> course, navaidDistance;

    explicit LegRow(const Recordset& r) {
        using namespace nav_record_limits;
        transition = r.field("Transition").asText();
        code = r.field("TrackCode").asText();
        altitude = r.field("Alt").asText();
        turn = r.field("TurnDir").asText();
        waypointId = idOf(r.field("WptID"));
        navaidId = idOf(r.field("NavID"));
        waypoint = pointOf(r, "WptLat", "WptLon");
        navaid = pointOf(r, "NavLat", "NavLon");
        course = r.field("Course").numberWithin(0.0, kMaxCourseDeg);
        navaidDistance = r.field("NavDist").numberWithin(0.0, kMaxLegDistanceNm);
    }
    static std::optional<int> idOf(const platform::db::Value& v) {
        if (!v.isInteger() || v.asInt64() < 0 || v.asInt64() > INT32_MAX) return std::nullopt;
        return static_cast<int>(v.asInt64());
    }
    static std::optional<Point> pointOf(const Recordset& r, const char* lat, const char* lon) {
        using namespace nav_record_limits;
        const auto a = r.field(lat).numberWithin(-kMaxLatitude, kMaxLatitude);
        const auto o = r.field(lon).numberWithin(-kMaxLongitude, kMaxLongitude);
        if (!a || !o) return std::nullopt;
        return Point{*a, *o};
    }
    // 2 right, 1 left, 0 neither.
    int turnDirection() const { return turn.empty() ? 0 : turn[0] == 'R' ? 2 : turn[0] == 'L' ? 1 : 0; }
};

class ProcedureWalk {
public:
    ProcedureWalk(FlightPlan& plan, const ProcedureLegSource& source, int index, int usage)
        : plan_(plan), source_(source), index_(index), usage_(usage), variation_(fmgc_in::magneticVariationDegrees()) {}

    void run();

private:
    void removeProcedureLegs();
    void takeRow(const LegRow& row);
    bool insert(FlightPlanLeg& leg) {
        leg.Usage = usage_;
        if (!plan_.insertLeg(index_, &leg)) return false;
        ++index_;
        return true;
    }
    FlightPlanLeg* legAt(int i) { return plan_.getLeg(i); }
    double climbDistance(int altitude) const {
        const int weight = number_conversion::truncToInt(source_.grossWeightKg);
        return weight > 0 ? getClimbDistance(altitude, weight) : 1.0;
    }
    double trueCourse(const LegRow& row) const { return positiveDegrees(*row.course + variation_); }
    // "%s%02d": the leg code and the DME distance in whole NM.
    static void nameWithDistance(FlightPlanLeg& leg, const std::string& code, double distance) {
        char name[20];
        platform::crt::formatTo(name, sizeof name, "%s%02d", code.c_str(), static_cast<int>(distance));
        copyNarrowToWideField(leg.Name, name);
    }
    static void nameWithAltitude(FlightPlanLeg& leg, int altitude) {
        char name[20];
        platform::crt::formatTo(name, sizeof name, "(%d)", altitude);
        copyNarrowToWideField(leg.Name, name);
    }
    void courseToAltitude(const LegRow& row, FlightPlanLeg& leg, bool fromFix);
    void courseToDme(const LegRow& row, FlightPlanLeg& leg);
    void fixToDme(const LegRow& row, FlightPlanLeg& leg);
    void directToFix(const LegRow& row);
    void fix(const LegRow& row, FlightPlanLeg& leg);
    bool turnOntoCourse(const LegRow& row, const Point& fix);
    void dropUnresolvedTurns();
    void endStep();

    FlightPlan& plan_;
    const ProcedureLegSource& source_;
    int index_;
    const int usage_;
    const double variation_;
    std::u16string runwayTransition_;
};

void ProcedureWalk::removeProcedureLegs() {
    for (int i = plan_.getLegCount() - 1; i >= 1; --i) {
        for (const FlightPlanLeg* leg = legAt(i); leg && (leg->Usage == usage_ || leg->Usage == kUsageProcedureLoader);
             leg = legAt(i)) {
            // The end marker is never deleted: a leg the plan refuses ends the loop.
            if (!plan_.deleteLeg(i)) break;
            if (i < index_) --index_;
        }
    }
}

void ProcedureWalk::run() {
    removeProcedureLegs();
    const bool sid = usage_ == kUsageSid;
    if (!source_.procedure) {
        (sid ? plan_.getSid() : plan_.getStar())->ID = kNoDatabaseId;
        FlightPlanLeg gap = source_.discontinuity ? source_.discontinuity() : FlightPlanLeg{};
        const RunwayRecord* runway = sid ? plan_.getDepartureRunway() : plan_.getArrivalRunway();
        // Without a runway there is no threshold to build the leg from.
        const FlightPlanLeg* withGap = source_.discontinuity ? &gap : nullptr;
        if (runway->ID >= 0) {
            if (sid) plan_.insertDepartureClimbLeg(withGap);
            else plan_.insertFinalApproachLeg(withGap);
        }
        plan_.computeFlightPlan(1);
        return;
    }
    const RunwayRecord* runway = sid ? plan_.getDepartureRunway() : plan_.getArrivalRunway();
    runwayTransition_ = u"RW" + std::u16string(wideFieldView(runway->Ident));
    if (source_.database && source_.procedure->ID >= 0) {
        Recordset rows = source_.database->queryTerminalLegs(source_.procedure->ID);
        for (; !rows.isEof(); rows.moveNext()) {
            const LegRow row(rows);
            const std::u16string transition = wideOf(row.transition);
            const bool taken = transition.empty() || transition == u"ALL" || transition == runwayTransition_ ||
                               (!source_.transition.empty() && transition == source_.transition);
            if (taken) takeRow(row);
        }
    }
    dropUnresolvedTurns();
    endStep();
}

void ProcedureWalk::takeRow(const LegRow& row) {
    const std::string& code = row.code;
    if (!code.empty() && code[0] == 'H') return;   // holds stay with the HOLD page
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    if (code == "DS") {
        if (!source_.discontinuity) return;
        leg = source_.discontinuity();
        insert(leg);
    } else if (code == "FA") {
        courseToAltitude(row, leg, true);
    } else if (code == "CA" || code == "VA") {
        courseToAltitude(row, leg, false);
    } else if (code == "CD") {
        courseToDme(row, leg);
    } else if (code == "FD") {
        fixToDme(row, leg);
    } else if (code == "VI") {
        const int direction = row.turnDirection();
        if (!direction) return;
        copyWideField(leg.Name, u"VI");
        leg.Type = kLegArc;
        leg.Course = kCourseUnset;
        leg.TurnDirection = direction;
        leg.TurnRadius = -1.0f;   // placed by the fix that follows
        insert(leg);
    } else if (code == "CF") {
        if (!row.turn.empty() && row.course) {
            FlightPlanLeg turn;
            initFlightPlanLeg(&turn);
            copyWideField(turn.Name, u"CF");
            turn.Type = kLegArc;
            turn.TurnDirection = row.turn[0] == 'R' ? 2 : 1;
            turn.Course = static_cast<float>(trueCourse(row));
            turn.TurnRadius = -1.0f;
            insert(turn);
        }
        fix(row, leg);
    } else if (code == "DF") {
        directToFix(row);
        fix(row, leg);
    } else {
        fix(row, leg);
    }
}

void ProcedureWalk::courseToAltitude(const LegRow& row, FlightPlanLeg& leg, bool fromFix) {
    if (!row.course) return;
    FlightPlanLeg constraint;
    initFlightPlanLeg(&constraint);
    readAltitudeConstraint(&constraint, row.altitude);
    if (constraint.AltitudeConstraintType == kAltitudeConstraintNone) return;
    const double course = trueCourse(row);
    Point start;
    if (fromFix) {
        if (!row.waypoint) return;
        start = *row.waypoint;
    } else {
        const FlightPlanLeg* front = legAt(index_ - 1);
        if (!hasPosition(front)) return;
        start = pointOf(*front);
        if (front->Type == kLegAirport) {
            const RunwayRecord* runway =
                index_ - 1 == plan_.getDepartureIndex() ? plan_.getDepartureRunway() : plan_.getArrivalRunway();
            // From the far end of the runway, when the plan has one.
            if (runway->ID >= 0) {
                start = along({runway->Lat, runway->Lon}, runway->Length * kRunwayFeetToNm, runway->TrueHeading);
            }
        }
        leg.AltitudeConstraintType = constraint.AltitudeConstraintType;
        leg.AltitudeConstraint = constraint.AltitudeConstraint;
        leg.Overfly = 1;
    }
    const Point p = along(start, climbDistance(constraint.AltitudeConstraint), course);
    leg.Lat = p.latitude;
    leg.Lon = p.longitude;
    nameWithAltitude(leg, constraint.AltitudeConstraint);
    leg.Course = static_cast<float>(course);
    insert(leg);
}

void ProcedureWalk::courseToDme(const LegRow& row, FlightPlanLeg& leg) {
    if (!row.course || !row.navaidId || !row.navaidDistance || !source_.database) return;
    Recordset navaid = source_.database->queryNavaidById(*row.navaidId);
    if (navaid.isEof()) return;
    const std::optional<Point> station = LegRow::pointOf(navaid, "Latitude", "Longtitude");
    if (!station) return;
    const double course = trueCourse(row);
    leg.Course = static_cast<float>(course);
    readAltitudeConstraint(&leg, row.altitude);
    const Point p = along(*station, *row.navaidDistance, course);
    leg.Lat = p.latitude;
    leg.Lon = p.longitude;
    nameWithDistance(leg, row.code, *row.navaidDistance);
    leg.Overfly = 1;
    insert(leg);
}

// The point on the course from the fix where the distance to the navaid is the DME distance.
void ProcedureWalk::fixToDme(const LegRow& row, FlightPlanLeg& leg) {
    if (!row.course || !row.waypoint || !row.navaid || !row.navaidDistance) return;
    using plan_geodesy::kNmPerRadian;
    const double c = trueCourse(row);
    const double d = distanceBetween(*row.waypoint, *row.navaid) / kNmPerRadian;
    const double R = *row.navaidDistance / kNmPerRadian;
    const double A = (trueCourseBetween(*row.waypoint, *row.navaid) - c) * plan_geodesy::kDegToRad;
    const double Q = std::cos(d) * std::cos(d) + std::sin(d) * std::sin(d) * std::cos(A) * std::cos(A);
    if (Q < std::cos(R) * std::cos(R) || Q <= 0.0) return;
    const double phi = std::atan2(std::cos(A) * std::sin(d), std::cos(d));
    const double psi = std::acos(std::fmin(1.0, std::cos(R) / std::sqrt(Q)));
    const double x1 = (phi + psi) * kNmPerRadian, x2 = (phi - psi) * kNmPerRadian;
    const double x = x1 > 0.0 && x2 < 0.0 ? x1 : x1 < 0.0 && x2 > 0.0 ? x2 : std::fmin(x1, x2);
    nameWithDistance(leg, row.code, *row.navaidDistance);
    const Point p = along(*row.waypoint, x, c);
    leg.Lat = p.latitude;
    leg.Lon = p.longitude;
    readAltitudeConstraint(&leg, row.altitude);
    leg.Course = static_cast<float>(c);
    insert(leg);
}

// A turn of the given direction from the last leg straight to the fix, with its JOIN point.
void ProcedureWalk::directToFix(const LegRow& row) {
    const int direction = row.turnDirection();
    // Fewer than two legs in front give no inbound course: the row is a plain fix.
    if (!direction || !row.waypoint || index_ < 2) return;
    FlightPlanLeg* from = legAt(index_ - 2);
    FlightPlanLeg* last = legAt(index_ - 1);
    if (!hasPosition(from) || !hasPosition(last)) return;
    const double inbound = trueCourseBetween(pointOf(*from), pointOf(*last));
    FlightPlanLeg arc, join;
    const double radius = Fmgc::computeTurnRadius(kInterceptSpeedKnots);
    if (!createInterceptLegs(radius, pointOf(*last), *row.waypoint, inbound, direction, &arc, &join)) return;
    last->Overfly = 1;
    copyWideField(arc.Name, u"DF");
    if (insert(arc)) insert(join);
}

void ProcedureWalk::fix(const LegRow& row, FlightPlanLeg& leg) {
    if (!row.waypointId || !source_.database) return;
    Recordset waypoint = source_.database->queryWaypointById(*row.waypointId);
    if (waypoint.isEof()) return;
    const std::optional<Point> at = LegRow::pointOf(waypoint, "Latitude", "Longtitude");
    if (!at) return;
    leg.ID = *row.waypointId;
    leg.Lat = at->latitude;
    leg.Lon = at->longitude;
    leg.Alt = 0.0;
    copyNarrowToWideField(leg.Name, waypoint.field("Ident").asText());
    leg.Course = row.course ? static_cast<float>(trueCourse(row)) : kCourseUnset;
    // A fix the plan already has joins the procedure instead of coming twice.
    const std::u16string_view name = wideFieldView(leg.Name);
    for (int i = 0; i < plan_.getLegCount(); ++i) {
        FlightPlanLeg* existing = legAt(i);
        if (existing && wideFieldView(existing->Name) == name) {
            existing->Usage = usage_;
            return;
        }
    }
    const FlightPlanLeg* front = legAt(index_ - 1);
    if (index_ >= 2 && front && front->Type == kLegArc &&
        (wideFieldView(front->Name) == u"VI" || wideFieldView(front->Name) == u"CF")) {
        turnOntoCourse(row, *at);
    }
    readAltitudeConstraint(&leg, row.altitude);
    leg.Airway[0] = 0;
    leg.Overfly = 0;
    leg.SpeedConstraint = 0;
    leg.HasSpeedConstraint = 0;
    leg.Type = kLegIntersection;
    insert(leg);
}

// The heading leg V in front of the fix becomes the turn from the leg P before
// it onto the course into the fix, and the JOIN point goes between them.
bool ProcedureWalk::turnOntoCourse(const LegRow& row, const Point& f) {
    FlightPlanLeg* v = legAt(index_ - 1);
    FlightPlanLeg* p = legAt(index_ - 2);
    if (!v || !hasPosition(p)) return false;
    double c = 0.0;
    if (!isUnset(v->Course)) c = v->Course;
    else if (row.course) c = trueCourse(row);
    else return false;
    const double b = positiveDegrees(c + 180.0);
    // P's true course: its own when the procedure gave it one, else the course flown into it.
    double k = 0.0;
    if (p->Usage == usage_ && !isUnset(p->Course)) {
        k = positiveDegrees(p->Course);
    } else if (index_ >= 3 && hasPosition(legAt(index_ - 3))) {
        k = trueCourseBetween(pointOf(*legAt(index_ - 3)), pointOf(*p));
    } else {
        platform::crt::traceMessage("Course undefined");
    }
    const int s = v->TurnDirection == 2 ? 1 : -1;
    // The foot of the perpendicular from P onto the course line into F. P must
    // lie on the side of the line the turn's centre lies on (the foot found
    // towards B + 90s); from the other side no single turn reaches the line.
    const GeoPoint from = geoOf(pointOf(*p)), to = geoOf(f);
    GeoPoint foot;
    if (!radialIntersection(from, positiveDegrees(b + 90.0 * s), to, b, foot)) return false;
    const double d1 = distanceBetween(pointOf(*p), pointOf(foot));
    // The centre lies r along K + 90s from P, and r from the line: r = d1 / (1 - cos(K - C)).
    // (Measured at the crossing of that direction with the line, as d1 / (d1 / d2 + 1), it would
    // need the crossing to lie ahead, which only turns of more than 90 degrees have.)
    const double closing = 1.0 - std::cos((k - c) * plan_geodesy::kDegToRad);
    if (!(d1 > 0.0) || !(closing > 1e-6)) return false;
    const double r = d1 / closing;
    p->Overfly = 1;
    const Point centre = along(pointOf(*p), r, k + 90.0 * s);
    v->TurnRadius = static_cast<float>(r);
    v->Lat = centre.latitude;
    v->Lon = centre.longitude;
    float start = static_cast<float>(k - variation_ - 90.0 * s);
    float end = static_cast<float>(b - variation_ + 90.0 * s);
    if (std::fabs(end - start) > 360.0f) end = start + s * (std::fabs(end - start) - 360.0f);
    // As every arc of the plan: a left turn's start angle lies above its end.
    if (s < 0 && end > start) start += 360.0f;
    v->StartAngle = start;
    v->EndAngle = end;

    FlightPlanLeg join;
    initFlightPlanLeg(&join);
    copyWideField(join.Name, u"JOIN");
    join.Type = kLegJoin;
    const Point j = along(centre, r, b + 90.0 * s);
    join.Lat = j.latitude;
    join.Lon = j.longitude;
    insert(join);
    return true;
}

// A heading leg that no fix completed has no position to fly: it goes.
void ProcedureWalk::dropUnresolvedTurns() {
    for (int i = plan_.getLegCount() - 1; i >= 1; --i) {
        const FlightPlanLeg* leg = legAt(i);
        if (leg && leg->Usage == usage_ && leg->Type == kLegArc && leg->TurnRadius < 0.0f) plan_.deleteLeg(i);
    }
}

void ProcedureWalk::endStep() {
    if (usage_ == kUsageSid) {
        const RunwayRecord* runway = plan_.getDepartureRunway();
        const FlightPlanLeg* first = legAt(plan_.getDepartureIndex() + 1);
        if (runway->ID >= 0 && first &&
            distanceBetween({runway->Lat, runway->Lon}, pointOf(*first)) > kDefaultDepartureReachNm) {
            plan_.insertDepartureClimbLeg(nullptr);
        }
    } else if (plan_.getArrivalRunway()->ID >= 0) {
        plan_.insertFinalApproachLeg(nullptr);
    }
    plan_.computeFlightPlan(1);
}

}  // namespace

void insertProcedureLegs(FlightPlan& plan, const ProcedureLegSource& source, int insertionIndex, int usage) {
    ProcedureWalk(plan, source, insertionIndex, usage).run();
}
