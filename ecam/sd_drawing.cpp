// The drawing operations every system page shares: the underlined page
// title, the valve symbol, dial ticks and needles, and the engine gauges'
// value texts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ecam/sd_display.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kPi = 3.14159265358979323846;

// p turned about c by degrees, clockwise on the screen.
gfx::PointF turned(gfx::PointF p, LayoutPoint c, double degrees) {
    const double a = degrees * kPi / 180.0, cs = std::cos(a), sn = std::sin(a);
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {static_cast<float>(c.x + dx * cs - dy * sn), static_cast<float>(c.y + dx * sn + dy * cs)};
}

}  // namespace

void SdDisplay::drawText(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at,
                         const gfx::StringFormat* format) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    if (!g || !f || !b || text.empty()) return;
    g->drawString(text.data(), static_cast<int>(text.size()), *f, gfx::PointF{at.x, at.y}, format, *b);
}

gfx::RectF SdDisplay::measure(std::u16string_view text, const gfx::Font& f) const {
    gfx::RectF box{};
    if (graphics() && !text.empty())
        graphics()->measureString(text.data(), static_cast<int>(text.size()), f, {0, 0}, nullptr, box);
    return box;
}

void SdDisplay::createTitleFonts() {
    auto underlined = [this](int slot, int tag) {
        const FontSlot& s = fontSlot(slot);
        auto f = std::make_unique<gfx::Font>(gfx::FontFamily(s.family), static_cast<float>(s.size),
                                             s.style | gfx::fontUnderline, gfx::Unit::pixel);
        f->setTag(tag);
        return f;
    };
    titleFont_ = underlined(kSdFontMain, kSdFontTitle);
    subtitleFont_ = underlined(kSdFontLabel, kSdFontSubtitle);
}

void SdDisplay::drawPageTitle(const char16_t* text, float x, float y) {
    // Made once, on the first title, and kept for the display's life.
    if (!titleFont_) createTitleFonts();
    gfx::Graphics* g = graphics();
    gfx::Brush* b = brush(kSdPenForeground);
    if (!g || !b || !text) return;
    g->drawString(text, -1, *titleFont_, gfx::PointF{x, y}, nullptr, *b);
}

void SdDisplay::drawValve(LayoutPoint c, float r, int orientation) {
    // A valve looks the same until it turns: drawn once per place and look.
    drawThroughKeyedLayer(LayerKey().add(c.x).add(c.y).add(r).add(orientation), [&] {
        gfx::Graphics* g = graphics();
        gfx::Brush* fill = brush(kSdPenBackground);
        gfx::Pen* line = pen(kSdPenGreen);
        if (!g || !fill || !line) return;
        const gfx::RectF circle{c.x - r, c.y - r, 2 * r, 2 * r};
        g->fillEllipse(*fill, circle);
        g->drawEllipse(*line, circle);
        if (orientation == kSdValveVertical) g->drawLine(*line, {c.x, c.y - r}, {c.x, c.y + r});
        else g->drawLine(*line, {c.x - r, c.y}, {c.x + r, c.y});
    });
}

void SdDisplay::drawDialTick(int penSlot, LayoutPoint c, float r, float length, float angle) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(penSlot);
    if (!g || !p) return;
    g->drawLine(*p, turned({c.x + r, c.y}, c, angle), turned({c.x + r - length, c.y}, c, angle));
}

void SdDisplay::drawDialNeedle(double value, LayoutPoint c, float r, float dangerLimit, float startAngle,
                               float minimum, float maximum, float degreesPerUnit) {
    gfx::Graphics* g = graphics();
    // The colour follows the value as read; only the needle's place is clamped.
    gfx::Pen* p = pen(value >= dangerLimit ? kSdPenNeedleDanger : kSdPenNeedleNormal);
    if (!g || !p || !std::isfinite(value)) return;
    const double clamped = std::fmin(std::fmax(value, static_cast<double>(minimum)), static_cast<double>(maximum));
    const double angle = startAngle + (clamped - minimum) * degreesPerUnit;
    g->drawLine(*p, {c.x, c.y}, turned({c.x + 1.1f * r, c.y}, c, angle));
}

void SdDisplay::drawValueText(double value, LayoutPoint at, const GaugeSpec& spec, bool valid) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    if (spec.frame) {
        if (gfx::Pen* p = pen(kSdPenQuadrantNormal))
            g->drawRectangle(*p, {at.x - spec.frameWidth / 2, at.y - spec.frameHeight / 2, spec.frameWidth,
                                  spec.frameHeight});
    }
    const double shown = value / spec.labelValueDivider;
    // An engine that is off (unless the off character says the value stays)
    // and a value the host cannot give both read "XX".
    if ((!valid && engineOffChar() != kEngineOffShowsValue) || !std::isfinite(shown)) {
        drawText(u"XX", kSdFontDigit, kSdPenQuadrantOff, at, stringFormat());
        return;
    }
    const int colour = spec.isDanger(value) ? kSdPenTextDanger : kSdPenTextNormal;
    char format[16], text[64];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(spec.decimals, 0, 9));
    std::snprintf(text, sizeof text, format, shown);
    std::u16string wide(text, text + std::char_traits<char>::length(text));
    drawText(wide, kSdFontDigit, colour, at, stringFormat());
}
