// The F/CTL page: ailerons, elevators, rudder and pitch trim with their
// scales, the ten spoilers, the hydraulic systems powering each surface and
// the flight-control computers. The spoiler row is shared with the WHEEL
// page, which draws it lower.
#include <cmath>
#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_display_variant.h"
#include "ecam/sd_page_text.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/flaps_speedbrake.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// A system at exactly 1450 still counts as powered, since the test is for less than this.
constexpr double kHydraulicLowPsi = 1450;
constexpr double kDegreesPerRadian = 57.29577951308232;

// One polyline for the left side: the tick at 305 is drawn out and back over itself so the pen
// need not lift. That tick is the neutral point given to drawAileronPointers. The right side is
// mirrored from these points.
constexpr gfx::PointF kAileronScale[] = {{170, 380}, {160, 380}, {160, 400}, {170, 400}, {170, 305}, {160, 305},
                                         {170, 305}, {170, 210}, {160, 210}, {160, 230}, {170, 230}};
constexpr gfx::PointF kElevatorScale[] = {{285, 750}, {275, 750}, {275, 770}, {285, 770},
                                          {285, 560}, {275, 560}, {275, 580}, {285, 580}};
constexpr gfx::PointF kOutline1[] = {{215, 120}, {215, 95}, {415, 75}, {415, 100}};
constexpr gfx::PointF kOutline2[] = {{265, 195}, {265, 215}, {415, 200}, {415, 180}};
constexpr gfx::PointF kOutline3[] = {{390, 540}, {335, 570}, {335, 600}, {440, 590}};

// The kind decides how drawFlightControlsFrame treats a record: plain text keeps its own brush, a
// boxed record gives a grey box and no text, and a hydraulic letter takes its colour from the
// pressure.
enum LabelKind : int { kPlain = 0, kBoxed = 1, kHydraulic = 2 };
// Records are drawn in table order, so a box has to stand before the letters that lie on it. A
// boxed record's text serves to size the box and should match those letters.
struct FrameLabel {
    int brush, font;
    float x, y;
    const char16_t* text;
    int kind;
};
// Boxed records fill their text's box in grey behind the hydraulic letters drawn after them.
constexpr FrameLabel kFrameLabels[36] = {
    {kSdPenForeground, kSdFontMain, 500, 230, u"SPD BRK", kPlain},
    {kSdPenForeground, kSdFontMain, 500, 590, u"RUD", kPlain},
    {kSdPenForeground, kSdFontMain, 110, 255, u"L", kPlain},
    {kSdPenForeground, kSdFontMain, 110, 300, u"AIL", kPlain},
    {kSdPenForeground, kSdFontMain, 890, 255, u"R", kPlain},
    {kSdPenForeground, kSdFontMain, 890, 300, u"AIL", kPlain},
    {kSdPenForeground, kSdFontMain, 215, 625, u"L", kPlain},
    {kSdPenForeground, kSdFontMain, 215, 670, u"ELEV", kPlain},
    {kSdPenForeground, kSdFontMain, 785, 625, u"R", kPlain},
    {kSdPenForeground, kSdFontMain, 785, 670, u"ELEV", kPlain},
    {kSdPenForeground, kSdFontMain, 465, 470, u"PITCH TRIM", kPlain},
    {kSdPenForeground, kSdFontMain, 355, 345, u"ELAC", kPlain},
    {kSdPenForeground, kSdFontMain, 600, 345, u"SEC", kPlain},
    {kSdPenGreen, kSdFontLabel, 500, 45, u"G B Y", kBoxed},
    {kSdPenGreen, kSdFontLabel, 500, 640, u"G B Y", kBoxed},
    {kSdPenGreen, kSdFontLabel, 110, 350, u"B G", kBoxed},
    {kSdPenGreen, kSdFontLabel, 890, 350, u"G B", kBoxed},
    {kSdPenGreen, kSdFontLabel, 215, 720, u"B G", kBoxed},
    {kSdPenGreen, kSdFontLabel, 785, 720, u"Y B", kBoxed},
    {kSdPenGreen, kSdFontLabel, 650, 470, u"G Y", kBoxed},
    {kSdPenGreen, kSdFontLabel, 465, 45, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 500, 45, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 535, 45, u"Y", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 465, 640, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 500, 640, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 535, 640, u"Y", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 90, 350, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 130, 350, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 870, 350, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 910, 350, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 195, 720, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 235, 720, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 765, 720, u"Y", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 805, 720, u"B", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 630, 470, u"G", kHydraulic},
    {kSdPenGreen, kSdFontLabel, 670, 470, u"Y", kHydraulic},
};

// `index` counts from 0 within its own kind, ELAC or SEC, and is what the systems are asked for;
// `text` is the number shown, one higher.
struct Computer {
    float x, y;
    const char16_t* text;
    bool elac;
    int index;
};
constexpr Computer kComputers[] = {{435, 345, u"1", true, 0},
                                   {470, 365, u"2", true, 1},
                                   {665, 345, u"1", false, 0},
                                   {695, 365, u"2", false, 1},
                                   {725, 385, u"3", false, 2}};

struct Segment {
    gfx::PointF from, to;
};
// The left wing's panels, outermost first, at heights relative to the row's y. The right wing is
// mirrored when drawn.
constexpr Segment kSpoilerBases[] = {{{225, 20}, {255, 20}},
                                     {{275, 15}, {305, 15}},
                                     {{325, 10}, {355, 10}},
                                     {{375, 5}, {405, 5}},
                                     {{425, 0}, {455, 0}}};
// Panels 0 to 4 are the left wing from outside in and 5 to 9 the right wing from inside out. Each
// x is the middle of that panel's base line, such as 240 between 225 and 255, and the offsets
// repeat the base heights. Change these tables together with kSpoilerBases.
constexpr float kPanelX[10] = {240, 290, 340, 390, 440, 560, 610, 660, 710, 760};
constexpr float kPanelOffset[10] = {20, 15, 10, 5, 0, 0, 5, 10, 15, 20};

// The pitch trim variable's id, kept for the module load once the host gives one.
std::int32_t trimVariableId = 0;
// Forgetting the id on a module load makes elevatorTrimValue ask the host for it again.
const bool registered = registerModuleLoadReset([] { trimVariableId = 0; });

// The result indexes the pressures in drawFlightControlsFrame. Other letters give -1, which the
// caller must check before indexing.
int hydraulicSystem(char16_t letter) { return letter == u'G' ? 0 : letter == u'B' ? 1 : letter == u'Y' ? 2 : -1; }

// A triangle's outline with its apex at `at`, pointing left (side 1) or right (side -1).
void drawPointer(gfx::Graphics& g, const gfx::Pen& p, gfx::PointF at, float side) {
    const gfx::PointF t[3] = {at, {at.x + side * 30, at.y - 15}, {at.x + side * 30, at.y + 15}};
    g.drawPolygon(p, t);
}

}  // namespace

// An id below 1 counts as not given, so registration is tried again on each call until it
// succeeds. Meanwhile the result is NaN, which drawPitchTrim takes as a reason to draw nothing.
double SdDisplay::elevatorTrimValue() {
    (void)registered;
    if (trimVariableId < 1) trimVariableId = platform::gauge::registerNamedVariable("LV_ElevatorTrim");
    return trimVariableId < 1 ? std::nan("") : platform::gauge::getNamedVariableValue(trimVariableId);
}

void SdDisplayVariant::drawFlightControlsPage() {
    drawPageTitle(u"F/CTL", 50, 0);
    // The frame comes first for two reasons: its boxes and scales lie under what follows, and it
    // centres the shared string format, which the computers' numbers and the pitch trim text use
    // without setting it.
    drawFlightControlsFrame();
    drawFlightControlComputers();
    // The bases and the arrows must get the same y, or the arrows stand off their lines.
    drawSpoilerBases(165);
    drawSpoilerArrows(165);
    drawAileronPointers({170, 305});
    drawElevatorPointers();
    drawPitchTrim();
    drawRudder();
}

void SdDisplay::drawFlightControlsFrame() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    // Draws the points and then their reflection about the middle of the page, x becoming sizeX()
    // - x. The copy holds 16 points, so a list passed here must not be longer; the aileron scale
    // has 11.
    auto mirrored = [&](const gfx::Pen& p, std::span<const gfx::PointF> points) {
        g->drawLines(p, points);
        gfx::PointF copy[16];
        for (std::size_t i = 0; i < points.size() && i < 16; ++i) copy[i] = {sizeX() - points[i].x, points[i].y};
        g->drawLines(p, std::span<const gfx::PointF>(copy, points.size()));
    };
    if (gfx::Pen* white = pen(kSdPenForeground)) {
        mirrored(*white, kAileronScale);
        mirrored(*white, kElevatorScale);
        // The rectangle's centre is (500, 630) and its radius 200, the pivot and length drawRudder
        // uses, so the rudder's tip runs along this arc. Starting at 45 and sweeping 90 covers 45
        // degrees to either side of straight down.
        g->drawArc(*white, {300, 430, 400, 400}, 45, 90);
    }
    if (gfx::Pen* grey = pen(kSdPenGrey)) {
        mirrored(*grey, kOutline1);
        mirrored(*grey, kOutline2);
        mirrored(*grey, kOutline3);
    }
    f->setAlignment(A::center);
    f->setLineAlignment(A::center);
    SharedData* block = sharedBlock();
    AircraftState* state = block ? block->getPointer<AircraftState>(kSlotAircraftState) : nullptr;
    // Starts at zero so that without an aircraft state the three systems read as unpowered.
    double pressure[3] = {0, 0, 0};
    if (state)
        for (int i = 0; i < 3; ++i) pressure[i] = state->getHydraulicPressure(i);
    gfx::Brush* greyFill = brush(kSdPenGreyBrush);
    for (const FrameLabel& l : kFrameLabels) {
        gfx::Font* lf = font(l.font);
        if (!lf) continue;
        if (l.kind == kBoxed) {
            gfx::RectF box{};
            // The centred format makes the box spread evenly about the record's point, which is
            // where the letters are centred too.
            g->measureString(l.text, -1, *lf, {l.x, l.y}, f, box);
            if (greyFill) g->fillRectangle(*greyFill, box);
            continue;
        }
        int colour = l.brush;
        // Looked up for plain labels as well, where the kind test below ignores it. A hydraulic
        // record must therefore begin with its system's letter.
        const int system = hydraulicSystem(l.text[0]);
        // A system without its pressure (or without a reading) powers nothing: amber.
        if (l.kind == kHydraulic && system >= 0)
            colour = pressure[system] < kHydraulicLowPsi || !std::isfinite(pressure[system]) ? kSdPenOrange
                                                                                               : kSdPenGreen;
        drawText(l.text, l.font, colour, {l.x, l.y}, f);
    }
}

void SdDisplayVariant::drawFlightControlComputers() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    SharedData* block = sharedBlock();
    const AircraftSystems* systems = block ? block->getPointer<AircraftSystems>(kSlotAircraftSystems) : nullptr;
    const float h = lineHeight();
    for (const Computer& c : kComputers) {
        // Without the systems object each computer counts as off, so missing data shows as amber
        // and not as a working computer.
        const bool on = systems && (c.elac ? systems->isElacOn(c.index) : systems->isSecOn(c.index)) != 0;
        drawText(c.text, kSdFontMain, on ? kSdPenGreen : kSdPenOrange, {c.x, c.y}, stringFormat());
        gfx::Pen* p = pen(on ? kSdPenGrey : kSdPenOrange);
        if (!p) continue;
        // The bracket runs over the top of the number, down its right side and back 100 units
        // beneath, under the "ELAC" or "SEC" caption. When the computer is on it is grey while the
        // number is green; otherwise both are orange.
        const gfx::PointF bracket[4] = {
            {c.x, c.y - h / 2}, {c.x + 15, c.y - h / 2}, {c.x + 15, c.y + h / 2}, {c.x - 100, c.y + h / 2}};
        g->drawLines(*p, bracket);
    }
}

void SdDisplay::drawSpoilerBases(float y) {
    gfx::Graphics* g = graphics();
    gfx::Pen* green = pen(kSdPenGreen);
    if (!g || !green) return;
    for (const Segment& s : kSpoilerBases) {
        g->drawLine(*green, {s.from.x, s.from.y + y}, {s.to.x, s.to.y + y});
        g->drawLine(*green, {sizeX() - s.from.x, s.from.y + y}, {sizeX() - s.to.x, s.to.y + y});
    }
}

void SdDisplay::drawSpoilerArrows(float y) {
    gfx::Graphics* g = graphics();
    gfx::Pen* green = pen(kSdPenGreen);
    if (!g || !green) return;
    const double left = SimVars::getLeftSpoilerPosition(), right = SimVars::getRightSpoilerPosition();
    SharedData* block = sharedBlock();
    const FlapsSpeedbrake* flaps = block ? block->getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake) : nullptr;
    // The inner panels need both sides beyond the handle's half position; without the tuning data, never.
    const bool inner = flaps && left > flaps->getSpoilerHalfPosition() && right > flaps->getSpoilerHalfPosition();
    for (int i = 0; i < 10; ++i) {
        // The outer four panels of a wing follow that wing's own position, while 4 and 5 share one
        // condition. An unreadable NaN position compares false, so its arrows stay hidden.
        const bool extended = i < 4 ? left > 1 : i > 5 ? right > 1 : inner;
        if (!extended) continue;
        // With y 165 the outermost panel's base is at 185, its shaft ends at 135 and the head's
        // tip is at 105.
        const float px = kPanelX[i], base = y + kPanelOffset[i];
        g->drawLine(*green, {px, base}, {px, base - 50});
        const gfx::PointF head[3] = {{px - 15, base - 50}, {px + 15, base - 50}, {px, base - 80}};
        g->drawPolygon(*green, head);
    }
}

// `at` is the left scale's neutral point. Screen y grows downward, so 100 percent moves the left
// pointer 75 down, from 305 to 380, and the right one up to 230.
void SdDisplay::drawAileronPointers(LayoutPoint at) {
    gfx::Graphics* g = graphics();
    gfx::Pen* green = pen(kSdPenGreen);
    const double a = SimVars::getAileronDeflectionPercent() * 0.75;
    if (!g || !green || !std::isfinite(a)) return;
    // The two ailerons move opposite ways.
    drawPointer(*g, *green, {at.x, static_cast<float>(at.y + a)}, 1);
    drawPointer(*g, *green, {sizeX() - at.x, static_cast<float>(at.y - a)}, -1);
}

void SdDisplay::drawElevatorPointers() {
    gfx::Graphics* g = graphics();
    gfx::Pen* green = pen(kSdPenGreen);
    // Neutral is 665; 100 percent gives 580 and -100 gives 750, the inner edges of the elevator
    // scale's end marks. Changing the factor or the scale means changing both.
    const double e = 665 - SimVars::getElevatorDeflectionPercent() * 0.85;
    if (!g || !green || !std::isfinite(e)) return;
    drawPointer(*g, *green, {285, static_cast<float>(e)}, 1);
    drawPointer(*g, *green, {716, static_cast<float>(e)}, -1);
}

void SdDisplay::drawPitchTrim() {
    // A trim value of 0 gives -4 and reads "4.0° DN"; 100 gives 13.5 and reads "13.5° UP". The
    // suffix carries the sign, which is why the number is formatted without one, and exactly zero
    // reads as UP.
    const double t = elevatorTrimValue() * 0.175 - 4;
    if (!std::isfinite(t) || std::fabs(t) > 1e6) return;
    std::u16string text = sdFormattedText("%.1f", std::fabs(t));
    text += t < 0 ? u"\u00B0 DN" : u"\u00B0 UP";
    drawText(text, kSdFontMain, kSdPenGreen, {500, 540}, stringFormat());
}

void SdDisplay::drawRudder() {
    gfx::Graphics* g = graphics();
    gfx::Pen* green = pen(kSdPenGreen);
    const double degrees = SimVars::getRudderDeflectionRadians() * kDegreesPerRadian;
    if (!g || !green || !std::isfinite(degrees)) return;
    // Saved before the hints and the transform change, and restored at the end; without that,
    // whatever is drawn next would come out shifted and rotated about the rudder's pivot.
    const gfx::GraphicsState saved = g->save();
    setRenderingHints(false);
    // Moving the origin before rotating makes the symbol turn about (500, 630). In the opposite
    // order the pivot itself would swing about the page's corner.
    g->translate(500, 630);
    // A positive deflection turns the symbol counter-clockwise on the screen.
    g->rotate(static_cast<float>(-degrees));
    // The symbol is drawn hanging straight down from the pivot: two lines meet at the tip 200
    // below, and a half circle of radius 15 about (0, 90) closes their upper ends.
    g->drawLine(*green, {-15, 90}, {0, 200});
    g->drawLine(*green, {15, 90}, {0, 200});
    g->drawArc(*green, {-15, 75, 30, 30}, 180, 180);
    g->restore(saved);
}
