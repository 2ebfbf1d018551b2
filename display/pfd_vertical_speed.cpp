// The vertical speed indicator of the generic primary flight display: a
// chamfered scale with a needle pivoting to its right (NEEDLE) or a half
// circle with a turning needle and the autopilot index (ARC). 2000 ft/min
// takes two thirds of the deflection, 4000 the whole.
#include <algorithm>
#include <cmath>

#include "display/pfd_display_base.h"
#include "frame/base/sim_vars.h"
#include "platform/gfx/path.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

constexpr double kMaxFpm = 4000.0;
constexpr double kKneeFpm = 2000.0;
// From the top mark down to the centre, in thousands of feet per minute; the lower half reuses
// them in mirror order.
constexpr std::array<const char16_t*, 4> kScaleLabels{u"4", u"2", u"1", u"0"};
// From the bottom of the arc over its left side to the top, the order in which drawVsArcScale
// turns.
constexpr std::array<const char16_t*, 7> kArcLabels{u"4", u"2", u"1", u"0", u"1", u"2", u"4"};

double clampFpm(double v) { return std::clamp(v, -kMaxFpm, kMaxFpm); }

// Degrees from the left of the arc: 0.03 a foot per minute up to 2000, half that beyond.
double arcAngle(double fpm) {
    const double v = clampFpm(fpm);
    if (std::fabs(v) <= kKneeFpm) return 0.03 * v;
    // Both branches give 60 degrees at 2000, so the needle does not jump. 3000 gives 60 + 15 = 75,
    // 4000 gives 90, and copysign makes -3000 come out as -75.
    return std::copysign(60.0 + 0.015 * (std::fabs(v) - kKneeFpm), v);
}

}  // namespace

// Distance from the centre line in pixels, positive for a climb. In units of vsUnit_, 1000 ft/min
// is 2, 2000 is 4, 3000 is 5 and 4000 is 6, which is the top mark of the scale. The spacing in
// drawVsScale must change together with these factors.
double PfdDisplayBase::vsNeedleDeflection(double fpm) const {
    const double v = clampFpm(fpm);
    if (std::fabs(v) <= kKneeFpm) return 0.002 * vsUnit_ * v;
    return std::copysign(4.0 * vsUnit_ + 0.001 * vsUnit_ * (std::fabs(v) - kKneeFpm), v);
}

// Runs on a resize, before anything is drawn. The order matters: the clip outline reads
// vsCentreY_, and the scale's left edge and top need the digit size.
void PfdDisplayBase::buildVsGeometry() {
    const PfdLayout& l = layout_;
    gfx::Graphics* g = graphics();
    vsCentreY_ = l.vsBox.y + l.vsBox.height / 2;
    if (l.vsShape == kVsArc) {
        // The arc turns about the middle of the box's right edge and needs none of the digit
        // measures below.
        vsPivotX_ = l.vsBox.x + l.vsBox.width;
        return;
    }
    gfx::RectF four;
    if (g && font(kPfdFontVs)) g->measureString(u"4", 1, *font(kPfdFontVs), {0, 0}, nullptr, four);
    vsDigitWidth_ = four.width;
    vsDigitHeight_ = four.height;
    if (l.vsShape != kVsNeedle) return;
    // The pivot lies a full box width beyond the right edge, so the needle swings flatly and the
    // clip cuts off its outer part.
    vsPivotX_ = l.vsBox.x + 2 * l.vsBox.width;
    buildVsClipRegion(vsOutline_);
    vsScaleX_ = l.vsDigitsVisible ? l.vsBox.x + vsDigitWidth_ : l.vsBox.x;
    // Half a digit's width is left free above the top mark. With a box 200 high at y 0 and a digit
    // 8 wide, the centre is 100, the top 4 and the unit 16.
    vsTopY_ = l.vsBox.y + vsDigitWidth_ / 2;
    vsUnit_ = (vsCentreY_ - vsTopY_) / 6;
}

void PfdDisplayBase::drawVerticalSpeed() {
    const PfdLayout& l = layout_;
    if (!l.vsDisplay || !graphics()) return;
    if (resized()) buildVsGeometry();
    if (l.vsShape == kVsNeedle) {
        // The scale is drawn into its layer under the clip, so that the kept
        // layer holds nothing outside it and is laid over the picture as it
        // is, without the clip's outline read for each of its rows.
        graphics()->resetClip();
        // The default-built key carries no flight data, so nothing drawn in here may depend on
        // values that change from frame to frame.
        drawThroughLayer(cachedLayer(kLayerVsScale), LayerKey(), [&] {
            setClip(kPfdClipVerticalSpeed);
            fillVsBackground(vsOutline_.data(), static_cast<int>(vsOutline_.size()));
            drawVsScale(kScaleLabels);
        });
        // The needle changes every frame, so it is drawn straight to the picture above the layer
        // and needs the clip set again.
        setClip(kPfdClipVerticalSpeed);
        drawVsNeedle();
        // Lifted again so that whatever is drawn next is not cut to this outline.
        graphics()->resetClip();
    } else if (l.vsShape == kVsArc) {
        drawVsArcScale(kArcLabels);
        drawVsArcPointers();
    }
}

// Builds a ten-point outline, running down the left side and back up the right, and stores its
// region as the clip. The points also go back to the caller, so the background fill has the same
// shape.
void PfdDisplayBase::buildVsClipRegion(std::array<PointF, 10>& points) {
    const PfdLayout& l = layout_;
    const float x = l.vsBox.x, y = l.vsBox.y, w = l.vsBox.width, h = l.vsBox.height, cy = vsCentreY_;
    float b = 0, top = cy, bottom = cy;
    // Without an altitude window the notch has no depth, and its four points fall together on the
    // left edge at the centre height.
    if (l.altitudeWindow) {
        const LayoutBox& win = l.altitudeWindowBox;
        // How far the window reaches into the box, and also the depth of the notch's 45 degree
        // corners. If it ends left of the box, the depth is 0.
        b = std::max(win.x + win.width - x, 0.0f);
        const float rh = l.altitudeRollingHeight;
        if (rh > 0) {
            // A rolling digit drum sets the notch's height around the window's centre. With centre
            // 100, drum height 60 and depth 10, the notch runs from 60 to 140 at the edge and from
            // 70 to 130 inside.
            const float wc = win.y + win.height / 2;
            top = wc - rh / 2 - b;
            bottom = wc + rh / 2 + b;
        } else {
            top = win.y - b;
            bottom = win.y + win.height + b;
        }
    }
    points = {PointF{x, y},          PointF{x, top},          PointF{x + b, top + b},    PointF{x + b, bottom - b},
              PointF{x, bottom},     PointF{x, y + h},        PointF{x + w / 2, y + h},  PointF{x + w, cy + h / 3},
              PointF{x + w, cy - h / 3}, PointF{x + w / 2, y}};
    gfx::Path outline;
    outline.addPolygon(points);
    clips_[kPfdClipVerticalSpeed] = std::make_unique<gfx::Region>(outline);
}

void PfdDisplayBase::fillVsBackground(const PointF* points, int count) {
    gfx::Graphics* g = graphics();
    // Fewer than three points enclose no area.
    if (!g || !points || count < 3 || layout_.transparent.vsBackground || !differsFromBackground(kPfdPenVsBackground))
        return;
    if (gfx::Brush* fill = brush(kPfdPenVsBackground)) g->fillPolygon(*fill, std::span<const PointF>(points, count));
}

// Draws the marks in mirrored pairs, k units above and below the centre. Even k are labelled big
// ticks (6 is 4000, 4 is 2000, 2 is 1000); odd k are small ones at 3000, 1500 and 500.
void PfdDisplayBase::drawVsScale(const std::array<const char16_t*, 4>& labels) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kPfdPenVs);
    if (!g || !p) return;
    const PfdLayout& l = layout_;
    gfx::Font* f = font(kPfdFontVs);
    gfx::Brush* text = brush(kPfdPenVs);
    const gfx::StringFormat topLeft;
    const PointF pivot{vsPivotX_, vsCentreY_};
    // A point `distance` along the radial from (x, y) toward the pivot.
    auto along = [&](float x, float y, float distance) {
        // The length test avoids a division by zero when the point is the pivot itself.
        const float dx = pivot.x - x, dy = pivot.y - y, len = std::hypot(dx, dy);
        return len > 0 ? PointF{x + dx / len * distance, y + dy / len * distance} : PointF{x, y};
    };
    for (int k = 6; k >= 0; --k) {
        const float up = vsCentreY_ - k * vsUnit_, down = vsCentreY_ + k * vsUnit_;
        if (k % 2 == 0) {
            // Even k from 6 to 0 map to indexes 0 to 3, so k = 4 takes the second label, "2".
            const char16_t* label = labels[static_cast<std::size_t>((6 - k) / 2)];
            if (l.vsDigitsVisible && f && text) {
                g->drawString(label, -1, *f, gfx::PointF{l.vsBox.x, up - vsDigitHeight_ / 2}, &topLeft, *text);
                g->drawString(label, -1, *f, gfx::PointF{l.vsBox.x, down - vsDigitHeight_ / 2}, &topLeft, *text);
            }
            for (float y : {up, down}) {
                // Radial ticks run all the way to the pivot outside the box; the clip set by the
                // caller ends them at the outline.
                if (l.vsRadialTicks) g->drawLine(*p, {vsScaleX_, y}, pivot);
                else g->drawLine(*p, {vsScaleX_, y}, {vsScaleX_ + l.vsBigTick, y});
            }
        } else {
            for (float y : {up, down}) {
                if (l.vsRadialTicks) {
                    // A small radial tick starts later on the same line: with lengths 10 and 6 it
                    // begins 4 further toward the pivot.
                    g->drawLine(*p, along(vsScaleX_, y, l.vsBigTick - l.vsSmallTick), pivot);
                } else if (l.vsDigitsVisible) {
                    // Next to digits, small ticks line up with the right ends of the big ones;
                    // without digits they start at the left edge.
                    const float end = vsScaleX_ + l.vsBigTick;
                    g->drawLine(*p, {end - l.vsSmallTick, y}, {end, y});
                } else {
                    g->drawLine(*p, {vsScaleX_, y}, {vsScaleX_ + l.vsSmallTick, y});
                }
            }
        }
    }
}

// Climb and descent count alike. drawVsNeedle passes a clamped value, so with a threshold of 4000
// or more this colour does not appear there.
bool PfdDisplayBase::vsNeedleInHighColour(double fpm) const { return std::fabs(fpm) > layout_.vsHighThreshold; }

void PfdDisplayBase::drawVsNeedle() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const double v = clampFpm(SimVars::getVerticalSpeedFpm());
    gfx::Pen* p = pen(vsNeedleInHighColour(v) ? kPfdPenVsHighIndicator : kPfdPenVsIndicator);
    if (!p) return;
    // With digits and plain ticks the needle stops at the right ends of the big ticks and leaves
    // them readable; otherwise it reaches the left edge of the scale.
    const float x0 = l.vsRadialTicks || !l.vsDigitsVisible ? vsScaleX_ : vsScaleX_ + l.vsBigTick;
    g->drawLine(*p, {vsPivotX_, vsCentreY_}, {x0, static_cast<float>(vsCentreY_ - vsNeedleDeflection(v))});
}

void PfdDisplayBase::drawVsArcScale(const std::array<const char16_t*, 7>& labels) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kPfdPenVs);
    if (!g || !p) return;
    const PfdLayout& l = layout_;
    gfx::Font* f = font(kPfdFontVs);
    gfx::Brush* text = brush(kPfdPenVs);
    gfx::StringFormat centred;
    centred.setAlignment(gfx::StringAlignment::center);
    centred.setLineAlignment(gfx::StringAlignment::center);
    // The container confines the shift of the origin to the pivot, so that later drawing keeps its
    // own coordinates.
    const gfx::GraphicsContainer c = g->beginContainer();
    g->translate(vsPivotX_, vsCentreY_);
    setRenderingHints(true);
    gfx::Matrix turn;
    // A point straight above the origin is turned to the bottom first. Twelve steps of 15 degrees
    // then carry it over the left side to the top, with zero at the seventh mark.
    turn.rotate(180);
    for (int i = 0; i <= 12; ++i) {
        const float tick = i % 2 == 0 ? l.vsBigTick : l.vsSmallTick;
        // Label centre, inner end and outer end of one tick. Only these points are turned, not the
        // drawing surface, so the labels stay upright.
        std::array<PointF, 3> pts{PointF{0, -l.vsLabelRadius}, PointF{0, -l.vsRadius}, PointF{0, -l.vsRadius - tick}};
        turn.transformPoints(pts);
        if (i % 2 == 0 && f && text) g->drawString(labels[static_cast<std::size_t>(i / 2)], -1, *f, pts[0], &centred, *text);
        g->drawLine(*p, pts[1], pts[2]);
        turn.rotate(15);
    }
    g->endContainer(c);
}

void PfdDisplayBase::drawVsArcPointers() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const double target = clampFpm(SimVars::getAutopilotVerticalSpeed());
    // The engaged colour needs both the autopilot and altitude hold; otherwise the index is still
    // drawn, in the armed colour.
    const bool engaged = SimVars::isAutopilotOn() && SimVars::isAltitudeHoldOn();
    if (gfx::Pen* index = pen(engaged ? kPfdPenApEngage : kPfdPenApArm)) {
        const gfx::GraphicsContainer c = g->beginContainer();
        g->translate(vsPivotX_, vsCentreY_);
        // Unturned, the index points up, so 90 is taken off: 0 ft/min gives -90 and points left,
        // 4000 gives 0 and points up, -4000 gives -180 and points down.
        g->rotate(static_cast<float>(arcAngle(target) - 90.0));
        drawApIndex(*index, l.apVsShape, {0, -l.vsRadius}, 0);
        g->endContainer(c);
    }
    const double v = SimVars::getVerticalSpeedFpm();
    if (gfx::Pen* needle = pen(std::fabs(clampFpm(v)) > l.vsHighThreshold ? kPfdPenVsHighIndicator : kPfdPenVsIndicator)) {
        const gfx::GraphicsContainer c = g->beginContainer();
        g->translate(vsPivotX_, vsCentreY_);
        // The raw speed can be passed because arcAngle clamps it. The needle comes after the index
        // and so lies over it.
        g->rotate(static_cast<float>(arcAngle(v) - 90.0));
        g->drawLine(*needle, {0, 0}, {0, -l.vsRadius});
        g->endContainer(c);
    }
}
