// The key commands reach the cockpit's own targets: the FCU knobs, buttons and value commands.
#include "frame/wiring/command_targets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/shared_data.h"
#include "frame/wiring/key_commands.h"
#include "systems/autoflight_logic.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

AutoflightLogic& af() { return *sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

TEST_F(SpineTest, KeyCommandsTurnTheFcuKnobsAndSetItsValues) {
    start({"System", "Flight Control Unit"});
    sim->runFrame();
    int altitude = af().getSelectedAltitude();
    dispatchCommand(32);   // altitude knob, one step up
    EXPECT_GT(af().getSelectedAltitude(), altitude);
    int up = af().getSelectedAltitude();
    dispatchCommand(33);   // and one step down
    EXPECT_EQ(af().getSelectedAltitude(), altitude);
    EXPECT_NE(up, altitude);

    double value = 12000;
    dispatchCommand(98, &value);   // the altitude value command
    EXPECT_EQ(af().getSelectedAltitude(), 12000);
    double notANumber = std::nan("");
    dispatchCommand(98, &notANumber);
    EXPECT_EQ(af().getSelectedAltitude(), 12000) << "a value that is no number is refused";
    double huge = 1e300;
    dispatchCommand(98, &huge);
    EXPECT_EQ(af().getSelectedAltitude(), 41000) << "one out of range is held to the knob's range";
}

}  // namespace
