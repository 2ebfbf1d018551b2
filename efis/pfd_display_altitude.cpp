// The altitude window of this aircraft ("---" below zero) and the target
// altitude index: the constraint while there is one, else the FCU altitude.
#include <algorithm>

#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "efis/pfd_display.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

void PfdDisplay::drawAltitudeWindow() {
    const PfdLayout& l = layout_;
    if (resized()) buildWindowOutline(false);   // the base's digits need it on a later frame
    if (pfd_rules::altitudeWindowValue(SimVars::getBaroAltitudeFeetTruncated(), l.altitudeRollingStep) >= 0) {
        PfdDisplayBase::drawAltitudeWindow();
        return;
    }
    gfx::Graphics* g = graphics();
    gfx::Font* font = pfdFont(kPfdFontAltitudeWindow);
    gfx::Brush* brush = pfdBrush(kPfdPenAltitudeWindowText);
    const LayoutBox& b = l.altitudeWindowBox;
    if (gfx::Brush* back = pfdBrush(kPfdPenAltitudeWindowBackground); g && back) g->fillRectangle(*back, {b.x, b.y, b.width, b.height});
    if (!g || !font || !brush) return;
    gfx::StringFormat format;
    format.setAlignment(gfx::StringAlignment::far);
    format.setLineAlignment(gfx::StringAlignment::center);
    g->drawString(u"---", 3, *font, gfx::RectF{b.x, b.y, b.width, b.height}, &format, *brush);
}

void PfdDisplay::drawAltitudeTarget() {
    const AutoflightLogic* a = autoflight();
    gfx::Graphics* g = graphics();
    if (!a || !fmgc() || !g) return;
    const PfdLayout& l = layout_;
    const bool constraint = a->getConstraintAltitude() > 0;
    gfx::Pen* pen = pfdPen(constraint ? kManaged : kArmed);
    if (!pen) return;
    const float scale = l.altitudeRange != 0 ? -l.altitudeTapeBox.height / static_cast<float>(l.altitudeRange) : 0.0f;
    // The tape frame's x = 0 is the edge its ticks start from; the index sits at the tape's left edge.
    const bool leftEdge = (l.altitudeTapeAlignment & kAnchorLeft) != 0;
    const float x = l.apIndexSize / 2 - (leftEdge ? 0.0f : l.altitudeTapeBox.width);
    drawApShapeBig(*g, *pen, {x, static_cast<float>(a->getTargetAltitude()) * scale}, l.apIndexSize, 270);
}
