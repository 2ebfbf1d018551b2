// The navigation display's radio needles: the VOR and ADF bearing needles
// the two nav selectors choose, the ROSE course pointer with its deviation
// dots and bar, the two bearing-pointer symbols in the lower corners and the
// ROSE LS glide-slope scale.
#include <array>
#include <cstring>
#include <span>

#include "display/ils_scales.h"
#include "display/marker_shapes.h"
#include "efis/nd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

using Point = gfx::PointF;

// Needle figures in units of the compass radius: x across, y along (negative
// toward the bearing). Two polylines each, short (ARC, PLAN) and long (ROSE).
struct NeedleFigure {
    // By its coordinates head is the half with positive y, pointing away from the bearing, and
    // tail is the half toward it. The spans only refer to the arrays below, so those need static
    // storage.
    std::span<const Point> head, tail;
};

// Each half is one unbroken stroke, so points repeat where the line goes out to a barb and comes
// back. At radius 400 a short half covers 300 to 400 from the centre, a long one 200 to 400.
constexpr Point kVor1Short1[] = {{0, .75f}, {0, .9f}, {.05f, .95f}, {0, .95f}, {0, 1}, {0, .95f}, {-.05f, .95f}, {0, .9f}};
constexpr Point kVor1Short2[] = {{0, -1}, {0, -.95f}, {.05f, -.9f}, {0, -.9f}, {0, -.75f}, {0, -.9f}, {-.05f, -.9f}, {0, -.95f}};
constexpr Point kVor1Long1[] = {{0, .5f}, {0, .7f}, {.1f, .8f}, {0, .8f}, {0, 1}, {0, .8f}, {-.1f, .8f}, {0, .7f}};
constexpr Point kVor1Long2[] = {{0, -1}, {0, -.8f}, {.1f, -.7f}, {0, -.7f}, {0, -.5f}, {0, -.7f}, {-.1f, -.7f}, {0, -.8f}};
// The second VOR needle has a double shank, 0.05 of the radius wide in the short form and 0.1 in
// the long one, narrowing to a single line at the rim.
constexpr Point kVor2Short1[] = {{-.025f, .75f}, {-.025f, .9f}, {0, .9f}, {0, 1}, {0, .9f}, {.025f, .9f}, {.025f, .75f}};
constexpr Point kVor2Short2[] = {{-.025f, -.75f}, {-.025f, -.85f}, {-.05f, -.85f}, {0, -.9f}, {0, -1},
                                 {0, -.9f},       {.05f, -.85f},   {.025f, -.85f},  {.025f, -.75f}};
constexpr Point kVor2Long1[] = {{.05f, .5f}, {.05f, .7f}, {0, .7f}, {0, 1}, {0, .7f}, {-.05f, .7f}, {-.05f, .5f}};
constexpr Point kVor2Long2[] = {{.05f, -.5f}, {.05f, -.6f}, {.1f, -.6f}, {0, -.7f}, {0, -1},
                                {0, -.7f},    {-.1f, -.6f}, {-.05f, -.6f}, {-.05f, -.5f}};
constexpr Point kAdf1Short1[] = {{0, .75f}, {0, .85f}, {-.05f, .9f}, {0, .85f}, {.05f, .9f}};
constexpr Point kAdf1Short2[] = {{-.05f, -.85f}, {0, -1}, {.05f, -.85f}, {0, -1}, {0, -.75f}};
constexpr Point kAdf1Long1[] = {{0, .5f}, {0, .95f}, {-.05f, 1}, {0, .95f}, {.05f, 1}};
constexpr Point kAdf1Long2[] = {{-.05f, -.85f}, {0, -1}, {.05f, -.85f}, {0, -1}, {0, -.5f}};
constexpr Point kAdf2Short1[] = {{-.05f, .75f}, {-.05f, .9f}, {0, .85f}, {.05f, .9f}, {.05f, .75f}};
constexpr Point kAdf2Short2[] = {{-.05f, -.75f}, {-.05f, -.85f}, {0, -.9f}, {0, -1}, {0, -.9f}, {.05f, -.85f}, {.05f, -.75f}};
constexpr Point kAdf2Long1[] = {{.05f, .5f}, {.05f, .7f}, {0, .65f}, {0, 1}, {0, .65f}, {-.05f, .7f}, {-.05f, .5f}};
constexpr Point kAdf2Long2[] = {{.05f, -.5f}, {.05f, -.65f}, {0, -.7f}, {0, -1}, {0, -.7f}, {-.05f, -.65f}, {-.05f, -.5f}};

// [needle][long]
constexpr NeedleFigure kNeedles[4][2] = {
    {{kVor1Short1, kVor1Short2}, {kVor1Long1, kVor1Long2}},
    {{kVor2Short1, kVor2Short2}, {kVor2Long1, kVor2Long2}},
    {{kAdf1Short1, kAdf1Short2}, {kAdf1Long1, kAdf1Long2}},
    {{kAdf2Short1, kAdf2Short2}, {kAdf2Long1, kAdf2Long2}},
};
// Both ADF needles share one pen.
constexpr int kNeedlePens[4] = {kNdPenVor1, kNdPenVor2, kNdPenAdf, kNdPenAdf};

// The bottom symbols, in units of their size about their origin.
constexpr Point kVor1Pointer[] = {{0, -.95f}, {0, -.9f},  {.05f, -.85f},  {0, -.85f},
                                  {0, -.75f}, {0, -.85f}, {-.05f, -.85f}, {0, -.9f}};
constexpr Point kVor2Pointer[] = {{-.025f, -.75f}, {-.025f, -.9f}, {-.05f, -.9f}, {0, -.95f},
                                  {.05f, -.9f},    {.025f, -.9f},  {.025f, -.75f}};
// The two ADF symbols repeat the points of the short needles' halves toward the bearing.
constexpr Point kAdf1Pointer[] = {{-.05f, -.85f}, {0, -1}, {.05f, -.85f}, {0, -1}, {0, -.75f}};
constexpr Point kAdf2Pointer[] = {{-.05f, -.75f}, {-.05f, -.85f}, {0, -.9f}, {0, -1}, {0, -.9f}, {.05f, -.85f}, {.05f, -.75f}};
// The origins lie below the symbols: with size 400, y from -0.75 to -1 about 1275 comes out at 975
// up to 875.
constexpr Point kLeftPointerOrigin{30, 1275}, kRightPointerOrigin{970, 1275};
constexpr float kPointerSize = 400;

// The longest figures, the second VOR needle's halves toward the bearing, have nine points. A
// longer figure needs a larger value here, or placed() drops its last points.
constexpr std::size_t kMaxFigure = 9;

// A figure scaled by s and moved to an origin, into a fixed buffer.
std::span<const Point> placed(std::span<const Point> figure, float s, Point origin,
                              std::array<Point, kMaxFigure>& out) {
    const std::size_t n = std::min(figure.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = {origin.x + figure[i].x * s, origin.y + figure[i].y * s};
    // The result points into the caller's buffer, so it holds only until that buffer is filled
    // again or goes out of scope.
    return {out.data(), n};
}

// A null ident and an empty one both count as no station.
bool named(const char* ident) { return ident && ident[0] != 0; }

}  // namespace

// Takes all readings for one frame at once, so the needles and the course pointer are drawn from
// the same values.
NdNeedleData NdDisplay::readNeedleData() const {
    NdNeedleData d;
    d.radius = modeLayout().radius;
    d.dotSize = static_cast<float>(layout_.obiCircleSize);
    d.vor1Bearing = static_cast<float>(SimVars::getVor1BearingDegrees());
    d.vor2Bearing = static_cast<float>(SimVars::getVor2BearingDegrees());
    // The difference is not wrapped, which a rotation does not mind: course 010 on heading 350
    // gives -340, the same turn as 20.
    d.courseOffset = static_cast<float>(SimVars::getVorCourse(1) - SimVars::getMagneticHeadingDegrees());
    d.adf1Bearing = static_cast<float>(SimVars::getAdf1RelativeBearing());
    // Relative to the aircraft, as the rose is drawn: not the heading-added bearing.
    d.adf2Bearing = static_cast<float>(SimVars::getAdf2RelativeBearing());
    d.deviation = static_cast<float>(SimVars::getLocalizerDeviation());
    // A VOR needle needs three things: the selector on VOR, a signal and an ident. Selection alone
    // is enough for the symbol in the corner.
    d.vor1Valid = vor1Visible_ && SimVars::getNavSignal(1) != 0 && named(SimVars::getNavIdent(1));
    d.vor2Valid = vor2Visible_ && SimVars::getNavSignal(2) != 0 && named(SimVars::getNavIdent(2));
    d.adf1Valid = adfVisible_ && SimVars::getAdf1SignalStrength() != 0 && named(SimVars::getAdf1Ident());
    d.adf2Valid = rightAdfSelected_ && named(SimVars::getAdf2Ident());
    return d;
}

void NdDisplay::drawRadioNeedles() {
    // Stored before any drawing because drawNeedle takes its radius from needles_, not from a
    // parameter.
    needles_ = readNeedleData();
    // The course pointer comes first, so the needles lie on top of it.
    if (courseVisible_ && mode_ != kNdArc) drawCoursePointer(needles_);
    // On each side VOR is tried before ADF, so at most one needle per side is drawn.
    if (needles_.vor1Valid) drawNeedle(kNeedleVor1, needles_.vor1Bearing);
    else if (needles_.adf1Valid) drawNeedle(kNeedleAdf1, needles_.adf1Bearing);
    if (needles_.vor2Valid) drawNeedle(kNeedleVor2, needles_.vor2Bearing);
    else if (needles_.adf2Valid) drawNeedle(kNeedleAdf2, needles_.adf2Bearing);
}

void NdDisplay::drawNeedle(int needle, float bearing) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kNeedlePens[needle]);
    if (!g || !p) return;
    // Only ROSE uses the long form. Both forms reach the full radius and differ in how far they
    // run inward.
    const NeedleFigure& shape = kNeedles[needle][mode_ == kNdRose ? 1 : 0];
    const float r = needles_.radius;
    // The container keeps the rotation and the rendering hints from reaching whatever is drawn
    // next, so each begin needs its matching end.
    const gfx::GraphicsContainer saved = g->beginContainer();
    g->rotate(bearing);
    setRenderingHints(true);
    // Head and tail in one stroke: one pen, and the two lie apart.
    std::array<Point, kMaxFigure> buffer;
    gfx::Path figure;
    figure.addLines(placed(shape.head, r, {0, 0}, buffer));
    // Starts a separate subpath; without it the two halves would be joined by a line across the
    // middle of the compass.
    figure.startFigure();
    figure.addLines(placed(shape.tail, r, {0, 0}, buffer));
    g->drawPath(*p, figure);
    g->endContainer(saved);
}

// Draws the fixed pointer ends, then the four deviation dots, then the moving bar between them.
// Only the ends and the bar are drawn in the turned frame.
void NdDisplay::drawCoursePointer(const NdNeedleData& d) {
    gfx::Graphics* g = graphics();
    gfx::Pen* obi = pen(kNdPenObi);
    if (!g || !obi) return;
    const float r = d.radius;
    const gfx::GraphicsContainer saved = g->beginContainer();
    g->rotate(d.courseOffset);
    setRenderingHints(true);
    // The ends cover r/2 to r on both sides and the bar covers the middle, so with no deviation
    // the three make one straight line. The cross stroke at 0.75 r marks the course end.
    g->drawLine(*obi, {0, -r}, {0, -r / 2});
    g->drawLine(*obi, {0.1f * r, -0.75f * r}, {-0.1f * r, -0.75f * r});
    g->drawLine(*obi, {0, r}, {0, r / 2});
    g->endContainer(saved);
    // A dot is round: drawn about its turned centre without the turn, it is
    // the same circle wherever the course puts it, and is stamped.
    if (gfx::Pen* dots = pen(kNdPenForeground)) {
        const gfx::GraphicsContainer unturned = g->beginContainer();
        setRenderingHints(true);
        // The dots sit at a quarter and half of the radius on both sides. The point rotation has
        // to turn the same way as g->rotate, or the dots would leave the line the bar moves along.
        for (float x : {-r / 2, r / 2, -r / 4, r / 4})
            drawCircle(*g, *dots, rotatePointAbout({x, 0}, {0, 0}, d.courseOffset), d.dotSize);
        g->endContainer(unturned);
    }
    const gfx::GraphicsContainer turned = g->beginContainer();
    g->rotate(d.courseOffset);
    setRenderingHints(true);
    const gfx::GraphicsContainer bar = g->beginContainer();
    // The shift is made inside the turned frame, so the bar moves across the course. Deviation 0.5
    // puts it on the inner dot at r/4 and 1 on the outer dot at r/2; nothing here limits larger
    // values.
    g->translate(r / 2 * d.deviation, 0);
    g->drawLine(*obi, {0, -r / 2}, {0, r / 2});
    // In ROSE VOR two short strokes make an arrowhead at the course end of the bar; they move with
    // it because they are drawn inside its container.
    if (efisSelector() == kEfisRoseVor) {
        g->drawLine(*obi, {0, -r / 2}, {-0.1f * r, -0.4f * r});
        g->drawLine(*obi, {0, -r / 2}, {0.1f * r, -0.4f * r});
    }
    g->endContainer(bar);
    g->endContainer(turned);
}

// Follows the selection alone, not the signal or ident, so the symbol remains when the needle is
// gone. VOR is preferred to ADF.
void NdDisplay::drawBearingPointer1() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    std::array<Point, kMaxFigure> buffer;
    if (vor1Visible_) {
        // This symbol is drawn as a closed polygon, the others as open lines. The closing edge
        // runs back over the first stroke, so it adds no new line.
        if (gfx::Pen* p = pen(kNdPenVor1)) g->drawPolygon(*p, placed(kVor1Pointer, kPointerSize, kLeftPointerOrigin, buffer));
    } else if (adfVisible_) {
        if (gfx::Pen* p = pen(kNdPenAdf)) g->drawLines(*p, placed(kAdf1Pointer, kPointerSize, kLeftPointerOrigin, buffer));
    }
}

void NdDisplay::drawBearingPointer2() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    std::array<Point, kMaxFigure> buffer;
    if (vor2Visible_) {
        if (gfx::Pen* p = pen(kNdPenVor2)) g->drawLines(*p, placed(kVor2Pointer, kPointerSize, kRightPointerOrigin, buffer));
    } else if (rightAdfSelected_) {
        if (gfx::Pen* p = pen(kNdPenAdf)) g->drawLines(*p, placed(kAdf2Pointer, kPointerSize, kRightPointerOrigin, buffer));
    }
}

void NdDisplay::drawIlsScales() {
    // The glide-slope scale belongs to ROSE LS alone; the localizer is the course bar.
    layout_.ilsDisplay = efisSelector() == kEfisRoseLs ? 2 : 0;
    gfx::Graphics* g = graphics();
    if (!g || layout_.ilsDisplay == 0) return;
    const NdLayout& l = layout_;
    const LayoutBox& v = l.ilsVerticalBox;
    if (!l.ilsBackgroundTransparent)
        if (gfx::Brush* back = brush(kNdPenIlsBackground)) g->fillRectangle(*back, {v.x, v.y, v.width, v.height});
    IlsScaleStyle style;
    style.markShape = l.ilsScaleShape;
    // Without a valid glide slope the index shape is set to 0, while the scale marks keep their
    // configured shape.
    style.indexShape = SimVars::isGlideslopeValid() ? l.ilsIndicatorShape : 0;
    style.scalePen = pen(kNdPenIlsScale);
    style.indexPen = pen(kNdPenIlsIndicator);
    style.size = static_cast<float>(l.ilsScaleSize);
    // One step is a fifth of the box height: 100 for a box 500 high, so two steps from the centre
    // stay within the half height of 250.
    style.spacing = 0.2f * v.height;
    style.centre = {v.x + v.width / 2, v.y + v.height / 2};
    drawIlsVerticalScale(*g, style);
}
