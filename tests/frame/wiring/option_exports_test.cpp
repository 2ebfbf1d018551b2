// The option exports as the configuration program calls them, before, during and after a start.
#include "frame/wiring/option_exports.h"

#include <gtest/gtest.h>

#include "frame/base/settings_store.h"
#include "hardware/fsuipc_link.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

class OptionExportsTest : public SpineTest {
protected:
    void startHere(bool offsetMemory = false) {
        host::HostOptions options;
        options.hostFolder = folder.root();
        options.offsetMemoryPresent = offsetMemory;
        start({"System", "Flight Control Unit"}, options);
    }
    veltra_test::TempHostFolder folder;
};

TEST_F(OptionExportsTest, VersionNumber) { EXPECT_EQ(GetVersionNumberExt(), 3508); }

TEST_F(OptionExportsTest, AnOptionSetBeforeTheStartIsWrittenAndReachesTheNewObject) {
    EXPECT_EQ(SetIRSAlignmentTime(90), 1);
    EXPECT_EQ(GetIRSAlignmentTime(), 90) << "no object yet: the settings file answers";
    EXPECT_EQ(SetPushbackType(3), 1);
    startHere();
    EXPECT_EQ(GetIRSAlignmentTime(), 90);
    EXPECT_EQ(GetPushbackType(), 3);
    EXPECT_EQ(SetIRSAlignmentTime(120), 1);
    EXPECT_EQ(GetIRSAlignmentTime(), 120);
    EXPECT_EQ(SettingsStore::readIrsAlignmentTime(), 120);
    sim.reset();
    folder.install();   // the settings file stays in this test's folder once the host has gone
    EXPECT_EQ(SetPushbackType(2), 1) << "after the final stop the option is still written";
    EXPECT_EQ(GetPushbackType(), 2);
}

TEST_F(OptionExportsTest, UserExperienceIsKeptByTheHostVariableLayer) {
    startHere();
    EXPECT_EQ(SetUserExperience(0), 1);
    EXPECT_EQ(GetUserExperience(), 0);
    EXPECT_EQ(SettingsStore::readUserExperience(), 0);
    EXPECT_EQ(SetUserExperience(2), 1);
    EXPECT_EQ(GetUserExperience(), 2);
}

TEST_F(OptionExportsTest, PanelVolumeGoesToTheSoundManager) {
    startHere();
    EXPECT_EQ(SetPanelVolume(40), 1);
    EXPECT_EQ(GetPanelVolume(), 40);
    EXPECT_EQ(SettingsStore::readPanelVolume(), 40);
}

TEST_F(OptionExportsTest, FsuipcUsageOpensTheLinkOnceAndClosesIt) {
    startHere(true);
    int before = fsuipcLinkOpenings();
    EXPECT_EQ(SetFsuipcUsage(1), 1);
    EXPECT_EQ(SetFsuipcUsage(1), 1);
    EXPECT_EQ(fsuipcLinkOpenings(), before + 1);
    EXPECT_EQ(sim->offsetMemory().connections(), 1) << "the host saw one connection";
    EXPECT_TRUE(isFsuipcLinkOpen());
    EXPECT_EQ(GetFsuipcUsage(), 1);
    EXPECT_EQ(SetFsuipcUsage(0), 1);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_FALSE(sim->offsetMemory().connected());
    EXPECT_EQ(GetFsuipcUsage(), 0);
    EXPECT_EQ(SettingsStore::readFsuipcUsage(), 0);
    // 0 while off changes nothing but is saved all the same.
    SettingsStore::writeCommon("FsuipcUsage", 5);
    EXPECT_EQ(SetFsuipcUsage(0), 1);
    EXPECT_EQ(sim->offsetMemory().connections(), 1);
    EXPECT_EQ(SettingsStore::readFsuipcUsage(), 0);
}

TEST_F(OptionExportsTest, FsuipcUsageWithoutTheHostsOffsetMemoryOpensNothing) {
    startHere(false);
    EXPECT_EQ(SetFsuipcUsage(1), 1);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_EQ(GetFsuipcUsage(), 1);
}

TEST_F(OptionExportsTest, McduKeySettingsAreWrittenTogether) {
    startHere();
    EXPECT_EQ(SetMCDUKeyModifier(2), 1);
    EXPECT_EQ(SetMCDUKeyLocker(3), 1);
    EXPECT_EQ(GetMCDUKeyModifier(), 2);
    EXPECT_EQ(GetMCDUKeyLocker(), 3);
    auto keys = SettingsStore::readMcduKeySettings();
    EXPECT_EQ(keys.modifier, 2);
    EXPECT_EQ(keys.locker, 3);
}

}  // namespace
