// Around the top of the sphere: the roll index and sideslip index turning
// with the horizon, the fixed roll scale with the bank-limit marks, and on
// the ground with an engine running the sidestick position.
#include <array>
#include <cmath>

#include "efis/pfd_display.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/fbw_control_laws.h"
#include "systems/host_engines.h"

namespace gfx = platform::gfx;

namespace {

// Cosine and sine of 60 degrees, for triangles with three equal sides.
constexpr float kCos60 = 0.5f, kSin60 = 0.8660254f;
constexpr double kDefaultBankLimit = 67.0;

}  // namespace

// Draws around the origin at the centre of the sphere with y pointing down, so the top of the
// circle is at -r. The caller's transform supplies the roll.
void PfdDisplay::drawBankScale() {
    gfx::Graphics* g = graphics();
    gfx::Pen* pen = pfdPen(kPfdPenSpeedIndex);
    if (!g || !pen) return;
    const float r = layout_.bankRadius, s = layout_.bankIndicatorSize;
    // The roll index hangs below its apex at the top of the circle.
    const std::array<gfx::PointF, 3> index{{{0, -r}, {-s / 2, -r + kSin60 * s}, {s / 2, -r + kSin60 * s}}};
    g->drawPolygon(*pen, index);
    const float d = static_cast<float>(SimVars::getSlipBallPosition()) * s;
    // A trapezoid that continues the triangle's sides downwards. For s = 20 and a centred ball its
    // top edge lies about 17 below the apex and is 20 wide, its bottom edge about 26 below and 30
    // wide. A ball position of 1 moves it sideways by s.
    const std::array<gfx::PointF, 4> slip{{{d - kCos60 * s, kSin60 * s - r},
                                           {d - 1.5f * kCos60 * s, 1.5f * kSin60 * s - r},
                                           {d + 1.5f * kCos60 * s, 1.5f * kSin60 * s - r},
                                           {d + kCos60 * s, kSin60 * s - r}}};
    g->drawPolygon(*pen, slip);
}

void PfdDisplay::drawBankIndex() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const float r = layout_.bankRadius;
    const float t = layout_.bankTriangleSize * 2.0f / 3.0f;
    if (gfx::Pen* pen = pfdPen(kPfdPenSpeedIndex)) {
        // This fixed triangle stands outside the circle and points down. Its tip is the same point
        // as the roll index's tip at zero bank.
        const std::array<gfx::PointF, 3> zero{{{0, -r}, {-t / 2, -r - kSin60 * t}, {t / 2, -r - kSin60 * t}}};
        g->drawPolygon(*pen, zero);
    }
    const float size = static_cast<float>(layout_.bankIndexSize);
    for (float angle : {-30.0f, -20.0f, -10.0f, 10.0f, 20.0f, 30.0f, -45.0f, 45.0f}) {
        // Each mark is drawn upright at the top and turned into place. The container restores the
        // transform afterwards; without it the angles would add up from mark to mark.
        const gfx::GraphicsContainer c = g->beginContainer();
        g->rotate(angle);
        // The marks at 30 degrees are twice as long as the others.
        const float length = std::fabs(angle) == 30.0f ? 2 * size : size;
        line(kPfdPenAttitudeFrame, 0, -r, 0, -r - length);
        g->endContainer(c);
    }
    drawBankLimitMarks();
    const bool allStopped = !anyEngineCombustion();
    if (SimVars::isOnGround() && !allStopped) drawSidestickIndicator();
}

void PfdDisplay::drawBankLimitMarks() {
    const SharedData* block = sharedBlock();
    const FbwControlLaws* laws = block ? block->getPointer<FbwControlLaws>(kSlotFbwControlLaws) : nullptr;
    // Without the shared block or the control laws the marks stand at the default limit.
    const double limit = laws ? laws->getBankLimit() : kDefaultBankLimit;
    const float r = 0.97f * layout_.bankRadius;
    const bool fac = anyFacEngaged();
    for (double side : {-1.0, 1.0}) {
        const double a = side * limit * M_PI / 180.0;
        const float sn = static_cast<float>(std::sin(a)), cs = static_cast<float>(std::cos(a));
        // (0, -r) and (0, -r - 25) turned by the limit angle.
        const float x1 = r * sn, y1 = -r * cs, x2 = (r + 25) * sn, y2 = -(r + 25) * cs;
        if (fac) {
            // Two parallel lines, shifted 5 up and 5 down from the ray. Without a FAC an amber
            // cross of 15 by 15 takes their place.
            line(kGreen, x1, y1 - 5, x2, y2 - 5);
            line(kGreen, x1, y1 + 5, x2, y2 + 5);
        } else {
            line(kAmber, x1, y1 - 10, x1 + 15, y1 + 5);
            line(kAmber, x1 + 15, y1 - 10, x1, y1 + 5);
        }
    }
}

void PfdDisplay::drawSidestickIndicator() {
    const float f = stickFrameSize_, c = stickCornerSize_, x = stickCrossSize_;
    // The sign pairs mirror one corner into all four, with f as half the side of the frame.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            line(kPfdPenAttitude, sx * f, sy * f, sx * (f - c), sy * f);
            line(kPfdPenAttitude, sx * f, sy * f, sx * f, sy * (f - c));
        }
    }
    const float xs = static_cast<float>(SimVars::getAileronInputPercent()) * f / 100.0f;
    // Full deflection of 100 percent reaches the frame: with f = 60, 50 percent moves the cross by
    // 30. The minus sign makes a positive elevator input move it up, since y points down.
    const float ys = -static_cast<float>(SimVars::getElevatorInputPercent()) * f / 100.0f;
    // The arms start this far from the centre and leave a gap there. For x = 20 they run from 2 to
    // 22, as two parallel lines per arm.
    const float k = 0.1f * x;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            line(kPfdPenAttitude, xs + sx * (x + k), ys + sy * k, xs + sx * k, ys + sy * k);
            line(kPfdPenAttitude, xs + sx * k, ys + sy * k, xs + sx * k, ys + sy * (x + k));
        }
    }
}
