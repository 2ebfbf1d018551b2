// The navaid texts of the aircraft's navigation display: the VOR and ADF
// labels and items by the nav selectors and PLAN, the receiver block of ROSE
// LS and ROSE VOR with its colours, and the tuning letters beside the idents.
#include <gtest/gtest.h>

#include "frame/base/display_text.h"
#include "platform/gfx/font_family.h"
#include "tests/efis/aircraft_nd_fixture.h"

namespace {

using namespace aircraft_nd_test;
using platform::gfx::RecordList;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// The two values of an info item's display field that these tests expect.
constexpr int kNever = 0, kAlways = 2;

// The navaid selectors' positions the test turns (0 ADF, 1 OFF, 2 VOR).
inline int leftSelector = 2, rightSelector = 2;
// The readers are handed over as plain functions, so the positions they return have to live
// outside the fixture. SetUp therefore puts both back to 2 for each test.
inline int readLeftSelector() { return leftSelector; }
inline int readRightSelector() { return rightSelector; }

// Adds the two nav selectors to the base fixture, with a layout whose pens have distinct colours,
// so that a test can tell by colour which receiver or mode a text follows.
class NdNavaidsTest : public AircraftNdTest {
protected:
    void SetUp() override {
        // Has to come first, because it creates the display that configure() loads the keys into.
        AircraftNdTest::SetUp();
        leftSelector = rightSelector = 2;
        // The setter returns the readers it replaces. They are kept for TearDown, as they outlast
        // the fixture.
        cockpitSelectors = NdDisplay::setNavSelectorReaders({readLeftSelector, readRightSelector});
        // The ADF item is placed at height 700 and the VOR1 item at 900, so a move of the ADF item
        // into the VOR1 place can be seen.
        configure(
            "InfoVOR1IdPosition=20,900\r\nInfoVOR2IdPosition=1004,900\r\nInfoADFIdPosition=20,700\r\n"
            "InfoADFIdColor=GREEN\r\nInfoVOR1IdColor=WHITE\r\nInfoADF2IdColor=GREEN\r\nInfoVOR2IdColor=WHITE\r\n"
            "ILSIndicatorColor=MAGENTA\r\nOBINeedleColor=CYAN\r\nUserMessage7Color=GREEN\r\n"
            "UserMessage8Label=CRS\r\n");
    }
    void TearDown() override {
        NdDisplay::setNavSelectorReaders(cockpitSelectors);
        AircraftNdTest::TearDown();
    }
    // The selectors turned; the panel's shared flag words follow them, as the panel sets them.
    void selectors(int left, int right) {   // 0 ADF, 1 OFF, 2 VOR
        // The position reaches the display by two ways, the readers and the shared flags, and both
        // must agree. OFF, position 1, leaves both flags of its side at 0.
        leftSelector = left;
        rightSelector = right;
        display->shared.setInt(kSlotLeftNavaidAdf, left == 0);
        display->shared.setInt(kSlotLeftNavaidVor, left == 2);
        display->shared.setInt(kSlotRightNavaidAdf, right == 0);
        display->shared.setInt(kSlotRightNavaidVor, right == 2);
    }
    // Counts from 1 like the UserMessage keys, so message(7) is messages[6].
    const NdUserMessage& message(int n) const { return display->layout().messages[n - 1]; }
    const NdInfoItem& item(int i) const { return display->layout().info[i]; }
    SlotColorRef colourOf(int slot) const { return display->penSlot(slot).baseColor; }
    NdDisplay::NavSelectorReaders cockpitSelectors;
};

TEST_F(NdNavaidsTest, LabelsAndItemsFollowTheSelectorsAndPlan) {
    // The selectors still stand at VOR here, and the colours read next serve as references for the
    // whole test. Were they equal, the later colour checks would prove nothing, hence the ASSERT.
    powerUp();
    const SlotColorRef green = colourOf(int{kNdPenInfoFirst} + kNdInfoAdfId);
    const SlotColorRef white = colourOf(int{kNdPenInfoFirst} + kNdInfoVor1Id);
    ASSERT_NE(green, white);
    struct Case {
        int left, right, selector;
        const char16_t *leftLabel, *rightLabel;
        int shown, vor1, adf, vor2, adf2;
    };
    // A null label is not compared: in PLAN the messages are not shown, and their text does not
    // matter.
    const Case cases[] = {
        {0, 2, NdDisplay::kEfisArc, u"ADF1", u"VOR2", 1, kNever, kAlways, kAlways, kNever},
        {2, 0, NdDisplay::kEfisArc, u"VOR1", u"ADF2", 1, kAlways, kNever, kNever, kAlways},
        {1, 1, NdDisplay::kEfisRoseNav, u"", u"", 1, kNever, kNever, kNever, kNever},
        {2, 2, NdDisplay::kEfisPlan, nullptr, nullptr, 0, kNever, kNever, kNever, kNever},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << c.right << " mode " << c.selector);
        selectors(c.left, c.right);
        selectorPosition = c.selector;
        settle();
        EXPECT_EQ(message(1).shown, c.shown);
        EXPECT_EQ(message(2).shown, c.shown);
        if (c.leftLabel) { EXPECT_EQ(message(1).label, c.leftLabel); }
        if (c.rightLabel) { EXPECT_EQ(message(2).label, c.rightLabel); }
        for (int i : {kNdInfoVor1Id, kNdInfoVor1Bearing, kNdInfoVor1Distance}) EXPECT_EQ(item(i).display, c.vor1) << i;
        for (int i : {kNdInfoVor2Id, kNdInfoVor2Bearing, kNdInfoVor2Distance}) EXPECT_EQ(item(i).display, c.vor2) << i;
        EXPECT_EQ(item(kNdInfoAdfId).display, c.adf);
        EXPECT_EQ(item(kNdInfoAdf2Id).display, c.adf2);
        // With ADF on the left, label 1 takes the ADF colour and the ADF item moves from its
        // configured height of 700 to the 900 of VOR1.
        if (c.left == 0 && c.selector != NdDisplay::kEfisPlan) {
            EXPECT_EQ(colourOf(kNdPenUserMessageFirst), green);
            EXPECT_EQ(item(kNdInfoAdfId).position.y, item(kNdInfoVor1Id).position.y) << "in the VOR1 place";
            EXPECT_FALSE(lastFrame().find(RecordOp::string).findText(u"ADF1").empty());
        }
        // The case before turned this pen green, so white here shows that the colour also changes
        // back.
        if (c.left == 2 && c.shown) { EXPECT_EQ(colourOf(kNdPenUserMessageFirst), white); }
        if (!c.shown) { EXPECT_TRUE(lastFrame().find(RecordOp::string).findText(u"VOR1").empty()); }
    }
}

TEST_F(NdNavaidsTest, TheRoseBlockShowsTheNav1ReceiverAndDashesWithoutALocalizer) {
    selectors(2, 2);
    // The fraction is there to show that the course is cut and not rounded: 143.7 reads 143, not
    // 144.
    setToken(token::kNav1Course, 143.7);
    powerUp();
    struct Case { int selector; int codes; const char16_t *receiver, *frequency, *ident; };
    // A null frequency stands for the active NAV1 frequency. Code 0 brings the dashes in ROSE LS
    // but leaves frequency and ident in ROSE VOR, so the check for a localizer belongs to ROSE LS
    // alone.
    const Case cases[] = {{NdDisplay::kEfisRoseLs, 0, u"ILS1", u"---.--", u"----"},
                          {NdDisplay::kEfisRoseLs, 0x80, u"ILS1", nullptr, u"TBO"},
                          {NdDisplay::kEfisRoseVor, 0, u"VOR1", nullptr, u"TBO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        setToken(token::kNav1Codes, c.codes);
        selectorPosition = c.selector;
        settle();
        for (int n = 6; n <= 10; ++n) EXPECT_EQ(message(n).shown, 1) << n;
        EXPECT_EQ(message(6).label, c.receiver);
        EXPECT_EQ(message(7).label, c.frequency ? c.frequency : toWideDisplayText(SimVars::getNav1ActiveFrequencyText()));
        EXPECT_EQ(message(8).label, u"CRS");
        EXPECT_EQ(message(9).label, u"143");
        EXPECT_EQ(message(10).label, c.ident);
        // The waypoint items give way while the receiver block is shown, and come back in ARC
        // below. The loop needs their indices to be consecutive.
        for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) EXPECT_EQ(item(i).display, kNever);
    }
    selectorPosition = NdDisplay::kEfisArc;
    settle();
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(message(n).shown, 0) << n;
    for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) EXPECT_EQ(item(i).display, kAlways);
}

TEST_F(NdNavaidsTest, TheBlockColoursChangeWithTheMode) {
    selectors(2, 2);
    powerUp();
    // Read before any rose mode is chosen, since choosing one recolours the course pointer and the
    // block.
    const SlotColorRef magenta = colourOf(kNdPenIlsIndicator), cyan = colourOf(kNdPenObi),
                       green = colourOf(kNdPenUserMessageFirst + 6);
    struct Case { int selector; SlotColorRef block, course; };
    // The order of the cases matters, because the course colour depends on the mode before. ARC
    // after ROSE VOR still has cyan, while PLAN after ROSE LS still has magenta. The block returns
    // to green in both.
    for (const Case& c : {Case{NdDisplay::kEfisRoseLs, magenta, magenta}, Case{NdDisplay::kEfisRoseVor, cyan, cyan},
                          Case{NdDisplay::kEfisArc, green, cyan}, Case{NdDisplay::kEfisRoseLs, magenta, magenta},
                          Case{NdDisplay::kEfisPlan, green, magenta}}) {
        SCOPED_TRACE(c.selector);
        selectorPosition = c.selector;
        settle();
        for (int n : {7, 9, 10}) EXPECT_EQ(colourOf(kNdPenUserMessageFirst + n - 1), c.block) << n;
        EXPECT_EQ(colourOf(kNdPenObi), c.course) << "the course pointer keeps its colour outside the rose";
    }
}

TEST_F(NdNavaidsTest, TuningLettersBesideTheIdentsByTheirLength) {
    selectors(2, 2);
    powerUp();
    // Evaluated at each call, so it reads the frame drawn last and not the one before the case.
    auto letters = [&] { return texts().withFontTag(NdDisplay::kTuningMarkFontTag); };
    struct Case { int vor1, vor2; const char* ident; const char16_t *left, *right; float shift; };
    // Tuning 1 gives M, 2 and 7 give R, and 0 gives no letter. The shift follows the ident's
    // length: 100 for three characters and 180 for four.
    const Case cases[] = {{1, 2, "TBO", u"M", u"R", 100}, {2, 0, "ABCD", u"R", nullptr, 180},
                          {7, 1, "ABCD", u"R", u"M", 180}, {0, 0, "TBO", nullptr, nullptr, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        vorTuning[1] = c.vor1;
        vorTuning[2] = c.vor2;
        host.sim().tokens().setText(token::kNav1Ident, c.ident);
        host.sim().tokens().setText(token::kNav2Ident, c.ident);
        settle();
        const RecordList marks = letters();
        ASSERT_EQ(marks.size(), (c.left ? 1u : 0u) + (c.right ? 1u : 0u));
        for (const auto& m : marks) {
            EXPECT_TRUE(m.font.style & platform::gfx::fontUnderline);
            // 512 is the middle of the surface. The right letter mirrors the left one: three
            // characters put them at 120 and 904, four at 200 and 824.
            const bool left = m.text.point.x < 512;
            EXPECT_EQ(m.text.text, left ? c.left : c.right);
            EXPECT_NEAR(m.text.point.x, left ? 20 + c.shift : 1004 - c.shift, 0.01);
            EXPECT_NEAR(m.text.point.y, 900, 0.01);
        }
    }
    // No letters in PLAN.
    vorTuning[1] = vorTuning[2] = 1;
    // Both receivers have a tuning that draws a letter in the other cases, so an empty list can
    // come just from the mode.
    selectorPosition = NdDisplay::kEfisPlan;
    settle();
    EXPECT_TRUE(letters().empty());
}

}  // namespace
