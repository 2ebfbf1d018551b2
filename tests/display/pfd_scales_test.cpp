// The tapes, the ILS scales and the compass disc of the generic primary
// flight display as drawn from the host's values.
#include <string>

#include "tests/display/pfd_fixture.h"

namespace {

using pfd_test::PfdTest;
using platform::gfx::RecordOp;

constexpr int kIas = 61, kBaroAltitude = 74, kLocalizerValid = 851, kGlideslopeValid = 852;
constexpr int kNav1Signal = 49, kNav1Ident = 47, kApHeading = 107, kHeadingHold = 106;

TEST_F(PfdTest, SpeedTapeOfTheDefaults) {
    configure("[PFD]\r\n");
    setToken(kIas, 200);
    powerUp();
    // Every 5 kt from 110 below to 110 above, big every 10, labels every 20.
    auto ticks = lastFrame().withPenTag(kPfdPenSpeedTape).find(RecordOp::line);
    ASSERT_EQ(ticks.size(), 45u + 1u) << "and the vertical line";
    int big = 0;
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
        const float length = ticks[i].localPoints[1].x;
        EXPECT_TRUE(length == -40 || length == -20) << length;
        big += length == -40 ? 1 : 0;
    }
    EXPECT_EQ(big, 23);
    auto labels = lastFrame().withFontTag(kPfdFontSpeedTape);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[0].text.text, u"100");
    // 200 kt stands on the tape's centre (500) at the right edge (180), labels 80 left of it.
    auto centre = labels.findText(u"200");
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_NEAR(centre[0].layoutPoints[0].x, 100, 0.01);
    EXPECT_NEAR(centre[0].layoutPoints[0].y, 500, 0.01);
    // Below SpeedMin the tape stops at 30 kt.
    setToken(kIas, 0);
    frame();
    EXPECT_EQ(lastFrame().withFontTag(kPfdFontSpeedTape).findText(u"040").size(), 1u);
    EXPECT_TRUE(lastFrame().withFontTag(kPfdFontSpeedTape).findText(u"020").empty());
}

TEST_F(PfdTest, AltitudeTapeLabelStyles) {
    struct Case {
        const char* style;
        const char16_t* label;   // of 12300 ft
    };
    for (const Case& c : {Case{"FULL", u"12300"}, Case{"HUNDREDS", u"123"}, Case{"THOUSANDS", u"12"},
                          Case{"HUNDREDTH", u"300"}, Case{"THOUSANDTH", u"2300"}}) {
        configure(std::string("[PFD]\r\nAltitudeTapeDisplay=") + c.style + "\r\n");
        setToken(kBaroAltitude, 12300);
        frame();
        powerUp();
        auto labels = lastFrame().withFontTag(kPfdFontAltitudeTape);
        ASSERT_EQ(labels.size(), 7u) << c.style << ": every 100 ft, 300 ft either side";
        EXPECT_EQ(labels[3].text.text, c.label) << c.style;
        EXPECT_NEAR(labels[3].layoutPoints[0].y, 500, 0.01);
    }
    configure("[PFD]\r\nAltitudeTapeLabelStep=0\r\n");
    frame();
    EXPECT_TRUE(lastFrame().withFontTag(kPfdFontAltitudeTape).empty()) << "no labels, only small ticks";
}

TEST_F(PfdTest, IlsScalesOnSignal) {
    configure("[PFD]\r\n");
    setToken(kLocalizerValid, 1);
    setToken(kGlideslopeValid, 0);
    powerUp();
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenIlsScale).empty()) << "a localizer alone shows no scale";
    setToken(kGlideslopeValid, 1);
    frame();
    // Two scales of four marks and a centre line; the index diamonds in their own pen.
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenIlsScale).find(RecordOp::ellipse).size(), 8u);
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenIlsIndicator).find(RecordOp::polygon).size(), 2u);
    configure("[PFD]\r\nILSDisplay=ALWAYS\r\n");
    setToken(kGlideslopeValid, 0);
    frame();
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenIlsIndicator).size(), 2u);
}

TEST_F(PfdTest, DiscPointersAndHeadingLine) {
    configure("[PFD]\r\nVOR1ArrowShape=THIN\r\nHeadingLineStyle=FULL\r\nHeadingLineTime=10\r\n");
    display->shared.setInt(kSlotLeftNavaidVor, 1);
    setToken(kNav1Signal, 1);
    host.sim().tokens().setText(kNav1Ident, "FFM");
    powerUp();
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenVor1Needle).size(), 3u) << "a thin VOR 1 pointer with its open head";
    display->shared.setInt(kSlotLeftNavaidVor, 0);
    frame();
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenVor1Needle).empty()) << "the left selector is not on VOR";
    // The course pointer is always there, in the OBI pen.
    EXPECT_FALSE(lastFrame().withPenTag(kPfdPenObiNeedle).empty());

    // A new selected heading shows the heading line for 10 s of simulation time.
    setToken(kApHeading, 90);
    frame();
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenHeadingLine).size(), 1u);
    for (int i = 0; i < 18 * 9; ++i) frame();
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenHeadingLine).size(), 1u);
    for (int i = 0; i < 18 * 2; ++i) frame();
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenHeadingLine).empty());
    // With heading hold on, the engaged pen.
    setToken(kHeadingHold, 1);
    setToken(kApHeading, 120);
    frame();
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenHeadingLineEngaged).size(), 1u);
}

}  // namespace
