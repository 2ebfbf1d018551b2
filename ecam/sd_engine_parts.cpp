// The parts the ENGINE and cruise pages are built from: fuel used with its
// label, oil quantity, engine vibration, and the cruise page's air data with
// cabin pressure and the cabin zones. A part that sets the string format's
// alignments leaves them so; one that does not inherits what came before.
#include <cmath>

#include "display/aligned_text.h"
#include "ecam/sd_display.h"
#include "ecam/sd_page_text.h"
#include "ecam/sd_zone_temperature.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/aircraft_state.h"
#include "systems/fuel_system.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// Applied to fuel used when the units are metric: 1000 lb becomes 453.6 kg.
constexpr double kPoundsToKilograms = 0.4536;

// The cabin outline the cruise and COND pages draw, in layout units.
constexpr LayoutPoint kCabinOutline[] = {
    {620, 665}, {607, 644}, {173, 644}, {155, 654}, {147, 662}, {142, 672}, {135, 678},
    {122, 685}, {92, 697},  {82, 704},  {73, 713},  {67, 726},  {65, 736},  {66, 748},
    {70, 757},  {79, 765},  {109, 779}, {164, 788}, {590, 788},
};

// Sets both alignments on the format that the page's parts share, so the setting lasts beyond the
// caller until another part changes it.
void align(gfx::StringFormat* f, A across, A down) {
    if (!f) return;
    f->setAlignment(across);
    f->setLineAlignment(down);
}

}  // namespace

// Gives NaN when the shared block or its fuel system is absent. NaN survives the unit factor in
// drawFuelUsedValues, which then tests the finished text for "XX" instead of testing the number.
double SdDisplay::fuelUsedPounds(int engine) const {
    SharedData* block = sharedBlock();
    const FuelSystem* fuel = block ? block->getPointer<FuelSystem>(kSlotFuelSystem) : nullptr;
    return fuel ? fuel->getFuelUsed(engine) : std::nan("");
}

// Sets no alignment itself and relies on centred text from its caller: the ENGINE page runs
// drawEngineVibration first, and drawCruiseAirData aligns just before the call. The two strokes
// mirror each other about at.x.
void SdDisplay::drawFuelUsed(LayoutPoint at) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const SdEngineOffsets& o = engineOffsets();
    drawText(u"F.USED", kSdFontMain, kSdPenForeground, at, stringFormat());
    if (gfx::Pen* p = pen(kSdPenForeground)) {
        g->drawLine(*p, {at.x - o.innerDx, at.y + o.innerDy}, {at.x - o.outerDx, at.y + o.outerDy});
        g->drawLine(*p, {at.x + o.innerDx, at.y + o.innerDy}, {at.x + o.outerDx, at.y + o.outerDy});
    }
    drawText(units() == kUnitsMetric ? u"KG" : u"LB", kSdFontMain, kSdPenBlue, {at.x, at.y + 0.8f * lineHeight()},
             stringFormat());
}

// Takes the same point as drawFuelUsed, so that the figures flank the label and its unit; moving
// one without the other pulls them apart.
void SdDisplay::drawFuelUsedValues(LayoutPoint at) {
    gfx::StringFormat* f = stringFormat();
    if (!f) return;
    const double factor = units() == kUnitsMetric ? kPoundsToKilograms : 1.0;
    const float side = engineOffsets().sideDx;
    auto value = [&](int engine, LayoutPoint where) {
        const std::u16string used = sdWholeText(fuelUsedPounds(engine) * factor);
        // A stopped engine shows "XX" even when its fuel used is known. The text test sends an
        // unreadable amount down the same path, so it is not drawn in green.
        if (SimVars::isEngineTurning(engine) && used != u"XX")
            drawText(used, kSdFontMain, kSdPenGreen, where, f);
        else drawText(u"XX", kSdFontMain, kSdPenQuadrantOff, where, f);
    };
    f->setLineAlignment(A::center);
    // The left figure ends at its point and the right one starts at its point, so both grow away
    // from the label as digits are added. The format is left at near, and a caller wanting centred
    // text has to set it again.
    f->setAlignment(A::far);
    value(0, {at.x - side, at.y + lineHeight()});
    f->setAlignment(A::near);
    value(1, {at.x + side, at.y + lineHeight()});
}

// Sets the alignment across but not the one down. On the cruise page drawFuelUsedValues runs just
// before and leaves it centred, which puts the figures level with the "QT" that drawCruiseAirData
// draws at the same height.
void SdDisplay::drawOilQuantityValues() {
    gfx::StringFormat* f = stringFormat();
    if (!f) return;
    auto value = [&](int engine, LayoutPoint where) {
        if (SimVars::isEngineTurning(engine))
            drawText(sdWholeText(SimVars::getEngineOilQuantityQuarts(engine)), kSdFontMain, kSdPenGreen, where, f);
        else drawText(u"XX", kSdFontMain, kSdPenQuadrantOff, where, f);
    };
    f->setAlignment(A::far);
    value(0, {183.33f, 250 + lineHeight()});
    f->setAlignment(A::near);
    value(1, {483.33f, 250 + lineHeight()});
}

void SdDisplay::drawEngineVibration() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    align(f, A::center, A::center);
    const float lh = lineHeight();
    struct Row {
        const char16_t* label;
        float top;      // in line heights
        double factor;  // host vibration to the shown figure
    };
    // Both rows show the same reading for an engine, scaled differently: a host value of 1 reads
    // 0.40 under N1 and 0.53 under N2. Rows are placed in line heights, so the figures sit at 3.15
    // and 6.15 line heights and move with a resize.
    for (const Row& row : {Row{u"VIB (N1)", 2, 0.4}, Row{u"VIB (N2)", 5, 0.53}}) {
        const float y = row.top * lh;
        drawText(row.label, kSdFontLegend, kSdPenForeground, {833.33f, y}, f);
        if (gfx::Pen* p = pen(kSdPenForeground)) {
            g->drawLine(*p, {808.33f, y + 0.5f * lh}, {858.33f, y + 0.5f * lh});
            g->drawLine(*p, {833.33f, y + 0.5f * lh}, {833.33f, y + lh});
        }
        const float valueY = y + 1.15f * lh;
        drawText(sdFormattedText("%.2f", SimVars::getEngineVibration(0) * row.factor), kSdFontDigit, kSdPenGreen,
                 {760, valueY}, f);
        drawText(sdFormattedText("%.2f", SimVars::getEngineVibration(1) * row.factor), kSdFontDigit, kSdPenGreen,
                 {906.66f, valueY}, f);
    }
}

// Needs the aircraft state as well as the drawing objects; if one is absent nothing is drawn, and
// the captions from drawCruiseAirData stand without figures.
void SdDisplay::drawCabinPressureValues() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    gfx::Font* main = font(kSdFontMain);
    gfx::Brush* green = brush(kSdPenGreen);
    SharedData* block = sharedBlock();
    AircraftState* state = block ? block->getPointer<AircraftState>(kSlotAircraftState) : nullptr;
    if (!g || !f || !main || !green || !state) return;
    align(f, A::center, A::near);
    const std::u16string delta = sdFormattedText("%.1f", state->getDifferentialPressure());
    drawAlignedText(*g, delta.c_str(), static_cast<int>(delta.size()), *main, {330, 560}, f, *green);
    // Rate and altitude to the ten below, toward zero.
    auto tens = [](double v) {
        // 1234 becomes 123.4, then 123, then 1230. Multiplying by 10.0 keeps the step back up in
        // double, where a large int cannot overflow. A value with no whole number reads "XX".
        const std::optional<int> t = sdWholeNumber(v * 0.1);
        return t ? sdWholeText(*t * 10.0) : std::u16string(u"XX");
    };
    // The two figures are three line heights apart, as are the "CAB V/S" and "CAB ALT" captions in
    // drawCruiseAirData, so they stay level with them at any font size.
    drawText(tens(state->getCabinRate()), kSdFontMain, kSdPenGreen, {750, 550 + lineHeight()}, f);
    drawText(tens(state->getCabinAltitude()), kSdFontMain, kSdPenGreen, {750, 550 + 4 * lineHeight()}, f);
}

// Draws the captions and lines of the cruise page plus the zone temperatures; the other figures
// come from the parts that drawCruisePage calls afterwards. The alignment changes midway: centred
// both ways for the fuel and oil block, then near downward for the lower half.
void SdDisplay::drawCruiseAirData() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    const float lh = lineHeight();
    if (gfx::Font* title = titleFont())
        if (gfx::Brush* b = brush(kSdPenForeground)) g->drawString(u"AIR", -1, *title, gfx::PointF{50, 450}, nullptr, *b);
    align(f, A::center, A::center);
    gfx::Pen* line = pen(kSdPenForeground);
    if (line) g->drawLine(*line, {666.66f, 80}, {666.66f, 400});
    drawFuelUsed({333.33f, 120});
    drawText(u"OIL", kSdFontMain, kSdPenForeground, {333.33f, 250}, f);
    if (line) {
        g->drawLine(*line, {273.33f, 280}, {203.33f, 310});
        g->drawLine(*line, {393.33f, 280}, {463.33f, 310});
    }
    drawText(u"QT", kSdFontMain, kSdPenBlue, {333.33f, 250 + lh}, f);
    align(f, A::center, A::near);
    drawText(u"LANDING ELEV", kSdFontMain, kSdPenForeground, {400, 450}, f);
    drawText(u"AUTO", kSdFontMain, kSdPenGreen, {650, 450}, f);
    struct Baseline {
        const char16_t* text;
        float x, y;
        int font, brush;
    };
    // Code point 916 is the Greek capital delta. The closing 0 is needed because the text is drawn
    // with length -1, which means up to the terminator.
    const char16_t deltaP[] = {char16_t(916), u'P', 0};
    const Baseline baselines[] = {
        {deltaP, 215, 560, kSdFontMain, kSdPenForeground},
        {u"PSI", 415, 560, kSdFontLegend, kSdPenBlue},
        {u"CAB V/S", 750, 590, kSdFontMain, kSdPenForeground},
        {u"FT/M", 915, 590, kSdFontLegend, kSdPenBlue},
        {u"CAB ALT", 750, 590 + 3 * lh, kSdFontMain, kSdPenForeground},
        {u"FT", 915, 590 + 3 * lh, kSdFontLegend, kSdPenBlue},
    };
    for (const Baseline& t : baselines) {
        gfx::Font* tf = font(t.font);
        gfx::Brush* tb = brush(t.brush);
        if (tf && tb) drawAlignedText(*g, t.text, -1, *tf, {t.x, t.y}, f, *tb);
    }
    // Has to precede the captions: the boxed ones clear their background over the outline, and
    // drawing it later would strike through them.
    drawCabinZones();
    // The zone captions; the cockpit's and the unit's stand on a cleared box over the outline.
    align(f, A::center, A::near);
    gfx::Font* main = font(kSdFontMain);
    gfx::Brush* background = brush(kSdPenBackground);
    // Measures with the format that drawText then uses, so the cleared box lies exactly under the
    // text. The unit at x 415, for instance, stands on the boundary line at 415. Without a font or
    // background brush the clearing is skipped and the text is still attempted.
    auto boxed = [&](const char16_t* text, LayoutPoint at, int brushSlot) {
        if (main && background) {
            gfx::RectF box{};
            g->measureString(text, -1, *main, {at.x, at.y}, f, box);
            g->fillRectangle(*background, box);
        }
        drawText(text, kSdFontMain, brushSlot, at, f);
    };
    boxed(u"CKPT", {150, 670}, kSdPenForeground);
    drawText(u"FWD", kSdFontMain, kSdPenForeground, {330, 670}, f);
    drawText(u"AFT", kSdFontMain, kSdPenForeground, {500, 670}, f);
    boxed(u"\u00B0C", {415, 670}, kSdPenBlue);
    SharedData* block = sharedBlock();
    // The slot is read as AircraftState and then converted to its base class; asking the block for
    // CabinAirSystems directly would skip the pointer adjustment that conversion may need.
    const CabinAirSystems* air = block ? block->getPointer<AircraftState>(kSlotAircraftState) : nullptr;
    if (!air) return;
    const double zones[] = {air->getCockpitTemperature(), air->getFwdCabinTemperature(),
                            air->getAftCabinTemperature()};
    const float xs[] = {150, 330, 500};
    for (int i = 0; i < 3; ++i)
        drawText(zoneTemperatureText(zones[i]), kSdFontMain, kSdPenGreen, {xs[i], 670 + lh}, f);
}

void SdDisplay::drawCabinZones() { drawCabinZonesAt(0, 0); }

// The outline stays open: 19 points give 18 lines, and the last point is not joined to the first.
// The two boundaries repeat the outline's top and bottom, 644 and 788, so a change to the table
// must be carried over to them.
void SdDisplay::drawCabinZonesAt(float dx, float dy) {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kSdPenForeground);
    if (!g || !p) return;
    constexpr int n = sizeof kCabinOutline / sizeof kCabinOutline[0];
    for (int i = 0; i + 1 < n; ++i)
        g->drawLine(*p, {kCabinOutline[i].x + dx, kCabinOutline[i].y + dy},
                    {kCabinOutline[i + 1].x + dx, kCabinOutline[i + 1].y + dy});
    // The zone boundaries.
    g->drawLine(*p, {dx + 245, dy + 644}, {dx + 245, dy + 788});
    g->drawLine(*p, {dx + 415, dy + 644}, {dx + 415, dy + 788});
}
