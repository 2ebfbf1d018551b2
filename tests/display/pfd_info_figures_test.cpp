// The generic primary flight display's figures of host quantities (the
// autopilot heading, the ground speed, the vertical speed): a number the host
// sends far beyond what an int holds shows as the figure at the end of the
// range on its own side, never as one of the other sign or as zero.
#include <string>
#include <vector>

#include "platform/gauge/host_tokens.h"
#include "tests/display/pfd_fixture.h"

namespace token = platform::gauge::token;

namespace {

using pfd_test::PfdTest;
using platform::gfx::RecordOp;

TEST_F(PfdTest, FiguresOfHostQuantitiesBeyondAnIntKeepTheirSign) {
    configure("[PFD]\r\nInfoAPHeadingPosition=100,100\r\nInfoGSPosition=100,200\r\nInfoVSPosition=100,300\r\n");
    powerUp();
    struct Case {
        const char* what;
        int tokenId;
        int item;
        double hostValue;
        const char16_t* ordinary;   // the figure at the ordinary value below
        double ordinaryValue;
    };
    // Ground speed and vertical speed in the host's units (the ordinary values give 250 kt and -1250 ft/min, shown in whole hundreds).
    const Case cases[] = {
        {"autopilot heading", token::kAutopilotHeading, kInfoApHeading, 1e300, u"270", 270.0},
        {"ground speed", token::kBodyVelocityZ, kInfoGs, 2.5e297, u"250", 250.2 / 0.5926355},
        {"vertical speed", token::kVerticalSpeed, kInfoVs, -2.5e297, u"-1200", -1250.0 / 0.768946875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto figure = [&] {
            const auto texts = lastFrame().withFontTag(kPfdFontInfoFirst + c.item).find(RecordOp::string).texts();
            return texts.empty() ? std::u16string() : texts.back();
        };
        setToken(c.tokenId, c.ordinaryValue);
        frame();
        EXPECT_EQ(figure(), c.ordinary);

        setToken(c.tokenId, c.hostValue);
        frame();
        const std::u16string shown = figure();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0] == u'-', c.hostValue < 0) << std::string(shown.begin(), shown.end());
        EXPECT_GE(shown.size(), 9u) << "a figure near the end of the range: " << std::string(shown.begin(), shown.end());
        setToken(c.tokenId, c.ordinaryValue);
    }
}

}  // namespace
