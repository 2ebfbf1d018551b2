// The attitude indicator of the generic primary flight display: sky and earth
// moving with pitch and bank, pitch ladder, bank marks and indicator with the
// sideslip index, frame, aircraft symbol and flight director bars.
#include <algorithm>
#include <cmath>
#include <string>

#include "display/marker_shapes.h"
#include "display/pfd_display_base.h"
#include "frame/base/sim_vars.h"
#include "platform/gfx/path.h"

namespace gfx = platform::gfx;
using gfx::PointF;

namespace {

constexpr float kCos30 = 0.8660254f;
constexpr float kSin30 = 0.5f;
constexpr float kSin60 = 0.8660254f;
constexpr float kCos60 = 0.5f;

// Held to -limit .. +limit whatever the sign the layout gave the limit.
float clampSymmetric(float value, float limit) {
    limit = std::fabs(limit);
    return std::max(-limit, std::min(limit, value));
}

// Compares the quotient with its nearest whole number within a small tolerance, because ladder
// angles come from floating point steps and an exact remainder could miss a true multiple.
bool isMultiple(double value, double step) {
    const double q = value / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

}  // namespace

// Nests three containers: a is centred on the attitude, b adds the bank rotation, c the pitch
// shift. Horizon and ladder are drawn in c, the bank scale in b so that it turns but does not
// slide, and the fixed marks, aircraft symbol and director in a. The frame comes last, outside all
// three, as it uses display coordinates.
void PfdDisplayBase::drawAttitude() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    const float bank = static_cast<float>(SimVars::getBankDegrees());
    // Nose up is negative here: at a pitch of -5 and with a positive pitchScale_ the picture moves
    // down by five degrees, which brings the +5 ladder line to the centre.
    const float pitchShift = static_cast<float>(-SimVars::getPitchDegrees() * pitchScale_);
    const gfx::GraphicsContainer a = g->beginContainer();
    g->translate(l.attitudeCenter.x, l.attitudeCenter.y);
    gfx::GraphicsContainer b = g->beginContainer();
    setClip(kPfdClipAttitude);
    g->rotate(-bank);
    gfx::GraphicsContainer c = g->beginContainer();
    g->translate(0, pitchShift);
    drawHorizon();
    // For the rectangular shapes the ladder gets a narrower clip than the horizon. Both containers
    // are closed so that this clip can be set in the unrotated frame of a, then opened again with
    // the same rotation and shift.
    if (l.attitudeShape == kAttitudeRectangle || l.attitudeShape == kAttitudeRoundRectangle) {
        g->endContainer(c);
        g->endContainer(b);
        const float r = l.bankRadius, w = l.attitudeBox.width, h = l.attitudeBox.height;
        // Above the centre the ladder is confined to a half disc with the bank radius, below it to
        // a rectangle down to half the box height. The region is kept and built anew only after a
        // resize or when absent.
        if (resized() || !clips_[kPfdClipPitchLadder]) {
            gfx::Path upper;
            upper.addArc({-r, -r, 2 * r, 2 * r}, 180, 180);
            upper.addRectangle({-w, 0, 2 * w, h / 2});
            clips_[kPfdClipPitchLadder] = std::make_unique<gfx::Region>(upper);
        }
        setClip(kPfdClipPitchLadder);
        b = g->beginContainer();
        setClip(kPfdClipAttitude);
        g->rotate(-bank);
        c = g->beginContainer();
        setRenderingHints(true);
        g->translate(0, pitchShift);
    }
    drawPitchLadder();
    g->endContainer(c);
    setRenderingHints(false);
    drawBankScale();
    g->endContainer(b);
    // The ladder clip of the rectangular shapes was set in a, so closing b does not lift it;
    // without this reset it would cut the bank marks, which lie outside the bank radius.
    g->resetClip();
    setRenderingHints(false);
    drawBankIndex();
    drawAircraftSymbol();
    drawFlightDirector();
    g->endContainer(a);
    drawAttitudeFrame();
}

void PfdDisplayBase::drawAttitudeSymbols() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const gfx::GraphicsContainer c = g->beginContainer();
    g->translate(layout_.attitudeBox.width / 2, layout_.attitudeBox.height / 2);
    drawHorizon();
    drawPitchLadder();
    g->endContainer(c);
}

// Draws in the coordinates of its caller with the horizon at y = 0, the fills first so that the
// line covers their seam. The rendering hints are left on, and for the round shapes drawAttitude
// goes straight on to the ladder with them.
void PfdDisplayBase::drawHorizon() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const float r = layout_.bankRadius;
    if (gfx::Brush* sky = brush(kPfdPenSky)) g->fillRectangle(*sky, {-skyHalfWidth_, -skyHeight_, 2 * skyHalfWidth_, skyHeight_});
    if (gfx::Brush* earth = brush(kPfdPenEarth)) g->fillRectangle(*earth, {-skyHalfWidth_, 0, 2 * skyHalfWidth_, skyHeight_});
    setRenderingHints(true);
    if (gfx::Pen* line = pen(kPfdPenAttitude)) g->drawLine(*line, {-1.8f * r, 0}, {1.8f * r, 0});
}

void PfdDisplayBase::drawPitchLadder() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    gfx::Pen* line = pen(kPfdPenAttitude);
    if (!g || !line || l.ladderStep <= 0.0f) return;
    gfx::Font* numbers = font(kPfdFontAttitude);
    gfx::Brush* text = brush(kPfdPenAttitude);
    gfx::StringFormat* format = stringFormat();
    const double s = l.ladderStep;
    // The small addend keeps a quotient that falls just short of a whole number from losing the
    // last line. A step of 2.5 gives 72 steps, thus lines from -90 to +90.
    const int steps = static_cast<int>(std::floor(180.0 / s + 1e-9));
    // Lines that lie beyond the attitude area are clipped away whole; they are
    // left out, with a margin for the numbers and the ticks beside them.
    const double shift = -SimVars::getPitchDegrees() * pitchScale_;
    // Half the diagonal covers the box at whatever bank angle, since rotation leaves the distance
    // from the centre unchanged.
    const double reach = std::hypot(l.attitudeBox.width, l.attitudeBox.height) / 2 +
                         2.0 * std::max({numbers ? numbers->size() : 0.0f, l.ladderHeight, line->width()});
    for (int i = 0; i <= steps; ++i) {
        const double p = -90.0 + i * s;
        if (std::fabs(p) < 1e-9) continue;
        const float y = static_cast<float>(-p * pitchScale_);
        if (std::fabs(y + shift) > reach) continue;
        float half = 0;
        bool ticks = false;
        // The line length follows the coarsest multiple that fits: with a step of 2.5, 20 takes
        // the 10 degree size, 15 the 5 degree size and 12.5 the smallest. The limits on s tie a
        // size to steps no coarser than itself, so a step above 10 draws no lines.
        if (isMultiple(p, 10) && s <= 10) {
            half = l.ladderSize10;
            ticks = l.ladderOriented != 0;
            if (numbers && text && format) {
                const std::u16string label = [&] {
                    const std::string n = std::to_string(static_cast<int>(std::lround(std::fabs(p))));
                    return std::u16string(n.begin(), n.end());
                }();
                if (l.digitLocation == kDigitsRight || l.digitLocation == kDigitsBoth) {
                    format->setAlignment(gfx::StringAlignment::near);
                    g->drawString(label.c_str(), -1, *numbers, gfx::PointF{l.digitOffset, y}, format, *text);
                }
                if (l.digitLocation == kDigitsLeft || l.digitLocation == kDigitsBoth) {
                    format->setAlignment(gfx::StringAlignment::far);
                    g->drawString(label.c_str(), -1, *numbers, gfx::PointF{-l.digitOffset, y}, format, *text);
                }
            }
        } else if (isMultiple(p, 5) && s <= 5) {
            half = l.ladderSize5;
        } else if (isMultiple(p, 2.5) && s <= 2.5) {
            half = l.ladderSize2_5;
        } else {
            continue;
        }
        if (half > 0) g->drawLine(*line, {-half, y}, {half, y});
        if (ticks) {
            const float end = p > 0 ? y + l.ladderHeight : y - l.ladderHeight;
            g->drawLine(*line, {-half, y}, {-half, end});
            g->drawLine(*line, {half, y}, {half, end});
        }
    }
}

void PfdDisplayBase::drawBankScale() {
    gfx::Graphics* g = graphics();
    gfx::Pen* outline = pen(kPfdPenAttitude);
    if (!g || !outline) return;
    const PfdLayout& l = layout_;
    const float r = l.bankRadius, size = l.bankIndicatorSize;
    if (l.transparent.bankIndicatorBackground) drawTriangle(*g, *outline, {0, -r}, size, 180);
    else if (gfx::Brush* fill = brush(kPfdPenBankIndicatorFill)) fillTriangle(*g, *fill, {0, -r}, size, 180);
    const float w = 2 * kCos60 * size;
    const float ball = static_cast<float>(SimVars::getSlipBallPosition());
    // The box beneath the triangle slides with the ball in units of its own width. As w equals
    // size, at size 60 a ball value of 0 spans -30 to 30 and 0.5 spans 0 to 60.
    g->drawRectangle(*outline, {(ball - 0.5f) * w, kSin60 * size - r, w, size / 2});
}

// Drawn outside the bank container, so these marks stand still while the indicator turns against
// them. The radial helper turns the axes and draws outwards from the bank radius; with a size of
// 50, the marks at 10 and 20 degrees are 50 long, those at 30 and 60 are 100.
void PfdDisplayBase::drawBankIndex() {
    gfx::Graphics* g = graphics();
    gfx::Pen* marks = pen(kPfdPenAttitudeFrame);
    if (!g || !marks) return;
    const PfdLayout& l = layout_;
    const float r = l.bankRadius, len = static_cast<float>(l.bankIndexSize);
    drawTriangle(*g, *marks, {0, -r}, l.bankTriangleSize, 0);
    auto radial = [&](float angle, float length) {
        const gfx::GraphicsContainer c = g->beginContainer();
        g->rotate(angle);
        g->drawLine(*marks, {0, -r}, {0, -r - length});
        g->endContainer(c);
    };
    for (float a : {-30.0f, -20.0f, -10.0f, 10.0f, 20.0f, 30.0f}) radial(a, std::fabs(a) == 30.0f ? 2 * len : len);
    for (float a : {-45.0f, 45.0f}) {
        if (l.bankUseTriangles) {
            const gfx::GraphicsContainer c = g->beginContainer();
            g->rotate(a);
            drawTriangle(*g, *marks, {0, -r}, 2 * len, 0);
            g->endContainer(c);
        } else {
            radial(a, len);
        }
    }
    for (float a : {-60.0f, 60.0f}) radial(a, 2 * len);
}

void PfdDisplayBase::drawAttitudeFrame() {
    gfx::Graphics* g = graphics();
    gfx::Pen* frame = pen(kPfdPenAttitudeFrame);
    if (!g || !frame) return;
    const PfdLayout& l = layout_;
    const gfx::RectF box{l.attitudeBox.x, l.attitudeBox.y, l.attitudeBox.width, l.attitudeBox.height};
    const float cx = l.attitudeCenter.x, cy = l.attitudeCenter.y, r = l.bankRadius;
    if (l.attitudeFrame == kFrameFull) {
        if (l.attitudeShape == kAttitudeRectangle) {
            g->drawRectangle(*frame, box);
        } else if (l.attitudeShape == kAttitudeCircle) {
            drawCircle(*g, *frame, {cx, cy}, r);
        } else if (l.attitudeShape == kAttitudeOval) {
            g->drawArc(*frame, box, -30, -120);
            g->drawArc(*frame, box, 30, 120);
            // Vertical sides close the gaps between the arcs. When the box spans two radii they
            // meet the arc ends: for r = 100 they stand 86.6 either side of the centre and run
            // from 50 above to 50 below.
            for (float side : {-1.0f, 1.0f})
                g->drawLine(*frame, {cx + side * r * kCos30, cy - r * kSin30}, {cx + side * r * kCos30, cy + r * kSin30});
        }
    } else if (l.attitudeFrame == kFrameTop) {
        if (l.attitudeShape == kAttitudeOval || l.attitudeShape == kAttitudeCircle) g->drawArc(*frame, box, -30, -120);
    }
}

void PfdDisplayBase::drawAircraftSymbol() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || l.barShape != kBarBarShape) return;
    const float t = l.barThickness, p = l.barPosition, w = l.barWidth;
    if (resized()) {
        leftWing_ = {PointF{-p, -t / 2},        PointF{w - p, -t / 2}, PointF{w - p, 2.5f * t},
                     PointF{w - p - t, 2.5f * t}, PointF{w - p - t, t / 2}, PointF{-p, t / 2}};
        for (std::size_t i = 0; i < leftWing_.size(); ++i) rightWing_[i] = {-leftWing_[i].x, leftWing_[i].y};
    }
    gfx::Brush* fill = brush(kPfdPenAircraftSymbolFill);
    gfx::Pen* outline = pen(kPfdPenAircraftSymbol);
    for (const auto* wing : {&leftWing_, &rightWing_}) {
        if (fill) g->fillPolygon(*fill, *wing);
        if (outline) g->drawPolygon(*outline, *wing);
    }
    const gfx::RectF centre{-t / 2, -t / 2, t, t};
    if (fill) g->fillRectangle(*fill, centre);
    if (outline) g->drawRectangle(*outline, centre);
}

void PfdDisplayBase::drawFlightDirector() {
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    gfx::Pen* bars = pen(kPfdPenFlightDirector);
    // Taken before the early exit, so a resize that happens while the director is off still
    // updates the scale. A box 600 high gives 6 per degree.
    if (resized()) fdLateralScale_ = 0.01f * l.attitudeBox.height;
    if (!g || !bars || l.barShape != kBarBarShape || !SimVars::isFlightDirectorOn()) return;
    const double bank = SimVars::getBankDegrees() + SimVars::getFlightDirectorBankDegrees();
    const float x = clampSymmetric(static_cast<float>(-bank * fdLateralScale_), l.fdWidth);
    const double pitch = SimVars::getFlightDirectorPitchDegrees() - SimVars::getPitchDegrees();
    // The bar shows the pitch still to be flown: a command of -8 at a pitch of -5 leaves -3, which
    // moves it up. Beyond the limit it rests at the edge instead of vanishing.
    const float y = clampSymmetric(static_cast<float>(pitch * pitchScale_), l.fdHeight);
    g->drawLine(*bars, {x, -l.fdHeight}, {x, l.fdHeight});
    g->drawLine(*bars, {-l.fdWidth, y}, {l.fdWidth, y});
}
