// The airspeed presentation of the generic primary flight display: the tape
// with its ticks, labels and limit bars, the autopilot speed index, the fixed
// speed index and the speed window with its drum counter.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "display/pfd_display_base.h"
#include "frame/base/power_of_ten.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/speed_conversions.h"
#include "platform/gfx/path.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

// Bounds the block loops of the limit bars. A very small speedScaleHeight would otherwise need a
// huge number of steps to cross the tape.
constexpr int kMaxLimitBlocks = 400;
// The highest speed the tape shows: beyond any airliner's indicator.
constexpr double kSpeedTapeTopKnots = 999.0;

// Formats one int and widens it char by char, which suits ASCII output only. The format must take
// exactly one int; text beyond 23 characters is cut off by snprintf.
std::u16string number(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return std::u16string(text, text + std::strlen(text));
}

// A divisor from the layout: 0 or less would divide by zero, so it counts as 1.
int atLeastOne(int value) { return value > 0 ? value : 1; }

}  // namespace

// Derives the members that the tape, its bars and the fixed index share. It must run before any of
// them draws, which drawSpeedGroup ensures on a resize.
void PfdDisplayBase::buildSpeedGeometry() {
    const PfdLayout& l = layout_;
    const int range = atLeastOne(l.speedRange), step = atLeastOne(l.speedStep);
    // Negative because y grows downwards while speed grows upwards: a 600 high box over 200 knots
    // gives -3 units per knot. The bars depend on this sign when they compare y values.
    speedScale_ = -(l.speedTapeBox.height / static_cast<float>(range));
    // Half the range in whole steps plus two more, so that ticks and labels entering at the edges
    // are already drawn. Range 200 and step 5 give 5 * (20 + 2) = 110 knots.
    speedHalfRange_ = static_cast<float>(step * (range / 2 / step + 2));
    speedCentreY_ = l.speedTapeBox.y + l.speedTapeBox.height / 2;
    speedLabelFormat_.setAlignment(l.speedTapeAlignment & kAnchorRight ? gfx::StringAlignment::far
                                                                       : gfx::StringAlignment::near);
    speedLabelFormat_.setLineAlignment(gfx::StringAlignment::center);
}

// Draws only in speed mode 0. On the tape, the window and the fixed index exclude each other,
// since both mark the current speed at its centre.
void PfdDisplayBase::drawSpeedGroup() {
    const PfdLayout& l = layout_;
    if (l.speedMode != 0) return;
    if (resized()) buildSpeedGeometry();
    if (l.speedTape) {
        drawSpeedTape();
        if (l.speedWindow) drawSpeedWindow();
        else drawSpeedIndex();
    } else if (l.speedWindow) {
        drawSpeedWindow();
    }
}

// Scrolls like the heading tape. Container a sets the origin at the tick edge at mid-height and b
// shifts it by the current speed, so a speed v is drawn at y = v * speedScale_ and the current one
// falls on the centre. The limit bars and the autopilot target rely on being called while b is
// open.
void PfdDisplayBase::drawSpeedTape() {
    gfx::Graphics* g = graphics();
    gfx::Pen* ticks = pen(kPfdPenSpeedTape);
    if (!g || !ticks) return;
    const PfdLayout& l = layout_;
    const gfx::RectF box{l.speedTapeBox.x, l.speedTapeBox.y, l.speedTapeBox.width, l.speedTapeBox.height};
    if (differsFromBackground(kPfdPenSpeedTapeBackground))
        if (gfx::Brush* fill = brush(kPfdPenSpeedTapeBackground)) g->fillRectangle(*fill, box);
    setClip(kPfdClipSpeedTape);
    // A wild host value must not run the tick loop off the int range.
    const double top = std::max(static_cast<double>(l.speedMin), kSpeedTapeTopKnots);
    // Keeps the speed between speedMin and top: 20 knots with the default minimum of 30 is shown
    // as 30. Taking top as at least speedMin keeps the two bounds in order.
    const double s = std::min(std::max(SimVars::getIndicatedAirspeedKnots(), static_cast<double>(l.speedMin)), top);
    const bool left = (l.speedTapeAlignment & kAnchorLeft) != 0;
    // Ticks grow inwards from the chosen edge: to the right from the left edge, to the left from
    // the right edge. The sign passes through len to the label offset as well.
    const float direction = left ? 1.0f : -1.0f;
    const gfx::GraphicsContainer a = g->beginContainer();
    g->translate(left ? box.x : box.right(), speedCentreY_);
    const gfx::GraphicsContainer b = g->beginContainer();
    // At 100 knots and a scale of -3 this moves the origin down by 300, and the tick for 100 at y
    // = -300 ends on the centre line.
    g->translate(0, static_cast<float>(-s * speedScale_));
    setRenderingHints(true);
    const int d = atLeastOne(l.speedStep);
    const int e = static_cast<int>(speedHalfRange_);
    // The multiple of the step at or below the speed. With step 5, 123 gives 120, and the loop
    // covers 10 to 230; ticks below speedMin are skipped.
    const int base = d * static_cast<int>(std::floor(s / d));
    gfx::Font* labels = font(kPfdFontSpeedTape);
    gfx::Brush* text = brush(kPfdPenSpeedTape);
    for (int h = base - e; h <= base + e; h += d) {
        if (h < l.speedMin) continue;
        // Long ticks mark multiples of 10, but only if the step is at most 10. With a coarser step
        // each tick is short.
        const float len = direction * (h % 10 == 0 && d <= 10 ? l.speedBigTick : l.speedSmallTick);
        const float y = h * speedScale_;
        g->drawLine(*ticks, {0, y}, {len, y});
        // Labels stand at multiples of 20, at twice the tick length from the edge, so their
        // distance follows the size of that tick.
        if (h % 20 == 0 && labels && text) {
            const std::u16string label = number("%03d", h);
            g->drawString(label.c_str(), -1, *labels, gfx::PointF{2 * len, y}, &speedLabelFormat_, *text);
        }
    }
    // This line scrolls with the scale and so ends at speedMin, where the scale ends. With border
    // lines on, a fixed edge line is drawn further down instead.
    if (l.speedVerticalLine && !l.speedBorderLines)
        g->drawLine(*ticks, {0, l.speedMin * speedScale_}, {0, (base + e) * speedScale_});
    drawMinSpeedBar(s, SimVars::getUnfilledSpeedValue());
    drawMaxSpeedBar(s, SimVars::getMaxOperatingSpeedKnots());
    drawSpeedTarget();
    drawSpeedMarks(s);
    g->endContainer(b);
    g->endContainer(a);
    g->resetClip();
    // Drawn after the containers are closed and the clip is reset, so these coordinates are those
    // of the display and the lines do not scroll.
    if (l.speedBorderLines) {
        const float edge = left ? box.x : box.right();
        g->drawLine(*ticks, {edge, box.y}, {edge, box.bottom()});
        g->drawLine(*ticks, {box.x, box.y}, {box.right(), box.y});
        g->drawLine(*ticks, {box.x, box.bottom()}, {box.right(), box.bottom()});
    }
}

// Draws from the limit down to the lower end of the drawn scale. It is skipped on the ground and
// when the limit is not above 0; writing the test as !(limit > 0) also rejects NaN.
void PfdDisplayBase::drawMinSpeedBar(double current, double limit) {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.minSpeedShape == kLimitNone || SimVars::isOnGround() || !(limit > 0)) return;
    const double v = std::max(limit, static_cast<double>(l.speedMin));
    const float top = static_cast<float>(v * speedScale_);
    const float bottom = static_cast<float>((current - speedHalfRange_) * speedScale_);
    if (l.minSpeedShape == kLimitLine || l.minSpeedShape == kLimitScale)
        if (gfx::Pen* p = pen(kPfdPenMinSpeed)) g->drawLine(*p, {l.minSpeedWidth, top}, {l.minSpeedWidth, bottom});
    gfx::Brush* blocks = brush(kPfdPenMinSpeedBlocks);
    const float sh = l.speedScaleHeight;
    // With the negative scale, top <= bottom means the limit is at or above the lower end. For
    // speed 120, limit 100 and the default layout, top is -300 and bottom is -30; blocks of 15
    // with gaps of 15 then make ten.
    if ((l.minSpeedShape == kLimitDots || l.minSpeedShape == kLimitScale) && blocks && sh > 0 && top <= bottom) {
        float y = top;
        for (int i = 0; i < kMaxLimitBlocks && y <= bottom; ++i, y += 2 * sh)
            g->fillRectangle(*blocks, {0, y, l.minSpeedWidth, sh});
    }
}

// The mirror image of drawMinSpeedBar: it starts at the limit and goes up to speedHalfRange_ above
// the current speed, so y decreases and the comparisons are reversed.
void PfdDisplayBase::drawMaxSpeedBar(double current, double limit) {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.maxSpeedShape == kLimitNone || SimVars::isOnGround() || !(limit > 0)) return;
    const double v = std::max(limit, static_cast<double>(l.speedMin));
    const float low = static_cast<float>(v * speedScale_);
    const float high = static_cast<float>((current + speedHalfRange_) * speedScale_);
    if (l.maxSpeedShape == kLimitLine || l.maxSpeedShape == kLimitScale)
        if (gfx::Pen* p = pen(kPfdPenMaxSpeed)) g->drawLine(*p, {l.maxSpeedWidth, low}, {l.maxSpeedWidth, high});
    gfx::Brush* blocks = brush(kPfdPenMaxSpeedBlocks);
    const float sh = l.speedScaleHeight;
    if ((l.maxSpeedShape == kLimitDots || l.maxSpeedShape == kLimitScale) && blocks && sh > 0 && low >= high) {
        float y = low;
        // Blocks are stacked upwards, and a rectangle is given by its upper corner, hence y - sh.
        // Speed 200 and limit 250 give -750 down to -930 in steps of 30, which makes seven blocks.
        for (int i = 0; i < kMaxLimitBlocks && y >= high; ++i, y -= 2 * sh)
            g->fillRectangle(*blocks, {0, y - sh, l.maxSpeedWidth, sh});
    }
}

// Marks the autopilot speed on the scrolled scale, so it needs container b of drawSpeedTape.
// Either speed hold or Mach hold counts as engaged and selects the colour.
void PfdDisplayBase::drawSpeedTarget() {
    const PfdLayout& l = layout_;
    const bool engaged = SimVars::isSpeedHoldOn() || SimVars::isMachHoldOn();
    if (engaged ? l.transparent.apEngage : l.transparent.apArm) return;
    gfx::Pen* p = pen(engaged ? kPfdPenApEngage : kPfdPenApArm);
    if (!p) return;
    double target = SimVars::getAutopilotSpeed();
    // The tape is scaled in knots, so a Mach selection is first converted to an indicated airspeed
    // using the current airspeed and Mach number. Without a shared block the speed selection is
    // used.
    if (SharedData* block = sharedBlock(); block && block->getInt(kSlotFcuSpeedShowsMach) == 1) {
        target = machToIndicatedAirspeed(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(),
                                         SimVars::getAutopilotMach());
    }
    // Only the lower end is limited here; a target beyond the upper end of the tape is left to the
    // clip region.
    target = std::max(target, static_cast<double>(l.speedMin));
    drawApIndex(*p, l.apSpeedShape, {0, static_cast<float>(target * speedScale_)}, 90);
}

void PfdDisplayBase::drawSpeedMarks(double) {}

// Marks the current speed at the fixed tape centre while the scale moves behind it. It is called
// after drawSpeedTape has closed its containers, so it works in display coordinates.
void PfdDisplayBase::drawSpeedIndex() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.speedMode != 0) return;
    const int shape = l.speedIndexShape;
    const float left = l.speedTapeBox.x, right = l.speedTapeBox.x + l.speedTapeBox.width;
    if (shape == kMarkLine || shape == kMarkLineTriangle)
        if (gfx::Pen* p = pen(kPfdPenSpeedIndex)) g->drawLine(*p, {left, speedCentreY_}, {right, speedCentreY_});
    if (shape == kMarkTriangle || shape == kMarkLineTriangle)
        if (gfx::Brush* b = brush(kPfdPenSpeedIndexFill)) fillTriangle(*g, *b, {right, speedCentreY_}, l.speedIndexSize, 90);
}

// The window outline of the speed (pointer on the right) or altitude window
// (pointer on the left), its clip region, anchor and drum layout.
void PfdDisplayBase::buildWindowOutline(bool speed) {
    const PfdLayout& l = layout_;
    WindowGeometry& geo = speed ? speedWindow_ : altitudeWindow_;
    gfx::Graphics* g = graphics();
    gfx::Font* drum = font(speed ? kPfdFontSpeedWindowRolling : kPfdFontAltitudeWindowRolling);
    gfx::RectF cell;
    if (g && drum) g->measureString(u"0", 1, *drum, {0, 0}, nullptr, cell);
    const int digits = speed ? l.speedRollingDigits : l.altitudeRollingDigits;
    // The width of the drum column, taken from the measured cell of a zero: two digits with a cell
    // 20 wide give 32.
    const float rw = static_cast<float>(digits) * cell.width * 0.8f;
    const float rh = speed ? static_cast<float>(l.speedRollingHeight) : l.altitudeRollingHeight;
    const LayoutBox& b = speed ? l.speedWindowBox : l.altitudeWindowBox;
    const float x = b.x, y = b.y, w = b.width, h = b.height, cx = x + w / 2, cy = y + h / 2;
    if (speed) {
        const float t = static_cast<float>(l.speedWindowTriangle);
        // The strip of width rw at the right is only rh tall, while the rest spans the window
        // height. The pointer is added last: for the default box (0, 450, 180, 100) and a triangle
        // of 40, its base runs from y = 460 to 540 at x = 180 and its tip is at (220, 500).
        geo.outline = {PointF{x + w, cy - rh / 2}, PointF{x + w - rw, cy - rh / 2}, PointF{x + w - rw, y},
                       PointF{x, y},               PointF{x, y + h},               PointF{x + w - rw, y + h},
                       PointF{x + w - rw, cy + rh / 2}, PointF{x + w, cy + rh / 2}, PointF{x + w, cy + t},
                       PointF{x + w + t, cy},      PointF{x + w, cy - t}};
    } else {
        const float t = l.altitudeWindowTriangle;
        // Here the triangle size is the full height of the pointer, not half of it: 40 gives a tip
        // 20 to the left of the box and a base 40 high.
        geo.outline = {PointF{x + w, cy - rh / 2}, PointF{x + w - rw, cy - rh / 2}, PointF{x + w - rw, y},
                       PointF{x, y},               PointF{x, cy - t / 2},          PointF{x - t / 2, cy},
                       PointF{x, cy + t / 2},      PointF{x, y + h},               PointF{x + w - rw, y + h},
                       PointF{x + w - rw, cy + rh / 2}, PointF{x + w, cy + rh / 2}};
    }
    gfx::Path outline;
    outline.addPolygon(geo.outline);
    // The clip comes from the same polygon as the drawn outline, so both change together.
    // Assigning the new region releases the previous one.
    clips_[speed ? kPfdClipSpeedWindow : kPfdClipAltitudeWindow] = std::make_unique<gfx::Region>(outline);
    const int alignment = speed ? l.speedWindowAlignment : l.altitudeWindowAlignment;
    PointF anchor{cx, cy};
    gfx::StringAlignment across = gfx::StringAlignment::center;
    // Left is tested first and wins if both bits are set; with neither, the text stays centred on
    // the window.
    if (alignment & kAnchorLeft) {
        anchor = {x, cy};
        across = gfx::StringAlignment::near;
    } else if (alignment & kAnchorRight) {
        anchor = {x + w, cy};
        across = gfx::StringAlignment::far;
    }
    geo.format.setAlignment(across);
    geo.format.setLineAlignment(gfx::StringAlignment::center);
    geo.cellHeight = cell.height;
    // Ten to the number of rolling digits: 1 gives 10, 2 gives 100.
    geo.digits.divisor = powerOfTen(digits);
    geo.digits.step = speed ? l.speedRollingStep : l.altitudeRollingStep;
    geo.digits.rollingDigits = digits;
    geo.digits.anchor = anchor;
    geo.digits.rollingBox = {0, 0, rw, cell.height};
    geo.digits.alignment = alignment;
    geo.digits.threshold = 0.9;
}

// Paints the background and outline first and the speed over them. If a font or the text brush is
// missing, the empty window remains.
void PfdDisplayBase::drawSpeedWindow() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    if (resized()) buildWindowOutline(true);
    // With neither pointer nor drum the window is just its box, so a rectangle replaces the
    // polygon.
    const bool plain = l.speedWindowTriangle == 0 && l.speedRollingDigits == 0;
    gfx::Brush* fill = brush(kPfdPenSpeedWindowBackground);
    gfx::Pen* outline = pen(kPfdPenSpeedWindow);
    const gfx::RectF box{l.speedWindowBox.x, l.speedWindowBox.y, l.speedWindowBox.width, l.speedWindowBox.height};
    if (plain) {
        if (fill) g->fillRectangle(*fill, box);
        if (outline) g->drawRectangle(*outline, box);
    } else {
        if (fill) g->fillPolygon(*fill, speedWindow_.outline);
        if (outline) g->drawPolygon(*outline, speedWindow_.outline);
    }
    const double top = std::max(static_cast<double>(l.speedMin), kSpeedTapeTopKnots);
    // The same limits as in drawSpeedTape, so that tape and window agree on the speed they show.
    const double v = std::min(std::max(SimVars::getIndicatedAirspeedKnots(), static_cast<double>(l.speedMin)), top);
    gfx::Brush* text = brush(kPfdPenSpeedWindowText);
    gfx::Font* main = font(kPfdFontSpeedWindow);
    gfx::Font* drum = font(kPfdFontSpeedWindowRolling);
    if (!text || !main || !drum) return;
    // Without drum digits the speed is written as one number, cut to whole knots: 123.9 shows 123.
    // This path returns before a clip is set, so there is none to reset.
    if (l.speedRollingDigits == 0) {
        const std::u16string whole = number("%d", static_cast<int>(v));
        g->drawString(whole.c_str(), -1, *main, speedWindow_.digits.anchor, &speedWindow_.format, *text);
        return;
    }
    setClip(kPfdClipSpeedWindow);
    setRenderingHints(true);
    // Passes the speed twice, with its fraction and cut to whole knots: 123.7 goes in as 123.7 and
    // 123. The clip set above keeps the digits inside the window outline and must be reset
    // afterwards for later drawing.
    drawRollingDigits(*g, *text, *main, *drum, v, static_cast<int>(v), speedWindow_.digits);
    setRenderingHints(false);
    g->resetClip();
}
