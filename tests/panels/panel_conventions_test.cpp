// A small panel gauge built with the panel conventions: lighting frames, a
// push-button that clicks and toggles, and a selector that stops at its ends.
#include "panels/panel_conventions.h"

#include <gtest/gtest.h>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_elements.h"
#include "platform/gauge/service_ids.h"
#include "platform/sound/sound_mixer.h"
#include "systems/sound_manager.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/systems/test_cockpit.h"

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

// The test panel: a day background, the night icon, one push-button light and a three-position selector.
bool buttonOn = false;
panel::Selector selector(0, 2, 0);
panel::LightingWatch watch;

// The frame is 0 dark or 1 lit, plus 2 at night. Without power the lamp is dark even when buttonOn
// is true, so the night frame is then 2 and not 3.
double buttonFrame(ElementHeader*) { return panel::lightFrame(buttonOn); }
// The 3 is the number of positions and so the offset to the night frames: position 1 is frame 1 by
// day and 1 + 3 = 4 at night. The element's frameCount of 6 has to match.
double selectorFrame(ElementHeader*) { return panel::selectorFrame(selector.position(), 3); }
double nightFrame(ElementHeader* e) { return getLightingFrame(e); }
bool pressButton(const MouseRect*, std::uint32_t) {
    panel::playClick(panel::Click::Button);
    buttonOn = !buttonOn;
    return true;
}
// The right button turns down and any other flag turns up. A turn blocked at an end still returns
// true.
bool turnSelector(const MouseRect*, std::uint32_t flags) {
    selector.step(flags & platform::gauge::kMouseRightSingle ? -1 : 1);
    return true;
}

ElementHeader selectorElement{.kind = platform::gauge::ElementKind::Icon, .frameCount = 6, .callback = selectorFrame};
// Element lists end in a null pointer. The chain is written from its far end, selector first,
// because each list needs the address of an element already defined.
ElementHeader* const afterButton[] = {&selectorElement, nullptr};
ElementHeader buttonElement{
    .kind = platform::gauge::ElementKind::Icon, .frameCount = 4, .callback = buttonFrame, .children = afterButton};
ElementHeader* const afterNight[] = {&buttonElement, nullptr};
ElementHeader nightElement{
    .kind = platform::gauge::ElementKind::Icon, .frameCount = 2, .callback = nightFrame, .children = afterNight};
ElementHeader* const afterBackground[] = {&nightElement, nullptr};
ElementHeader background{.kind = platform::gauge::ElementKind::StaticImage, .children = afterBackground};
ElementHeader* const elements[] = {&background, nullptr};
// The left half is the button and the right half the selector; the empty entry ends the list. The
// tests take areas[1] and areas[2] by index, so the order matters.
const MouseRect areas[] = {
    {.kind = platform::gauge::MouseRectKind::Parent, .width = 100, .height = 50},
    {.kind = platform::gauge::MouseRectKind::Child, .width = 50, .height = 50,
     .mouseFlags = platform::gauge::kMouseLeftSingle, .callback = pressButton},
    {.kind = platform::gauge::MouseRectKind::Child, .x = 50, .width = 50, .height = 50,
     .mouseFlags = platform::gauge::kMouseLeftSingle | platform::gauge::kMouseRightSingle, .callback = turnSelector},
    {},
};
GaugeHeader testPanel{.name = "Test Panel", .elementList = elements, .mouseRects = areas};

using test_cockpit::PoweredSystems;

class PanelConventionsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({"System", "Flight Control Unit"});
        // The gauge's state is at file scope and outlives a fixture, so it is put back before each
        // test.
        buttonOn = false;
        selector = panel::Selector(0, 2, 0);
        watch = panel::LightingWatch();
        // A powered aircraft and a sound manager whose plays the test can see.
        delete sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
        // The slot now holds the address of a fixture member and not a heap object, so TearDown
        // has to clear it before the base class shuts down.
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, &systems);
        test_cockpit::useRecordingSoundManager(mixer);
    }
    void TearDown() override {
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, nullptr);
        SpineTest::TearDown();
    }
    int plays() const {
        int n = 0;
        for (const auto& e : mixer.events()) n += e.kind == platform::sound::SoundEventKind::Play;
        return n;
    }
    double frame(ElementHeader& e) { return e.callback(&e); }
    PoweredSystems systems;
    platform::sound::SoundMixer mixer;
};

TEST_F(PanelConventionsTest, LightingFramesFollowTheLightingSlotsAndPower) {
    struct Case {
        int night, second, powered;
        bool on;
        int button, selectorAt1, three;
    };
    // In the last row both slots are 1: threeStateFrame adds the offset twice, 1 + 2 * 3 = 7,
    // while the selector's frame stays at 4.
    const Case cases[] = {
        {0, 0, 1, false, 0, 1, 1}, {0, 0, 1, true, 1, 1, 1}, {1, 0, 1, true, 3, 4, 4},
        {1, 0, 0, true, 2, 4, 4},  {0, 0, 0, true, 0, 1, 1}, {1, 1, 1, true, 3, 4, 7},
    };
    selector.set(1);
    for (const Case& c : cases) {
        sharedData().setInt(kSlotPanelLighting, c.night);
        sharedData().setInt(kSlotPanelLighting2, c.second);
        systems.powered = c.powered;
        buttonOn = c.on;
        EXPECT_EQ(frame(buttonElement), c.button);
        EXPECT_EQ(frame(selectorElement), c.selectorAt1);
        EXPECT_EQ(panel::threeStateFrame(1, 3), c.three);
        EXPECT_EQ(frame(nightElement), c.night);
    }
}

TEST_F(PanelConventionsTest, ALightingChangeRedrawsTheGaugeOnce) {
    sharedData().setInt(kSlotPanelLighting, 0);
    // This call gives the watch its starting lighting, so its result is not checked; the next one,
    // with the same lighting, must report no change.
    watch.beforeDraw(&testPanel);
    background.imageFlags = platform::gauge::kImageOnScreen;
    EXPECT_FALSE(watch.beforeDraw(&testPanel));
    EXPECT_EQ(background.imageFlags, platform::gauge::kImageOnScreen);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_TRUE(watch.beforeDraw(&testPanel));
    // A change is signalled by clearing the on-screen bit of the gauge's first element. Setting
    // the bit again stands for the redraw, after which the watch stays quiet.
    EXPECT_EQ(background.imageFlags & platform::gauge::kImageOnScreen, 0u);
    background.imageFlags = platform::gauge::kImageOnScreen;
    EXPECT_FALSE(watch.beforeDraw(&testPanel));
}

TEST_F(PanelConventionsTest, ClicksPlayAndSelectorsStopAtTheirEnds) {
    EXPECT_TRUE(areas[1].callback(&areas[1], platform::gauge::kMouseLeftSingle));
    EXPECT_TRUE(buttonOn);
    EXPECT_EQ(plays(), 1);

    const MouseRect& knob = areas[2];
    knob.callback(&knob, platform::gauge::kMouseRightSingle);   // already at 0: nothing
    EXPECT_EQ(selector.position(), 0);
    EXPECT_EQ(plays(), 1);
    for (int i = 0; i < 3; ++i) {   // the third finds it at 2: nothing
        knob.callback(&knob, platform::gauge::kMouseLeftSingle);
        mixer.advance(1.0);          // each click has ended before the next
    }
    EXPECT_EQ(selector.position(), 2);
    // One play from the button and two from the steps 0 to 1 and 1 to 2; the blocked turns add
    // none.
    EXPECT_EQ(plays(), 3);
    // Setting the position it already has is no change: false, and no click.
    EXPECT_FALSE(selector.set(2));
    EXPECT_EQ(plays(), 3);
}

TEST_F(PanelConventionsTest, DayAndNightCopiesHideEachOther) {
    ElementHeader day{}, night{};
    sharedData().setInt(kSlotPanelLighting, 1);
    // The flag says whether the copy is the night one; at night the day copy gets the hidden bit.
    panel::showForLighting(&day, false);
    panel::showForLighting(&night, true);
    EXPECT_NE(day.imageFlags & platform::gauge::kImageHidden, 0u);
    EXPECT_EQ(night.imageFlags & platform::gauge::kImageHidden, 0u);
}

}  // namespace
