/*
 * Keeps a flight plan as one flat array of legs with a count and the indices of departure, arrival
 * and next waypoint, and answers distance questions from it. Edits shift the records in place. The
 * distances that the queries add up come from computeFlightPlan, which createNew calls itself but
 * the insert and delete functions do not, so their callers have to run it afterwards. The runway
 * records must be filled before the departure climb and final approach legs are built from them.
 * Distances to the arrival use the position of the shared Fmgc, with -1 standing for unknown.
 */
#include "fm/flight_plan.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "fm/plan_geodesy.h"
#include "fm/terminal_procedures.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"

namespace {

// A 10000 ft runway is about 1.65 NM.
constexpr double kFeetToNm = 0.00016457876127773713;
constexpr char16_t kDegreeSign = 0x00B0;

plan_geodesy::Point pointOf(const FlightPlanLeg& leg) { return {leg.Lat, leg.Lon}; }

std::u16string wideOf(const char* text) {
    std::u16string out;
    // Going through unsigned char keeps bytes above 127 in the range 128-255; a signed char would
    // widen to a value near 0xFFFF.
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

// For trace output only: characters from 256 up have no single byte and become '?'.
std::string narrowOf(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 256 ? static_cast<char>(c) : '?');
    return out;
}

// Null while no Fmgc is registered in the slot, so each caller tests the result.
const Fmgc* moduleFmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

}  // namespace

// The constructor zeroes the whole object with memset and legs are moved with memcpy and memmove,
// which is only valid for a trivially copyable type.
static_assert(std::is_trivially_copyable_v<FlightPlan>);

FlightPlan::FlightPlan() {
    // Every field starts defined; the record's own rule then sets the legs'
    // identities and clears the header.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (FlightPlanLeg& leg : Legs) {
        leg.Uid = 0;
        leg.ID = 0;
    }
    clear();
}

// The leg records themselves stay as they are; LegCount 0 is what hides them from getLeg.
// NextWaypoint 0 marks a plan without a flight, which getFlownDistance relies on.
void FlightPlan::clear() {
    LegCount = NextWaypoint = Modified = DepartureIndex = ArrivalIndex = 0;
    CruisingAltitude = PreviousCruiseAltitude = 0;
    TotalDistance = 0.0;
    for (RunwayRecord* runway : {&DepartureRunway, &ArrivalRunway}) {
        runway->ID = kNoDatabaseId;
        runway->Ident[0] = 0;
        runway->Category = 0;
        runway->IlsFrequency = 0.0;
    }
    SID.ID = kNoDatabaseId;
    STAR.ID = kNoDatabaseId;
    // -1 means not predicted yet, as 0 could be a real result.
    ClimbTime = ClimbFuel = ClimbDistance = -1.0f;
    CruiseDistance = CruiseTime = CruiseFuel = -1.0f;
    DescentDistance = DescentTime = DescentFuel = -1.0f;
    ClimbAngle = DescentAngle = BodCorrection = 0.0f;
}

// Writes the slot without touching LegCount, so a caller can lay out several legs first and then
// has to set the count itself.
void FlightPlan::setLeg(int i, std::u16string_view name, int id, double lat, double lon, double alt, int type,
                        int usage, std::u16string_view airway) {
    if (i < 0 || i >= kMaxLegs) return;
    FlightPlanLeg& leg = Legs[i];
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, name);
    leg.ID = id;
    leg.Lat = lat;
    leg.Lon = lon;
    leg.Alt = alt;
    leg.Type = type;
    leg.Usage = usage;
    copyWideField(leg.Airway, airway);
    // kNoConstraint is distinct from an altitude of 0: the dump shows the first as "---" and the
    // second as a number.
    leg.SpeedConstraint = kNoConstraint;
    leg.AltitudeConstraint = kNoConstraint;
    leg.CrossingAltitude = kNoConstraint;
    leg.AltitudeConstraintType = 0;
    leg.ConstraintMissedBy = 0;
    leg.HasSpeedConstraint = 0;
    leg.Overfly = 0;
    leg.WindDirection = 0;
    leg.WindSpeed = 0;
}

// The second bound keeps the access inside the array even when LegCount is larger than kMaxLegs.
FlightPlanLeg* FlightPlan::getLeg(int i) { return (i >= 0 && i < LegCount && i < kMaxLegs) ? &Legs[i] : nullptr; }
const FlightPlanLeg* FlightPlan::getLeg(int i) const {
    return (i >= 0 && i < LegCount && i < kMaxLegs) ? &Legs[i] : nullptr;
}

// The identity is copied too, so afterwards both records carry the same Uid. Copying a record onto
// itself is skipped because memcpy does not allow overlapping memory.
void FlightPlan::copyLeg(FlightPlanLeg* destination, const FlightPlanLeg* source) {
    if (destination && source && destination != source) std::memcpy(destination, source, sizeof *destination);
}

// Inserts ahead of an existing leg; i == LegCount is refused, so nothing can be appended behind
// the last leg. Pointers into Legs at or behind i refer to a different leg afterwards.
int FlightPlan::insertLeg(int i, const FlightPlanLeg* leg) {
    if (!leg || i < 0 || i >= LegCount || LegCount >= kMaxLegs) return 0;
    const FlightPlanLeg copy = *leg;  // the leg may be one of this plan's own
    std::memmove(&Legs[i + 1], &Legs[i], sizeof(FlightPlanLeg) * static_cast<std::size_t>(LegCount - i));
    Legs[i] = copy;
    // An insertion at the arrival's own index pushes the arrival back, hence <=. With the arrival
    // at 2, inserting at 2 makes it 3. DepartureIndex and NextWaypoint are not moved.
    if (i <= ArrivalIndex) ++ArrivalIndex;
    ++LegCount;
    return 1;
}

// The end marker cannot be deleted, so a plan that has one keeps it. Deleting the last record
// moves zero bytes and just lowers the count.
int FlightPlan::deleteLeg(int i) {
    if (i < 0 || i >= LegCount || Legs[i].Type == kLegEnd) return 0;
    std::memmove(&Legs[i], &Legs[i + 1], sizeof(FlightPlanLeg) * static_cast<std::size_t>(LegCount - i - 1));
    // Only a leg ahead of the arrival shifts it. Deleting the arrival itself leaves the index on
    // the leg that moved into its place.
    if (i < ArrivalIndex) --ArrivalIndex;
    --LegCount;
    return 1;
}

void FlightPlan::copyRunway(RunwayRecord* destination, const RunwayRecord* source) {
    if (destination && source) *destination = *source;
}

// Only the counted legs are copied, after the count is forced into 0..kMaxLegs; records behind
// them keep their old content. Modified and PreviousCruiseAltitude stay those of this plan.
void FlightPlan::copyFrom(const FlightPlan& source) {
    if (&source == this) return;
    int count = source.LegCount;
    if (count < 0) count = 0;
    if (count > kMaxLegs) count = kMaxLegs;
    std::memcpy(Legs, source.Legs, sizeof(FlightPlanLeg) * static_cast<std::size_t>(count));
    LegCount = count;
    DepartureIndex = source.DepartureIndex;
    ArrivalIndex = source.ArrivalIndex;
    // A cleared source has 0 here; the copy starts at 1, the same value createNew uses.
    NextWaypoint = source.NextWaypoint < 1 ? 1 : source.NextWaypoint;
    DepartureRunway = source.DepartureRunway;
    ArrivalRunway = source.ArrivalRunway;
    SID = source.SID;
    STAR = source.STAR;
    std::memcpy(SIDTrans, source.SIDTrans, sizeof SIDTrans);
    std::memcpy(STARTrans, source.STARTrans, sizeof STARTrans);
    std::memcpy(AiracCycle, source.AiracCycle, sizeof AiracCycle);
    CruisingAltitude = source.CruisingAltitude;
    ClimbTime = source.ClimbTime;
    ClimbFuel = source.ClimbFuel;
    ClimbDistance = source.ClimbDistance;
    ClimbAngle = source.ClimbAngle;
    CruiseDistance = source.CruiseDistance;
    CruiseTime = source.CruiseTime;
    CruiseFuel = source.CruiseFuel;
    DescentDistance = source.DescentDistance;
    DescentTime = source.DescentTime;
    DescentFuel = source.DescentFuel;
    DescentAngle = source.DescentAngle;
    BodCorrection = source.BodCorrection;
    // The copied legs carry the distances from the origin and the crossing altitudes of the
    // source's last computation: the totals and the profile they were placed with go along, or
    // the descent path would read them against this plan's stale ones until it is computed again.
    TotalDistance = source.TotalDistance;
    ActualCruiseAltitude = source.ActualCruiseAltitude;
    DistanceToToc = source.DistanceToToc;
    DistanceToBod = source.DistanceToBod;
    CruiseAltitudeNotReached = source.CruiseAltitudeNotReached;
}

// Builds origin, discontinuity, destination and end marker. The discontinuity keeps the airports
// unconnected: the computation gives leg 0 a distance of 0 and leg 1 a distance of -1, so no
// direct track between them enters the total.
void FlightPlan::createNew(std::u16string_view originName, int originId, const GeoPosition& origin,
                           std::u16string_view destinationName, int destinationId, const GeoPosition& destination) {
    clear();
    resetLegSequence();
    setLeg(0, originName, originId, origin.latitude, origin.longitude, origin.altitude, kLegAirport, kUsageEnRoute,
           u"");
    copyWideField(DepartureRunway.AirportIcao, originName);
    setLeg(1, u"F-PLN DISCONTINUITY", kNoDatabaseId, 0.0, 0.0, 0.0, kLegDiscontinuity, kUsageEnRoute, u"");
    setLeg(2, destinationName, destinationId, destination.latitude, destination.longitude, destination.altitude,
           kLegAirport, kUsageEnRoute, u"");
    Legs[2].Overfly = 1;
    copyWideField(ArrivalRunway.AirportIcao, destinationName);
    setLeg(3, u"END OF F-PLN", kNoDatabaseId, 0.0, 0.0, 0.0, kLegEnd, kUsageEnRoute, u"");
    // The count and the indices must be in place before computeFlightPlan, which returns at once
    // for fewer than 2 legs.
    LegCount = 4;
    NextWaypoint = 1;
    DepartureIndex = 0;
    ArrivalIndex = 2;
    BodCorrection = 0.0f;
    computeFlightPlan(1);
}

void FlightPlan::resetToFirstLeg() {
    NextWaypoint = 1;
    for (int i = 0; i < LegCount && i < kMaxLegs; ++i) {
        // The added blank makes the name differ from the exact text "T-P" while it looks the same
        // on a display.
        if (wideFieldView(Legs[i].Name) == u"T-P") copyWideField(Legs[i].Name, u"T-P ");
    }
}

// Needs a loaded DepartureRunway. The point lies on the extended centreline, the runway length
// plus 3 NM from the runway position: 10000 ft gives about 4.65 NM. The argument must not point
// into this plan's legs, because the first insertion shifts them before it is read.
void FlightPlan::insertDepartureClimbLeg(const FlightPlanLeg* leg) {
    const RunwayRecord& runway = DepartureRunway;
    const double distance = runway.Length * kFeetToNm + 3.0;
    const plan_geodesy::Point p = plan_geodesy::destination({runway.Lat, runway.Lon}, distance,
                                                            -runway.TrueHeading * plan_geodesy::kDegToRad);
    // The altitude is cut to whole feet and also becomes the leg's name: elevation 383.6 gives
    // 1883.
    const int altitude = static_cast<int>(runway.Elevation + 1500.0);
    char name[20];
    platform::crt::formatTo(name, sizeof name, "%d", altitude);

    FlightPlanLeg climb;
    initFlightPlanLeg(&climb);
    copyNarrowToWideField(climb.Name, name);
    climb.Type = kLegDepartureClimb;
    climb.Lat = p.latitude;
    climb.Lon = p.longitude;
    climb.AltitudeConstraint = altitude;
    climb.AltitudeConstraintType = kAltitudeConstraintMin;
    climb.Phase = 0;
    climb.Overfly = 1;
    climb.Usage = kUsageSid;
    climb.SpeedConstraint = 0;
    // When the plan is full or has no leg behind the departure, the departure's airway text stays
    // unchanged too.
    if (!insertLeg(DepartureIndex + 1, &climb)) return;

    char airway[20];
    // The heading is rounded, not cut: 89.6 gives "C090" and the degree sign.
    platform::crt::formatTo(airway, sizeof airway, "C%03d", static_cast<int>(std::lround(runway.TrueHeading)));
    std::u16string via = wideOf(airway);
    via.push_back(kDegreeSign);
    if (FlightPlanLeg* departure = getLeg(DepartureIndex)) copyWideField(departure->Airway, via);

    const FlightPlanLeg* after = getLeg(DepartureIndex + 2);
    // The leg that used to follow the departure is now two places behind it. The extra leg goes
    // between the climb leg and that one, but not in front of a discontinuity.
    if (leg && after && after->Type != kLegDiscontinuity) insertLeg(DepartureIndex + 2, leg);
}

// Needs a loaded ArrivalRunway. The fix is 10 NM out on the reciprocal of the runway heading, so a
// runway heading 090 has it on bearing 270. As with the departure, the argument must not be one of
// this plan's legs.
void FlightPlan::insertFinalApproachLeg(const FlightPlanLeg* leg) {
    const RunwayRecord& runway = ArrivalRunway;
    const plan_geodesy::Point p = plan_geodesy::destination(
        {runway.Lat, runway.Lon}, 10.0, -(runway.TrueHeading + 180.0) * plan_geodesy::kDegToRad);

    FlightPlanLeg fix;
    initFlightPlanLeg(&fix);
    std::u16string name = u"CF";
    name += wideFieldView(runway.Ident);
    copyWideField(fix.Name, name);
    fix.Type = kLegFinalApproach;
    fix.Lat = p.latitude;
    fix.Lon = p.longitude;
    // 2000 ft above the runway, with the elevation cut to tens: 387 ft gives 10 * (200 + 38) =
    // 2380.
    fix.AltitudeConstraint = 10 * (200 + static_cast<int>(runway.Elevation / 10.0));
    fix.AltitudeConstraintType = kAltitudeConstraintBoth;
    fix.Phase = 2;
    fix.Overfly = 0;
    fix.Usage = kUsageStar;
    fix.SpeedConstraint = 0;
    // insertLeg advances ArrivalIndex, so the old value is kept: it is where the fix now stands.
    // Inserting the extra leg there again yields previous leg, extra leg, fix, arrival.
    const int at = ArrivalIndex;
    if (!insertLeg(at, &fix)) return;
    const FlightPlanLeg* before = getLeg(at - 1);
    if (leg && before && before->Type != kLegDiscontinuity) insertLeg(at, leg);
}

// Leaves the record untouched when there is no usable database, no such runway or a refused row,
// so the caller can tell success by the ID.
void FlightPlan::loadRunwayRecord(int runwayId, RunwayRecord* record) {
    NavDatabase* database = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!record || !database || database->isMissing()) return;
    platform::db::Recordset runway = database->queryRunwayById(runwayId);
    if (runway.isEof()) return;
    // A row with an empty field, a text in a number column or a number beyond
    // what a runway can hold is no runway the plan can use: the legs built on
    // it hold feet in ints.
    RunwayRecord read = *record;
    if (!readRunwayRow(runway, &read)) return;
    *record = read;
    record->ID = runwayId;

    platform::db::Recordset airport = database->queryAirportById(runway.field("AirportID").asInt());
    // If the airport row is missing, the runway data is still taken and AirportIcao keeps its
    // former text.
    if (!airport.isEof()) copyNarrowToWideField(record->AirportIcao, airport.field("ICAO").asText());
    readRunwayIls(database, record);
}

// Zero and negative values are ignored, so an earlier climb prediction survives a failed one. The
// cruise and descent setters store whatever they get, -1 included.
void FlightPlan::setClimbProfile(float time, float fuel, float distance, float angle) {
    if (time > 0) ClimbTime = time;
    if (fuel > 0) ClimbFuel = fuel;
    if (distance > 0) ClimbDistance = distance;
    if (angle > 0) ClimbAngle = angle;
}

void FlightPlan::setCruiseProfile(float time, float fuel, float distance) {
    CruiseTime = time;
    CruiseFuel = fuel;
    CruiseDistance = distance;
}

void FlightPlan::setDescentProfile(float time, float fuel, float distance, float angle) {
    DescentTime = time;
    DescentFuel = fuel;
    DescentDistance = distance;
    DescentAngle = angle;
}

// The end marker does not count as a leg: in a new plan of 4 records this is Legs[2], the
// destination.
FlightPlanLeg* FlightPlan::getLastLeg() {
    if (LegCount < 2) return nullptr;
    if (Legs[LegCount - 1].Type == kLegEnd) return &Legs[LegCount - 2];
    return &Legs[LegCount - 1];
}

// Tests both type and category: a kLegPseudo counts as computed only when it is the end of climb
// or the end of descent.
int FlightPlan::isComputedLeg(const FlightPlanLeg* leg) {
    if (!leg) return 0;
    const int t = leg->Type;
    const int c = leg->Category;
    return (t == kLegVirtual || t == kLegArc || t == kLegJoin || c == kPseudoEndOfClimb || c == kPseudoEndOfDescent)
               ? 1
               : 0;
}

// The search begins behind i, so -1 starts at leg 0. The last index is the fallback and is
// returned without checking its kind; an empty plan gives 0.
int FlightPlan::getNextRealLegIndex(int i) const {
    int k = i + 1;
    if (k < 0) k = 0;
    for (; k < LegCount - 1; ++k) {
        if (Legs[k].Type == kLegEnd || !isComputedLeg(&Legs[k])) return k;
    }
    return LegCount > 0 ? LegCount - 1 : 0;
}

// Unlike getNextRealLegIndex, this tests i itself first and stays there if it need not be skipped.
// With pseudoAlso, every kLegPseudo is passed, whatever its category; the walk stops at the last
// leg.
int FlightPlan::skipForward(int i, bool pseudoAlso) const {
    const int last = LegCount - 1;
    while (i < last) {
        const FlightPlanLeg& leg = Legs[i];
        const bool skip = pseudoAlso ? (leg.Type == kLegVirtual || leg.Type == kLegPseudo || leg.Type == kLegArc ||
                                        leg.Type == kLegJoin)
                                     : isComputedLeg(&leg) != 0;
        if (!skip) break;
        ++i;
    }
    return i;
}

// The leg after the active one that guidance or the display follows: past a
// hold's legs, else past the legs the walk skips.
int FlightPlan::legIndexFromActive(bool forDisplay) const {
    int a = getActiveLegIndex();
    if (a >= LegCount) return LegCount > 0 ? LegCount - 1 : 0;
    if (Legs[a].Usage == kUsageHold) {
        for (int k = a; k >= 0; --k) {
            if (Legs[k].HoldFix) {
                // From the nearest hold fix at or before the active leg, the target is three
                // further on: fix at 7 and active leg 8 give 10, or 9 in a plan of 10 legs.
                // Without a fix, the ordinary walk below applies.
                const int index = k + 3;
                return index < LegCount ? index : LegCount - 1;
            }
        }
    }
    return skipForward(a, forDisplay);
}

int FlightPlan::getGuidanceLegIndex() const { return legIndexFromActive(false); }

int FlightPlan::getDisplayNextLegIndex() const { return legIndexFromActive(true); }

double FlightPlan::getDistanceToActiveLeg(const GeoPosition& position) const {
    const int a = getActiveLegIndex();
    if (a >= LegCount) return 0.0;
    float d = 0.0f;
    plan_geodesy::distanceBearing({position.latitude, position.longitude}, pointOf(Legs[a]), &d, nullptr);
    return d;
}

// Measured along the plan: a next real leg at 120 NM from the origin and 30 NM away gives 90. The
// result is held at 0 when the aircraft is farther from that leg than the leg is from the origin.
double FlightPlan::getFlownDistance(const GeoPosition& aircraft) const {
    if (LegCount < 2 || NextWaypoint == 0) return 0.0;
    int k = getActiveLegIndex();
    while (k < LegCount - 1 && isComputedLeg(&Legs[k])) ++k;
    if (k >= LegCount) return 0.0;
    float d = 0.0f;
    plan_geodesy::distanceBearing({aircraft.latitude, aircraft.longitude}, pointOf(Legs[k]), &d, nullptr);
    const double flown = Legs[k].DistanceFromOrigin - d;
    return flown > 0.0 ? flown : 0.0;
}

// Returns -1 when the distance is unknown, for lack of a position or because a discontinuity lies
// ahead, and 0 when there is no leg to fly to.
double FlightPlan::getDistanceToDestination() const {
    if (LegCount < 2) return 0.0;
    const Fmgc* fmgc = moduleFmgc();
    // Without a valid position there is no distance to add the legs to.
    if (!fmgc || !fmgc->isPositionValid()) return -1.0;
    const int a = getActiveLegIndex();
    if (a >= LegCount) return 0.0;
    double total = 0.0;
    const FlightPlanLeg& active = Legs[a];
    if (active.Type != kLegDiscontinuity && active.Type != kLegEnd) total += getDistanceToActiveLeg(fmgc->position);
    // A split leg keeps its full length, and each intermediate point holds the whole rest to the
    // next real leg. A 120 NM leg has points holding 75 and 30, so only the active point may be
    // added; the loop skips them all.
    if (active.Type == kLegVirtual) total += active.DistanceToNext;
    // With the end marker last, the leg leading into the arrival is LegCount - 3. In a plan of 6
    // with leg 2 active and 12 NM away, legs 2 and 3 of 30 and 25 NM give 67.
    for (int k = a; k <= LegCount - 3; ++k) {
        const FlightPlanLeg& leg = Legs[k];
        if (leg.Type == kLegDiscontinuity) return -1.0;
        if (leg.Type == kLegVirtual || leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent)
            continue;
        total += leg.DistanceToNext;
    }
    return total;
}

// A straight line that ignores the legs, so a discontinuity does not make it unknown.
double FlightPlan::getDirectDistanceToArrival() const {
    const Fmgc* fmgc = moduleFmgc();
    if (!fmgc || !fmgc->isPositionValid()) return -1.0;
    const FlightPlanLeg* arrival = getLeg(ArrivalIndex);
    if (!arrival) return -1.0;
    float d = 0.0f;
    plan_geodesy::distanceBearing({fmgc->position.latitude, fmgc->position.longitude}, pointOf(*arrival), &d,
                                  nullptr);
    return d;
}

void dumpFlightPlan(const FlightPlan& plan) {
    using platform::crt::traceMessage;
    // Leaves before any text is built, so the dump costs nothing with tracing off.
    if (platform::crt::traceLevel() <= 0) return;
    traceMessage("%s %s %-13s %-7s %-4s %s %-5s %-4s %s %s %s", " # ", " GUID ", "Name", "Type", "Proc", "AltCt",
                 "Type", "Phs", "Cross", "DTN", "DFO");
    traceMessage("%s", std::string(68, '-').c_str());
    // Indexed by AltitudeConstraintType; the range test below must match its 7 entries.
    static const char* const kConstraintTexts[] = {"NONE", "MIN", "MAX", "BOTH", "?", "?", "SOFT"};
    for (int i = 0; i < plan.LegCount && i < FlightPlan::kMaxLegs; ++i) {
        const FlightPlanLeg& leg = plan.Legs[i];
        const char* proc = leg.Usage == kUsageStar ? "STAR" : leg.Usage == kUsageSid ? "SID" : " - ";
        char altitude[16];
        if (leg.AltitudeConstraint == kNoConstraint) {
            platform::crt::formatTo(altitude, sizeof altitude, "---");
        } else {
            platform::crt::formatTo(altitude, sizeof altitude, "%d", leg.AltitudeConstraint);
        }
        const char* kind = "?";
        // An altitude of 0 is shown as "..." whatever its type says, so this test comes first.
        if (leg.AltitudeConstraint == 0) {
            kind = "...";
        } else if (leg.AltitudeConstraintType >= 0 && leg.AltitudeConstraintType <= 6) {
            kind = kConstraintTexts[leg.AltitudeConstraintType];
        }
        const char* phase = leg.Phase == 0 ? "CLB" : leg.Phase == 1 ? "CRZ" : leg.Phase == 2 ? "DES" : "N/A";
        traceMessage("%03d %-6d %-13s %-7s %-4s %-5s %-5s %-4s %-5d %-3.0f %-3.0f", i, leg.Uid,
                     narrowOf(wideFieldView(leg.Name)).c_str(), legKindText(leg.Type), proc, altitude, kind, phase,
                     leg.CrossingAltitude, static_cast<double>(leg.DistanceToNext),
                     static_cast<double>(leg.DistanceFromOrigin));
    }
    const FlightPlanLeg* next = plan.getLeg(plan.getActiveLegIndex());
    // The temporary string lives until the call has ended, so its c_str() stays valid for the
    // trace.
    traceMessage("Next Waypoint: %s (#%d)", next ? narrowOf(wideFieldView(next->Name)).c_str() : "",
                 plan.getActiveLegIndex());
    const Fmgc* fmgc = moduleFmgc();
    const double flown = fmgc ? plan.getFlownDistance(fmgc->position) : 0.0;
    traceMessage("Total Distance = %.1f / Flown Distance = %.1f", plan.TotalDistance, flown);
    traceMessage("Distance to TOC = %.1f / to BOD = %.1f", static_cast<double>(plan.DistanceToToc),
                 static_cast<double>(plan.DistanceToBod));
}
