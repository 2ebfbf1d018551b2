// The ATC transponder and TCAS panel through the host's mouse areas and its
// named variables: the code keypad, CLR, the master switch, the selectors
// with their ends and the ND's traffic band.
#include <limits>

#include "panels/transponder_panel.h"
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
namespace xpdr = transponder_panel;
constexpr const char* kXpdr = "Transponder";

// The keypad's keys by their legend: centre points.
struct Point {
    int x, y;
};
Point key(char legend) {
    int i = legend == 'C' ? 8 : legend == '0' ? 7 : legend - '1';
    return {236 + (i % 3) * 38 + 15, 50 + (i / 3) * 26 + 11};
}

class TransponderPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kXpdr});
    }
    std::string window() { return text(kXpdr, 240, 14); }
};

TEST_F(TransponderPanelTest, TypedCodesGoToTheHostAfterTheFourthDigit) {
    sim->tokens().setInt(token::kTransponder, 0x2000);
    refresh();
    EXPECT_EQ(window(), "2000 ");
    struct Case {
        char key;
        const char* shown;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {'7', "7_ ", {}}, {'7', "77_ ", {}}, {'0', "770_ ", {}}, {'0', "2000 ", {"65715 30464"}},   // 0x7700
        {'1', "1_ ", {}}, {'C', "_ ", {}}, {'4', "4_ ", {}},
    };
    for (const Case& c : cases) {
        settle();
        ASSERT_TRUE(click(kXpdr, key(c.key).x, key(c.key).y)) << c.key;
        EXPECT_EQ(window(), c.shown) << c.key;
        EXPECT_EQ(events(), c.sent) << c.key;
        EXPECT_EQ(clicks(), std::vector<std::string>{kButton}) << c.key;
    }
    // Master off: the keys only click and the window is empty.
    ASSERT_TRUE(click(kXpdr, 140, 95));
    EXPECT_EQ(xpdr::getMaster(), 0);
    settle();
    for (char k : {'1', '2', '3', '4'}) ASSERT_TRUE(click(kXpdr, key(k).x, key(k).y));
    EXPECT_EQ(window(), "");
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(clicks().empty()) << "the keys still click";
}

TEST_F(TransponderPanelTest, SelectorsStopAtTheirEndsAndTcasSetsTheTrafficBand) {
    struct Case {
        int x;
        int (*get)();
        int to;
        bool click;
        int lower, upper;
    };
    const Case cases[] = {
        {490, xpdr::getTcasMode, 3, true, -8000, 2700},    // TCAS 3: 8000 ft below, 2700 above
        {490, xpdr::getTcasMode, 3, false, -8000, 2700},   // at the end
        {450, xpdr::getTcasMode, 2, true, -2700, 8000},
        {450, xpdr::getTcasMode, 1, true, -2700, 2700},
        {540, xpdr::getTcasAdvisory, 0, true, -2700, 2700},
        {540, xpdr::getTcasAdvisory, 0, false, -2700, 2700},
        {80, xpdr::getTransponderMode, 2, true, -2700, 2700},
        {80, xpdr::getTransponderMode, 2, false, -2700, 2700},
    };
    for (const Case& c : cases) {
        settle();
        ASSERT_TRUE(click(kXpdr, c.x, 70)) << c.x;
        EXPECT_EQ(c.get(), c.to) << c.x;
        EXPECT_EQ(clicks().size(), c.click ? 1u : 0u) << c.x;
        EXPECT_EQ(xpdr::getTrafficBandLower(), c.lower) << c.x;
        EXPECT_EQ(xpdr::getTrafficBandUpper(), c.upper) << c.x;
    }
    EXPECT_EQ(named("LV_TcasMode"), 1.0);
    EXPECT_EQ(named("LV_TcasAdvisory"), 0.0);
    EXPECT_TRUE(xpdr::isTrafficStandby());
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kXpdr, 5283, 430, 30), 1 + 4);
    EXPECT_EQ(frame(kXpdr, 5286, 20, 30), 2 + 3);

    // From outside: a position the selector has, and nothing for the rest.
    sim->named().setByName("LV_TcasMode", 3);
    refresh();
    EXPECT_EQ(xpdr::getTcasMode(), 3);
    for (double v : {4.0, -1.0, std::numeric_limits<double>::infinity()}) {
        sim->named().setByName("LV_TcasMode", v);
        refresh();
        EXPECT_EQ(xpdr::getTcasMode(), 3) << v;
    }
}

}  // namespace
