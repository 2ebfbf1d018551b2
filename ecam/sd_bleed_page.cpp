// The BLEED page: the two packs with their temperature and flow dials, the
// ram-air inlet, the engine bleed ducts with their valves, the APU bleed,
// the cross-bleed valve, ground air and wing anti-ice. The pack and bleed
// numbers and the dial needles are the page's own fixed values.
#include <cmath>
#include <cstdint>

#include "ecam/sd_display.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The x of the left and right columns. Packs, dials, ducts and engine valves are placed from
// these, though some segments below repeat 200 and 800 as literals.
constexpr float kSide[2] = {200, 800};
// The duct pieces below stop this far from a valve's centre, so changing it means moving their
// ends as well.
constexpr float kValveRadius = 35;

// The fixed values, left and right.
constexpr const char16_t* kPackOutlet[2] = {u"24", u"26"};
// Percent of a dial's 90 degree arc, not a temperature; the flow values below use the same scale.
constexpr float kPackTemperaturePercent[2] = {25, 40};
constexpr const char16_t* kCompressorOutlet[2] = {u"50", u"230"};
constexpr float kPackFlowPercent[2] = {0, 40};
constexpr const char16_t* kBleedPressure[2] = {u"30", u"40"};
constexpr const char16_t* kBleedTemperature[2] = {u"160", u"180"};

gfx::PointF onRadius(LayoutPoint c, float radius, double degrees) {
    const double a = degrees * kPi / 180.0;
    return {static_cast<float>(c.x + radius * std::cos(a)), static_cast<float>(c.y + radius * std::sin(a))};
}

}  // namespace

// Drawn from back to front: the grey areas first, then ducts, valves and text over them. Text
// alignment carries over from one call to the next, so moving a block can shift the labels after
// it.
void SdDisplay::drawBleedPage() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const SdBleedReadings& bleed = systemReadings().bleed;
    // Both pack outlines, one figure each, in the display's first path.
    gfx::Path& packs = bleedPath();
    if (resized()) {
        // Without the reset each resize would add two more outlines to the old ones.
        packs.reset();
        for (const float x : kSide) {
            packs.addLine({x - 76, 115}, {x + 76, 115});
            packs.addLine({x + 76, 115}, {x + 76, 349});
            // The arc runs backwards from 315 to 225 degrees over the top of its circle, so the
            // pack's lower edge curves up to y 325. It is the same curve as the flow dial's arc,
            // which is drawn over it later.
            packs.addArc({x - 80, 325, 160, 160}, 315, -90);
            packs.addLine({x - 76, 349}, {x - 76, 115});
            // Closing each figure keeps the next pack's first line from being joined to this one.
            packs.closeFigure();
        }
    }
    drawPageTitle(u"BLEED", 50, 0);
    setAlignments(A::center, A::near);
    for (const float x : {300.0f, 500.0f, 700.0f}) drawTriangle(kSdPenForeground, {x, 65}, 30, false);
    // The packs' and the engines' grey is the same every frame, and too large
    // to stamp: filled once into a layer and laid from it.
    drawThroughKeyedLayer(LayerKey().add(kSdPageBleed).add(std::uint64_t{0x6772657950616373ull}), [&] {
        // The graphics are asked for again inside the callback, so the fill goes to what
        // graphics() gives while the layer is being filled.
        gfx::Graphics* lg = graphics();
        gfx::Brush* grey = brush(kSdPenGreyBrush);
        if (!lg || !grey) return;
        lg->fillPath(*grey, packs);
        lg->fillRectangle(*grey, {150, 540, 170, 100});
        lg->fillRectangle(*grey, {680, 540, 170, 100});
    });
    drawSegment(kSdPenGreen, {200, 75}, {800, 75});
    // The gaps between these pieces are where the valves go: a centre at 405 reaches down to 440,
    // and one at 735 fills 700 to 770.
    for (const float x : kSide) {
        drawSegment(kSdPenGreen, {x, 115}, {x, 75});
        drawSegment(kSdPenGreen, {x, 440}, {x, 540});
        drawSegment(kSdPenGreen, {x, 640}, {x, 700});
        drawSegment(kSdPenGreen, {x, 770}, {x, 830});
    }
    // The two halves leave 565 to 635 free for the cross-bleed valve centred at 600.
    drawSegment(kSdPenGreen, {200, 490}, {565, 490});
    drawSegment(kSdPenGreen, {800, 490}, {635, 490});
    drawSegment(kSdPenGreen, {350, 830}, {350, 800});
    drawSegment(kSdPenGreen, {350, 800}, {310, 800});
    drawSegment(kSdPenGreen, {650, 830}, {650, 800});
    drawSegment(kSdPenGreen, {650, 800}, {690, 800});

    // The ram-air valve is drawn the same way every frame; no reading moves it.
    drawValve({500, 180}, kValveRadius, kSdValveHorizontal);
    drawSegment(kSdPenGreen, {500, 215}, {500, 245});
    drawAligned(u"RAM\nAIR", kSdFontLegend, kSdPenForeground, {500, 255});

    for (int s = 0; s < 2; ++s) {
        const float x = kSide[s];
        drawOnBaseline(kPackOutlet[s], kSdFontMain, kSdPenGreen, {x, 155});
        drawOnBaseline(u"\u00B0C", kSdFontLegend, kSdPenBlue, {x + 55, 155});
    }
    // Callers pass centreY as top + 80, the middle of the arc's box. The needle runs from 35 to 88
    // out from it, so its end passes the arc of radius 80.
    auto dial = [&](int s, float top, float centreY, float percent, const char16_t* low, const char16_t* high) {
        const float x = kSide[s];
        if (gfx::Pen* p = pen(kSdPenForeground)) g->drawArc(*p, {x - 80, top, 160, 160}, 225, 90);
        drawAligned(low, kSdFontLegend, kSdPenForeground, {x - 96, top + 8});
        drawAligned(high, kSdFontLegend, kSdPenForeground, {x + 96, top + 8});
        const LayoutPoint c{x, centreY};
        // 0 percent points to 225 degrees and 100 to 315. The left pack's 25 gives 247.5, and a
        // value of 40 gives 261.
        const double angle = 225 + 0.9 * percent;
        const gfx::PointF from = onRadius(c, 35, angle), to = onRadius(c, 88, angle);
        drawSegment(kSdPenGreen, {from.x, from.y}, {to.x, to.y});
    };
    for (int s = 0; s < 2; ++s) dial(s, 175, 255, kPackTemperaturePercent[s], u"C", u"H");
    for (int s = 0; s < 2; ++s) {
        const float x = kSide[s];
        drawOnBaseline(kCompressorOutlet[s], kSdFontMain, kSdPenGreen, {x, 305});
        drawOnBaseline(u"\u00B0C", kSdFontLegend, kSdPenBlue, {x + 55, 305});
    }
    for (int s = 0; s < 2; ++s) dial(s, 325, 405, kPackFlowPercent[s], u"LO", u"HI");
    for (const float x : kSide) drawValve({x, 405}, kValveRadius, kSdValveVertical);

    // This piece joins the APU valve's top, at 560, to the cross duct at 490. It goes away when
    // the bleed is off, while the piece under the valve stays.
    if (bleed.apuBleedOn) drawSegment(kSdPenGreen, {500, 490}, {500, 560});
    drawValve({500, 595}, kValveRadius, bleed.apuBleedOn ? kSdValveVertical : kSdValveHorizontal);
    drawSegment(kSdPenGreen, {500, 630}, {500, 660});
    drawAligned(u"APU", kSdFontLegend, kSdPenForeground, {500, 670});
    // Open by the selector, or in auto with the APU's bleed on.
    const bool crossOpen = bleed.crossBleedSelector == 2 || (bleed.crossBleedSelector == 1 && bleed.apuBleedOn);
    // The cross duct runs sideways, so here horizontal means open, the reverse of the APU and
    // engine bleed valves.
    drawValve({600, 490}, kValveRadius, crossOpen ? kSdValveHorizontal : kSdValveVertical);

    for (int s = 0; s < 2; ++s) {
        drawOnBaseline(kBleedPressure[s], kSdFontMain, kSdPenGreen, {kSide[s], 585});
        drawOnBaseline(kBleedTemperature[s], kSdFontMain, kSdPenGreen, {kSide[s], 630});
    }
    // The units mirror each other about the page's middle: the left ones end at x 300, the right
    // ones start at 700.
    setAlignment(A::far);
    drawOnBaseline(u"PSI", kSdFontLegend, kSdPenBlue, {300, 585});
    drawOnBaseline(u"\u00B0C", kSdFontLegend, kSdPenBlue, {300, 630});
    setAlignment(A::near);
    drawOnBaseline(u"PSI", kSdFontLegend, kSdPenBlue, {700, 585});
    drawOnBaseline(u"\u00B0C", kSdFontLegend, kSdPenBlue, {700, 630});

    setAlignment(A::center);
    if (bleed.groundAirConnected) {
        drawTriangle(kSdPenGreen, {400, 535}, 30, false);
        drawAligned(u"GND", kSdFontLegend, kSdPenGreen, {400, 540});
    }
    if (bleed.wingAntiIce) {
        drawSideTriangle(kSdPenGreen, {190, 490}, -30);
        drawSideTriangle(kSdPenGreen, {810, 490}, 30);
        setLineAlignment(A::center);
        setAlignment(A::far);
        drawAligned(u"ANTI\nICE", kSdFontLegend, kSdPenForeground, {150, 490});
        setAlignment(A::near);
        drawAligned(u"ANTI\nICE", kSdFontLegend, kSdPenForeground, {850, 490});
    }
    for (int s = 0; s < 2; ++s)
        drawValve({kSide[s], 735}, kValveRadius, bleed.engineBleedSwitch[s] ? kSdValveVertical : kSdValveHorizontal);

    // Needed because the anti-ice block may have left the line alignment centred, which would lift
    // the labels below.
    setLineAlignment(A::near);
    setAlignment(A::far);
    // The labels are anchored on the ducts themselves; the space in each text is meant as the gap
    // beside the line.
    drawAligned(u"IP ", kSdFontLegend, kSdPenForeground, {200, 820});
    drawAligned(u"HP ", kSdFontLegend, kSdPenForeground, {650, 820});
    setAlignment(A::near);
    drawAligned(u" IP", kSdFontLegend, kSdPenForeground, {800, 820});
    drawAligned(u" HP", kSdFontLegend, kSdPenForeground, {350, 820});

    const LayoutPoint hpValve[2] = {{275, 800}, {725, 800}};
    for (int e = 0; e < 2; ++e) {
        // Only state 1 counts as open; any other value draws the valve across its duct and leaves
        // out the link to the engine's main duct.
        const bool open = bleed.hpValveState[e] == 1;
        drawValve(hpValve[e], kValveRadius, open ? kSdValveHorizontal : kSdValveVertical);
        // The link starts at the valve's edge: 275 - 35 = 240 on the left, 725 + 35 = 760 on the
        // right.
        if (open) drawSegment(kSdPenGreen, e == 0 ? LayoutPoint{240, 800} : LayoutPoint{760, 800},
                              e == 0 ? LayoutPoint{200, 800} : LayoutPoint{800, 800});
    }
    setAlignment(A::center);
    // The engine number is orange below 20 and takes the normal colour from exactly 20 up.
    drawAligned(u"1", kSdFontLabel, bleed.engineN2[0] < 20 ? kSdPenOrange : kSdPenForeground, {100, 680});
    drawAligned(u"2", kSdFontLabel, bleed.engineN2[1] < 20 ? kSdPenOrange : kSdPenForeground, {900, 680});
}
