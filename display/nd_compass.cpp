// The navigation display's compass: the rose or arc with its ticks and
// labels, range rings and figures, fixed indexes, heading, autopilot and
// track indexes, the aircraft symbol, the radio needles, the ILS scales and
// the heading window, in the order the compass draws them and the overlays.
#include <cmath>
#include <cstdio>
#include <string>

#include "display/display_sim_readings.h"
#include "display/ils_scales.h"
#include "display/marker_shapes.h"
#include "display/nd_display_base.h"
#include "frame/base/display_text.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

std::u16string wide(const char* text) { return toWideDisplayText(text); }

// A null pointer and an empty string both count as no station identified.
bool hasIdent(const char* ident) { return ident && ident[0] != 0; }

// The host's heading brought into one turn: the rose turns the same, and the
// tick range and the window's figure stay far inside an int whatever number
// the host sends.
double compassHeading() {
    // fmod keeps the sign of its first argument, so -10 stays -10 and needs the added turn to
    // become 350; 725 becomes 5.
    const double turn = std::fmod(SimVars::getMagneticHeadingDegrees(), 360.0);
    return turn < 0.0 ? turn + 360.0 : turn;
}

}  // namespace

// Works out the heading window of each mode that has one, not just the current mode. drawCompass
// calls it after a resize, before the window is drawn.
void NdDisplayBase::layOutWindows() {
    for (NdModeLayout& m : layout_.modes) {
        if (!m.window) continue;
        const LayoutBox& b = m.windowBox;
        const float cx = b.x + b.width / 2;
        m.windowCentre = {cx, b.y + b.height / 2};
        const float t = m.windowTriangle;
        if (t > 0) {
            // The box with a pointer under its lower edge, closed by repeating the first corner.
            // For a box at (100, 0), 60 wide and 20 high, with t = 5, the lower edge breaks at x =
            // 135, goes down to (130, 25) and returns at x = 125. Without a pointer the outline is
            // not set, and drawCompass draws a plain rectangle.
            m.windowOutline = {gfx::PointF{b.x, b.y},          {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height},
                               {cx + t, b.y + b.height},      {cx, b.y + b.height + t}, {cx - t, b.y + b.height},
                               {b.x, b.y + b.height},          {b.x, b.y}};
        }
    }
}

// With full unset, the border, fixed indexes, turning card, traffic, needles and heading and track
// indexes are left out; rings, flight plan, aircraft symbol and window remain. Plan mode also has
// no turning card, needles or heading and track indexes. The order matters, since later items
// cover earlier ones.
void NdDisplayBase::drawCompass(bool full) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const NdModeLayout& m = modeLayout();
    const bool plan = mode_ == kNdPlan;
    if (resized()) layOutWindows();
    const float r = m.radius;
    // A range of zero gives a scale of zero instead of a division by zero. A radius of 300 at
    // range 40 gives 7.5 units per mile.
    pixelsPerNm_ = range_ > 0 ? r / range_ : 0.0f;

    const gfx::GraphicsContainer outer = g->beginContainer();
    // From here to the end of the outer container the origin is the centre of the rose, so the top
    // of the rim is (0, -r).
    g->translate(m.centre.x, m.centre.y);
    if (gfx::StringFormat* f = stringFormat()) {
        f->setAlignment(gfx::StringAlignment::center);
        f->setLineAlignment(gfx::StringAlignment::center);
    }
    setRenderingHints(false);
    if (mode_ == kNdArc)
        if (const gfx::Region* clip = arcClip()) g->setClip(*clip);
    if (full) {
        if (m.borderLine)
            if (gfx::Pen* p = pen(kNdPenHeadingForeground)) drawCircle(*g, *p, {0, 0}, r);
        drawFixIndexes();
    }
    if (full && !plan) {
        const double heading = compassHeading();
        const gfx::GraphicsContainer rotated = g->beginContainer();
        // Turning the card back by the heading brings the current heading to the top: at heading
        // 90 the tick for 90 points up.
        g->rotate(static_cast<float>(-heading));
        int start = 0, end = 360;
        if (mode_ == kNdArc) {
            // Both ends are multiples of 10, so steps of 5 meet the labelled angles. With heading
            // 355 and a visible range of 50 the loop runs from 300 up to 405, past a full turn.
            start = static_cast<int>(heading - layout_.arcVisibleRange) / 10 * 10;
            end = static_cast<int>(heading + layout_.arcVisibleRange) / 10 * 10 + 10;
        }
        gfx::Pen* ticks = pen(kNdPenHeadingForeground);
        const bool exterior = layout_.tickOrientation == 1;
        // The ticks go in one path, stroked once after the labels: one pen, and
        // no other colour drawn over them before it.
        gfx::Path tickPath;
        for (int a = start; a < end; a += 5) {
            float length = m.verySmallTick;
            // The container turns the label with its tick and ends before the tick is added,
            // because the tick's end points are rotated by calculation in the card's own frame.
            const gfx::GraphicsContainer c = g->beginContainer();
            g->rotate(static_cast<float>(a));
            setRenderingHints(true);
            // Brings angles outside one turn back for the label: 405 is shown as 45 and -30 as
            // 330.
            const int shown = ((a % 360) + 360) % 360;
            // Multiples of 30 are tested first because they are multiples of 10 too. The font
            // indexes add the mode to a base, so the fonts of one kind must stay consecutive in
            // mode order.
            if (a % 30 == 0) {
                length = m.bigTick;
                drawText(compassLabelText(shown), kNdFontHeading + mode_, kNdPenHeadingFont, {0, -m.labelRadius});
            } else if (a % 10 == 0) {
                length = m.smallTick;
                if (layout_.smallDigits)
                    drawText(wide(std::to_string(shown / 10).c_str()), kNdFontHeadingSmall + mode_,
                             kNdPenHeadingFont, {0, -m.labelRadius});
            }
            g->endContainer(c);
            if (ticks && length != 0) {
                const float angle = static_cast<float>(a);
                // With radius 200 and length 10 a tick runs from the rim to 210 when exterior and
                // to 190 otherwise.
                tickPath.addLine(rotatePointAbout({0, -r}, {0, 0}, angle),
                                 rotatePointAbout({0, exterior ? -r - length : length - r}, {0, 0}, angle));
                // Without a new figure the next line would be joined to this tick, drawing a chord
                // between them.
                tickPath.startFigure();
            }
        }
        if (ticks && !tickPath.data().elements.empty()) {
            const gfx::GraphicsContainer c = g->beginContainer();
            setRenderingHints(true);
            g->drawPath(*ticks, tickPath);
            g->endContainer(c);
        }
        // This draws the autopilot heading index and must stay inside the turned container, since
        // its angle is a heading on the card. The heading index that follows is fixed at the top
        // and so comes after the container has ended.
        drawNeedles();
        g->endContainer(rotated);
        drawHeadingIndex();
    }
    drawRangeRings();
    if (full) drawTcasTraffic();
    // This clip bounds the flight plan and the radio needles. It is set after the rings and
    // traffic and dropped before the track index, which stands outside the rim.
    if (circularClip_) g->setClip(*circularClip_);
    setRenderingHints(true);
    drawFlightPlan(plan);
    if (mode_ == kNdArc) computeAltitudeArc();
    // The card's rotation has ended by now, so the needles' angles count from the top of the
    // display and not from north.
    if (full && !plan) drawNavNeedles();
    g->resetClip();
    if (full && !plan) drawSelectedHeading();
    g->endContainer(outer);

    // Painted in display coordinates after the outer container has ended, it covers what the
    // compass drew in that zone. The aircraft symbol and the window come later and stay visible.
    if (!m.clipZone.empty())
        if (gfx::Brush* b = brush(kNdPenBackground)) g->fillPolygon(*b, m.clipZone);
    // Draws the aircraft symbol. It moves to the rose centre itself, so calling it inside the
    // outer container would shift it twice.
    drawAltitudeArc(false);
    if (m.window) {
        if (m.windowTriangle > 0) {
            // The fill takes seven points because the eighth repeats the first and a filled
            // polygon closes by itself.
            if (gfx::Brush* b = brush(kNdPenBackground))
                g->fillPolygon(*b, std::span<const gfx::PointF>(m.windowOutline.data(), 7));
            if (gfx::Pen* p = pen(kNdPenHeadingWindow)) g->drawPolygon(*p, m.windowOutline);
        } else if (gfx::Pen* p = pen(kNdPenHeadingWindow)) {
            g->drawRectangle(*p, {m.windowBox.x, m.windowBox.y, m.windowBox.width, m.windowBox.height});
        }
        if (gfx::StringFormat* f = stringFormat()) f->setAlignment(gfx::StringAlignment::center);
        char text[16];
        // Rounds to the nearest degree and pads to three digits: 7.6 gives 008, 359.6 gives 360
        // and 0.3 gives 000.
        std::snprintf(text, sizeof text, "%03d",
                      static_cast<int>(std::floor(compassHeading() + 0.5)) % 1000);
        drawText(wide(text), kNdFontHeadingWindow + mode_, kNdPenHeadingWindowFont, m.windowCentre);
    }
    g->resetClip();
}

// Marks fixed directions on the rim, which do not turn with the heading. Outside plan mode these
// are seven marks at 45 degree steps without the top; in plan mode they are the compass points
// with their letters.
void NdDisplayBase::drawFixIndexes() {
    gfx::Graphics* g = graphics();
    const NdModeLayout& m = modeLayout();
    gfx::Pen* p = pen(kNdPenHeadingIndexes);
    gfx::Brush* b = brush(kNdPenHeadingIndexes);
    if (!g || !p || !b) return;
    // LINE gives a stroke outwards from the rim; other shapes give a filled triangle with its apex
    // on the rim. A triangle angle of 0 puts its body outside the rim, and 180 puts it inside.
    auto index = [&](float angle, float triangleAngle) {
        const gfx::GraphicsContainer c = g->beginContainer();
        if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
        g->rotate(angle);
        if (m.fixIndexShape == kMarkLine) g->drawLine(*p, {0, -m.radius}, {0, -m.radius - m.fixIndexSize});
        else fillTriangle(*g, *b, {0, -m.radius}, m.fixIndexSize, triangleAngle);
        g->endContainer(c);
    };
    if (mode_ != kNdPlan) {
        if (m.fixIndexShape == kMarkNone) return;
        // Starts at 45 and ends at 315, which leaves the top free for the heading index.
        for (int a = 45; a <= 315; a += 45) index(static_cast<float>(a), 0);
        return;
    }
    if (layout_.planFixIndexDisplay == 0) return;
    const float l = m.labelRadius;
    struct Direction {
        float angle;
        const char16_t* letter;
        gfx::PointF at;
    };
    const Direction all[] = {{0, u"N", {0, -l}}, {90, u"W", {-l, 0}}, {180, u"S", {0, l}}, {270, u"E", {l, 0}}};
    // A value of 1 shows north alone, which is why north comes first in the table; other non-zero
    // values show the four directions.
    const int count = layout_.planFixIndexDisplay == 1 ? 1 : 4;
    for (int i = 0; i < count; ++i) {
        index(all[i].angle, 180);
        // Drawn after the index's container has ended, so the letter stays upright at its own
        // point.
        drawText(all[i].letter, kNdFontHeading + kNdPlan, kNdPenHeadingFont, all[i].at);
    }
}

// The box is measured with the same font, point and format as the text, so the background fits the
// figure. If measuring fails, the figure is drawn without a background.
void NdDisplayBase::rangeFigure(const std::u16string& text, gfx::PointF at) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kNdFontRange + mode_);
    if (!g || !f) return;
    if (!layout_.rangeBackgroundTransparent)
        if (gfx::Brush* b = brush(kNdPenRangeBackground)) {
            gfx::RectF box{};
            if (g->measureString(text.c_str(), static_cast<int>(text.size()), *f, at, stringFormat(), box) ==
                gfx::Status::ok)
                g->fillRectangle(*b, box);
        }
    drawText(text, kNdFontRange + mode_, kNdPenRangeFont, at);
}

// Rings are spaced evenly over the radius, and figures are drawn even when the rings are hidden.
// The origin must already be the rose centre.
void NdDisplayBase::drawRangeRings() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const NdModeLayout& m = modeLayout();
    const float rings = static_cast<float>(m.rings);
    for (int n = 1; n <= m.lastRing; ++n) {
        const float r = m.radius / rings * static_cast<float>(n);
        // The outermost ring has the same radius as the border circle, so it is left out where the
        // layout has a border line.
        if (ringsShown_ && !(n == m.lastRing && n == m.rings && m.borderLine))
            if (gfx::Pen* p = pen(kNdPenRing)) drawCircle(*g, *p, {0, 0}, r);
        if (!m.rangeDigits || n < m.firstLabelledRing) continue;
        // Whole distances are printed without decimals: range 10 over 4 rings gives 2.5, 5, 7.5
        // and 10.
        const double v = static_cast<double>(range_) / rings * n;
        char text[32];
        if (v == std::floor(v)) std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
        else std::snprintf(text, sizeof text, "%.1f", v);
        const std::u16string figure = wide(text);
        for (int side = 0; side < (m.rangeDigitMirrored ? 2 : 1); ++side) {
            const float angle = side == 0 ? m.rangeDigitAngle : -m.rangeDigitAngle;
            // A figure that does not rotate has just its position turned about the centre and
            // stays upright. Otherwise the whole frame is turned, the figure leans with it, and
            // offset.x serves as the distance beyond the ring.
            if (!m.rangeDigitRotating) {
                rangeFigure(figure, rotatePointAbout({m.rangeDigitOffset.x, -r - m.rangeDigitOffset.y}, {0, 0}, angle));
            } else {
                const gfx::GraphicsContainer c = g->beginContainer();
                setRenderingHints(true);
                g->rotate(-angle);
                rangeFigure(figure, {0, -r - m.rangeDigitOffset.x});
                g->endContainer(c);
            }
        }
    }
    if (m.rangeLine)
        if (gfx::Pen* p = pen(kNdPenHeadingForeground)) {
            g->drawLine(*p, {0, 0}, {0, -m.radius});
            // Short cross strokes mark the inner rings on the range line; the loop stops before
            // the rim.
            for (int i = 1; i < m.rings; ++i) {
                const float y = -m.radius / rings * static_cast<float>(i);
                g->drawLine(*p, {-25, y}, {25, y});
            }
        }
}

// Marks the top of the rim, in the unturned frame. For LINE_TRIANGLE with radius 200 and size 20,
// the triangle stands outside the rim and the line runs inwards to 180.
void NdDisplayBase::drawHeadingIndex() {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kNdPenHeadingIndex);
    const float size = layout_.headingIndexSize;
    if (!g || !p || size <= 0) return;
    const float r = modeLayout().radius;
    switch (layout_.headingIndexShape) {
    case kMarkLine: g->drawLine(*p, {0, -r}, {0, -r - size}); break;
    case kMarkTriangle: {
        const auto v = triangleVertices({0, -r}, size, 0);
        if (layout_.headingIndexOutline) g->drawPolygon(*p, v);
        else if (gfx::Brush* b = brush(kNdPenHeadingIndex)) g->fillPolygon(*b, v);
        break;
    }
    case kMarkLineTriangle:
        g->drawPolygon(*p, triangleVertices({0, -r}, size, 0));
        g->drawLine(*p, {0, -r}, {0, size - r});
        break;
    default: break;
    }
}

// Draws the autopilot's selected heading on the turned card, and for a while or permanently a line
// to it from the centre.
void NdDisplayBase::drawNeedles() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const bool hold = SimVars::isHeadingHoldOn() != 0;
    const bool engaged = SimVars::isAutopilotOn() && hold;
    // Returning here leaves lastApHeading_ as it was, so a heading changed while the index is
    // transparent is timed from the next draw that gets past this point.
    if (engaged ? layout_.apEngageTransparent : layout_.apArmTransparent) return;
    gfx::Pen* index = pen(engaged ? kNdPenApEngage : kNdPenApArm);
    if (!index) return;
    const float r = modeLayout().radius;
    const double selected = SimVars::getAutopilotHeading();
    const gfx::GraphicsContainer c = g->beginContainer();
    if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
    // Adds to the card's rotation: heading 120 selected while flying 90 appears 30 degrees right
    // of the top.
    g->rotate(static_cast<float>(selected));
    // Shapes outside this list draw no index, even those drawMarkerShape knows, but the heading
    // line below can still appear.
    switch (layout_.apIndexShape) {
    case kMarkTriangle:
    case kMarkApShapeSmall:
    case kMarkApShapeBig:
    case kMarkApShapeSmallMirrored:
    case kMarkApShapeBigMirrored:
    case kMarkDoubleTriangle:
    case kMarkDoubleTriangleMirrored: drawMarkerShape(*g, *index, layout_.apIndexShape, {0, -r}, layout_.apIndexSize, 0); break;
    default: break;
    }
    const double now = displaySimulationTime();
    if (selected != lastApHeading_) {
        lastApHeading_ = selected;
        apHeadingChangedAt_ = now;
    }
    // A positive time shows the line for that long after a change, provided the line style is not
    // 0. A negative time shows it as long as heading hold is on, and zero never shows it.
    const double time = layout_.headingLineTime;
    const bool recent = time > 0 && now - apHeadingChangedAt_ <= time && layout_.headingLineStyle != 0;
    // The line's pen follows heading hold alone, whereas the index pen also needs the autopilot to
    // be on.
    if (recent || (time < 0 && hold))
        if (gfx::Pen* line = pen(hold ? kNdPenApEngageLine : kNdPenApArmLine)) g->drawLine(*line, {0, 0}, {0, -r});
    g->endContainer(c);
}

// Draws the track index, not the selected heading: a triangle on the rim turned from the top by
// the drift angle. It relies on the outer container's origin and on the card's rotation having
// ended.
void NdDisplayBase::drawSelectedHeading() {
    gfx::Graphics* g = graphics();
    if (!g || layout_.trackIndexShape == kMarkNone) return;
    const gfx::GraphicsContainer c = g->beginContainer();
    if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
    g->rotate(static_cast<float>(SimVars::getDriftAngleDegrees()));
    const auto v = triangleVertices({0, -modeLayout().radius}, static_cast<float>(layout_.trackIndexSize), 0);
    if (!layout_.trackIndexOutline) {
        if (gfx::Brush* b = brush(kNdPenTrackBackground)) g->fillPolygon(*b, v);
    } else if (gfx::Pen* p = pen(kNdPenTrackForeground)) {
        g->drawPolygon(*p, v);
    }
    g->endContainer(c);
}

// Draws the aircraft symbol at the rose centre. In plan mode it draws only when inPlan is set, so
// the call in drawCompass has no effect there.
void NdDisplayBase::drawAltitudeArc(bool inPlan) {
    gfx::Graphics* g = graphics();
    if (!g || (mode_ == kNdPlan && !inPlan)) return;
    gfx::Pen* p = pen(kNdPenAircraft);
    if (!p) return;
    const NdModeLayout& m = modeLayout();
    const float s = layout_.aircraftSymbolSize;
    const gfx::GraphicsContainer c = g->beginContainer();
    g->translate(m.centre.x, m.centre.y);
    setRenderingHints(false);
    auto line = [&](float x1, float y1, float x2, float y2) { g->drawLine(*p, {x1, y1}, {x2, y2}); };
    switch (m.aircraftShape) {
    case 1:
        // With s = 30 the body runs from -10 to 20, the wings reach 15 to either side at the
        // centre, and the tailplane at 15 reaches 7.5.
        line(0, -s / 3, 0, 2 * s / 3);
        line(0, 0, -s / 2, 0);
        line(0, 0, s / 2, 0);
        line(0, s / 2, -s / 4, s / 2);
        line(0, s / 2, s / 4, s / 2);
        break;
    case 2:
        line(-0.1f * s, -s / 2, -0.1f * s, s / 2);
        line(-0.1f * s, s / 2, -s / 3, s / 2);
        line(-0.1f * s, 0, -2 * s / 3, 0);
        line(0.1f * s, -s / 2, 0.1f * s, s / 2);
        line(0.1f * s, s / 2, s / 3, s / 2);
        line(0.1f * s, 0, 2 * s / 3, 0);
        break;
    case 3: {
        const gfx::PointF v[] = {{0, 0}, {-s / 2, s}, {s / 2, s}};
        g->drawPolygon(*p, v);
        break;
    }
    default: break;
    }
    g->endContainer(c);
}

void NdDisplayBase::fillNavNeedles() {
    const NdLayout& l = layout_;
    NavNeedleSet& n = needles_;
    // Layout values are copied only while resized() holds, so it must still be true when the
    // needles are drawn after a resize. Pens, brush and readings below are refreshed on each call.
    if (resized()) {
        n.antiAlias = antiAliasing() ? 1 : 0;
        n.headSize1 = static_cast<float>(l.needles[0].size);
        n.headSize2 = static_cast<float>(l.needles[1].size);
        n.headSize3 = static_cast<float>(l.needles[2].size);
        n.courseHeadSize = static_cast<float>(l.needles[3].size);
        n.closed1 = l.needles[0].closed;
        n.closed2 = l.needles[1].closed;
        n.closed3 = l.needles[2].closed;
        n.courseClosed = l.needles[3].closed;
        n.shape1 = l.needles[0].shape;
        n.shape2 = l.needles[1].shape;
        n.shape3 = l.needles[2].shape;
        n.courseShape = l.needles[3].shape;
        n.halfWidth1 = static_cast<float>(l.needles[0].spacing);
        n.halfWidth2 = static_cast<float>(l.needles[1].spacing);
        n.halfWidth3 = static_cast<float>(l.needles[2].spacing);
        n.courseHalfWidth = static_cast<float>(l.needles[3].spacing);
        n.dotRadius = static_cast<float>(l.obiCircleSize);
        n.toFromSide = static_cast<float>(l.obiFromToSize);
        n.toFromDistance = l.obiFromToLocation;
        n.toFromOutline = l.obiFromToOutline;
        n.length = modeLayout().radius;
    }
    const bool gps = SimVars::isGpsDrivingNav1() != 0;
    n.dotPen = pen(kNdPenHeadingForeground);
    n.pen1 = pen(kNdPenVor1);
    n.pen2 = pen(kNdPenVor2);
    n.pen3 = pen(kNdPenAdf);
    // The course pointer changes pen when the GPS drives it; the flag set further down also lets
    // the deviation bar appear without a NAV 1 signal.
    n.coursePen = pen(gps ? kNdPenGps : kNdPenObi);
    n.deviationBarPen = pen(kNdPenCdi);
    n.toFromBrush = brush(kNdPenFromTo);
    const double heading = SimVars::getMagneticHeadingDegrees();
    n.angle1 = static_cast<float>(SimVars::getVor1BearingDegrees());
    n.angle2 = static_cast<float>(SimVars::getVor2BearingDegrees());
    n.angle3 = static_cast<float>(SimVars::getAdf1RelativeBearing());
    // The needles are drawn outside the turned card, so the heading is taken off here: course 100
    // at heading 90 points 10 degrees right of the top.
    n.courseAngle = static_cast<float>(SimVars::getVorCourse(1) - heading);
    n.deviation = static_cast<float>(SimVars::getLocalizerDeviation());
    n.toFrom = static_cast<float>(SimVars::getHsiToFromFlag());
    n.gpsDrivesCourse = gps ? 1 : 0;
    n.courseSignal = SimVars::getNavSignal(1);
    // A bearing needle needs its display switch, a signal and a station identifier. The course
    // pointer depends on its switch alone.
    n.shown1 = vor1Visible_ && SimVars::getNavSignal(1) && hasIdent(SimVars::getNavIdent(1));
    n.shown2 = vor2Visible_ && SimVars::getNavSignal(2) && hasIdent(SimVars::getNavIdent(2));
    n.shown3 = adfVisible_ && SimVars::getAdf1SignalStrength() > 0 && hasIdent(SimVars::getAdf1Ident());
    n.courseShown = courseVisible_;
}

void NdDisplayBase::drawNavNeedles() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    // The set is refreshed first. The leading :: on the next call is needed because this member
    // hides the free function of the same name.
    fillNavNeedles();
    ::drawNavNeedles(*g, needles_);
}

// The boxes are in display coordinates, so this must run outside the compass's translated
// container.
void NdDisplayBase::drawIlsScales() {
    gfx::Graphics* g = graphics();
    const NdLayout& l = layout_;
    if (!g || l.ilsDisplay == 0) return;
    // Setting 1 hides both scales unless glideslope and localizer are both valid; other non-zero
    // settings show them regardless.
    if (l.ilsDisplay == 1 && !(SimVars::isGlideslopeValid() && SimVars::isLocalizerValid())) return;
    IlsScaleStyle style;
    style.markShape = l.ilsScaleShape;
    style.indexShape = l.ilsIndicatorShape;
    style.scalePen = pen(kNdPenIlsScale);
    style.indexPen = pen(kNdPenIlsIndicator);
    style.size = static_cast<float>(l.ilsScaleSize);
    gfx::Brush* back = l.ilsBackgroundTransparent ? nullptr : brush(kNdPenIlsBackground);
    const LayoutBox& v = l.ilsVerticalBox;
    if (back) g->fillRectangle(*back, {v.x, v.y, v.width, v.height});
    // Spacing and centre are set anew for each scale, while pens, shapes and size are shared. A
    // box 200 high gives a spacing of 40; the horizontal scale takes its spacing from the width.
    style.spacing = 0.2f * v.height;
    style.centre = {v.x + v.width / 2, v.y + v.height / 2};
    drawIlsVerticalScale(*g, style);
    const LayoutBox& h = l.ilsHorizontalBox;
    if (back) g->fillRectangle(*back, {h.x, h.y, h.width, h.height});
    style.spacing = 0.2f * h.width;
    style.centre = {h.x + h.width / 2, h.y + h.height / 2};
    drawIlsHorizontalScale(*g, style);
}
