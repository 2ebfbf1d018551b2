// The navigation database around the aircraft on the navigation display: the
// map cache's VORs, NDBs, airports and waypoints by their EFIS buttons, left
// to the plan drawing when a displayed plan names them, and the two tuned
// VORs always, in the tuned colours.
#include <algorithm>

#include "display/marker_shapes.h"
#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "fm/nav_item.h"
#include "fm/nav_map_cache.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"

namespace gfx = platform::gfx;

namespace {

// The tuned VORs borrow the armed-autopilot pen for their strokes, while their labels take a
// separate font colour slot.
constexpr int kTunedVorPenSlot = kNdPenApArm;
constexpr int kTunedLabelSlot = 8;   // "HeadingRangeFontColor"

}  // namespace

// Views the cache's items as one array starting at item 0, so the span must not be kept beyond the
// cache's contents. A missing cache or a count of 0 or less gives an empty span, over which the
// caller's loop does nothing.
std::span<const NavItem> NdDisplay::mapItems() const {
    SharedData* block = sharedBlock();
    const NavMapCache* cache = block ? block->getPointer<NavMapCache>(kSlotNavMapCache) : nullptr;
    if (!cache || cache->getItemCount() <= 0) return {};
    return {cache->getItem(0), static_cast<std::size_t>(cache->getItemCount())};
}

void NdDisplay::drawDatabaseSymbols() {
    SharedData* block = sharedBlock();
    Fmgc* f = fmgc();
    // An invalid position stops everything here, the tuned VORs included, even in PLAN, where the
    // centre is not the aircraft.
    if (!block || !f || !f->isPositionValid() || !graphics()) return;
    const bool plan = mode_ == kNdPlan;
    const GeoPosition* own = f->getPosition();
    const NdProjection projected = projection(plan ? planCentre() : GeoPoint{own->latitude, own->longitude}, plan);
    setWaypointLabelAlignment();
    const bool waypoints = block->getInt(kSlotEfisWaypoint) != 0, vors = block->getInt(kSlotEfisVord) != 0;
    const bool ndbs = block->getInt(kSlotEfisNdb) != 0, airports = block->getInt(kSlotEfisAirport) != 0;
    const NavItem* tuned[2] = {f->getVor1Station(), f->getVor2Station()};
    // These views point into the station records, so the records must stay in place until the last
    // loop has drawn them.
    const std::u16string_view tunedIdents[2] = {wideFieldView(tuned[0]->ident), wideFieldView(tuned[1]->ident)};
    // Only the first symbol pass (or the only one) looks the idents up.
    if (symbolPass_ != 2) planIdents_.gather(*f);
    for (const NavItem& item : mapItems()) {
        const std::u16string_view ident = wideFieldView(item.ident);
        const int kind = item.kind;
        // Kinds 1 and 2 are the VORs and share one button. A tuned one is left out here by its
        // ident, since the last loop draws it whatever the button says and it would otherwise
        // appear twice. The match ignores position, so another VOR with the same ident is left out
        // too.
        const bool shown = ((kind == 1 || kind == 2) && vors && ident != tunedIdents[0] && ident != tunedIdents[1]) ||
                           (kind == kNavItemNdb && ndbs) || (kind == kNavItemAirport && airports) ||
                           (kind == kNavItemWaypoint && waypoints);
        if (!shown) continue;
        // The plan draws its own waypoints.
        if (!symbolKept([&] { return !planIdents_.contains(ident); })) continue;
        const gfx::PointF at = projected.at({item.latitude, item.longitude});
        switch (kind) {
        case kNavItemNdb: drawNdbSymbol(at, ident); break;
        case kNavItemAirport: drawAirportSymbol(at, ident, kNdPenNavaid); break;
        case kNavItemWaypoint: drawWaypointSymbol(at, ident); break;
        // Only the VOR kinds get this far, because the test for shown has already dropped unknown
        // ones.
        default: drawVorSymbol(at, ident, false); break;
        }
    }
    // A station record never tuned has no ident: there is nothing to show.
    for (int r = 0; r < 2; ++r) {
        if (tunedIdents[r].empty()) continue;
        const gfx::PointF at = projected.at({tuned[r]->latitude, tuned[r]->longitude});
        drawVorSymbol(at, tunedIdents[r], true);
    }
    // The string format is shared with the other drawing, so the alignment changed for the labels
    // is put back to centre.
    if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
}

// A circle of half the symbol size with four ticks running outward from it: with a size of 10 the
// circle has radius 5 and each tick spans 5 to 10 from the centre. Being tuned changes the
// colours, not the shape.
void NdDisplay::drawVorSymbol(gfx::PointF at, std::u16string_view ident, bool tuned) {
    gfx::Graphics* g = graphics();
    const int slot = tuned ? kTunedVorPenSlot : kNdPenNavaid;
    const float s = layout_.waypointSize, x = at.x, y = at.y;
    if (gfx::Pen* p = pen(slot); g && p && partShown([&] { return shapeInk(at, s, slot); })) {
        // The circle is tested with its own smaller box, as it can lie outside the map area while
        // a tick still reaches in.
        if (edgeCallShown(shapeInk(at, s / 2, slot))) drawCircle(*g, *p, at, s / 2);
        edgeLine(*p, {x - s, y}, {x - s / 2, y});
        edgeLine(*p, {x + s, y}, {x + s / 2, y});
        edgeLine(*p, {x, y - s}, {x, y - s / 2});
        edgeLine(*p, {x, y + s}, {x, y + s / 2});
    }
    // The slot passed here counts only for an untuned station; drawSymbolLabel replaces it when
    // tuned is set.
    drawSymbolLabel(at, ident, kNdPenNavaid, tuned);
}

void NdDisplay::drawNdbSymbol(gfx::PointF at, std::u16string_view ident) {
    gfx::Graphics* g = graphics();
    const float r = layout_.waypointSize / 2;
    // The visibility test covers the circle alone. The label sits at an offset and is tested
    // separately, so it can show when the circle does not.
    if (gfx::Pen* p = pen(kNdPenNavaid); g && p && partShown([&] { return shapeInk(at, r, kNdPenNavaid); }))
        drawCircle(*g, *p, at, r);
    drawSymbolLabel(at, ident, kNdPenNavaid, false);
}

void NdDisplay::drawAirportSymbol(gfx::PointF at, std::u16string_view ident, int slot) {
    gfx::Graphics* g = graphics();
    const float s = layout_.waypointSize, x = at.x, y = at.y;
    if (gfx::Pen* p = pen(slot); g && p && partShown([&] { return shapeInk(at, s, slot); })) {
        // Four strokes through the centre, upright and diagonal, make an eight-armed star. The
        // diagonals run to the corners of the square and so are longer than the upright arms.
        edgeLine(*p, {x - s, y}, {x + s, y});
        edgeLine(*p, {x, y - s}, {x, y + s});
        edgeLine(*p, {x - s, y - s}, {x + s, y + s});
        edgeLine(*p, {x + s, y - s}, {x - s, y + s});
    }
    drawSymbolLabel(at, ident, slot, false);
}

void NdDisplay::drawWaypointSymbol(gfx::PointF at, std::u16string_view ident) {
    gfx::Graphics* g = graphics();
    const float h = layout_.waypointSize / 2;
    if (gfx::Pen* p = pen(kNdPenNavaid); g && p && partShown([&] { return shapeInk(at, h, kNdPenNavaid); })) {
        // Screen y grows downwards, so the base lies at +h and the apex at -h points up.
        const gfx::PointF v[] = {{at.x - h, at.y + h}, {at.x + h, at.y + h}, {at.x, at.y - h}};
        g->drawPolygon(*p, v);
    }
    drawSymbolLabel(at, ident, kNdPenNavaid, false);
}

// Skips a single stroke only when symbolPass_ is 2 and its box is wholly outside the map area; in
// other passes the answer is true.
bool NdDisplay::edgeCallShown(const NdInkBox& ink) const {
    return symbolPass_ != 2 || mapArea_.placeOf(ink.box) != NdMapArea::Place::outside;
}

// Callers must have checked graphics() first, as it is used here without a test. A pen thinner
// than 1 counts as 1 wide, so that a fine line along the border is not dropped too early.
void NdDisplay::edgeLine(const gfx::Pen& p, gfx::PointF a, gfx::PointF b) {
    if (symbolPass_ == 2 && mapArea_.placeOfLine(a, b, std::max(p.width(), 1.0f)) == NdMapArea::Place::outside) return;
    graphics()->drawLine(p, a, b);
}

void NdDisplay::drawSymbolLabel(gfx::PointF at, std::u16string_view ident, int slot, bool tuned) {
    const LayoutPoint offset = layout_.waypointLabelOffset;
    const gfx::PointF label{at.x + offset.x, at.y + offset.y};
    if (partShown([&] { return labelInk(ident, label); }))
        drawText(std::u16string(ident), kNdFontPlan, tuned ? kTunedLabelSlot : slot, label);
}
