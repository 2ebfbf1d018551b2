// The target altitude index of this aircraft: the constraint while there is
// one, else the FCU altitude; the vertical speed in hundreds of feet a minute
// at the needle's tip. The window and the tape's cues are in
// pfd_display_altitude_cues.cpp.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "efis/pfd_display.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

void PfdDisplay::drawAltitudeTarget() {
    const AutoflightLogic* a = autoflight();
    gfx::Graphics* g = graphics();
    if (!a || !fmgc() || !g) return;
    const PfdLayout& l = layout_;
    const bool constraint = a->getConstraintAltitude() > 0;
    gfx::Pen* pen = pfdPen(constraint ? kManaged : kArmed);
    if (!pen) return;
    // The tape frame's x = 0 is the edge its ticks start from; the index sits at the tape's left edge.
    const bool leftEdge = (l.altitudeTapeAlignment & kAnchorLeft) != 0;
    const float x = l.apIndexSize / 2 - (leftEdge ? 0.0f : l.altitudeTapeBox.width);
    drawApShapeBig(*g, *pen, {x, static_cast<float>(a->getTargetAltitude()) * altitudeTapeScale()}, l.apIndexSize, 270);
}

void PfdDisplay::drawVerticalSpeed() {
    PfdDisplayBase::drawVerticalSpeed();
    gfx::Graphics* g = graphics();
    const PfdLayout& l = layout_;
    if (!g || !l.vsDisplay || l.vsShape != kVsNeedle) return;
    const int v = SimVars::getVerticalSpeedFpmTruncated();
    if (std::abs(v) <= 100) return;
    const bool normal = pfd_rules::vsNormalRange(v, SimVars::getRadioAltitudeFeet(), l.vsHighThreshold);
    gfx::Font* font = pfdFont(kPfdFontInfoFirst + static_cast<int>(kInfoVs));
    gfx::Brush* brush = pfdBrush(normal ? kPfdPenVsIndicator : kPfdPenVsHighIndicator);
    gfx::Brush* back = pfdBrush(kPfdPenBackground);
    if (!font || !brush) return;
    const std::string digits = std::to_string(std::abs(v) / 100);
    const std::u16string text(digits.begin(), digits.end());
    gfx::StringFormat format;
    gfx::RectF box{};
    g->measureString(text.c_str(), static_cast<int>(text.size()), *font, {0, 0}, &format, box);
    const float tip = l.vsBox.y + l.vsBox.height / 2 - static_cast<float>(vsNeedleDeflection(v));
    const float top = v <= 0 ? tip : tip - box.height;
    if (back) g->fillRectangle(*back, {l.vsBox.x, top, box.width, box.height});
    g->drawString(text.c_str(), static_cast<int>(text.size()), *font, gfx::PointF{l.vsBox.x - 0.2f * box.width, top},
                  &format, *brush);
}
