// The option exports as the configuration program calls them, before, during and after a start.
#include "frame/wiring/option_exports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/base/settings_store.h"
#include "hardware/fsuipc_link.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace {

// Calls the option exports directly and compares three things: the export's answer, its getter,
// and the settings file as SettingsStore reads it. A setter answers 1 when it takes the value and
// 0 when it refuses. Exports work without a running module, where the file alone holds the option;
// once startHere has run, the live objects must agree with the file. A test that depends on
// start-up values must therefore write the file before startHere.
class OptionExportsTest : public SpineTest {
protected:
    // Uses this fixture's folder as the host folder, so the module starts from the same settings
    // file that was written before the start. offsetMemory decides whether the host offers the
    // memory the FSUIPC link connects to.
    void startHere(bool offsetMemory = false) {
        host::HostOptions options;
        options.hostFolder = folder.root();
        options.offsetMemoryPresent = offsetMemory;
        start({"System", "Flight Control Unit"}, options);
    }
    // Outlives the host, because TearDown destroys the host before the fixture's members go.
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
    // With the object alive one call must change both places: the getter and the file are checked
    // separately.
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
    // 0 and 2 both differ from the default 1, so a getter that merely fell back to the default
    // would fail.
    EXPECT_EQ(SetUserExperience(0), 1);
    EXPECT_EQ(GetUserExperience(), 0);
    EXPECT_EQ(SettingsStore::readUserExperience(), 0);
    EXPECT_EQ(SetUserExperience(2), 1);
    EXPECT_EQ(GetUserExperience(), 2);
}

TEST_F(OptionExportsTest, PanelVolumeGoesToTheSoundManager) {
    startHere();
    // Any value but the default 100 would do; with 100 a lost write would go unnoticed.
    EXPECT_EQ(SetPanelVolume(40), 1);
    EXPECT_EQ(GetPanelVolume(), 40);
    EXPECT_EQ(SettingsStore::readPanelVolume(), 40);
}

TEST_F(OptionExportsTest, FsuipcUsageOpensTheLinkOnceAndClosesIt) {
    startHere(true);
    // The opening count is compared with its value before, so openings made earlier do not matter.
    // The host's connection count belongs to this new host and can be compared with 1 directly.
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
    // The file was just given a 5, so reading 0 afterwards proves that this call wrote, although
    // the link was already closed.
    EXPECT_EQ(SetFsuipcUsage(0), 1);
    EXPECT_EQ(sim->offsetMemory().connections(), 1);
    EXPECT_EQ(SettingsStore::readFsuipcUsage(), 0);
}

TEST_F(OptionExportsTest, FsuipcUsageWithoutTheHostsOffsetMemoryOpensNothing) {
    startHere(false);
    // The option records the wish, not the state of the link: it is accepted and reads back as 1
    // while no link is open. Code that needs the link has to ask isFsuipcLinkOpen.
    EXPECT_EQ(SetFsuipcUsage(1), 1);
    EXPECT_FALSE(isFsuipcLinkOpen());
    EXPECT_EQ(GetFsuipcUsage(), 1);
}

TEST_F(OptionExportsTest, McduKeySettingsAreWrittenTogether) {
    startHere();
    EXPECT_EQ(SetMCDUKeyModifier(2), 1);
    // Saving the locker must keep the modifier: the 2 set just before is still expected in both
    // the getter and the file.
    EXPECT_EQ(SetMCDUKeyLocker(3), 1);
    EXPECT_EQ(GetMCDUKeyModifier(), 2);
    EXPECT_EQ(GetMCDUKeyLocker(), 3);
    auto keys = SettingsStore::readMcduKeySettings();
    EXPECT_EQ(keys.modifier, 2);
    EXPECT_EQ(keys.locker, 3);
}

// A value an option cannot take, from the configuration program or in the
// settings file at the start, and what each gets: the export refuses it (0)
// and changes nothing; the start-up reader takes the option's default.
TEST_F(OptionExportsTest, ValuesAnOptionCannotTakeAreRefusedOrReadAsTheDefault) {
    // Written before the module starts, so the readers below meet these values untouched by the
    // module.
    folder.put("Lumavesta/Veltra/Prefs.cfg",
               "[Common]\r\nPanelVolume=250\r\nIRSAlignmentTime=0\r\nUserExperience=7\r\nModifier=9\r\nLocker=-1\r\n"
               "MCDUPortNumber=70000\r\nCPFlightCOMPort=999\r\nDebugLevel=-3\r\nAutoPause=5\r\n");
    const struct {
        const char* key;
        int (*read)();
        int atStart;   // what the start-up reader takes from the file above
    } file[] = {
        {"PanelVolume", SettingsStore::readPanelVolume, 100},
        {"IRSAlignmentTime", SettingsStore::readIrsAlignmentTime, 60},
        {"UserExperience", SettingsStore::readUserExperience, 1},
        {"Modifier", SettingsStore::readModifier, 0},
        {"Locker", SettingsStore::readLocker, 1},
        {"MCDUPortNumber", SettingsStore::readMcduPortNumber, 0},
        {"CPFlightCOMPort", SettingsStore::readCpFlightComPort, 0},
        {"DebugLevel", SettingsStore::readDebugLevel, 0},
        {"AutoPause", SettingsStore::readAutoPause, 1},   // a flag: any number but 0 is on
    };
    // Called through plain function pointers with no module loaded; the readers need nothing but
    // the file. A volume of 250 reads as 100, an alignment time of 0 as 60.
    for (const auto& f : file) EXPECT_EQ(f.read(), f.atStart) << f.key;

    // The module starts on the same unusable values, so its options begin at the defaults, and
    // refused rows below expect those.
    startHere();
    const struct {
        const char* name;
        std::int32_t (*set)(std::int32_t);
        std::int32_t (*get)();
        std::int32_t value;
        std::int32_t result;   // the export's answer
        std::int32_t after;    // what the option holds then
    } exports[] = {
        {"SetPanelVolume 250", SetPanelVolume, GetPanelVolume, 250, 0, 100},
        {"SetPanelVolume -1", SetPanelVolume, GetPanelVolume, -1, 0, 100},
        {"SetPanelVolume 40", SetPanelVolume, GetPanelVolume, 40, 1, 40},
        {"SetIRSAlignmentTime 0", SetIRSAlignmentTime, GetIRSAlignmentTime, 0, 0, 60},
        {"SetIRSAlignmentTime INT_MIN", SetIRSAlignmentTime, GetIRSAlignmentTime, INT32_MIN, 0, 60},
        {"SetUserExperience 3", SetUserExperience, GetUserExperience, 3, 0, 1},
        {"SetMCDUKeyModifier 5", SetMCDUKeyModifier, GetMCDUKeyModifier, 5, 0, 0},
        {"SetMCDUKeyLocker 4", SetMCDUKeyLocker, GetMCDUKeyLocker, 4, 0, 1},
        {"SetPushbackType 10", SetPushbackType, GetPushbackType, 10, 0, 1},
        {"SetAutoPause 99", SetAutoPause, GetAutoPause, 99, 1, 1},   // a flag, kept as 1
        {"SetFMGCSaveMode -4", SetFMGCSaveMode, GetFMGCSaveMode, -4, 1, 1},
    };
    // The rows run in order on one module, so each sees what earlier rows left. The volume stays
    // at 100 through 250 and -1, then becomes 40; a refused volume row placed after that would
    // have to expect 40.
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        // The whole text is kept, so a refused call that touched another key would show as well.
        const std::string before = folder.get("Lumavesta/Veltra/Prefs.cfg");
        EXPECT_EQ(e.set(e.value), e.result);
        EXPECT_EQ(e.get(), e.after);
        if (e.result == 0) {
            EXPECT_EQ(folder.get("Lumavesta/Veltra/Prefs.cfg"), before) << "nothing written";
        }
    }
    EXPECT_EQ(SettingsStore::readAutoPause(), 1);
    EXPECT_EQ(SettingsStore::readFmgcSaveMode(), 1);
}

}  // namespace
