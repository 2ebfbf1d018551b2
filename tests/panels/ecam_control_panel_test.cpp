// The ECAM control panel's page keys and lights, and the brightness knobs,
// through the host's mouse areas and the page-key commands.
#include "ecam/sd_page_selector.h"
#include "frame/wiring/key_commands.h"
#include "tests/panels/panels_fixture.h"

namespace {

using namespace panels_test;
constexpr const char* kEcam = "ECAM Control Panel";
constexpr const char* kBrightness = "ECAM Brightness";

class EcamControlPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kEcam, kBrightness, "System Display"});
    }
    SdPageSelector& pages() { return object<SdPageSelector>(kSlotSdPageSelector); }
    double fuelLight() { return frame(kEcam, 5248, 450, 40); }
};

TEST_F(EcamControlPanelTest, APageKeyShowsItsPageAndASecondPressReturnsToAutomatic) {
    struct Case {
        int x, y;
        int night, powered;
        int page;
        bool manual;
        double fuelLight;
    };
    const Case cases[] = {
        {470, 55, 0, 1, 6, true, 1},    // FUEL: the fuel page, its key lit
        {470, 55, 0, 1, 6, false, 0},   // FUEL again: automatic selection from the next frame, light out
        {470, 55, 1, 1, 6, true, 3},    // lit at night
        {160, 55, 1, 1, 1, true, 2},    // ENG: the fuel light goes out
        {470, 55, 0, 0, 6, true, 0},    // unpowered: no light whatever the page
        {470, 55, 1, 0, 6, false, 0},
    };
    for (const Case& c : cases) {
        // The night lighting frame: the host's panel lights on after dark, with power.
        sim->tokens().setDouble(platform::gauge::token::kLocalHour, c.night ? 22.0 : 12.0);
        sim->tokens().setDouble(platform::gauge::token::kPanelLights, 1.0);
        systems.powered = c.powered;
        settle();
        ASSERT_TRUE(click(kEcam, c.x, c.y));
        EXPECT_EQ(pages().getCurrentPage(), c.page) << c.x;
        EXPECT_EQ(pages().isManualSelection() != 0, c.manual) << c.x;
        EXPECT_EQ(fuelLight(), c.fuelLight) << c.x << " night " << c.night << " powered " << c.powered;
        EXPECT_EQ(clicks(), std::vector<std::string>{kButton});
        if (!c.manual) {
            settle();
            EXPECT_NE(pages().getCurrentPage(), c.page) << "the automatic page follows";
        }
    }
}

TEST_F(EcamControlPanelTest, ThePageCommandsTakeTheirPagesAndIgnoreTheRest) {
    dispatchCommand(80);   // EL/AC
    EXPECT_EQ(pages().getCurrentPage(), 4);
    dispatchCommand(81);   // EL/DC, the same ELEC page: back to automatic
    EXPECT_EQ(pages().isManualSelection(), 0);
    dispatchCommand(90);   // CB: no such page
    EXPECT_EQ(pages().isManualSelection(), 0);
    dispatchCommand(88);   // FUEL
    EXPECT_EQ(pages().getCurrentPage(), 6);
}

TEST_F(EcamControlPanelTest, BrightnessKnobsStepTheirDisplayWithinTheRange) {
    struct Case {
        int x;
        float before, after;
        int slot;
        double frameDay;
    };
    const Case cases[] = {
        {70, 1.0f, 1.05f, kSlotEwdBrightness, 3.15},   // upper up
        {25, 1.0f, 0.95f, kSlotEwdBrightness, 2.85},
        {70, 2.0f, 2.0f, kSlotEwdBrightness, 6},       // at full: stays, frame 6
        {133, 0.0f, 0.0f, kSlotSdBrightness, 0},       // lower down at 0
        {178, 0.5f, 0.55f, kSlotSdBrightness, 1.65},
    };
    for (const Case& c : cases) {
        sharedData().setFloat(c.slot, c.before);
        ASSERT_TRUE(click(kBrightness, c.x, 50));
        EXPECT_NEAR(sharedData().getFloat(c.slot), c.after, 1e-5) << c.x;
        const int knobX = c.slot == kSlotEwdBrightness ? 18 : 126;
        EXPECT_NEAR(frame(kBrightness, 5262, knobX, 20), c.frameDay, 1e-4) << c.x;
    }
    sharedData().setFloat(kSlotEwdBrightness, 2.4f);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kBrightness, 5262, 18, 20), 13) << "2 or more at night";
}

}  // namespace
