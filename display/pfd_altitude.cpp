// The altitude presentation of the generic primary flight display: the tape
// with its ticks and labels, the ground below the terrain altitude, the
// autopilot altitude index and the altitude window with its drum counter.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/layout_keywords.h"
#include "display/pfd_display_base.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

// Formats one whole number with a printf pattern and widens it character by character, which works
// because digits, sign and padding are plain ASCII. The buffer has room for a 32-bit value with
// its sign, 11 characters at most; longer output would be cut, not overrun.
std::u16string number(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return std::u16string(text, text + std::strlen(text));
}

// Guards layout numbers that serve as divisors or loop steps: zero or a negative value becomes 1,
// so no division by zero arises and the tick loop keeps moving upwards.
int atLeastOne(int value) { return value > 0 ? value : 1; }

// Positive remainder, so labels of negative numbers stay within their width.
int positiveMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

// Derives the scale and range that the tape, ground and target methods share; drawAltitudeGroup
// runs it only after a resize. The scale is negative because y grows downwards: a box 600 high
// over a range of 500 feet gives -1.2 per foot, so 100 feet more lies 120 higher.
void PfdDisplayBase::buildAltitudeGeometry() {
    const PfdLayout& l = layout_;
    const int range = atLeastOne(l.altitudeRange), step = atLeastOne(l.altitudeStep);
    altitudeScale_ = -(l.altitudeTapeBox.height / static_cast<float>(range));
    // Reaches one step past the visible half, so ticks slide in from beyond the clip edge. Range
    // 500 and step 50 give 50 * (250 / 50 + 1) = 300. Being a multiple of the step, it keeps the
    // tick loop on whole steps.
    altitudeHalfRange_ = static_cast<float>(step * (range / 2 / step + 1));
    altitudeCentreY_ = l.altitudeTapeBox.y + l.altitudeTapeBox.height / 2;
    altitudeLabelFormat_.setAlignment(l.altitudeTapeAlignment & kAnchorRight ? gfx::StringAlignment::far
                                                                             : gfx::StringAlignment::near);
    altitudeLabelFormat_.setLineAlignment(gfx::StringAlignment::center);
}

void PfdDisplayBase::drawAltitudeGroup() {
    if (resized()) buildAltitudeGeometry();
    if (layout_.altitudeTape) drawAltitudeTape();
    if (layout_.altitudeWindow) drawAltitudeWindow();
}

void PfdDisplayBase::drawAltitudeTape() {
    gfx::Graphics* g = graphics();
    gfx::Pen* ticks = pen(kPfdPenAltitudeTape);
    if (!g || !ticks) return;
    const PfdLayout& l = layout_;
    const gfx::RectF box{l.altitudeTapeBox.x, l.altitudeTapeBox.y, l.altitudeTapeBox.width, l.altitudeTapeBox.height};
    if (differsFromBackground(kPfdPenAltitudeTapeBackground))
        if (gfx::Brush* fill = brush(kPfdPenAltitudeTapeBackground)) g->fillRectangle(*fill, box);
    setClip(kPfdClipAltitudeTape);
    const double a = SimVars::getBaroAltitudeFeet();
    const bool left = (l.altitudeTapeAlignment & kAnchorLeft) != 0;
    const float direction = left ? 1.0f : -1.0f;
    const gfx::GraphicsContainer outer = g->beginContainer();
    g->translate(left ? box.x : box.right(), altitudeCentreY_);
    const gfx::GraphicsContainer inner = g->beginContainer();
    // From here on an altitude h is drawn at y = h * altitudeScale_. With a = 1000 and a scale of
    // -1.2 the origin moves down by 1200, and the tick for 1000 feet, at -1200, lands on the
    // centre line. drawAltitudeGround and drawAltitudeTarget rely on this shift.
    g->translate(0, static_cast<float>(-a * altitudeScale_));
    setRenderingHints(true);
    const int s = atLeastOne(l.altitudeStep);
    const int half = static_cast<int>(altitudeHalfRange_);
    // Rounds down below zero too, where a cast alone would round up: with s = 50, 1234 gives 1200
    // and -30 gives -50.
    const int base = s * static_cast<int>(std::floor(a / s));
    gfx::Font* labels = font(kPfdFontAltitudeTape);
    gfx::Brush* text = brush(kPfdPenAltitudeTape);
    for (int h = base - half; h <= base + half; h += s) {
        if (h < 0) continue;
        const float y = h * altitudeScale_;
        // A label step below 1 turns labels off, and this test comes first so that the remainder
        // is not taken by zero.
        const bool labelled = l.altitudeLabelStep >= 1 && h % l.altitudeLabelStep == 0;
        const float len = direction * (labelled ? l.altitudeBigTick : l.altitudeSmallTick);
        if (labelled && labels && text) {
            std::u16string label;
            // For h = 12300 the five forms give 123, 12, 300, 2300 and, by default, 12300.
            switch (l.altitudeLabels) {
            case kLabelsHundreds: label = number("%03d", h / 100); break;
            case kLabelsThousands: label = number("%02d", h / 1000); break;
            case kLabelsHundredth: label = number("%03d", positiveMod(h, 1000)); break;
            case kLabelsThousandth: label = number("%04d", positiveMod(h, 10000)); break;
            default: label = number("%d", h); break;
            }
            g->drawString(label.c_str(), -1, *labels, gfx::PointF{len, y}, &altitudeLabelFormat_, *text);
        }
        g->drawLine(*ticks, {0, y}, {len, y});
    }
    if (l.altitudeVerticalLine && !l.altitudeBorderLines)
        g->drawLine(*ticks, {0, 0}, {0, (base + half) * altitudeScale_});
    drawAltitudeGround(a);
    drawAltitudeTarget();
    // Both shifts are undone, innermost first, before the border is drawn, since its lines use the
    // display coordinates of the box.
    g->endContainer(inner);
    g->endContainer(outer);
    g->resetClip();
    if (l.altitudeBorderLines) {
        if (gfx::Pen* border = pen(kPfdPenSpeedTape)) {
            const float edge = left ? box.x : box.right();
            g->drawLine(*border, {edge, box.y}, {edge, box.bottom()});
            g->drawLine(*border, {box.x, box.y}, {box.right(), box.y});
            g->drawLine(*border, {box.x, box.bottom()}, {box.right(), box.bottom()});
        }
    }
}

void PfdDisplayBase::drawAltitudeGround(double altitude) {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.groundAspect == kGroundNone) return;
    // Barometric less radio altitude is the height of the terrain: 2000 less 500 puts the ground
    // at 1500 feet on the tape.
    const float ground = static_cast<float>((altitude - SimVars::getRadioAltitudeFeet()) * altitudeScale_);
    const float low = static_cast<float>((altitude - altitudeHalfRange_) * altitudeScale_);
    const float width = l.altitudeTapeBox.width;
    if (l.groundAspect == kGroundHatch) {
        // Only while the terrain lies above the low end of the drawn range.
        if (low > ground)
            if (gfx::Brush* hatch = brush(kPfdPenAltitudeGroundHatch)) g->fillRectangle(*hatch, {0, ground, width, low - ground});
        if (gfx::Pen* p = pen(kPfdPenAltitudeGroundHatch)) g->drawLine(*p, {0, ground}, {width, ground});
        return;
    }
    gfx::Pen* p = pen(kPfdPenAltitudeGround);
    if (!p) return;
    g->drawLine(*p, {0, ground}, {0, low});
    if (l.groundAspect == kGroundDoubleBar) {
        const float x = 2 * l.groundThickness;
        g->drawLine(*p, {x, ground}, {x, low});
    }
}

// Must run inside the shifted container of drawAltitudeTape, as y is measured from altitude zero.
// A target outside the visible range is not held at the edge; the tape clip cuts it off. A
// transparent colour for the current state, engaged or armed, hides the index.
void PfdDisplayBase::drawAltitudeTarget() {
    const PfdLayout& l = layout_;
    const bool engaged = SimVars::isAltitudeHoldOn() != 0;
    if (engaged ? l.transparent.apEngage : l.transparent.apArm) return;
    gfx::Pen* p = pen(engaged ? kPfdPenApEngage : kPfdPenApArm);
    if (!p) return;
    const float y = static_cast<float>(SimVars::getAutopilotAltitude()) * altitudeScale_;
    drawApIndex(*p, l.apAltitudeShape, {0, y}, 270);
}

void PfdDisplayBase::drawAltitudeWindow() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    if (resized()) buildWindowOutline(false);
    gfx::Brush* fill = brush(kPfdPenAltitudeWindowBackground);
    gfx::Pen* outline = pen(kPfdPenAltitudeWindow);
    const gfx::RectF box{l.altitudeWindowBox.x, l.altitudeWindowBox.y, l.altitudeWindowBox.width,
                         l.altitudeWindowBox.height};
    if (l.altitudeWindowTriangle == 0 && l.altitudeRollingDigits == 0) {
        if (fill) g->fillRectangle(*fill, box);
        if (outline) g->drawRectangle(*outline, box);
    } else {
        if (fill) g->fillPolygon(*fill, altitudeWindow_.outline);
        if (outline) g->drawPolygon(*outline, altitudeWindow_.outline);
    }
    gfx::Brush* text = brush(kPfdPenAltitudeWindowText);
    gfx::Font* main = font(kPfdFontAltitudeWindow);
    gfx::Font* drum = font(kPfdFontAltitudeWindowRolling);
    if (!text || !main || !drum) return;
    const int step = atLeastOne(l.altitudeRollingStep);
    // Integer division cuts to a whole step towards zero: with step 10, 12347 becomes 12340 and -7
    // becomes 0, so NEG first appears at -10.
    const int n = (SimVars::getBaroAltitudeFeetTruncated() / step) * step;
    if (n < 0) {
        g->drawString(u"NEG", 3, *main, box, &altitudeWindow_.format, *text);
        return;
    }
    if (l.altitudeRollingDigits == 0) {
        const std::u16string whole = number("%d", n);
        g->drawString(whole.c_str(), -1, *main, altitudeWindow_.digits.anchor, &altitudeWindow_.format, *text);
        return;
    }
    setClip(kPfdClipAltitudeWindow);
    setRenderingHints(true);
    // Works on a copy, so the guarded step reaches the drum without altering the stored geometry.
    // The drum gets both the exact altitude and n, the value cut to that step.
    RollingDigitsLayout digits = altitudeWindow_.digits;
    digits.step = step;
    drawRollingDigits(*g, *text, *main, *drum, SimVars::getBaroAltitudeFeet(), n, digits);
    setRenderingHints(false);
    g->resetClip();
}
