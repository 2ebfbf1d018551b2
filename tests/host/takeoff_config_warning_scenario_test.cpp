// TOGA with the flaps up at Amsterdam's runway 06, read off the pictures the
// way a pilot reads them: "CONFIG" in red on the E/WD's warning area and the
// master warning light lit red on the glareshield, dark again once the levers
// are back at idle with the flaps set.
#include <gtest/gtest.h>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/picture_pixels.h"

namespace {

using picture_pixels::Box;
using picture_pixels::pixelsOf;
using picture_pixels::Rgb;

constexpr Rgb kWarningRed{255, 0, 0};
// The E/WD's warning area: the first line's "CONFIG" title (1024 x 1024).
constexpr Box kConfigTitle{20, 688, 155, 730};
// The master warning light of the warnings gauge (110 x 120): its upper lamp.
constexpr Box kMasterWarningLamp{12, 10, 98, 52};

// Pixels of the lamp in its lit red; the unlit lamp and the frame are grey.
int litRed(const std::filesystem::path& png) {
    int n = 0;
    for (const Rgb red : {Rgb{230, 50, 40}, Rgb{210, 40, 30}, Rgb{250, 60, 50}}) n += pixelsOf(png, red, kMasterWarningLamp);
    return n;
}

class TakeoffConfigWarningScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        runner.setArtworkFolder(VELTRA_BINARY_DIR "/artwork");
    }
};

TEST_F(TakeoffConfigWarningScenarioTest, TogaWithTheFlapsUpShowsConfigInRedWithTheMasterWarningLit) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/takeoff-config-warning.scn")) << runner.error() << "\n"
                                                                                          << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const auto picture = [&](const char* name) { return folder.path() / name; };

    EXPECT_GT(pixelsOf(picture("takeoff-config-warning-ewd.png"), kWarningRed, kConfigTitle), 150)
        << "\"CONFIG\" in red";
    const int lit = std::max(litRed(picture("takeoff-config-warning-light-1.png")),
                             litRed(picture("takeoff-config-warning-light-2.png")));
    EXPECT_GT(lit, 500) << "the master warning light lit in one of the flash's halves";
    EXPECT_LT(litRed(picture("takeoff-config-warning-light-off.png")), 50) << "idle and flaps 1: the light goes out";
}

}  // namespace
