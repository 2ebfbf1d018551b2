// The FMGC's plans on the navigation display: every leg projected about the
// aircraft (or the PLAN centre), the route lines and turn arcs, the waypoints
// with idents and constraints, the pseudo waypoints of the vertical profile
// and the departure and arrival runways. The temporary plan is drawn over
// the active one while the MCDU shows it.
#include <algorithm>
#include <array>
#include <cmath>

#include "display/marker_shapes.h"
#include "platform/gfx/path.h"
#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// Feet to metres, then metres to nautical miles: 10,000 ft gives about 3,048 m, or 1.646 NM.
constexpr double kFeetToNm = 0.30480370641307 * 0.00053995;
// Floors in screen units for the runway symbol, so that a runway stays readable at ranges where
// its true size would shrink to a few pixels.
constexpr float kMinRunwayLength = 40, kMinRunwayWidth = 20;
// Radius of the constraint circle in waypoint sizes. The diamond reaches one size from its point,
// so 1.8 leaves a gap around it.
constexpr float kConstraintCircle = 1.8f;
// Pen slots the plan roles use besides the base's waypoint and route slots.
constexpr int kConstraintSlot = kNdPenApEngage;
constexpr int kLevelOffSlot = kNdPenObi;
constexpr int kTemporaryRouteSlot = 33, kTemporaryWaypointSlot = 34;
// One vertex every 2 degrees. The straight sides fall short of the true circle by at most 1 -
// cos(1°) of the radius, about 0.08 pixel at a radius of 500.
constexpr int kClipCircleVertices = 180;

// The stored count is clamped to the array's capacity, so loops bounded by this value stay inside
// Legs even when LegCount is negative or too large.
int legCountOf(const FlightPlan& plan) { return std::clamp(plan.LegCount, 0, FlightPlan::kMaxLegs); }

// Lateral modes in which drawRouteLines gives the active plan the inactive route pen.
bool headingLateralMode(int mode) { return mode == 3 || mode == 4 || mode == 8; }

// Reads what drawFlightPlan projected earlier in the same frame. Before that step the leg still
// holds an older position.
gfx::PointF screenPoint(const FlightPlanLeg& leg) { return {leg.ScreenPosition[0], leg.ScreenPosition[1]}; }

// The number as printf's "%0*d" writes it (the sign within the width), without
// formatting through it: the constraints are written for every leg every frame.
void appendDecimal(std::u16string& out, int value, int width) {
    // Ten digits are the most a 32-bit magnitude needs. They come out lowest first, so the last
    // loop writes them backwards.
    char16_t digits[12];
    int n = 0;
    // Through unsigned, so that the most negative number has its digits too.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The body runs at least once, so that zero is written as "0" and not as nothing.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // The sign goes before the padding and counts towards the width: -5 at width 3 gives "-05".
    // The width is a minimum, so 12345 at width 3 keeps its five digits.
    if (value < 0) out.push_back(u'-');
    for (int pad = n + (value < 0 ? 1 : 0); pad < width; ++pad) out.push_back(u'0');
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

// Returns the ARC map's clip, the compass circle cut by the plan outline, or null when there is no
// outline shape. The region belongs to this object and is rebuilt when the radius or an outline
// corner changes, so a caller must not keep the pointer past the next call.
const gfx::Region* NdDisplay::arcMapClip() {
    if (!flightPlanClip_ || flightPlanClip_->shapes().empty()) return nullptr;
    const std::vector<gfx::PathElement>& elements = flightPlanClip_->shapes().front().elements;
    const float radius = layout_.modes[kNdArc].radius;
    std::size_t corners = 0;
    // The cached region is reused on an exact match of radius and corners. The loop compares
    // corner by corner, and the count check after it catches an outline that has become shorter
    // than the cached one.
    bool same = arcMapClip_ && radius == arcMapClipRadius_;
    for (const gfx::PathElement& e : elements) {
        if (e.kind != gfx::PathElement::Kind::move && e.kind != gfx::PathElement::Kind::line) continue;
        same = same && corners < arcMapClipSource_.size() &&
               arcMapClipSource_[corners].x == static_cast<float>(e.p[0].x) &&
               arcMapClipSource_[corners].y == static_cast<float>(e.p[0].y);
        ++corners;
    }
    if (same && corners == arcMapClipSource_.size()) return arcMapClip_.get();
    std::vector<gfx::PointF> outline;
    for (const gfx::PathElement& e : elements)
        if (e.kind == gfx::PathElement::Kind::move || e.kind == gfx::PathElement::Kind::line)
            outline.push_back({static_cast<float>(e.p[0].x), static_cast<float>(e.p[0].y)});
    // Cairo clips to one shape cheaply, but to two intersected shapes at a high price
    // in every later drawing call: the circle is cut by the convex plan outline here, once.
    std::vector<gfx::PointF> shape;
    // The circle starts at the top and runs clockwise on the screen, about (0, 0), which is the
    // compass centre in these coordinates.
    for (int i = 0; i < kClipCircleVertices; ++i) {
        const double a = geodesy::kTwoPi * i / kClipCircleVertices;
        shape.push_back({static_cast<float>(radius * std::sin(a)), static_cast<float>(-radius * std::cos(a))});
    }
    // The mean of the corners lies inside a convex outline. It tells which side of an edge is the
    // inner one, so the outline may run either way round.
    gfx::PointF middle{0, 0};
    for (const gfx::PointF& p : outline) middle = {middle.x + p.x / outline.size(), middle.y + p.y / outline.size()};
    // Each outline edge in turn cuts the shape left by the edges before it. This is right for a
    // convex outline only. A repeated corner makes an edge of no length, for which side() is 0
    // everywhere, so it cuts nothing.
    for (std::size_t k = 0; k < outline.size() && !shape.empty(); ++k) {
        const gfx::PointF a = outline[k], b = outline[(k + 1) % outline.size()];
        auto side = [&](gfx::PointF p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        const bool inner = side(middle) >= 0;
        auto inside = [&](gfx::PointF p) { return inner ? side(p) >= 0 : side(p) <= 0; };
        std::vector<gfx::PointF> kept;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const gfx::PointF p = shape[i], q = shape[(i + 1) % shape.size()];
            if (inside(p)) kept.push_back(p);
            // The side of the shape from p to q crosses the edge, so the crossing point becomes a
            // new corner. With side(p) = 3 and side(q) = -1, t is 3/4. The divisor cannot be zero,
            // as the two points lie on different sides.
            if (inside(p) != inside(q)) {
                const float t = side(p) / (side(p) - side(q));
                kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        shape = std::move(kept);
    }
    gfx::Path path;
    path.addPolygon(shape);
    arcMapClip_ = std::make_unique<gfx::Region>(path);
    // The corners and the radius are kept with the region: they are the key of the next
    // comparison, and mapClip hands them to mapArea_.
    arcMapClipSource_ = std::move(outline);
    arcMapClipRadius_ = radius;
    return arcMapClip_.get();
}

// Returns the clip of the current mode and sets mapArea_ to the same outline, so that the tests of
// what lies inside or outside agree with the clip. ARC without a plan outline falls back to the
// circular clip.
const gfx::Region* NdDisplay::mapClip() {
    if (mode_ == kNdArc)
        if (const gfx::Region* clip = arcMapClip()) {
            // Reads the members that arcMapClip has just brought up to date, so this has to follow
            // that call.
            mapArea_.set(arcMapClipRadius_, arcMapClipSource_);
            return clip;
        }
    const gfx::Region* clip = circularClip();
    mapArea_.set(clip ? modeLayout().radius : 0.0f, {});
    return clip;
}

// Measures a text with the given horizontal alignment and the line alignment of the current string
// format. Without a graphics or a font the result is an empty box at the point.
gfx::RectF NdDisplay::textBox(std::u16string_view text, int fontSlot, gfx::PointF at, gfx::StringAlignment alignment) {
    gfx::Graphics* g = graphics();
    const gfx::Font* f = font(fontSlot);
    if (!g || !f) return {at.x, at.y, 0, 0};
    gfx::StringFormat format;
    format.setAlignment(alignment);
    if (const gfx::StringFormat* current = stringFormat()) format.setLineAlignment(current->lineAlignment());
    return textSizes_.boxAt(*g, *f, text, at, &format);
}

// The label grows away from its symbol: with an offset to the right the text starts at the offset
// point, with one to the left it ends there, and with none it is centred.
gfx::StringAlignment NdDisplay::waypointLabelAlignment() const {
    const float x = layout_.waypointLabelOffset.x;
    return x > 0 ? gfx::StringAlignment::near : x < 0 ? gfx::StringAlignment::far : gfx::StringAlignment::center;
}

float NdDisplay::penReach(int slot) {
    // Half the width beside a line, and the miters of the symbols' corners beyond it;
    // a pen narrower than a pixel is drawn a pixel wide.
    const gfx::Pen* p = pen(slot);
    // A pen 2 wide reaches 3, and one 0.5 wide counts as 1 and reaches 1.5. A slot without a pen
    // adds nothing.
    return p ? 1.5f * std::max(p->width(), 1.0f) : 0.0f;
}

gfx::PointF NdDisplay::projectPosition(const GeoPoint& centre, const GeoPoint& position, bool planMode) const {
    return projection(centre, planMode).at(position);
}

// Builds the map's projection: PLAN turns it by the magnetic variation, the other modes by the
// true heading. The scale is pixels per nautical mile, so a radius of 400 at range 40 gives 10. A
// range of zero or less gives scale 0 instead of a division by zero.
NdProjection NdDisplay::projection(const GeoPoint& centre, bool planMode) const {
    NdProjection p;
    const double turn = planMode ? SimVars::getMagneticVariationDegrees() * geodesy::kDegToRad
                                 : SimVars::getTrueHeadingRadians();
    p.set(centre, turn, range_ > 0 ? modeLayout().radius / range_ : 0.0f);
    return p;
}

// The result bounds the plan index: 0 is the active plan and 1 the temporary one. Loops run
// upwards, which puts the temporary plan on top.
int NdDisplay::drawnPlanCount() const {
    const Fmgc* f = fmgc();
    return f && f->isTemporaryPlanShown() ? 2 : 1;
}

FlightPlan* NdDisplay::shownPlan() const {
    Fmgc* f = fmgc();
    if (!f) return nullptr;
    return f->isTemporaryPlanShown() ? f->getTemporaryFlightPlan() : f->getActiveFlightPlan();
}

// Returns the position the PLAN picture is centred on: the chosen leg of the shown plan, or the
// aircraft when the plan has fewer than two legs or there is no shared block. It also writes to
// the shared block.
GeoPoint NdDisplay::planCentre() {
    Fmgc* f = fmgc();
    if (!f) return {};
    const GeoPosition* own = f->getPosition();
    const GeoPoint aircraft{own->latitude, own->longitude};
    const FlightPlan* plan = shownPlan();
    const int count = legCountOf(*plan);
    SharedData* block = sharedBlock();
    if (count < 2 || !block) return aircraft;
    // The MCDU scrolls the word; it stays on a leg of the plan.
    const int centre = std::clamp(block->getInt(kSlotPlanCentreLeg), 0, count - 1);
    // The clamped value is stored back, so a word that ran past the end does not have to be
    // scrolled back through the excess: with 10 legs, 15 becomes 9.
    block->setInt(kSlotPlanCentreLeg, centre);
    const FlightPlanLeg* leg = plan->getLeg(centre);
    return leg ? GeoPoint{leg->Lat, leg->Lon} : aircraft;
}

void NdDisplay::setWaypointLabelAlignment() {
    if (gfx::StringFormat* format = stringFormat()) format->setAlignment(waypointLabelAlignment());
}

// Draws the plans in a fixed order: project the legs of both plans, draw the route lines, then the
// symbols. The later steps read ScreenPosition, projectionPlan_ and planProjection_, so these must
// be set first. Nothing is drawn without a valid position.
void NdDisplay::drawFlightPlan(bool planMode) {
    gfx::Graphics* g = graphics();
    Fmgc* f = fmgc();
    if (!g || !f || !f->isPositionValid()) return;
    if (mode_ == kNdArc)
        if (const gfx::Region* clip = arcMapClip()) g->setClip(*clip);
    const int selector = efisSelector();
    if (selector == kEfisRoseLs || selector == kEfisRoseVor) return;
    // Kept for drawRouteLines and drawRunwaySymbol, which must turn their arcs and runways the
    // same way as the projected points.
    projectionPlan_ = planMode;
    const GeoPosition* own = f->getPosition();
    planProjection_ = projection(planMode ? planCentre() : GeoPoint{own->latitude, own->longitude}, planMode);
    for (int c = 0; c < drawnPlanCount(); ++c) {
        FlightPlan& plan = *f->getFlightPlan(c);
        const int count = legCountOf(plan);
        const RunwayRecord& departure = plan.DepartureRunway;
        const RunwayRecord& arrival = plan.ArrivalRunway;
        for (int i = 0; i < count; ++i) {
            FlightPlanLeg& leg = plan.Legs[i];
            GeoPoint at{leg.Lat, leg.Lon};
            // With a runway chosen, the airport's leg is placed at the runway's own position, so
            // that the route line meets the runway symbol.
            if (i == plan.DepartureIndex && departure.ID >= 0) at = {departure.Lat, departure.Lon};
            else if (i == plan.ArrivalIndex && arrival.ID >= 0) at = {arrival.Lat, arrival.Lon};
            const gfx::PointF p = planProjection_.at(at);
            leg.ScreenPosition[0] = p.x;
            leg.ScreenPosition[1] = p.y;
        }
    }
    drawRouteLines();
    // Called for mapArea_ as well as for the region: the symbol code tests its ink against that
    // area.
    const gfx::Region* clip = mapClip();
    // Without the drawing caches every symbol goes through the clip, in the plans' and the
    // map's order: the picture the passes must give.
    if (!clip || !drawingCaches()) {
        drawFlightPlans();
        drawDatabaseSymbols();
        return;
    }
    g->resetClip();
    // The list is emptied once, while the cursor goes back to the start for each pass. Both passes
    // must therefore ask partShown about the same symbols in the same order, or the second would
    // read another symbol's place.
    places_.clear();
    for (int pass : {1, 2}) {
        // The first pass draws with the clip off and the second with it on, so the costly clipping
        // is limited to the second.
        if (pass == 2) g->setClip(*clip);
        symbolPass_ = pass;
        placeCursor_ = 0;
        drawFlightPlans();
        drawDatabaseSymbols();
    }
    // Zero means that no passes are running; drawFlightPlans tests for it before it leaves out
    // legs off the map.
    symbolPass_ = 0;
}

// Chooses the pen and the turn of the arcs for each shown plan. The lines between legs need no
// heading, as their end points are already projected; the arcs' angles do.
void NdDisplay::drawRouteLines() {
    gfx::Graphics* g = graphics();
    Fmgc* f = fmgc();
    if (!g || !f) return;
    const AutoflightLogic* af = autoflight();
    const float heading = projectionPlan_ ? 0.0f : static_cast<float>(SimVars::getMagneticHeadingDegrees());
    const float pixelsPerNm = range_ > 0 ? modeLayout().radius / range_ : 0.0f;
    for (int c = 0; c < drawnPlanCount(); ++c) {
        const FlightPlan& plan = *f->getFlightPlan(c);
        // A plan of two legs or fewer gets no route line, though its symbols are still drawn.
        if (legCountOf(plan) <= 2) continue;
        // The temporary plan's colour goes before the lateral mode. Without autoflight logic the
        // active plan keeps the active route pen.
        const int slot = c == 1                                          ? kTemporaryRouteSlot
                         : af && headingLateralMode(af->getLateralMode()) ? kNdPenInactiveRoute
                                                                          : kNdPenActiveRoute;
        if (gfx::Pen* p = pen(slot)) drawRoute(plan, *p, pixelsPerNm, heading);
    }
}

// Walks the legs from the first displayed one and draws turn arcs at once, while straight lines
// are either drawn at once or gathered into two paths. The inside path holds lines wholly within
// the map and is drawn without the clip; the edge path is drawn under it.
void NdDisplay::drawRoute(const FlightPlan& plan, gfx::Pen& p, float pixelsPerNm, float heading) {
    gfx::Graphics* g = graphics();
    const Fmgc* f = fmgc();
    const int count = legCountOf(plan);
    const int first = std::max(f->getDisplayFirstLegIndex(), 0);
    // The legs of one opaque solid pen look the same in one path as one by one; of
    // another pen (a dash, an arrow head, a see-through colour) each is its own call.
    // Aliased, each leg is drawn in place row by row: one path's mask would be as
    // large as the map and new every frame the map moves.
    const bool gathered = (p.color() >> 24) == 0xFF && p.dashPattern().empty() && p.endCap() != gfx::LineCap::arrow &&
                          drawingCaches() && antiAliasing();
    const gfx::Region* clip = mapClip();
    // Beside a line its ink reaches half the width (the width for a narrower pen, as it is drawn a pixel wide).
    const float reach = std::max(p.width(), 1.0f);
    // The paths are members reused by each call. Left filled, they would draw the previous plan's
    // lines again in this plan's pen.
    insideRoute_.reset();
    edgeRoute_.reset();
    // Index of the leg the line runs to. It only moves forward, so pseudo waypoints are passed
    // over once: with fixes at 4 and 6 and a pseudo waypoint at 5, leg 4 joins 6, leg 5 is skipped
    // and leg 6 looks from 7.
    int next = first + 1;
    for (int j = first; j < count - 1; ++j) {
        const FlightPlanLeg& r = plan.Legs[j];
        if (r.Type == kLegPseudo || r.Type == kLegDiscontinuity || r.Type == kLegEnd) continue;
        if (r.Type == kLegArc) {
            // An arc leg's position is the centre of its turn, and its radius is in nautical
            // miles: 2 NM at 10 pixels per NM gives 20 pixels.
            const float radius = pixelsPerNm * r.TurnRadius;
            // Written as a negated comparison so that a NaN radius is skipped along with zero and
            // negative ones.
            if (!(radius > 0) || !std::isfinite(radius)) continue;
            const gfx::PointF o = screenPoint(r);
            NdInkBox ink;
            ink.add(o, radius + reach);
            if (mapArea_.placeOf(ink.box) == NdMapArea::Place::outside && drawingCaches()) continue;
            // The leg's angles count from north and drawArc's from the x axis, hence the 90
            // degrees: on heading 0, angle 90 becomes 0. The sweep is a difference, so the heading
            // drops out of it, and its sign gives the direction of the turn.
            g->drawArc(p, {o.x - radius, o.y - radius, 2 * radius, 2 * radius}, r.StartAngle - 90.0f - heading,
                       r.EndAngle - r.StartAngle);
            continue;
        }
        next = std::max(next, j + 1);
        while (next < count && plan.Legs[next].Type == kLegPseudo) ++next;
        if (next >= count) break;
        const int kind = plan.Legs[next].Type;
        // No line is drawn up to a discontinuity, an arc or the end. The gap at a discontinuity
        // stays open, and the arc leg draws its own curve.
        if (kind == kLegDiscontinuity || kind == kLegArc || kind == kLegEnd) continue;
        const gfx::PointF a = screenPoint(r), b = screenPoint(plan.Legs[next]);
        const NdMapArea::Place place = mapArea_.placeOfLine(a, b, reach);
        // Lines off the map are left out only when the drawing caches are on; otherwise they are
        // drawn and the clip removes them.
        if (place == NdMapArea::Place::outside && drawingCaches()) continue;
        if (!gathered) {
            g->drawLine(p, a, b);
            continue;
        }
        // The inside path needs a region to put back afterwards, so without a clip the lines go
        // into the edge path.
        gfx::Path& route = place == NdMapArea::Place::inside && clip ? insideRoute_ : edgeRoute_;
        route.addLine(a, b);
        // Each leg its own figure, ends square as the lines one by one.
        route.startFigure();
    }
    if (!insideRoute_.data().empty()) {
        g->resetClip();
        g->drawPath(p, insideRoute_);
        // The clip is put back before the edge path, and for the direct calls of the next plan.
        g->setClip(*clip);
    }
    if (!edgeRoute_.data().empty()) g->drawPath(p, edgeRoute_);
}

// Fills the two texts and returns whether the waypoint is circled. The circle depends on the leg
// alone, while the texts also need the constraint selection, so a constrained leg can return true
// with both texts empty.
bool NdDisplay::constraintTexts(const FlightPlan& plan, int i, std::u16string& altitude, std::u16string& speed) const {
    const FlightPlanLeg& leg = plan.Legs[i];
    const Fmgc* f = fmgc();
    const SharedData* block = sharedBlock();
    const bool texts = block && block->getInt(kSlotEfisConstraint) != 0;
    // A soft altitude constraint counts as none here: it brings neither a circle nor a text.
    const bool hasAltitude =
        leg.AltitudeConstraintType != kAltitudeConstraintNone && leg.AltitudeConstraintType != kAltitudeConstraintSoft;
    const bool hasSpeed = leg.HasSpeedConstraint && !leg.HoldFix;
    altitude.clear();
    speed.clear();
    if (hasAltitude && texts) {
        const int feet = leg.AltitudeConstraint;
        // Below the transition altitude the constraint is written in feet, otherwise as a flight
        // level. With a transition altitude of 5000, 4000 gives "4000" and 6000 gives "FL060".
        // Without an FMGC the flight level form is used.
        if (f && feet < f->getTransitionAltitude()) {
            appendDecimal(altitude, feet, 1);
        } else {
            altitude = u"FL";
            appendDecimal(altitude, feet / 100, 3);
        }
    }
    if (hasSpeed && texts) appendDecimal(speed, leg.SpeedConstraint, 1);
    return hasAltitude || hasSpeed;
}

// Puts the altitude one line below the ident and the speed two lines below. The speed keeps its
// line when there is no altitude, so the place of a number tells which it is.
void NdDisplay::drawConstraints(const FlightPlan& plan, int i, gfx::PointF at, float lineHeight) {
    std::u16string altitude, speed;
    const bool circled = constraintTexts(plan, i, altitude, speed);
    const LayoutPoint offset = layout_.waypointLabelOffset;
    const gfx::PointF altitudeAt{at.x + offset.x, at.y + offset.y + lineHeight};
    const gfx::PointF speedAt{at.x + offset.x, at.y + offset.y + 2 * lineHeight};
    if (!altitude.empty() && partShown([&] { return labelInk(altitude, altitudeAt); }))
        drawText(altitude, kNdFontPlan, kConstraintSlot, altitudeAt);
    if (!speed.empty() && partShown([&] { return labelInk(speed, speedAt); }))
        drawText(speed, kNdFontPlan, kConstraintSlot, speedAt);
    const float radius = kConstraintCircle * layout_.waypointSize;
    // The circle does not depend on the texts, so it is drawn even with the constraint texts
    // switched off.
    if (circled && partShown([&] { return shapeInk(at, radius, kConstraintSlot); }))
        if (gfx::Pen* p = pen(kConstraintSlot)) drawCircle(*graphics(), *p, at, radius);
}

NdInkBox NdDisplay::shapeInk(gfx::PointF at, float reach, int penSlot) {
    NdInkBox ink;
    ink.add(at, reach + penReach(penSlot));
    return ink;
}

// Measures with the waypoint label alignment. Text tested with this box must be drawn with the
// same alignment set, or the box and the ink would part.
NdInkBox NdDisplay::labelInk(std::u16string_view text, gfx::PointF at) {
    NdInkBox ink;
    ink.add(textBox(text, kNdFontPlan, at, waypointLabelAlignment()));
    return ink;
}

// Draws the symbols, idents and constraints of the shown plans from positions already projected.
// In the two-pass mode it runs twice a frame, so its choices must come out the same both times.
void NdDisplay::drawFlightPlans() {
    gfx::Graphics* g = graphics();
    Fmgc* f = fmgc();
    if (!g || !f) return;
    const float lineHeight = static_cast<float>(fontSlot(kNdFontPlan).size);
    setWaypointLabelAlignment();
    const float s = layout_.waypointSize;
    const LayoutPoint offset = layout_.waypointLabelOffset;
    const int plans = drawnPlanCount();
    const int first = std::max(f->getDisplayFirstLegIndex(), 0);
    // How far any part of a leg's symbol, ident and constraints can reach from
    // its point, but for the ident's own width: the largest symbol's 4 sizes
    // with its pen, the label's offset and three lines below it.
    float penMargin = 0;
    constexpr std::array<int, 6> kSymbolPens{kNdPenWaypoint, kNdPenNextWaypoint, kTemporaryWaypointSlot,
                                             kNdPenForeground, kLevelOffSlot, kConstraintSlot};
    for (int slot : kSymbolPens)
        penMargin = std::max(penMargin, penReach(slot));
    // For size 5, pen margin 3, offset (10, 0) and line height 16 this is 20 + 3 + 10 + 0 + 48 =
    // 81.
    const float symbolReach = 4 * s + penMargin + std::fabs(offset.x) + std::fabs(offset.y) + 3 * lineHeight;
    for (int c = 0; c < plans; ++c) {
        FlightPlan& plan = *f->getFlightPlan(c);
        const int count = legCountOf(plan);
        const int next = plan.getDisplayNextLegIndex();
        for (int i = first; i < count; ++i) {
            const FlightPlanLeg& leg = plan.Legs[i];
            const int kind = leg.Type;
            // These legs have no symbol of their own. Virtual and join legs still carry the route
            // line, as drawRoute does not skip them.
            if (kind == kLegVirtual || kind == kLegDiscontinuity || kind == kLegArc || kind == kLegJoin ||
                kind == kLegEnd || leg.Usage == kUsageHold)
                continue;
            const std::u16string_view name = wideFieldView(leg.Name);
            const gfx::PointF at = screenPoint(leg);
            // In the passes a leg wholly off the map draws nothing: it is left before its
            // texts are measured, so a long route costs what lies within the range. A text
            // is taken as at most 1.5 of the font's size a character, the constraints' six.
            if (symbolPass_ != 0 && kind != kLegAirport) {
                NdInkBox reach;
                // A four-letter name counts as six characters, as a constraint text may be longer
                // than the ident: at line height 16 that adds 144.
                reach.add(at, symbolReach + 1.5f * lineHeight * static_cast<float>(std::max<std::size_t>(name.size(), 6)));
                if (mapArea_.placeOf(reach.box) == NdMapArea::Place::outside) continue;
            }
            // Drawn with the temporary plan, in its colour.
            if (c == 0 && plans == 2 && f->isIdentInFlightPlans(name, 1)) continue;
            const int slot = c == 1 ? kTemporaryWaypointSlot : i == next ? kNdPenNextWaypoint : kNdPenWaypoint;
            if (kind == kLegAirport) {
                // An airport leg that is neither the plan's departure nor its arrival draws
                // nothing.
                const RunwayRecord* runway = i == plan.DepartureIndex ? &plan.DepartureRunway
                                             : i == plan.ArrivalIndex ? &plan.ArrivalRunway
                                                                      : nullptr;
                if (!runway) continue;
                if (runway->ID != kNoDatabaseId) drawRunwaySymbol(*runway);
                else drawAirportSymbol(at, name, kNdPenForeground);
                // The symbol calls share the string format, so the label alignment is set again
                // for the legs that follow.
                setWaypointLabelAlignment();
                continue;
            }
            // Pseudo waypoints take neither ident nor constraints, hence the early continue.
            if (kind == kLegPseudo) {
                // The largest symbol reaches 4 sizes about its point.
                const int penSlot = leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent
                                        ? kLevelOffSlot
                                        : kNdPenForeground;
                if (partShown([&] { return shapeInk(at, 4 * s, penSlot); })) drawPseudoWaypoint(leg.Category, at);
                continue;
            }
            if (partShown([&] { return shapeInk(at, s, slot); }))
                if (gfx::Pen* p = pen(slot)) drawDiamond(*g, *p, at, s);
            const gfx::PointF label{at.x + offset.x, at.y + offset.y};
            if (partShown([&] { return labelInk(name, label); })) drawText(std::u16string(name), kNdFontPlan, slot, label);
            drawConstraints(plan, i, at, lineHeight);
        }
    }
    // The string format is shared with the rest of the display, so it is left centred on the way
    // out.
    if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
}

// Draws the symbol for one category about its point, with y growing downwards; an unknown category
// draws nothing. Symbols that begin a change of level start at the point and run right, while
// those that end one arrive at it from the left.
void NdDisplay::drawPseudoWaypoint(int category, gfx::PointF at) {
    gfx::Graphics* g = graphics();
    const float s = layout_.waypointSize, x = at.x, y = at.y;
    auto polyline = [&](int slot, std::initializer_list<gfx::PointF> points) {
        // The span borrows the braced list, which lives until the call ends; it must not be
        // stored.
        if (gfx::Pen* p = pen(slot)) g->drawLines(*p, std::span<const gfx::PointF>(points.begin(), points.size()));
    };
    auto line = [&](int slot, gfx::PointF a, gfx::PointF b) {
        if (gfx::Pen* p = pen(slot)) g->drawLine(*p, a, b);
    };
    switch (category) {
    case kPseudoSpeedLimit:
        if (gfx::Brush* b = brush(kConstraintSlot)) g->fillEllipse(*b, {x - s, y - s, 2 * s, 2 * s});
        break;
    case kPseudoDecel: {
        const float r = 1.5f * s;
        // The background disc goes first, so that the route line does not run through the letter.
        if (gfx::Brush* b = brush(kNdPenBackground)) g->fillEllipse(*b, {x - r, y - r, 2 * r, 2 * r});
        if (gfx::Pen* p = pen(kConstraintSlot)) drawCircle(*g, *p, at, r);
        if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
        drawText(u"D", kNdFontPlan, kConstraintSlot, at);
        setWaypointLabelAlignment();
        break;
    }
    case kPseudoTopOfClimb:
        // For size 5 the line climbs from the point to 10 right and 10 up, then runs level to 20
        // right, where the two short strokes form the arrow head.
        polyline(kNdPenForeground, {{x, y}, {x + 2 * s, y - 2 * s}, {x + 4 * s, y - 2 * s}});
        line(kNdPenForeground, {x + 4 * s, y - 2 * s}, {x + 3 * s, y - 3 * s});
        line(kNdPenForeground, {x + 4 * s, y - 2 * s}, {x + 3 * s, y - s});
        break;
    case kPseudoTopOfDescent:
        polyline(kNdPenForeground, {{x, y}, {x + 2 * s, y}, {x + 4 * s, y + 2 * s}});
        line(kNdPenForeground, {x + 4 * s, y + 2 * s}, {x + 4 * s, y + s});
        line(kNdPenForeground, {x + 4 * s, y + 2 * s}, {x + 3 * s, y + 2 * s});
        break;
    case kPseudoEndOfClimb:
        // The line rises from the lower left and levels off two sizes before the point, where its
        // arrow head sits.
        polyline(kLevelOffSlot, {{x - 4 * s, y + 2 * s}, {x - 2 * s, y}, {x, y}});
        line(kLevelOffSlot, {x, y}, {x - s, y - s});
        line(kLevelOffSlot, {x, y}, {x - s, y + s});
        break;
    case kPseudoEndOfDescent:
        polyline(kLevelOffSlot, {{x - 4 * s, y - 2 * s}, {x - 2 * s, y - 2 * s}, {x, y}});
        line(kLevelOffSlot, {x, y}, {x, y - s});
        line(kLevelOffSlot, {x, y}, {x - s, y});
        break;
    default: break;
    }
}

// Draws the runway to scale, but not below the minimum size, with the airport and runway idents
// beside it. The record's position is the middle of the near end, and the outline extends from
// there along the runway heading.
void NdDisplay::drawRunwaySymbol(const RunwayRecord& runway) {
    gfx::Graphics* g = graphics();
    if (!g || !(range_ > 0)) return;
    const float pixelsPerNm = modeLayout().radius / range_;
    // At 40 pixels per NM a 10,000 ft runway is about 66 pixels long; at 10 it would be 16 and is
    // drawn at 40.
    const float length =
        std::max(kMinRunwayLength, static_cast<float>(runway.Length * kFeetToNm * pixelsPerNm));
    const float width = std::max(kMinRunwayWidth, static_cast<float>(runway.Width * kFeetToNm * pixelsPerNm));
    const gfx::PointF at = planProjection_.at({runway.Lat, runway.Lon});
    // The magnetic direction, possibly less by a full turn, which does not alter the rotation:
    // heading 90 with variation 2 gives -272, the same as 88. Outside PLAN the aircraft's heading
    // is then taken off.
    double angle = std::fmod(runway.TrueHeading - SimVars::getMagneticVariationDegrees() - 360.0, 360.0);
    if (!projectionPlan_) angle -= SimVars::getMagneticHeadingDegrees();
    const Fmgc* f = fmgc();
    const int slot = f && f->isTemporaryPlanShown() ? kTemporaryWaypointSlot : kNdPenForeground;
    // Built pointing up with the near end at the origin, so that it can be turned about that end
    // and then moved to its place.
    std::array<gfx::PointF, 4> outline{
        {{-width / 2, -length}, {-width / 2, 0}, {width / 2, 0}, {width / 2, -length}}};
    for (gfx::PointF& p : outline) {
        p = rotatePointAbout(p, {0, 0}, static_cast<float>(angle));
        p = {p.x + at.x, p.y + at.y};
    }
    const LayoutPoint offset = layout_.waypointLabelOffset;
    const std::u16string_view icao = wideFieldView(runway.AirportIcao), ident = wideFieldView(runway.Ident);
    const gfx::PointF label{at.x + offset.x, at.y + offset.y};
    const float lineHeight = static_cast<float>(fontSlot(kNdFontPlan).size);
    if (partShown([&] {
            NdInkBox ink;
            for (const gfx::PointF& p : outline) ink.add(p, penReach(slot));
            return ink;
        }))
        if (gfx::Pen* p = pen(slot)) g->drawPolygon(*p, outline);
    // labelInk measures with this alignment, so it is set before the two texts are tested and
    // drawn.
    setWaypointLabelAlignment();
    if (partShown([&] { return labelInk(icao, label); })) drawText(std::u16string(icao), kNdFontPlan, slot, label);
    const gfx::PointF identAt{label.x, label.y + lineHeight};
    if (partShown([&] { return labelInk(ident, identAt); })) drawText(std::u16string(ident), kNdFontPlan, slot, identAt);
}
