// The audio management panel: the VHF keys over the host's audio switches,
// their lights, and the keys the host answers itself.
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
constexpr const char* kAudio = "Audio Management Panel";

class AudioPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kAudio});
    }
    void setAudio(int com1, int com2, int both) {
        sim->tokens().setDouble(token::kCom1Selected, com1);
        sim->tokens().setDouble(token::kCom2Selected, com2);
        sim->tokens().setDouble(token::kComReceiveBoth, both);
        refresh();
    }
};

TEST_F(AudioPanelTest, TheVhfKeysSelectTransmitAndReceiveBoth) {
    constexpr int kVhf1X = 50, kVhf2X = 134, kKeyY = 30;
    struct Case {
        int x;
        int com1, com2, both;
        std::vector<std::string> sent;
        double vhf1Light, vhf2Light;   // lit from the host state the events leave
    };
    const Case cases[] = {
        {kVhf2X, 1, 0, 0, {"66466 1"}, 1, 1},                 // COM1 selected, VHF2: receive both
        {kVhf2X, 1, 0, 1, {"66463 0", "66466 0"}, 1, 0},      // again: back to COM1 alone
        {kVhf1X, 1, 0, 0, {}, 1, 0},                          // VHF1 with COM1 alone: nothing
        {kVhf1X, 0, 1, 0, {"66466 1"}, 1, 1},
        {kVhf1X, 0, 0, 0, {"66463 0"}, 1, 0},
    };
    for (const Case& c : cases) {
        setAudio(c.com1, c.com2, c.both);
        settle();
        ASSERT_TRUE(click(kAudio, c.x, kKeyY));
        const std::vector<std::string> sent = events();
        EXPECT_EQ(sent, c.sent) << c.x << " " << c.com1 << c.com2 << c.both;
        EXPECT_EQ(clicks(), std::vector<std::string>{kButton});
        // What the host makes of the events, as its stand-in applies them.
        int com1 = c.com1, com2 = c.com2, both = c.both;
        for (const std::string& e : sent) {
            if (e == "66463 0") com1 = 1, com2 = 0;
            if (e == "66464 0") com1 = 0, com2 = 1;
            if (e == "66466 1") both = 1;
            if (e == "66466 0") both = 0;
        }
        setAudio(com1, com2, both);
        EXPECT_EQ(frame(kAudio, 5302, 20, 16), c.vhf1Light) << c.x;
        EXPECT_EQ(frame(kAudio, 5303, 104, 16), c.vhf2Light) << c.x;
    }
}

TEST_F(AudioPanelTest, TheIdentKeysAreTheHostsAndTheirLightsFollowItsAudioSwitches) {
    ASSERT_TRUE(click(kAudio, 50, 75));   // VOR1: the host sends 65842 itself
    deliver();
    EXPECT_EQ(sim->keyEvents().countOf(65842), 1);
    sim->tokens().setDouble(877, 1);
    sim->tokens().setDouble(881, 1);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kAudio, 5304, 20, 62), 3) << "VOR1 lit at night";
    EXPECT_EQ(frame(kAudio, 5307, 272, 62), 3) << "ILS listens to the same receiver";
    EXPECT_EQ(frame(kAudio, 5306, 188, 62), 3);
    EXPECT_EQ(frame(kAudio, 5308, 356, 62), 2) << "ADF not selected";
    systems.powered = 0;
    EXPECT_EQ(frame(kAudio, 5304, 20, 62), 2) << "no light without power";
}

}  // namespace
