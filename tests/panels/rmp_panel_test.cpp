// The radio management panels through the host's mouse areas: mode keys and
// the NAV key, the knob by mode, the ADF standby with its wrap and BCD
// transfer, the course window after a navigation transfer, power.
#include "panels/rmp_panel.h"
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
using rmp_panel::Side;
constexpr const char* kLeftRmp = "Left RMP";
constexpr const char* kRightRmp = "Right RMP";

struct Point {
    int x, y;
};
constexpr Point kVhf1{48, 81}, kVhf2{114, 81}, kNav{48, 123}, kVor{114, 123}, kIls{180, 123}, kAdf{246, 123};
constexpr Point kTransfer{300, 35}, kFineDown{470, 100}, kFineUp{490, 100}, kCoarseDown{445, 70},
                kCoarseUp{515, 70}, kMaster{575, 100};

class RmpPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kLeftRmp, kRightRmp});
        // The windows stay empty and the lamps dark without the avionics master. The refresh
        // carries it to the module, and the mark drops the events sent so far.
        sim->tokens().setDouble(token::kAvionicsMaster, 1.0);   // avionics master on
        refresh();
        mark();
    }
    bool press(const char* gauge, Point p) { return click(gauge, p.x, p.y); }
    std::string active(const char* gauge) { return text(gauge, 24, 14); }
    std::string standby(const char* gauge) { return text(gauge, 372, 14); }
};

TEST_F(RmpPanelTest, ModeKeysNeedTheNavKeyButTheRightVor) {
    struct Case {
        const char* gauge;
        Point key;
        int mode;   // after
        int nav;
    };
    // The rows run in order and each starts from the state the one before left: NAV has to be on
    // before ILS takes effect, and the second left NAV press turns it off again.
    const Case cases[] = {
        {kLeftRmp, kVor, rmp_panel::kVhf1, 0},   // without NAV the key clicks and changes nothing
        {kLeftRmp, kIls, rmp_panel::kVhf1, 0},
        {kLeftRmp, kAdf, rmp_panel::kVhf1, 0},
        {kLeftRmp, kNav, rmp_panel::kVhf1, 1},
        {kLeftRmp, kIls, rmp_panel::kIls, 1},
        {kLeftRmp, kNav, rmp_panel::kVhf1, 0},   // NAV off on ILS: back to VHF1
        {kRightRmp, kVor, rmp_panel::kVorRight, 0},   // the right VOR needs no NAV
        {kRightRmp, kNav, rmp_panel::kVorRight, 1},
        {kRightRmp, kNav, rmp_panel::kVorRight, 0},   // NAV off leaves the right VOR
        {kRightRmp, kVhf2, rmp_panel::kVhf2, 0},
    };
    for (const Case& c : cases) {
        settle();
        ASSERT_TRUE(press(c.gauge, c.key)) << c.gauge << " " << c.key.x;
        // Comparing the pointers is enough, because the rows hold the kLeftRmp and kRightRmp
        // constants themselves.
        const Side side = c.gauge == kLeftRmp ? rmp_panel::kLeft : rmp_panel::kRight;
        EXPECT_EQ(rmp_panel::getMode(side), c.mode) << c.gauge << " " << c.key.x << "," << c.key.y;
        EXPECT_EQ(rmp_panel::isNavOn(side), c.nav) << c.gauge << " " << c.key.x << "," << c.key.y;
        EXPECT_EQ(clicks(), std::vector<std::string>{kButton});
    }
    EXPECT_EQ(isLeftRmpNavOn(), 0);
    // Lamps by day and night; the VHF2 lamp of the right panel is lit.
    EXPECT_EQ(frame(kRightRmp, 5411, 86, 66), 1);
    sharedData().setInt(kSlotPanelLighting, 1);
    // At night 2 is added: the lit lamp goes from 1 to 3 and the unlit one below shows 2.
    EXPECT_EQ(frame(kRightRmp, 5411, 86, 66), 3);
    EXPECT_EQ(frame(kRightRmp, 5410, 20, 66), 2);
}

TEST_F(RmpPanelTest, TheKnobTunesTheRadioOfTheMode) {
    struct Case {
        Point knob;
        std::vector<Point> keys;   // from VHF1, NAV off
        std::string sent;
    };
    const Case cases[] = {
        {kCoarseDown, {}, "65636 0"}, {kFineUp, {}, "65639 0"},
        {kFineUp, {kVhf2}, "66440 0"}, {kCoarseUp, {kVhf2}, "66437 0"},
        {kFineDown, {kNav, kVor}, "65642 0"}, {kCoarseUp, {kNav, kIls}, "65641 0"},
    };
    for (const Case& c : cases) {
        // Back to VHF1 with NAV off, whatever the last row left. The NAV key toggles, so it is
        // pressed only when NAV is on.
        press(kLeftRmp, kVhf1);
        if (rmp_panel::isNavOn(rmp_panel::kLeft)) press(kLeftRmp, kNav);
        for (Point k : c.keys) press(kLeftRmp, k);
        // Drops the events and clicks of the keys above, so that what is checked below belongs to
        // the knob alone.
        settle();
        ASSERT_TRUE(press(kLeftRmp, c.knob));
        EXPECT_EQ(events(), std::vector<std::string>{c.sent}) << c.knob.x << "," << c.knob.y;
        EXPECT_EQ(clicks(), std::vector<std::string>{kRotary});
    }
    mark();
    press(kRightRmp, kVor);
    press(kRightRmp, kFineUp);
    EXPECT_EQ(events(), std::vector<std::string>{"65647 0"}) << "the right VOR tunes NAV2";
}

TEST_F(RmpPanelTest, TheAdfStandbyWrapsAndTransfersInBcd) {
    // The ADF key changes nothing while NAV is off, so NAV comes first.
    press(kLeftRmp, kNav);
    press(kLeftRmp, kAdf);
    struct Case {
        int before;
        Point knob;
        int after;
        const char* shown;
    };
    // The standby is kept in tenths of a kHz; a fine step is 5 and a coarse step 100. A step past
    // an end wraps by 16000 and keeps its overshoot: 16999 + 5 = 17004, less 16000 is 1004.
    const Case cases[] = {
        {1000, kFineDown, 16995, "1699.50 "},   // 100.0 kHz - 0.5 wraps to 1699.5 kHz
        {16999, kFineUp, 1004, "0100.40 "},
        {2000, kCoarseUp, 2100, "0210.00 "},
        {1050, kCoarseDown, 16950, "1695.00 "},
    };
    for (const Case& c : cases) {
        rmp_panel::setAdfStandby(rmp_panel::kLeft, c.before);
        mark();
        ASSERT_TRUE(press(kLeftRmp, c.knob));
        EXPECT_EQ(rmp_panel::getAdfStandby(rmp_panel::kLeft), c.after) << c.before;
        EXPECT_EQ(standby(kLeftRmp), c.shown) << c.before;
        EXPECT_TRUE(events().empty()) << "the ADF standby is the panel's own";
    }
    // Transfer: the standby to the host in BCD, the host's frequency to the standby.
    struct Transfer {
        int standby;
        std::string sent;
    };
    sim->tokens().setInt(token::kAdfFrequency, 0x0350);   // 350.0 kHz
    sim->tokens().setInt(token::kAdfExtended, 0x0000);
    refresh();
    // The value holds four BCD digits, from the hundreds of kHz to the tenths: 4150 goes out as
    // 0x4150 = 16720. The leading 1 of 12500 does not fit, so the value is 0x2500 = 9472 and the
    // event id differs.
    for (Transfer t : {Transfer{4150, "66122 16720"}, Transfer{12500, "66123 9472"}}) {   // 0x4150, 0x2500
        rmp_panel::setAdfStandby(rmp_panel::kLeft, t.standby);
        mark();
        ASSERT_TRUE(press(kLeftRmp, kTransfer));
        EXPECT_EQ(events(), std::vector<std::string>{t.sent});
        // Both passes expect 3500, because the ADF tokens stay at the 350.0 kHz set above,
        // whatever was sent.
        EXPECT_EQ(rmp_panel::getAdfStandby(rmp_panel::kLeft), 3500);
    }
    rmp_panel::setAdfStandby(rmp_panel::kLeft, 20000);
    EXPECT_EQ(rmp_panel::getAdfStandby(rmp_panel::kLeft), 3500) << "a standby outside the band is refused";
}

TEST_F(RmpPanelTest, TheKnobSetsTheCourseForFiveSecondsAfterANavTransfer) {
    press(kLeftRmp, kNav);
    press(kLeftRmp, kVor);
    sim->tokens().setDouble(token::kNav1Course, 359);   // NAV1 course
    refresh();
    mark();
    ASSERT_TRUE(press(kLeftRmp, kTransfer));
    EXPECT_EQ(events(), std::vector<std::string>{"66448 0"});
    EXPECT_EQ(standby(kLeftRmp), " C-359  ");
    seconds(3.0);
    mark();
    press(kLeftRmp, kFineUp);
    EXPECT_EQ(events(), std::vector<std::string>{"65716 0"}) << "359 + 1 is 0";
    // This makes seven seconds since the transfer but four since the last step, so the window is
    // still open.
    seconds(4.0);
    mark();   // each course step restarts the window
    press(kLeftRmp, kCoarseDown);
    // The step counts from the host's course, still 359 here, and not from the 0 just sent: 359 -
    // 10 = 349.
    EXPECT_EQ(events(), std::vector<std::string>{"65716 349"});
    seconds(5.5);
    mark();
    press(kLeftRmp, kFineUp);
    EXPECT_EQ(events(), std::vector<std::string>{"65643 0"}) << "after the window the knob tunes again";
    // Searching back from position 0 tests for a prefix: the standby no longer begins with the
    // course mark.
    EXPECT_NE(standby(kLeftRmp).rfind(" C-", 0), 0u);
    // A mode key closes the window at once.
    press(kLeftRmp, kTransfer);
    press(kLeftRmp, kIls);
    // The transfer sends an event of its own, so the mark comes after both keys.
    mark();
    press(kLeftRmp, kFineUp);
    EXPECT_EQ(events(), std::vector<std::string>{"65643 0"});
}

TEST_F(RmpPanelTest, WithoutPowerTheWindowsAreEmptyAndTheLampsDark) {
    // The BCD value leaves out the leading 1 and the last digit: 0x1802 stands for 18.02, which is
    // read as 118.025.
    sim->tokens().setInt(token::kCom1Active, 0x1802);   // COM1 118.025
    refresh();
    EXPECT_FALSE(active(kLeftRmp).empty());
    sim->tokens().setDouble(token::kAvionicsMaster, 0.0);   // avionics master off
    refresh();
    EXPECT_EQ(active(kLeftRmp), "");
    EXPECT_EQ(standby(kLeftRmp), "");
    sharedData().setInt(kSlotPanelLighting, 1);
    // 0 and not 2: without power the night offset is dropped as well, unlike a dark lamp on a
    // powered panel.
    EXPECT_EQ(frame(kLeftRmp, 5410, 20, 66), 0);
    mark();
    // The master key still sends its event with the avionics off.
    ASSERT_TRUE(press(kLeftRmp, kMaster));
    EXPECT_EQ(events(), std::vector<std::string>{"66293 0"});
}

}  // namespace
