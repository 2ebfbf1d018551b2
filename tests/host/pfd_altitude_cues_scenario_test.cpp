// The PFD's altitude cues flown over Munich, read off the pictures the way a
// pilot reads them: the next flap setting's speed marks in amber at the speed
// tape's line, the altitude window's outline flashing while the selected
// altitude nears and steady once levelled, amber on a deviation from it, the
// window's digits amber at or below the MDA, and the tape's chevrons and
// borders beside the altitude scale.
#include <gtest/gtest.h>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/picture_pixels.h"

namespace {

using picture_pixels::Box;
using picture_pixels::kAmber;
using picture_pixels::kGreen;
using picture_pixels::kWhite;
using picture_pixels::kYellow;
using picture_pixels::pixelsOf;

// Places of the shipped PFD layout (1024 x 1024): the window's outline along
// its top edge and the drum's, the window's digits, the speed tape's line
// with the marks left of it, a chevron's upper stroke left of the altitude
// tape at the window's height, the top border reaching past the tape's box.
constexpr Box kWindowTop{760, 407, 826, 414}, kDrumTop{836, 389, 876, 396};
constexpr Box kWindowDigits{755, 416, 830, 466};
constexpr Box kSpeedTapeLine{172, 200, 202, 680};
constexpr Box kChevron{708, 427, 724, 437};
constexpr Box kBorderLeft{719, 198, 729, 203}, kBorderRight{832, 198, 850, 203};

class PfdAltitudeCuesScenarioTest : public DatabaseScenarioTest {};

TEST_F(PfdAltitudeCuesScenarioTest, ThePfdShowsTheAltitudeCuesAndTheCautionsInAmber) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/pfd-altitude-cues.scn")) << runner.error() << "\n"
                                                                                     << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const auto picture = [&](const char* name) { return folder.path() / name; };

    const auto level = picture("pfd-cues-level.png");
    EXPECT_GT(pixelsOf(level, kAmber, kSpeedTapeLine), 20) << "the next flap setting's speed marks in amber";
    EXPECT_GT(pixelsOf(level, kYellow, kWindowTop), 60) << "level: the window's outline steady";

    // Nearing the FCU altitude: the first picture in the outline's dark half
    // second, the second three quarters of a second later in its light one.
    const auto dark = picture("pfd-cues-nearing-1.png"), light = picture("pfd-cues-nearing-2.png");
    EXPECT_EQ(pixelsOf(dark, kYellow, kWindowTop), 0) << "the outline in the background colour";
    EXPECT_EQ(pixelsOf(dark, kYellow, kDrumTop), 0);
    EXPECT_GT(pixelsOf(light, kYellow, kWindowTop), 60) << "the outline in the window colour";
    EXPECT_GT(pixelsOf(light, kYellow, kDrumTop), 30);

    const auto levelOff = picture("pfd-cues-level-off.png");
    EXPECT_GT(pixelsOf(levelOff, kYellow, kWindowTop), 60) << "captured: steady";
    EXPECT_GT(pixelsOf(levelOff, kGreen, kWindowDigits), 150) << "above any minimum: green digits";
    EXPECT_EQ(pixelsOf(levelOff, kAmber, kWindowDigits), 0);
    EXPECT_GT(pixelsOf(levelOff, kWhite, kChevron), 6) << "the chevron at the labelled 4500 ft";
    EXPECT_GT(pixelsOf(levelOff, kWhite, kBorderLeft), 6) << "the top border reaching left of the tape";
    EXPECT_GT(pixelsOf(levelOff, kWhite, kBorderRight), 10) << "and right of it";

    const auto belowMda = picture("pfd-cues-below-mda.png");
    EXPECT_GT(pixelsOf(belowMda, kAmber, kWindowDigits), 150) << "at or below the MDA: amber digits";
    EXPECT_EQ(pixelsOf(belowMda, kGreen, kWindowDigits), 0);
    EXPECT_GT(pixelsOf(belowMda, kYellow, kWindowTop), 60) << "the outline still steady";

    const auto deviation = picture("pfd-cues-deviation.png");
    EXPECT_GT(pixelsOf(deviation, kAmber, kWindowTop), 60) << "400 ft off the FCU altitude in ALT: amber outline";
    EXPECT_EQ(pixelsOf(deviation, kYellow, kWindowTop), 0);
}

}  // namespace
