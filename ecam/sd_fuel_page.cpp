// The FUEL page: wing and centre tanks with their quantities and the fuel
// temperature, the six boost pumps, the engine, crossfeed and APU valves,
// fuel used per engine and fuel on board. The host gives pounds; the page
// shows the display's unit, with the thresholds compared in pounds.
#include "ecam/sd_display_variant.h"
#include "ecam/sd_page_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/apu.h"
#include "systems/fuel_system.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

constexpr double kPoundsToKilograms = 0.4536;
constexpr double kPumpLowPounds = 22;
constexpr float kValveRadius = 35;

struct Segment {
    gfx::PointF from, to;
};
// The fuel lines, each drawn again mirrored about the page's centre line.
constexpr Segment kFuelLines[] = {
    {{210, 190}, {210, 485}}, {{190, 485}, {335, 485}}, {{210, 345}, {500, 345}},
    {{445, 345}, {445, 520}}, {{415, 520}, {480, 520}},
};
// The ninth point repeats the first, because drawLines joins successive points and would otherwise
// leave the outline open at the left tip. These points are absolute and are not mirrored.
constexpr gfx::PointF kWingTanks[] = {{35, 620},  {190, 635}, {810, 635}, {965, 620}, {965, 690},
                                      {810, 705}, {190, 705}, {35, 690},  {35, 620}};
constexpr Segment kTankSeparators[] = {
    {{395, 635}, {395, 705}}, {{190, 620}, {190, 720}}, {{605, 635}, {605, 705}}, {{810, 620}, {810, 720}}};

// A units value other than kUnitsMetric gives 1.0, so the pounds pass through unchanged.
double unitFactor(int units) { return units == kUnitsMetric ? kPoundsToKilograms : 1.0; }

}  // namespace

void SdDisplayVariant::drawFuelPage() {
    drawPageTitle(u"FUEL", 50, 0);
    // The body goes first so that the valves and pumps land over the fuel lines. It also leaves
    // the string format centred, which drawFuelQuantities builds on, as that method sets the line
    // alignment only.
    drawFuelBody();
    drawFuelValves();
    drawFuelPumps();
    drawFuelQuantities();
}

void SdDisplay::drawFuelBody() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    // Without a surface or a format nothing is drawn, whereas a missing pen below drops just the
    // shapes of its own colour.
    if (!g || !f) return;
    if (gfx::Pen* grey = pen(kSdPenGrey)) {
        g->drawLines(*grey, kWingTanks);
        for (const Segment& s : kTankSeparators) g->drawLine(*grey, s.from, s.to);
        // The box spans x 400 to 600 and y 190 to 255, around the total that drawFuelQuantities
        // prints at (500, 223).
        g->drawRectangle(*grey, {400, 190, 200, 65});
    }
    if (gfx::Pen* green = pen(kSdPenGreen)) {
        for (const Segment& s : kFuelLines) {
            g->drawLine(*green, s.from, s.to);
            // An x becomes sizeX() - x. At a width of 1000 the crossfeed half from 210 to 500 is
            // drawn again from 790 to 500, so the two halves meet in the middle.
            g->drawLine(*green, {sizeX() - s.from.x, s.from.y}, {sizeX() - s.to.x, s.to.y});
        }
        // The APU branch exists on the left side only, so it stays out of the mirrored table. It
        // ends on the crossfeed line at y 345.
        g->drawLine(*green, {330, 230}, {330, 345});
    }
    f->setAlignment(A::center);
    f->setLineAlignment(A::center);
    struct Label {
        const char16_t* text;
        LayoutPoint at;
    };
    for (const Label& l : {Label{u"F.USED1", {210, 105}}, Label{u"F.USED2", {790, 105}}, Label{u"FOB", {500, 155}},
                           Label{u"APU", {330, 200}}, Label{u"LEFT", {90, 440}}, Label{u"CTR", {500, 440}},
                           Label{u"RIGHT", {910, 440}}})
        drawText(l.text, kSdFontMain, kSdPenForeground, l.at, f);
    // Unlike the labels, the unit is given no format, so the centring set above is not passed on
    // for it.
    drawText(units() == kUnitsMetric ? u"KG" : u"LB", kSdFontMain, kSdPenBlue, {200, 0}, nullptr);
    drawText(u"\u00B0C", kSdFontMain, kSdPenBlue, {190, 755}, f);
    drawText(u"\u00B0C", kSdFontMain, kSdPenBlue, {810, 755}, f);
}

void SdDisplay::drawFuelValves() {
    SharedData* block = sharedBlock();
    // With no shared block or no APU entry the pointer stays null, and the APU valve is drawn
    // closed.
    const Apu* apu = block ? block->getPointer<Apu>(kSlotApu) : nullptr;
    // An open valve's bar lies along its line: vertical lines for the engine
    // and APU valves, the horizontal crossfeed line.
    auto valve = [this](LayoutPoint at, bool open, int openOrientation) {
        // A closed valve gets the other orientation, which relies on the two orientation constants
        // adding up to 1.
        drawValve(at, kValveRadius, open ? openOrientation : 1 - openOrientation);
    };
    valve({210, 245}, SimVars::isEngineFuelValveOpen(0) != 0, kSdValveVertical);
    valve({790, 245}, SimVars::isEngineFuelValveOpen(1) != 0, kSdValveVertical);
    valve({500, 345}, SimVars::getCrossfeedState() != 0, kSdValveHorizontal);
    valve({330, 290}, apu && apu->isFuelValveOpen() != 0, kSdValveVertical);
}

void SdDisplay::drawFuelPumps() {
    SharedData* block = sharedBlock();
    const FuelSystem* fuel = block ? block->getPointer<FuelSystem>(kSlotFuelSystem) : nullptr;
    // One flag per tank serves both of its pumps. The wing pumps look at the main tanks only, not
    // the auxiliary ones, and exactly 22 pounds does not count as low.
    const bool leftLow = SimVars::getLeftMainTankFuelPounds() < kPumpLowPounds;
    const bool centreLow = SimVars::getCenterTankFuelPounds() < kPumpLowPounds;
    const bool rightLow = SimVars::getRightMainTankFuelPounds() < kPumpLowPounds;
    // Takes the switch query as a member pointer so that the null test stands in one place;
    // without a fuel system the six pumps count as off.
    auto on = [fuel](int (FuelSystem::*pump)() const) { return fuel && (fuel->*pump)() != 0; };
    drawPumpSymbol({210, 485}, 70, on(&FuelSystem::isLeftPump1On), leftLow, 25);
    drawPumpSymbol({310, 485}, 70, on(&FuelSystem::isLeftPump2On), leftLow, 25);
    drawPumpSymbol({445, 520}, 70, on(&FuelSystem::isCenterPump1On), centreLow, 25);
    drawPumpSymbol({555, 520}, 70, on(&FuelSystem::isCenterPump2On), centreLow, 25);
    drawPumpSymbol({690, 485}, 70, on(&FuelSystem::isRightPump1On), rightLow, 25);
    drawPumpSymbol({790, 485}, 70, on(&FuelSystem::isRightPump2On), rightLow, 25);
}

// The point is where the pump meets its fuel line, and the box of side d hangs o below it. For
// (210, 485) with d 70 and o 25 the box runs from (175, 510) to (245, 580), with its middle at y
// 545. Orange is left for a pump that is off while its tank still has fuel.
void SdDisplay::drawPumpSymbol(LayoutPoint at, float d, bool on, bool low, float o) {
    gfx::Graphics* g = graphics();
    gfx::Brush* fill = brush(kSdPenBackground);
    gfx::Pen* p = pen(low || on ? kSdPenGreen : kSdPenOrange);
    if (!g || !fill || !p) return;
    const gfx::RectF box{at.x - d / 2, at.y + o, d, d};
    const float middle = box.y + d / 2;
    // The fill must come before the outline and the bar, or it would paint over them.
    g->fillRectangle(*fill, box);
    g->drawRectangle(*p, box);
    // A pump of a tank too low to feed shows low whatever its switch.
    if (low) g->drawLine(*p, {box.x, middle}, {box.x + d, middle});
    else if (on) g->drawLine(*p, {at.x, at.y}, {at.x, at.y + o + d});
    else g->drawLine(*p, {box.x + 15, middle}, {box.x + d - 15, middle});
}

void SdDisplay::drawFuelQuantities() {
    gfx::StringFormat* f = stringFormat();
    if (!f) return;
    f->setLineAlignment(A::center);
    const double factor = unitFactor(units());
    // The host supplies the total in either unit, so the factor must not be applied to it again.
    const double total = units() == kUnitsMetric ? SimVars::getTotalFuelKg() : SimVars::getTotalFuelPounds();
    drawText(sdWholeText(total), kSdFontMain, kSdPenGreen, {500, 223}, f);
    for (int engine = 0; engine < 2; ++engine)
        drawText(sdWholeText(fuelUsedPounds(engine) * factor), kSdFontMain, kSdPenGreen,
                 {engine == 0 ? 210.0f : 790.0f, 155}, f);
    // A threshold of -1 keeps an empty auxiliary tank green, since 0 is above it. The main tanks
    // turn orange at 1600 pounds or less and the centre tank at 20 or less.
    drawFuelQuantityText(SimVars::getLeftAuxTankFuelPounds(), {112, 660}, -1);
    drawFuelQuantityText(SimVars::getLeftMainTankFuelPounds(), {292, 670}, 1600);
    drawFuelQuantityText(SimVars::getCenterTankFuelPounds(), {500, 670}, 20);
    drawFuelQuantityText(SimVars::getRightMainTankFuelPounds(), {708, 670}, 1600);
    drawFuelQuantityText(SimVars::getRightAuxTankFuelPounds(), {888, 660}, -1);
    const std::u16string temperature = sdWholeText(SimVars::getFuelTemperature());
    for (float x : {112.0f, 292.0f, 708.0f, 888.0f}) drawText(temperature, kSdFontMain, kSdPenGreen, {x, 755}, f);
}

void SdDisplay::drawFuelQuantityText(double pounds, LayoutPoint at, double threshold) {
    // The factor follows the units at a layout change (a page or unit change) only.
    if (resized()) fuelUnitFactor_ = unitFactor(units());
    // The colour is decided on the unconverted pounds, so it does not depend on the unit: 1600
    // pounds in a main tank prints 725 in kilograms (725.76 cut) and is orange, as it is not above
    // 1600. A quantity that is not a number fails the comparison too and shows an orange "XX".
    drawText(sdWholeText(pounds * fuelUnitFactor_), kSdFontMain, pounds > threshold ? kSdPenGreen : kSdPenOrange, at,
             stringFormat());
}
