// The FMGC's plans on the navigation display: every leg projected about the
// aircraft (or the PLAN centre), the route lines and turn arcs, the waypoints
// with idents and constraints, the pseudo waypoints of the vertical profile
// and the departure and arrival runways. The temporary plan is drawn over
// the active one while the MCDU shows it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "display/marker_shapes.h"
#include "platform/gfx/path.h"
#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kFeetToNm = 0.30480370641307 * 0.00053995;
constexpr float kMinRunwayLength = 40, kMinRunwayWidth = 20;
constexpr float kConstraintCircle = 1.8f;
// Pen slots the plan roles use besides the base's waypoint and route slots.
constexpr int kConstraintSlot = kNdPenApEngage;
constexpr int kLevelOffSlot = kNdPenObi;
constexpr int kTemporaryRouteSlot = 33, kTemporaryWaypointSlot = 34;
constexpr int kClipCircleVertices = 180;

double floorMod(double a, double m) { return a - m * std::floor(a / m); }

int legCountOf(const FlightPlan& plan) { return std::clamp(plan.LegCount, 0, FlightPlan::kMaxLegs); }

bool headingLateralMode(int mode) { return mode == 3 || mode == 4 || mode == 8; }

gfx::PointF screenPoint(const FlightPlanLeg& leg) { return {leg.ScreenPosition[0], leg.ScreenPosition[1]}; }

}  // namespace

const gfx::Region* NdDisplay::arcMapClip() {
    if (!flightPlanClip_ || flightPlanClip_->shapes().empty()) return nullptr;
    std::vector<gfx::PointF> outline;
    for (const gfx::PathElement& e : flightPlanClip_->shapes().front().elements)
        if (e.kind == gfx::PathElement::Kind::move || e.kind == gfx::PathElement::Kind::line)
            outline.push_back({static_cast<float>(e.p[0].x), static_cast<float>(e.p[0].y)});
    const float radius = layout_.modes[kNdArc].radius;
    const bool same = std::equal(outline.begin(), outline.end(), arcMapClipSource_.begin(), arcMapClipSource_.end(),
                                 [](gfx::PointF a, gfx::PointF b) { return a.x == b.x && a.y == b.y; });
    if (arcMapClip_ && same && radius == arcMapClipRadius_) return arcMapClip_.get();
    // Cairo clips to one shape cheaply, but to two intersected shapes at a high price
    // in every later drawing call: the circle is cut by the convex plan outline here, once.
    std::vector<gfx::PointF> shape;
    for (int i = 0; i < kClipCircleVertices; ++i) {
        const double a = geodesy::kTwoPi * i / kClipCircleVertices;
        shape.push_back({static_cast<float>(radius * std::sin(a)), static_cast<float>(-radius * std::cos(a))});
    }
    gfx::PointF middle{0, 0};
    for (const gfx::PointF& p : outline) middle = {middle.x + p.x / outline.size(), middle.y + p.y / outline.size()};
    for (std::size_t k = 0; k < outline.size() && !shape.empty(); ++k) {
        const gfx::PointF a = outline[k], b = outline[(k + 1) % outline.size()];
        auto side = [&](gfx::PointF p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        const bool inner = side(middle) >= 0;
        auto inside = [&](gfx::PointF p) { return inner ? side(p) >= 0 : side(p) <= 0; };
        std::vector<gfx::PointF> kept;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const gfx::PointF p = shape[i], q = shape[(i + 1) % shape.size()];
            if (inside(p)) kept.push_back(p);
            if (inside(p) != inside(q)) {
                const float t = side(p) / (side(p) - side(q));
                kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
        shape = std::move(kept);
    }
    arcMapBottom_ = 0;
    for (const gfx::PointF& p : shape) arcMapBottom_ = std::max(arcMapBottom_, p.y);
    gfx::Path path;
    path.addPolygon(shape);
    arcMapClip_ = std::make_unique<gfx::Region>(path);
    arcMapClipSource_ = std::move(outline);
    arcMapClipRadius_ = radius;
    return arcMapClip_.get();
}

float NdDisplay::labelReach(std::size_t characters, int lines) const {
    // No character of the plan font is wider than its em.
    const float em = static_cast<float>(fontSlot(kNdFontPlan).size);
    const LayoutPoint offset = layout_.waypointLabelOffset;
    return 2 * layout_.waypointSize + std::fabs(offset.x) + std::fabs(offset.y) +
           static_cast<float>(std::min<std::size_t>(characters, 20) + 1) * em + static_cast<float>(lines) * em;
}

bool NdDisplay::mapPointShown(gfx::PointF at, float reach) const {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    const float r = modeLayout().radius + reach;
    if (at.x * at.x + at.y * at.y > r * r) return false;
    // Behind the aircraft the ARC map ends at the plan clip's lowest point.
    if (mode_ == kNdArc && arcMapClip_ && at.y > arcMapBottom_ + reach) return false;
    return symbolPass_ == 0 || (symbolPass_ == 1) == insideMap(at, reach);
}

bool NdDisplay::insideMap(gfx::PointF at, float reach) const {
    const float r = modeLayout().radius - reach;
    if (r <= 0 || at.x * at.x + at.y * at.y > r * r) return false;
    if (mode_ != kNdArc || !arcMapClip_) return true;
    const std::vector<gfx::PointF>& outline = arcMapClipSource_;
    const std::size_t n = outline.size();
    float twiceArea = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const gfx::PointF a = outline[k], b = outline[(k + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const gfx::PointF a = outline[k], b = outline[(k + 1) % n];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) continue;
        // The distance inward from the edge, whichever way round the outline goes.
        const float cross = (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
        if ((twiceArea >= 0 ? cross : -cross) / length < reach) return false;
    }
    return true;
}

gfx::PointF NdDisplay::projectPosition(const GeoPoint& centre, const GeoPoint& position, bool planMode) const {
    if (!(range_ > 0)) return {0, 0};
    float d = 0, b = 0;
    greatCircleDistanceBearing(centre, position, &d, &b);
    const double reversed = floorMod(geodesy::kTwoPi - b, geodesy::kTwoPi);
    const double degrees = planMode ? reversed * geodesy::kRadToDeg - SimVars::getMagneticVariationDegrees()
                                    : floorMod(reversed - SimVars::getTrueHeadingRadians(), geodesy::kTwoPi) *
                                          geodesy::kRadToDeg;
    const float pixelsPerNm = modeLayout().radius / range_;
    return rotatePointAbout({0, -d * pixelsPerNm}, {0, 0}, static_cast<float>(degrees));
}

int NdDisplay::drawnPlanCount() const {
    const Fmgc* f = fmgc();
    return f && f->isTemporaryPlanShown() ? 2 : 1;
}

FlightPlan* NdDisplay::shownPlan() const {
    Fmgc* f = fmgc();
    if (!f) return nullptr;
    return f->isTemporaryPlanShown() ? f->getTemporaryFlightPlan() : f->getActiveFlightPlan();
}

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
    block->setInt(kSlotPlanCentreLeg, centre);
    const FlightPlanLeg* leg = plan->getLeg(centre);
    return leg ? GeoPoint{leg->Lat, leg->Lon} : aircraft;
}

void NdDisplay::setWaypointLabelAlignment() {
    gfx::StringFormat* format = stringFormat();
    if (!format) return;
    const float x = layout_.waypointLabelOffset.x;
    format->setAlignment(x > 0 ? gfx::StringAlignment::near
                         : x < 0 ? gfx::StringAlignment::far
                                 : gfx::StringAlignment::center);
}

void NdDisplay::drawFlightPlan(bool planMode) {
    gfx::Graphics* g = graphics();
    Fmgc* f = fmgc();
    if (!g || !f || !f->isPositionValid()) return;
    if (mode_ == kNdArc)
        if (const gfx::Region* clip = arcMapClip()) g->setClip(*clip);
    const int selector = efisSelector();
    if (selector == kEfisRoseLs || selector == kEfisRoseVor) return;
    projectionPlan_ = planMode;
    const GeoPosition* own = f->getPosition();
    projectionCentre_ = planMode ? planCentre() : GeoPoint{own->latitude, own->longitude};
    for (int c = 0; c < drawnPlanCount(); ++c) {
        FlightPlan& plan = *f->getFlightPlan(c);
        const int count = legCountOf(plan);
        const RunwayRecord& departure = plan.DepartureRunway;
        const RunwayRecord& arrival = plan.ArrivalRunway;
        for (int i = 0; i < count; ++i) {
            FlightPlanLeg& leg = plan.Legs[i];
            GeoPoint at{leg.Lat, leg.Lon};
            if (i == plan.DepartureIndex && departure.ID >= 0) at = {departure.Lat, departure.Lon};
            else if (i == plan.ArrivalIndex && arrival.ID >= 0) at = {arrival.Lat, arrival.Lon};
            const gfx::PointF p = projectPosition(projectionCentre_, at, planMode);
            leg.ScreenPosition[0] = p.x;
            leg.ScreenPosition[1] = p.y;
        }
    }
    drawRouteLines();
    const gfx::Region* clip = mode_ == kNdArc && arcMapClip_ ? arcMapClip_.get() : circularClip();
    if (!clip) {
        drawFlightPlans();
        drawDatabaseSymbols();
        return;
    }
    g->resetClip();
    for (int pass : {1, 2}) {
        if (pass == 2) g->setClip(*clip);
        symbolPass_ = pass;
        drawFlightPlans();
        drawDatabaseSymbols();
    }
    symbolPass_ = 0;
}

void NdDisplay::drawRouteLines() {
    gfx::Graphics* g = graphics();
    Fmgc* f = fmgc();
    if (!g || !f) return;
    const AutoflightLogic* af = autoflight();
    const int first = std::max(f->getDisplayFirstLegIndex(), 0);
    const float heading = projectionPlan_ ? 0.0f : static_cast<float>(SimVars::getMagneticHeadingDegrees());
    const float pixelsPerNm = range_ > 0 ? modeLayout().radius / range_ : 0.0f;
    for (int c = 0; c < drawnPlanCount(); ++c) {
        const FlightPlan& plan = *f->getFlightPlan(c);
        const int count = legCountOf(plan);
        if (count <= 2) continue;
        const int slot = c == 1                                          ? kTemporaryRouteSlot
                         : af && headingLateralMode(af->getLateralMode()) ? kNdPenInactiveRoute
                                                                          : kNdPenActiveRoute;
        gfx::Pen* p = pen(slot);
        if (!p) continue;
        int next = first + 1;
        for (int j = first; j < count - 1; ++j) {
            const FlightPlanLeg& r = plan.Legs[j];
            if (r.Type == kLegPseudo || r.Type == kLegDiscontinuity || r.Type == kLegEnd) continue;
            if (r.Type == kLegArc) {
                const float radius = pixelsPerNm * r.TurnRadius;
                if (!(radius > 0) || !std::isfinite(radius)) continue;
                const gfx::PointF o = screenPoint(r);
                g->drawArc(*p, {o.x - radius, o.y - radius, 2 * radius, 2 * radius}, r.StartAngle - 90.0f - heading,
                           r.EndAngle - r.StartAngle);
                continue;
            }
            next = std::max(next, j + 1);
            while (next < count && plan.Legs[next].Type == kLegPseudo) ++next;
            if (next >= count) break;
            const int kind = plan.Legs[next].Type;
            if (kind == kLegDiscontinuity || kind == kLegArc || kind == kLegEnd) continue;
            g->drawLine(*p, screenPoint(r), screenPoint(plan.Legs[next]));
        }
    }
}

void NdDisplay::drawConstraints(const FlightPlan& plan, int i, gfx::PointF at, float lineHeight) {
    const FlightPlanLeg& leg = plan.Legs[i];
    const Fmgc* f = fmgc();
    const SharedData* block = sharedBlock();
    const bool texts = block && block->getInt(kSlotEfisConstraint) != 0;
    const bool altitude =
        leg.AltitudeConstraintType != kAltitudeConstraintNone && leg.AltitudeConstraintType != kAltitudeConstraintSoft;
    const bool speed = leg.HasSpeedConstraint && !leg.HoldFix;
    const LayoutPoint offset = layout_.waypointLabelOffset;
    char text[24];
    if (altitude && texts) {
        const int feet = leg.AltitudeConstraint;
        if (f && feet < f->getTransitionAltitude()) std::snprintf(text, sizeof text, "%d", feet);
        else std::snprintf(text, sizeof text, "FL%03d", feet / 100);
        drawText(toWideDisplayText(text), kNdFontPlan, kConstraintSlot,
                 {at.x + offset.x, at.y + offset.y + lineHeight});
    }
    if (speed && texts) {
        std::snprintf(text, sizeof text, "%d", leg.SpeedConstraint);
        drawText(toWideDisplayText(text), kNdFontPlan, kConstraintSlot,
                 {at.x + offset.x, at.y + offset.y + 2 * lineHeight});
    }
    if (altitude || speed)
        if (gfx::Pen* p = pen(kConstraintSlot))
            drawCircle(*graphics(), *p, at, kConstraintCircle * layout_.waypointSize);
}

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
    for (int c = 0; c < plans; ++c) {
        FlightPlan& plan = *f->getFlightPlan(c);
        const int count = legCountOf(plan);
        const int next = plan.getDisplayNextLegIndex();
        for (int i = first; i < count; ++i) {
            const FlightPlanLeg& leg = plan.Legs[i];
            const int kind = leg.Type;
            if (kind == kLegVirtual || kind == kLegDiscontinuity || kind == kLegArc || kind == kLegJoin ||
                kind == kLegEnd || leg.Usage == kUsageHold)
                continue;
            const std::u16string_view name = wideFieldView(leg.Name);
            // Drawn with the temporary plan, in its colour.
            if (c == 0 && plans == 2 && f->isIdentInFlightPlans(name, 1)) continue;
            const int slot = c == 1 ? kTemporaryWaypointSlot : i == next ? kNdPenNextWaypoint : kNdPenWaypoint;
            const gfx::PointF at = screenPoint(leg);
            // Far off the map nothing of it would show: the clip would take it whole.
            const float reach = labelReach(name.size(), 2);
            if (kind != kLegAirport && !mapPointShown(at, reach)) continue;
            if (kind == kLegAirport) {
                const RunwayRecord* runway = i == plan.DepartureIndex ? &plan.DepartureRunway
                                             : i == plan.ArrivalIndex ? &plan.ArrivalRunway
                                                                      : nullptr;
                if (!runway) continue;
                if (runway->ID != kNoDatabaseId) drawRunwaySymbol(*runway);
                else if (mapPointShown(at, reach)) drawAirportSymbol(at, name, kNdPenForeground);
                setWaypointLabelAlignment();
                continue;
            }
            if (kind == kLegPseudo) {
                drawPseudoWaypoint(leg.Category, at);
                continue;
            }
            if (gfx::Pen* p = pen(slot)) drawDiamond(*g, *p, at, s);
            drawText(std::u16string(name), kNdFontPlan, slot, {at.x + offset.x, at.y + offset.y});
            drawConstraints(plan, i, at, lineHeight);
        }
    }
    if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
}

void NdDisplay::drawPseudoWaypoint(int category, gfx::PointF at) {
    gfx::Graphics* g = graphics();
    const float s = layout_.waypointSize, x = at.x, y = at.y;
    auto polyline = [&](int slot, std::initializer_list<gfx::PointF> points) {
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
        if (gfx::Brush* b = brush(kNdPenBackground)) g->fillEllipse(*b, {x - r, y - r, 2 * r, 2 * r});
        if (gfx::Pen* p = pen(kConstraintSlot)) drawCircle(*g, *p, at, r);
        if (gfx::StringFormat* format = stringFormat()) format->setAlignment(gfx::StringAlignment::center);
        drawText(u"D", kNdFontPlan, kConstraintSlot, at);
        setWaypointLabelAlignment();
        break;
    }
    case kPseudoTopOfClimb:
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

void NdDisplay::drawRunwaySymbol(const RunwayRecord& runway) {
    gfx::Graphics* g = graphics();
    if (!g || !(range_ > 0)) return;
    const float pixelsPerNm = modeLayout().radius / range_;
    const float length =
        std::max(kMinRunwayLength, static_cast<float>(runway.Length * kFeetToNm * pixelsPerNm));
    const float width = std::max(kMinRunwayWidth, static_cast<float>(runway.Width * kFeetToNm * pixelsPerNm));
    const gfx::PointF at = projectPosition(projectionCentre_, {runway.Lat, runway.Lon}, projectionPlan_);
    const std::size_t characters = std::max(wideFieldView(runway.AirportIcao).size(), wideFieldView(runway.Ident).size());
    if (!mapPointShown(at, length + labelReach(characters, 1))) return;
    double angle = std::fmod(runway.TrueHeading - SimVars::getMagneticVariationDegrees() - 360.0, 360.0);
    if (!projectionPlan_) angle -= SimVars::getMagneticHeadingDegrees();
    const Fmgc* f = fmgc();
    const int slot = f && f->isTemporaryPlanShown() ? kTemporaryWaypointSlot : kNdPenForeground;
    std::array<gfx::PointF, 4> outline{
        {{-width / 2, -length}, {-width / 2, 0}, {width / 2, 0}, {width / 2, -length}}};
    for (gfx::PointF& p : outline) {
        p = rotatePointAbout(p, {0, 0}, static_cast<float>(angle));
        p = {p.x + at.x, p.y + at.y};
    }
    if (gfx::Pen* p = pen(slot)) g->drawPolygon(*p, outline);
    setWaypointLabelAlignment();
    const LayoutPoint offset = layout_.waypointLabelOffset;
    drawText(std::u16string(wideFieldView(runway.AirportIcao)), kNdFontPlan, slot,
             {at.x + offset.x, at.y + offset.y});
    drawText(std::u16string(wideFieldView(runway.Ident)), kNdFontPlan, slot,
             {at.x + offset.x, at.y + offset.y + static_cast<float>(fontSlot(kNdFontPlan).size)});
}
