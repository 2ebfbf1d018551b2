// What the MCDU draws, read from the recorded screen in layout units.
#include <cmath>
#include <cstdio>

#include "frame/base/display_text.h"

#include "tests/mcdu/mcdu_fixture.h"

namespace {

using platform::gfx::DrawRecord;
using platform::gfx::RecordList;

// Has the MCDU draw into a recorder and finds its strings by their text, then checks font, colour
// and position. Layout units run from 0 to 1000, with left fields starting at 0 and right fields
// ending at 1000. drawFrame() moves the simulation time on and returns what was drawn; calling
// draw() again at the same time adds nothing. Tests change a page's record directly and must draw
// another frame to see the effect.
class McduDrawTest : public McduTest {
protected:
    void SetUp() override {
        McduTest::SetUp();
        showScreen();
    }
    // The one string of a frame with this text.
    static DrawRecord only(const RecordList& frame, std::u16string_view text) {
        // A missing or repeated text fails here, but a record is still returned, an empty one if
        // nothing was found, so the checks that follow can run.
        RecordList found = drawn(frame, text);
        EXPECT_EQ(found.size(), 1u) << std::string(text.begin(), text.end());
        return found.empty() ? DrawRecord{} : found[0];
    }
    static double layoutX(const DrawRecord r) { return r.text.layoutBox.minX; }
    // The edge the text really reaches. The point of a right-aligned string is only its anchor and
    // says nothing about the space it covers.
    static double layoutRight(const DrawRecord r) { return r.text.layoutBox.maxX; }
};

TEST_F(McduDrawTest, MandatoryBoxesUntilEntered) {
    mcdu->setCurrentPage(kPageInitA);
    RecordList frame = drawFrame();
    const DrawRecord fromTo = only(frame, u"\u25A1\u25A1\u25A1\u25A1/\u25A1\u25A1\u25A1\u25A1");
    EXPECT_EQ(fromTo.font.tag, kMcduBoxFont);
    EXPECT_EQ(fromTo.brush.tag, kMcduBoxColour);
    EXPECT_EQ(fromTo.text.alignment, static_cast<int>(platform::gfx::StringAlignment::far)) << "R1 is right-aligned";

    McduPage& initA = mcdu->page(kPageInitA);
    copyWideField(initA.data[6], u"EDDF/LFPG");
    // Boxes give way to text by this flag, so filling the data alone is not enough. Field 6 is R1.
    initA.entered[6] = 1;
    frame = drawFrame();
    const DrawRecord entered = only(frame, u"EDDF/LFPG");
    EXPECT_EQ(entered.font.tag, kMcduDataFont) << "mandatory and entered: plain text";
    EXPECT_EQ(entered.brush.tag, kMcduDataFontColour);
}

TEST_F(McduDrawTest, BracketFieldsShowTheBracketUntilEntered) {
    mcdu->setCurrentPage(kPageRadioNav);
    RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"[          ]").size(), 2u) << "both CRS fields, empty texts";
    // Only the flag is set and the text stays empty, so what the field shows next cannot come from
    // the page's record.
    mcdu->page(kPageRadioNav).entered[1] = 1;
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"[          ]").size(), 1u);
    // An entered CRS shows the receiver's course.
    char course[8];
    // Always three digits, so a course of 45 reads 045.
    std::snprintf(course, sizeof course, "%03d", SimVars::getVorCourse(1));
    EXPECT_EQ(field(kPageRadioNav, 1), toWideDisplayText(course));
    EXPECT_FALSE(drawn(frame, toWideDisplayText(course)).empty());
}

TEST_F(McduDrawTest, PromptsArrowsAndDefaultColours) {
    // A page whose record alone makes what it shows.
    mcdu->setCurrentPage(kPageNavaid);
    mcdu->showEraseInsertPrompts();
    RecordList frame = drawFrame();
    // Arrow and word are two strings, since the arrow needs the symbol font; the word starts at 65
    // to leave room for it.
    const DrawRecord arrow = only(frame, u"\u2190");
    EXPECT_EQ(arrow.font.tag, kMcduSymbolFont);
    EXPECT_EQ(arrow.brush.tag, kMcduBoxColour) << "the arrow takes the text's colour";
    EXPECT_EQ(arrow.text.point.x, 0.0f);
    const DrawRecord erase = only(frame, u"ERASE");
    EXPECT_EQ(erase.text.point.x, 65.0f);

    const DrawRecord insert = only(frame, u"INSERT*");
    // Measured at the edge of the text, with a unit of tolerance for the font's measure.
    EXPECT_NEAR(layoutRight(insert), 1000.0, 1.0);

    mcdu->setCurrentPage(kPageInitA);
    frame = drawFrame();
    const DrawRecord wind = only(frame, u"WIND >");
    EXPECT_EQ(wind.font.tag, kMcduMainFont) << "ends with '>'";
    EXPECT_EQ(wind.brush.tag, kMcduMainFontColour);
}

TEST_F(McduDrawTest, LabelColourZeroIsTheSmallFontColour) {
    mcdu->setCurrentPage(kPageInitA);
    McduPage& initA = mcdu->page(kPageInitA);
    // Both 0 and -1 stand for the default here, so 0 does not pick a colour of its own. Only the
    // third label has a real colour.
    initA.labelColour[0] = 0;
    initA.labelColour[1] = -1;
    initA.labelColour[2] = kMcduGreen;
    RecordList frame = drawFrame();
    EXPECT_EQ(only(frame, u"CO RTE").brush.tag, kMcduSmallFontColour);
    EXPECT_EQ(only(frame, u"ALTN RTE").brush.tag, kMcduSmallFontColour);
    EXPECT_EQ(only(frame, u"FLT NBR").brush.tag, kMcduGreen);
    // Labels are set in by 50 from either side, while the fields below them start at the very
    // edge.
    EXPECT_EQ(only(frame, u"CO RTE").text.point.x, 50.0f);
    EXPECT_EQ(only(frame, u"FROM/TO").text.point.x, 950.0f);
}

TEST_F(McduDrawTest, ThePageMessageHidesMessageAndScratchpad) {
    mcdu->setCurrentPage(kPageMcduMenu);
    type(u"ABC");
    RecordList frame = drawFrame();
    const DrawRecord select = only(frame, u"SELECT DESIRED SYSTEM");
    EXPECT_EQ(select.font.tag, kMcduScratchpadFont);
    EXPECT_EQ(select.brush.tag, kMcduScratchpadColour);
    EXPECT_NEAR(select.text.layoutBox.maxY, 1000.0, 1.0) << "bottom on the scratchpad line";
    // The typed text is only covered, not lost: it shows again further down once nothing lies over
    // it.
    EXPECT_TRUE(drawn(frame, u"ABC").empty());

    mcdu->setCurrentPage(kPageInitA);
    mcdu->showMessage(u"NOT ALLOWED");
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"NOT ALLOWED").size(), 1u);
    EXPECT_TRUE(drawn(frame, u"ABC").empty());
    // CLR takes the message first and leaves the scratchpad alone, so ABC comes back whole.
    mcdu->pressClr(0);
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"ABC").size(), 1u);
}

TEST_F(McduDrawTest, OneDrawPerSimulationTime) {
    drawFrame();
    const int draws = mcdu->drawCount();
    // Neither value of the argument forces a second draw; only a new simulation time does.
    mcdu->draw(true);
    mcdu->draw(false);
    EXPECT_EQ(mcdu->drawCount(), draws) << "the same simulation time draws once";
    drawFrame();
    EXPECT_EQ(mcdu->drawCount(), draws + 1);
}

TEST_F(McduDrawTest, CompositeFieldsSetTheSecondPartAtNineTenths) {
    mcdu->setCurrentPage(kPageInitA);
    drawFrame();
    // The page's own strings are dropped, so the recorder holds only what the direct calls below
    // add.
    recorder->clear();
    display_test::Readings::time() += 0.05;
    // Drawn as a page draw operation would, inside a frame.
    mcdu->drawCompositeField(4, false, u"120", false, false, u"/FL350", true, false);
    RecordList frame = recorder->records();
    const DrawRecord a = only(frame, u"120");
    const DrawRecord b = only(frame, u"/FL350");
    EXPECT_EQ(a.text.point.x, 0.0f);
    EXPECT_EQ(a.font.tag, kMcduMainFont);
    EXPECT_EQ(b.font.tag, kMcduSmallFont);
    // The second part moves in to nine tenths of the first one's box: for a width of 200 it starts
    // at 180.
    EXPECT_NEAR(b.text.point.x, 0.9 * (a.text.box.width), 0.01);
    EXPECT_EQ(mcdu->page(kPageInitA).composite[4], 1);

    mcdu->drawCompositeField(10, true, u"25.0", false, false, u"XX.X", false, true);
    frame = recorder->records();
    const DrawRecord boxed = only(frame, u"XX.X");
    const DrawRecord first = only(frame, u"25.0");
    EXPECT_EQ(boxed.font.tag, kMcduBoxFont);
    EXPECT_EQ(boxed.text.point.x, 1000.0f);
    // On the right the second part is placed first, ending at 1000, and the first part ends where
    // it begins. Boxes get their full width, without the nine tenths.
    EXPECT_NEAR(first.text.point.x, 1000.0 - boxed.text.box.width, 0.01) << "a boxed part: the full width";

    // With both parts in the same small size nothing needs placing, so they are joined in the
    // page's record and left to the ordinary drawing.
    mcdu->drawCompositeField(11, true, u"AB", true, false, u"CD", true, false);
    EXPECT_EQ(field(kPageInitA, 11), u"ABCD") << "both small: one plain small text";
    EXPECT_EQ(mcdu->page(kPageInitA).small[11], 1);
    EXPECT_EQ(mcdu->page(kPageInitA).composite[11], 0);

    frame = drawFrame();
    // The composite mark outlasts the frame and keeps the ordinary drawing from putting the
    // record's own text over the two parts.
    EXPECT_TRUE(drawn(frame, u" - - - ").empty()) << "the composite field is not drawn plainly";
}

TEST_F(McduDrawTest, TitleArrowAndScrollArrows) {
    mcdu->setCurrentPage(kPageInitA);
    RecordList frame = drawFrame();
    const DrawRecord more = only(frame, u"\u00E0");
    EXPECT_EQ(more.text.shown, "\u2192") << "the symbol font's 224 shows a right arrow";
    // A flag of 2 means down only; the space in front keeps the arrow in its place when there is
    // none for up.
    mcdu->page(kPageInitA).scrollFlags = 2;
    mcdu->page(kPageInitA).labelArrows[3] = 1;
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u" \u2193").size(), 1u) << "down only";
    EXPECT_EQ(drawn(frame, u"\u2191\u2193").size(), 1u) << "the label arrows of LAT";
}

TEST_F(McduDrawTest, BrightnessFollowsTheSharedSlotWithinItsRange) {
    sharedData().setFloat(kSlotMcduBrightness, 1.0f);
    drawFrame();
    for (float wanted : {0.5f, 5.0f, -3.0f}) {
        sharedData().setFloat(kSlotMcduBrightness, wanted);
        // The slot is read while drawing, so the brightness changes only with the next frame. 5.0
        // is held at 1.8 and -3.0 at 0, while 0.5 passes unchanged.
        drawFrame();
        EXPECT_EQ(mcdu->brightness(), std::fmin(std::fmax(wanted, 0.0f), 1.8f)) << wanted;
    }
}

}  // namespace
