// The LAT REV page: at one leg of the plan, the way to DEPARTURE or ARRIVAL,
// a HOLD, an airway to a later waypoint (VIA/GO TO), a next waypoint and a new
// destination. Every change goes into the temporary plan.
#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "frame/base/display_text.h"
#include "frame/base/position_text.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"

namespace gfx = platform::gfx;

namespace {

// Offers the lateral changes that fit one leg of the plan and carries them out on the temporary
// plan. The page is filled by comparing revisionLeg_ with the departure, arrival and active leg
// indices, which decides the prompts and the handlers behind the keys. The editing handlers read
// the scratchpad, look the names up, change the legs behind the revised one and then have the plan
// computed again. A next waypoint takes a detour: its lookup calls insertNextWaypoint back,
// perhaps after a choice on the DUPLICATE NAMES page, and twice when the entry names two places.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9;
constexpr float kCentreX = 500.0f;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// A null label or text leaves what the field already holds, but the handler is written in either
// case, so passing null takes an earlier handler away.
void setPrompt(McduPage& p, int field, const char16_t* label, const char16_t* text, LineSelectHandler handler) {
    if (label) copyWideField(p.labels[field], label);
    if (text) copyWideField(p.data[field], text);
    p.handlers[field] = handler;
}

}  // namespace

// The title's words drawn in the title colour, the leg's name in green at the
// right end of the measured title.
void McduDisplay::measureTitle(std::u16string_view text) {
    // Zeroed first, so that a missing font or graphics leaves a width of 0, which drawSplitTitle
    // takes as "not measured yet" and tries again at the next draw.
    titleRect_[0] = titleRect_[1] = titleRect_[2] = titleRect_[3] = 0.0f;
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kMcduTitleFont);
    if (!g || !f || text.empty()) return;
    gfx::StringFormat centred;
    centred.setAlignment(gfx::StringAlignment::center);
    gfx::RectF box;
    g->measureString(text.data(), static_cast<int>(text.size()), *f, gfx::PointF{kCentreX, titleY_}, &centred, box);
    titleRect_[0] = box.x;
    titleRect_[1] = box.y;
    titleRect_[2] = box.width;
    titleRect_[3] = box.height;
}

// Words and name are drawn apart but share one measured box, so together they look like a single
// centred line. With a box from x 300 and 400 wide, the words start at 300 and the name ends at
// 700. The text measured here must match the one enterLateralRevisionPage measures, or the gap
// between the two parts changes.
void McduDisplay::drawSplitTitle(std::u16string_view words, std::u16string_view name) {
    if (titleRect_[2] <= 0.0f) measureTitle(std::u16string(words) + u" " + std::u16string(name));
    drawText(words, kMcduTitleFont, kMcduTitleFontColour, titleRect_[0], titleY_, gfx::StringAlignment::near);
    drawText(name, kMcduTitleFont, kMcduGreen, titleRect_[0] + titleRect_[2], titleY_, gfx::StringAlignment::far);
}

void McduDisplay::enterLateralRevisionPage() {
    clearPageFields(5);
    McduPage& p = current();
    // The stored title stays empty because drawLateralRevisionPage draws the title itself in two
    // colours.
    p.title[0] = 0;
    FlightPlan* plan = revisedPlan();
    const FlightPlanLeg* leg = revisionLeg();
    if (!plan || !leg) return;
    // Measured anew on entry, since the box of the leg revised before would still have a width and
    // drawSplitTitle would go on using it.
    measureTitle(u"LAT REV FROM " + std::u16string(wideFieldView(leg->Name)));
    const int rev = revisionLeg_;
    // The order of the tests matters when a leg fits two of them. With the departure at index 0
    // and leg 1 active, a revision at 0 is also the leg before the active one, yet it gets the
    // DEPARTURE prompts because this test comes first.
    if (rev == plan->getDepartureIndex()) {
        setPrompt(p, kL1, nullptr, u"< DEPARTURE", &McduDisplay::showDeparture);
        setPrompt(p, kR3, u"NEXT WPT", nullptr, &McduDisplay::enterNextWaypoint);
        p.bracket[kR3] = 1;
        setPrompt(p, kR4, u"NEW DEST", nullptr, &McduDisplay::setNewDestination);
        p.bracket[kR4] = 1;
    } else if (rev == plan->getArrivalIndex()) {
        setPrompt(p, kR1, nullptr, u"ARRIVAL >", &McduDisplay::showArrival);
        setPrompt(p, kL4, u"ENABLE", u"~ALTN", nullptr);
        p.labelColour[kL4] = kMcduDataFontColour;
        setPrompt(p, kR3, u"NEXT WPT", nullptr, &McduDisplay::enterNextWaypoint);
        p.bracket[kR3] = 1;
    } else if (rev == plan->getActiveLegIndex() - 1) {
        setPrompt(p, kL2, u"OFFSET", nullptr, nullptr);
        p.bracket[kL2] = 1;
        p.entered[kL2] = 0;
        setPrompt(p, kL3, nullptr, u"< HOLD", nullptr);
    } else {
        setPrompt(p, kL3, nullptr, u"< HOLD", &McduDisplay::showHoldPage);
        setPrompt(p, kL4, u"ENABLE", u"~ALTN", nullptr);
        p.labelColour[kL4] = kMcduDataFontColour;
        setPrompt(p, kR2, u"VIA/GO TO", u"[    ]/[    ]", &McduDisplay::enterAirway);
        setPrompt(p, kR3, u"NEXT WPT", nullptr, &McduDisplay::enterNextWaypoint);
        p.bracket[kR3] = 1;
        setPrompt(p, kR4, u"NEW DEST", nullptr, &McduDisplay::setNewDestination);
        p.bracket[kR4] = 1;
    }
}

void McduDisplay::drawLateralRevisionPage() {
    const FlightPlanLeg* leg = revisionLeg();
    if (!leg) return;
    drawSplitTitle(u"LAT REV FROM", wideFieldView(leg->Name));
    const std::u16string position = formatPositionText({leg->Lat, leg->Lon});
    drawText(position, kMcduSmallFont, kMcduGreen, kCentreX, titleRect_[1] + titleRect_[3],
             gfx::StringAlignment::center);
    streamText(3, 0, u"LAT REV FROM ", false, kMcduMainFontColour);
    // The words before it fill 13 columns from column 3, blank included, so the name follows at 3
    // + 13 = 16. Changing the words means changing this column too.
    streamText(16, 0, wideFieldView(leg->Name), false, kMcduGreen);
    streamText((McduScreenStream::kColumns - static_cast<int>(position.size())) / 2, 1, position, true, kMcduGreen);
}

void McduDisplay::showHoldPage(int) {
    // Saved before currentPage_ changes, otherwise the hold page would be noted as its own way
    // back.
    returnPage_ = currentPage_;
    currentPage_ = kPageHold;
}

void McduDisplay::enterNextWaypoint(int) {
    if (!hasScratchpadText()) return;
    // Both places and the flag are reset, so a two-place entry given up halfway cannot pass its
    // first place on to this one.
    initFlightPlanLeg(&placeSlots_[0]);
    initFlightPlanLeg(&placeSlots_[1]);
    placeSlotsFilled_ = 0;
    parseNewWaypointEntry(&McduDisplay::insertNextWaypoint);
}

// Runs once for an ident, a latitude/longitude or a place/bearing/distance entry, and twice for
// two places. For AAA/090/BBB/180 the first call stores AAA in slot 0 and looks up BBB; the second
// stores BBB in slot 1 and builds the crossing. Which case applies is read from the three texts
// parseNewWaypointEntry left behind.
void McduDisplay::insertNextWaypoint(const WaypointCandidate& c) {
    Fmgc* f = fmgc();
    if (!f) return;
    // temporaryPlan_ is raised further down, after the insertion has succeeded, so an entry
    // refused on the way leaves it as it was.
    if (!temporaryPlan_) f->copyActivePlanToTemporary();
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, wideFieldView(c.ident));
    leg.ID = c.ID;
    leg.Lat = c.latitude;
    leg.Lon = c.longitude;
    leg.Alt = c.elevation;
    leg.Type = legKindOfNavItem(c.kind);
    leg.Usage = kUsageEnRoute;
    leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
    if (latLongText_[0]) {
        // used as it is
    } else if (bearingDistanceText_[0]) {
        // The leg goes in as the place and comes back as the built point, with its own name and
        // position.
        if (!makePlaceBearingDistanceWaypoint(wideFieldView(bearingDistanceText_), &leg)) return;
    } else if (twoPlaceText_[0]) {
        if (!placeSlotsFilled_) {
            // The first place is known: now the second one.
            const std::u16string second(wideFieldView(placeSlots_[1].Name));
            placeSlots_[0] = leg;
            placeSlotsFilled_ = 1;
            // This may call insertNextWaypoint again before it returns, and it refills the
            // candidates that c can refer to. All that is needed of c has been copied into leg by
            // now, and nothing may read c after this line.
            lookupWaypointIdent(second, &McduDisplay::insertNextWaypoint);
            return;
        }
        placeSlots_[1] = leg;
        placeSlotsFilled_ = 0;
        leg = placeSlots_[0];
        // The leg is a copy of slot 0, so without a number of its own it would share the Uid of
        // the first place.
        leg.Uid = nextLegSequence();
        if (!makeRadialIntersectionWaypoint(wideFieldView(twoPlaceText_), &leg)) return;
        leg.Type = kLegIntersection;
    }
    FlightPlan* plan = f->getTemporaryFlightPlan();
    // Nothing goes in behind the last leg. In a plan of 10 legs, revising leg 8 inserts at 9, in
    // front of the last one, while revising leg 9 is refused.
    if (revisionLeg_ < 0 || revisionLeg_ + 1 >= plan->getLegCount()) return;
    if (!plan->insertLeg(revisionLeg_ + 1, &leg)) return;
    temporaryPlan_ = 1;
    clearScratchpad();
    plan->computeFlightPlan(1);
    currentPage_ = kPageFlightPlan;
}

void McduDisplay::enterAirway(int) {
    Fmgc* f = fmgc();
    const FlightPlanLeg* from = revisionLeg();
    if (!f || !from) return;
    if (!temporaryPlan_) f->copyActivePlanToTemporary();
    // Kept whole so that a badly formed entry can be put back for the pilot to correct.
    const std::u16string entry(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    if (!split.hasFirst || !split.hasSecond) {
        setScratchpad(entry);
        showMessage(u"FORMAT ERROR");
        return;
    }
    const std::u16string airway(split.first), to(split.second);
    const std::u16string fromName(wideFieldView(from->Name));
    int count = 0;
    const FlightPlanLeg* legs = expandAirway(airway, fromName, to, &count);
    FlightPlan* plan = f->getTemporaryFlightPlan();
    // The airway goes in complete or not at all; the room is checked for the whole count before
    // the first insertion.
    if (legs && count > 0 && plan->getLegCount() + count <= FlightPlan::kMaxLegs) {
        const int rev = revisionLeg_;
        for (int k = 0; k < count; ++k) plan->insertLeg(rev + 1 + k, &legs[k]);
        // A leg carries the airway that leads away from it. With the revised leg at 3 and two new
        // legs at 4 and 5, legs 3 and 4 get the name and leg 5, where the airway is left, does
        // not.
        copyWideField(plan->Legs[rev].Airway, airway);
        for (int k = 0; k + 1 < count; ++k) copyWideField(plan->Legs[rev + 1 + k].Airway, airway);
        plan->computeFlightPlan(1);
        returnToCallingPage(0);
    }
    clearScratchpad();
    temporaryPlan_ = 1;
}

// Gives the legs after the from-waypoint up to and including the to-waypoint, or null with a
// message shown in most cases of failure. The result lies in airwayLegs_, which the next call
// overwrites, so the caller has to copy the legs before asking again.
const FlightPlanLeg* McduDisplay::expandAirway(std::u16string_view airway, std::u16string_view from,
                                               std::u16string_view to, int* count) {
    *count = 0;
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!db) {
        showMessage(u"NOT IN DATA BASE");
        return nullptr;
    }
    platform::db::Recordset airways = db->queryAirwaysByIdent(toNarrowDisplayText(airway));
    if (airways.isEof()) {
        showMessage(u"NOT IN DATA BASE");
        return nullptr;
    }
    const int airwayId = airways.field("Id").asInt();
    int points = 0;
    auto append = [&](int id, bool start) {
        // Tested here as well as in the loop, because the closing leg of a segment appends two
        // points in one pass.
        if (points < kMaxAirwayPoints) airwayPoints_[points++] = {id, start};
    };
    for (platform::db::Recordset legs = db->queryAirwayLegs(airwayId); !legs.isEof() && points < kMaxAirwayPoints;
         legs.moveNext()) {
        // A database leg gives its first waypoint, and its second only where the segment ends.
        // Legs A-B and B-C, the latter marked as end, become A, B, C without B twice.
        append(legs.field("Waypoint1ID").asInt(), legs.field("IsStart").asInt() != 0);
        if (legs.field("IsEnd").asInt() != 0) append(legs.field("Waypoint2ID").asInt(), false);
    }
    // The waypoint of that ident that lies on this airway.
    auto onAirway = [&](std::u16string_view ident, int* id) {
        // An ident can belong to several waypoints, so the first one whose ID is among the
        // airway's points is taken.
        for (platform::db::Recordset rows = db->queryWaypointsByIdent(toNarrowDisplayText(ident)); !rows.isEof();
             rows.moveNext()) {
            const int candidate = rows.field("ID").asInt();
            for (int k = 0; k < points; ++k) {
                if (airwayPoints_[k].id == candidate) {
                    *id = candidate;
                    return true;
                }
            }
        }
        return false;
    };
    int fromId = 0, toId = 0;
    if (!onAirway(from, &fromId) || !onAirway(to, &toId)) {
        showMessage(u"AWY/WPT MISMATCH");
        return nullptr;
    }
    if (points == 0) {
        showMessage(u"FORMAT ERROR");
        return nullptr;
    }
    // Both ends on one segment of the airway, the from-waypoint first.
    // A segment that held both ends the wrong way round is remembered, so that
    // a later segment cannot turn that into a mere format error.
    int n = -1, m = -1;
    bool behind = false;
    for (int k = 0; k < points; ++k) {
        const AirwayPoint& point = airwayPoints_[k];
        // Has to come before the two resets below, which would wipe out the evidence. Both ends
        // being set at a new start means the loop did not stop for them, so they were in the wrong
        // order. For points A, B, C and a new segment D, E, going from C to A gives n = 2 and m =
        // 0; at D this is noted, and the answer is NOT ALLOWED.
        if (point.segmentStart && n >= 0 && m >= 0) behind = true;
        if (point.segmentStart && point.id != fromId) n = -1;
        if (point.segmentStart && point.id != toId) m = -1;
        if (point.id == fromId) n = k;
        if (point.id == toId) m = k;
        if (n >= 0 && m >= 0 && n < m) break;
    }
    if ((n < 0 || m < 0) && !behind) {
        showMessage(u"FORMAT ERROR");
        return nullptr;
    }
    // Equal positions fall in here too, so an airway from a waypoint to itself is refused.
    if (n < 0 || m < 0 || n >= m) {
        showMessage(u"NOT ALLOWED");
        return nullptr;
    }
    int made = 0;
    // Starts behind the from-waypoint, which is already in the plan as the revised leg.
    for (int k = n + 1; k <= m; ++k) {
        platform::db::Recordset row = db->queryWaypointById(airwayPoints_[k].id);
        // A point without a database row is left out, so the count can be smaller than m - n.
        if (row.isEof()) continue;
        FlightPlanLeg& leg = airwayLegs_[made++];
        initFlightPlanLeg(&leg);
        leg.ID = airwayPoints_[k].id;
        copyWideField(leg.Name, toWideDisplayText(row.field("Ident").asText()));
        leg.Lat = row.field("Latitude").asDouble();
        leg.Lon = row.field("Longtitude").asDouble();
        leg.Type = kLegIntersection;
        leg.WindDirection = leg.WindSpeed = 0;
        leg.Usage = kUsageEnRoute;
        leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
    }
    *count = made;
    return made > 0 ? airwayLegs_ : nullptr;
}

// The airport is looked up before any plan is touched, so an unknown name costs nothing but a
// message. Then the legs between the revised leg and the arrival are dropped, a discontinuity is
// put in their place and the arrival leg is overwritten with the new airport.
void McduDisplay::setNewDestination(int) {
    Fmgc* f = fmgc();
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!f || !hasScratchpadText()) return;
    const std::u16string icao(scratchpad());
    platform::db::Recordset row;
    if (db) row = db->queryAirportsByIcao(toNarrowDisplayText(icao));
    if (!db || row.isEof()) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    FlightPlanLeg airport;
    initFlightPlanLeg(&airport);
    copyWideField(airport.Name, icao);
    airport.ID = row.field("ID").asInt();
    airport.Lat = row.field("Latitude").asDouble();
    airport.Lon = row.field("Longtitude").asDouble();
    airport.Alt = NavDatabase::decodeElevation(row.field("Elevation").asInt64());
    airport.Type = kLegAirport;
    airport.SpeedConstraint = airport.AltitudeConstraint = airport.CrossingAltitude = kNoConstraint;
    startTemporaryPlan();
    FlightPlan* plan = f->getTemporaryFlightPlan();
    const int rev = revisionLeg_;
    if (rev < 0 || rev >= plan->getArrivalIndex() || plan->getArrivalIndex() >= plan->getLegCount()) return;
    // The legs behind close up after a deletion, so the same index is deleted again and again.
    // With the revision at 3 and the arrival at 8, 8 - 3 - 1 = 4 rounds remove the old legs 4 to
    // 7.
    for (int n = plan->getArrivalIndex() - rev - 1; n > 0; --n) plan->deleteLeg(rev + 1);
    const FlightPlanLeg discontinuity = takeDiscontinuityLeg();
    plan->insertLeg(plan->getArrivalIndex(), &discontinuity);
    FlightPlan::copyLeg(plan->getArrivalLeg(), &airport);
    // The runway chosen for the old destination must not stay with the new one.
    plan->ArrivalRunway.ID = kNoDatabaseId;
    clearScratchpad();
    plan->computeFlightPlan(1);
    currentPage_ = kPageFlightPlan;
}
