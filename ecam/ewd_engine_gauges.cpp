// The engine and warning display's engine gauges: scales and needles shown
// while an engine turns or the mode selector is out of OFF, the thrust
// figures stopped at the take-off limit, "XX" for an engine at rest, the
// fuel-flow unit, the REV and AVAIL boxes, the start brackets, and on the
// primary thrust dial the lever circle, the autothrust command arc, the
// take-off limit mark and the peak marks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ecam/ewd_display.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/thrust_levers.h"

namespace gfx = platform::gfx;

namespace {

// Draws the engine dials in layers and keeps the state behind their marks. drawEngineGauge
// refreshes what depends on size and units, hands over to the base class, then adds marks and
// boxes to the primary thrust dial and peaks to the EGT dial. Needles and figures both go through
// engineShown and thrustCap, so the two agree on when an engine is blanked and where its thrust
// stops. Lever, limit and time values come from thrust_, which has to be filled before drawing.
// trackPeaks feeds the peak arrays that the dial marks read.
constexpr double kPi = 3.14159265358979323846;
constexpr double kCommandArcMinN1 = 2.0;
constexpr double kCommandArcMinEpr = 0.04;
constexpr float kMarkOuter = 1.2f;   // command and limit marks reach past the rim
constexpr float kStartBoxWidth = 100, kStartBoxHeight = 50;

// Zero degrees lies on the positive x side of the centre, and 90 degrees adds the whole radius to
// y. With centre (100, 100) and radius 50, 90 degrees gives (100, 150).
gfx::PointF along(LayoutPoint c, double r, double degrees) {
    const double a = degrees * kPi / 180.0;
    return {static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a))};
}

// substr shortens itself to the label's length, so a label shorter than the prefix, or an empty
// one, compares unequal and does not throw.
bool labelStarts(const GaugeSpec& g, std::u16string_view prefix) {
    return std::u16string_view(g.label).substr(0, prefix.size()) == prefix;
}

// The value with the gauge's decimals, the format built from the count.
std::u16string decimalsText(double v, int decimals) {
    // Two passes: "%%.%df" with 1 decimal becomes "%.1f", which then formats the value. The clamp
    // to 0..9 keeps the precision to one digit, so the format fits its buffer.
    char format[16], text[64];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(decimals, 0, 9));
    std::snprintf(text, sizeof text, format, v);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// A gauge with no danger threshold tracks no peak.
bool tracksPeak(const GaugeSpec& g) { return g.dangerSide != kDangerNone; }

// N1's peak starts once N1 reaches the threshold, EGT's once EGT exceeds it.
void followPeak(double& peak, double value, const GaugeSpec& g, bool fromThreshold) {
    // Once a peak is above zero it follows the maximum even when the value drops below the
    // threshold. With a threshold of 100, an N1 of exactly 100 starts a peak and an EGT of 100
    // does not; after 103, a later 98 leaves the peak at 103.
    if (!tracksPeak(g)) return;
    const bool started = fromThreshold ? value >= g.dangerThreshold : value > g.dangerThreshold;
    if (started || peak > 0) peak = std::max(peak, value);
}

}  // namespace

bool EwdDisplay::engineShown(int engine) const {
    return SimVars::isEngineTurning(engine) != 0 || SimVars::getEngineModeSelector() != 0;
}

// The highest thrust the needle and figure may show, in the gauge's own unit. Infinity stands for
// "no cap", so callers can apply std::min without testing for unknown limits. The limit is held as
// N1, so any gauge other than N1 gets it converted to EPR.
double EwdDisplay::thrustCap(int gauge) const {
    if (!thrust_.limitsKnown || thrust_.unclampedDisplay) return std::numeric_limits<double>::infinity();
    return gauge == kGaugeN1 ? thrust_.takeoffLimit : SimVars::convertN1ToEpr(thrust_.takeoffLimit);
}

// The clamp pins an out-of-range value to the end of the scale. The factor is multiplied, so it
// acts as degrees per unit: with min 0, factor 2 and start angle 135, a value of 50 lands at 235
// degrees.
float EwdDisplay::angleOf(const GaugeSpec& g, double value) const {
    const double v = std::clamp(value, static_cast<double>(g.min), static_cast<double>(g.max));
    return static_cast<float>((v - g.min) * g.unitsPerDegree + g.startAngle);
}

// from and to are fractions of the dial radius, so 0.9 to 1.2 on a radius of 50 draws from 45 to
// 60 units out, across the rim.
void EwdDisplay::drawRadial(int penSlot, LayoutPoint c, const GaugeSpec& g, double value, float from, float to) {
    gfx::Graphics* gr = graphics();
    gfx::Pen* p = pen(penSlot);
    if (!gr || !p) return;
    const float a = angleOf(g, value);
    gr->drawLine(*p, along(c, from * g.radius, a), along(c, to * g.radius, a));
}

void EwdDisplay::drawTextBox(const std::u16string& text, LayoutPoint at, int framePen, int textBrush, float width) {
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    // The box is centred on the point, with 4 units of padding on each side of the text. The
    // background is filled first so that dial parts beneath do not show through the text.
    const gfx::RectF box{at.x - width / 2 - 4, at.y - boxHeight_ / 2, width + 8, boxHeight_};
    if (gfx::Brush* bg = brush(kEicasPenBackground)) gr->fillRectangle(*bg, box);
    if (gfx::Pen* p = pen(framePen)) gr->drawRectangle(*p, box);
    drawCentredText(text, kEicasFontDigit, textBrush, at);
}

void EwdDisplay::drawEngineGauge(int i) {
    // Text is measured only after a resize, and the sizes are kept for later draws. Without
    // graphics or a digit font the rectangles stay zero, so the boxes shrink to their padding
    // until the next resize.
    if (resized()) {
        gfx::RectF rev{}, avail{};
        if (graphics() && font(kEicasFontDigit)) {
            graphics()->measureString(u"REV", 3, *font(kEicasFontDigit), {0, 0}, stringFormat(), rev);
            graphics()->measureString(u"AVAIL", 5, *font(kEicasFontDigit), {0, 0}, stringFormat(), avail);
        }
        revWidth_ = rev.width;
        availWidth_ = avail.width;
        boxHeight_ = std::max(rev.height, avail.height);
    }
    // The legend has to be set before the base class call below, which works from the same gauge.
    if (i == kGaugeFf) engineGaugeAt(kGaugeFf).legend = units() == kUnitsMetric ? u"KG/H" : u"LB/H";
    EcamDisplayBase::drawEngineGauge(i);
    const GaugeSpec& g = engineGauge(i);
    if (g.emptyRange || !g.isDial()) return;
    if (i == primaryThrustGauge()) {
        // A circle size of zero suppresses all the marks of drawEngineDials, not just the lever
        // circle. The boxes come afterwards so that they cover the marks.
        if (throttleCircleSize_ > 0) drawEngineDials();
        drawEngineBoxes();
    } else if (i == kGaugeEgt) {
        drawEgtPeaks();
    }
}

void EwdDisplay::drawEngineScales(int i) {
    const GaugeSpec& g = engineGauge(i);
    const int n = engineCount();
    for (int e = 0; e < n; ++e) drawScale(g.centre[e], g, engineShown(e));
}

void EwdDisplay::drawEngineNeedles(int i) {
    const GaugeSpec& g = engineGauge(i);
    const int n = engineCount();
    // N2, EGT and fuel flow needles are left uncapped, since the take-off limit applies to thrust
    // alone.
    const bool capped = i == kGaugeN1 || i == kGaugeCepr;
    for (int e = 0; e < n; ++e) {
        if (!engineShown(e)) continue;
        double v = engineValue(i, e);
        if (capped) v = std::min(v, thrustCap(i));
        drawNeedle(v, g.centre[e], g);
    }
}

void EwdDisplay::drawValueText(double v, LayoutPoint at, const GaugeSpec& g, bool running) {
    // A negative engine index means the value belongs to no engine, so neither the "XX" nor the
    // thrust cap can apply and the base class draws it.
    const int e = valueEngine();
    if (e < 0) {
        EcamDisplayBase::drawValueText(v, at, g, running);
        return;
    }
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    if (g.frame) {
        if (gfx::Pen* p = pen(kEicasPenQuadrantNormal))
            gr->drawRectangle(*p, {at.x - g.frameWidth / 2, at.y - g.frameHeight / 2, g.frameWidth, g.frameHeight});
    }
    if (!engineShown(e)) {
        drawCentredText(u"XX", kEicasFontDigit, engineOffManaged() ? kEicasPenQuadrantOff : kEicasPenTextNormal, at);
        return;
    }
    // The cap is applied before the danger test below, so a figure held at the limit is coloured
    // by the capped value, not by the engine's real one.
    if (labelStarts(g, u"N1")) v = std::min(v, thrustCap(kGaugeN1));
    else if (labelStarts(g, u"EPR")) v = std::min(v, thrustCap(kGaugeCepr));
    else if (labelStarts(g, u"N2") && getEngineStartFlag(e)) {
        // A start in progress: the N2 value on a box.
        if (gfx::Brush* b = brush(kEicasPenQuadrantOff))
            gr->fillRectangle(*b, {at.x - kStartBoxWidth / 2, at.y - kStartBoxHeight / 2, kStartBoxWidth,
                                   kStartBoxHeight});
    }
    // The divider affects the printed text alone; the danger test uses the undivided value. With a
    // divider of 1000 and 2 decimals, 1250 prints as 1.25.
    drawCentredText(decimalsText(v / g.labelValueDivider, g.decimals), kEicasFontDigit,
                    g.isDanger(v) ? kEicasPenTextDanger : kEicasPenTextNormal, at);
}

void EwdDisplay::drawEngineDials() {
    const int primary = primaryThrustGauge();
    const GaugeSpec& g = engineGauge(primary);
    const bool epr = engineType_ == kEprDriven;
    const EwdThrustReadings& t = thrust_;
    // Limits, targets and lever values are all held as N1. They pass through here to land on the
    // dial's own scale, whichever engine type is fitted.
    auto thrustValue = [epr](double n1) { return epr ? SimVars::convertN1ToEpr(n1) : n1; };
    gfx::Graphics* gr = graphics();
    if (!gr) return;
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        const LayoutPoint c = g.centre[e];
        const bool turning = SimVars::isEngineTurning(e) != 0;
        if (!turning) continue;
        const double n1 = SimVars::getEngineN1(e);
        const double actual = engineValue(primary, e);
        // The autothrust's command: an arc from the actual value to the target.
        if (t.athrEngaged && t.fadecMode >= ThrustLevers::kClimb && n1 > t.idleN1) {
            // The target never falls below idle. An engine in TOGA is also held to the current
            // limit: with a target of 95 and a limit of 92, the arc ends at 92.
            double target = std::max(t.targetN1, t.idleN1);
            if (t.engineFadecMode[e] == ThrustLevers::kToga && t.limitsKnown && t.currentLimit <= target)
                target = t.currentLimit;
            // Small differences draw no arc, which keeps it from flickering around the target. N1
            // 80 against a target of 85 differs by 5, above 2, so it is drawn; EPR 1.30 against
            // 1.33 differs by 0.03, below 0.04, so it is not.
            const bool apart = epr ? std::fabs(thrustValue(target) - actual) > kCommandArcMinEpr
                                   : std::fabs(target - n1) > kCommandArcMinN1;
            if (apart) {
                const double to = thrustValue(target);
                drawRadial(kEicasPenThrottleCommand, c, g, actual, 1.0f, kMarkOuter);
                drawRadial(kEicasPenThrottleCommand, c, g, to, 1.0f, kMarkOuter);
                if (gfx::Pen* p = pen(kEicasPenThrottleCommand)) {
                    const float r = kMarkOuter * g.radius;
                    const float a0 = angleOf(g, actual), a1 = angleOf(g, to);
                    // The sweep has to be positive, so the arc starts at the smaller angle
                    // whichever way thrust is moving: 230 and 200 degrees give start 200, sweep
                    // 30. Equal angles occur when both values clamp to the same end of the scale.
                    if (a1 != a0)
                        gr->drawArc(*p, {c.x - r, c.y - r, 2 * r, 2 * r}, std::min(a0, a1), std::fabs(a1 - a0));
                }
            }
        }
        if (t.limitsKnown) drawRadial(kPenTakeoffLimit, c, g, thrustValue(t.takeoffLimit), 0.9f, kMarkOuter);
        if (!epr && n1Peak_[e] > 0) drawRadial(kPenPeak, c, g, n1Peak_[e], 0.85f, 1.1f);
        // The lever: a circle on the rim.
        if (t.fadecMode > ThrustLevers::kReverse) {
            // Above the manual mode the circle sits at the current limit, otherwise at the
            // engine's own lever value. When the limit is needed but unknown, the continue skips
            // just the circle, because it is the last step of the loop.
            double lever = t.fadecMode > ThrustLevers::kManual ? t.currentLimit : t.leverValue[e];
            if (t.fadecMode > ThrustLevers::kManual && !t.limitsKnown) continue;
            lever = thrustValue(lever);
            if (lever >= 0) {
                if (gfx::Pen* p = pen(kEicasPenThrottleLever)) {
                    const gfx::PointF at = along(c, g.radius, angleOf(g, lever));
                    const float s = throttleCircleSize_;
                    gr->drawEllipse(*p, {at.x - s, at.y - s, 2 * s, 2 * s});
                }
            }
        }
    }
}

// An engine at rest keeps its peaks, which are neither updated nor cleared here. N1 peaks are
// followed on N1-driven engines alone; EGT peaks on both types.
void EwdDisplay::trackPeaks() {
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        if (!SimVars::isEngineTurning(e)) continue;
        if (engineType_ == kN1Driven) followPeak(n1Peak_[e], SimVars::getEngineN1(e), engineGauge(kGaugeN1), true);
        followPeak(egtPeak_[e], SimVars::getEngineEgtCelsius(e), engineGauge(kGaugeEgt), false);
    }
}

void EwdDisplay::drawEgtPeaks() {
    if (!(throttleCircleSize_ > 0)) return;
    const GaugeSpec& g = engineGauge(kGaugeEgt);
    const int n = engineCount();
    for (int e = 0; e < n; ++e)
        if (SimVars::isEngineTurning(e) && egtPeak_[e] > 0) drawRadial(kPenPeak, g.centre[e], g, egtPeak_[e], 0.85f, 1.1f);
}

void EwdDisplay::drawEngineBoxes() {
    const GaugeSpec& g = engineGauge(primaryThrustGauge());
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        const LayoutPoint c = g.centre[e];
        // Sequence per engine: a start flag arms availPending_ and shows the brackets. Once the
        // flag drops and N2 passes kAvailN2, AVAIL shows for kAvailSeconds and is then disarmed.
        // An engine already running when the display starts was never armed, so it shows no AVAIL.
        if (startFlags_[e].load() && engineStartDisplay_) {
            availPending_[e] = true;
            drawEngineStartSymbol(e);
        } else if (availPending_[e] && engineStartDisplay_ && SimVars::getEngineN2(e) > kAvailN2) {
            // Zero means the timer has not started, so the first draw past the N2 threshold
            // records the time.
            if (availSince_[e] == 0) availSince_[e] = thrust_.now;
            if (thrust_.now - availSince_[e] >= kAvailSeconds) {
                availPending_[e] = false;
                availSince_[e] = 0;
            } else {
                drawTextBox(u"AVAIL", c, kEicasPenQuadrantNormal, kEicasPenNeedleNormal, availWidth_);
            }
        }
        // Tested separately from the start sequence and drawn later, so REV covers an AVAIL box on
        // the same dial. State 2 selects the full-reverse pen; other states use the transit pen.
        if (thrust_.fadecMode == ThrustLevers::kReverse && SimVars::isEngineTurning(e)) {
            const int slot = thrust_.reverserState[e] == 2 ? kPenRevFull : kPenRevTransit;
            drawTextBox(u"REV", c, slot, slot, revWidth_);
        }
    }
}

void EwdDisplay::drawEngineStartSymbol(int engine) {
    // The outlines are built on first use, relative to the dial centre, then reused for all
    // engines. A later change to the symbol sizes has no effect unless upperBracket_ is emptied.
    if (upperBracket_.empty()) {
        const float w = startSymbolWidth_, h = startSymbolHeight_, t = startSymbolTop_, b = startSymbolBottom_;
        upperBracket_ = {{-w, h - t}, {-w, -t}, {w, -t}, {w, h - t}};
        lowerBracket_ = {{-w, b - h}, {-w, b}, {w, b}, {w, b - h}};
    }
    gfx::Graphics* gr = graphics();
    gfx::Pen* p = pen(kEicasPenQuadrantNormal);
    if (!gr || !p || engine < 0 || engine >= kEicasMaxEngines) return;
    const LayoutPoint c = engineGauge(primaryThrustGauge()).centre[engine];
    for (const auto* outline : {&upperBracket_, &lowerBracket_}) {
        std::array<gfx::PointF, 4> points{};
        for (std::size_t k = 0; k < points.size(); ++k) points[k] = {c.x + (*outline)[k].x, c.y + (*outline)[k].y};
        gr->drawLines(*p, points);
    }
}

void EwdDisplay::drawSeparatorMarks() {
    gfx::Graphics* gr = graphics();
    gfx::Pen* p = pen(kEicasPenForeground);
    if (!gr || !p) return;
    const float inner = markOffsets_[0], top = markOffsets_[1], outer = markOffsets_[2], bottom = markOffsets_[3];
    auto marks = [&](int gauge) {
        const GaugeSpec& g = engineGauge(gauge);
        if (g.displayType == kGaugeNone) return;
        const float cx = g.x + g.width / 2, cy = g.y + g.height / 2;
        gr->drawLine(*p, gfx::PointF{cx - inner, cy + top}, gfx::PointF{cx - outer, cy + bottom});
        gr->drawLine(*p, gfx::PointF{cx + inner, cy + top}, gfx::PointF{cx + outer, cy + bottom});
    };
    // Four EPR engines get marks at N1, N2 and fuel flow; N1-driven engines get them at N2 and
    // fuel flow whatever their count; other EPR layouts get none.
    const bool fourEngines = engineCount() == 4;
    if (fourEngines && engineType_ == kEprDriven) marks(kGaugeN1);
    if (fourEngines || engineType_ == kN1Driven) {
        marks(kGaugeN2);
        marks(kGaugeFf);
    }
}
