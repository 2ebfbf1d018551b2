// The text placements and outlines the APU, ELEC, HYD, CAB PRESS, BLEED and
// COND pages draw with, in layout units.
#include "display/aligned_text.h"
#include "ecam/sd_display.h"

namespace gfx = platform::gfx;

// Wraps text, outline and line drawing so that pages name pens, brushes and fonts by slot, and a
// slot with no object behind it draws nothing. Horizontal and vertical alignment live in one
// shared string format: the setters change it, and it then governs aligned text, baseline text and
// measuring until changed again. Callers therefore set the alignment before drawing. Top-left text
// passes no format and is unaffected by it.
void SdDisplay::drawAligned(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at) {
    drawText(text, fontSlot, brushSlot, at, stringFormat());
}

void SdDisplay::drawTopLeft(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at) {
    drawText(text, fontSlot, brushSlot, at, nullptr);
}

// Empty text returns early, as does a missing font, brush or graphics object, so those pointers
// can be dereferenced below.
void SdDisplay::drawOnBaseline(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    if (!g || !f || !b || text.empty()) return;
    drawAlignedText(*g, text.data(), static_cast<int>(text.size()), *f, {at.x, at.y}, stringFormat(), *b);
}

void SdDisplay::setAlignments(gfx::StringAlignment across, gfx::StringAlignment down) {
    setAlignment(across);
    setLineAlignment(down);
}

// Without a string format the request is dropped, not remembered for later.
void SdDisplay::setAlignment(gfx::StringAlignment across) {
    if (gfx::StringFormat* f = stringFormat()) f->setAlignment(across);
}

void SdDisplay::setLineAlignment(gfx::StringAlignment down) {
    if (gfx::StringFormat* f = stringFormat()) f->setLineAlignment(down);
}

void SdDisplay::drawOutline(int penSlot, std::span<const gfx::PointF> points) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(penSlot);
    if (g && p) g->drawPolygon(*p, points);
}

void SdDisplay::fillOutline(int brushSlot, std::span<const gfx::PointF> points) {
    gfx::Graphics* g = graphics();
    gfx::Brush* b = brush(brushSlot);
    if (g && b) g->fillPolygon(*b, points);
}

void SdDisplay::drawSegment(int penSlot, LayoutPoint from, LayoutPoint to) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(penSlot);
    if (g && p) g->drawLine(*p, {from.x, from.y}, {to.x, to.y});
}

// Uses the shared format, so the box matches text from drawAligned only if the alignment is the
// same for both calls. Empty text or a missing font or graphics object yields an all-zero box.
gfx::RectF SdDisplay::measureAt(std::u16string_view text, int fontSlot, LayoutPoint at) const {
    gfx::RectF box{};
    gfx::Font* f = font(fontSlot);
    if (graphics() && f && !text.empty())
        graphics()->measureString(text.data(), static_cast<int>(text.size()), *f, {at.x, at.y}, stringFormat(), box);
    return box;
}
