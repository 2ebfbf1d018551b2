// The navigation database around the aircraft on the navigation display: the
// map cache's VORs, NDBs, airports and waypoints by their EFIS buttons, left
// to the plan drawing when a displayed plan names them, and the two tuned
// VORs always, in the tuned colours.
#include "display/marker_shapes.h"
#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "fm/nav_item.h"
#include "fm/nav_map_cache.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kTunedVorPenSlot = kNdPenApArm;
constexpr int kTunedLabelSlot = 8;   // "HeadingRangeFontColor"

}  // namespace

std::span<const NavItem> NdDisplay::mapItems() const {
    SharedData* block = sharedBlock();
    const NavMapCache* cache = block ? block->getPointer<NavMapCache>(kSlotNavMapCache) : nullptr;
    if (!cache || cache->getItemCount() <= 0) return {};
    return {cache->getItem(0), static_cast<std::size_t>(cache->getItemCount())};
}

void NdDisplay::drawDatabaseSymbols() {
    SharedData* block = sharedBlock();
    Fmgc* f = fmgc();
    if (!block || !f || !f->isPositionValid() || !graphics()) return;
    const bool plan = mode_ == kNdPlan;
    const GeoPosition* own = f->getPosition();
    const GeoPoint centre = plan ? planCentre() : GeoPoint{own->latitude, own->longitude};
    setWaypointLabelAlignment();
    const bool waypoints = block->getInt(kSlotEfisWaypoint) != 0, vors = block->getInt(kSlotEfisVord) != 0;
    const bool ndbs = block->getInt(kSlotEfisNdb) != 0, airports = block->getInt(kSlotEfisAirport) != 0;
    const NavItem* tuned[2] = {f->getVor1Station(), f->getVor2Station()};
    const std::u16string_view tunedIdents[2] = {wideFieldView(tuned[0]->ident), wideFieldView(tuned[1]->ident)};
    const float s = layout_.waypointSize;
    for (const NavItem& item : mapItems()) {
        const std::u16string_view ident = wideFieldView(item.ident);
        const int kind = item.kind;
        const bool shown = ((kind == 1 || kind == 2) && vors && ident != tunedIdents[0] && ident != tunedIdents[1]) ||
                           (kind == kNavItemNdb && ndbs) || (kind == kNavItemAirport && airports) ||
                           (kind == kNavItemWaypoint && waypoints);
        if (!shown) continue;
        gfx::PointF at{};
        // Off the map nothing of it would show, and the plan draws its own waypoints.
        const bool drawn = symbolShown([&] {
            at = projectPosition(centre, {item.latitude, item.longitude}, plan);
            if (f->isIdentInFlightPlans(ident, -1)) return NdInkBox{};
            switch (kind) {
            case kNavItemNdb: return navaidInk(at, ident, s / 2, kNdPenNavaid);
            case kNavItemAirport: return airportInk(at, ident, kNdPenNavaid);
            case kNavItemWaypoint: return navaidInk(at, ident, s / 2, kNdPenNavaid);
            default: return navaidInk(at, ident, s, kNdPenNavaid);
            }
        });
        if (!drawn) continue;
        // The second pass has the place but not the point.
        if (symbolPass_ == 2) at = projectPosition(centre, {item.latitude, item.longitude}, plan);
        switch (kind) {
        case kNavItemNdb: drawNdbSymbol(at, ident); break;
        case kNavItemAirport: drawAirportSymbol(at, ident, kNdPenNavaid); break;
        case kNavItemWaypoint: drawWaypointSymbol(at, ident); break;
        default: drawVorSymbol(at, ident, false); break;
        }
    }
    // A station record never tuned has no ident: there is nothing to show.
    for (int r = 0; r < 2; ++r) {
        if (tunedIdents[r].empty()) continue;
        const gfx::PointF at = projectPosition(centre, {tuned[r]->latitude, tuned[r]->longitude}, plan);
        if (symbolShown([&] { return navaidInk(at, tunedIdents[r], s, kTunedVorPenSlot); }))
            drawVorSymbol(at, tunedIdents[r], true);
    }
    if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
}

NdInkBox NdDisplay::navaidInk(gfx::PointF at, std::u16string_view ident, float reach, int penSlot) {
    const LayoutPoint offset = layout_.waypointLabelOffset;
    NdInkBox ink;
    ink.add(at, reach + penReach(penSlot));
    ink.add(textBox(ident, kNdFontPlan, {at.x + offset.x, at.y + offset.y}, waypointLabelAlignment()));
    return ink;
}

NdInkBox NdDisplay::airportInk(gfx::PointF at, std::u16string_view ident, int slot) {
    return navaidInk(at, ident, layout_.waypointSize, slot);
}

void NdDisplay::drawVorSymbol(gfx::PointF at, std::u16string_view ident, bool tuned) {
    gfx::Graphics* g = graphics();
    const int slot = tuned ? kTunedVorPenSlot : kNdPenNavaid;
    if (gfx::Pen* p = pen(slot); g && p) {
        const float s = layout_.waypointSize, x = at.x, y = at.y;
        drawCircle(*g, *p, at, s / 2);
        g->drawLine(*p, {x - s, y}, {x - s / 2, y});
        g->drawLine(*p, {x + s, y}, {x + s / 2, y});
        g->drawLine(*p, {x, y - s}, {x, y - s / 2});
        g->drawLine(*p, {x, y + s}, {x, y + s / 2});
    }
    drawSymbolLabel(at, ident, kNdPenNavaid, tuned);
}

void NdDisplay::drawNdbSymbol(gfx::PointF at, std::u16string_view ident) {
    gfx::Graphics* g = graphics();
    if (gfx::Pen* p = pen(kNdPenNavaid); g && p) drawCircle(*g, *p, at, layout_.waypointSize / 2);
    drawSymbolLabel(at, ident, kNdPenNavaid, false);
}

void NdDisplay::drawAirportSymbol(gfx::PointF at, std::u16string_view ident, int slot) {
    gfx::Graphics* g = graphics();
    if (gfx::Pen* p = pen(slot); g && p) {
        const float s = layout_.waypointSize, x = at.x, y = at.y;
        g->drawLine(*p, {x - s, y}, {x + s, y});
        g->drawLine(*p, {x, y - s}, {x, y + s});
        g->drawLine(*p, {x - s, y - s}, {x + s, y + s});
        g->drawLine(*p, {x + s, y - s}, {x - s, y + s});
    }
    drawSymbolLabel(at, ident, slot, false);
}

void NdDisplay::drawWaypointSymbol(gfx::PointF at, std::u16string_view ident) {
    gfx::Graphics* g = graphics();
    if (gfx::Pen* p = pen(kNdPenNavaid); g && p) {
        const float h = layout_.waypointSize / 2;
        const gfx::PointF v[] = {{at.x - h, at.y + h}, {at.x + h, at.y + h}, {at.x, at.y - h}};
        g->drawPolygon(*p, v);
    }
    drawSymbolLabel(at, ident, kNdPenNavaid, false);
}

void NdDisplay::drawSymbolLabel(gfx::PointF at, std::u16string_view ident, int slot, bool tuned) {
    const LayoutPoint offset = layout_.waypointLabelOffset;
    drawText(std::u16string(ident), kNdFontPlan, tuned ? kTunedLabelSlot : slot, {at.x + offset.x, at.y + offset.y});
}
