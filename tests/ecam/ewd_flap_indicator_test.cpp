// The engine and warning display's flap and slat indicator as drawn in both
// styles: the symbols placed along their tracks by the host angles, the
// selected detent marked while the surfaces move, the detent marks and the
// handle text only while something is extended.
#include <string>

#include "tests/ecam/ewd_fixture.h"

namespace {

using ewd_test::EwdTest;
using ewd_test::kLayout;
using platform::gfx::RecordOp;

class EwdFlapsTest : public EwdTest {
protected:
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    void set(int handle, double flaps, double slats) {
        display->thrust.flapHandleIndex = handle;
        display->thrust.flapsExtended = flaps > 0 || slats > 0 || handle > 0;
        setSurfaces(flaps, slats);
        powerUp();
    }
    platform::gfx::RecordList outlines(int penTag) const {
        return lastFrame().withPenTag(penTag).find(RecordOp::lines);
    }
};

TEST_F(EwdFlapsTest, MovingFromOneToOnePlusFTheHandleTextAndTheTargetShowUntilTheFlapsArrive) {
    struct Case {
        double flaps;
        bool moving;
    };
    for (const Case& c : {Case{5.0, true}, Case{9.85, true}, Case{9.95, false}, Case{10.0, false}}) {
        SCOPED_TRACE(c.flaps);
        set(2, c.flaps, 18);
        const auto text = lastFrame().findText(u"1+F");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].brush.tag, c.moving ? kEicasPenFlapHandle : kEicasPenFlapPosition);
        EXPECT_EQ(lastFrame().findText(u"FLAP")[0].brush.tag, c.moving ? kEicasPenFlapHandle : kEicasPenForeground);
        // The flap target: a triangle in the handle colour at the detent's track point.
        EXPECT_EQ(outlines(kEicasPenFlapHandle).size(), c.moving ? 1u : 0u);
        EXPECT_EQ(outlines(kEicasPenFlapPosition).size(), 2u) << "the slat and flap symbols";
    }
}

TEST_F(EwdFlapsTest, RetractedTheSymbolsAndTheWingRootStayWithoutMarksOrText) {
    set(0, 0, 0);
    EXPECT_EQ(outlines(kEicasPenFlapPosition).size(), 2u);
    EXPECT_EQ(outlines(kEicasPenForeground).size(), 1u) << "the wing root";
    EXPECT_TRUE(lastFrame().withPenTag(kEicasPenFlapPosition).find(RecordOp::ellipse).empty());
    for (auto text : {u"0", u"FLAP", u"S", u"F"}) EXPECT_TRUE(lastFrame().findText(text).empty());

    // Extended: three slat and four flap detent marks beyond the retracted point.
    set(5, 35, 27);
    EXPECT_EQ(lastFrame().withPenTag(kEicasPenFlapPosition).find(RecordOp::ellipse).size(), 7u);
    EXPECT_EQ(lastFrame().findText(u"FULL").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"S").size(), 1u);
}

TEST_F(EwdFlapsTest, TheSymbolsMoveBetweenTheDetentPointsByTheHostAngle) {
    // Halfway from CONF 1+F (10 degrees) to CONF 2 (15): halfway between their points.
    set(3, 12.5, 22);
    const auto symbols = outlines(kEicasPenFlapPosition);
    ASSERT_EQ(symbols.size(), 2u);
    const auto& flap = symbols[1].layoutPoints[1];   // the corner on the track
    EXPECT_NEAR(flap.x, (827 + 857) / 2.0, 0.01);
    EXPECT_NEAR(flap.y, (462 + 472) / 2.0, 0.01);
    const auto& slat = symbols[0].layoutPoints[1];
    EXPECT_NEAR(slat.x, 681, 0.01) << "slats of CONF 2 on their second point";
    EXPECT_NEAR(slat.y, 473, 0.01);
}

TEST_F(EwdFlapsTest, TheNewStyleSitsAtItsOriginWithSquaresAndNoTitle) {
    configure(std::string(kLayout) + "EFISStyle=NEW\r\n");
    set(2, 5, 18);
    EXPECT_TRUE(lastFrame().findText(u"FLAP").empty());
    EXPECT_TRUE(lastFrame().findText(u"S").empty());
    const auto text = lastFrame().findText(u"1+F");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NEAR(text[0].text.point.x, 680, 0.01);
    EXPECT_NEAR(text[0].text.point.y, 625, 0.01);
    EXPECT_EQ(text[0].brush.tag, kEicasPenFlapHandle);
    // The flap target: a square 15 below the detent's point; squares for the marks.
    const auto target = lastFrame().withPenTag(kEicasPenFlapHandle).find(RecordOp::rect);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_NEAR(target[0].localRect.width, 5, 0.01);
    EXPECT_NEAR(target[0].localRect.y + 2.5, 595 + 12 + 15, 0.01);
    EXPECT_EQ(lastFrame().withPenTag(kEicasPenFlapPosition).find(RecordOp::rect).size(), 7u);
}

}  // namespace
