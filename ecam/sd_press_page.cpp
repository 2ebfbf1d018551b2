// The CAB PRESS page: the landing elevation from the flight plan, the
// differential pressure, cabin vertical speed and cabin altitude dials, and
// the cabin outline with its outflow, safety, inlet and extract valves and
// the two packs.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ecam/sd_display.h"
#include "frame/base/module_load.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// Draws the pressurisation page from one SdPressReadings record: the page method writes the
// header, then hands the same record to the dial painter and the valve painter. The dials are
// driven by a table, so one loop turns a value into an angle and draws arcs, ticks, needle and
// number for three scales. Angles are degrees clockwise from three o'clock, because y grows
// downward on the screen. The valve symbols follow the readings directly, except the outflow
// needle, whose position carries over between draws. Text alignment is shared state, so it is set
// again before text that depends on it.
constexpr double kPi = 3.14159265358979323846;
// Negated, this serves as a lower text limit that no value can fall below.
constexpr double kNone = std::numeric_limits<double>::infinity();

struct Tick {
    double value;
    const char16_t* label;   // null: a tick alone
};

// A value maps to start + (value - minimum) * perUnit degrees, so perUnit must be the sweep
// divided by maximum - minimum. The ticks member only refers to its array, so a Dial copied out of
// the table must not outlive the table.
struct Dial {
    gfx::RectF box;
    LayoutPoint centre;
    float radius;
    float minimum, maximum, start, perUnit;
    double normalLow, normalHigh;   // the scale's normal range
    float dangerLimit;              // the needle's
    double textLow, textHigh;       // outside: the value in the danger colour
    float labelRadius;
    std::initializer_list<Tick> ticks;
};

// The outflow valve's opening (0 to 100), moved on every draw of the page and
// kept for the module load.
float outflowOpening = 0;
// The initialiser registers the reset when the module's statics are constructed, so a new module
// load starts with the valve closed.
const bool registered = registerModuleLoadReset([] { outflowOpening = 0; });

constexpr LayoutPoint kPivot{720, 740};

// With y pointing down, positive degrees turn clockwise. Callers pass a point straight to the
// right of the centre, which makes the argument the absolute dial angle.
gfx::PointF turned(gfx::PointF p, LayoutPoint c, double degrees) {
    const double a = degrees * kPi / 180.0, cs = std::cos(a), sn = std::sin(a);
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {static_cast<float>(c.x + dx * cs - dy * sn), static_cast<float>(c.y + dx * sn + dy * cs)};
}

LayoutPoint at(gfx::PointF p) { return {p.x, p.y}; }

// Widening char by char is enough because the formats used here yield plain ASCII digits, sign and
// point. Output beyond 63 characters would be cut, so values go through showable first.
std::u16string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Rejects NaN and both infinities as well as magnitudes of 1e9 and above, which keeps the printed
// text short.
bool showable(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

// A value cut toward zero to tens.
std::u16string tens(double value) { return printed("%.0f", std::trunc(value * 0.1) * 10); }

}  // namespace

void SdDisplay::drawPressPage() {
    (void)registered;
    if (!graphics()) return;
    const SdPressReadings& press = systemReadings().press;
    drawPageTitle(u"CAB PRESS", 50, 0);
    // The header's alignment is set here rather than left from the strip's last frame.
    setAlignment(A::near);
    drawOnBaseline(u"LDG ELEV", kSdFontLegend, kSdPenForeground, {450, 50});
    drawOnBaseline(u"AUTO", kSdFontLegend, kSdPenGreen, {600, 50});
    const bool elevation = press.hasLandingElevation && showable(press.landingElevation);
    // The fraction is dropped before formatting because "%.0f" alone would round: 1234.9 shows as
    // 1234, not 1235. An elevation of zero is a valid reading and prints as a number, unlike a
    // missing one.
    drawOnBaseline(elevation ? printed("%.0f", std::trunc(press.landingElevation)) : std::u16string(u"---"),
                   kSdFontMain, kSdPenGreen, {850, 50});
    drawOnBaseline(u"FT", kSdFontLegend, kSdPenBlue, {940, 50});
    drawPressDials(press);
    drawPressValves(press);
}

// These overloads without arguments draw one part of the page from the current readings, without
// the header.
void SdDisplay::drawPressDials() { drawPressDials(systemReadings().press); }
void SdDisplay::drawPressValves() { drawPressValves(systemReadings().press); }

void SdDisplay::drawPressDials(const SdPressReadings& press) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    // Each scale spans 180 degrees. For differential pressure, 11 psi from -1 to 10 share them, so
    // 0 psi lies at about 151 degrees and 8 psi at about 282. The rate dial starts at 90, which
    // puts zero at 180, pointing left, with climb above it and descent below.
    const Dial dials[] = {
        {{100, 230, 200, 200}, {200, 330}, 100, -1, 10, 135, 180.0f / 11, -0.4, 8.5, 8.5, -0.4, 8.5, 60,
         {{0, u"0"}, {4, nullptr}, {8, u"8"}}},
        {{380, 160, 240, 240}, {500, 280}, 120, -2200, 2200, 90, 180.0f / 4400, -1800, 1800, 1800, -1800, 1800, 72,
         {{-2000, u"2"}, {-1000, nullptr}, {0, u"0"}, {1000, nullptr}, {2000, u"2"}}},
        {{700, 230, 200, 200}, {800, 330}, 100, -1000, 11000, 135, 0.015f, -1000, 9550, 9550, -kNone, 9550, 60,
         {{0, u"0"}, {10000, u"10"}}},
    };
    // The order must match the dial table, and the index also selects the captions and number
    // format further down.
    const double values[] = {press.differentialPressure, press.cabinRate, press.cabinAltitude};
    for (int i = 0; i < 3; ++i) {
        const Dial& d = dials[i];
        const double v = values[i];
        auto angle = [&](double value) { return static_cast<float>(d.start + (value - d.minimum) * d.perUnit); };
        if (gfx::Pen* p = pen(kSdPenQuadrantNormal))
            g->drawArc(*p, d.box, angle(d.normalLow), static_cast<float>((d.normalHigh - d.normalLow) * d.perUnit));
        if (gfx::Pen* p = pen(kSdPenQuadrantDanger)) {
            // A danger arc is drawn only where the scale extends past the normal range. The
            // altitude dial's normal range begins at its minimum, so it gets just the upper arc,
            // from 293.25 degrees over 21.75 to the scale's end at 315.
            if (d.normalLow > d.minimum)
                g->drawArc(*p, d.box, d.start, static_cast<float>((d.normalLow - d.minimum) * d.perUnit));
            if (d.normalHigh < d.maximum)
                g->drawArc(*p, d.box, angle(d.normalHigh), static_cast<float>((d.maximum - d.normalHigh) * d.perUnit));
        }
        setAlignment(A::center);
        if (i == 0) {
            setLineAlignment(A::near);
            drawAligned(u"\u0394P", kSdFontLabel, kSdPenLabel, {200, 250});
            drawAligned(u"PSI", kSdFontLegend, kSdPenLegend, {200, 290});
        } else if (i == 2) {
            setLineAlignment(A::center);
            drawAligned(u"CAB ALT", kSdFontLabel, kSdPenLabel, {800, 250});
            drawAligned(u"FT", kSdFontLegend, kSdPenLegend, {800, 290});
        }
        setAlignments(A::center, A::center);
        for (const Tick& t : d.ticks) {
            drawDialTick(kSdPenQuadrantNormal, d.centre, d.radius, 10, angle(t.value));
            if (!t.label) continue;
            // The label point starts at zero degrees on the smaller label radius and turns with
            // its tick. For 0 psi this gives roughly (147, 359) around the centre (200, 330).
            const gfx::PointF labelAt = turned({d.centre.x + d.labelRadius, d.centre.y}, d.centre, angle(t.value));
            drawAligned(t.label, kSdFontTick, kSdPenQuadrantNormal, at(labelAt));
        }
        drawDialNeedle(v, d.centre, d.radius, d.dangerLimit, d.start, d.minimum, d.maximum, d.perUnit);
        // A value the host cannot give reads "XX" and draws no needle.
        const bool known = showable(v);
        // Unknown values are sorted out first, since comparisons with NaN are false and would
        // otherwise select the normal colour. The limits themselves still count as normal: 8.5 psi
        // keeps the normal colour.
        const int colour = !known ? kSdPenQuadrantOff : v > d.textHigh || v < d.textLow ? kSdPenTextDanger
                                                                                          : kSdPenTextNormal;
        if (i == 0) {
            drawAligned(known ? printed("%.1f", v) : std::u16string(u"XX"), kSdFontDigit, colour, {230, 380});
        } else if (i == 1) {
            // Near alignment makes the rate and its captions start at their x position. It stays
            // in force until the next pass of the loop sets centre again.
            setAlignment(A::near);
            drawAligned(known ? tens(v) : std::u16string(u"XX"), kSdFontDigit, colour, {550, 280});
            drawAligned(u"V/S", kSdFontLabel, kSdPenLabel, {400, 120});
            drawAligned(u"FT/MN", kSdFontLegend, kSdPenLegend, {500, 120});
            drawAligned(u"UP", kSdFontLabel, kSdPenLabel, {510, 170});
            drawAligned(u"DN", kSdFontLabel, kSdPenLabel, {510, 390});
        } else {
            drawAligned(known ? tens(v) : std::u16string(u"XX"), kSdFontDigit, colour, {860, 380});
        }
    }
}

void SdDisplay::drawPressValves(const SdPressReadings& press) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    struct Line {
        LayoutPoint from, to;
    };
    // The gaps in the cabin outline leave room for the valve symbols, so moving an end point means
    // moving the matching valve line too.
    const Line outline[] = {
        {{100, 500}, {900, 500}}, {{900, 500}, {900, 530}}, {{900, 600}, {905, 600}}, {{910, 650}, {900, 650}},
        {{900, 650}, {900, 740}}, {{900, 740}, {725, 740}}, {{600, 740}, {450, 740}}, {{450, 740}, {450, 750}},
        {{380, 745}, {380, 740}}, {{380, 740}, {260, 740}}, {{260, 740}, {260, 745}}, {{190, 750}, {190, 740}},
        {{190, 740}, {100, 740}}, {{100, 740}, {100, 500}},
    };
    for (const Line& l : outline) drawSegment(kSdPenForeground, l.from, l.to);
    if (gfx::Pen* p = pen(kSdPenForeground))
        for (const LayoutPoint c : {LayoutPoint{910, 600}, LayoutPoint{720, 740}, LayoutPoint{380, 750},
                                    LayoutPoint{260, 750}})
            g->drawEllipse(*p, {c.x - 5, c.y - 5, 10, 10});
    // The scale marks run from radius 120 to 130, from closed at 180 degrees to fully open at 270,
    // where the mark is red. The exact comparison works because the angles are literals.
    for (const double a : {180.0, 202.5, 225.0, 247.5, 270.0})
        drawSegment(a == 270.0 ? kSdPenRed : kSdPenForeground, at(turned({840, 740}, kPivot, a)),
                    at(turned({850, 740}, kPivot, a)));
    setAlignments(A::center, A::center);
    drawAligned(u"SYS 1", kSdFontLegend, kSdPenGreen, {360, 545});
    drawAligned(u"SAFETY", kSdFontLegend, kSdPenForeground, {900, 565});
    drawAligned(u"EXTRACT", kSdFontLegend, kSdPenForeground, {460, 710});
    drawAligned(u"INLET", kSdFontLegend, kSdPenForeground, {225, 710});
    drawAligned(u"VENT", kSdFontLegend, kSdPenForeground, {320, 670});
    // The safety valve opens above 8.5 psi; a pressure the host cannot give leaves it shown closed.
    if (press.differentialPressure > 8.5) drawSegment(kSdPenGreen, {915, 600}, {960, 600});
    else drawSegment(kSdPenGreen, {910, 605}, {910, 650});
    // On the ground with a mode below 4, both ventilation valves hang downward as open. Otherwise
    // each bar lies sideways and reaches the outline's ends at x 190 and 450, closing the gap.
    if (press.onGround && press.fadecMode < 4) {
        drawSegment(kSdPenGreen, {260, 755}, {260, 820});
        drawSegment(kSdPenGreen, {380, 755}, {380, 820});
    } else {
        drawSegment(kSdPenGreen, {255, 750}, {190, 750});
        drawSegment(kSdPenGreen, {385, 750}, {450, 750});
    }
    // Each draw moves the opening by 0.5, up on the ground and down in the air, so full travel
    // takes 200 draws and its speed depends on the draw rate. The clamps keep it within 0 to 100.
    outflowOpening = press.onGround ? std::fmin(outflowOpening + 0.5f, 100.0f) : std::fmax(outflowOpening - 0.5f, 0.0f);
    // Maps 0 to 100 onto 180 to 270 degrees; an opening of 50 gives 225, the middle mark.
    const double outflow = 180 + outflowOpening * 0.9;
    drawSegment(kSdPenGreen, at(turned({725, 740}, kPivot, outflow)), at(turned({840, 740}, kPivot, outflow)));
    const float packX[2] = {150, 850};
    const char16_t* packName[2] = {u"PACK 1", u"PACK 2"};
    for (int p = 0; p < 2; ++p) {
        const bool on = press.packSwitch[p] != 0;
        drawTriangle(on ? kSdPenForeground : kSdPenOrange, {packX[p], 800}, 30, false);
        setAlignments(A::center, A::center);
        drawAligned(packName[p], kSdFontLegend, on ? kSdPenGreen : kSdPenOrange, {packX[p], 830});
    }
}
