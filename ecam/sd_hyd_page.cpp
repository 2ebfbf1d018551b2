// The HYD page: the GREEN, BLUE and YELLOW systems side by side, each with
// its reservoir, fire valve, pump and pressure, and between them the power
// transfer unit, the ram air turbine and the yellow electric pump.
#include <cmath>
#include <cstdio>
#include <string>

#include "ecam/sd_display.h"
#include "frame/base/module_load.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

constexpr float kX0 = 160;
constexpr float kReservoirBase = 800, kReservoirHeight = 200;
// Band heights in the reservoir's own quantity unit, one per system; the scale of HydLoadState
// turns them into layout units. The normal band hangs from the top of the scale and the low band
// stands on its base.
constexpr double kNormalBand[3] = {2.5, 1.5, 2.5};
constexpr double kLowBand[3] = {3.5, 2.4, 3.5};
// Half the height of the fire valve symbol. The 0 for BLUE means no valve, and its supply line
// runs through unbroken.
constexpr float kValveOffset[3] = {20, 0, 20};
constexpr float kPumpY[3] = {470, 510, 470};
constexpr float kPumpSize = 50;
constexpr double kSystemLow = 1450, kPumpLow = 500;
constexpr const char16_t* kNames[3] = {u"GREEN", u"BLUE", u"YELLOW"};

// Fixed on the page's first draw for the module load: the column spacing,
// the reservoir scales and the boxes of the texts the arrow heads stand by.
struct HydLoadState {
    bool placed = false;
    // The starting value equals what a layout 1000 wide gives, (1000 - 320) / 2.
    float spacing = 340;
    double scale[3] = {0, 0, 0};   // 0: no level (no capacity)
    // Empty until drawHydPage has measured the texts.
    gfx::RectF rat{}, ptu{}, elec{};
};
HydLoadState hydLoad;
// Registering happens during static initialisation. The reset puts back a fresh state with placed
// false, so the next page draw measures and scales again.
const bool registered = registerModuleLoadReset([] { hydLoad = HydLoadState{}; });

// Cuts toward zero. The cast is undefined for a value beyond long long, so a caller must have
// passed the value through showable first.
std::u16string whole(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

bool showable(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

// A pressure rounded down to tens; a value the host cannot give stays as it is.
double tensBelow(double p) { return std::isfinite(p) ? std::floor(p / 10) * 10 : p; }

// A sideways arrow head 30 high on the row y, its base at bx and its tip at tx.
std::array<gfx::PointF, 3> sideHead(float bx, float tx, float y) {
    return {gfx::PointF{bx, y - 15}, gfx::PointF{bx, y + 15}, gfx::PointF{tx, y}};
}

}  // namespace

void SdDisplay::drawHydPage() {
    (void)registered;
    // Leaving before the placement keeps placed false, so a draw without a surface does not use up
    // the one chance to measure.
    if (!graphics()) return;
    const SdHydReadings& hyd = systemReadings().hyd;
    // Centring is in force before the texts are measured, matching the alignment that drawRat,
    // drawElecPump and drawPtu set when they draw them.
    setAlignments(A::center, A::center);
    if (!hydLoad.placed) {
        hydLoad.placed = true;
        // Leaves 160 on either side: a width of 1000 gives 340, hence columns at 160, 500 and 840.
        hydLoad.spacing = (sizeX() - 320) / 2.0f;
        for (int i = 0; i < 3; ++i) {
            // The capacity is read on this first draw only; a later change has no effect until the
            // module load reset.
            const double capacity = hyd.capacity[i];
            // A reservoir without a capacity draws no level.
            hydLoad.scale[i] = std::isfinite(capacity) && capacity > 0 ? kReservoirHeight / capacity : 0;
        }
        const float d = hydLoad.spacing;
        // The three positions must stay equal to those in drawRat, drawElecPump and drawPtu, or
        // the arrow heads will stand away from their texts.
        hydLoad.rat = measureAt(u"RAT", kSdFontLabel, {kX0 + d / 2, 400});
        hydLoad.elec = measureAt(u"ELEC", kSdFontLabel, {kX0 + 2 * d + 110, 400});
        hydLoad.ptu = measureAt(u"PTU", kSdFontLabel, {kX0 + 1.5f * d, 275});
    }
    const float d = hydLoad.spacing;
    drawPageTitle(u"HYD", 250, 0);
    for (int i = 0; i < 3; ++i) {
        const float x = kX0 + i * d;
        drawHydReservoirs(i, {x, kReservoirBase}, hyd.quantity[i], kNormalBand[i], kLowBand[i], hydLoad.scale[i],
                          kReservoirHeight);
        // Rounding down does not shift the limits, as both are multiples of ten: 1449 becomes 1440
        // and is low, 1457 becomes 1450 and is not.
        const double p = hyd.pressure[i];
        drawHydSystem(i, {x, kReservoirBase}, kReservoirHeight, {x, 540}, kValveOffset[i], {x, kPumpY[i]},
                      kPumpSize, hyd.pumpSwitch[i], tensBelow(p), hyd);
    }
    setAlignment(A::center);
    drawOnBaseline(u"PSI", kSdFontLegend, kSdPenBlue, {kX0 + d / 2, 200});
    drawOnBaseline(u"PSI", kSdFontLegend, kSdPenBlue, {kX0 + 1.5f * d, 200});
    drawHydEngineNumbers(kX0, d, hyd);
    drawPtu(kX0, d, hyd);
    drawRat(kX0, d);
    drawElecPump(kX0, d, hyd);
}

// The table's part operations draw with the aircraft's readings of the moment.
void SdDisplay::drawHydReservoirs() {
    const SdHydReadings& hyd = systemReadings().hyd;
    // Before the page's first draw the scales are 0, so these calls draw no level.
    for (int i = 0; i < 3; ++i)
        drawHydReservoirs(i, {kX0 + i * hydLoad.spacing, kReservoirBase}, hyd.quantity[i], kNormalBand[i],
                          kLowBand[i], hydLoad.scale[i], kReservoirHeight);
}
void SdDisplay::drawHydSystem() {
    const SdHydReadings& hyd = systemReadings().hyd;
    for (int i = 0; i < 3; ++i) {
        const float x = kX0 + i * hydLoad.spacing;
        drawHydSystem(i, {x, kReservoirBase}, kReservoirHeight, {x, 540}, kValveOffset[i], {x, kPumpY[i]},
                      kPumpSize, hyd.pumpSwitch[i], tensBelow(hyd.pressure[i]), hyd);
    }
}
void SdDisplay::drawHydEngineNumbers() { drawHydEngineNumbers(kX0, hydLoad.spacing, systemReadings().hyd); }
void SdDisplay::drawRat() { drawRat(kX0, hydLoad.spacing); }
void SdDisplay::drawElecPump() { drawElecPump(kX0, hydLoad.spacing, systemReadings().hyd); }

// k is layout units per unit of quantity. With a capacity of 10 and a height of 200, k is 20: the
// GREEN normal band of 2.5 covers y 600 to 650 and the low band of 3.5 covers 730 to 800. A
// quantity of 8 puts the pointer at 640, in green; 7 puts it at 660, in orange.
void SdDisplay::drawHydReservoirs(int, LayoutPoint base, double q, double normalBand, double lowBand, double k,
                                  float h) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const float x = base.x, yb = base.y, top = yb - h;
    const float normal = static_cast<float>(k * normalBand), low = static_cast<float>(k * lowBand);
    if (gfx::Pen* p = pen(kSdPenGreen)) g->drawRectangle(*p, {x, top, 10, normal});
    drawSegment(kSdPenForeground, {x, top + normal}, {x, yb - low});
    if (gfx::Pen* p = pen(kSdPenOrange)) g->drawRectangle(*p, {x, yb - low, 10, low});
    // The comparison is written negated so that a scale that is not a number also stops here. The
    // scale itself is already drawn by then; only the pointer is left out.
    if (!(k > 0) || !std::isfinite(q)) return;
    const float y = static_cast<float>(yb - k * q);
    // y grows downward, so a larger y means less fluid. Anything under the normal band is orange,
    // including the stretch between the two bands.
    const int colour = y > top + normal ? kSdPenOrange : kSdPenGreen;
    // One open path: from the base 15 to the left, up beside the scale, then the arrow head with
    // its tip on the scale at the level.
    const gfx::PointF indicator[] = {{x, yb}, {x - 15, yb}, {x - 15, y + 15}, {x, y}, {x - 15, y - 15}};
    if (gfx::Pen* p = pen(colour)) g->drawLines(*p, indicator);
}

// Builds one column upward from the reservoir: supply line, valve, pump, pressure line broken by
// the figure, and the arrow head at the top. The pump and the pressure line are judged separately:
// with the switch on and 1000 PSI the pump is green while the line and figure are orange.
void SdDisplay::drawHydSystem(int system, LayoutPoint base, float h, LayoutPoint valve, float o, LayoutPoint pump,
                              float s, int pumpSwitch, double pressure, const SdHydReadings&) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const float x = base.x;
    // A pressure the host cannot give reads "XX" and counts as low.
    const bool known = showable(pressure);
    const double p = known ? pressure : 0;
    const int c = p < kSystemLow ? kSdPenOrange : kSdPenGreen;
    drawSegment(kSdPenGreen, {x, base.y - h}, {x, valve.y + o});
    // With an offset of 0 this segment starts where the previous one ended; otherwise the gap
    // between them is taken by the valve symbol below.
    drawSegment(kSdPenGreen, {x, valve.y - o}, {x, pump.y + s / 2});
    setAlignments(A::center, A::center);
    if (system >= 0 && system < 3) drawAligned(kNames[system], kSdFontLegend, kSdPenForeground, {x, 60});
    if (o > 0) {
        if (gfx::Pen* green = pen(kSdPenGreen)) g->drawEllipse(*green, {x - o, valve.y - o, 2 * o, 2 * o});
        drawSegment(kSdPenGreen, {x, valve.y - o}, {x, valve.y + o});
    }
    const bool pumping = pumpSwitch != 0 && p >= kPumpLow;
    if (gfx::Pen* box = pen(pumping ? kSdPenGreen : kSdPenOrange))
        g->drawRectangle(*box, {x - 0.55f * s, pump.y - s / 2, 1.1f * s, s});
    // Low pressure takes precedence over the switch, so "LO" appears for a pump that is on as well
    // as for one that is off. The short orange bar therefore means off while pressure is still
    // there.
    if (p < kPumpLow) drawAligned(u"LO", kSdFontLabel, kSdPenOrange, {x, pump.y});
    else if (pumpSwitch != 0) drawSegment(kSdPenGreen, {x, pump.y - s / 2}, {x, pump.y + s / 2});
    else drawSegment(kSdPenOrange, {x - 0.35f * s, pump.y}, {x + 0.35f * s, pump.y});
    drawOnBaseline(known ? whole(p) : std::u16string(u"XX"), kSdFontDigit, c, {x, 200});
    const float lh = lineHeight();
    // The figure stands on the baseline y 200, so the line stops a quarter of a line height below
    // it and resumes three quarters above. For a line height of 40 the gap runs from 210 to 170.
    drawSegment(c, {x, pump.y - s / 2}, {x, 200 + lh / 4});
    drawSegment(c, {x, 200 - 0.75f * lh}, {x, 110});
    const gfx::PointF head[] = {{x - 10, 110}, {x + 10, 110}, {x, 80}};
    drawOutline(c, head);
}

void SdDisplay::drawHydEngineNumbers(float x0, float d, const SdHydReadings& hyd) {
    const LayoutPoint at[2] = {{x0 + 60, 480}, {x0 + 2 * d - 60, 480}};
    const char16_t* names[2] = {u"1", u"2"};
    // The engine count bounds the loop, so an engine without a reading is not looked up. No
    // alignment is set here; the texts take the one in force.
    for (int e = 0; e < 2 && e < hyd.engineCount; ++e)
        drawAligned(names[e], kSdFontLabel, hyd.engineN2[e] < 20 ? kSdPenOrange : kSdPenForeground, at[e]);
}

void SdDisplay::drawRat(float x0, float d) {
    setAlignments(A::center, A::center);
    drawAligned(u"RAT", kSdFontLabel, kSdPenForeground, {x0 + d / 2, 400});
    // The head starts at the right edge of the measured text, so it follows the text's real width.
    const float r = hydLoad.rat.x + hydLoad.rat.width;
    drawOutline(kSdPenForeground, sideHead(r, r + 30, 400));
}

void SdDisplay::drawElecPump(float x0, float d, const SdHydReadings& hyd) {
    setAlignments(A::center, A::center);
    drawAligned(u"ELEC", kSdFontLabel, kSdPenForeground, {x0 + 2 * d + 110, 400});
    const float l = hydLoad.elec.x;
    const auto head = sideHead(l, l - 30, 400);
    // Three states: switched off gives an outline, on with pressure a green head joined to the
    // YELLOW column, and on without it an orange head with no line. Exactly 500 still counts as no
    // pressure here, whereas the pump box in drawHydSystem accepts it.
    if (hyd.yellowElecPumpSwitch == 0) {
        drawOutline(kSdPenForeground, head);
    } else if (hyd.yellowElecPressure > kPumpLow) {
        fillOutline(kSdPenGreen, head);
        drawSegment(kSdPenGreen, {l - 30, 400}, {x0 + 2 * d, 400});
    } else {
        fillOutline(kSdPenOrange, head);
    }
    drawAligned(u"ELEC", kSdFontLabel, kSdPenForeground, {x0 + d + 80, 455});
}

void SdDisplay::drawPtu(float x0, float d, const SdHydReadings& hyd) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    constexpr float y = 275;
    setAlignments(A::center, A::center);
    drawAligned(u"PTU", kSdFontLabel, kSdPenForeground, {x0 + 1.5f * d, y});
    const float left = hydLoad.ptu.x, right = hydLoad.ptu.x + hydLoad.ptu.width, m = x0 + d / 2;
    const int f = hyd.ptuSwitch != 0 ? kSdPenGreen : kSdPenOrange;
    // With the switch off the direction is forced to 0, so a leftover direction cannot show a
    // transfer.
    const int t = hyd.ptuSwitch != 0 ? hyd.ptuDirection : 0;
    if (t == 1 || t == 2) {
        const bool towardsGreen = t == 1;
        // Direction 1 turns all three heads left, towards GREEN, and 2 turns them right, towards
        // YELLOW. sideHead takes the base before the tip, so swapping the two x values reverses a
        // head within the same 30 units.
        const std::array<gfx::PointF, 3> heads[] = {
            towardsGreen ? sideHead(right + 30, right, y) : sideHead(right, right + 30, y),
            towardsGreen ? sideHead(left, left - 30, y) : sideHead(left - 30, left, y),
            towardsGreen ? sideHead(m, m - 30, y) : sideHead(m - 30, m, y),
        };
        for (const auto& h : heads) fillOutline(kSdPenGreen, h);
        drawSegment(kSdPenGreen, {right + 30, y}, {x0 + 2 * d, y});
        drawSegment(kSdPenGreen, {m - 30, y}, {x0, y});
    } else {
        // With no transfer the heads are hollow and point outward to both sides, and the end lines
        // to the GREEN and YELLOW columns are left out.
        drawOutline(f, sideHead(right, right + 30, y));
        drawOutline(f, sideHead(left, left - 30, y));
        drawOutline(f, sideHead(m, m - 30, y));
    }
    drawSegment(f, {left - 30, y}, {x0 + d + 30, y});
    drawSegment(f, {x0 + d - 30, y}, {m, y});
    // A half circle 60 wide, centred on the BLUE column at y 275, joins the two line ends 30 to
    // either side, so the transfer line goes around the BLUE line instead of appearing connected
    // to it.
    if (gfx::Pen* p = pen(f)) g->drawArc(*p, {x0 + d - 30, 245, 60, 60}, 0, 180);
}
