// The icon bar's fading and its buttons, the arrows, the pedestal back's hide
// button, the flood light, the master warning and caution lights, and the
// weather radar's power switch with its warm-up, on the stand-in host.
#include <algorithm>

#include "panels/cockpit_switches.h"
#include "panels/master_lights.h"
#include "panels/small_panels.h"
#include "panels/weather_radar_switch.h"
#include "tests/panels/panels_fixture.h"

namespace {

using namespace panels_test;
constexpr const char* kIconBar = "Icon Bar";
constexpr const char* kWarnings = "Warnings";

bool warningActive = false, cautionActive = false;
int takeoffTestsEnded = 0;

class SmallPanelsTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({"Flap Lever", kIconBar, "Left Arrow", "Right Arrow", "Pedestal Back", "Flood Light", kWarnings,
                     "Radar"});
        warningActive = cautionActive = false;
        takeoffTestsEnded = 0;
        master_lights::setAlertSource({[] { return warningActive; }, [] { return cautionActive; },
                                       [] { ++takeoffTestsEnded; }});
        for (int id : {250, 9993, 9994, 9995, 10}) sim->windows().add({id, false, false, "window"});
    }
    void TearDown() override {
        master_lights::setAlertSource({});
        PanelsTest::TearDown();
    }
    std::vector<int> iconFrames() {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) out.push_back(static_cast<int>(frame(kIconBar, 5641 + i, 50 * i, 0)));
        return out;
    }
    double warning() { return frame(kWarnings, 5661, 10, 6); }
    double caution() { return frame(kWarnings, 5662, 10, 64); }
    bool visible(int window) { return sim->windows().isVisible(window); }
};

TEST_F(SmallPanelsTest, IconBarShowsItsIconsAndFadesThem) {
    const std::vector<int> hidden(6, 0), shown(6, 1);
    sim->runFrames(1);
    EXPECT_EQ(iconFrames(), hidden);
    click(kIconBar, 120, 25, platform::gauge::kMouseMove);
    EXPECT_EQ(iconFrames(), shown);
    seconds(2.3);
    EXPECT_EQ(iconFrames(), shown);
    seconds(0.4);
    EXPECT_EQ(iconFrames(), hidden) << "2.5 s after the last mouse event";

    // Zoom Panel: both zoom windows, the icon pressed for 2.5 s.
    click(kIconBar, 175, 25);
    sim->runFrames(1);
    EXPECT_TRUE(visible(9993));
    EXPECT_TRUE(visible(9994));
    EXPECT_EQ(iconFrames(), (std::vector<int>{1, 1, 1, 2, 1, 1}));
    seconds(2.7);
    EXPECT_EQ(iconFrames(), hidden);
    // The other registered event shows it pressed but runs nothing.
    click(kIconBar, 25, 25, kRight);
    sim->runFrames(1);
    EXPECT_FALSE(visible(250));
    EXPECT_EQ(iconFrames()[0], 2);
    click(kIconBar, 25, 25);
    sim->runFrames(1);
    EXPECT_TRUE(visible(250));
    // The shown entries are gone 5 s after their time.
    seconds(5.2);
    EXPECT_EQ(iconFrames(), hidden);
    // Passenger views and the MCDU.
    mark();
    click(kIconBar, 225, 25);
    click(kIconBar, 275, 25);
    click(kIconBar, 125, 25);
    sim->runFrames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"66182 0", "66183 0"}));
    EXPECT_TRUE(visible(9995));
}

TEST_F(SmallPanelsTest, ArrowsPedestalBackAndFloodLight) {
    mark();
    click("Left Arrow", 20, 20);
    click("Right Arrow", 20, 20);
    deliver();
    int frontViews = 0;
    const auto& log = sim->keyEvents().log();
    for (std::size_t i = eventMark; i < log.size(); ++i) frontViews += log[i].id == 65674 ? 1 : 0;
    EXPECT_EQ(frontViews, 2);

    click("Pedestal Back", 570, 20);
    sim->runFrames(1);
    EXPECT_TRUE(visible(10));
    EXPECT_EQ(frame("Pedestal Back", 6688, 560, 10), 1);
    seconds(3.2);
    EXPECT_EQ(frame("Pedestal Back", 6688, 560, 10), 0);

    settle();
    click("Flood Light", 60, 43);
    EXPECT_EQ(cockpit_switches::getFloodLight(), 1);
    EXPECT_EQ(named("LV_FloodLight"), 1.0);
    EXPECT_EQ(clicks(), std::vector<std::string>{kRotary});
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame("Flood Light", 5654, 25, 8), 1 + 2);
    sharedData().setInt(kSlotPanelLighting, 0);
    // The variable: a level of 0 or 1; anything else is refused.
    for (double v : {5.0, -1.0}) {
        sim->named().setByName("LV_FloodLight", v);
        refresh();
        EXPECT_EQ(cockpit_switches::getFloodLight(), 1) << v;
    }
    settle();
    sim->named().setByName("LV_FloodLight", 0);
    refresh();
    EXPECT_EQ(cockpit_switches::getFloodLight(), 0);
    EXPECT_EQ(clicks(), std::vector<std::string>{kRotary});
}

TEST_F(SmallPanelsTest, MasterWarningFlashesUntilAcknowledged) {
    const std::string masterWarn = sound(SoundManager::kMasterWarn);
    EXPECT_EQ(warning(), 0);
    warningActive = true;
    // Active for 3 s, then two seconds watched: lit in the first half of every second.
    seconds(3.0);
    int lit = 0, dark = 0;
    std::vector<int> seen;
    for (int i = 0; i < 36; ++i) {
        const double f = warning();
        seen.push_back(static_cast<int>(f));
        (f == 1 ? lit : dark)++;
        refresh();
    }
    EXPECT_GT(lit, 12);
    EXPECT_GT(dark, 12);
    // Frames run in blocks of about half a second.
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1] ? 1 : 0;
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
    EXPECT_NE(std::find(played().begin(), played().end(), masterWarn), played().end());

    // Acknowledged: dark and silent, and a second warning while the first lasts keeps it dark.
    click(kWarnings, 50, 30);
    EXPECT_EQ(takeoffTestsEnded, 1);
    mark();
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(warning(), 0);
        refresh();
    }
    // Once every warning has gone, a new one flashes again.
    warningActive = false;
    warning();
    warningActive = true;
    EXPECT_EQ(warning(), 1);
    // Losing power silences it at once.
    systems.powered = 0;
    mark();
    EXPECT_EQ(warning(), 0);
    EXPECT_EQ(stopped(), std::vector<std::string>{masterWarn});
}

TEST_F(SmallPanelsTest, MasterCautionFlashesWithoutSoundAndTakesTheLighting) {
    cautionActive = true;
    sharedData().setInt(kSlotPanelLighting, 1);
    const double first = caution();
    EXPECT_EQ(first, 1 + 2);
    click(kWarnings, 50, 90);
    EXPECT_EQ(caution(), 0 + 2);
    sharedData().setInt(kSlotPanelLighting, 0);
    EXPECT_EQ(takeoffTestsEnded, 0);
    cautionActive = false;
    EXPECT_EQ(caution(), 0);
    cautionActive = true;
    EXPECT_EQ(caution(), 1);
    systems.powered = 0;
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(caution(), 0) << "unpowered: no lighting offset";
    sharedData().setInt(kSlotPanelLighting, 0);
}

TEST_F(SmallPanelsTest, RadarWarmsUpForEightSeconds) {
    using weather_radar_switch::radarPanelState;
    click("Radar", 60, 38);
    EXPECT_EQ(radarPanelState(), weather_radar_switch::kWarmingUp);
    EXPECT_EQ(frame("Radar", 5672, 40, 8), 1);
    seconds(4.0);
    click("Radar", 60, 38);
    EXPECT_EQ(radarPanelState(), weather_radar_switch::kOff) << "off again within the warm-up";
    seconds(6.0);
    EXPECT_EQ(radarPanelState(), weather_radar_switch::kOff);
    click("Radar", 60, 38);
    seconds(7.5);
    EXPECT_EQ(radarPanelState(), weather_radar_switch::kWarmingUp) << "the warm-up starts anew";
    seconds(1.0);
    EXPECT_EQ(radarPanelState(), weather_radar_switch::kOn);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame("Radar", 5672, 40, 8), 1 + 2);
    sharedData().setInt(kSlotPanelLighting, 0);
}

}  // namespace
