// The altitude window of this aircraft: "---" below zero.
#include <algorithm>

#include "efis/pfd_display.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

void PfdDisplay::drawAltitudeWindow() {
    const PfdLayout& l = layout_;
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
