// The baro panel through the host's mouse areas and key commands: the unit
// switch, the knob's push, pull and turns, the window and STD forcing 1013.25.
#include "frame/wiring/key_commands.h"
#include "platform/gauge/host_tokens.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
// The tests set the host's altimeter and the shared unit and standard flags, act on the panel by
// mouse or key command, and check the flags, the events sent to the host, the sounds and the
// window. The host's setting changes only through setHost(), so a turn of the knob shows up as an
// event and not as a new number in the window. Drawing the panel in STD can itself send an event,
// so the order of drawing and reading events matters.
constexpr const char* kBaro = "Baro";

class BaroPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kBaro});
    }
    // Both units are written from one pressure so that they agree whichever the panel shows: 1020
    // / 33.8639 gives 30.12 inHg.
    void setHost(double hpa) {
        sim->tokens().setDouble(token::kAltimeterHpa, hpa);
        sim->tokens().setDouble(token::kAltimeterInHg, hpa / 33.8639);
        refresh();
    }
};

TEST_F(BaroPanelTest, ClicksChangeUnitAndStdAndTurnTheHostSetting) {
    struct Case {
        int x, y;
        std::uint32_t flags;
        int unit, standard;                // before
        int unitAfter, standardAfter;
        std::vector<std::string> sent;     // host events
        std::vector<std::string> sounds;
        const char* window;                // after, host at 1020 hPa
    };
    // Unit 1 is hPa and 0 is inHg. In hPa the panel works out the new setting itself: 1020 x 16 =
    // 16320, so one step up is 1021 x 16 = 16336 and one down is 1019 x 16 = 16304. In inHg it
    // sends just a step event with 0.
    const Case cases[] = {
        {100, 100, kRight, 1, 0, 1, 1, {}, {kPull}, " Std  "},                     // pull: STD
        {100, 100, kLeft, 1, 1, 1, 0, {}, {kButton}, " 1020 "},                    // push: QNH, unchanged
        {130, 80, kLeft, 1, 1, 1, 1, {}, {kRotary}, " Std  "},                     // a turn in STD does nothing
        {130, 80, kLeft, 1, 0, 1, 0, {"66040 16336"}, {kRotary}, " 1020 "},        // +1 hPa, sixteenths
        {70, 80, kLeft, 1, 0, 1, 0, {"66040 16304"}, {kRotary}, " 1020 "},
        {130, 80, kLeft, 0, 0, 0, 0, {"65883 0"}, {kRotary}, "30.12 "},            // inHg steps by the host
        {100, 100, kWheelDown, 0, 0, 0, 0, {"65884 0"}, {kRotary}, "30.12 "},
        {20, 120, kLeft, 1, 0, 1, 0, {}, {}, " 1020 "},                            // hPa already: no click
        {20, 80, kLeft, 1, 0, 0, 0, {}, {kSwitch}, "30.12 "},
    };
    for (const Case& c : cases) {
        setHost(1020.0);
        sharedData().setInt(kSlotBaroUnit, c.unit);
        sharedData().setInt(kSlotBaroStandard, c.standard);
        settle();
        ASSERT_TRUE(click(kBaro, c.x, c.y, c.flags)) << c.x << "," << c.y;
        EXPECT_EQ(sharedData().getInt(kSlotBaroUnit), c.unitAfter) << c.x << "," << c.y;
        EXPECT_EQ(sharedData().getInt(kSlotBaroStandard), c.standardAfter) << c.x << "," << c.y;
        // The events are read before text() draws the window. With STD on and the host at 1020,
        // drawing would add the event that moves the host to 1013.25, and the STD rows expect
        // none.
        EXPECT_EQ(events(), c.sent) << c.x << "," << c.y;
        EXPECT_EQ(clicks(), c.sounds) << c.x << "," << c.y;
        EXPECT_EQ(text(kBaro, 26, 24), c.window) << c.x << "," << c.y;
        EXPECT_EQ(text(kBaro, 16, 6), c.standardAfter ? "" : "BARO       ");
        EXPECT_EQ(frame(kBaro, 5222, 8, 66), 1 - c.unitAfter);
    }
}

TEST_F(BaroPanelTest, StdMovesTheHostTo1013WhenDrawnAndKeyCommandsReachThePanel) {
    setHost(1020.0);
    dispatchCommand(48);   // pull
    // The mark comes after the command, so the one event found below was sent by the drawing:
    // 1013.25 x 16 = 16212.
    mark();
    EXPECT_EQ(text(kBaro, 26, 24), " Std  ");
    EXPECT_EQ(events(), std::vector<std::string>{"66040 16212"});
    setHost(1013.25);
    mark();
    EXPECT_EQ(text(kBaro, 26, 24), " Std  ");
    EXPECT_TRUE(events().empty()) << "at 1013.25 there is nothing to send";
    // The starting unit is read and not assumed, and the toggle must give the other one.
    const int unit = sharedData().getInt(kSlotBaroUnit);
    dispatchCommand(49);   // push
    dispatchCommand(45);   // toggle the unit
    EXPECT_EQ(sharedData().getInt(kSlotBaroStandard), 0);
    EXPECT_EQ(sharedData().getInt(kSlotBaroUnit), 1 - unit);
    systems.powered = 0;
    EXPECT_EQ(text(kBaro, 26, 24), "") << "no window without power";
}

}  // namespace
