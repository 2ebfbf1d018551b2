// The panels that write to the hardware FCU themselves: the LS switch sends
// both LS lamps, an EFIS filter button the five filter lamps of both EFIS
// panels, and the baro sync its STD tokens or both windows in the panel's
// unit; without a configured link nothing goes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/shared_data.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/baro_panel.h"
#include "panels/efis_control_panel.h"
#include "panels/fd_ls_panel.h"
#include "tests/hardware/fcu_pty_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Shares one link between the panels and the simulated port: the panels find it through its
// shared-data slot, and the test reads back what they wrote with received().
class FcuPanelWritersTest : public veltra_test::FcuPtyTest {
protected:
    void SetUp() override {
        FcuPtyTest::SetUp();
        sharedData().setPointer(kSlotFcuHardwareLink, &link);
        setFcuComPort(kPort);
    }
    void TearDown() override {
        // The link is a member and dies with the fixture while the slot outlives it, so the
        // pointer is cleared here or a later test would find a dangling one.
        sharedData().setPointer<FcuHardwareLink>(kSlotFcuHardwareLink, nullptr);
        setFcuComPort(0);
        // The toggles start from the stored value, so a slot left at 1 would turn the next test's
        // first press into a switch-off.
        for (int slot : {kSlotLsSwitch, kSlotEfisConstraint, kSlotEfisWaypoint, kSlotEfisVord, kSlotEfisNdb,
                         kSlotEfisAirport, kSlotBaroStandard, kSlotBaroUnit}) {
            sharedData().setInt(slot, 0);
        }
        FcuPtyTest::TearDown();
    }
    FcuHardwareLink link{kPort};
};

TEST_F(FcuPanelWritersTest, TheLsSwitchSendsBothLsLamps) {
    sharedData().setInt(kSlotLsSwitch, 0);
    fd_ls_panel::toggleIlsDisplaySwitch();
    EXPECT_EQ(received(), (Strings{"L0149", "L2149"}));
    fd_ls_panel::toggleIlsDisplaySwitch();
    // The digit after L carries the state: switched on the pair reads 0 and 2, switched off 1 and
    // 3. received() hands out just the tokens since its last call.
    EXPECT_EQ(received(), (Strings{"L1149", "L3149"}));
}

TEST_F(FcuPanelWritersTest, AFilterButtonSendsTheFiveLampsOfBothPanels) {
    efis_panel::toggleFilter(efis_panel::Filter::Constraint);
    // One press resends the whole group: 195 carries the lit digits 0 and 2, the four filters left
    // off carry 1 and 3.
    EXPECT_EQ(received(), (Strings{"L1194", "L1192", "L1191", "L1193", "L0195", "L3194", "L3192", "L3191", "L3193",
                                   "L2195"}));
}

TEST_F(FcuPanelWritersTest, TheBaroSyncSendsStdOrBothWindows) {
    sharedData().setInt(kSlotBaroStandard, 1);
    baro_panel::syncBaroToFcuHardware();
    EXPECT_EQ(received(), (Strings{"V11STD", "L4001", "V13STD", "L4002"}));
    sharedData().setInt(kSlotBaroStandard, 0);
    sharedData().setInt(kSlotBaroUnit, 1);
    baro_panel::syncBaroToFcuHardware();
    const Strings hpa = received();
    // Asserted, because the checks below index into the list.
    ASSERT_EQ(hpa.size(), 4u);
    EXPECT_EQ(Strings(hpa.begin(), hpa.begin() + 2), (Strings{"L3001", "L3002"}));
    EXPECT_EQ(hpa[2].substr(0, 3), "V11");
    EXPECT_EQ(hpa[3].substr(0, 3), "V13");
    EXPECT_EQ(hpa[2].size(), 7u) << "four digits of hectopascals";
}

TEST_F(FcuPanelWritersTest, WithoutAConfiguredLinkNothingGoesOut) {
    // The link stays in its slot; the port number 0 alone keeps the writers quiet.
    setFcuComPort(0);
    fd_ls_panel::toggleIlsDisplaySwitch();
    efis_panel::toggleFilter(efis_panel::Filter::Constraint);
    baro_panel::syncBaroToFcuHardware();
    EXPECT_EQ(received(), Strings{});
}

}  // namespace
