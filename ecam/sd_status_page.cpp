// The STATUS page: the warnings and cautions the pilot cleared, in slot
// order and in their alert colours, or "NORMAL" when there are none.
#include "ecam/sd_display.h"

namespace gfx = platform::gfx;

void SdDisplay::drawStatusPage() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    // The rows are spaced by the label font's height on this page.
    if (resized())
        if (gfx::Font* label = font(kSdFontLabel)) setLineHeight(measure(u"A", *label).height);
    drawPageTitle(u"STATUS", 400, 0);
    if (gfx::Pen* p = pen(kSdPenForeground)) g->drawLine(*p, {666.66f, 100}, {666.66f, 800});
    LayoutPoint at{10, 100};
    for (std::size_t i = 0; i < statusRowCount(); ++i) {
        drawStatusLine(statusRow(i), at);
        at.y += lineHeight();
    }
    if (statusRowCount() == 0) drawText(u"NORMAL", kSdFontLabel, kSdPenGreen, {410, 400}, nullptr);
}

void SdDisplay::drawStatusLine(const SdStatusRow& row, LayoutPoint at) {
    const int colour = row.level == kEcamWarning ? kSdPenRed : kSdPenOrange;
    const std::u16string_view text = row.view();
    const std::size_t first = text.find(u'!');
    const std::size_t second = first == std::u16string_view::npos ? first : text.find(u'!', first + 1);
    // A title needs both marks; a text with one is drawn whole.
    if (second == std::u16string_view::npos || !subtitleFont()) {
        drawText(text, kSdFontLabel, colour, at, nullptr);
        return;
    }
    const std::u16string_view title = text.substr(first + 1, second - first - 1);
    const std::u16string_view rest = text.substr(second + 1);
    gfx::Graphics* g = graphics();
    gfx::Brush* b = brush(colour);
    if (!g || !b) return;
    if (!title.empty())
        g->drawString(title.data(), static_cast<int>(title.size()), *subtitleFont(), gfx::PointF{at.x, at.y}, nullptr,
                      *b);
    drawText(rest, kSdFontLabel, colour, {at.x + measure(title, *subtitleFont()).width, at.y}, nullptr);
}
