// The attitude area: "ATT" until the attitude is valid, the sphere turned
// with the bank, the pitch ladder with the protection marks and chevrons, the
// sky and ground bands, the heading marks on the horizon, the radio altitude
// readout and the frame arc over the top.
#include <algorithm>
#include <cmath>

#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// The tolerance absorbs rounding in the quotient, so 7.5 is a multiple of 2.5 but not of 5. Zero
// counts as a multiple of any step, and the step itself must not be 0.
bool isMultiple(double value, double step) {
    const double q = value / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

constexpr float kPitchUpProtection = 30.0f, kPitchDownProtection = -15.0f;

}  // namespace

// Runs the wait before the attitude becomes valid. While the display is off the start time moves
// along with every call, so the wait counts from the last call made with the power off; a negative
// start means it has not begun.
void PfdDisplay::followAttitudeWait() {
    const double now = SimVars::getSimulationTime();
    if (powerState() == DisplayPowerState::off || poweredUpAt_ < 0) {
        poweredUpAt_ = now;
        attitudeValid_ = 0;
    }
    // Passed once per power-up, as the flag then blocks it; the resize request therefore comes on
    // the change to valid and not on every frame.
    if (!attitudeValid_ && now > poweredUpAt_ + kAttitudeWait) {
        attitudeValid_ = 1;
        setResized();
    }
}

// Advances the wait itself, so the answer does not depend on whether drawAttitude() has already
// run in this frame.
bool PfdDisplay::horizonDrawn() {
    followAttitudeWait();
    return attitudeValid_ != 0;
}

// Builds nested frames: the origin at the attitude centre, then the bank, then the pitch. Each
// part is drawn in the frame whose movement it must follow, so moving a call across a container
// boundary changes how that part moves.
void PfdDisplay::drawAttitude() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    followAttitudeWait();
    const PfdLayout& l = layout_;
    const float bank = static_cast<float>(SimVars::getBankDegrees());
    const float p = pitchScale();
    const gfx::GraphicsContainer outer = g->beginContainer();
    g->translate(l.attitudeCenter.x, l.attitudeCenter.y);
    if (attitudeValid_) {
        const gfx::GraphicsContainer rotated = g->beginContainer();
        // Set before the rotation, so the visible area stays upright while the sphere turns in it.
        if (const gfx::Region* clip = clipRegion(kPfdClipAttitude)) g->setClip(*clip);
        g->rotate(-bank);
        const gfx::GraphicsContainer pitched = g->beginContainer();
        // Pitch is negative nose up: at -10 degrees and 8 units a degree the horizon moves 80
        // units down.
        g->translate(0, static_cast<float>(-SimVars::getPitchDegrees() * p));
        drawHorizon();
        drawPitchLadder();
        drawHorizonHeadingMarks();
        g->endContainer(pitched);
        // Drawn outside the pitched frame, so the bands turn with the bank but do not slide with
        // the ladder, and they cover the rungs that run into them.
        drawSkyAndGroundBands();
        drawRadioAltitudeReadout();
        // The bank scale still turns with the sphere but is not confined to the attitude clip.
        g->resetClip();
        drawBankScale();
        g->endContainer(rotated);
        drawBankIndex();
        drawAircraftSymbol();
        drawFlightDirector();
        const AutoflightLogic* a = autoflight();
        if (a && a->isTrackMode()) {
            // The vector goes first because the director reads the fpvY_ it stores.
            drawFlightPathVector();
            drawFlightPathDirector();
        }
    } else {
        drawCentredText(u"ATT", kPfdFontHsi, kRedBrush, {0, 0});
    }
    g->endContainer(outer);
    // The frame uses display coordinates, so it is drawn after the centre-based container has
    // ended.
    if (attitudeValid_) drawThroughLayer(cachedLayer(kLayerAttitudeFrame), LayerKey(), [&] { drawAttitudeFrame(); });
}

void PfdDisplay::drawPitchLadder() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const float p = pitchScale();
    // A step of 0 or less would keep the rung loop from ever reaching 90 degrees.
    const double step = l.ladderStep > 0 ? l.ladderStep : 2.5;
    // On the ground the ladder starts at the horizon, without rungs below it.
    const double first = SimVars::isOnGround() ? 0.0 : -90.0;
    gfx::Font* font = pfdFont(kPfdFontAttitude);
    gfx::Brush* brush = pfdBrush(kPfdPenAttitude);
    // A rung farther from the sphere's centre than the corners of the attitude
    // area, with a margin for its figures and its pen, is clipped away whole
    // under any bank: it is left out before its figures are laid out.
    const gfx::Pen* rungPen = pfdPen(kPfdPenAttitude);
    // Rungs may be skipped on distance alone only where a clip would hide them anyway.
    const bool clipped = clipRegion(kPfdClipAttitude) != nullptr;
    // Turns a rung's y in the pitched frame into its distance from the centre: at pitch -10 and 8
    // units a degree, the 10 degree rung has y -80 and shift 80, so it lies at the centre.
    const double shift = -SimVars::getPitchDegrees() * p;
    // Half the diagonal, which holds at any bank. A box of 600 by 800 gives 500, and a font of
    // size 20 adds 40.
    const double reach = std::hypot(l.attitudeBox.width, l.attitudeBox.height) / 2 +
                         2.0 * std::max({font ? font->size() : 0.0f, rungPen ? rungPen->width() : 0.0f, 1.0f});
    for (int i = 0;; ++i) {
        // Computed from the index rather than summed up, so rounding does not build up over the
        // rungs; the small allowance below keeps the 90 degree rung.
        const double angle = first + i * step;
        if (angle > 90.0 + 1e-9) break;
        // The horizon line is drawn elsewhere, and the space between 30 and 50 is left to the red
        // chevrons. The rungs at 30 and 50 themselves remain.
        if (std::fabs(angle) < 1e-9 || (angle > 30.0 && angle < 50.0)) continue;
        const float y = static_cast<float>(-angle * p);
        if (clipped && std::fabs(y + shift) > reach) continue;
        float half = 0;
        // The coarsest match wins, so 20 gets the 10 degree width, 25 the 5 degree width and 7.5
        // the narrowest. An angle that matches none keeps a width of 0 and gets no line.
        if (isMultiple(angle, 10) && step <= 10) half = l.ladderSize10;
        else if (isMultiple(angle, 5) && step <= 5) half = l.ladderSize5;
        else if (isMultiple(angle, 2.5) && step <= 2.5) half = l.ladderSize2_5;
        if (half > 0) line(kPfdPenAttitude, -half, y, half, y);
        if (isMultiple(angle, 10) && step <= 10 && font && brush) {
            const std::string digits = std::to_string(static_cast<int>(std::lround(std::fabs(angle))));
            const std::u16string text(digits.begin(), digits.end());
            gfx::StringFormat format;
            format.setLineAlignment(gfx::StringAlignment::center);
            // Near alignment on the right and far alignment on the left make the figures grow away
            // from the centre.
            if (l.digitLocation == kDigitsRight || l.digitLocation == kDigitsBoth) {
                format.setAlignment(gfx::StringAlignment::near);
                g->drawString(text.c_str(), static_cast<int>(text.size()), *font, gfx::PointF{l.digitOffset, y}, &format, *brush);
            }
            if (l.digitLocation == kDigitsLeft || l.digitLocation == kDigitsBoth) {
                format.setAlignment(gfx::StringAlignment::far);
                g->drawString(text.c_str(), static_cast<int>(text.size()), *font, gfx::PointF{-l.digitOffset, y}, &format, *brush);
            }
        }
    }
    // The pitch protection marks: green "=" with a flight augmentation computer, amber crosses without.
    const float s5 = l.ladderSize5;
    const bool fac = anyFacEngaged();
    for (float angle : {kPitchUpProtection, kPitchDownProtection}) {
        const float y = -angle * p;
        for (float side : {-1.0f, 1.0f}) {
            // Each mark is 30 units wide and starts where a 5 degree rung ends: for a half width
            // of 40 it spans 40 to 70 on either side.
            const float inner = side * s5, outer = side * (s5 + 30);
            if (fac) {
                line(kGreen, inner, y - 5, outer, y - 5);
                line(kGreen, inner, y + 5, outer, y + 5);
            } else {
                line(kAmber, outer, y - 15, inner, y + 15);
                line(kAmber, inner, y - 15, outer, y + 15);
            }
        }
    }
    const float s10 = l.ladderSize10;
    // Each V has its tip at this pitch and its arms 10 degrees higher, so it points down to the
    // horizon.
    for (float top : {35.0f, 37.5f}) {
        line(kRedPen, 0, -top * p, -s10, -(top + 10) * p);
        line(kRedPen, 0, -top * p, s10, -(top + 10) * p);
    }
}

// The top edge of the ground band, measured down from the centre in the banked frame. It rests at
// 0.16 h, which is 20.8 degrees. Below 500 ft it may rise towards the horizon: at level pitch 500
// ft gives 0.16 h, 250 ft gives 0.08 h, and 0 ft puts it on the horizon.
float PfdDisplay::groundBandTop() const {
    const float h = 130.0f * pitchScale();
    float top = 0.16f * h;
    const double ra = SimVars::getRadioAltitudeFeetRounded();
    if (ra < 500.0) {
        top = std::min(top, static_cast<float>(ra * h * 0.00032 - SimVars::getPitchDegrees() * pitchScale()));
    }
    return top;
}

// The sky and earth as the base draws them, but only as far into the sky and
// ground bands as those leave pixels to them: the bands, drawn over them
// later in the frame, paint every pixel of the attitude area beyond. Where
// the bands do not reach across the whole area (a steep bank), in full.
void PfdDisplay::drawHorizon() {
    gfx::Graphics* g = graphics();
    gfx::Brush* sky = pfdBrush(kPfdPenSky);
    gfx::Brush* earth = pfdBrush(kPfdPenEarth);
    const PfdLayout& l = layout_;
    const float r = l.bankRadius, h = 130.0f * pitchScale();
    const float half = skyHalfWidth(), height = skyHeight();
    const double det = g ? std::fabs(g->transform().determinant()) : 0.0;
    // Without a clip the area beyond the bands would be visible, so the trimmed fill would leave
    // gaps there.
    if (!g || !sky || !earth || !(det > 0) || !clipRegion(kPfdClipAttitude)) return PfdDisplayBase::drawHorizon();
    // Two device pixels, in world units, against the rasteriser's rounding.
    const float margin = static_cast<float>(2.0 / std::sqrt(det));
    // The determinant is an area scale, hence the square root: at 2 pixels a unit it is 4, and the
    // margin is 1 unit.
    const double turn = SimVars::getBankDegrees() * M_PI / 180;
    // Half the width of the upright attitude box as seen along the banked horizon. A box of 600 by
    // 800 needs 300 at no bank and 400 at 90 degrees; the bands reach r to each side.
    const double across =
        l.attitudeBox.width / 2 * std::fabs(std::cos(turn)) + l.attitudeBox.height / 2 * std::fabs(std::sin(turn));
    const double corner = std::hypot(l.attitudeBox.width, l.attitudeBox.height) / 2;
    // The bands must also reach past the farthest corner, and the sky must be as high as they are.
    // The negated comparisons send a NaN to the full drawing too.
    if (!(across + margin <= r) || !(corner + margin <= h) || height != h) return PfdDisplayBase::drawHorizon();
    const float shift = static_cast<float>(-SimVars::getPitchDegrees() * pitchScale());
    // In the pitched frame the sky runs up from 0, the earth down from it.
    const float skyTop = std::max(-height, -0.16f * h - margin - shift);
    // Uses the same groundBandTop() as the band itself, so the earth ends just under the band's
    // edge. Subtracting the shift converts from the banked frame to the pitched one.
    const float earthBottom = std::min(height, groundBandTop() + margin - shift);
    // Nose down far enough, the horizon lies behind the upper band and no sky is left to fill: at
    // pitch 30 its lower edge, 20.8 degrees up, is below the horizon.
    if (skyTop < 0) g->fillRectangle(*sky, {-half, skyTop, 2 * half, -skyTop});
    if (earthBottom > 0) g->fillRectangle(*earth, {-half, 0, 2 * half, earthBottom});
    setRenderingHints(true);
    // Comes after both fills, which would otherwise cover half the line's width.
    if (gfx::Pen* horizon = pfdPen(kPfdPenAttitude)) g->drawLine(*horizon, {-1.8f * r, 0}, {1.8f * r, 0});
}

void PfdDisplay::drawSkyAndGroundBands() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const float r = layout_.bankRadius;
    const float h = 130.0f * pitchScale();
    // Runs from h to 0.16 h above the centre, hence the height of 0.84 h.
    if (gfx::Brush* sky = pfdBrush(kPfdPenSky)) g->fillRectangle(*sky, {-r, -h, 2 * r, 0.84f * h});
    line(kPfdPenAttitude, -r, -0.16f * h, r, -0.16f * h);
    const float top = groundBandTop();
    if (gfx::Brush* earth = pfdBrush(kPfdPenEarth)) g->fillRectangle(*earth, {-r, top, 2 * r, h - top});
    line(kPfdPenAttitude, -r, top, r, top);
}

void PfdDisplay::drawHorizonHeadingMarks() {
    gfx::Graphics* g = graphics();
    if (!g || !irsValid_) return;
    // Units per degree of heading: 30 degrees span the bank radius.
    const float h = layout_.bankRadius / 30.0f;
    const double heading = SimVars::getMagneticHeadingDegrees();
    const gfx::GraphicsContainer c = g->beginContainer();
    g->translate(static_cast<float>(-heading * h), 0);
    // With a heading of 93 the marks run from 60 to 120, and the one at 90 falls 3 degrees left of
    // the centre. Values past 360 need no wrapping, as the marks carry no figures.
    const int t0 = static_cast<int>(heading / 10) * 10;
    for (int t = t0 - 30; t <= t0 + 30; t += 10) line(kPfdPenAttitude, t * h, 0, t * h, 15);
    if (!SimVars::isFlightDirectorOn()) {
        const AutoflightLogic* a = autoflight();
        const double selected = a && a->isTrackMode() ? a->getSelectedTrack() : SimVars::getAutopilotHeading();
        // Adding the difference to the heading keeps the line close by across north: at heading
        // 350 a difference of 20 gives 370, which is 20 degrees right of the centre.
        const float x = static_cast<float>((heading + pfd_rules::headingDifference(heading, selected)) * h);
        line(kArmed, x, 0, x, -60);
    }
    g->endContainer(c);
}

void PfdDisplay::drawRadioAltitudeReadout() {
    const PfdLayout& l = layout_;
    const int ra = SimVars::getRadioAltitudeFeetRounded();
    const std::u16string text = pfd_rules::radioAltitudeText(ra, l.radioAltitudeLimit);
    if (text.empty()) return;
    const Fmgc* f = fmgc();
    // Without an FMGC, -1 is passed as the decision height.
    const int alert = pfd_rules::radioAltitudeAlertHeight(f ? f->getDh() : -1);
    const bool alerting = ra <= alert;
    // User messages are counted from 1 and their slots from 0, hence the -1.
    const int fontSlot = alerting ? kPfdFontUserMessageFirst + kMessageRaAlert - 1 : kPfdFontRadioAltitude;
    const int brushSlot = alerting ? kPfdPenUserMessageFirst + kMessageRaAlert - 1 : kPfdPenRadioAltitudeText;
    // The layout position is made relative to the attitude centre, the current origin. The call
    // comes inside the banked frame, so the readout turns with the sphere.
    drawCentredText(text, fontSlot, brushSlot,
                    {l.radioAltitudePosition.x - l.attitudeCenter.x, l.radioAltitudePosition.y - l.attitudeCenter.y});
}

void PfdDisplay::drawAttitudeFrame() {
    gfx::Graphics* g = graphics();
    gfx::Pen* pen = pfdPen(kPfdPenAttitudeFrame);
    if (!g || !pen || !attitudeValid_) return;
    const LayoutBox& b = layout_.attitudeBox;
    // Angles run clockwise from the right, so this arc goes from -60 to -120: 30 degrees to each
    // side of the top.
    g->drawArc(*pen, {b.x, b.y, b.width, b.height}, -60.0f, -60.0f);
}
