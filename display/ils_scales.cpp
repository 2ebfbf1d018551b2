/*
 * Draws a deviation scale in either direction with one routine, which works in distances along and
 * across the scale and lets a helper turn them into x and y. The two host-driven entries only read
 * their deviation and pass it on. Marks go down before the index, so the index lies over them, and
 * each of the two is drawn only when its pen is given.
 */
#include "display/ils_scales.h"

#include "display/marker_shapes.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

// Share of the style's size given to the marks: a size of 10 makes their half-size 7.
constexpr float kMarkRatio = 0.7f;
constexpr double kEndOfTravel = 0.99;

// Along the scale by `along`, across it by `across`.
PointF at(PointF c, bool vertical, float along, float across) {
    return vertical ? PointF{c.x + across, c.y + along} : PointF{c.x + along, c.y + across};
}

void drawShape(gfx::Graphics& g, const gfx::Pen& pen, int shape, PointF p, float half, bool vertical) {
    switch (shape) {
    case kMarkSquare: drawSquare(g, pen, p, half); break;
    case kMarkCircle: drawCircle(g, pen, p, half); break;
    case kMarkDiamond: drawDiamond(g, pen, p, half); break;
    case kMarkLongDiamond: drawLongDiamond(g, pen, p, half, vertical ? 1 : 0); break;
    default: break;
    }
}

// The half of a diamond toward the end the index stands at: the far vertex
// `reach` along the scale, the two side vertices `size` across it.
void drawHalfDiamond(gfx::Graphics& g, const gfx::Pen& pen, PointF p, bool vertical, float reach, float size,
                     int side) {
    // side is 1 or -1 and turns the far vertex toward that end. Only the two slanted edges are
    // drawn, so the half stays open at its base.
    PointF far = at(p, vertical, side * reach, 0);
    g.drawLine(pen, far, at(p, vertical, 0, -size));
    g.drawLine(pen, far, at(p, vertical, 0, size));
}

}  // namespace

void drawIlsScale(gfx::Graphics& g, const IlsScaleStyle& s, bool vertical, double deviation) {
    if (s.scalePen) {
        for (int k = 0; k < 5; ++k) {
            // k runs from 0 to 4, so a spacing of 20 puts the positions at -40, -20, 0, 20 and 40.
            const float along = static_cast<float>(k - 2) * s.spacing;
            if (k == 2) {
                g.drawLine(*s.scalePen, at(s.centre, vertical, along, -s.size), at(s.centre, vertical, along, s.size));
            } else if (s.markShape == kMarkSquare || s.markShape == kMarkCircle || s.markShape == kMarkDiamond) {
                drawShape(g, *s.scalePen, s.markShape, at(s.centre, vertical, along, 0), kMarkRatio * s.size, vertical);
            }
        }
    }
    if (!s.indexPen) return;
    // Full scale is two spacings: with a spacing of 20, a deviation of 0.5 stands 20 from the
    // centre, on the first mark.
    const PointF p = at(s.centre, vertical, static_cast<float>(deviation * 2.0 * s.spacing), 0);
    const bool diamond = s.indexShape == kMarkDiamond || s.indexShape == kMarkLongDiamond;
    if (diamond && s.halfIndexOnly) {
        // Between the two ends side is 0 and no index is drawn; 0.995 gives 1 and -0.995 gives -1.
        const int side = deviation >= kEndOfTravel ? 1 : deviation <= -kEndOfTravel ? -1 : 0;
        if (side == 0) return;
        const float reach = s.indexShape == kMarkLongDiamond ? 2 * s.size : s.size;
        drawHalfDiamond(g, *s.indexPen, p, vertical, reach, s.size, side);
        return;
    }
    drawShape(g, *s.indexPen, s.indexShape, p, s.size, vertical);
}

void drawIlsVerticalScale(gfx::Graphics& g, const IlsScaleStyle& style) {
    drawIlsScale(g, style, true, SimVars::getGlideslopeDeviation());
}

void drawIlsHorizontalScale(gfx::Graphics& g, const IlsScaleStyle& style) {
    drawIlsScale(g, style, false, SimVars::getLocalizerDeviationForScale());
}
