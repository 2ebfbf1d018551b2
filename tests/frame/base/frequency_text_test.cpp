// Tests of the radio frequency texts: BCD digits, entered frequencies and DME channels.
#include <gtest/gtest.h>

#include "frame/base/frequency_text.h"

namespace {

TEST(BcdFrequencyText, PointAfterTheThirdDigitLastDigitDropped) {
    // The hexadecimal digits are the text: 110500 takes a point after the third digit, giving
    // 110.500, and loses its last digit.
    EXPECT_EQ(bcdFrequencyText(0x110500), u"110.50");
    EXPECT_EQ(bcdFrequencyText(0x1080000), u"108.000");
    EXPECT_EQ(bcdFrequencyText(0x1179500), u"117.950");
    EXPECT_EQ(bcdFrequencyText(0x3500000), u"350.000");  // an NDB in kHz
    EXPECT_EQ(bcdFrequencyText(0), u"000.000");
    // Digits above 9 are not refused. Eight of them leave three before the point and four after
    // it.
    EXPECT_EQ(bcdFrequencyText(0xFFFFFFFFu), u"fff.ffff");
}

TEST(FrequencyTextToBcd, DecimalDigitsBecomeBcd) {
    // The number is scaled by 10000 and each decimal digit takes four bits, so 110.50 becomes the
    // digits 1105000.
    EXPECT_EQ(frequencyTextToBcd(u"110.50"), 0x1105000);
    EXPECT_EQ(frequencyTextToBcd(u"108.000"), 0x1080000);
    EXPECT_EQ(frequencyTextToBcd(u"118.000"), 0x1180000);
    EXPECT_EQ(frequencyTextToBcd(u"109.3"), 0x1093000);
    // Refused: no number, negative, or too many digits for the coding.
    EXPECT_EQ(frequencyTextToBcd(u"ABC"), 0);
    EXPECT_EQ(frequencyTextToBcd(u""), 0);
    EXPECT_EQ(frequencyTextToBcd(u"-108.0"), 0);
    // Scaled by 10000 this needs nine digits, and 32 bits hold eight.
    EXPECT_EQ(frequencyTextToBcd(u"99999"), 0);
    EXPECT_EQ(frequencyTextToBcd(u"nan"), 0);
}

TEST(FrequencyText, RoundTripsThroughTheDatabaseCoding) {
    for (const char16_t* text : {u"108.000", u"110.500", u"112.350", u"117.950", u"329.000"})
        EXPECT_EQ(bcdFrequencyText(static_cast<std::uint32_t>(frequencyTextToBcd(text))), text);
}

TEST(DmeChannel, PairedVhfFrequency) {
    struct Case {
        const char16_t* channel;
        // Channels step by 0.1 MHz from 017X at 108.000 and Y adds 0.05, so 059X is 108.0 + 42 x
        // 0.1 = 112.200. Channel 070 resumes at 112.300. A channel without exactly three digits
        // gives zeros.
        const char16_t* expected;
    } cases[] = {
        {u"017X", u"108.000"}, {u"017Y", u"108.050"}, {u"059X", u"112.200"}, {u"070Y", u"112.350"},
        {u"126X", u"117.900"}, {u"17X", u"000.000"},  {u"0170X", u"000.000"}, {u"", u"000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(dmeChannelToFrequencyText(c.channel), c.expected);
}

}  // namespace
