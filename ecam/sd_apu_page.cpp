// The APU page: availability, the APU generator and its feed, the bleed
// valve and pressure, the intake flap, and the N and EGT dials with their red
// ranges, needles and values.
#include <cmath>
#include <cstdio>
#include <string>

#include "ecam/sd_display.h"
#include "frame/base/module_load.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr LayoutPoint kSpeedCentre{320, 500}, kEgtCentre{320, 720};
constexpr float kDialRadius = 100;
// Angles grow clockwise on the screen from three o'clock, since y points down. 135 is therefore
// lower left, and the half circle used by both dials ends at 315, upper right.
constexpr float kStartAngle = 135;
// The 180 degrees of the dial cover 0 to 110, about 1.64 degrees a unit.
constexpr float kSpeedPerUnit = 180.0f / 110.0f;
constexpr float kSpeedRed = 102, kSpeedMax = 110;
constexpr float kEgtMin = 300, kEgtMax = 1100, kEgtRed = 690;

// Kept for the module load: the arrowhead and the legend font's size, made at
// a layout change, and the EGT dial's scale.
struct ApuLoadState {
    // The arrowhead is filled only on a resized draw, while egtPerUnit is also refilled whenever
    // it is zero.
    std::array<gfx::PointF, 3> arrowhead{};
    float legendSize = 0;
    float egtPerUnit = 0;
};
ApuLoadState apuLoad;
// Runs during static initialisation and hands over a reset that puts the state back to zeros.
const bool registered = registerModuleLoadReset([] { apuLoad = ApuLoadState{}; });

// For centre (320, 500), radius 100 and 135 degrees this gives about (249, 571), below and to the
// left.
gfx::PointF onDial(LayoutPoint c, float radius, double degrees) {
    const double a = degrees * kPi / 180.0;
    return {static_cast<float>(c.x + radius * std::cos(a)), static_cast<float>(c.y + radius * std::sin(a))};
}

gfx::RectF dialBox(LayoutPoint c) {
    return {c.x - kDialRadius, c.y - kDialRadius, 2 * kDialRadius, 2 * kDialRadius};
}

// Widens byte by byte, which is right for ASCII only; the digits and sign from decimal are all it
// is given.
std::u16string wide(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string decimal(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return wide(text);
}

// A value shown as a whole number only when it is finite and in range.
bool showable(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

}  // namespace

// The text alignment set here stays in force across calls, and the dials rely on it. The speed
// dial's labels use the near line alignment set at the top, and the EGT dial uses the centre
// alignment the speed dial leaves, so their order matters.
void SdDisplay::drawApuPage() {
    (void)registered;
    gfx::Graphics* g = graphics();
    if (!g) return;
    if (resized()) {
        // Points are relative to the middle of the base, with the tip 30 above it, so one shape
        // serves both feeds.
        apuLoad.arrowhead = {gfx::PointF{15, 0}, gfx::PointF{-15, 0}, gfx::PointF{0, -30}};
        if (gfx::Font* legend = font(kSdFontLegend)) apuLoad.legendSize = legend->size();
    }
    const SdApuReadings& apu = systemReadings().apu;
    // An arrowhead above a feed, in a container of its own moved to its tip's base.
    auto arrowhead = [&](LayoutPoint at) {
        setRenderingHints(false);
        // The container confines the translation: ending it restores the page's own coordinates
        // for what is drawn next.
        const gfx::GraphicsContainer c = g->beginContainer();
        g->translate(at.x, at.y);
        drawOutline(kSdPenGreen, apuLoad.arrowhead);
        g->endContainer(c);
    };

    drawPageTitle(u"APU", 450, 0);
    setAlignments(A::center, A::near);
    if (apu.available) drawAligned(u"AVAIL", kSdFontMain, kSdPenGreen, {500, 100});
    drawAligned(u"APU GEN", kSdFontLegend, kSdPenForeground, {250, 150});
    if (apu.available) {
        drawGeneratorBox(170, 140, u"", apu.generatorLoad, 116, 400);
        if (apu.generatorOn) {
            drawSegment(kSdPenGreen, {250, 140}, {250, 110});
            arrowhead({250, 110});
        }
    }
    setAlignment(A::center);
    drawAligned(u"BLEED", kSdFontLegend, kSdPenForeground, {750, 222});
    // One legend font size below the label: a size of 30 puts the pressure at y 252.
    const LayoutPoint pressureAt{740, 222 + apuLoad.legendSize};
    // Number and unit share one anchor. Far alignment ends the number there and near alignment
    // starts PSI there, so they meet whatever the number's width.
    setAlignment(A::far);
    drawAligned(apu.bleedOn ? u"42" : u"XX", kSdFontLegend, apu.bleedOn ? kSdPenGreen : kSdPenOrange, pressureAt);
    setAlignment(A::near);
    drawAligned(u"PSI", kSdFontLegend, kSdPenBlue, pressureAt);
    if (gfx::Pen* p = pen(kSdPenForeground)) g->drawRectangle(*p, {680, 212, 140, 98});
    drawSegment(kSdPenGreen, {750, 212}, {750, 182});
    if (apu.bleedOn) {
        // Centre 155 and radius 27 span 128 to 182, exactly the ends of the duct pieces below and
        // above. The upper piece and its arrowhead appear only with the bleed on.
        drawValve({750, 155}, 27, kSdValveVertical);
        drawSegment(kSdPenGreen, {750, 128}, {750, 110});
        arrowhead({750, 110});
    } else {
        drawValve({750, 155}, 27, kSdValveHorizontal);
    }
    const gfx::PointF bracket[] = {{90, 360}, {90, 330}, {910, 330}, {910, 360}};
    if (gfx::Pen* p = pen(kSdPenGrey)) g->drawLines(*p, bracket);
    if (apu.fuelValveOpen) drawTopLeft(u"FLAP OPEN", kSdFontMain, kSdPenGreen, {600, 575});
    drawApuSpeedDial(apu);
    drawApuEgtDial(apu);
}

void SdDisplay::drawApuSpeedDial(const SdApuReadings& apu) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const LayoutPoint c = kSpeedCentre;
    // 102 units take about 166.9 degrees, which leaves about 13.1 for the red arc.
    const float normalSweep = kSpeedPerUnit * kSpeedRed;
    if (gfx::Pen* p = pen(kSdPenQuadrantNormal)) g->drawArc(*p, dialBox(c), kStartAngle, normalSweep);
    if (gfx::Pen* p = pen(kSdPenRed)) g->drawArc(*p, dialBox(c), kStartAngle + normalSweep, 180 - normalSweep);
    // The bar for 100 sits at about 298.6 degrees, reaching from the arc to 20 outside it.
    const double full = kStartAngle + kSpeedPerUnit * 100;
    drawSegment(kSdPenQuadrantBar, {onDial(c, 100, full).x, onDial(c, 100, full).y},
                {onDial(c, 120, full).x, onDial(c, 120, full).y});
    setAlignment(A::center);
    drawAligned(u"N", kSdFontLabel, kSdPenLabel, {450, 400});
    drawAligned(u"%", kSdFontLegend, kSdPenLegend, {450, 440});
    setLineAlignment(A::center);
    for (int value : {0, 50, 100}) {
        const float angle = kStartAngle + kSpeedPerUnit * value;
        drawDialTick(kSdPenQuadrantNormal, c, kDialRadius, 10, angle);
        // 50 gets a tick without a number; 0 and 100 are labelled in tens, as 0 and 10.
        if (value == 50) continue;
        const gfx::PointF at = onDial(c, 60, angle);
        drawAligned(decimal(value / 10), kSdFontTick, kSdPenQuadrantNormal, {at.x, at.y});
    }
    // A value the host cannot give is shown as off, never cast.
    if (showable(apu.n) && apu.n > 1) {
        drawDialNeedle(apu.n, c, kDialRadius, kSpeedRed, kStartAngle, 0, kSpeedMax, kSpeedPerUnit);
        // The fraction is cut, not rounded: 99.9 shows as 99. The colour is chosen from the uncut
        // value, so 102.5 reads 102 in the danger colour.
        drawAligned(decimal(static_cast<long long>(apu.n)), kSdFontDigit,
                    apu.n > kSpeedRed ? kSdPenTextDanger : kSdPenTextNormal, {350, 535});
    } else {
        drawAligned(u"XX", kSdFontDigit, kSdPenQuadrantOff, {350, 535});
    }
}

void SdDisplay::drawApuEgtDial(const SdApuReadings& apu) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    // 180 degrees over the range 300 to 1100 is 0.225 a degree of temperature. The zero test
    // covers a draw after the module load's reset that comes without a resize.
    if (resized() || apuLoad.egtPerUnit == 0) apuLoad.egtPerUnit = 0.225f;
    const float perUnit = apuLoad.egtPerUnit;
    const LayoutPoint c = kEgtCentre;
    // 390 times 0.225 is 87.75 degrees of normal arc; the red arc takes the other 92.25.
    const float normalSweep = perUnit * (kEgtRed - kEgtMin);
    if (gfx::Pen* p = pen(kSdPenQuadrantNormal)) g->drawArc(*p, dialBox(c), kStartAngle, normalSweep);
    if (gfx::Pen* p = pen(kSdPenRed)) g->drawArc(*p, dialBox(c), kStartAngle + normalSweep, 180 - normalSweep);
    setLineAlignment(A::near);
    drawAligned(u"EGT", kSdFontLabel, kSdPenLabel, {450, 620});
    drawAligned(u"\u00B0C", kSdFontLegend, kSdPenLegend, {450, 660});
    setLineAlignment(A::center);
    for (int value : {300, 700, 1000}) {
        const float angle = kStartAngle + perUnit * (value - kEgtMin);
        drawDialTick(kSdPenQuadrantNormal, c, kDialRadius, 10, angle);
        const gfx::PointF at = onDial(c, 60, angle);
        // Labels are in hundreds, rounded to the nearest: 3, 7 and 10.
        drawAligned(decimal(static_cast<long long>(std::floor(value * 0.01 + 0.5))), kSdFontTick,
                    kSdPenQuadrantNormal, {at.x, at.y});
    }
    // N must be usable and above 1 as well, so a stopped APU shows XX even when its temperature
    // could be read.
    if (showable(apu.n) && apu.n > 1 && showable(apu.egt)) {
        if (std::isfinite(apu.egtLimit)) {
            // A limit of 900 gives 135 + 600 * 0.225 = 270, the top of the dial. One that is not
            // finite draws no bar, but the needle and value still appear.
            const double limit = kStartAngle + (apu.egtLimit - kEgtMin) * perUnit;
            const gfx::PointF inner = onDial(c, 100, limit), outer = onDial(c, 120, limit);
            drawSegment(kSdPenQuadrantBar, {inner.x, inner.y}, {outer.x, outer.y});
        }
        drawDialNeedle(apu.egt, c, kDialRadius, kEgtRed, kStartAngle, kEgtMin, kEgtMax, perUnit);
        // Cut down to a multiple of 5: 687 gives 137 and shows 685. The colour again follows the
        // raw value, so 692 shows 690 in the danger colour.
        drawAligned(decimal(static_cast<long long>(std::trunc(apu.egt * 0.2)) * 5), kSdFontDigit,
                    apu.egt > kEgtRed ? kSdPenTextDanger : kSdPenTextNormal, {350, 755});
    } else {
        drawAligned(u"XX", kSdFontDigit, kSdPenQuadrantOff, {350, 755});
    }
}
