// The primary flight display's rules, each as a table of the cases that
// decide it.
#include <gtest/gtest.h>

#include "efis/pfd_display_rules.h"

namespace {

using namespace pfd_rules;

TEST(PfdDisplayRulesTest, IrsValidByAlignmentExperienceAndPower) {
    struct Case {
        int previous, alignment, experience;
        bool off;
        // Wherever the rule decides by itself, the previous value is the opposite of the expected
        // one, so an implementation that merely kept it would fail. The last row covers keeping,
        // once for 0 and once for 1.
        int valid;
    } cases[] = {
        {0, 2, 1, false, 1}, {0, 2, 1, true, 1},    // aligned: valid whatever the power
        {0, 0, 0, false, 1}, {0, 1, 0, true, 1},    // the easy experience: valid from the first frame
        {1, 0, 1, false, 0},                        // not aligned
        {1, 1, 1, true, 0},                         // aligning, display off
        {0, 1, 1, false, 0}, {1, 1, 1, false, 1},   // aligning, powered: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(irsValid(c.previous, c.alignment, c.experience, c.off), c.valid)
            << c.previous << " " << c.alignment << " " << c.experience << " " << c.off;
}

TEST(PfdDisplayRulesTest, RadioAltitudeTextAndAlertHeight) {
    struct Case {
        int feet;
        const char16_t* text;
    } cases[] = {{7, u"7"}, {10, u"10"}, {13, u"10"}, {47, u"45"}, {50, u"50"}, {59, u"50"}, {123, u"120"},
                 {1500, u"1500"}, {1501, u""}, {-3, u"-3"}};
    for (const Case& c : cases) EXPECT_EQ(radioAltitudeText(c.feet, 1500), c.text) << c.feet;
    EXPECT_EQ(radioAltitudeAlertHeight(-1), 400) << "no decision height";
    // A decision height puts the alert 100 ft above it. Zero counts as a real one and gives 100;
    // only a negative value means none.
    EXPECT_EQ(radioAltitudeAlertHeight(200), 300);
    EXPECT_EQ(radioAltitudeAlertHeight(0), 100);
}

TEST(PfdDisplayRulesTest, SrsCommandHeldBetweenNineAndEighteenNoseUp) {
    // Host sign: nose up is negative.
    struct Case {
        double command, held;
    } cases[] = {{-25, -18}, {-5, -9}, {-12, -12}, {3, -9}, {-18, -18}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(srsPitchCommand(c.command, 9, 18), c.held) << c.command;
    EXPECT_DOUBLE_EQ(srsPitchCommand(-12, 18, 9), -18) << "limits given the wrong way round: the minimum stands";
}

TEST(PfdDisplayRulesTest, BarsSlideFiveUnitsAFrame) {
    float shown = 0;
    int frames = 0;
    // The exact comparison works because steps of 5 are exact in a float and the last one lands on
    // 40. The limit of 100 ends the loop if the bar never arrives.
    while (shown != 40.0f && frames < 100) {
        shown = slewBar(shown, 40.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 8) << "a 40-unit step takes 8 frames";
    EXPECT_FLOAT_EQ(slewBar(10, 7), 7) << "within 5 it takes the target";
    EXPECT_FLOAT_EQ(slewBar(10, -10), 5);
}

TEST(PfdDisplayRulesTest, SpeedTrendArrowFromThreeKnots) {
    struct Case {
        int trend;
        double speed;
        // Three knots either way is enough. At a speed of 30, the third argument, a falling trend
        // is hidden while a rising one still shows.
        bool shown;
    } cases[] = {{2, 150, false}, {-2, 150, false}, {3, 150, true}, {-3, 150, true}, {0, 150, false},
                 {-5, 30, false}, {5, 30, true}};
    for (const Case& c : cases) EXPECT_EQ(speedTrendShown(c.trend, c.speed, 30), c.shown) << c.trend << " " << c.speed;
}

TEST(PfdDisplayRulesTest, VerticalSpeedNeedleOffset) {
    struct Case {
        // Two units per 1000 ft/min up to 2000, one per 1000 up to 4000, then no further: 3000
        // gives 4 + 1 = 5 units, or 50 at a unit of 10. Descent mirrors this.
        double fpm, offsetK;
    } cases[] = {{0, 0}, {1000, 2}, {2000, 4}, {3000, 5}, {4000, 6}, {6000, 6}, {-3000, -5}, {-9000, -6}};
    for (const Case& c : cases) EXPECT_NEAR(vsNeedleOffset(c.fpm, 10.0), c.offsetK * 10.0, 1e-9) << c.fpm;
}

TEST(PfdDisplayRulesTest, VerticalSpeedColourByRadioAltitude) {
    struct Case {
        double fpm, radioAltitude;
        // The permitted descent shrinks near the ground: 1500 ft/min is normal at 3000 ft but not
        // at 800 ft. The last argument limits both directions, and reaching 6500 already counts as
        // outside.
        bool normal;
    } cases[] = {{-1500, 800, false}, {-1500, 3000, true}, {-1100, 800, true}, {-2100, 2000, false},
                 {-1900, 2000, true}, {-6500, 9000, false}, {6400, 9000, true}, {6500, 9000, false}};
    for (const Case& c : cases) EXPECT_EQ(vsNormalRange(c.fpm, c.radioAltitude, 6500), c.normal) << c.fpm << " " << c.radioAltitude;
}

TEST(PfdDisplayRulesTest, AltitudeWindowBelowZero) {
    EXPECT_EQ(altitudeWindowValue(-20, 10), -1) << "\"---\"";
    EXPECT_EQ(altitudeWindowValue(-5, 10), 0) << "digits: the window counts from 0";
    EXPECT_EQ(altitudeWindowValue(12345, 10), 12340);
    EXPECT_EQ(altitudeWindowValue(12345, 0), 12345) << "a zero step reads as 1";
}

TEST(PfdDisplayRulesTest, ValuesAcrossNorthStayNextToTheHeading) {
    struct Case {
        double value, heading, moved;
    } cases[] = {{3, 355, 363}, {355, 3, -5}, {250, 240, 250}, {10, 350, 370}, {180, 0, 180}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(acrossNorth(c.value, c.heading, 50), c.moved) << c.value;
    // The result is the shorter turn from the first heading to the second, positive to the right.
    // Opposite headings give +180.
    EXPECT_DOUBLE_EQ(headingDifference(355, 5), 10);
    EXPECT_DOUBLE_EQ(headingDifference(5, 355), -10);
    EXPECT_DOUBLE_EQ(headingDifference(90, 270), 180);
}

}  // namespace
