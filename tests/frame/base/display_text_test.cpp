// Tests of the display text helpers: wide and narrow copies, powers of ten and time texts.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/display_text.h"
#include "frame/base/power_of_ten.h"
#include "frame/base/time_text.h"

namespace {

// An underscore in the source text stands for a blank, so "FL_100" comes out as "FL 100" in both
// the wide and the narrow copy.
TEST(DisplayText, WideCopyShowsBlanksAndTheDegreeSign) {
    EXPECT_EQ(toWideDisplayText("FL_100"), u"FL 100");
    EXPECT_EQ(toWideDisplayText("270\xB0"), u"270°");
    // The narrow side follows Windows code page 1252, where byte 0x80 is the euro sign; a plain
    // widening would give U+0080.
    EXPECT_EQ(toWideDisplayText("\x80"), u"\u20AC");
    EXPECT_EQ(toWideDisplayText(""), u"");
}

TEST(DisplayText, NarrowCopyKeepsTheDegreeSign) {
    EXPECT_EQ(toNarrowDisplayText(u"A_B°"), "A B\xB0");
    EXPECT_EQ(toNarrowDisplayText(u"\u20AC"), "\x80");
    // A character with no narrow form becomes one question mark.
    EXPECT_EQ(toNarrowDisplayText(u"\u4E2D"), "?");
}

TEST(DisplayText, LongTextsAreCut) {
    EXPECT_EQ(toWideDisplayText(std::string(500, 'a')).size(), kDisplayTextMax);
    EXPECT_EQ(toNarrowDisplayText(std::u16string(500, u'a')).size(), kDisplayTextMax);
    // A text of exactly the limit keeps its full length.
    EXPECT_EQ(toWideDisplayText(std::string(kDisplayTextMax, 'a')).size(), kDisplayTextMax);
}

TEST(DisplayText, CompassLabels) {
    struct Case {
        int degrees;
        // Headings off the four cardinals show the degrees divided by ten without a leading zero,
        // so 30 reads 3 and 330 reads 33.
        const char16_t* label;
    } cases[] = {{0, u"N"}, {90, u"E"}, {180, u"S"}, {270, u"W"}, {30, u"3"}, {120, u"12"}, {330, u"33"}};
    for (const auto& c : cases) EXPECT_EQ(compassLabelText(c.degrees), c.label) << c.degrees;
}

TEST(TimeText, ElapsedAndClockTimes) {
    EXPECT_EQ(formatElapsedTimeText(3725), "01:02");
    EXPECT_EQ(formatElapsedTimeText(59), "00'59");
    EXPECT_EQ(formatElapsedTimeText(3599), "59'59");
    EXPECT_EQ(formatElapsedTimeText(3600), "01:00");
    // Hours wrap at 24: 25 hours and 2 minutes read 01:02.
    EXPECT_EQ(formatElapsedTimeText(25 * 3600 + 120), "01:02");
    EXPECT_EQ(formatClockTimeText(3725), "01:02");
    EXPECT_EQ(formatClockTimeText(86400 + 60), "00:01");
    EXPECT_EQ(formatClockTimeText(59), "00:00");
}

TEST(PowerOfTen, SmallAndEdgeExponents) {
    EXPECT_EQ(powerOfTen(0), 1);
    // A negative exponent gives 1, since an int holds no fraction.
    EXPECT_EQ(powerOfTen(-3), 1);
    EXPECT_EQ(powerOfTen(3), 1000);
    EXPECT_EQ(powerOfTen(9), 1000000000);
    EXPECT_EQ(powerOfTen(12), 1000000000);  // an int holds no more
}

}  // namespace
