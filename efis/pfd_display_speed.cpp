// The speed tape's additions: borders and the fixed speed reference, the
// speed trend arrow, and V1 (digits while above the tape, then a mark) and VR.
#include <algorithm>
#include <string>

#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

void PfdDisplay::drawSpeedTape() {
    PfdDisplayBase::drawSpeedTape();
    gfx::Graphics* g = graphics();
    if (!g) return;
    const LayoutBox& b = layout_.speedTapeBox;
    line(kPfdPenSpeedTape, b.x, b.y, b.x + 1.2f * b.width, b.y);
    line(kPfdPenSpeedTape, b.x, b.y + b.height, b.x + 1.2f * b.width, b.y + b.height);
    if (gfx::Brush* index = pfdBrush(kPfdPenSpeedIndex)) {
        const float si = layout_.speedIndexSize, bt = layout_.speedBigTick, m = b.y + b.height / 2;
        g->fillRectangle(*index, {b.x - si, m - si / 8, si, si / 4});
        g->fillRectangle(*index, {b.x + b.width - 3 * bt, m - si / 8, 4 * bt, si / 4});
    }
}

void PfdDisplay::drawSpeedMarks(double displayedSpeed) {
    drawSpeedTrendArrow(displayedSpeed);
    drawV1AndVr(displayedSpeed);
}

void PfdDisplay::drawSpeedTrendArrow(double d) {
    const PfdLayout& l = layout_;
    const int trend = SimVars::getSpeedTrendRounded();
    if (!pfd_rules::speedTrendShown(trend, d, l.speedMin)) return;
    const float s = l.speedRange != 0 ? -l.speedTapeBox.height / static_cast<float>(l.speedRange) : 0.0f;
    const int half = l.speedRange / 2;
    const double tip = std::max(d + std::clamp(trend, -half, half), static_cast<double>(l.speedMin));
    const float x0 = -l.speedIndexSize / 2, k = trend > 0 ? 14.0f : -14.0f;
    const float yd = static_cast<float>(d * s), yt = static_cast<float>(tip * s);
    line(kPfdPenSpeedIndex, x0, yd, x0, yt);
    line(kPfdPenSpeedIndex, x0, yt, x0 - 8, yt + k);
    line(kPfdPenSpeedIndex, x0, yt, x0 + 8, yt + k);
}

void PfdDisplay::drawV1AndVr(double d) {
    PfdLayout& l = layout_;
    PfdUserMessage& v1Message = l.messages[kMessageV1];
    const Fmgc* f = fmgc();
    const int v1 = f ? f->getV1() : 0;
    const int vr = f ? f->getVr() : 0;
    const bool ground = SimVars::isOnGround() != 0;
    const float s = l.speedRange != 0 ? -l.speedTapeBox.height / static_cast<float>(l.speedRange) : 0.0f;
    const float bt = l.speedBigTick;
    const double top = d + l.speedRange / 2.0;
    v1Message.enabled = 0;
    if (ground && v1 > 0) {
        if (v1 > top) {
            const std::string digits = std::to_string(v1);
            v1Message.label.assign(digits.begin(), digits.end());
            v1Message.enabled = 1;
        } else {
            const float y = static_cast<float>(v1) * s;
            line(kArmed, 0, y, -4 * bt, y);
            gfx::Graphics* g = graphics();
            gfx::Font* font = pfdFont(kPfdFontSpeedTape);
            gfx::Brush* brush = pfdBrush(kArmed);
            if (g && font && brush) {
                gfx::StringFormat format;
                format.setLineAlignment(gfx::StringAlignment::center);
                g->drawString(u" 1", 2, *font, gfx::PointF{0, y}, &format, *brush);
            }
        }
    }
    if (ground && vr > 0 && vr <= top) {
        if (gfx::Pen* pen = pfdPen(kArmed); pen && graphics()) {
            const float y = static_cast<float>(vr) * s;
            graphics()->drawEllipse(*pen, {-14, y - 14, 28, 28});
        }
    }
}
