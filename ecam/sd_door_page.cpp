// The DOOR/OXY page: the fuselage from above with its doors and slides, the
// crew oxygen pressure and, in flight, the cabin vertical speed. The host
// knows two exits; each drives a fixed group of door boxes.
#include <cmath>

#include "display/aligned_text.h"
#include "ecam/sd_display_variant.h"
#include "ecam/sd_page_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/aircraft_state.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// An open line of 13 points, mirrored about x = 500: 427 on the left pairs with 573 on the right.
// The ends at y = 848 are not joined.
constexpr gfx::PointF kFuselage[] = {{442, 848}, {427, 809}, {427, 197}, {443, 90},  {461, 53},
                                     {477, 33},  {500, 24},  {523, 33},  {539, 53},  {557, 90},
                                     {573, 197}, {573, 809}, {558, 848}};
constexpr gfx::RectF kSlides[] = {{427, 465, 23, 45}, {427, 520, 23, 45}, {550, 520, 23, 45}, {550, 465, 23, 45},
                                  {480, 85, 40, 25}};
struct Door {
    gfx::RectF box;
    // Index into the open[] pair in drawDoors, so it must be 0 or 1.
    int exit;
};
// Exit 0 drives the two boxes on the left side and exit 1 all four on the right, so the boxes of a
// group change colour together.
constexpr Door kDoors[] = {{{427, 230, 23, 45}, 0}, {{427, 755, 23, 45}, 0}, {{520, 350, 53, 45}, 1},
                           {{520, 615, 53, 45}, 1}, {{550, 230, 23, 45}, 1}, {{550, 755, 23, 45}, 1}};
constexpr double kCabinRateCaution = 2000;

}  // namespace

void SdDisplayVariant::drawDoorPage() {
    drawPageTitle(u"DOOR/OXY", 50, 0);
    drawFuselage();
    drawDoors();
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    // Texts on their baselines.
    auto baseline = [&](std::u16string_view text, int fontSlot, int brushSlot, gfx::PointF at) {
        gfx::Font* tf = font(fontSlot);
        gfx::Brush* tb = brush(brushSlot);
        if (tf && tb) drawAlignedText(*g, text.data(), static_cast<int>(text.size()), *tf, at, f, *tb);
    };
    // The format is shared, and drawDoors leaves it near or far depending on which exits are open,
    // so the alignment is set again here.
    f->setAlignment(A::near);
    baseline(u"OXY", kSdFontLabel, kSdPenGreen, {670, 50});
    baseline(u"1850", kSdFontDigit, kSdPenGreen, {750, 50});   // no oxygen system is modelled
    baseline(u"PSI", kSdFontLegend, kSdPenBlue, {870, 50});
    const int phase = flightPhase();
    // The cabin rate is shown in phases 5, 6 and 7 only.
    if (phase < 5 || phase > 7) return;
    SharedData* block = sharedBlock();
    AircraftState* state = block ? block->getPointer<AircraftState>(kSlotAircraftState) : nullptr;
    if (!state) return;
    const double rate = state->getCabinRate();
    const std::optional<int> whole = sdWholeNumber(rate);
    // The limit itself is already orange: 1999 is green, 2000 and -2000 are not. A rate with no
    // whole number is orange too. Widening to double before abs avoids overflow on the lowest int.
    const int colour = whole && std::abs(static_cast<double>(*whole)) < kCabinRateCaution ? kSdPenGreen : kSdPenOrange;
    baseline(u"V/S", kSdFontLabel, colour, {670, 100});
    // The number ends at x = 850, so extra digits grow to the left and never reach the unit at
    // 870.
    f->setAlignment(A::far);
    baseline(sdWholeText(rate), kSdFontLabel, colour, {850, 100});
    f->setAlignment(A::near);
    baseline(u"FT/MN", kSdFontLegend, kSdPenBlue, {870, 100});
}

void SdDisplay::drawFuselage() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    if (gfx::Pen* grey = pen(kSdPenGrey)) {
        g->drawLines(*grey, kFuselage);
        g->drawLine(*grey, {427, 412}, {290, 478});
        // The right wing line mirrors the left through the layout width: at a width of 1000 it
        // runs from x = 573 to 710.
        g->drawLine(*grey, {sizeX() - 427, 412}, {sizeX() - 290, 478});
    }
    if (gfx::Pen* green = pen(kSdPenGreen))
        for (const gfx::RectF& r : kSlides) g->drawRectangle(*green, r);
    f->setLineAlignment(A::near);
    f->setAlignment(A::far);
    drawText(u"SLIDE", kSdFontMain, kSdPenForeground, {380, 515}, f);
    f->setAlignment(A::near);
    drawText(u"SLIDE", kSdFontMain, kSdPenForeground, {620, 515}, f);
}

void SdDisplay::drawDoors() {
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    if (!g || !f) return;
    // Each exit is read once, so box colours and captions agree within a draw.
    const bool open[2] = {SimVars::isMainExitOpen() != 0, SimVars::isSecondExitOpen() != 0};
    for (const Door& d : kDoors)
        if (gfx::Pen* p = pen(open[d.exit] ? kSdPenOrange : kSdPenGreen)) g->drawRectangle(*p, d.box);
    // Captions are centred on their box's middle: a box at y = 230 and 45 high gives 230 + 22.5 =
    // 252.5. Exit 1's boxes at y = 230 and 755 get no caption.
    f->setLineAlignment(A::center);
    if (open[0]) {
        f->setAlignment(A::far);
        drawText(u"CABIN . . . . . ", kSdFontMain, kSdPenOrange, {427, 252.5f}, f);
        drawText(u"CABIN . . . . . ", kSdFontMain, kSdPenOrange, {427, 777.5f}, f);
    }
    if (open[1]) {
        f->setAlignment(A::near);
        drawText(u" . . . . . CARGO", kSdFontMain, kSdPenOrange, {573, 372.5f}, f);
        drawText(u" . . . . . CARGO", kSdFontMain, kSdPenOrange, {573, 637.5f}, f);
    }
}
