// The ENGINE page (engine start and climb) and the cruise page, both titled
// "ENGINE": the page frames, which place the configured engine gauges, call
// the engine parts in their order and, while the engine mode selector is out
// of its first position, draw the start section: ignition, start valves and
// bleed pressure. Also what these pages read beyond the host: the engine
// display's start flags.
#include "ecam/ewd_display.h"
#include "ecam/sd_display_variant.h"
#include "ecam/sd_page_text.h"
#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

// The page's points, fixed on its first draw for the module load: the parts
// point keeps the line height of that moment through later resizes.
struct EnginePagePoints {
    bool placed = false;
    LayoutPoint valve1, valve2, parts;
};
EnginePagePoints points;
const bool registered = registerModuleLoadReset([] { points = EnginePagePoints{}; });

constexpr float kValveRadius = 35;

}  // namespace

int SdDisplay::engineStartFlag(int engine) const {
    const EwdDisplay* ewd = ewdDisplay();
    return ewd ? ewd->getEngineStartFlag(engine) : 0;
}

void SdDisplayVariant::drawEnginePage() {
    (void)registered;
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    if (!points.placed) points = {true, {133.33f, 760}, {533.33f, 760}, {333.33f, lineHeight()}};
    drawPageTitle(u"ENGINE", 600, 0);
    gfx::Pen* white = pen(kSdPenForeground);
    if (white) g->drawLine(*white, {666.66f, 80}, {666.66f, 785});
    drawEngineVibration();
    drawFuelUsed(points.parts);
    drawFuelUsedValues(points.parts);
    f->setAlignment(gfx::StringAlignment::center);
    for (int gauge = 0; gauge < kEicasEngineGauges; ++gauge) drawEngineGauge(gauge);
    const SdEngineOffsets& o = engineOffsets();
    if (white) {
        g->drawLine(*white, {333 - o.innerDx, 590 + o.innerDy}, {333 - o.outerDx, 590 + o.outerDy});
        g->drawLine(*white, {333 + o.innerDx, 590 + o.innerDy}, {333 + o.outerDx, 590 + o.outerDy});
    }
    if (SimVars::getEngineModeSelector() == 0) return;

    // The start section, all centred across.
    const LayoutPoint v1 = points.valve1, v2 = points.valve2;
    const bool starting1 = engineStartFlag(0) != 0, starting2 = engineStartFlag(1) != 0;
    gfx::Pen* green = pen(kSdPenGreen);
    drawText(u"IGN", kSdFontMain, kSdPenForeground, {333.33f, 740}, f);
    if (starting1) {
        drawText(u"A", kSdFontLegend, kSdPenGreen, {273.33f, 755}, f);
        if (green) g->drawLine(*green, {v1.x - 35, v1.y}, {v1.x - 70, v1.y});
    }
    if (starting2) {
        drawText(u"B", kSdFontLegend, kSdPenGreen, {393.33f, 755}, f);
        if (green) g->drawLine(*green, {v2.x + 35, v2.y}, {v2.x + 70, v2.y});
    }
    // A closed valve's bar stands across the line; an open one lies along it.
    drawValve(v1, kValveRadius, starting1 ? kSdValveHorizontal : kSdValveVertical);
    drawValve(v2, kValveRadius, starting2 ? kSdValveHorizontal : kSdValveVertical);
    if (green) {
        g->drawLine(*green, {v1.x + 35, v1.y}, {v1.x + 70, v1.y});
        g->drawLine(*green, {v1.x + 70, v1.y}, {v1.x + 70, v1.y + 35});
        g->drawLine(*green, {v2.x - 35, v2.y}, {v2.x - 70, v2.y});
        g->drawLine(*green, {v2.x - 70, v2.y}, {v2.x - 70, v2.y + 35});
    }
    auto bleed = [](int engine) { return sdWholeText(SimVars::getEnginePageValue(engine) * 0.1 + 20); };
    drawText(bleed(0), kSdFontLabel, kSdPenGreen, {v1.x + 70, v1.y + 70}, f);
    drawText(bleed(1), kSdFontLabel, kSdPenGreen, {v2.x - 70, v2.y + 70}, f);
    drawText(u"PSI", kSdFontLegend, kSdPenLegend, {v1.x, v1.y + 70}, f);
    drawText(u"PSI", kSdFontLegend, kSdPenLegend, {v2.x, v2.y + 70}, f);
}

void SdDisplayVariant::drawCruisePage() {
    drawPageTitle(u"ENGINE", 50, 0);
    drawCruiseAirData();
    drawEngineVibration();
    drawFuelUsedValues({333.33f, 120});
    drawOilQuantityValues();
    drawCabinPressureValues();
}
