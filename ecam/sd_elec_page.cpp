// The ELEC page: batteries, transformer-rectifiers, generators, APU
// generator and external power with their values, the bus bars, and the
// green power flow routed by the sources that are on. The box and triangle
// operations here serve the APU and BLEED pages as well.
#include <cmath>
#include <cstdio>
#include <string>

#include "ecam/sd_display.h"
#include "frame/base/module_load.h"
#include "platform/crt/crt_rand.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// The generators' factors (0.9 to 1.1) and loads, drawn on the page's first
// draw and kept for the module load. They come from the module's own 15-bit
// generator: rand / 32767 is only a fraction with its range.
struct ElecLoadState {
    // Set by the first drawFactors call and cleared by the module load reset, so both pairs below
    // hold still from draw to draw instead of jittering.
    bool drawn = false;
    double factor[2] = {1, 1};
    double load[2] = {0, 0};
};
ElecLoadState elecLoad;
// The bool exists so that its initialiser registers the reset while the module's statics are set
// up. The reset assigns a fresh ElecLoadState, which makes the next ELEC draw pick new factors.
const bool registered = registerModuleLoadReset([] { elecLoad = ElecLoadState{}; });

void drawFactors() {
    if (elecLoad.drawn) return;
    elecLoad.drawn = true;
    for (int i = 0; i < 2; ++i) {
        // The cast keeps the division from being integer, where anything below kRandMax would give
        // 0. A draw of 0 gives 0.9 and a draw of 32767 gives 1.1.
        elecLoad.factor[i] = platform::crt::rand() / static_cast<double>(platform::crt::kRandMax) * 0.2 + 0.9;
        // The load swings three times as far from its centre of 34 as the factor does from 1: a
        // factor of 0.9 gives 23.8 and 1.1 gives 44.2. Voltage and load of one generator therefore
        // rise together.
        elecLoad.load[i] = ((elecLoad.factor[i] - 1) * 3 + 1) * 34;
    }
}

// Widens char by char, which is right for the ASCII that snprintf writes here but would not decode
// UTF-8. The text must be a terminated string, not null.
std::u16string wide(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Rounds through "%.0f" without casting to an integer, so a huge finite value has no overflow;
// snprintf cuts what does not fit the buffer. NaN and infinity become "XX" before any formatting.
std::u16string whole(double value) {
    if (!std::isfinite(value)) return u"XX";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return wide(text);
}

struct Line {
    LayoutPoint from, to;
};

}  // namespace

void SdDisplay::drawBatteryBox(LayoutPoint at, const char16_t* label, double value1, double value2) {
    const SdBoxRow rows[] = {{value1, u"V", false}, {value2, u"A", false}};
    drawBoxRows(at, label, 60, 70, rows, 120, 135);
}

void SdDisplay::drawExternalPowerBox(LayoutPoint at, const char16_t* label, double voltage, double frequency) {
    const SdBoxRow rows[] = {{voltage, u"V", false}, {frequency, u"HZ", true}};
    drawBoxRows(at, label, 80, 90, rows, 160, 135);
}

// The third row is why this box is 170 high where the two-row boxes are 135; drawBoxRows does not
// work the height out from the rows.
void SdDisplay::drawGeneratorBox(float x, float y, const char16_t* label, double load, double voltage,
                                 double frequency) {
    const SdBoxRow rows[] = {{load, u"%", false}, {voltage, u"V", false}, {frequency, u"HZ", true}};
    drawBoxRows({x, y}, label, 75, 85, rows, 150, 170);
}

// `at` is the box's top left corner. The label starts 10 below it, the first row's baseline lies
// two font sizes under that, and later rows follow one font size apart. valueDx is a shared edge:
// the value ends there and its unit begins there. The alignment across is left at near, so centred
// text drawn afterwards must set it again.
void SdDisplay::drawBoxRows(LayoutPoint at, const char16_t* label, float labelDx, float valueDx,
                            std::span<const SdBoxRow> rows, float width, float height) {
    gfx::Graphics* g = graphics();
    gfx::Font* labelFont = font(kSdFontLabel);
    if (!g || !labelFont) return;
    const float fs = labelFont->size();
    setAlignments(A::center, A::near);
    drawAligned(label, kSdFontLegend, kSdPenForeground, {at.x + labelDx, at.y + 10});
    float y = at.y + 10 + 2 * fs;
    for (const SdBoxRow& row : rows) {
        const LayoutPoint valueAt{at.x + valueDx, y};
        setAlignment(A::far);
        // Written as !(value > 0) so that NaN is caught along with zero. A generator that is off
        // passes 0 and shows an orange "XX" for its frequency, while its load and voltage rows
        // still print a green 0.
        if (row.frequency && !(row.value > 0)) drawOnBaseline(u"XX", kSdFontLabel, kSdPenOrange, valueAt);
        else drawOnBaseline(whole(row.value), kSdFontLabel, kSdPenGreen, valueAt);
        setAlignment(A::near);
        drawOnBaseline(row.unit, kSdFontLegend, kSdPenBlue, valueAt);
        y += fs;
    }
    if (gfx::Pen* p = pen(kSdPenForeground)) g->drawRectangle(*p, {at.x, at.y, width, height});
}

void SdDisplay::drawBusBar(LayoutPoint at, const char16_t* name) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    setAlignment(A::center);
    // The alignment has to be set before measuring, so that the box lies where the text will. The
    // fill then goes down before the name, which it would otherwise cover.
    const gfx::RectF box = measureAt(name, kSdFontLabel, at);
    if (gfx::Brush* b = brush(kSdPenGreyBrush)) g->fillRectangle(*b, box);
    drawAligned(name, kSdFontLabel, kSdPenGreen, at);
}

// `at` is the middle of the base. A negative size turns the triangle over: size -30 at y 350 puts
// the apex at 380, below the base. `half` halves the height and leaves the width alone.
void SdDisplay::drawTriangle(int penSlot, LayoutPoint at, float size, bool half) {
    const float apex = half ? at.y - size / 2 : at.y - size;
    const gfx::PointF points[] = {{at.x - size / 2, at.y}, {at.x + size / 2, at.y}, {at.x, apex}};
    drawOutline(penSlot, points);
}

// `at` is the middle of the upright base and the apex lies `size` to its right; a negative size
// points it left.
void SdDisplay::drawSideTriangle(int penSlot, LayoutPoint at, float size) {
    const gfx::PointF points[] = {{at.x, at.y - size / 2}, {at.x, at.y + size / 2}, {at.x + size, at.y}};
    drawOutline(penSlot, points);
}

void SdDisplay::drawElecPage() {
    (void)registered;
    if (!graphics()) return;
    const SdElecReadings& r = systemReadings().elec;
    drawPageTitle(u"ELEC", 50, 0);
    // Must come before the loop below, which reads the factors and loads; until the first draw
    // they hold 1 and 0.
    drawFactors();
    bool genOn[2];
    double voltage[2], frequency[2], load[2];
    for (int i = 0; i < 2; ++i) {
        genOn[i] = r.engineTurning[i] && r.generatorSwitch[i];
        // With a factor of 1.05 generator 1 gives 120.75 V, shown as 121. A generator that is off
        // gets zeros, and since the factor is at least 0.9 a positive voltage is the same test as
        // genOn.
        voltage[i] = genOn[i] ? elecLoad.factor[i] * (i == 0 ? 115 : 116) : 0;
        frequency[i] = genOn[i] ? 400.0 : 0;
        load[i] = genOn[i] ? elecLoad.load[i] : 0;
    }
    if (voltage[0] > 0) drawSegment(kSdPenGreen, {160, 580}, {160, 460});
    if (voltage[1] > 0) drawSegment(kSdPenGreen, {840, 580}, {840, 460});

    // The network: the first case that matches the sources that are on.
    struct Case {
        bool matches;
        std::initializer_list<Line> lines;
        bool side1, side2;
    };
    const bool apu = r.apuGeneratorOn, ext = r.externalPower;
    // The order carries meaning, because rows overlap. With generator 1 and the APU generator on
    // and generator 2 off, the second and third rows both match, and the APU's line is drawn
    // because its row comes first. External power and the APU rows near the end are reached with
    // both generators off, external power winning. The last row matches anything, so the side
    // flags are set on every draw.
    const Case cases[] = {
        {genOn[0] && genOn[1], {}, true, true},
        {genOn[0] && !genOn[1] && apu, {{{370, 580}, {370, 550}}, {{370, 550}, {820, 550}}, {{820, 550}, {820, 460}}},
         true, true},
        {genOn[0] && !genOn[1], {}, true, false},
        {!genOn[0] && genOn[1], {{{800, 580}, {800, 550}}, {{800, 550}, {180, 550}}, {{180, 550}, {180, 490}}},
         true, true},
        {ext,
         {{{650, 580}, {650, 550}}, {{300, 550}, {820, 550}}, {{300, 550}, {300, 490}}, {{820, 550}, {820, 460}}},
         true, true},
        {apu,
         {{{370, 580}, {370, 550}}, {{180, 550}, {820, 550}}, {{180, 550}, {180, 490}}, {{820, 550}, {820, 460}}},
         true, true},
        {true, {}, false, false},
    };
    bool side1 = false, side2 = false;
    for (const Case& c : cases) {
        if (!c.matches) continue;
        for (const Line& l : c.lines) drawSegment(kSdPenGreen, l.from, l.to);
        side1 = c.side1;
        side2 = c.side2;
        break;
    }
    if (side1) {
        const Line lines[] = {{{160, 490}, {470, 490}}, {{160, 460}, {160, 385}}, {{160, 250}, {160, 160}},
                              {{160, 175}, {460, 175}}, {{460, 50}, {460, 200}}};
        for (const Line& l : lines) drawSegment(kSdPenGreen, l.from, l.to);
    }
    if (side2) {
        drawSegment(kSdPenGreen, {840, 460}, {840, 385});
        drawSegment(kSdPenGreen, {840, 250}, {840, 160});
    }

    drawBatteryBox({240, 10}, u"BAT 1", r.batteryVoltage[0], 0);
    drawBatteryBox({640, 10}, u"BAT 2", r.batteryVoltage[1], 0);
    // The TR figures are fixed numbers switched by the side flags, so they go to 0 together with
    // the green lines of their side.
    drawBatteryBox({100, 250}, u"TR 1", side1 ? 30 : 0, side1 ? 35 : 0);
    drawBatteryBox({780, 250}, u"TR 2", side2 ? 29 : 0, side2 ? 36 : 0);
    drawGeneratorBox(90, 580, u"GEN 1", load[0], voltage[0], frequency[0]);
    drawGeneratorBox(770, 580, u"GEN 2", load[1], voltage[1], frequency[1]);
    // Tests the source itself, not the case chosen above: the box also appears while the
    // generators carry the network and no external power line is drawn.
    if (ext) drawExternalPowerBox({575, 580}, u"EXT PWR", 116, 400);
    if (apu) drawGeneratorBox(295, 580, u"APU GEN", r.apuGeneratorLoad, 116, 400);
    else drawAligned(u"APU GEN", kSdFontLegend, kSdPenForeground, {370, 590});

    // The bus bars follow the flow lines so that their grey fill covers the green where a line
    // runs into a name.
    drawBusBar({500, 50}, u"DC BAT");
    drawBusBar({500, 200}, u"DC ESS");
    drawBusBar({160, 145}, u"DC 1");
    drawBusBar({840, 145}, u"DC 2");
    drawBusBar({160, 460}, u"AC 1");
    drawBusBar({840, 460}, u"AC 2");
    drawBusBar({500, 470}, u"AC ESS");

    setAlignments(A::center, A::near);
    drawAligned(u"IDG 1", kSdFontLegend, kSdPenForeground, {130, 760});
    drawAligned(u"IDG 2", kSdFontLegend, kSdPenForeground, {870, 760});
    drawAligned(u"ESS TR", kSdFontLegend, kSdPenForeground, {400, 300});
    drawAligned(u"EMER GEN", kSdFontLegend, kSdPenForeground, {600, 300});
    drawTriangle(kSdPenForeground, {450, 290}, 30, false);
    drawTriangle(kSdPenForeground, {540, 350}, -30, false);
    drawAligned(u"\u00B0C", kSdFontLegend, kSdPenBlue, {220, 760});
    drawAligned(u"\u00B0C", kSdFontLegend, kSdPenBlue, {780, 760});
    const LayoutPoint idgAt[] = {{300, 760}, {700, 760}};
    for (int e = 0; e < 2; ++e) {
        const double t = r.idgTemperature[e];
        // A temperature the host cannot give reads "XX"; it is never cast.
        const bool shown = std::isfinite(t) && std::fabs(t) < 1e9;
        // Steps of five degrees, cut toward zero: 83 gives 16.6, then 16, then 80, and -83 gives
        // -80.
        drawAligned(shown ? whole(std::trunc(t * 0.2) * 5) : std::u16string(u"XX"), kSdFontLabel, kSdPenGreen,
                    idgAt[e]);
    }
}
