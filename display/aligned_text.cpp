/*
 * Places text by an anchor code: drawAnchoredText writes the alignments into the caller's format,
 * which keeps them afterwards, while drawAlignedText changes only a copy.
 */
#include "display/aligned_text.h"

#include "display/layout_keywords.h"
#include "platform/gfx/font_family.h"

namespace gfx = platform::gfx;

void setStringFormatAnchor(gfx::StringFormat& format, int anchor) {
    format.setAlignment(gfx::StringAlignment::near);
    format.setLineAlignment(gfx::StringAlignment::near);
    // Right wins when both bits are set; with neither, the near set above stays, so a reused
    // format carries over no old alignment.
    if (anchor & (kAnchorRight | kAnchorCenter))
        format.setAlignment(anchor & kAnchorRight ? gfx::StringAlignment::far : gfx::StringAlignment::center);
    if (anchor & (kAnchorBottom | kAnchorMiddle))
        format.setLineAlignment(anchor & kAnchorBottom ? gfx::StringAlignment::far : gfx::StringAlignment::center);
}

void drawAlignedText(gfx::Graphics& g, const char16_t* text, int length, const gfx::Font& font, gfx::PointF point,
                     const gfx::StringFormat* format, const gfx::Brush& brush) {
    gfx::StringFormat copy = format ? *format : gfx::StringFormat();
    copy.setLineAlignment(gfx::StringAlignment::near);
    const gfx::FaceMetrics& m = font.metrics();
    // Size 20 with ascent 1800 on an em of 2000 gives 18, so a baseline at y 100 draws from y 82;
    // em height 0 means no shift.
    const float ascent = m.emHeight > 0 ? font.size() * static_cast<float>(m.cellAscent) / m.emHeight : 0.0f;
    g.drawString(text, length, font, gfx::PointF{point.x, point.y - ascent}, &copy, brush);
}

void drawAnchoredText(gfx::Graphics& g, const char16_t* text, int length, const gfx::Font& font, gfx::PointF point,
                      int anchor, gfx::StringFormat& format, const gfx::Brush& brush) {
    setStringFormatAnchor(format, anchor);
    // The baseline bit overrides bottom and middle, since drawAlignedText resets the vertical
    // alignment to near.
    if (anchor & kAnchorBaseline) drawAlignedText(g, text, length, font, point, &format, brush);
    else g.drawString(text, length, font, point, &format, brush);
}
