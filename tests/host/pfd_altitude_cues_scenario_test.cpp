// The PFD's altitude cues flown over Munich, read off the pictures the way a
// pilot reads them: the next flap setting's speed marks in amber at the speed
// tape's line, the altitude window's outline flashing while the selected
// altitude nears and steady once levelled, amber on a deviation from it, the
// window's digits amber at or below the MDA, and the tape's chevrons and
// borders beside the altitude scale, the vertical speed needle and digits in
// amber descending fast near the ground, and alpha floor's amber box. The same
// flight's FCU pictures show the legend over the heading window apart from
// "LAT" in heading and track mode.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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
constexpr Box kFirstFmaBoxTop{50, 8, 220, 19};
constexpr Box kLowerVsScale{880, 445, 962, 660};   // the needle and its digits while descending

class PfdAltitudeCuesScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
};

// The words of the FCU's legend row over the heading window: runs of columns
// holding the legends' amber ink, split where at least `gap` columns hold none.
std::vector<std::pair<int, int>> legendWords(const std::filesystem::path& png, int gap) {
    constexpr int kX0 = 300, kX1 = 520, kY0 = 8, kY1 = 32;
    std::vector<std::pair<int, int>> words;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int last = -1000;
        for (int x = kX0; x < kX1; ++x) {
            bool ink = false;
            for (int y = kY0; y < kY1 && !ink; ++y) {
                const unsigned char* p = data + y * stride + 4 * x;   // B, G, R, A
                ink = p[2] > 180 && std::abs(p[1] - 150) < 40 && p[0] < 60;
            }
            if (!ink) continue;
            if (x - last > gap) words.push_back({x, x});
            words.back().second = x;
            last = x;
        }
    }
    cairo_surface_destroy(s);
    return words;
}

TEST_F(PfdAltitudeCuesScenarioTest, ThePfdShowsTheAltitudeCuesAndTheCautionsInAmberAndTheFcuItsLegendsApart) {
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

    // 2800 ft/min down below 2500 ft of radio height: needle and digits amber.
    const auto vsHigh = picture("pfd-cues-vs-high.png");
    EXPECT_GT(pixelsOf(vsHigh, kAmber, kLowerVsScale), 60) << "the needle and the digits in amber";
    EXPECT_EQ(pixelsOf(vsHigh, kGreen, kLowerVsScale), 0) << "no green needle";
    EXPECT_EQ(pixelsOf(level, kAmber, kLowerVsScale), 0) << "level: no amber";

    // Below the stall speed: "A.FLOOR" boxed in amber in the annunciator's first column.
    EXPECT_GT(pixelsOf(picture("pfd-cues-alpha-floor.png"), kAmber, kFirstFmaBoxTop), 100) << "the A.FLOOR box";
    EXPECT_EQ(pixelsOf(level, kAmber, kFirstFmaBoxTop), 0);

    // "HDG" or "TRK", then "LAT": two words with a blank's width between them.
    for (const char* name : {"fcu-heading.png", "fcu-track.png"}) {
        const auto words = legendWords(picture(name), 5);
        ASSERT_EQ(words.size(), 2u) << name;
        EXPECT_GE(words[1].first - words[0].second, 8) << name << ": the legend runs into \"LAT\"";
    }
}

}  // namespace
