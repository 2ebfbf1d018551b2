// The engine and system gauges by figure type: dial pies, scales with ticks
// and tick labels, needles, bars and stacks with their frames, and the value
// texts with their frames and the engine-off characters.
//
// A gauge whose Min is not 0 is measured from Min throughout: the pie, the
// fills, the arcs' danger split and the closing tick take the value's or the
// threshold's distance from Min, as the needle and the ticks do, so every
// part of the figure agrees. With Min 0 this is the plain rule.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/eicas_display_base.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Enough ticks for any scale a screen can show; a misconfigured interval stops there.
constexpr int kMaxTicks = 1000;
// Bounds the block loop when a tiny block pitch would ask for a huge number of blocks.
constexpr int kMaxStackBlocks = 1000;
// Share of the measured sample text that becomes the width of the value frame; see layoutValues.
constexpr float kEngineFrameRatio = 0.8f;
constexpr float kSystemFrameRatio = 0.7f;

// The point at distance r along the angle (degrees, clockwise from +x, y down) from the centre.
gfx::PointF turned(LayoutPoint c, double r, double degrees) {
    // With y growing downwards, a positive angle turns clockwise: from a centre of (100, 100),
    // radius 50 at 90 degrees gives (100, 150), below the centre.
    const double a = degrees * kPi / 180.0;
    return {static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a))};
}

// std::clamp requires Min to be no greater than Max.
double limited(double v, const GaugeSpec& g) { return std::clamp(v, static_cast<double>(g.min), static_cast<double>(g.max)); }

std::u16string widen(const char* text) {
    std::u16string out;
    // Widens byte by byte, which is enough for the plain digits, sign and point of a formatted
    // number; the unsigned cast prevents sign extension.
    for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
    return out;
}

std::u16string fixedText(double v, int decimals) {
    char text[64];
    // The decimals are limited to 0 to 20 and snprintf never writes past the buffer. For example,
    // 12.34 with 1 decimal gives "12.3".
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 20), v);
    return widen(text);
}

}  // namespace

// ---- per gauge ----

void EcamDisplayBase::drawEngineGauge(int i) {
    GaugeSpec& g = engineGauges_.at(i);
    // Leaves before the layouts, which divide by Max minus Min; the label and legend are skipped
    // too.
    if (g.emptyRange) return;
    switch (g.displayType) {
    case kGaugeQuadrant:
    case kGaugeRing:
        // The layout must come first, because the pie, scale and needle all read the centre and
        // radius it sets.
        layoutEngineDials(i);
        drawEnginePies(i);
        // The scale comes after the pie, whose ring form paints a background disc over its middle,
        // and before the needle, which stays on top. It goes through a layer with a key made of
        // its changing inputs, and the gauge value is not one of them.
        drawThroughLayer(engineScaleLayers_.at(i), engineScaleKey(i), [&] { drawEngineScales(i); });
        if (g.displayType == kGaugeQuadrant) drawEngineNeedles(i);
        break;
    case kGaugeBar:
        layoutEngineBars(i);
        drawEngineBars(i);
        break;
    case kGaugeStack:
        layoutEngineStacks(i);
        drawEngineStacks(i);
        break;
    default: break;
    }
    // Runs after the figure's layout, since most value positions are offsets from the centres set
    // there. The label and legend are drawn even for a gauge of type kGaugeNone.
    if (g.valueDisplayed) drawEngineValues(i);
    drawLabel(g);
    drawLegend(g);
}

void EcamDisplayBase::drawSystemGauge(int i) {
    GaugeSpec& g = systemGauges_.at(i);
    if (g.emptyRange) return;
    switch (g.displayType) {
    case kGaugeQuadrant:
    case kGaugeRing:
        layoutSystemDial(i);
        drawSystemPie(i);
        // The index alone is enough as a key: a system scale is always drawn as running and does
        // not depend on the value.
        drawThroughLayer(systemScaleLayers_.at(i), LayerKey().add(i), [&] { drawSystemScale(i); });
        if (g.displayType == kGaugeQuadrant) drawSystemNeedle(i);
        break;
    case kGaugeBar:
        layoutSystemBar(i);
        drawSystemBar(i);
        break;
    case kGaugeStack:
        layoutSystemStack(i);
        drawSystemStack(i);
        break;
    default: break;
    }
    if (g.valueDisplayed) drawSystemValue(i);
    drawLabel(g);
    drawLegend(g);
}

LayerKey EcamDisplayBase::engineScaleKey(int i) const {
    LayerKey key;
    // The engine count sets how many scales are drawn, and each running flag chooses between
    // normal and off pens, so a single engine stopping changes the key. New state that affects
    // drawEngineScales must be added here as well.
    key.add(i).add(engineCount()).add(SimVars::getEngineModeSelector());
    for (int e = 0; e < engineCount(); ++e) key.add(engineRunning(e));
    return key;
}

// ---- layouts (on the first draw after a configuration or resize) ----

void EcamDisplayBase::layoutEngineDials(int i) {
    // Outside a resize the centres and radius from the last layout stay in use.
    if (!resized()) return;
    GaugeSpec& g = engineGauges_.at(i);
    // At least one cell, so that no engines does not divide by zero.
    const int n = std::max(engineCount(), 1);
    const float cell = g.width / static_cast<float>(n);
    g.radius = g.height * 0.5f;
    // Each engine sits in the middle of its own cell: a width of 400 with four engines gives cells
    // of 100 and centres at 50, 150, 250 and 350 from the left edge. All four entries are filled;
    // those beyond the engine count are not drawn.
    for (int e = 0; e < kEicasMaxEngines; ++e) g.centre[e] = {g.x + cell / 2 + e * cell, g.y + g.height / 2};
}

void EcamDisplayBase::layoutEngineBars(int i) {
    if (!resized()) return;
    // Bars need the same centres as dials, so that layout is reused before the scale is set.
    layoutEngineDials(i);
    GaugeSpec& g = engineGauges_.at(i);
    // For a bar this is display units per value unit: a height of 200 over a range of 0 to 100
    // gives 2. The divisor is not zero because an empty range has already returned in
    // drawEngineGauge.
    g.unitsPerDegree = g.height / (g.max - g.min);
}

void EcamDisplayBase::layoutEngineStacks(int i) { layoutEngineBars(i); }

void EcamDisplayBase::layoutSystemDial(int i) {
    if (!resized()) return;
    GaugeSpec& g = systemGauges_.at(i);
    // The smaller side sets the radius, so the dial fits its box in both directions; engine dials
    // use half the height alone.
    g.radius = std::min(g.width, g.height) / 2;
    g.centre[0] = {g.x + g.width / 2, g.y + g.height / 2};
}

void EcamDisplayBase::layoutSystemBar(int i) {
    if (!resized()) return;
    GaugeSpec& g = systemGauges_.at(i);
    g.centre[0] = {g.x + g.width / 2, g.y + g.height / 2};
    // The full height stands for the whole range from Min to Max, as in layoutEngineBars.
    g.unitsPerDegree = g.height / (g.max - g.min);
}

void EcamDisplayBase::layoutSystemStack(int i) { layoutSystemBar(i); }

// ---- per-engine loops ----

void EcamDisplayBase::drawEnginePies(int i) {
    const GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        // A stopped engine loses its pie only when engine-off handling is on; otherwise its value
        // is drawn like that of any other engine.
        if (engineOffManaged_ && !engineRunning(e)) continue;
        drawPie(engineValue(i, e), g.centre[e], g);
    }
}

void EcamDisplayBase::drawEngineScales(int i) {
    const GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    // Stopped engines are not skipped here: drawScale still draws their arcs, with the off pen and
    // no ticks.
    for (int e = 0; e < n; ++e) drawScale(g.centre[e], g, engineRunning(e));
}

void EcamDisplayBase::drawEngineNeedles(int i) {
    const GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        if (engineOffManaged_ && !engineRunning(e)) continue;
        drawNeedle(engineValue(i, e), g.centre[e], g);
    }
}

void EcamDisplayBase::drawEngineBars(int i) {
    const GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        // The fill comes first so that the frame's outline stays visible on top. The fill is drawn
        // for stopped engines too; only the frame changes pen. Just the x of the centre is passed,
        // as the vertical extent comes from the box.
        fillBar(engineValue(i, e), g.centre[e].x, g);
        drawBarFrame(g.centre[e].x, g, engineRunning(e));
    }
}

void EcamDisplayBase::drawEngineStacks(int i) {
    const GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        fillStack(engineValue(i, e), g.centre[e].x, g);
        drawBarFrame(g.centre[e].x, g, engineRunning(e));
    }
}

void EcamDisplayBase::drawEngineValues(int i) {
    GaugeSpec& g = engineGauges_.at(i);
    const int n = engineCount();
    // Comes before the type test, so the frame size is measured even for a gauge of type
    // kGaugeNone.
    if (resized()) layoutValues(g, n, kEngineFrameRatio);
    if (g.displayType == kGaugeNone) return;
    for (int e = 0; e < n; ++e) {
        double v = engineValue(i, e);
        // Rounds towards zero to a multiple of the precision: with 10, 347 becomes 340. The danger
        // colour of the text is then judged on 340, while the pie, needle or bar uses the
        // unrounded 347, so with a threshold of 345 above the two can differ.
        if (g.precision > 1) v -= std::fmod(v, g.precision);
        // drawValueText receives neither index, so the gauge and engine being drawn are held in
        // these members during the call and set back to -1 after the loop.
        valueGauge_ = i;
        valueEngine_ = e;
        drawValueText(v, g.valuePosition[e], g, engineRunning(e));
    }
    valueGauge_ = valueEngine_ = -1;
}

void EcamDisplayBase::drawSystemPie(int i) {
    const GaugeSpec& g = systemGauges_.at(i);
    drawPie(systemValue(i), g.centre[0], g);
}

void EcamDisplayBase::drawSystemScale(int i) {
    const GaugeSpec& g = systemGauges_.at(i);
    // A system gauge has one figure, held at index 0, and counts as running, so the off pens are
    // not used for it.
    drawScale(g.centre[0], g, true);
}

void EcamDisplayBase::drawSystemNeedle(int i) {
    const GaugeSpec& g = systemGauges_.at(i);
    drawNeedle(systemValue(i), g.centre[0], g);
}

void EcamDisplayBase::drawSystemBar(int i) {
    const GaugeSpec& g = systemGauges_.at(i);
    fillBar(systemValue(i), g.centre[0].x, g);
    drawBarFrame(g.centre[0].x, g, true);
}

void EcamDisplayBase::drawSystemStack(int i) {
    const GaugeSpec& g = systemGauges_.at(i);
    fillStack(systemValue(i), g.centre[0].x, g);
    drawBarFrame(g.centre[0].x, g, true);
}

void EcamDisplayBase::drawSystemValue(int i) {
    GaugeSpec& g = systemGauges_.at(i);
    if (resized()) layoutValues(g, 1, kSystemFrameRatio);
    if (g.displayType == kGaugeNone) return;
    double v = systemValue(i);
    // The same rounding towards zero as for the engine values.
    if (g.precision > 1) v -= std::fmod(v, g.precision);
    drawValueText(v, g.valuePosition[0], g, true);
}

void EcamDisplayBase::layoutValues(GaugeSpec& g, int count, float frameRatio) {
    // The frame is sized from a sample as long as the text for Max, with every character turned
    // into a zero, so it does not change with the value. Without decimals one more digit is added:
    // a Max of 100 gives "0000". With one decimal, "100.0" gives "00000", the point included.
    std::u16string digits = fixedText(g.max / g.labelValueDivider, g.decimals);
    if (g.decimals == 0) digits.push_back(u'0');
    std::fill(digits.begin(), digits.end(), u'0');
    // Stays empty when there are no graphics or digit font, which leaves the frame with zero size.
    gfx::RectF box{};
    if (graphics() && font(kEicasFontDigit))
        graphics()->measureString(digits.c_str(), static_cast<int>(digits.size()), *font(kEicasFontDigit), {0, 0},
                                  stringFormat(), box);
    g.frameWidth = frameRatio * box.width;
    g.frameHeight = box.height;
    if (g.displayType == kGaugeNone) return;
    if (g.displayType == kGaugeText) {
        // Spreads the values so that the first and last frames touch the box edges. A width of 300
        // with frames of 60 and four values gives a step of 80 and middles at 30, 110, 190 and
        // 270. A single value has no step, which avoids dividing by zero.
        const float step = count < 2 ? 0.0f : (g.width - g.frameWidth) / static_cast<float>(count - 1);
        const int n = std::clamp(count, 1, kEicasMaxEngines);
        for (int e = 0; e < n; ++e) g.valuePosition[e] = {g.x + g.frameWidth / 2 + e * step, g.y + g.height / 2};
        return;
    }
    // Every other type places the value relative to the figure's centre, so the figure's layout
    // must already have run in this draw.
    for (int e = 0; e < kEicasMaxEngines; ++e)
        g.valuePosition[e] = {g.centre[e].x + g.valueOffset.x, g.centre[e].y + g.valueOffset.y};
}

// ---- parts ----

void EcamDisplayBase::drawPie(double v, LayoutPoint c, const GaugeSpec& g) {
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    // Judged on the value as read, before it is limited to the range, so a reading past Max still
    // shows as danger while the figure stops at its end.
    const bool danger = g.isDanger(v);
    const gfx::Brush* b = nullptr;
    float d = g.radius;
    if (g.displayType == kGaugeQuadrant) {
        // The transparent settings suppress only the pie of a quadrant; a ring is always filled,
        // as the pie is its whole indication.
        if (danger ? pieDangerTransparent_ : pieNormalTransparent_) return;
        b = brush(danger ? kEicasPenPieDanger : kEicasPenPieNormal);
    } else {
        b = brush(danger ? kEicasPenNeedleDangerBrush : kEicasPenNeedleNormalBrush);
        d = g.needleEndRadiusRatio * g.radius;
    }
    if (!b) return;
    // With Min 20, Max 120 and 2 degrees per unit, a value of 70 sweeps 100 degrees from the start
    // angle, and a value of 150 stops at 200.
    const float sweep = static_cast<float>((limited(v, g) - g.min) * g.unitsPerDegree);
    if (sweep != 0.0f) gr->fillPie(*b, {c.x - d, c.y - d, 2 * d, 2 * d}, g.startAngle, sweep);
    // The ring is a full pie with its middle painted over in the background colour, even when the
    // sweep is zero. Anything to be seen inside that disc must be drawn later.
    if (g.displayType == kGaugeRing && g.needleStartRadiusRatio > 0) {
        const float inner = g.needleStartRadiusRatio * g.radius;
        if (const gfx::Brush* bg = brush(kEicasPenBackground))
            gr->fillEllipse(*bg, {c.x - inner, c.y - inner, 2 * inner, 2 * inner});
    }
}

void EcamDisplayBase::drawScale(LayoutPoint c, const GaugeSpec& g, bool running) {
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    const bool off = !running && engineOffManaged_;
    const gfx::RectF rect{c.x - g.radius, c.y - g.radius, 2 * g.radius, 2 * g.radius};
    if (g.displayType == kGaugeQuadrant) {
        // Angle at which the arc changes pen: a start of 180, Min 0, a threshold of 90 and 2
        // degrees per unit put it at 360.
        const float split = g.startAngle + (g.dangerThreshold - g.min) * g.unitsPerDegree;
        const bool zone = g.dangerZone && g.dangerSide != kDangerNone;
        // The normal arc takes only the part outside the danger zone: from the start to the split
        // when danger lies above, from the split to the end when it lies below. The danger arc
        // covers the rest.
        if (gfx::Pen* normal = pen(off ? kEicasPenQuadrantOff : kEicasPenQuadrantNormal)) {
            if (!zone) drawDoubleArc(*normal, rect, g.startAngle, g.endAngle - g.startAngle);
            else if (g.dangerSide == kDangerAbove) drawDoubleArc(*normal, rect, g.startAngle, split - g.startAngle);
            else drawDoubleArc(*normal, rect, split, g.endAngle - split);
        }
        if (zone) {
            if (gfx::Pen* danger = pen(off ? kEicasPenQuadrantOff : kEicasPenQuadrantDanger)) {
                if (g.dangerSide == kDangerAbove) drawScaleArc(*danger, rect, split, g.endAngle - split);
                else drawScaleArc(*danger, rect, g.startAngle, split - g.startAngle);
            }
        }
    }
    // A stopped engine keeps its arcs but gets no ticks or tick labels.
    if (off) return;
    // Guards the division by the tick interval; written as a negation, it also rejects values that
    // are not numbers.
    if (!(g.tickInterval > 0 && g.tickSize > 0)) return;
    gfx::Pen* normal = pen(kEicasPenQuadrantNormal);
    gfx::Pen* danger = pen(kEicasPenQuadrantDanger);
    if (!normal) return;
    // Ticks take the danger pen only if it is no wider than the normal one; with a wider pen the
    // danger zone is shown by the arc alone.
    const bool dangerTicks = g.dangerZone && danger && penSlot(kEicasPenQuadrantDanger).width <= penSlot(kEicasPenQuadrantNormal).width;
    const double span = static_cast<double>(g.max) - g.firstTick;
    // Counts both ends: a first tick of 0, a Max of 100 and an interval of 25 give 5 ticks. The
    // small addition saves the final tick when rounding leaves the quotient just under a whole
    // number.
    const int count = span < 0 ? 0 : std::min(static_cast<int>(std::floor(span / g.tickInterval + 1e-9)) + 1, kMaxTicks);
    gfx::Pen* last = normal;
    gfx::Font* tickFont = font(kEicasFontTick);
    gfx::Brush* labelBrush = brush(kEicasPenQuadrantNormal);
    for (int k = 0; k < count; ++k) {
        // Computed from the index rather than by repeated addition, so rounding errors do not
        // build up along the scale.
        const double v = g.firstTick + k * static_cast<double>(g.tickInterval);
        const float angle = static_cast<float>((v - g.min) * g.unitsPerDegree + g.startAngle);
        // The strict test leaves a tick exactly on the threshold in the normal pen. The pen of the
        // final tick is remembered for the closing tick after the loop.
        last = dangerTicks && g.isStrictlyDanger(v) ? danger : normal;
        // With danger below, the tick at Min is left out unless the extremum tick is asked for.
        if (!(v <= g.min && !g.extremumTick && g.dangerSide == kDangerBelow)) drawTick(*last, c, g, angle);
        // The displayZero flag really governs the label at Min, whatever number Min is.
        if (g.tickLabelInterval > 0 && tickFont && labelBrush && (g.displayZero || v > g.min)) {
            const double q = (v - g.firstTick) / g.tickLabelInterval;
            // Labels appear only on ticks that lie a whole number of label intervals from the
            // first tick. Ticks every 20 with labels every 50 are therefore labelled at 0 and 100,
            // not at 50. The tolerance absorbs rounding.
            if (std::fabs(q - std::round(q)) < 0.001) {
                const std::u16string text = fixedText(v / g.tickValueDivider, g.tickLabelDecimals);
                gr->drawString(text.c_str(), static_cast<int>(text.size()), *tickFont, turned(c, 0.6 * g.radius, angle),
                               stringFormat(), *labelBrush);
            }
        }
    }
    // Closes the scale at Max even when the interval misses it: with a Max of 110 and ticks every
    // 25, the loop ends at 100 and this adds the tick at 110.
    if (g.dangerSide == kDangerAbove && g.extremumTick)
        drawTick(*last, c, g, g.startAngle + (g.max - g.min) * g.unitsPerDegree);
}

void EcamDisplayBase::drawScaleArc(const gfx::Pen& p, const gfx::RectF& rect, float start, float sweep) {
    // A zero sweep is skipped, as happens to the danger arc when an upper threshold equals Max.
    if (gfx::Graphics* gr = graphics(); gr && sweep != 0.0f) gr->drawArc(p, rect, start, sweep);
}

// The normal part of the scale comes through here and the danger part through drawScaleArc. On
// this page both draw a single arc, but each has its own operation number, so a derived display
// can change one alone.
void EcamDisplayBase::drawDoubleArc(const gfx::Pen& p, const gfx::RectF& rect, float start, float sweep) {
    if (gfx::Graphics* gr = graphics(); gr && sweep != 0.0f) gr->drawArc(p, rect, start, sweep);
}

void EcamDisplayBase::drawTick(const gfx::Pen& p, LayoutPoint c, const GaugeSpec& g, float angle) {
    // Ticks run inwards from the rim.
    if (gfx::Graphics* gr = graphics())
        gr->drawLine(p, turned(c, g.radius, angle), turned(c, g.radius - g.tickSize, angle));
}

void EcamDisplayBase::drawNeedle(double v, LayoutPoint c, const GaugeSpec& g) {
    gfx::Graphics* gr = graphics();
    gfx::Pen* p = pen(g.isDanger(v) ? kEicasPenNeedleDanger : kEicasPenNeedleNormal);
    if (!gr || !p) return;
    // The same angle rule as the ticks, so the needle points at the tick of its value; limiting
    // the value stops it at either end of the scale.
    const double angle = (limited(v, g) - g.min) * g.unitsPerDegree + g.startAngle;
    gr->drawLine(*p, turned(c, g.needleStartRadiusRatio * g.radius, angle),
                 turned(c, g.needleEndRadiusRatio * g.radius, angle));
}

void EcamDisplayBase::drawBarFrame(float x, const GaugeSpec& g, bool running) {
    if (!g.barFrame) return;
    gfx::Graphics* gr = graphics();
    // The off pen needs both a stopped engine and engine-off handling switched on.
    gfx::Pen* p = pen(!running && engineOffManaged_ ? kEicasPenFrameOff : kEicasPenFrameNormal);
    if (gr && p) gr->drawRectangle(*p, {x - g.thickness / 2, g.y, g.thickness, g.height});
}

void EcamDisplayBase::fillBar(double v, float x, const GaugeSpec& g) {
    gfx::Graphics* gr = graphics();
    gfx::Brush* b = brush(g.isDanger(v) ? kEicasPenBarStackDanger : kEicasPenBarStackNormal);
    if (!gr || !b) return;
    // Measured upwards from the bottom edge: at 2 display units per value unit and Min 0, a value
    // of 25 fills 50. The limited value is never under Min, so a negative length comes only from a
    // negative scale; the bar then hangs below the bottom edge, drawn with a positive height.
    const float length = static_cast<float>((limited(v, g) - g.min) * g.unitsPerDegree);
    const float bottom = g.y + g.height;
    if (length > 0) gr->fillRectangle(*b, {x - g.thickness / 2, bottom - length, g.thickness, length});
    else if (length < 0) gr->fillRectangle(*b, {x - g.thickness / 2, bottom, g.thickness, -length});
}

void EcamDisplayBase::fillStack(double v, float x, const GaugeSpec& g) {
    gfx::Graphics* gr = graphics();
    gfx::Brush* b = brush(g.isDanger(v) ? kEicasPenBarStackDanger : kEicasPenBarStackNormal);
    const float pitch = g.stackBlockSize + g.stackBlockInterval;
    // The pitch is a divisor below, so a block and gap that add up to zero or less draw nothing.
    if (!gr || !b || !(pitch > 0)) return;
    const double length = (limited(v, g) - g.min) * g.unitsPerDegree;
    // Only whole pitches count: blocks of 20 with gaps of 5 and a length of 110 give 4 blocks, and
    // the remaining 10 is not shown.
    const int n = std::clamp(static_cast<int>(length / pitch), 0, kMaxStackBlocks);
    const float bottom = g.y + g.height;
    // The first block rests on the bottom edge and each next one sits a pitch higher.
    for (int k = 0; k < n; ++k)
        gr->fillRectangle(*b, {x - g.thickness / 2, bottom - g.stackBlockSize - k * pitch, g.thickness, g.stackBlockSize});
}

void EcamDisplayBase::drawValueText(double v, LayoutPoint at, const GaugeSpec& g, bool running) {
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    // The frame is drawn before the text and also for a stopped engine, centred on the same point
    // as the value.
    if (g.frame) {
        if (gfx::Pen* p = pen(kEicasPenQuadrantNormal))
            gr->drawRectangle(*p, {at.x - g.frameWidth / 2, at.y - g.frameHeight / 2, g.frameWidth, g.frameHeight});
    }
    if (running || engineOffChar_ == kEngineOffShowsValue) {
        // Only the printed number is divided; the danger test uses the undivided value, so the
        // threshold is in the gauge's own unit. With a divider of 1000, 45000 prints as 45 but is
        // compared as 45000.
        drawCentredText(fixedText(v / g.labelValueDivider, g.decimals), kEicasFontDigit,
                        g.isDanger(v) ? kEicasPenTextDanger : kEicasPenTextNormal, at);
        return;
    }
    // A stopped engine shows the off character repeated to the length of the text for Max, the
    // decimal point included: a Max of 100 without decimals gives three of them.
    std::u16string text = fixedText(g.max / g.labelValueDivider, g.decimals);
    std::fill(text.begin(), text.end(), static_cast<char16_t>(engineOffChar_));
    drawCentredText(text, kEicasFontDigit, engineOffManaged_ ? kEicasPenQuadrantOff : kEicasPenTextNormal, at);
}
