// Tests of the latitude and longitude texts the displays and the MCDU show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/base/position_text.h"

namespace {

TEST(PositionText, LatitudeAndLongitudeFormats) {
    // Latitudes take two degree digits and longitudes three. The fraction becomes minutes with two
    // decimals: 0.9461 x 60 = 56.766 shows as 56.77. For 48.99999 the minutes come to 59.9994,
    // which rounds to 60.00 and has to carry into the degrees.
    struct Case {
        double value;
        bool latitude;
        const char16_t* expected;
    } cases[] = {
        {48.5, true, u"48°30.00N"},
        {-33.9461, true, u"33°56.77S"},
        {0.0, true, u"00°00.00S"},           // 0 counts as south
        {48.99999, true, u"49°00.00N"},      // the minutes never read 60
        {-0.99999, true, u"01°00.00S"},
        {8.5706, false, u"008°34.24E"},
        {-0.4619, false, u"000°27.71W"},
        {179.99999, false, u"180°00.00E"},
        {0.0, false, u"000°00.00W"},
    };
    for (const auto& c : cases) {
        std::u16string text = c.latitude ? formatLatitudeText(c.value) : formatLongitudeText(c.value);
        EXPECT_EQ(text, c.expected) << c.value;
    }
    EXPECT_EQ(formatPositionText({50.0333, 8.5706}), u"50°02.00N/008°34.24E");
}

TEST(PositionText, OutOfRangeInputStillGivesABoundedText) {
    // Nine characters is the normal length of a latitude text, so NaN does not upset the layout.
    EXPECT_EQ(formatLatitudeText(std::nan("")).size(), 9u);
    EXPECT_LT(formatLongitudeText(1e300).size(), 12u);
}

struct ParseCase {
    const char16_t* text;
    double expected;
    // Both parsers change the text they are given: a valid hemisphere letter is taken off the end,
    // even when the digits before it are then refused.
    const char16_t* left;  // the text after the parse
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. The cast to char is enough because the entries are plain ASCII.
void PrintTo(const ParseCase& c, std::ostream* os) {
    for (const char16_t* p = c.text; *p; ++p) *os << static_cast<char>(*p);
}

class LatitudeEntry : public ::testing::TestWithParam<ParseCase> {};
class LongitudeEntry : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LatitudeEntry, ParsesOrRefuses) {
    const ParseCase& c = GetParam();
    char16_t buffer[32] = {};
    // u16string::copy adds no terminator. Copying at most 31 units into the zeroed buffer of 32
    // leaves one in place.
    std::u16string(c.text).copy(buffer, 31);
    // Refused entries pass through the same comparison, which works because the marker for an
    // unreadable position is an ordinary number; NaN would fail here.
    EXPECT_NEAR(parseLatitudeText(buffer), c.expected, 1e-9);
    EXPECT_EQ(std::u16string(buffer), c.left);
    // Runs the same entry through the string overload, which must give the same value and leave
    // the same text.
    std::u16string text = c.text;
    EXPECT_NEAR(parseLatitudeText(text), c.expected, 1e-9);
    EXPECT_EQ(text, c.left);
}

TEST_P(LongitudeEntry, ParsesOrRefuses) {
    const ParseCase& c = GetParam();
    char16_t buffer[32] = {};
    std::u16string(c.text).copy(buffer, 31);
    EXPECT_NEAR(parseLongitudeText(buffer), c.expected, 1e-9);
    EXPECT_EQ(std::u16string(buffer), c.left);
}

constexpr double kBad = kUnreadablePosition;

// Digits are read from the right: two for hundredths of a minute, two for minutes, the rest
// degrees. 483000 is therefore 48 degrees 30.00 minutes, or 48.5. The letter must be a capital N
// or S.
INSTANTIATE_TEST_SUITE_P(
    Entries, LatitudeEntry,
    ::testing::Values(ParseCase{u"483000N", 48.5, u"483000"},
                      ParseCase{u"483000S", -48.5, u"483000"},
                      ParseCase{u"4830N", 0.805, u"4830"},           // DDMMmm: 0 degrees 48.30 minutes
                      ParseCase{u"900000N", 90.0, u"900000"},
                      ParseCase{u"0N", 0.0, u"0"},
                      ParseCase{u"486100N", kBad, u"486100"},        // 61 minutes
                      ParseCase{u"900100N", kBad, u"900100"},        // above 90 degrees
                      ParseCase{u"4830.00N", kBad, u"4830.00"},
                      ParseCase{u"+483000N", kBad, u"+483000"},
                      ParseCase{u" 483000N", kBad, u" 483000"},
                      ParseCase{u"N", kBad, u""},
                      ParseCase{u"483000", kBad, u"483000"},         // no letter: the text stays whole
                      ParseCase{u"483000E", kBad, u"483000E"},
                      ParseCase{u"483000n", kBad, u"483000n"},
                      ParseCase{u"", kBad, u""},
                      ParseCase{u"999999999999N", kBad, u"999999999999"}));

// The same coding with E or W and a limit of 180 degrees. 0086000 shows that exactly 60 minutes is
// already too many.
INSTANTIATE_TEST_SUITE_P(
    Entries, LongitudeEntry,
    ::testing::Values(ParseCase{u"0083000E", 8.5, u"0083000"},
                      ParseCase{u"0083000W", -8.5, u"0083000"},
                      ParseCase{u"1800000W", -180.0, u"1800000"},
                      ParseCase{u"1800100E", kBad, u"1800100"},
                      ParseCase{u"0086000E", kBad, u"0086000"},
                      ParseCase{u"0083000N", kBad, u"0083000N"},
                      ParseCase{u"008-3000E", kBad, u"008-3000"}));

TEST(PositionText, NullTextIsUnreadable) {
    // The cast selects the overload that takes a character buffer.
    EXPECT_EQ(parseLatitudeText(static_cast<char16_t*>(nullptr)), kUnreadablePosition);
}

TEST(PositionText, FormattedMinutesParseBack) {
    // A latitude shown as text and typed back as DDMMmm lands within a hundredth of a minute.
    for (double lat : {1.25, 33.9461, 51.4706, 89.999}) {
        std::u16string text = formatLatitudeText(lat);
        // Picks the digits around the degree sign and the point, so 33°56.77N becomes 335677N.
        std::u16string digits = text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2) + u"N";
        // Rounding to hundredths of a minute moves the value by at most half a hundredth; dividing
        // by 60 turns that into degrees.
        EXPECT_NEAR(parseLatitudeText(digits), lat, 0.01 / 60 / 2 + 1e-12) << lat;
    }
}

}  // namespace
