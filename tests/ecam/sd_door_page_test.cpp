// The DOOR/OXY page: door boxes and labels by exit, the oxygen pressure and
// the cabin vertical speed in flight.
#include "tests/ecam/sd_page_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;
namespace token = platform::gauge::token;

// Sets exit positions, flight phase and cabin rate, steps a frame and counts or locates the boxes
// and texts that result. The page is selected once per test, and each case then changes only its
// inputs, so the tests also show that an open page follows them without being selected again.
class SdDoorPageTest : public SdPageTest {};

TEST_F(SdDoorPageTest, EachExitDrivesItsDoorBoxesAndLabels) {
    struct Case {
        double exit0, exit1;
        std::size_t orange, cabin, cargo;
    };
    // The exits add up independently: the first turns 2 boxes orange and shows 2 cabin labels, the
    // second turns 4 orange and shows 2 cargo labels, so both together give 6.
    const Case cases[] = {{0, 0, 0, 0, 0}, {0, 1, 4, 0, 2}, {1, 0, 2, 2, 0}, {1, 1, 6, 2, 2}};
    show(kSdPageDoor);
    EXPECT_TRUE(shows(u"DOOR/OXY"));
    for (const Case& c : cases) {
        setToken(token::kMainExit, c.exit0);
        host.sim().aircraft().set(172, 1, c.exit1);
        frame();
        EXPECT_EQ(drawn(RecordOp::rect, kSdPenOrange).size(), c.orange) << c.exit0 << c.exit1;
        // Six door boxes, four slides and the nose box: the rest are green.
        EXPECT_EQ(drawn(RecordOp::rect, kSdPenGreen).size(), 11u - c.orange);
        EXPECT_EQ(texts().findText(u"CABIN . . . . . ").size(), c.cabin);
        const auto cargo = texts().findText(u" . . . . . CARGO");
        ASSERT_EQ(cargo.size(), c.cargo);
        for (const auto& r : cargo) EXPECT_EQ(r.text.point.x, 573);
        if (c.exit1 && !c.exit0) {
            EXPECT_EQ(drawn(RecordOp::rect, kSdPenGreen).near({427, 230}, 0.01).size(), 1u) << "left boxes stay";
            EXPECT_EQ(drawn(RecordOp::rect, kSdPenOrange).near({550, 230}, 0.01).size(), 1u);
        }
    }
    EXPECT_EQ(texts().findText(u"SLIDE").size(), 2u);
}

TEST_F(SdDoorPageTest, TheCabinVerticalSpeedShowsInFlightAmberFrom2000) {
    struct Case {
        int phase;
        double rate;
        int brush;   // -1: not shown
        const char16_t* text;
    };
    // The limit applies to the size of the rate in both directions. -1999.7 stays green because it
    // is below 2000, and its text is cut towards zero to -1999. Phases 2 and 8 hide the block even
    // when the rate is beyond the limit.
    const Case cases[] = {{6, -2000, kSdPenOrange, u"-2000"}, {6, 1999, kSdPenGreen, u"1999"},
                          {5, -1999.7, kSdPenGreen, u"-1999"}, {7, 2000, kSdPenOrange, u"2000"},
                          {2, -2500, -1, nullptr},             {8, 500, -1, nullptr}};
    show(kSdPageDoor);
    for (const Case& c : cases) {
        sd().phase = c.phase;
        state.cabinRate = c.rate;
        frame();
        EXPECT_TRUE(shows(u"1850")) << "the oxygen pressure always";
        if (c.brush < 0) {
            EXPECT_FALSE(shows(u"V/S")) << c.phase;
            continue;
        }
        EXPECT_EQ(only(u"V/S").brush.tag, c.brush) << c.rate;
        const gfx::DrawRecord value = only(c.text);
        EXPECT_EQ(value.brush.tag, c.brush);
        EXPECT_EQ(value.text.alignment, static_cast<int>(gfx::StringAlignment::far));
        EXPECT_EQ(only(u"FT/MN").brush.tag, kSdPenBlue);
    }
}

}  // namespace
