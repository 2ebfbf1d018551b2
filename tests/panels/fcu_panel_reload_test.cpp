// The FCU and FD-LS panels across an unload and a new load of the module on
// the stand-in host: a reloaded cockpit starts from the panels' start state.
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "panels/fcu_panel.h"
#include "panels/fd_ls_panel.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

using fcu_panel::Knob;

// Both tests load the module, change panel state, unload and load again, then check what the
// second load starts with. The panel functions are called without an object, so a value left over
// from the first load would show in the second. One test expects knobs, step selector and heading
// frame back at rest, the other expects the LS switch to come back from the saved settings.
class FcuReloadTest : public SpineTest {
protected:
    void load() {
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit", "FD-LS Switch"}, options);
    }
    // Lives as long as the fixture, so both loads of a test run on the same host folder.
    veltra_test::TempHostFolder folder;
};

TEST_F(FcuReloadTest, KnobStatesStepSelectorAndHeadingFrameStartAtRestAfterAReload) {
    load();
    // These clicks have no release, so the knobs are still pushed and pulled when the module is
    // unloaded.
    fcu_panel::knobCentre(Knob::Speed, fcu_panel::kLeftClick);
    fcu_panel::knobCentre(Knob::Altitude, fcu_panel::kRightClick);
    fcu_panel::selectAltitudeStep(1);
    fcu_panel::turnKnob(Knob::Heading, +1, 0);
    fcu_panel::turnKnob(Knob::Heading, +1, 0);
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    ASSERT_EQ(fcu_panel::knobPushState(Knob::Speed), fcu_panel::kKnobPushed);
    ASSERT_EQ(fcu_panel::knobPushState(Knob::Altitude), fcu_panel::kKnobPulled);
    ASSERT_EQ(fcu_panel::altitudeStep(), 1);
    ASSERT_EQ(fcu_panel::headingTurnFrame(), 2);

    sim->unload();
    load();
    for (Knob knob : {Knob::Speed, Knob::Heading, Knob::Altitude, Knob::VerticalSpeed}) {
        EXPECT_EQ(fcu_panel::knobPushState(knob), fcu_panel::kKnobRest) << static_cast<int>(knob);
    }
    EXPECT_EQ(fcu_panel::altitudeStep(), 0);
    EXPECT_EQ(fcu_panel::headingTurnFrame(), 0);
    EXPECT_EQ(sharedData().getInt(kSlotFcuSpeedShowsMach), 0) << "nothing saved: the FCU shows knots again";
}

TEST_F(FcuReloadTest, TheSavedLsSwitchIsReadAgainAtTheNextLoad) {
    load();
    SettingsStore::setSaveEnabled(true);
    const int before = sharedData().getInt(kSlotLsSwitch);
    fd_ls_panel::toggleIlsDisplaySwitch();
    // The opposite of the start value, so a second load that merely fell back to its default would
    // fail.
    const int saved = before ? 0 : 1;
    ASSERT_EQ(sharedData().getInt(kSlotLsSwitch), saved);

    sim->unload();   // saves the cockpit state with the LS switch
    load();
    EXPECT_EQ(sharedData().getInt(kSlotLsSwitch), saved) << "the first connect of the new load reads the saved switch";
}

}  // namespace
