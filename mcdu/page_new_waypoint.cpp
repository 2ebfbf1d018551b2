// A waypoint typed into the scratchpad: an ident of the navigation database,
// a latitude/longitude point, a place/bearing/distance point or the crossing
// of two place/bearing radials; and the DUPLICATE NAMES page that picks one
// of several points of one ident.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_map_cache.h"
#include "frame/base/geodesy.h"
#include "frame/base/position_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace gfx = platform::gfx;

namespace {

// Turns the scratchpad text into a point and hands it to the function the caller passed in. The
// number of slashes decides the kind of entry: one leaves the point readable at once, the others
// begin with an ident to look up. A single match goes straight on, while several wait in
// candidates_ on the DUPLICATE NAMES page until a line key picks one. The receiving function then
// calls one of the two make functions here if a bearing text or two-place text was left by the
// parser.
constexpr int kIdentLookupMask = NavMapCache::kLookupVors | NavMapCache::kLookupNdbs | NavMapCache::kLookupWaypoints;
constexpr int kDuplicateRows = 5;

// The LL point names of one module load count from 1.
int latLongCounter = 1;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// Gives -1 while the FMGC has no valid position; the DUPLICATE NAMES page then shows dashes in
// place of a distance.
float distanceFromFmgc(double latitude, double longitude) {
    Fmgc* f = fmgc();
    if (!f || !f->isPositionValid()) return -1.0f;
    float d = 0.0f;
    greatCircleDistanceBearing({f->getPosition()->latitude, f->getPosition()->longitude}, {latitude, longitude}, &d,
                               nullptr);
    return d;
}

std::u16string wideOf(const char* text) {
    std::u16string out;
    // The cast stops a byte above 127 from being sign-extended where char is signed: 0xB0 becomes
    // 0x00B0 and not 0xFFB0.
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

// The parts of a text between its slashes.
struct SlashParts {
    // Views into the text that was split, so that text must outlive them.
    std::u16string_view part[4];
    int slashes = 0;
};
// Empty parts count: A//B gives A, an empty part and B with two slashes. Beyond four parts the
// text is dropped, but its slashes are still counted.
SlashParts splitAtSlashes(std::u16string_view text) {
    SlashParts parts;
    std::size_t start = 0;
    int k = 0;
    // Runs one step past the end so that the last part, which no slash closes, is stored as well.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'/') continue;
        if (k < 4) parts.part[k++] = text.substr(start, i - start);
        if (i < text.size()) ++parts.slashes;
        start = i + 1;
    }
    return parts;
}

}  // namespace

// Sorts the entry by its slashes and leaves the text behind the first one in the field for that
// kind. AAA/090/20 has two, so AAA is looked up and 090/20 waits in bearingDistanceText_ for the
// continuation.
void McduDisplay::parseNewWaypointEntry(WaypointContinuation continuation) {
    // All three are emptied first, because insertNextWaypoint tests them in turn and a text left
    // from an earlier entry would send it the wrong way.
    latLongText_[0] = bearingDistanceText_[0] = twoPlaceText_[0] = 0;
    // A copy, because the parts point into it and the continuation may clear the scratchpad while
    // they are in use.
    const std::u16string entry(scratchpad());
    const SlashParts parts = splitAtSlashes(entry);
    const std::u16string_view first = parts.part[0];
    const std::size_t slash = entry.find(u'/');
    const std::u16string_view rest =
        slash == std::u16string::npos ? std::u16string_view() : std::u16string_view(entry).substr(slash + 1);
    if (parts.slashes == 1) copyWideField(latLongText_, rest);
    else if (parts.slashes == 2) copyWideField(bearingDistanceText_, rest);
    else if (parts.slashes >= 3) copyWideField(twoPlaceText_, rest);

    if (latLongText_[0]) {
        std::u16string latitudeText(first), longitudeText(wideFieldView(latLongText_));
        const double latitude = parseLatitudeText(latitudeText);
        const double longitude = parseLongitudeText(longitudeText);
        if (latitude == kUnreadablePosition || longitude == kUnreadablePosition) {
            showMessage(u"FORMAT ERROR");
            // No candidate of an earlier lookup stays selectable after a refused entry.
            candidateCount_ = 0;
            return;
        }
        WaypointCandidate& c = candidates_[0];
        c = WaypointCandidate{};
        c.ID = kNoDatabaseId;
        c.latitude = latitude;
        c.longitude = longitude;
        char name[16];
        // Two digits are the least, not the most: LL01, LL02 and, after LL99, LL100.
        std::snprintf(name, sizeof name, "LL%02d", latLongCounter);
        ++latLongCounter;
        copyWideField(c.ident, wideOf(name));
        c.distance = distanceFromFmgc(latitude, longitude);
        candidateCount_ = 1;
        if (currentPage_ != kPageDuplicateNames) returnPage_ = currentPage_;
        if (continuation) (this->*continuation)(c);
        return;
    }
    if (twoPlaceText_[0]) {
        copyWideField(placeSlots_[0].Name, first);
        // In AAA/090/BBB/180 the parts are counted from 0, so the second place is part 2. Its name
        // must be in the slot before the lookup starts, since insertNextWaypoint reads it from
        // there.
        copyWideField(placeSlots_[1].Name, parts.part[2]);
    }
    lookupWaypointIdent(first, continuation);
}

// Returns how many candidates were filled. When nothing is found it returns 0 and leaves the
// former list and its count as they were.
int McduDisplay::fillIdentCandidates(std::u16string_view ident, int mask) {
    NavMapCache* cache = sharedData().getPointer<NavMapCache>(kSlotNavMapCache);
    int found = 0;
    const NavItem* items = cache && !ident.empty() ? cache->lookupNavIdent(ident, mask, found) : nullptr;
    if (!items || found <= 0) return 0;
    // The list holds the first twenty points of the ident.
    candidateCount_ = found < kMaxCandidates ? found : kMaxCandidates;
    for (int i = 0; i < candidateCount_; ++i) {
        const NavItem& item = items[i];
        WaypointCandidate& c = candidates_[i];
        c = WaypointCandidate{};
        const bool waypoint = item.kind == kNavItemWaypoint;
        // For a plain waypoint neither the ID nor the elevation of the item is passed on; the
        // other kinds keep both.
        c.ID = waypoint ? kNoDatabaseId : item.ID;
        c.latitude = item.latitude;
        c.longitude = item.longitude;
        c.elevation = waypoint ? 0.0 : item.elevation;
        copyWideField(c.ident, wideFieldView(item.ident));
        c.kind = item.kind;
        if (item.kind == kNavItemVor || item.kind == kNavItemNdb || item.kind == kNavItemIls) {
            copyWideField(c.frequency, wideFieldView(item.frequency));
        }
        // Worked out once at the lookup, so the distances on the page do not change while it is
        // open.
        c.distance = distanceFromFmgc(c.latitude, c.longitude);
    }
    return candidateCount_;
}

void McduDisplay::lookupWaypointIdent(std::u16string_view ident, WaypointContinuation continuation) {
    if (fillIdentCandidates(ident, kIdentLookupMask) == 0) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    // A second lookup from DUPLICATE NAMES keeps the page the entry came from.
    if (currentPage_ != kPageDuplicateNames) returnPage_ = currentPage_;
    if (candidateCount_ == 1) {
        if (continuation) (this->*continuation)(candidates_[0]);
        return;
    }
    // The choice comes with a later key press, so the function to go on with has to be remembered
    // until then.
    duplicateContinuation_ = continuation;
    currentPage_ = kPageDuplicateNames;
    // The list starts at its top; a scroll position from an earlier ident could lie beyond the end
    // of this one.
    pages_[kPageDuplicateNames].subPageIndex = 0;
    pages_[kPageDuplicateNames].scrollOffset = 0;
    clearScratchpad();
}

void McduDisplay::selectDuplicateName(int field) {
    // Left and right keys of a row mean the same point. With six rows, fields 1 and 7 both give
    // row 1, and after scrolling by 5 that is candidate 6.
    const int row = field % kMcduRowCount;
    const int i = row + pages_[kPageDuplicateNames].scrollOffset;
    if (row >= kDuplicateRows || i < 0 || i >= candidateCount_ || !duplicateContinuation_) return;
    (this->*duplicateContinuation_)(candidates_[i]);
}

// Fills the page anew at each draw, handlers included, so rows of a longer list do not stay behind
// as live keys.
void McduDisplay::drawDuplicateNamesPage() {
    clearPageFields(kDuplicateRows);
    McduPage& p = current();
    if (p.scrollOffset < 0 || p.scrollOffset >= candidateCount_) p.scrollOffset = 0;
    bool anyFrequency = false;
    for (int row = 0; row < kDuplicateRows; ++row) {
        const int i = p.scrollOffset + row;
        if (i >= candidateCount_) break;
        const WaypointCandidate& c = candidates_[i];
        const std::u16string ident(wideFieldView(c.ident));
        std::u16string left = u"* " + ident;
        copyWideField(p.data[row], left);
        p.entered[row] = 1;
        if (c.frequency[0]) {
            copyWideField(p.data[row + kMcduRowCount], wideFieldView(c.frequency));
            p.dataColour[row + kMcduRowCount] = kMcduGreen;
            anyFrequency = true;
        }
        char position[32];
        // The degrees are cut, not rounded, and the letter comes from the signed value: 47.9 and
        // -8.2 give 47N/008W, and -0.5 still gives 00S.
        std::snprintf(position, sizeof position, "%02d%c/%03d%c", static_cast<int>(std::fabs(c.latitude)),
                      c.latitude < 0 ? 'S' : 'N', static_cast<int>(std::fabs(c.longitude)),
                      c.longitude < 0 ? 'W' : 'E');
        drawText(wideOf(position), kMcduDataFont, kMcduGreen, 500.0f, dataLineY(row), gfx::StringAlignment::center);
        char distance[32];
        if (c.distance > 0) std::snprintf(distance, sizeof distance, "%.0fNM", static_cast<double>(c.distance));
        else std::snprintf(distance, sizeof distance, "----");
        copyWideField(p.labels[row], wideOf(distance));
        p.handlers[row] = &McduDisplay::selectDuplicateName;
        p.handlers[row + kMcduRowCount] = &McduDisplay::selectDuplicateName;
    }
    drawText(u"LAT/LONG", kMcduSmallFont, kMcduSmallFontColour, 500.0f, labelLineY(0), gfx::StringAlignment::center);
    if (anyFrequency) {
        drawText(u"FREQ", kMcduSmallFont, kMcduSmallFontColour, 950.0f, labelLineY(0), gfx::StringAlignment::far);
    }
    // Bit 1 says that more follows below, bit 2 that something lies above. With 12 candidates, an
    // offset of 5 gives 3 and an offset of 10 gives 2.
    p.scrollFlags = (p.scrollOffset + kDuplicateRows < candidateCount_ ? 1 : 0) | (p.scrollOffset > 0 ? 2 : 0);
}

// On entry the leg is the place, on return it is the point at that bearing and distance from it. A
// text that cannot be read returns 0 and leaves the leg alone.
int McduDisplay::makePlaceBearingDistanceWaypoint(std::u16string_view text, FlightPlanLeg* leg) {
    if (!leg) return 0;
    const SlashParts parts = splitAtSlashes(text);
    const std::optional<double> bearing = mcdu_number::readReal(parts.part[0]);
    const std::optional<double> distance = parts.slashes >= 1 ? mcdu_number::readReal(parts.part[1]) : std::nullopt;
    if (!bearing || !distance) {
        showMessage(u"FORMAT ERROR");
        return 0;
    }
    // The typed bearing is magnetic; adding the variation makes it true, so 90 with a variation of
    // 3 becomes 93 degrees.
    const double trueCourse = (*bearing + SimVars::getMagneticVariationDegrees()) * geodesy::kDegToRad;
    // The course is handed over turned round within the full circle, 93 degrees as 267. Passing it
    // unchanged would mirror the point to the other side of the meridian.
    const GeoPoint point = greatCircleDestination({leg->Lat, leg->Lon}, *distance, geodesy::kTwoPi - trueCourse);
    leg->Lat = point.latitude;
    leg->Lon = point.longitude;
    leg->ID = kNoDatabaseId;

    // The place's built points are numbered on from the last one in the plan.
    const std::u16string place(wideFieldView(leg->Name));
    int number = 1;
    if (const FlightPlan* plan = revisedPlan()) {
        for (int i = 0; i < plan->getLegCount(); ++i) {
            const std::u16string_view name = wideFieldView(plan->Legs[i].Name);
            // The place itself does not count; a name must begin with it and have something after
            // it.
            if (name.size() <= place.size() || name.substr(0, place.size()) != place) continue;
            const std::optional<int> n = mcdu_number::readInteger(name.substr(place.size()));
            const char16_t next = name[place.size()];
            // A later match replaces an earlier one, so with ABC01 and then ABC02 in the plan the
            // new point is ABC03. The test for a digit keeps a sign from being read as part of a
            // number.
            number = n && next >= u'0' && next <= u'9' && *n >= 0 && *n < 1000000 ? *n + 1 : 1;
        }
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d", number);
    copyWideField(leg->Name, place + wideOf(suffix));
    return 1;
}

// The two positions come from placeSlots_, which must both be filled before the call; the leg just
// receives the result. The text reads bearing, second place, bearing, hence parts 0 and 2.
int McduDisplay::makeRadialIntersectionWaypoint(std::u16string_view text, FlightPlanLeg* leg) {
    if (!leg) return 0;
    const SlashParts parts = splitAtSlashes(text);
    const std::optional<int> bearing1 = mcdu_number::readInteger(parts.part[0]);
    const std::optional<int> bearing2 = parts.slashes >= 2 ? mcdu_number::readInteger(parts.part[2]) : std::nullopt;
    if (!bearing1 || !bearing2) {
        showMessage(u"FORMAT ERROR");
        return 0;
    }
    const double variation = SimVars::getMagneticVariationDegrees();
    // The courses stay in degrees here, and the fraction the variation brings in is cut off: 90
    // with a variation of 3.7 gives 93.
    const double course1 = std::trunc(*bearing1 % 3600 + variation);
    const double course2 = std::trunc(*bearing2 % 3600 + variation);
    GeoPoint crossing;
    // Without a usable crossing the leg is left unchanged and the caller inserts nothing.
    if (!radialIntersection({placeSlots_[0].Lat, placeSlots_[0].Lon}, course1, {placeSlots_[1].Lat, placeSlots_[1].Lon},
                            course2, crossing)) {
        showMessage(u"NOT ALLOWED");
        return 0;
    }
    leg->Lat = crossing.latitude;
    leg->Lon = crossing.longitude;
    leg->ID = kNoDatabaseId;
    const std::u16string name =
        std::u16string(wideFieldView(placeSlots_[0].Name)) + u"-" + std::u16string(wideFieldView(placeSlots_[1].Name));
    copyWideField(leg->Name, name);
    return 1;
}
