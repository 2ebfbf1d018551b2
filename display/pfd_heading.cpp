// The heading presentation of the generic primary flight display: a heading
// tape or a compass disc with the autopilot heading index, the heading line,
// the radio pointers and the course pointer, the lubber index, and the
// localizer and glide-slope scales.
#include <cmath>
#include <string>

#include "display/display_sim_readings.h"
#include "display/ils_scales.h"
#include "display/marker_shapes.h"
#include "display/pfd_display_base.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

// Wraps an angle into 0 to modulus - 1 even when it is negative, because % in C++ keeps the sign
// of the dividend. For modulus 360, -10 gives -10, then 350, then 350; 370 gives 10. The modulus
// must be positive.
int positiveMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// A missing block reads as a cleared flag, so callers may pass the pointer without checking it.
bool sharedFlag(const SharedData* block, int slot) { return block && block->getInt(slot) != 0; }

// A null pointer and an empty text both count as no identifier.
bool hasIdent(const char* ident) { return ident && ident[0] != '\0'; }

}  // namespace

// Sets the point where the lubber index stands and, for the tape, where the scale has its origin.
// drawHeadingScale calls it on a resize before anything reads headingReference_ or
// headingTapeScale_.
void PfdDisplayBase::buildHeadingGeometry() {
    const PfdLayout& l = layout_;
    // The top of the compass rim: with the default centre (500, 1000) and radius 300 this is (500,
    // 700). The tape uses the middle of its upper edge instead.
    if (l.hsiShape == kHsiDisc) headingReference_ = {l.hsiCenter.x, l.hsiCenter.y - l.hsiRadius};
    else headingReference_ = {l.hsiTapeBox.x + l.hsiTapeBox.width / 2, l.hsiTapeBox.y};
    // Drawing units per degree: the default 600 wide box over 180 degrees gives about 3.33. A
    // range of 0 gives a scale of 0 instead of a division by zero.
    headingTapeScale_ = l.hsiRange != 0.0f ? l.hsiTapeBox.width / l.hsiRange : 0.0f;
}

// Draws the tape or the disc first and the lubber index over it. The lubber uses display
// coordinates, since both scale methods have closed their containers by then, so it stays put
// while the scale moves beneath it.
void PfdDisplayBase::drawHeadingScale() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    // This runs before the early return, so the geometry follows a resize even in a frame that
    // draws no heading scale.
    if (resized()) buildHeadingGeometry();
    if (!g || !l.hsiDisplay) return;
    if (l.hsiShape == kHsiTape) drawHeadingTape(headingReference_, SimVars::getAutopilotHeading());
    else drawHsiDisc(true);
    gfx::Pen* lubber = pen(kPfdPenHsiIndex);
    if (l.hsiIndexSize <= 0 || !lubber) return;
    if (l.hsiIndexShape == kMarkTriangle || l.hsiIndexShape == kMarkLineTriangle)
        drawTriangle(*g, *lubber, headingReference_, l.hsiIndexSize, 0);
    if (l.hsiIndexShape == kMarkLine || l.hsiIndexShape == kMarkLineTriangle) {
        // The lubber line runs from the reference point down to the disc centre, or across the
        // full height of the tape.
        const float endY = l.hsiShape == kHsiDisc ? l.hsiCenter.y : l.hsiTapeBox.y + l.hsiTapeBox.height;
        g->drawLine(*lubber, headingReference_, {headingReference_.x, endY});
    }
}

// Picks the pen by whether the autopilot and its heading hold are both on. The result is false
// when the colour for that state is transparent; the pen is still written then, so callers must
// test both the result and the pen.
bool PfdDisplayBase::selectHeadingIndexPen(gfx::Pen** out) {
    const bool engaged = SimVars::isAutopilotOn() && SimVars::isHeadingHoldOn();
    if (out) *out = pen(engaged ? kPfdPenApEngage : kPfdPenApArm);
    return !(engaged ? layout_.transparent.apEngage : layout_.transparent.apArm);
}

// Draws the scale at fixed positions, heading times k, and scrolls it by moving the origin.
// Container a puts the origin at the reference point and b shifts it left by the current heading,
// so a mark for heading o lands (o - h) * k from the lubber. The index, the track symbol and the
// ILS course are drawn inside b and therefore use the same heading coordinates.
void PfdDisplayBase::drawHeadingTape(PointF reference, double autopilotHeading) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const double h = SimVars::getMagneticHeadingDegrees();
    const float k = headingTapeScale_;
    const double r = l.hsiRange;
    const gfx::RectF box{l.hsiTapeBox.x, l.hsiTapeBox.y, l.hsiTapeBox.width, l.hsiTapeBox.height};
    if (!l.transparent.hsiBackground)
        if (gfx::Brush* fill = brush(kPfdPenHsiBackground)) g->fillRectangle(*fill, box);
    gfx::Pen* ticks = pen(kPfdPenHsi);
    if (l.hsiBorderLine && ticks) g->drawRectangle(*ticks, box);
    // Set before the containers open and reset after they close. The tick loop runs past both ends
    // of the box, and this clip cuts off the surplus.
    setClip(kPfdClipHeadingTape);
    const gfx::GraphicsContainer a = g->beginContainer();
    g->translate(reference.x, reference.y);
    const gfx::GraphicsContainer b = g->beginContainer();
    g->translate(static_cast<float>(-h * k), 0);
    setRenderingHints(true);
    gfx::StringFormat labels;
    labels.setAlignment(gfx::StringAlignment::center);
    labels.setLineAlignment(gfx::StringAlignment::near);
    gfx::Brush* text = brush(kPfdPenHsi);
    // The multiple of 5 at or below the heading: 123 gives floor(24.6) = 24, so 120. With the
    // default range of 180, w is 95 and the loop runs from 25 to 215, a little more than the 90
    // degrees visible on each side.
    const int v = 5 * static_cast<int>(std::floor(h * 0.2));
    const int w = 5 + static_cast<int>(std::floor(r / 2));
    for (int o = v - w; o <= v + w && ticks; o += 5) {
        if (o % 5 != 0) continue;
        const bool thirty = o % 30 == 0, ten = o % 10 == 0;
        const float tick = thirty || ten ? l.hsiBigTick : l.hsiSmallTick;
        const float x = o * k;
        g->drawLine(*ticks, {x, 0}, {x, tick});
        if ((thirty || ten) && text) {
            gfx::Font* f = font(thirty ? kPfdFontHsi : kPfdFontHsiSmall);
            // Near north, o falls below 0 or passes 359. The tick keeps the raw value for its
            // position and only the label is wrapped, so the tick at -30 is labelled as 330.
            const std::u16string label = compassLabelText(positiveMod(o, 360));
            if (f) g->drawString(label.c_str(), -1, *f, gfx::PointF{x, tick}, &labels, *text);
        }
    }
    gfx::Pen* index = nullptr;
    if (selectHeadingIndexPen(&index) && index && l.apHeadingShape == kMarkTriangle) {
        double d = autopilotHeading;
        // Moves the selected heading to the same side of north as the visible part of the tape.
        // With a range of 180, heading 10 and selection 350 give -10, which is 20 degrees left of
        // the lubber; heading 350 and selection 10 give 370, 20 degrees to the right. Without this
        // the index would land 340 degrees away, outside the clip.
        if (h <= r / 2 && d >= 360 - r / 2) d -= 360;
        if (d <= r / 2 && h >= 360 - r / 2) d += 360;
        drawTriangle(*g, *index, {static_cast<float>(d * k), 0}, l.apIndexSize, 0);
    }
    drawTrackSymbol();
    drawIlsCourse();
    g->endContainer(b);
    g->endContainer(a);
    g->resetClip();
}

// Builds the compass from nested containers. Container a has its origin at the disc centre, b
// turns the card by minus the heading, and a short-lived c turns to each tick, so ticks and labels
// are drawn as if at the top. What belongs to the card goes inside b; the fixed marks and the
// radio pointers come after b is closed and do not turn with it. withPointers leaves out only the
// radio pointers.
void PfdDisplayBase::drawHsiDisc(bool withPointers) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const float cx = l.hsiCenter.x, cy = l.hsiCenter.y, radius = l.hsiRadius;
    const double h = SimVars::getMagneticHeadingDegrees();
    const double r = l.hsiRange;
    const gfx::RectF disc{cx - radius, cy - radius, 2 * radius, 2 * radius};
    gfx::Pen* ticks = pen(kPfdPenHsi);
    if (differsFromBackground(kPfdPenHsiBackground) && !l.transparent.hsiBackground)
        if (gfx::Brush* fill = brush(kPfdPenHsiBackground)) g->fillEllipse(*fill, disc);
    if (l.hsiBorderLine && ticks) g->drawEllipse(*ticks, disc);
    const gfx::GraphicsContainer a = g->beginContainer();
    g->translate(cx, cy);
    gfx::StringFormat* format = stringFormat();
    if (format) {
        format->setAlignment(gfx::StringAlignment::center);
        format->setLineAlignment(gfx::StringAlignment::center);
    }
    setRenderingHints(false);
    const gfx::GraphicsContainer b = g->beginContainer();
    g->rotate(static_cast<float>(-h));
    gfx::Brush* text = brush(kPfdPenHsiText);
    const int first = 10 * (static_cast<int>(std::floor(h - r)) / 10);
    // An exclusive end, on the multiple of 10 above h + r. Heading 90 with a range of 45 gives
    // first = 40 and last = 140, so ticks run from 40 to 135. The range counts to each side of the
    // heading here, while on the tape it is the whole width.
    const int last = 10 * (static_cast<int>(std::floor((h + r) / 10)) + 1);
    for (int o = first; o < last && ticks; o += 5) {
        const gfx::GraphicsContainer c = g->beginContainer();
        g->rotate(static_cast<float>(o));
        setRenderingHints(true);
        const int heading = positiveMod(o, 360);
        float tick = l.hsiVerySmallTick;
        if (o % 30 == 0) {
            tick = l.hsiBigTick;
            const std::u16string label = compassLabelText(heading);
            if (text && font(kPfdFontHsi) && format)
                g->drawString(label.c_str(), -1, *font(kPfdFontHsi), gfx::PointF{0, -l.hsiLabelRadius}, format, *text);
        } else if (o % 10 == 0) {
            tick = l.hsiSmallTick;
            if (l.hsiSmallDigits && text && font(kPfdFontHsiSmall) && format) {
                // Tens of degrees, so 50 is written as 5. Copying char by char into UTF-16 works
                // because the text holds digits only.
                const std::string n = std::to_string(heading / 10);
                const std::u16string label(n.begin(), n.end());
                g->drawString(label.c_str(), -1, *font(kPfdFontHsiSmall), gfx::PointF{0, -l.hsiLabelRadius}, format, *text);
            }
        }
        // Orientation 1 draws ticks outwards from the rim, other values inwards. With radius 300
        // and a tick of 40 the end lies at -340 or at -260.
        if (l.hsiTickOrientation == 1) g->drawLine(*ticks, {0, -radius}, {0, -radius - tick});
        else g->drawLine(*ticks, {0, -radius}, {0, tick - radius});
        g->endContainer(c);
    }
    drawHsiPointers();
    g->endContainer(b);
    if (l.hsiIndex && ticks) {
        // Fixed marks every 45 degrees outside the rim. The loop leaves out 0, where the lubber
        // index stands.
        for (int mark = 45; mark <= 315; mark += 45) {
            const gfx::GraphicsContainer c = g->beginContainer();
            g->rotate(static_cast<float>(mark));
            g->drawLine(*ticks, {0, -radius}, {0, -radius - l.hsiIndexSize});
            g->endContainer(c);
        }
    }
    if (withPointers) drawRadioPointers();
    g->endContainer(a);
}

// Expects the turned card container of drawHsiDisc to be open. Turning by the selected heading on
// top of minus the current one leaves their difference: heading 90 and selection 120 put the index
// 30 degrees from the lubber.
void PfdDisplayBase::drawHsiPointers() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const bool hold = SimVars::isHeadingHoldOn() != 0;
    const bool engaged = SimVars::isAutopilotOn() && hold;
    if (engaged ? l.transparent.apEngage : l.transparent.apArm) return;
    gfx::Pen* index = pen(engaged ? kPfdPenApEngage : kPfdPenApArm);
    if (!index) return;
    const double selected = SimVars::getAutopilotHeading();
    const gfx::GraphicsContainer c = g->beginContainer();
    if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
    g->rotate(static_cast<float>(selected));
    drawApIndex(*index, l.apHeadingShape, {0, -l.hsiRadius}, 0);
    const double now = displaySimulationTime();
    // A new selection restarts the display time of the heading line. The time is kept in members
    // because it must last over many frames, and it is updated only when the index itself is
    // drawn, since the returns above come first.
    if (selected != lastApHeading_) {
        lastApHeading_ = selected;
        apHeadingChangedAt_ = now;
    }
    // A positive headingLineTime shows the line for that long after a change of selection, a
    // negative one shows it for as long as heading hold is on, and 0 never shows it.
    const bool recent = l.headingLineTime > 0 && l.headingLineStyle != kHeadingLineNone &&
                        now <= apHeadingChangedAt_ + l.headingLineTime;
    const bool held = l.headingLineTime < 0 && hold;
    // The line's pen depends on heading hold alone, whereas the index pen also needs the autopilot
    // to be on.
    if (recent || held)
        if (gfx::Pen* line = pen(hold ? kPfdPenHeadingLineEngaged : kPfdPenHeadingLine)) g->drawLine(*line, {0, 0}, {0, -l.hsiRadius});
    g->endContainer(c);
}

// Fills needles_ and hands it to drawNavNeedles. Sizes and shapes are copied from the layout only
// on a resize and stay in the member between frames; pens, angles and visibility are set again on
// each call. The origin must already be at the disc centre, as drawHsiDisc arranges.
void PfdDisplayBase::drawRadioPointers() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    NavNeedleSet& n = needles_;
    if (resized()) {
        n.antiAlias = antiAliasing() ? 1 : 0;
        n.headSize1 = static_cast<float>(l.arrowSize[0]);
        n.headSize2 = static_cast<float>(l.arrowSize[1]);
        n.headSize3 = static_cast<float>(l.arrowSize[2]);
        n.courseHeadSize = static_cast<float>(l.obiArrowSize);
        n.closed1 = l.arrowClosed[0];
        n.closed2 = l.arrowClosed[1];
        n.closed3 = l.arrowClosed[2];
        n.courseClosed = l.obiArrowClosed;
        n.shape1 = l.arrowShape[0];
        n.shape2 = l.arrowShape[1];
        n.shape3 = l.arrowShape[2];
        n.courseShape = l.obiArrowShape;
        n.halfWidth1 = static_cast<float>(l.arrowSpacing[0]);
        n.halfWidth2 = static_cast<float>(l.arrowSpacing[1]);
        n.halfWidth3 = static_cast<float>(l.arrowSpacing[2]);
        n.courseHalfWidth = static_cast<float>(l.obiArrowSpacing);
        n.dotRadius = static_cast<float>(l.obiCircleSize);
        n.toFromSide = static_cast<float>(l.obiFromToSize);
        n.toFromDistance = l.obiFromToLocation;
        n.toFromOutline = l.transparent.obiFromToBackground;
        n.length = l.hsiRadius;
    }
    const bool gps = SimVars::isGpsDrivingNav1() != 0;
    n.dotPen = pen(kPfdPenHsi);
    n.toFromBrush = brush(kPfdPenObiFromToFill);
    n.pen1 = pen(kPfdPenVor1Needle);
    n.pen2 = pen(kPfdPenVor2Needle);
    n.pen3 = pen(kPfdPenAdfNeedle);
    n.coursePen = pen(gps ? kPfdPenGpsNeedle : kPfdPenObiNeedle);
    // With a transparent CDI colour the deviation bar takes the course pointer's pen, so it also
    // follows the switch between the GPS and the OBI colour.
    n.deviationBarPen = l.transparent.cdiNeedle ? n.coursePen : pen(kPfdPenCdiNeedle);
    const double heading = SimVars::getMagneticHeadingDegrees();
    n.angle1 = static_cast<float>(SimVars::getVor1BearingDegrees());
    n.angle2 = static_cast<float>(SimVars::getVor2BearingDegrees());
    n.angle3 = static_cast<float>(SimVars::getAdf1RelativeBearing());
    // The heading is subtracted here because this is drawn outside the turned card container:
    // course 120 on heading 90 gives 30.
    n.courseAngle = static_cast<float>(SimVars::getVorCourse(1) - heading);
    const SharedData* block = sharedBlock();
    // A needle needs its selector flag, a received signal and a non-empty identifier. Without a
    // shared block the flags read as off and the three radio needles disappear, while the course
    // pointer stays.
    n.shown1 = sharedFlag(block, kSlotLeftNavaidVor) && SimVars::getNavSignal(1) && hasIdent(SimVars::getNavIdent(1));
    n.shown2 = sharedFlag(block, kSlotRightNavaidVor) && SimVars::getNavSignal(2) && hasIdent(SimVars::getNavIdent(2));
    n.shown3 = sharedFlag(block, kSlotLeftNavaidAdf) && SimVars::getAdf1SignalStrength() >= 1 &&
               hasIdent(SimVars::getAdf1Ident());
    n.courseShown = 1;
    n.deviation = static_cast<float>(SimVars::getLocalizerDeviation());
    // The to/from indication is held at 0 while the GPS drives the course.
    n.toFrom = gps ? 0.0f : static_cast<float>(SimVars::getHsiToFromFlag());
    n.courseSignal = SimVars::getNavSignal(1);
    n.gpsDrivesCourse = gps ? 1 : 0;
    drawNavNeedles(*g, n);
}

void PfdDisplayBase::drawTrackSymbol() {}

void PfdDisplayBase::drawIlsCourse() {}

// Draws both scales from one style object. Only spacing and centre differ between them, so the
// vertical scale must be drawn before those two are overwritten for the horizontal one.
void PfdDisplayBase::drawIlsScales() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.ilsDisplay == kShowNever) return;
    // In on-signal mode both the glide slope and the localizer must be valid; one of them alone
    // shows neither scale.
    if (l.ilsDisplay == kShowOnSignal && !(SimVars::isGlideslopeValid() && SimVars::isLocalizerValid())) return;
    IlsScaleStyle style;
    style.markShape = l.ilsScaleShape;
    style.indexShape = l.ilsIndicatorShape;
    style.scalePen = pen(kPfdPenIlsScale);
    style.indexPen = pen(kPfdPenIlsIndicator);
    style.size = static_cast<float>(l.ilsScaleSize);
    // The spacing is a fifth of the box length. The default vertical box, 600 high at (800, 200),
    // gives a spacing of 120 and a centre of (850, 500).
    style.spacing = 0.2f * l.ilsVerticalBox.height;
    style.centre = {l.ilsVerticalBox.x + l.ilsVerticalBox.width / 2, l.ilsVerticalBox.y + l.ilsVerticalBox.height / 2};
    drawIlsVerticalScale(*g, style);
    style.spacing = 0.2f * l.ilsHorizontalBox.width;
    style.centre = {l.ilsHorizontalBox.x + l.ilsHorizontalBox.width / 2,
                    l.ilsHorizontalBox.y + l.ilsHorizontalBox.height / 2};
    drawIlsHorizontalScale(*g, style);
}
