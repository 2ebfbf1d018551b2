/*
 * Draws needles about the current origin, pointing up at angle 0, from a NavNeedleSet that the
 * caller has filled with angles, sizes and pens. drawNavNeedles goes through the three bearing
 * pointers first and then the course pointer, so the course lies on top. Each needle turns inside
 * its own graphics container, so the rotations do not add up. A needle that is not shown, has
 * shape NONE or has no pen is skipped.
 */
#include "display/nav_needles.h"

#include <array>

#include "display/marker_shapes.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

constexpr float kSin60 = 0.8660254f;

// The head at the tip (0, -length): a triangle, or its two sides when open.
void drawHead(gfx::Graphics& g, const gfx::Pen& pen, float length, float head, bool closed) {
    // The head lies inside the needle's length: with length 100 and head 10 the tip is at -100 and
    // the two corners at -90, 5 to either side.
    const PointF tip{0, -length};
    const PointF left{-0.5f * head, head - length};
    const PointF right{0.5f * head, head - length};
    if (closed) {
        const std::array<PointF, 3> v{tip, left, right};
        g.drawPolygon(pen, v);
    } else {
        g.drawLine(pen, left, tip);
        g.drawLine(pen, right, tip);
    }
}

// Switches smoothing on but never off, so it is called inside a container, after beginContainer.
void applySmoothing(gfx::Graphics& g, bool antiAlias) {
    if (antiAlias) g.setSmoothing(gfx::Smoothing::antiAlias);
}

}  // namespace

void drawNeedleArrow(gfx::Graphics& g, gfx::Pen& pen, bool antiAlias, float length, float angle, bool closedHead,
                     int shape, float headSize, float halfWidth) {
    const gfx::GraphicsContainer c = g.beginContainer();
    // A closed head has its base at this distance from the centre, so the shaft stops there and
    // does not run through the triangle. With an open head the shaft goes on to the full length.
    const float tail = closedHead ? length - headSize : length;
    g.rotate(angle);
    applySmoothing(g, antiAlias);
    bool head = true;
    switch (shape) {
    case kNeedleStandard:
        // The arrow cap sits on the line's end point, so the line must run from the tail to the
        // tip; the cap replaces the separate head.
        pen.setEndCap(gfx::LineCap::arrow);
        g.drawLine(pen, {0, length}, {0, -length});
        head = false;
        break;
    case kNeedleThin:
        g.drawLine(pen, {0, -tail}, {0, length});
        break;
    case kNeedleDouble:
        g.drawLine(pen, {-halfWidth, -tail}, {-halfWidth, length});
        g.drawLine(pen, {halfWidth, -tail}, {halfWidth, length});
        break;
    case kNeedleThick: {
        // Head, body and tail are one outline. With length 100, head 20 and half width 5, the
        // barbs are at -80, the body joins the head at -86 and runs to 65, narrows to a point at
        // 70, and the outline goes out to 100 and back as a single tail line.
        const float d = length, e = headSize, w = halfWidth;
        const std::array<PointF, 10> v{PointF{0, -d},          PointF{0.5f * e, e - d},   PointF{w, 0.7f * e - d},
                                       PointF{w, 0.65f * d},   PointF{0, 0.65f * d + w},  PointF{0, d},
                                       PointF{0, 0.65f * d + w}, PointF{-w, 0.65f * d},   PointF{-w, 0.7f * e - d},
                                       PointF{-0.5f * e, e - d}};
        g.drawPolygon(pen, v);
        head = false;
        break;
    }
    // Here the head flag stays set, so END gives a head without a shaft. An unknown shape draws
    // nothing.
    case kNeedleNone:
    case kNeedleEnd:
        break;
    default:
        head = false;
        break;
    }
    if (head) drawHead(g, pen, length, headSize, closedHead);
    // Done for each shape, so a pen that came in with another end cap also leaves with a flat one.
    pen.setEndCap(gfx::LineCap::flat);
    g.endContainer(c);
}

void drawDeviationDots(gfx::Graphics& g, const NavNeedleSet& set) {
    if (!set.dotPen) return;
    const float l = set.length;
    for (float x : {-0.5f * l, 0.5f * l, -0.25f * l, 0.25f * l}) drawCircle(g, *set.dotPen, {x, 0}, set.dotRadius);
}

void drawNavNeedles(gfx::Graphics& g, const NavNeedleSet& set) {
    struct Bearing {
        std::int32_t shown, shape, closed;
        gfx::Pen* pen;
        float angle, head, half;
    };
    const std::array<Bearing, 3> bearings{{
        {set.shown1, set.shape1, set.closed1, set.pen1, set.angle1, set.headSize1, set.halfWidth1},
        {set.shown2, set.shape2, set.closed2, set.pen2, set.angle2, set.headSize2, set.halfWidth2},
        {set.shown3, set.shape3, set.closed3, set.pen3, set.angle3, set.headSize3, set.halfWidth3},
    }};
    for (const Bearing& b : bearings) {
        if (!b.shown || b.shape == kNeedleNone || !b.pen) continue;
        drawNeedleArrow(g, *b.pen, set.antiAlias != 0, set.length, b.angle, b.closed != 0, b.shape, b.head, b.half);
    }
    if (!set.courseShown || set.courseShape == kNeedleNone || !set.coursePen) return;
    const gfx::GraphicsContainer c = g.beginContainer();
    g.rotate(set.courseAngle);
    applySmoothing(g, set.antiAlias != 0);
    const float l = set.length;
    const gfx::Pen& pen = *set.coursePen;
    // END reduces the course pointer to its head: dots, line, deviation bar and triangle are all
    // left out.
    if (set.courseShape != kNeedleEnd) {
        drawDeviationDots(g, set);
        // The course line leaves its middle half open for the deviation bar. With length 100 and
        // head 10 it runs from -90 to -50 and from 50 to 100, and the bar fills -50 to 50 when
        // centred. A deviation of 1 moves the bar 50 sideways, onto the outer dot.
        g.drawLine(pen, {0, set.courseHeadSize - l}, {0, -0.5f * l});
        g.drawLine(pen, {0, l}, {0, 0.5f * l});
        if ((set.courseSignal || set.gpsDrivesCourse) && set.deviationBarPen) {
            const float x = 0.5f * l * set.deviation;
            g.drawLine(*set.deviationBarPen, {x, 0.5f * l}, {x, -0.5f * l});
        }
        if (set.toFrom != 0.0f) {
            // The sign of toFrom flips both the position and the direction. With length 100,
            // distance 0.3 and side 10, +1 puts the apex at -30 and the base at -21.3, pointing to
            // the head; -1 puts them at 30 and 21.3, pointing to the tail.
            const float t = set.toFrom, a = set.toFromSide, y = -set.toFromDistance * l * t;
            const std::array<PointF, 3> v{PointF{0, y}, PointF{-0.5f * a * t, kSin60 * a * t + y},
                                          PointF{0.5f * a * t, kSin60 * a * t + y}};
            // Without a brush the triangle falls back to an outline in the course pen.
            if (set.toFromOutline || !set.toFromBrush) g.drawPolygon(pen, v);
            else g.fillPolygon(*set.toFromBrush, v);
        }
    }
    drawHead(g, pen, l, set.courseHeadSize, set.courseClosed != 0);
    g.endContainer(c);
}
