// The APU page as recorded in layout units: availability, bleed, and the N
// and EGT dials' needles and values.
#include <limits>

#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdApuPageTest = SdSystemsTest;

// Stands for a reading that gives no number; the dial cases expect XX and no needle for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// No APU reading is set before the page is shown, so this covers the fixture's initial state.
TEST_F(SdApuPageTest, AnApuThatIsOffShowsItsScalesButNoValues) {
    show(kSdPageApu);
    EXPECT_FALSE(shows(u"AVAIL"));
    // One XX for N and one for EGT; the bleed's XX is drawn with the orange pen and is counted
    // separately below.
    EXPECT_EQ(textsIn(kSdPenQuadrantOff).findText(u"XX").size(), 2u);
    EXPECT_TRUE(lines(kSdPenNeedleNormal).empty());
    EXPECT_TRUE(lines(kSdPenNeedleDanger).empty());
    // Only the N dial's 100 % mark; no EGT limit mark.
    EXPECT_EQ(lines(kSdPenQuadrantBar).size(), 1u);
    const auto arcs = lastFrame().find(RecordOp::arc);
    // The arcs are checked in drawing order, N dial first. Its scale of 0 to 110 covers 180
    // degrees from 135 to 315, so the normal part up to 102 sweeps about 166.9 degrees and the red
    // part takes the rest. The EGT dial's normal part runs from 300 to 690: 390 times 0.225 is
    // 87.75 degrees.
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0].pen.tag, kSdPenQuadrantNormal);
    EXPECT_NEAR(arcs[0].startAngle, 135, 1e-3);
    EXPECT_NEAR(arcs[0].sweepAngle, 102 * 180.0 / 110, 1e-3);
    EXPECT_EQ(arcs[1].pen.tag, kSdPenRed);
    EXPECT_NEAR(arcs[1].startAngle + arcs[1].sweepAngle, 315, 1e-3);
    EXPECT_NEAR(arcs[2].sweepAngle, 390 * 0.225, 1e-3);
    for (const char16_t* label : {u"0", u"3", u"7"}) EXPECT_EQ(count(label), 1u) << narrow(label);
    EXPECT_EQ(count(u"10"), 2u);   // the N dial's 100 % and the EGT dial's 1000
    EXPECT_FALSE(shows(u"APU GEN") && shows(u"HZ"));
    // The bleed is off: "XX" in amber beside the unit, the valve across the duct.
    EXPECT_EQ(pageTexts(kSdPenOrange, u"XX"), 1u);
    EXPECT_TRUE(shows(u"PSI"));
    EXPECT_TRUE(lastFrame().find(RecordOp::polygon).empty());
}

TEST_F(SdApuPageTest, TheDialsShowNeedlesAndValuesInTheirColours) {
    struct Case {
        double n, egt;
        int nNeedle;                  // pen slot, -1 none
        const char16_t* nText;
        int nBrush;
        double nAngle;
        int egtNeedle;
        const char16_t* egtText;
        int egtBrush;
        double egtAngle;
    };
    const int normal = kSdPenNeedleNormal, danger = kSdPenNeedleDanger;
    const int tn = kSdPenTextNormal, td = kSdPenTextDanger, off = kSdPenQuadrantOff;
    // Both scales run from 135 to 315 degrees: N from 0 to 110, EGT from 300 to 1100 at 0.225
    // degrees per unit. An EGT of 690 thus lies at 222.75.
    auto nAt = [](double v) { return 135 + v * 180 / 110; };
    auto egtAt = [](double v) { return 135 + (v - 300) * 0.225; };
    // The needle takes the danger colour at 102 and 690 themselves, the text only above them. N
    // drops its fraction (1.5 reads 1) and EGT is shown in tens (583 reads 580). Off the scale,
    // the needle stops at the end while the text goes on: 115 points at 110, and an EGT of 250
    // points at 300. N at 1.0 or not a number blanks both dials; a missing EGT blanks just its
    // own.
    const Case cases[] = {
        {102, 690, danger, u"102", tn, nAt(102), danger, u"690", tn, egtAt(690)},
        {102.5, 691, danger, u"102", td, nAt(102.5), danger, u"690", td, egtAt(691)},
        {1.0, 500, -1, u"XX", off, 0, -1, u"XX", off, 0},
        {1.5, 583, normal, u"1", tn, nAt(1.5), normal, u"580", tn, egtAt(583)},
        {50, 250, normal, u"50", tn, nAt(50), normal, u"250", tn, egtAt(300)},
        {115, 1200, danger, u"115", td, nAt(110), danger, u"1200", td, egtAt(1100)},
        {kNaN, 500, -1, u"XX", off, 0, -1, u"XX", off, 0},
        {60, kNaN, normal, u"60", tn, nAt(60), -1, u"XX", off, 0},
    };
    for (const Case& c : cases) {
        sd->apu.n = c.n;
        sd->apu.egt = c.egt;
        // Kept at 900 in every case, although the needle already turns to the danger colour at
        // 690: the colour change does not wait for this limit.
        sd->apu.egtLimit = 900;
        show(kSdPageApu);
        SCOPED_TRACE(c.n);
        std::vector<gfx::DrawRecord> nNeedles, egtNeedles;
        for (const auto& r : lastFrame().find(RecordOp::line)) {
            // Both dials use the same two needle pens, so the needles are told apart by their
            // start point: local y 500 belongs to the N dial.
            if (r.pen.tag != kSdPenNeedleNormal && r.pen.tag != kSdPenNeedleDanger) continue;
            (r.localPoints[0].y == 500 ? nNeedles : egtNeedles).push_back(r);
        }
        ASSERT_EQ(nNeedles.size(), c.nNeedle < 0 ? 0u : 1u);
        ASSERT_EQ(egtNeedles.size(), c.egtNeedle < 0 ? 0u : 1u);
        if (c.nNeedle >= 0) {
            EXPECT_EQ(nNeedles[0].pen.tag, c.nNeedle);
            // The remainder compares angles modulo a full turn, so -45 and 315 count as equal.
            EXPECT_NEAR(std::remainder(angleOf(nNeedles[0]) - c.nAngle, 360), 0, 1e-3);
        }
        if (c.egtNeedle >= 0) {
            EXPECT_EQ(egtNeedles[0].pen.tag, c.egtNeedle);
            EXPECT_NEAR(std::remainder(angleOf(egtNeedles[0]) - c.egtAngle, 360), 0, 1e-3);
            // The limit mark comes with the needle.
            EXPECT_EQ(lines(kSdPenQuadrantBar).size(), 2u);
        }
        // The values are found by position because both can read XX at once, and a search by text
        // could not say which dial each belongs to.
        const auto nValue = texts().near({350, 535}, 1e-3);
        const auto egtValue = texts().near({350, 755}, 1e-3);
        ASSERT_EQ(nValue.size(), 1u);
        ASSERT_EQ(egtValue.size(), 1u);
        EXPECT_EQ(narrow(nValue[0].text.text), narrow(c.nText));
        EXPECT_EQ(nValue[0].brush.tag, c.nBrush);
        EXPECT_EQ(narrow(egtValue[0].text.text), narrow(c.egtText));
        EXPECT_EQ(egtValue[0].brush.tag, c.egtBrush);
    }
}

TEST_F(SdApuPageTest, AnAvailableApuShowsItsGeneratorBleedAndFlap) {
    // Fields left out of the braces take their default values, so nothing from the fixture's
    // earlier APU state remains.
    sd->apu = {.available = true, .generatorOn = true, .generatorLoad = 12, .bleedOn = true, .fuelValveOpen = true,
               .n = 100, .egt = 400, .egtLimit = 900};
    show(kSdPageApu);
    EXPECT_EQ(only(u"AVAIL").brush.tag, kSdPenGreen);
    EXPECT_EQ(only(u"12").brush.tag, kSdPenGreen);
    EXPECT_EQ(only(u"116").brush.tag, kSdPenGreen);
    EXPECT_EQ(only(u"42").brush.tag, kSdPenGreen);
    EXPECT_EQ(only(u"FLAP OPEN").text.hasFormat, false);
    // Both feeds end in an arrowhead drawn in its own container at the feed's end.
    const auto heads = lastFrame().find(RecordOp::polygon).withPenTag(kSdPenGreen);
    // The third point of each polygon is its tip, and the heads are recorded in drawing order: the
    // feed at x 250 first, then the one at x 750.
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_NEAR(heads[0].layoutPoints[2].x, 250, 1e-3);
    EXPECT_NEAR(heads[0].layoutPoints[2].y, 80, 1e-3);
    EXPECT_NEAR(heads[1].layoutPoints[2].x, 750, 1e-3);
    // A greater depth than the plain line's shows that the head was drawn inside a nested
    // container.
    EXPECT_GT(heads[0].depth, lines(kSdPenGreen)[0].depth);
    // The valve stands open along the duct.
    const auto valveBars = lines(kSdPenGreen).near({750, 128}, 1e-3);
    EXPECT_FALSE(valveBars.empty());
}

// The page draws from a copy that the update takes, so changing sd->apu between updates must not
// reach the screen. The value 50 is copied by show(), 80 is written afterwards, and the lone draw
// still has to read 50 until frame() updates again.
TEST_F(SdApuPageTest, ADrawShowsWhatTheLastUpdateCopied) {
    sd->apu.n = 50;
    show(kSdPageApu);
    EXPECT_EQ(only(u"50").brush.tag, kSdPenTextNormal);
    // A draw on its own (the render thread's) keeps the update's copy.
    sd->apu.n = 80;
    // The mark separates the lone draw's records from those of show(), which also contain 50 and
    // would satisfy the check by themselves.
    recorder->mark("draw alone");
    {
        // The scene lock is held around the direct draw and released at the end of the block,
        // before frame() runs.
        auto lock = display->sceneLock();
        display->draw(true);
    }
    const auto drawn = recorder->since("draw alone").find(RecordOp::string);
    EXPECT_FALSE(drawn.findText(u"50").empty());
    EXPECT_TRUE(drawn.findText(u"80").empty());
    frame();
    EXPECT_TRUE(shows(u"80"));
}

}  // namespace
